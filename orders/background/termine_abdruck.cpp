#include "orders/background/termine_abdruck.h"

#include <QHash>

#include <bit>

#include "orders/orders/auftragsrecord.h"
#include "platform/gridzelle.h"

namespace kortavel {

namespace {

// Notes looked at on either side of the one found last.
constexpr qsizetype kNahe = 32;

size_t AdressPlatz(const char* zeile, int bits) {
    return size_t((quint64(quintptr(zeile)) * 0x9E3779B97F4A7C15ull) >> (64 - bits));
}

}  // namespace

QByteArrayView TerminQuelle(QByteArrayView auftrag) { return vcl::ZelleBisTrenner(auftrag, feld::Auftragstext + 1); }

quint64 TerminAbdruck(QByteArrayView auftrag) { return vcl::BytesAbdruck(TerminQuelle(auftrag)); }

quint64 TerminAbdruckSuche::wert(QByteArrayView auftrag) {
    const qsizetype i = notiert_ ? finden(auftrag.data()) : -1;
    return i >= 0 ? notiert_->eintraege[size_t(i)].wert : TerminAbdruck(auftrag);
}

qsizetype TerminAbdruckSuche::finden(const char* zeile) {
    const std::vector<TerminAbdruecke::Eintrag>& e = notiert_->eintraege;
    const qsizetype n = qsizetype(e.size());
    if (n == 0) return -1;
    // A list in the order its rows came has each row after the one found last,
    // a list in the reverse order before it; the notes between are of rows the
    // page leaves out. First the few on either side, then on along the way the
    // list goes while the notes passed so far come to less than twice all notes.
    const auto ab = [&](int richtung) { return zuletzt_ < 0 ? (richtung > 0 ? 0 : n - 1) : zuletzt_ + richtung; };
    for (const int richtung : {richtung_, -richtung_}) {
        qsizetype i = ab(richtung);
        for (qsizetype k = 0; k < kNahe && i >= 0 && i < n; ++k, i += richtung)
            if (e[size_t(i)].zeile == zeile) {
                richtung_ = richtung;
                return zuletzt_ = i;
            }
    }
    if (uebrig_ < 0) uebrig_ = 2 * n;
    for (qsizetype i = ab(richtung_) + kNahe * richtung_; i >= 0 && i < n && uebrig_ > 0; i += richtung_, --uebrig_)
        if (e[size_t(i)].zeile == zeile) return zuletzt_ = i;
    // sorted otherwise: by address, half the places free
    const int bits = std::bit_width(quint64(n)) + 1;
    const size_t maske = (size_t(1) << bits) - 1;
    if (index_.empty()) {
        index_.assign(maske + 1, 0);
        for (qsizetype i = 0; i < n; ++i) {
            size_t p = AdressPlatz(e[size_t(i)].zeile, bits);
            while (index_[p] != 0) p = (p + 1) & maske;
            index_[p] = quint32(i + 1);
        }
    }
    for (size_t p = AdressPlatz(zeile, bits); index_[p] != 0; p = (p + 1) & maske)
        if (e[index_[p] - 1].zeile == zeile) return zuletzt_ = qsizetype(index_[p] - 1);
    return -1;
}

}  // namespace kortavel
