#include "editor/import/datei.h"

#include "platform/codec.h"
#include "platform/textfile.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>

#include <array>
#include <cstring>

#include <sys/mman.h>

namespace pelsamo::import {

namespace {

// Asks for huge pages behind a big buffer before it is first written: a
// file of many megabytes otherwise costs one page fault per 4 KiB.
void grosseSeiten(void* p, qsizetype bytes) {
#ifdef MADV_HUGEPAGE
    constexpr quintptr kSeite = 2u << 20;
    const quintptr a = (quintptr(p) + kSeite - 1) & ~(kSeite - 1);
    const quintptr e = (quintptr(p) + quintptr(bytes)) & ~(kSeite - 1);
    if (e > a) madvise(reinterpret_cast<void*>(a), e - a, MADV_HUGEPAGE);
#else
    (void)p;
    (void)bytes;
#endif
}

// Windows-1252 bytes as vcl::fromAnsi decodes them, through a table: a file
// of many megabytes is decoded in one tight pass.
QString ansiText(const QByteArray& bytes) {
    static const auto tafel = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b) t[b] = vcl::ansiChar(uchar(b)).unicode();
        return t;
    }();
    QString out(bytes.size(), Qt::Uninitialized);
    grosseSeiten(out.data(), out.size() * 2);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    const auto* s = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) d[i] = tafel[s[i]];
    return out;
}

// UTF-8 bytes from the middle of a file (a line, a field): only the file's
// first bytes may lose a mark; elsewhere a U+FEFF is part of the data.
using vcl::utf8Text;

// What stands behind a closing quote counts as nothing when it is blanks, as
// the file's encoding decodes it: both readers judge it so. In a UTF-8 file a
// byte that is no UTF-8 (a lone 0xA0) is no blank but text, and names its record.
bool nurLeer(QStringView s) {
    for (const QChar c : s)
        if (!c.isSpace()) return false;
    return true;
}

}  // namespace

TextDatei TextLesen(const QString& pfad, bool utf8) {
    TextDatei d;
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return d;
    QByteArray bytes;
    const qint64 groesse = f.size();
    if (groesse > (1 << 24)) {
        bytes = QByteArray(groesse, Qt::Uninitialized);
        grosseSeiten(bytes.data(), bytes.size());
        const qint64 gelesen = f.read(bytes.data(), groesse);
        bytes.truncate(qMax<qint64>(gelesen, 0));
        bytes += f.readAll();  // grown meanwhile
    } else {
        bytes = f.readAll();
    }
    d.ok = true;
    // bytes that happen to form UTF-8 are no sign: the editor's own export writes Windows-1252
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    d.utf8 = bom || utf8;
    d.text = !d.utf8 ? ansiText(bytes) : utf8Text(QByteArrayView(bytes).sliced(bom ? 3 : 0));
    return d;
}

bool Utf8Pruefen(QByteArrayView bytes, bool ganz, qsizetype& erste, qsizetype* geprueft) {
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype n = bytes.size();
    erste = -1;
    qsizetype i = 0;
    // ASCII runs a word at a time: a big file holds mostly these
    auto ascii = [&] {
        while (i + 8 <= n) {
            quint64 w;
            std::memcpy(&w, p + i, 8);
            if (w & 0x8080808080808080ull) break;
            i += 8;
        }
    };
    for (;;) {
        ascii();
        if (i >= n) break;
        const uchar b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        const int laenge = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
        if (laenge == 0) return false;
        if (i + laenge > n) {
            // a sequence cut at the end of a piece is judged with the next one
            const qsizetype da = n - i;
            for (qsizetype k = 1; k < da; ++k)
                if ((p[i + k] & 0xC0) != 0x80) return false;
            if (ganz) return false;
            break;
        }
        // no overlong forms, no surrogates, nothing past U+10FFFF
        const uchar zweites = p[i + 1];
        const uchar unten = b == 0xE0 ? 0xA0 : b == 0xF0 ? 0x90 : 0x80;
        const uchar oben = b == 0xED ? 0x9F : b == 0xF4 ? 0x8F : 0xBF;
        if (zweites < unten || zweites > oben) return false;
        for (int k = 2; k < laenge; ++k)
            if ((p[i + k] & 0xC0) != 0x80) return false;
        if (erste < 0) erste = i;
        i += laenge;
    }
    if (geprueft) *geprueft = i;
    return true;
}

