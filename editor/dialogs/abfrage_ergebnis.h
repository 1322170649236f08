#pragma once
// Reading the result of the query builder's statement: one run on the main
// query delivers both the rows and the column names.

#include <QString>

namespace vcl {
class TListBox;
class TStringGrid;
}  // namespace vcl

namespace pelsamo {

// Runs `sql` once on the main window's query. On success the grid holds the
// column count + 1 columns and one pipe record per row in column 0 from row 1
// (at least one, empty, data row), and `felder` the column names (item 0) and
// type names (item 1) as pipe records; the status log gets the statement and
// the counts. Returns the number of rows; -1 when nothing could run or the
// statement failed, which is logged and shown as the data layer does, while
// grid and list keep what they held.
qint64 AbfrageErgebnisLesen(const QString& sql, vcl::TStringGrid* gitter, vcl::TListBox* felder);

}  // namespace pelsamo
