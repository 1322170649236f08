#pragma once
// The main window's commands that open the search and list dialog.

namespace kortavel {

class TForm1;

// Connects (and adds where missing) the list items of the menu "&Listen", the
// status lists, the protection list and the extended search of "&Bearbeiten".
void SuchenMenuesVerbinden(TForm1& f);

}  // namespace kortavel
