#pragma once
// The help pictures of the main window's pages and the topic of each page.

#include <QString>

namespace kortavel {

class TForm1;

// The manual's topic of page `seite` of the page control ("Reiter Liste" ...);
// empty for an index without a page.
QString SeitenThema(int seite);

// Creates the page help pictures beside the pages' option images and binds them
// (after the option images exist).
void SeitenHilfeAnlegen(TForm1& f);

}  // namespace kortavel
