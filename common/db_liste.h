#pragma once
// Reading a list into a grid in a column's order without the server sorting
// it: sorting whole rows on the server costs far more than fetching them.

#include <QString>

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
QString DB_TabelleLesenGeordnet(const QString& sql, int schluessel, bool absteigend, vcl::TStringGrid* grid);

}  // namespace common
