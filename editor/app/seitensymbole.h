#pragma once
// Binds the page icons of the Tables, Fields and import pages, the double clicks
// on the page logs and the fields page's edit menu item (hauptfenster_seitensymbole.cpp).

namespace pelsamo {

class TForm1;

void SeitenSymboleVerbinden(TForm1& f);
// Resets the fields grid: no rows, its icons hidden, the edit menu item disabled.
void FelderGitterLeeren(TForm1& f);

}  // namespace pelsamo
