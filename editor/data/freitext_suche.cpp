/*
 * Filters pipe records by a signed-word search text, along two routes that share one set of word
 * rules. The text is split into words, these are sorted into excluded, required and optional ones,
 * and the resulting filter is applied either to a single record through prepared matchers or to a
 * UTF-8 buffer of many rows, one pass per word. The buffer route does not read the filter's case
 * setting, so its rows must have been lower-cased beforehand exactly when the words were. The
 * highlight list comes from the same split and so follows the same word limit.
 */
#include "editor/data/freitext_suche.h"

#include "common/pipefeld.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pelsamo {

QStringList SuchWorte(const QString& text, bool grossKlein) {
    QString s = "|" + text.trimmed() + "|";
    s.replace(QLatin1String(" -"), QLatin1String("|-"));
    s.replace(QLatin1String(" +"), QLatin1String("|+"));
    s.replace(u' ', u'|');
    const QStringList teile = s.split(u'|');
    QStringList worte;
    // Part 0 is the empty text before the leading pipe. "rot  blau" becomes "|rot||blau|": the
    // empty part after "rot" ends the list and "blau" is not searched. A pipe typed in the text
    // separates words like a blank.
    for (int i = 1; i < teile.size() && worte.size() < 49; ++i) {
        const QString w = teile[i].trimmed();
        if (w.isEmpty()) break;
        worte << (grossKlein ? w : w.toLower());
    }
    return worte;
}

SuchFilter SuchFilterBauen(const QString& text, bool grossKlein, int bereich, bool zeilenKlein,
                           bool zeilenGeschuetzt) {
    SuchFilter f;
    // Words are already lower-case when case is ignored, so rows lower-cased beforehand compare
    // exactly; only unfolded rows need the slower insensitive matcher.
    f.cs = grossKlein || zeilenKlein ? Qt::CaseSensitive : Qt::CaseInsensitive;
    f.bereich = bereich;
    f.geschuetzt = zeilenGeschuetzt;
    const QStringList worte = SuchWorte(text, grossKlein);
    // "*" stands for all rows only as the sole word; in "* rot" it is searched literally as an
    // optional word.
    if (worte == QStringList{QStringLiteral("*")}) {
        f.alle = true;
        return f;
    }
    const auto wort = [&f](const QString& w) { return f.geschuetzt ? common::PipeWertGeschuetzt(w) : w; };
    for (const QString& w : worte) {
        if (w.startsWith(u'-')) {
            // A lone "-" is dropped, whereas a lone "+" rejects all rows.
            if (w.size() > 1) f.nicht << wort(w.mid(1));
        } else if (w.startsWith(u'+')) {
            if (w.size() == 1) f.keiner = true;
            else f.muss << wort(w.mid(1));
        } else {
            f.oder << wort(w);
        }
    }
    for (const QString& w : f.muss) f.mussM.emplace_back(w, f.cs);
    for (const QString& w : f.nicht) f.nichtM.emplace_back(w, f.cs);
    for (const QString& w : f.oder) f.oderM.emplace_back(w, f.cs);
    return f;
}

namespace {

// Field k (from 1) of a pipe record, trimmed; empty when missing.
QStringView FeldVon(QStringView record, int k) {
    // For "|12|Meier|" and k = 2 the start moves from pipe 0 to pipe 3, the end is pipe 9, and the
    // five characters between give "Meier". A field without a closing pipe counts as missing.
    qsizetype start = record.indexOf(u'|');
    for (int i = 1; i < k && start >= 0; ++i) start = record.indexOf(u'|', start + 1);
    if (start < 0) return {};
    const qsizetype ende = record.indexOf(u'|', start + 1);
    if (ende < 0) return {};
    return record.mid(start + 1, ende - start - 1).trimmed();
}

bool Enthaelt(const QStringMatcher& m, QStringView text, bool geschuetzt) {
    // After a place PipeGrenze refuses, the search resumes one character on, so a later valid
    // place in the same text still counts.
    qsizetype i = m.indexIn(text);
    while (i >= 0 && geschuetzt && !common::PipeGrenze(text, i)) i = m.indexIn(text, i + 1);
    return i >= 0;
}

}  // namespace

