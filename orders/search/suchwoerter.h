#pragma once
// Search words of the search and list dialog: a filter text split into up to
// ten words, each an OR, AND (+) or NOT (-) word, optionally bound to one
// order field (*NN=>text), taken literally after a leading apostrophe, '%'
// standing for a blank. Matching is a substring test on the whole pipe record
// or on the one trimmed field.

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <vector>

namespace kortavel {

struct SuchWort {
    QString text;   // as typed: '%' replaced, lower case unless case-sensitive
    int feld = 0;   // field number for a field-bound word, 0 for the whole record
    // Prepared once for the whole list: the text as compared (case folded
    // unless case-sensitive) and the skip of each character's low byte.
    QString muster;
    std::array<quint8, 256> sprung{};
    // the skip for a record in the grid's 8-bit form, by the byte itself
    std::array<quint8, 256> sprungBytes{};
    // The bytes of the 8-bit form that stand for the first and for the last
    // character as compared (one or two each: a letter's two cases): the
    // places where both stand are tried sixteen at a time. `bytesArt`: 1 for
    // that, 0 where a character has more bytes (the skip table instead), -1
    // where one has none (the word is never found in the 8-bit form).
    std::array<uchar, 2> erstesByte{}, letztesByte{};
    int bytesArt = 0;
};

struct SuchWoerter {
    std::vector<SuchWort> und, nicht, oder;
    bool grossKlein = false;
};

inline constexpr int kMaxSuchWoerter = 10;

// Splits at blanks and '|'; the first ten pieces count, empty ones included, and
// empty pieces are skipped.
SuchWoerter SuchWoerterZerlegen(const QString& filter, bool grossKlein);

// Whether a record passes: no NOT word found, every AND word found, and one OR
// word found when there are any. A word whose text is empty is never found.
bool SuchePasst(const SuchWoerter& w, QStringView record);
// The same for a record in the grid's compact form (gridzelle.h), read in place;
// `puffer` is used only for a record held as UTF-16.
bool SuchePasst(const SuchWoerter& w, QByteArrayView kompakt, QString& puffer);

// The words " and", " or" and " not" of a typed filter in the search syntax:
// "a and b" -> "a +b", "a or b" -> "a b", "a not b" -> "a -b" (any case).
// The result is trimmed; a text without them comes back trimmed.
QString FilterUmschreiben(const QString& filter);

}  // namespace kortavel