qsizetype Utf8FehlerStelle(QByteArrayView bytes) {
    qsizetype laenge = 0;
    return vcl::FirstNonUtf8(bytes, laenge);
}

QByteArray Utf8Beispiel(QByteArrayView bytes, qsizetype stelle) {
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype n = bytes.size();
    const auto trenner = [&](qsizetype k) { return std::strchr(" \t\r\n;,|\"", char(p[k])) != nullptr; };
    qsizetype ende = stelle + 1;
    while (ende < n && (p[ende] & 0xC0) == 0x80) ++ende;
    qsizetype von = stelle, bis = ende;
    while (von > 0 && stelle - von < 30 && !trenner(von - 1)) --von;
    while (bis < n && bis - ende < 30 && !trenner(bis)) ++bis;
    // whole characters only
    while (von < stelle && (p[von] & 0xC0) == 0x80) ++von;
    while (bis > ende && bis < n && (p[bis] & 0xC0) == 0x80) --bis;
    return bytes.sliced(von, bis - von).toByteArray();
}

bool Utf8Verdacht(QByteArrayView bytes, bool ganz, QByteArray* beispiel) {
    qsizetype erste = -1;
    if (!Utf8Pruefen(bytes, ganz, erste) || erste < 0) return false;
    if (beispiel) *beispiel = Utf8Beispiel(bytes, erste);
    return true;
}

QStringList Zeilen(const QString& text) {
    QStringList z;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != '\r' && c != '\n') continue;
        z << text.mid(start, i - start);
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) z << text.mid(start);
    return z;
}

QList<Satz> SaetzeLesen(const QString& text, QChar trenn) {
    QList<Satz> saetze;
    SatzLeser leser(text, trenn);
    Satz s;
    while (leser.Naechster(s)) saetze << s;
    return saetze;
}

bool SatzLeser::Naechster(Satz& s) {
    const QString& text = text_;
    const QChar trenn = trenn_;
    const qsizetype n = text.size();
    qsizetype& i = i_;
    int& zeile = zeile_;
    if (i >= n) return false;
    s = Satz();
    {
        s.zeile = zeile;
        QString feld;
        bool ende = false;
        bool imFeld = false;  // something has been read for the current record
        while (!ende) {
            // one field
            feld.clear();
            // blanks in front of an opening quote do not count
            qsizetype q = i;
            while (q < n && text[q] == ' ') ++q;
            if (q < n && text[q] == '"') i = q;
            if (i < n && text[i] == '"') {
                const qsizetype anfang = i;
                ++i;
                bool zu = false;
                while (i < n) {
                    const QChar c = text[i];
                    if (c == '"') {
                        if (i + 1 < n && text[i + 1] == '"') {
                            feld += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        zu = true;
                        break;
                    }
                    if (c == '\n' || (c == '\r' && !(i + 1 < n && text[i + 1] == '\n'))) ++zeile;
                    feld += c;
                    ++i;
                }
                if (!zu) s.offen = true;
                // Blanks behind the closing quote do not count. Other text there makes
                // the field malformed: kept as written, never put together anew.
                const qsizetype a = i;
                while (i < n && text[i] != trenn && text[i] != '\r' && text[i] != '\n') ++i;
                if (!nurLeer(QStringView(text).mid(a, i - a))) {
                    feld = text.mid(anfang, i - anfang).trimmed();
                    if (s.restFeld < 0) s.restFeld = int(s.felder.size());
                }
                imFeld = true;
            } else {
                const qsizetype a = i;
                while (i < n && text[i] != trenn && text[i] != '\r' && text[i] != '\n') ++i;
                feld = text.mid(a, i - a).trimmed();
                if (i > a) imFeld = true;
            }
            s.felder << feld;
            if (i < n && text[i] == trenn) {
                ++i;
                imFeld = true;
                continue;
            }
            // end of line or of text
            if (i < n && text[i] == '\r') ++i;
            if (i < n && text[i] == '\n') ++i;
            ++zeile;
            ende = true;
        }
        s.leer = !imFeld;
        if (trenn == '|' && s.felder.size() >= 2) {
            if (s.felder.first().isEmpty()) {
                s.felder.removeFirst();
                if (s.restFeld > 0) --s.restFeld;
            }
            if (s.felder.size() >= 2 && s.felder.last().isEmpty()) s.felder.removeLast();
        }
    }
    return true;
}

namespace {

// Bytes of Windows-1252 that decode to a blank QString::trimmed() removes.
const std::array<bool, 256>& ansiLeer() {
    static const auto tafel = [] {
        std::array<bool, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const QChar c = vcl::ansiChar(uchar(b));
            t[b] = nurLeer(QStringView(&c, 1));
        }
        return t;
    }();
    return tafel;
}

// Every byte decodes to a character that encodes back to the same byte: the
// file's own bytes are the values' bytes.
bool ansiUmkehrbar() {
    static const bool gleich = [] {
        for (int b = 0; b < 256; ++b)
            if (vcl::ansiByte(vcl::ansiChar(uchar(b))) != b) return false;
        return true;
    }();
    return gleich;
}

bool hatHoch(const char* p, qsizetype n) {
    for (qsizetype i = 0; i < n; ++i)
        if (uchar(p[i]) >= 0x80) return true;
    return false;
}

}  // namespace

