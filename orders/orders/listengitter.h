#pragma once
// Row navigation of the order list by keys, as pure functions of the row heights.

#include <functional>

namespace kortavel {

// Start row and step of a navigation key of the list (Qt key code): Page Up/Down
// 10 rows from the current row, End from row 0 backwards, Home from past the last
// row forwards, Up/Down one row. False for every other key.
bool ListenTaste(int key, int aktuell, int zeilen, int& start, int& schritt);

// From `start` in steps of `schritt` to the next data row whose height is above 0.
// A step past the last row continues at row 1, a step below row 1 at the last row,
// from there one row at a time, so the first shown row on that side is found.
// -1 when no data row is shown.
int ListenZeileSuchen(int start, int schritt, int zeilen, const std::function<int(int zeile)>& hoehe);

}  // namespace kortavel
