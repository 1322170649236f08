#pragma once
// Whether the order program works with its database: panel 5 of the main
// window's status bar holds "0" while the connection stands.

namespace kortavel {

class TForm1;

bool DatenbankVerbunden(const TForm1& f);
// The same for the program's main window; false while there is none.
bool DatenbankVerbunden();

}  // namespace kortavel
