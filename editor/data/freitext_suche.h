#pragma once
// The free-text search over the loaded rows: signed words ("+" must occur,
// "-" must not occur, unsigned words: at least one of them), or "*" for every
// row. No database access; rows are the pipe records of a result grid.

#include <QString>
#include <QStringList>
#include <QStringMatcher>
#include <QStringView>

#include <functional>
#include <string>
#include <vector>

namespace pelsamo {

// The words of a search text: blanks separate words, two blanks in a row end
// the list, at most 49 words; lower-cased unless the search is case-sensitive.
QStringList SuchWorte(const QString& text, bool grossKlein);

struct SuchFilter {
    bool alle = false;        // the single word "*"
    bool keiner = false;      // a lone "+": no row passes
    QStringList muss, nicht, oder;
    Qt::CaseSensitivity cs = Qt::CaseInsensitive;
    // the words above as prepared matchers (a plain case-insensitive scan is ten times slower)
    std::vector<QStringMatcher> mussM, nichtM, oderM;
    int bereich = 0;          // field of the record searched; 0 the whole record
    // the rows' values are protected (common::PipeWertGeschuetzt), the words too:
    // a word counts only where it stands in a value as shown
    bool geschuetzt = false;
};

// `zeilenKlein`: the rows searched are already lower-cased (QString::toLower),
// so a search that ignores case compares exactly, which is much faster.
// `zeilenGeschuetzt`: the rows are records of protected values (a grid holding
// carried values); each word is protected the same way and found only where a
// value holds it as shown.
SuchFilter SuchFilterBauen(const QString& text, bool grossKlein, int bereich, bool zeilenKlein = false,
                           bool zeilenGeschuetzt = false);
// Whether the row record passes the filter.
bool SuchTreffer(const SuchFilter& f, QStringView record);
// The highlight list of the result grid: "1" or "0", then "|" and each word
// that does not exclude, without its "+", each followed by "|".
QString HervorhebListe(const QString& text, bool grossKlein);

// The loaded rows prepared once for many searches: one UTF-8 buffer of all rows
// (each ended by a NUL) with the row offsets, so a word is one scan over
// contiguous memory instead of a scan per row string. Matches the same rows as
// SuchTreffer: UTF-8 substrings match exactly where the UTF-16 ones do.
class SuchZeilen {
public:
    // `falten`: rows are lower-cased as the words of a search that ignores case.
    void Setzen(const std::vector<QString>& zeilen, bool falten);
    void Anhaengen(const QString& zeile, bool falten);
    int Anzahl() const { return int(start_.size()) - 1; }
    // Per row 1 when it passes the filter. Build the filter with zeilenKlein
    // set when these rows were folded.
    // `schritt` (when given) hears after each word's pass: passes done, passes in all.
    std::vector<unsigned char> Treffer(const SuchFilter& f,
                                       const std::function<void(int, int)>& schritt = {}) const;

private:
    void Markieren(const QString& wort, int bereich, bool geschuetzt, std::vector<unsigned char>& bits) const;
    std::string text_;
    std::vector<std::size_t> start_{0};  // row r is [start_[r], start_[r+1] - 1), NUL at the end
};

}  // namespace pelsamo
