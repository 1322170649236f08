#pragma once
// A dialog fills itself a moment after it appears (its start timer reads the row,
// the fields, the tables). A user who types at once after the click that opened
// it aims at what the dialog shows once filled: keys and clicks that come before
// wait, the filling is done at once, and then they go where they were aimed.

class QWidget;

namespace vcl {
class TTimer;
}

namespace pelsamo {

void StartAbwarten(QWidget* dialog, vcl::TTimer* start);

}  // namespace pelsamo
