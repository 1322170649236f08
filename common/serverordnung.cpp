/*
 * Stores the key bytes of the rows end to end in puffer_, with an offset and length per key in
 * lage_, so key k of row z is entry z * schluessel_ + k. Keys must arrive in column order,
 * schluessel_ of them per row. The last key of a row triggers a comparison with the row before,
 * from which ankunft answers without sorting; folge sorts row numbers and leaves the stored keys
 * where they are.
 */
#include "common/serverordnung.h"

#include "platform/parallel.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace common {

namespace {

// the weight the shorter key is padded with: the blank's in the single-byte collations
constexpr uchar kFuell = 0x20;

}  // namespace

void ServerOrdnung::reserve(size_t zeilen) {
    lage_.reserve(zeilen * size_t(schluessel_));
    // Room for 16 bytes per key is an estimate; longer keys just make the buffer grow.
    puffer_.reserve(qsizetype(zeilen) * 16 * schluessel_);
}

void ServerOrdnung::hinzu(QByteArrayView gewicht, bool null) {
    if (null) {
        // Length -1 keeps NULL apart from an empty key, which has length 0.
        lage_.push_back({puffer_.size(), -1});
    } else {
        gewicht = gewicht.first(qMin<qsizetype>(gewicht.size(), kSortLaenge));
        // trailing pad weights change no comparison
        while (!gewicht.isEmpty() && uchar(gewicht.back()) == kFuell) gewicht.chop(1);
        lage_.push_back({puffer_.size(), int(gewicht.size())});
        puffer_.append(gewicht);
    }
    if (lage_.size() % size_t(schluessel_) == 0) zeileVergleichen();
}

void ServerOrdnung::zeileVergleichen() {
    const size_t n = zeilen();
    // Once all four flags have fallen, no later row can raise one again, so the comparison is
    // saved.
    if (n < 2 || !(geordnet_[0] || geordnet_[1] || umgekehrt_[0] || umgekehrt_[1])) return;
    const int erste = vergleich(n - 2, n - 1, 0);
    int rest = 0;
    for (int k = 1; rest == 0 && k < schluessel_; ++k) rest = vergleich(n - 2, n - 1, k);
    // rows equal in every key keep their order: in order, never reversed
    const bool danach = erste < 0 || (erste == 0 && rest <= 0), davor = erste > 0 || (erste == 0 && rest > 0);
    // Descending turns round the first key only; the further keys count as in the ascending case.
    const bool dahinter = erste > 0 || (erste == 0 && rest <= 0), dafuer = erste < 0 || (erste == 0 && rest > 0);
    geordnet_[0] = geordnet_[0] && danach;
    umgekehrt_[0] = umgekehrt_[0] && davor;
    geordnet_[1] = geordnet_[1] && dahinter;
    umgekehrt_[1] = umgekehrt_[1] && dafuer;
}

ServerOrdnung::Ankunft ServerOrdnung::ankunft(bool absteigend) const {
    const int i = absteigend ? 1 : 0;
    // Asked first because with fewer than two rows both flags still stand, and such a list counts
    // as ordered.
    if (geordnet_[i]) return Ankunft::Geordnet;
    return umgekehrt_[i] ? Ankunft::Umgekehrt : Ankunft::Ungeordnet;
}

int ServerOrdnung::Vergleich(QByteArrayView a, bool nullA, QByteArrayView b, bool nullB) {
    if (nullA || nullB) return nullA == nullB ? 0 : (nullA ? -1 : 1);
    const qsizetype n = qMin(a.size(), b.size());
    const int c = n > 0 ? std::memcmp(a.data(), b.data(), size_t(n)) : 0;
    if (c != 0) return c < 0 ? -1 : 1;
    // the rest of the longer key against the blanks the shorter one is padded with
    for (qsizetype i = n; i < a.size(); ++i)
        if (uchar(a[i]) != kFuell) return uchar(a[i]) < kFuell ? -1 : 1;
    // Bytes 41 against 41 09 gives 1, since 09 weighs less than the padding 20; 41 against 41 20
    // gives 0.
    for (qsizetype i = n; i < b.size(); ++i)
        if (uchar(b[i]) != kFuell) return uchar(b[i]) < kFuell ? 1 : -1;
    return 0;
}

int ServerOrdnung::vergleich(size_t zeileA, size_t zeileB, int k) const {
    const Lage& a = lage_[zeileA * size_t(schluessel_) + size_t(k)];
    const Lage& b = lage_[zeileB * size_t(schluessel_) + size_t(k)];
    const char* p = puffer_.constData();
    return Vergleich(QByteArrayView(p + a.von, qMax(0, a.laenge)), a.laenge < 0,
                     QByteArrayView(p + b.von, qMax(0, b.laenge)), b.laenge < 0);
}

std::vector<int> ServerOrdnung::folge(bool absteigend) const {
    std::vector<int> f(zeilen());
    std::iota(f.begin(), f.end(), 0);
    // equal keys keep their row order: the row number breaks ties
    vcl::ParallelSortieren(f, [&](int x, int y) {
        int c = vergleich(size_t(x), size_t(y), 0);
        // Descending also puts NULL last in the first key. Rows (2,b), (1,a), (2,a) come out as 2,
        // 0, 1.
        if (absteigend) c = -c;
        for (int k = 1; c == 0 && k < schluessel_; ++k) c = vergleich(size_t(x), size_t(y), k);
        return c != 0 ? c < 0 : x < y;
    });
    return f;
}

}  // namespace common
