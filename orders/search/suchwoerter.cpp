#include "orders/search/suchwoerter.h"

#include "common/namensform.h"

#include "platform/codec.h"
#include "platform/gridzelle.h"

#include <QStringList>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <tuple>
#include <utility>

namespace kortavel {

namespace {

bool Ziffer(QChar c) { return c >= u'0' && c <= u'9'; }

// Case folding as Qt's case-insensitive compare does it, by table for the
// 8-bit characters the records are made of.
struct Faltung {
    std::array<char16_t, 256> klein{};
    Faltung() {
        for (int c = 0; c < 256; ++c) klein[size_t(c)] = QChar(char16_t(c)).toCaseFolded().unicode();
    }
    char16_t operator()(char16_t c) const { return c < 256 ? klein[c] : QChar(c).toCaseFolded().unicode(); }
};

const Faltung& Falten() {
    static const Faltung f;
    return f;
}

struct Gleich {
    char16_t operator()(char16_t c) const { return c; }
};

struct Gefaltet {
    char16_t operator()(char16_t c) const { return Falten()(c); }
};

// The same for a record in the grid's 8-bit form: each byte's character
// (folded or not) and whether it is a blank, so a search over the bytes finds
// exactly what it finds in the decoded text.
struct ByteTafeln {
    std::array<char16_t, 256> zeichen{}, gefaltet{};
    std::array<bool, 256> leer{};
    ByteTafeln() {
        for (int b = 0; b < 256; ++b) {
            const QChar c = vcl::ansiChar(uchar(b));
            zeichen[size_t(b)] = c.unicode();
            gefaltet[size_t(b)] = Falten()(c.unicode());
            leer[size_t(b)] = c.isSpace();
        }
    }
};

const ByteTafeln& Tafeln() {
    static const ByteTafeln t;
    return t;
}

bool Leer(char16_t c) { return QChar(c).isSpace(); }
bool Leer(uchar b) { return Tafeln().leer[b]; }

// Field n of a pipe record ("|f1|f2|..."), counted from its first '|', without surrounding blanks.
template <typename Z>
std::pair<const Z*, qsizetype> FeldSicht(const Z* r, qsizetype n, int feld) {
    const Z bar = Z('|');
    qsizetype pos = std::find(r, r + n, bar) - r;
    for (int i = 1; pos < n && i < feld; ++i) pos = std::find(r + pos + 1, r + n, bar) - r;
    if (pos >= n) return {r, 0};
    const qsizetype ende = std::find(r + pos + 1, r + n, bar) - r;
    if (ende >= n) return {r, 0};
    qsizetype von = pos + 1, bis = ende;
    while (von < bis && Leer(r[von])) ++von;
    while (bis > von && Leer(r[bis - 1])) --bis;
    return {r + von, bis - von};
}

// Horspool search of the prepared text: each try looks at the character under
// the text's last one (`zeichen` gives it as compared) and skips by `sprung`
// of that place (never past a match).
template <typename Z, typename F, typename S>
bool Enthalten(const Z* h, qsizetype n, const SuchWort& w, F zeichen, S sprung) {
    const qsizetype m = w.muster.size();
    if (m == 0 || n < m) return false;
    const char16_t* p = QStringView(w.muster).utf16();
    const char16_t letztes = p[m - 1];
    for (qsizetype i = 0; i <= n - m;) {
        const Z roh = h[i + m - 1];
        const char16_t c = zeichen(roh);
        if (c == letztes) {
            qsizetype j = m - 2;
            while (j >= 0 && zeichen(h[i + j]) == p[j]) --j;
            if (j < 0) return true;
        }
        i += sprung(roh, c);
    }
    return false;
}

bool Gefunden(const SuchWort& w, const char16_t* r, qsizetype n, bool grossKlein) {
    if (w.text.isEmpty()) return false;
    if (w.feld > 0) std::tie(r, n) = FeldSicht(r, n, w.feld);
    // characters sharing a low byte share the smaller skip
    const auto sprung = [&w](char16_t, char16_t c) { return w.sprung[c & 0xFF]; };
    return grossKlein ? Enthalten(r, n, w, Gleich(), sprung) : Enthalten(r, n, w, Gefaltet(), sprung);
}

// Whether the word stands at h[0..m) (its first and last character already match).
bool MitteGleich(const uchar* h, const char16_t* p, qsizetype m, const char16_t* tafel) {
    for (qsizetype j = 1; j + 1 < m; ++j)
        if (tafel[h[j]] != p[j]) return false;
    return true;
}

// The search of a record in the 8-bit form by the bytes of the word's first and
// last character: sixteen places at a time, the middle compared only where
// both stand (on order texts far fewer steps than skipping by the last one).
bool EnthaltenBytes(const uchar* h, qsizetype n, const SuchWort& w, const char16_t* tafel) {
    const qsizetype m = w.muster.size();
    if (m == 0 || n < m) return false;
    const char16_t* p = QStringView(w.muster).utf16();
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i e1 = _mm_set1_epi8(char(w.erstesByte[0])), e2 = _mm_set1_epi8(char(w.erstesByte[1]));
    const __m128i l1 = _mm_set1_epi8(char(w.letztesByte[0])), l2 = _mm_set1_epi8(char(w.letztesByte[1]));
    for (; i + m - 1 + 16 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i + m - 1));
        const __m128i beide = _mm_and_si128(_mm_or_si128(_mm_cmpeq_epi8(a, e1), _mm_cmpeq_epi8(a, e2)),
                                            _mm_or_si128(_mm_cmpeq_epi8(b, l1), _mm_cmpeq_epi8(b, l2)));
        for (unsigned maske = unsigned(_mm_movemask_epi8(beide)); maske; maske &= maske - 1)
            if (MitteGleich(h + i + std::countr_zero(maske), p, m, tafel)) return true;
    }
#endif
    for (; i + m <= n; ++i)
        if (tafel[h[i]] == p[0] && tafel[h[i + m - 1]] == p[m - 1] && MitteGleich(h + i, p, m, tafel)) return true;
    return false;
}

