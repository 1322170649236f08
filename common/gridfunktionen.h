#pragma once
// Grid helpers: layouts from table `felder` (titles, widths, input limits) and
// their application to a string grid (FeldDaten), sorting a grid by a column and
// scrolling to the marked or the last row (GridFunktionen). Grids keep the whole
// record of a row as a pipe record in column 0; both functions work with that form.

#include <QString>

#include <functional>

namespace vcl {
class TStringGrid;
}

namespace common {

// The column order list of a grid: a pipe record mapping grid column i (from 0)
// to layout field n = field i + 1 of the list, or i + 1 when that field is missing
// or not a number. The order program installs the lookup of its grids; without
// one (or for any other grid: the empty text) column i shows field i + 1.
using SpaltenFolgeQuelle = std::function<QString(const vcl::TStringGrid* grid)>;
void setSpaltenFolgeQuelle(SpaltenFolgeQuelle quelle);
QString SpaltenFolge(const vcl::TStringGrid* grid);
// The layout field number of grid column `spalte` under `spaltenFolge`.
int SpaltenFeld(const QString& spaltenFolge, int spalte);

// Layouts. Types below 10 read the row `layoutName` of `tabelle` ("" = "felder"):
//  0 result: `zeilenText` when not empty, else the layout row   1 layout row to column 0 of row `zeile`
//  2 column widths from the layout row                          3-9 the layout row only
// Types 10 and above read nothing; `tabelle` carries a titles row, `layoutName` a widths row:
//  10 titles row to column 0 of row `zeile`   11 widths from the widths row   12 both   (result "ok")
//  21 result: the widths row of the grid's current column widths   any other: "ok".
// A width that is missing or not a number becomes 50. Failure: message box and "".
QString FeldDaten(int typ, int zeile, const QString& tabelle, const QString& layoutName, const QString& zeilenText,
                  vcl::TStringGrid* grid);

// Grid functions:
//  2  sort the data rows (from row 1) by column `feld` - 1, cell texts
//  20 sort the data rows by field `feld` of the pipe record in column 0; keys
//     "dd.mm.yyyy[, hh:nn:ss]" sort as dates, keys with "%" as whole numbers
//  30 scroll to the marked row   31 scroll to the last row (`feld` 1: say so when not needed)
// `absteigend`: "-1"/"true" (or any non-zero number) sorts descending.
// Sorting is stable (rows with equal keys keep their order) and moves whole rows,
// heights included, so hidden rows stay hidden. Result after a sort: the row text
// of the last data row ("" without data rows); otherwise "". Failure: message box and "".
QString GridFunktionen(int typ, int feld, const QString& absteigend, vcl::TStringGrid* grid);

// The text a sort key of type 20 is sorted by: "" becomes "ZZZZZZ"; a date
// "dd.mm.yyyy, hh:nn:ss" becomes yyyymmddhhnnss (a date alone yyyymmdd); a key
// with "%" becomes its number + 100 ("45%" -> "145"); any other key stays.
QString SortierText(const QString& schluessel);

}  // namespace common
