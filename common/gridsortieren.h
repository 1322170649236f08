#pragma once
// Sorting a grid's rows by one field of their pipe records (column 0), with the
// keys of the column's kind: numbers as numbers, dates as dates, all else as
// text in German order. Stable, in memory, on the rows the grid holds.

#include <QString>

namespace vcl {
class TStringGrid;
}

namespace common {

enum class SortArt { Text, Zahl, Datum };

// The kind of a result column from the data layer's type name ("Integer", "Float", "Date", ...).
SortArt SortArtAusTyp(const QString& typName);
// The kind the filled values of field `feld` show: numbers when every one reads as a
// number, dates when every one reads "dd.mm.yyyy" (a time may follow), else text.
SortArt SortArtAusWerten(const vcl::TStringGrid* grid, int feld);

// Sorts the data rows (from row 1) by field `feld`. Empty values come last ascending and
// first descending; values that do not read as the kind follow the ones that do.
// False after a failure, which it shows in a message box.
bool GridSortieren(vcl::TStringGrid* grid, int feld, bool absteigend, SortArt art);

}  // namespace common