bool Gefunden(const SuchWort& w, const uchar* r, qsizetype n, bool grossKlein) {
    if (w.text.isEmpty() || w.bytesArt < 0) return false;
    if (w.feld > 0) std::tie(r, n) = FeldSicht(r, n, w.feld);
    // each byte's character as compared comes from a table; the skip goes by the byte itself
    const ByteTafeln& t = Tafeln();
    const char16_t* tafel = grossKlein ? t.zeichen.data() : t.gefaltet.data();
    if (w.bytesArt > 0) return EnthaltenBytes(r, n, w, tafel);
    return Enthalten(
        r, n, w, [tafel](uchar b) { return tafel[b]; }, [&w](uchar b, char16_t) { return w.sprungBytes[b]; });
}

// A word is found in the record as stored or, where the record holds names in their
// form ("&#321;ukasz"), in the record with those names as typed ("Łukasz").
template <typename Z>
bool Passt(const SuchWoerter& w, const Z* r, qsizetype n, const QString* lesbar) {
    const bool cs = w.grossKlein;
    const auto gefunden = [&](const SuchWort& s) {
        return Gefunden(s, r, n, cs) || (lesbar && Gefunden(s, QStringView(*lesbar).utf16(), lesbar->size(), cs));
    };
    for (const SuchWort& s : w.nicht)
        if (gefunden(s)) return false;
    for (const SuchWort& s : w.und)
        if (!gefunden(s)) return false;
    if (w.oder.empty()) return true;
    for (const SuchWort& s : w.oder)
        if (gefunden(s)) return true;
    return false;
}

// The record with its names as typed; empty when it holds no name in its form.
QString NamenLesbar(QStringView record) {
    if (!record.contains(u"&#")) return QString();
    const QString text = record.toString();
    QString lesbar = common::NameAusForm(text);
    if (lesbar == text) lesbar.clear();
    return lesbar;
}

