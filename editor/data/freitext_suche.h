#pragma once
// The free-text search over the loaded rows: signed words ("+" must occur,
// "-" must not occur, unsigned words: at least one of them), or "*" for every
// row. No database access; rows are the pipe records of a result grid.

#include <QString>
#include <QStringList>
#include <QStringMatcher>
#include <QStringView>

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
};

// `zeilenKlein`: the rows searched are already lower-cased (QString::toLower),
// so a search that ignores case compares exactly, which is much faster.
SuchFilter SuchFilterBauen(const QString& text, bool grossKlein, int bereich, bool zeilenKlein = false);
// Whether the row record passes the filter.
bool SuchTreffer(const SuchFilter& f, QStringView record);
// The highlight list of the result grid: "1" or "0", then "|" and each word
// that does not exclude, without its "+", each followed by "|".
QString HervorhebListe(const QString& text, bool grossKlein);

}  // namespace pelsamo
