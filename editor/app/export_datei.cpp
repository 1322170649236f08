#include "editor/app/export_datei.h"

#include "editor/app/export_seite.h"

#include "common/db_protokoll.h"
#include "common/pipefeld.h"
#include "common/wertweg.h"
#include "platform/codec.h"
#include "platform/datumbytes.h"
#include "platform/db.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <cstring>

namespace pelsamo {

namespace {

// Bytes of the file handed to its writer at once: large writes.
constexpr qsizetype kDateiBlock = 1 << 20;
// Bytes of rows as read handed to the making thread at once.
constexpr qsizetype kRohBlock = 256 << 10;
// Blocks on their way between two steps: enough to even out their pace, few
// enough that memory stays small (some 5 MB in all).
constexpr int kRohPlaetze = 4;
constexpr int kDateiPlaetze = 2;

bool SpalteDatum(const vcl::TFieldInfo& f) {
    return f.DataType == vcl::TFieldType::Date || f.DataType == vcl::TFieldType::DateTime ||
           f.DataType == vcl::TFieldType::TimeStamp;
}

}  // namespace

ExportDatei::ExportDatei(const QString& aus, bool utf8)
    : aus_(aus), utf8_(utf8), roh_(kRohPlaetze), fertig_(kDateiPlaetze) {
    if (aus_.size() == 1 && aus_[0].unicode() < 0x80 && aus_[0] != u'"') trenner_ = char(aus_[0].unicode());
    if (utf8_ && !aus_.isEmpty()) puffer_ = QByteArrayLiteral("\xEF\xBB\xBF");
    // what makes a value quoted (common::WertGeschuetzt): inside it the separator, a
    // quote, a line break or a tab; at an end a blank or control character
    for (const char c : {'"', '\r', '\n', '\t', trenner_}) innen_[uchar(c)] = true;
    for (int b = 0; b < 256; ++b) rand_[size_t(b)] = b <= 32 || vcl::ansiChar(uchar(b)).isSpace();
}

ExportDatei::~ExportDatei() {
    if (macher_.joinable() || schreiber_.joinable()) ende(false);
}

bool ExportDatei::schreiben(QIODevice& out, const std::function<bool()>& lesen) {
    out_ = &out;
    // no thread writes into `out` once it is gone, also when the read throws
    struct Aufhoeren {
        ExportDatei* e;
        ~Aufhoeren() {
            if (e) e->ende(false);
        }
    } aufhoeren{this};
    const bool gelesen = lesen();
    aufhoeren.e = nullptr;
    return ende(gelesen);
}

void ExportDatei::starten(const vcl::TSQLQuery& q) {
    if (macher_.joinable()) return;
    werte_ = std::make_unique<vcl::TSQLWerte>(q);
    macher_ = std::thread([this] { machen(); });
    schreiber_ = std::thread([this] { schreibenLauf(); });
}

bool ExportDatei::zeile(const vcl::TSQLQuery& q, qint64 index) {
    if (aus_.isEmpty()) return true;
    if (index < 0) {
        starten(q);
        return true;
    }
    if (halt_.load(std::memory_order_relaxed) || !werte_) return false;
    // the row's bytes as they came: its length, then per value its length (-1: NULL) and its bytes
    const int n = q.FieldCount();
    qsizetype laenge = 4 + 4 * qsizetype(n);
    for (int i = 0; i < n; ++i) laenge += q.FieldBytes(i).size();
    const qsizetype alt = rohBlock_.size();
    rohBlock_.resize(alt + laenge);
    char* d = rohBlock_.data() + alt;
    const auto zahl = [&d](qint32 z) {
        std::memcpy(d, &z, sizeof z);
        d += sizeof z;
    };
    zahl(qint32(laenge - 4));
    for (int i = 0; i < n; ++i) {
        if (q.IsNull(i)) {
            zahl(-1);
            continue;
        }
        const QByteArrayView b = q.FieldBytes(i);
        zahl(qint32(b.size()));
        if (b.isEmpty()) continue;
        std::memcpy(d, b.data(), size_t(b.size()));
        d += b.size();
    }
    if (rohBlock_.size() < kRohBlock) return true;
    if (!roh_.rein(std::move(rohBlock_))) return false;
    rohBlock_ = roh_.leer();
    return true;
}

bool ExportDatei::ende(bool ganz) {
    if (!macher_.joinable()) {
        // no names came: nothing was read
        if (!ganz || aus_.isEmpty()) return ganz;
        return out_ && out_->write(puffer_) == puffer_.size();
    }
    if (ganz && !halt_) {
        if (!rohBlock_.isEmpty() && !roh_.rein(std::move(rohBlock_))) ganz = false;
        roh_.ende();
    }
    if (!ganz) halten();
    macher_.join();
    schreiber_.join();
    rohBlock_ = QByteArray();
    return ganz && !halt_ && fremd.isEmpty();
}

void ExportDatei::halten() {
    halt_ = true;
    roh_.stoppen();
    fertig_.stoppen();
}

// The making thread: the names, then every row, into blocks of the file's bytes.
void ExportDatei::machen() {
    try {
        std::vector<Feld> felder(size_t(werte_->FieldCount()));
        if (!zeileMachen(felder, -1)) return halten();
        QByteArray roh;
        qint64 index = 0;
        while (roh_.raus(roh)) {
            const char* z = roh.constData();
            const char* const ende = z + roh.size();
            const auto zahl = [&z] {
                qint32 n;
                std::memcpy(&n, z, sizeof n);
                z += sizeof n;
                return n;
            };
            while (z < ende) {
                const qint32 laenge = zahl();
                const char* naechste = z + laenge;
                for (Feld& f : felder) {
                    const qint32 n = zahl();
                    f.null = n < 0;
                    f.roh = f.null ? QByteArrayView() : QByteArrayView(z, n);
                    if (n > 0) z += n;
                }
                z = naechste;
                if (!zeileMachen(felder, index++)) return halten();
                if (puffer_.size() >= kDateiBlock) {
                    if (!fertig_.rein(std::move(puffer_))) return;
                    puffer_ = fertig_.leer();
                }
            }
            roh_.zurueck(std::move(roh));
        }
        if (roh_.gestoppt()) return;
        if (!puffer_.isEmpty() && !fertig_.rein(std::move(puffer_))) return;
        fertig_.ende();
    } catch (...) {
        // memory gone: the file is not written, as with a failed write
        schreibFehler_ = true;
        halten();
    }
}

// The writing thread: the blocks in order, each in one write.
void ExportDatei::schreibenLauf() {
    try {
        QByteArray block;
        while (fertig_.raus(block)) {
            if (out_->write(block) != block.size()) {
                schreibFehler_ = true;
                return halten();
            }
            fertig_.zurueck(std::move(block));
        }
    } catch (...) {
        schreibFehler_ = true;
        halten();
    }
}

bool ExportDatei::quoten(const char* z, qsizetype n) const {
    if (rand_[uchar(z[0])] || rand_[uchar(z[n - 1])]) return true;
    for (qsizetype i = 0; i < n; ++i)
        if (innen_[uchar(z[i])]) return true;
    return false;
}

bool ExportDatei::zeileMachen(const std::vector<Feld>& felder, qint64 index) {
    const qsizetype anfang = puffer_.size();
    bool schnell = index >= 0 && !utf8_ && trenner_ != 0;
    if (schnell) {
        const bool pipe = trenner_ == '|';
        if (pipe) puffer_ += '|';
        for (int i = 0; i < int(felder.size()) && schnell; ++i) {
            if (i > 0) puffer_ += trenner_;
            schnell = feldSchnell(felder[size_t(i)], i);
        }
        if (schnell) {
            if (pipe)
                puffer_ += '|';
            else if (puffer_.size() == anfang)
                puffer_ += "\"\"";
            puffer_ += "\r\n";
        } else {
            puffer_.truncate(anfang);
        }
    }
    if (!schnell && !zeileLangsam(felder, index)) return false;
    // a value's line breaks are lines of the file too: the rows after it start further down
    const char* z = puffer_.constData() + anfang;
    const qsizetype n = puffer_.size() - anfang;
    const qint64 lf = std::count(z, z + n, '\n');
    if (!endenUnklar_ && std::count(z, z + n, '\r') != lf) endenUnklar_ = true;
    zeilenEnden_ += lf;
    if (ersteZeilen.size() < 3) {
        const QByteArray z = puffer_.sliced(anfang, puffer_.size() - anfang - 2);
        ersteZeilen << (utf8_ ? QString::fromUtf8(z.startsWith("\xEF\xBB\xBF") ? z.sliced(3) : z) : vcl::fromAnsi(z));
    }
    return true;
}

// Field i as ExportZeileAnhaengen writes its carried value, straight from the
// delivered bytes; false where that way does not hold (a character the code page
// lacks, a character set without its own byte form here): the row goes the long way.
bool ExportDatei::feldSchnell(const Feld& feld, int i) {
    if (feld.null) return true;
    const QByteArrayView roh = feld.roh;
    // the empty text (and empty bytes) apart from NULL
    if (roh.isEmpty()) {
        puffer_ += "\"\"";
        return true;
    }
    const vcl::TFieldInfo& f = werte_->FieldInfo(i);
    const bool unicode = werte_->Unicode();
    const qsizetype alt = puffer_.size();
    if (unicode && common::SpalteBytes(f)) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        puffer_.resize(alt + 2 + 2 * roh.size());
        char* d = puffer_.data() + alt;
        *d++ = '0';
        *d++ = 'x';
        for (const char b : roh) {
            *d++ = kHex[uchar(b) >> 4];
            *d++ = kHex[uchar(b) & 15];
        }
        return true;
    }
    puffer_.resize(alt + roh.size());
    char* z = puffer_.data() + alt;
    qsizetype n = -1;
    if (SpalteDatum(f)) {
        const bool mitZeit = f.DataType != vcl::TFieldType::Date;
        if (roh.startsWith("0000-00-00")) {
            // a zero date is a value of its own, neither NULL nor empty
            std::memcpy(z, "00.00.0000", 10);
            n = 10;
            if (mitZeit) {
                std::memcpy(z + 10, roh.data() + 10, size_t(roh.size() - 10));
                n = roh.size();
            }
        } else {
            n = vcl::DatumUmschreiben(roh, mitZeit, z);
        }
    } else if (f.Coding == vcl::TFieldCoding::Ansi || (f.Coding == vcl::TFieldCoding::Bytes && !unicode)) {
        std::memcpy(z, roh.data(), size_t(roh.size()));
        n = roh.size();
    } else if (f.Coding == vcl::TFieldCoding::Utf8 || f.Coding == vcl::TFieldCoding::Bytes) {
        n = vcl::utf8ZuAnsi(roh.data(), roh.size(), z);
    }
    if (n < 0) return false;
    if (n == 0 || !quoten(z, n)) {
        puffer_.truncate(alt + n);
        return true;
    }
    // quoted, quotes doubled: rare enough to go through a copy
    feld_ = QByteArray(z, n);
    puffer_.truncate(alt);
    puffer_ += '"';
    for (const char c : std::as_const(feld_)) {
        if (c == '"') puffer_ += '"';
        puffer_ += c;
    }
    puffer_ += '"';
    return true;
}

