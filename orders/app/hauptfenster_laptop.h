#pragma once
// The laptop-mode pictures: one beside the page tabs, seen on every page, and
// one in the list page's toolbar; each shows the mode and switches it.

namespace kortavel {

class TForm1;

// Creates frm1_imgLaptop and frm1_img1_Laptop (after the page control and the list page).
void LaptopBilderAnlegen(TForm1& f);

}  // namespace kortavel
