#pragma once
// The clipboard rows of the record and field dialogs: every grid row as one
// pipe record, each ended by a carriage return. A cell that holds a bar, a
// quote, a line break or blanks at an end is quoted, so every value comes back
// as it was copied.

#include "platform/components.h"

#include <functional>

namespace pelsamo {

// "|" + cell 0 + "|" + cell 1 + "|" ... + "\r" for every row from the header on.
QString ZeilenText(const vcl::TStringGrid* g);

// A pasted line fills the value (column 1) of the row whose name (column 0) is
// the line's first field; names, the header and rows `darf` refuses stay, lines
// for names the grid lacks are left out. False when the text is no such list
// (it does not start with "|", or a quote is left open); the grid is then unchanged.
bool ZeilenEinfuegen(vcl::TStringGrid* g, const QString& text, const std::function<bool(int row)>& darf);

}  // namespace pelsamo
