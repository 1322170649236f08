#pragma once
// The clipboard rows of the record and field dialogs: every grid row as one
// pipe record, each ended by a carriage return. A cell that holds a bar, a
// quote, a line break or blanks at an end is quoted, so every value comes back
// as it was copied. A NULL value stands as (NULL) unquoted; the text "(NULL)"
// is always quoted, so the two stay apart.

#include "platform/components.h"

#include <functional>

namespace pelsamo {

// One value of a copied row: NULL as (NULL) unquoted, the text "(NULL)" quoted,
// any other text protected against the separator (common::WertGeschuetzt).
QString ZwWert(const QString& text, bool null, QStringView trenn);

// "|" + cell 0 + "|" + cell 1 + "|" ... + "\r" for every row from the header on;
// `istNull` says which rows' values (column 1) are NULL.
QString ZeilenText(const vcl::TStringGrid* g, const std::function<bool(int row)>& istNull = {});

// A pasted line fills the value (column 1) of the row whose name (column 0) is
// the line's first field; names, the header and rows `darf` refuses stay, lines
// for names the grid lacks are left out. `gesetzt` hears of each filled row and
// whether its value is NULL. False when the text is no such list (it does not
// start with "|", or a quote is left open); the grid is then unchanged.
bool ZeilenEinfuegen(vcl::TStringGrid* g, const QString& text, const std::function<bool(int row)>& darf,
                     const std::function<void(int row, bool null)>& gesetzt = {});

}  // namespace pelsamo
