#pragma once
// Labels that show a value (data of an order, a name, a stamp).

class QLabel;

namespace vcl {

// A text wider than `label` is cut with "…" at its end, and the label asks for no width
// of its own: a long value never widens its window, and where there is room it shows
// whole. The label's text itself stays whole.
void AmEndeKuerzen(QLabel* label);

}  // namespace vcl
