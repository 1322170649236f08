#pragma once
// Which button of the main window answers Enter while an input panel of the
// order data is open (the panel's OK; none once it is closed), and where the
// keyboard goes when it closes.

class QWidget;

namespace kortavel {

class TForm1;

// Sets or clears the default flag of the main window's button `name`.
void DefaultKnopf(TForm1& f, const char* name, bool an);

// Hides the input panel `panel`. The keyboard it held goes back to the order's
// field list it was opened from, not on to the next control of the window (the
// search field, where a Return would ask for a search term).
void EingabePanelVerbergen(TForm1& f, QWidget* panel);

}  // namespace kortavel
