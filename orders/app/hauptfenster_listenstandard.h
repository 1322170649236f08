#pragma once
// The column widths and the column order of the page "Liste", and the field
// order of the page "Daten", back to their compiled defaults.

namespace kortavel {

class TForm1;

// Tag 0 widths, 1 column order, 5 both; asks first, No changes nothing.
void ListeStandardwerte(TForm1& f, int tag);
// The data page's field order back to its default (asks first).
void DatenStandardReihenfolge(TForm1& f);
// Binds the three reset items of the debug menu.
void ListenStandardVerbinden(TForm1& f);

}  // namespace kortavel