DateiLeser::DateiLeser(qsizetype stueck) : stueck_(std::max<qsizetype>(stueck, 16)) {}

DateiLeser::~DateiLeser() = default;

bool DateiLeser::Oeffnen(const QString& pfad, bool utf8) {
    // opened once more in another encoding: from the start
    if (datei_.isOpen()) datei_.close();
    ganz_.reset();
    ganzLeser_.reset();
    naechsteZeile_ = 1;
    pfad_ = pfad;
    datei_.setFileName(pfad);
    if (!datei_.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return false;
    groesse_ = datei_.size();
    ansiGleich_ = ansiUmkehrbar();
    puffer_.resize(0);
    pos_ = 0;
    vorne_ = 0;
    eof_ = false;
    fuellen();
    // the encoding as TextLesen chooses it
    const bool bom = puffer_.startsWith("\xEF\xBB\xBF");
    utf8_ = bom || utf8;
    if (bom) pos_ = 3;
    return true;
}

// Drops what has been read and appends the next piece (at least as much as
// is kept, so a record longer than a piece costs no more than twice its reading).
bool DateiLeser::fuellen() {
    if (eof_) return false;
    if (pos_ > 0) {
        vorne_ += pos_;
        const qsizetype bleibt = puffer_.size() - pos_;
        std::memmove(puffer_.data(), puffer_.constData() + pos_, size_t(bleibt));
        puffer_.resize(bleibt);
        pos_ = 0;
    }
    const qsizetype alt = puffer_.size(), mehr = std::max(stueck_, alt);
    puffer_.resize(alt + mehr);
    const qint64 n = datei_.read(puffer_.data() + alt, mehr);
    puffer_.resize(alt + std::max<qint64>(n, 0));
    if (n <= 0 || datei_.atEnd()) eof_ = true;
    return n > 0;
}

bool DateiLeser::Utf8Verdacht(QByteArray* beispiel) const {
    if (utf8_) return false;
    const QByteArrayView stueck = QByteArrayView(puffer_).sliced(pos_);
    qsizetype erste = -1, geprueft = 0;
    if (!import::Utf8Pruefen(stueck, eof_, erste, &geprueft)) return false;
    QByteArray wort = erste >= 0 ? Utf8Beispiel(stueck, erste) : QByteArray();
    if (!eof_) {
        // The rest of the file beyond the piece read: one character far down counts as
        // much as one at the start, and a byte that is no UTF-8 anywhere says Windows-1252.
        QFile rest(pfad_);
        if (!rest.open(QIODevice::ReadOnly) || !rest.seek(vorne_ + puffer_.size())) return false;
        QByteArray stueckRest = stueck.sliced(geprueft).toByteArray();
        for (bool ende = false; !ende;) {
            const QByteArray mehr = rest.read(4 << 20);
            ende = mehr.isEmpty() || rest.atEnd();
            stueckRest += mehr;
            qsizetype e = -1, g = 0;
            if (!import::Utf8Pruefen(stueckRest, ende, e, &g)) return false;
            if (erste < 0 && e >= 0) {
                erste = e;
                wort = Utf8Beispiel(stueckRest, e);
            }
            stueckRest.remove(0, g);
        }
    }
    if (erste < 0) return false;
    if (beispiel) *beispiel = wort;
    return true;
}

bool DateiLeser::leer() {
    while (pos_ >= puffer_.size() && !eof_) fuellen();
    return pos_ >= puffer_.size();
}

QString DateiLeser::ErsteZeile() {
    for (;;) {
        const qsizetype n = puffer_.size();
        qsizetype e = pos_;
        while (e < n && puffer_[e] != '\r' && puffer_[e] != '\n') ++e;
        if (e < n || eof_) {
            const QByteArray z = QByteArray::fromRawData(puffer_.constData() + pos_, e - pos_);
            return utf8_ ? utf8Text(z) : vcl::fromAnsi(z);
        }
        fuellen();
    }
}

void DateiLeser::Trennzeichen(QChar trenn) {
    const int b = trenn.unicode() < 0x80 ? trenn.unicode() : utf8_ ? -1 : vcl::ansiByte(trenn);
    if (b >= 0) {
        trenn_ = char(b);
        return;
    }
    // several bytes in the file: found in its decoded text
    ganz_ = std::make_unique<TextDatei>(TextLesen(pfad_, utf8_));
    ganzLeser_ = std::make_unique<SatzLeser>(ganz_->text, trenn);
}

qint64 DateiLeser::Position() const { return ganzLeser_ ? ganzLeser_->Position() : vorne_ + pos_; }

// One record from `i` on, as SatzLeser::Naechster reads it. False when the
// bytes in the buffer end before the record can be told complete (a line end,
// a doubled quote or a closing one may follow in the next piece); the caller
// reads more and starts the record again.
bool DateiLeser::parsen(qsizetype& i, int& zeile) {
    const char* t = puffer_.constData();
    const qsizetype n = puffer_.size();
    const char trenn = trenn_;
    bool mehr = false;
    // the end of the bytes at hand; at the end of the buffer but not of the file, more is needed
    const auto ende = [&](qsizetype q) {
        if (q < n) return false;
        if (!eof_) mehr = true;
        return true;
    };
    roh_.clear();
    offen_ = false;
    restFeld_ = -1;
    bool imFeld = false;
    for (;;) {
        Roh f;
        // blanks in front of an opening quote do not count
        qsizetype q = i;
        while (!ende(q) && t[q] == ' ') ++q;
        if (mehr) return false;
        if (q < n && t[q] == '"') i = q;
        if (i < n && t[i] == '"') {
            const qsizetype anfang = i;
            ++i;
            f.quote = true;
            f.von = i;
            bool zu = false;
            while (!ende(i)) {
                const char c = t[i];
                if (c == '"') {
                    if (!ende(i + 1) && t[i + 1] == '"') {
                        f.doppelt = true;
                        i += 2;
                        continue;
                    }
                    if (mehr) return false;
                    f.bis = i;
                    ++i;
                    zu = true;
                    break;
                }
                if (c == '\n') {
                    ++zeile;
                } else if (c == '\r') {
                    if (ende(i + 1)) {
                        if (mehr) return false;
                        ++zeile;
                    } else if (t[i + 1] != '\n') {
                        ++zeile;
                    }
                }
                ++i;
            }
            if (mehr) return false;
            if (!zu) {
                offen_ = true;
                f.bis = i;
            }
            // blanks behind the closing quote do not count; other text there
            // makes the field malformed, kept as written (SatzLeser the same)
            f.restVon = i;
            while (!ende(i) && t[i] != trenn && t[i] != '\r' && t[i] != '\n') ++i;
            if (mehr) return false;
            f.restBis = i;
            bool rest = false;
            if (utf8_ && hatHoch(t + f.restVon, f.restBis - f.restVon))
                rest = !nurLeer(utf8Text(QByteArrayView(t + f.restVon, f.restBis - f.restVon)));
            else
                for (qsizetype k = f.restVon; k < f.restBis && !rest; ++k) rest = !ansiLeer()[uchar(t[k])];
            if (rest) {
                f = Roh{};
                f.von = anfang;
                f.bis = i;
                if (restFeld_ < 0) restFeld_ = int(roh_.size());
            }
            imFeld = true;
        } else {
            f.von = i;
            while (!ende(i) && t[i] != trenn && t[i] != '\r' && t[i] != '\n') ++i;
            if (mehr) return false;
            f.bis = i;
            if (i > f.von) imFeld = true;
        }
        roh_.push_back(f);
        if (i < n && t[i] == trenn) {
            ++i;
            imFeld = true;
            continue;
        }
        // end of line or of the file
        if (i < n && t[i] == '\r') {
            ++i;
            if (ende(i) && mehr) return false;
        }
        if (i < n && t[i] == '\n') ++i;
        ++zeile;
        break;
    }
    leerSatz_ = !imFeld;
    return true;
}

bool DateiLeser::Naechster() {
    if (ganzLeser_) return ganzNaechster();
    for (;;) {
        if (pos_ >= puffer_.size()) {
            if (eof_) return false;
            fuellen();
            continue;
        }
        qsizetype i = pos_;
        int zeile = naechsteZeile_;
        if (!parsen(i, zeile)) {
            fuellen();
            continue;
        }
        zeile_ = naechsteZeile_;
        naechsteZeile_ = zeile;
        pos_ = i;
        bytesSetzen();
        return true;
    }
}

QString DateiLeser::text(const Roh& f) const {
    const auto dekodiert = [this](qsizetype von, qsizetype bis) {
        const QByteArray b = QByteArray::fromRawData(puffer_.constData() + von, bis - von);
        return utf8_ ? utf8Text(b) : vcl::fromAnsi(b);
    };
    if (!f.quote) return dekodiert(f.von, f.bis).trimmed();
    QString s = dekodiert(f.von, f.bis);
    if (f.doppelt) s.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return s;
}

void DateiLeser::fremdPruefen(const QString& wert, int feld) {
    const QString fremd = vcl::ansiFremdeZeichen(wert);
    if (fremd.isEmpty()) return;
    if (fremdFeld_ < 0) fremdFeld_ = feld;
    fremd_ = vcl::ansiFremdeZeichen(fremd_ + fremd);
}

// The record's values as bytes: a view on the file's own bytes where they are
// the value as they stand, a copy where quotes are undone or text decoded.
void DateiLeser::bytesSetzen() {
    const char* t = puffer_.constData();
    const auto& blank = ansiLeer();
    kopie_.resize(0);
    teile_.clear();
    fremd_.clear();
    fremdFeld_ = -1;
    keinUtf8Feld_ = -1;
    for (const Roh& f : roh_) {
        const bool hoch = (utf8_ || !ansiGleich_) &&
                          (hatHoch(t + f.von, f.bis - f.von) || hatHoch(t + f.restVon, f.restBis - f.restVon));
        if (hoch) {
            // decoded as the text has it, then written in the code page
            const qsizetype start = kopie_.size();
            const QString wert = text(f);
            if (utf8_ && keinUtf8Feld_ < 0)
                if (const qsizetype stelle = Utf8FehlerStelle(QByteArrayView(t + f.von, f.bis - f.von)); stelle >= 0) {
                    keinUtf8Feld_ = int(teile_.size());
                    keinUtf8Byte_ = uchar(t[f.von + stelle]);
                }
            if (utf8_) fremdPruefen(wert, int(teile_.size()));
            kopie_.append(vcl::toAnsi(wert));
            teile_.push_back({nullptr, start, kopie_.size() - start});
            continue;
        }
        qsizetype von = f.von, bis = f.bis;
        if (!f.quote) {
            while (von < bis && blank[uchar(t[von])]) ++von;
            while (bis > von && blank[uchar(t[bis - 1])]) --bis;
        }
        if (!f.doppelt) {
            teile_.push_back({t + von, 0, bis - von});
            continue;
        }
        const qsizetype start = kopie_.size();
        for (qsizetype k = von; k < bis; ++k) {
            kopie_.append(t[k]);
            if (t[k] == '"') ++k;  // the second of a doubled quote
        }
        teile_.push_back({nullptr, start, kopie_.size() - start});
    }
    // copies point into kopie_ once it is complete
    werte_.clear();
    for (const Teil& w : teile_) werte_.emplace_back(w.p ? w.p : kopie_.constData() + w.start, w.laenge);
    // pipe records lose the bars at their ends
    if (trenn_ == '|' && werte_.size() >= 2) {
        if (werte_.front().isEmpty()) {
            werte_.erase(werte_.begin());
            roh_.erase(roh_.begin());
            if (fremdFeld_ > 0) --fremdFeld_;
            if (keinUtf8Feld_ > 0) --keinUtf8Feld_;
            if (restFeld_ > 0) --restFeld_;
        }
        if (werte_.size() >= 2 && werte_.back().isEmpty()) {
            werte_.pop_back();
            roh_.pop_back();
        }
    }
}

bool DateiLeser::ganzNaechster() {
    if (!ganzLeser_->Naechster(ganzSatz_)) return false;
    zeile_ = ganzSatz_.zeile;
    leerSatz_ = ganzSatz_.leer;
    offen_ = ganzSatz_.offen;
    restFeld_ = ganzSatz_.restFeld;
    kopie_.resize(0);
    teile_.clear();
    fremd_.clear();
    fremdFeld_ = -1;
    keinUtf8Feld_ = -1;
    for (const QString& f : ganzSatz_.felder) {
        fremdPruefen(f, int(teile_.size()));
        const qsizetype start = kopie_.size();
        kopie_.append(vcl::toAnsi(f));
        teile_.push_back({nullptr, start, kopie_.size() - start});
    }
    werte_.clear();
    for (const Teil& w : teile_) werte_.emplace_back(kopie_.constData() + w.start, w.laenge);
    return true;
}

QStringList DateiLeser::Texte() const {
    if (ganzLeser_) return ganzSatz_.felder;
    QStringList out;
    out.reserve(qsizetype(roh_.size()));
    for (const Roh& f : roh_) out << text(f);
    return out;
}

QChar TrennzeichenErkennen(const QString& ersteZeile) {
    for (const QChar c : {QChar('\t'), QChar('|'), QChar(';'), QChar(',')})
        if (ersteZeile.contains(c)) return c;
    return QChar();
}

QString SpaltenName(const QString& titel) {
    static const QList<QPair<QString, QString>> tafel = {
        {" ", "_"},  {"ö", "oe"}, {"ä", "ae"}, {"ü", "ue"}, {"Ö", "OE"}, {"Ä", "AE"},
        {"Ü", "UE"}, {"ß", "ss"}, {"`", ""},   {"´", ""},   {"/", ""},
    };
    QString s = titel.trimmed();
    for (const auto& [alt, neu] : tafel) s.replace(alt, neu);
    return s.trimmed();
}

QStringList SpaltenNamen(const QStringList& titel, int n) {
    QStringList namen;
    for (int k = 1; k <= n; ++k) {
        const QString name = k <= titel.size() ? SpaltenName(titel[k - 1]) : QString();
        namen << (name.isEmpty() ? "Feld_" + QString::number(k) : name);
    }
    return namen;
}

QString DoppelterName(const QStringList& namen) {
    QSet<QString> gesehen;
    for (const QString& n : namen) {
        const QString k = n.toLower();
        if (gesehen.contains(k)) return n;
        gesehen.insert(k);
    }
    return QString();
}

}  // namespace pelsamo::import
