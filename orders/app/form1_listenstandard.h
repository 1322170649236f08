#pragma once
// The column widths and the column order of the page "Liste" back to their
// compiled defaults (the debug menu's three reset commands).

namespace kortavel {

class TForm1;

// Tag 0 widths, 1 column order, 5 both; asks first, No changes nothing.
void ListeStandardwerte(TForm1& f, int tag);
// Binds the three reset items of the debug menu.
void ListenStandardVerbinden(TForm1& f);

}  // namespace kortavel
