#pragma once
// A click on a column title of a result grid sorts by that column.

#include "platform/components.h"

namespace pelsamo {

// The column whose title the left button was released over at (X, Y), or -1.
// The grid's Tag is taken: Tag 1 swallows this release. A release within `rand`
// pixels of the column's borders ends a column resize and is no click.
int TitelSpalte(vcl::TStringGrid* g, Qt::MouseButton knopf, int X, int Y, int rand);

// The sort order after a click on column `spalte`: the sorted column turns its
// order round, another column is sorted ascending.
void SortierungWechseln(int spalte, int& sortSpalte, bool& absteigend);

}  // namespace pelsamo
