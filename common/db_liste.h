#pragma once
// Reading a list into a grid in a column's order without the server sorting
// it: sorting whole rows on the server costs far more than fetching them.

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <vector>

namespace vcl {
class TStringGrid;
}

namespace common {

// Read mode 22 of `sql` into `grid`, the rows put into the order of their
// sort keys: the statement's last `schluessel` result columns are the keys
// (WEIGHT_STRING of the order columns, see serverordnung.h) and are not part of
// the records. The first key orders descending when asked, the others
// ascending. Results and failures as DB_TabelleLesen, but for the warning box
// with the statement: the caller tells a failed load in its own words.
//
// `merkmal`, when given, is asked for a mark of every record while the reader
// has its bytes at hand; `merkmale` then holds the marks in the grid's row
// order (index 0 is row 1), and nothing after a failed read. A pass over the
// whole list afterwards would fetch every record from memory once more.
//
// `ziffernSpalte`, when given, is one more key after those columns: the bytes of
// that result column, which is read as a field too. The server need not send
// its weights as a column of their own (which costs it about as much as any
// further column): a text of digits alone weighs as its bytes in every
// collation. Where a row holds anything else there, or NULL, the grid is left
// as it was and the result is kNichtNurZiffern: read again with the column's
// weights among the key columns.
using ZeilenMerkmal = std::function<quint8(QByteArrayView record)>;
QString DB_TabelleLesenGeordnet(const QString& sql, int schluessel, bool absteigend, vcl::TStringGrid* grid,
                                const ZeilenMerkmal& merkmal = {}, std::vector<quint8>* merkmale = nullptr,
                                const QString& ziffernSpalte = {});

// When the last list read here fetched its last row, in nanoseconds of the
// steady clock (0: none yet): what a window does after the read is timed from
// there.
qint64 LetzteZeileGelesenNs();

// DB_TabelleLesenGeordnet's result where the `ziffernSpalte` of a row held more than digits.
inline const QString kNichtNurZiffern = QStringLiteral("<nicht nur Ziffern>");

}  // namespace common
