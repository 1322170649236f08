#pragma once
// Which button of the main window answers Enter while an input panel of the
// order data is open (the panel's OK) and after it closes (the search).

namespace kortavel {

class TForm1;

// Sets or clears the default flag of the main window's button `name`.
void DefaultKnopf(TForm1& f, const char* name, bool an);

}  // namespace kortavel