void WortVorbereiten(SuchWort& w, bool grossKlein) {
    w.muster = w.text;
    if (!grossKlein)
        for (qsizetype i = 0; i < w.muster.size(); ++i) w.muster[i] = QChar(Falten()(w.muster[i].unicode()));
    const qsizetype m = w.muster.size();
    w.sprung.fill(quint8(std::min<qsizetype>(m, 255)));
    for (qsizetype k = 0; k + 1 < m; ++k)
        w.sprung[w.muster[k].unicode() & 0xFF] = quint8(std::min<qsizetype>(m - 1 - k, 255));
    // by byte: the distance of the byte's character from the text's end
    const ByteTafeln& t = Tafeln();
    const char16_t* tafel = grossKlein ? t.zeichen.data() : t.gefaltet.data();
    for (int b = 0; b < 256; ++b) {
        qsizetype k = m - 2;
        while (k >= 0 && w.muster[k].unicode() != tafel[b]) --k;
        w.sprungBytes[size_t(b)] = quint8(std::min<qsizetype>(k >= 0 ? m - 1 - k : m, 255));
    }
    // the bytes of the first and of the last character
    if (m == 0) return;
    const auto bytesVon = [tafel](char16_t c, std::array<uchar, 2>& bytes) {
        int n = 0;
        for (int b = 0; b < 256; ++b)
            if (tafel[b] == c) {
                if (n < 2) bytes[size_t(n)] = uchar(b);
                ++n;
            }
        if (n == 1) bytes[1] = bytes[0];
        return n;
    };
    const int erste = bytesVon(w.muster[0].unicode(), w.erstesByte);
    const int letzte = bytesVon(w.muster[m - 1].unicode(), w.letztesByte);
    w.bytesArt = erste == 0 || letzte == 0 ? -1 : erste <= 2 && letzte <= 2 ? 1 : 0;
}

SuchWort Wort(QString piece, bool grossKlein) {
    SuchWort w;
    // *NN=>text binds the word to field NN
    if (piece.size() >= 5 && piece[0] == u'*' && Ziffer(piece[1]) && Ziffer(piece[2]) && piece[3] == u'=' &&
        piece[4] == u'>') {
        w.feld = piece.mid(1, 2).toInt();
        piece = piece.mid(5);
    }
    piece.replace(u'%', u' ');
    w.text = grossKlein ? piece : piece.toLower();
    WortVorbereiten(w, grossKlein);
    return w;
}

}  // namespace

SuchWoerter SuchWoerterZerlegen(const QString& filter, bool grossKlein) {
    SuchWoerter w;
    w.grossKlein = grossKlein;
    QString text = filter;
    text.replace(u'|', u' ');
    const QStringList teile = text.split(u' ');
    for (int i = 0; i < teile.size() && i < kMaxSuchWoerter; ++i) {
        QString t = teile[i];
        if (t.isEmpty()) continue;
        if (t[0] == u'\'') {
            t.remove(u'\'');
            w.oder.push_back(Wort(t, grossKlein));
        } else if (t[0] == u'+') {
            w.und.push_back(Wort(t.mid(1), grossKlein));
        } else if (t[0] == u'-') {
            w.nicht.push_back(Wort(t.mid(1), grossKlein));
        } else {
            w.oder.push_back(Wort(t, grossKlein));
        }
    }
    return w;
}

bool SuchePasst(const SuchWoerter& w, QStringView record) {
    const QString lesbar = NamenLesbar(record);
    return Passt(w, record.utf16(), record.size(), lesbar.isEmpty() ? nullptr : &lesbar);
}

bool SuchePasst(const SuchWoerter& w, QByteArrayView kompakt, QString& puffer) {
    if (vcl::ZelleBreit(kompakt)) return SuchePasst(w, vcl::ZelleLesen(kompakt, puffer));
    const QString lesbar = kompakt.contains(QByteArrayView("&#")) ? NamenLesbar(vcl::ZelleText(kompakt)) : QString();
    return Passt(w, reinterpret_cast<const uchar*>(kompakt.data()), kompakt.size(), lesbar.isEmpty() ? nullptr : &lesbar);
}

QString FilterUmschreiben(const QString& filter) {
    const QStringList teile = filter.trimmed().split(u' ', Qt::SkipEmptyParts);
    QStringList aus;
    QString praefix;
    bool ersetzt = false;
    for (const QString& t : teile) {
        const QString klein = t.toLower();
        if (!aus.isEmpty() && (klein == QLatin1String("and") || klein == QLatin1String("or") || klein == QLatin1String("not"))) {
            ersetzt = true;
            praefix = klein == QLatin1String("and") ? QStringLiteral("+") : klein == QLatin1String("not") ? QStringLiteral("-") : QString();
            continue;
        }
        aus << praefix + t;
        praefix.clear();
    }
    return ersetzt ? aus.join(u' ') : filter.trimmed();
}

}  // namespace kortavel
