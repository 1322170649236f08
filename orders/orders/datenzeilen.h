#pragma once
// Which rows of the edit grid on the page "Daten" are shown. The rows follow
// the user's field order, so a row is hidden for the field it shows, not for
// its position: whatever the order, every field the user types in stays
// reachable.

#include <QString>

namespace vcl {
class TStringGrid;
}

namespace kortavel {

// Fields the edit grid leaves out: those of the fixed upper grid, which has
// its own input, and the bookkeeping fields the input never edits.
inline const QString kDatenZeilenVerdeckt = QStringLiteral("|1|3|6|7|10|14|28|29|30|");

// Hides the rows of `grid` whose field (by `feldFolge`) is left out and gives
// every other row the grid's default height; the grid then starts at its top.
void DatenZeilenZeigen(vcl::TStringGrid* grid, const QString& feldFolge);

// The first shown row of `grid` after `zeile`, or -1 at the grid's end: the
// input moves on to the next field the user sees, never into a hidden row
// whose field has its input in the upper grid.
int NaechsteDatenZeile(const vcl::TStringGrid* grid, int zeile);

}  // namespace kortavel