bool SuchTreffer(const SuchFilter& f, QStringView record) {
    if (f.alle) return true;
    if (f.keiner) return false;
    const QStringView text = f.bereich > 0 ? FeldVon(record, f.bereich) : record;
    for (const QStringMatcher& m : f.nichtM)
        if (Enthaelt(m, text, f.geschuetzt)) return false;
    for (const QStringMatcher& m : f.mussM)
        if (!Enthaelt(m, text, f.geschuetzt)) return false;
    // Without optional words the other two groups alone decide, so an empty search text lets the
    // record pass.
    if (f.oderM.empty()) return true;
    for (const QStringMatcher& m : f.oderM)
        if (Enthaelt(m, text, f.geschuetzt)) return true;
    return false;
}

QString HervorhebListe(const QString& text, bool grossKlein) {
    QString liste = grossKlein ? QStringLiteral("1|") : QStringLiteral("0|");
    for (const QString& w : SuchWorte(text, grossKlein)) {
        if (w.startsWith(u'-')) continue;
        const QString wort = w.startsWith(u'+') ? w.mid(1) : w;
        if (!wort.isEmpty()) liste += wort + u'|';
    }
    return liste;
}

namespace {

// First place of the word w (n bytes) in [p, e), or e. Compares the word's
// first and last byte 16 places at a time and checks only those candidates:
// the rows are hundreds of megabytes, so a byte-wise skip search is too slow.
const char* Finden(const char* p, const char* e, const char* w, size_t n) {
    if (n == 0) return p;
    if (size_t(e - p) < n) return e;
    if (n == 1) {
        const void* m = std::memchr(p, w[0], size_t(e - p));
        return m ? static_cast<const char*>(m) : e;
    }
    const char* stop = e - n + 1;  // starts before this still fit
#if defined(__SSE2__)
    const __m128i erstes = _mm_set1_epi8(w[0]), letztes = _mm_set1_epi8(w[n - 1]);
    // The bound keeps both loads inside the buffer: the second ends at p + n + 15, which is at
    // most e. With 20 bytes and n = 5, one block tests starts 0 to 15 and its second load reads
    // bytes 4 to 19.
    for (; p + 16 <= stop; p += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 1));
        unsigned maske = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, erstes), _mm_cmpeq_epi8(b, letztes))));
        while (maske) {
            const int i = __builtin_ctz(maske);
            // First and last byte already match, so only the n - 2 bytes between them are compared
            // (none for n = 2). Taking the lowest bit first returns the earliest place.
            if (std::memcmp(p + i + 1, w + 1, n - 2) == 0) return p + i;
            maske &= maske - 1;
        }
    }
#endif
    // Covers the fewer than 16 starts left over, or all of them where SSE2 is not available.
    for (; p < stop; ++p)
        if (p[0] == w[0] && std::memcmp(p + 1, w + 1, n - 1) == 0) return p;
    return e;
}

}  // namespace

void SuchZeilen::Setzen(const std::vector<QString>& zeilen, bool falten) {
    text_.clear();
    // start_ holds one entry more than there are rows, the last being the buffer's size. Rows
    // "|a|" and "|bc|" give 0, 4, 9.
    start_.assign(1, 0);
    start_.reserve(zeilen.size() + 1);
    for (const QString& z : zeilen) Anhaengen(z, falten);
}

void SuchZeilen::Anhaengen(const QString& zeile, bool falten) {
    const QByteArray u = falten ? zeile.toLower().toUtf8() : zeile.toUtf8();
    text_.append(u.constData(), size_t(u.size()));
    // The NUL keeps a word from matching across the end of one row and the beginning of the next.
    text_.push_back('\0');
    start_.push_back(text_.size());
}