bool ExportDatei::zeileLangsam(const std::vector<Feld>& felder, qint64 index) {
    QStringList werte;
    for (int i = 0; i < int(felder.size()); ++i) {
        const Feld& f = felder[size_t(i)];
        werte << (index < 0 ? common::PipeWertGeschuetzt(werte_->FieldInfo(i).Name)
                            : common::WertGetragen(*werte_, i, f.roh, f.null));
    }
    QString text;
    ExportZeileAnhaengen(text, werte, aus_);
    if (utf8_) {
        puffer_ += text.toUtf8();
        return true;
    }
    QString zeichen;
    const qsizetype anfang = puffer_.size();
    if (vcl::appendAnsi(puffer_, text, &zeichen)) return true;
    puffer_.truncate(anfang);
    // the first column holding such a character; its characters
    for (int i = 0; i < werte.size(); ++i) {
        const QString z = vcl::ansiFremdeZeichen(common::WertText(werte[i]));
        if (z.isEmpty()) continue;
        fremd = z;
        fremdSpalte = werte_->FieldInfo(i).Name;
        break;
    }
    if (fremd.isEmpty()) fremd = zeichen;
    fremdZeile = index;
    fremdDateiZeile = endenUnklar_ ? 0 : zeilenEnden_ + 1;
    return false;
}

QString ExportFremdText(const QString& datei, const ExportDatei& e) {
    const QString zeile = e.fremdDateiZeile > 0 ? QStringLiteral(" (Zeile %1 der Datei)").arg(e.fremdDateiZeile) : QString();
    const QString wo = e.fremdZeile < 0 ? QStringLiteral("Die Titelzeile (Spalte >%1<)").arg(e.fremdSpalte)
                                        : QStringLiteral("Der Datensatz Index %1%2, Spalte >%3<,")
                                              .arg(e.fremdZeile)
                                              .arg(zeile, e.fremdSpalte);
    return "Die Exportdatei kann nicht in Windows-1252 geschrieben werden!?\r\r=> " + datei + "\r\r" + wo +
           " enthält Zeichen, die Windows-1252 nicht kennt: " + common::db::ZeichenMitCode(e.fremd) +
           QStringLiteral("\r\rDie bisherige Exportdatei bleibt unverändert.\r\r"
                          "Soll die Exportdatei stattdessen in UTF-8 geschrieben werden? Sie hält jedes Zeichen; "
                          "der Import dieses Programms und die meisten Tabellenprogramme erkennen sie an ihrer "
                          "Byte-Order-Mark.");
}

}  // namespace pelsamo
