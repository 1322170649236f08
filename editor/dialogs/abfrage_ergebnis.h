#pragma once
// Reading the result of the query builder's statement: one run on the main
// query delivers both the rows and the column names.

#include <QString>

namespace vcl {
class TListBox;
class TStringGrid;
}  // namespace vcl

namespace pelsamo {

struct DatensatzHerkunft;

// Runs `sql` once on the main window's query. On success the grid holds the
// column count + 1 columns and one pipe record per row in column 0 from row 1
// (at least one, empty, data row) whose fields are the values in the editor's
// carried form (common/wertweg.h; the grid says so), `felder` the column names
// (item 0, protected the same way) and type names (item 1) as pipe records,
// and `herkunft` the table the rows come from; the status log gets the
// statement and the counts. Returns the number of rows; -1 when nothing could
// run or the statement failed, which is logged and shown as the data layer
// does, while grid, list and origin keep what they held.
qint64 AbfrageErgebnisLesen(const QString& sql, vcl::TStringGrid* gitter, vcl::TListBox* felder,
                            DatensatzHerkunft* herkunft = nullptr);

}  // namespace pelsamo