// Only sets ones: the caller must pass `bits` zeroed and with one entry per row.
void SuchZeilen::Markieren(const QString& wort, int bereich, bool geschuetzt, std::vector<unsigned char>& bits) const {
    const QByteArray w = wort.toUtf8();
    const char* anfang = text_.data();
    // a place inside a protected pair is no hit: the search goes on behind it
    const auto such = [&](const char* p, const char* e) {
        const char* m = Finden(p, e, w.constData(), size_t(w.size()));
        while (geschuetzt && m != e && !common::PipeGrenze(anfang, m)) m = Finden(m + 1, e, w.constData(), size_t(w.size()));
        return m;
    };
    const char* ende = anfang + text_.size();
    if (bereich <= 0) {
        // one scan over all rows; after a hit go on with the next row
        const char* p = anfang;
        size_t r = 0;
        while (p < ende) {
            const char* m = such(p, ende);
            if (m == ende) break;
            // With offsets 0, 4, 9 a hit at byte 5 moves r to 1, marks that row and resumes at 9,
            // so further hits in a marked row cost nothing.
            const size_t pos = size_t(m - anfang);
            while (start_[r + 1] <= pos) ++r;  // forward only: the scan covered the rows passed
            bits[r] = 1;
            p = anfang + start_[r + 1];
        }
        return;
    }
    // only field `bereich` of each row: between its pipe and the next one (a
    // word has no blank at either end, so the field need not be trimmed)
    for (size_t r = 0; r + 1 < start_.size(); ++r) {
        const char* z = anfang + start_[r];
        const char* zEnde = anfang + start_[r + 1] - 1;
        const char* s = static_cast<const char*>(std::memchr(z, '|', size_t(zEnde - z)));
        for (int i = 1; i < bereich && s; ++i) s = static_cast<const char*>(std::memchr(s + 1, '|', size_t(zEnde - s - 1)));
        // A row lacking the field stays unmarked: an excluded word lets it through, a required one
        // rejects it, as in SuchTreffer.
        if (!s) continue;
        const char* e = static_cast<const char*>(std::memchr(s + 1, '|', size_t(zEnde - s - 1)));
        if (!e) continue;
        if (such(s + 1, e) != e) bits[r] = 1;
    }
}

std::vector<unsigned char> SuchZeilen::Treffer(const SuchFilter& f, const std::function<void(int, int)>& schritt) const {
    const size_t n = size_t(Anzahl());
    std::vector<unsigned char> ok(n, f.keiner ? 0 : 1);
    if (f.alle || f.keiner) {
        std::fill(ok.begin(), ok.end(), f.alle ? 1 : 0);
        return ok;
    }
    std::vector<unsigned char> bits;
    const int paesse = int(f.nicht.size() + f.muss.size() + f.oder.size());
    int fertig = 0;
    auto markiert = [&](const QString& wort) -> const std::vector<unsigned char>& {
        // One buffer serves all passes, so the returned reference holds a word's result only until
        // the next call; callers merge it at once.
        bits.assign(n, 0);
        Markieren(wort, f.bereich, f.geschuetzt, bits);
        if (schritt) schritt(++fertig, paesse);
        return bits;
    };
    for (const QString& w : f.nicht) {
        const auto& b = markiert(w);
        for (size_t r = 0; r < n; ++r) ok[r] &= b[r] ^ 1;
    }
    for (const QString& w : f.muss) {
        const auto& b = markiert(w);
        for (size_t r = 0; r < n; ++r) ok[r] &= b[r];
    }
    if (!f.oder.isEmpty()) {
        // Optional words are first joined by OR in their own array; merging them straight into ok
        // would make each one required.
        std::vector<unsigned char> eines(n, 0);
        for (const QString& w : f.oder) {
            const auto& b = markiert(w);
            for (size_t r = 0; r < n; ++r) eines[r] |= b[r];
        }
        for (size_t r = 0; r < n; ++r) ok[r] &= eines[r];
    }
    return ok;
}

}  // namespace pelsamo
