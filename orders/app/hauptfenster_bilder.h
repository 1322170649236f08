#pragma once
// The program's own pictures for menus and tool buttons (see hauptfenster_bilder.cpp).

#include <QList>
#include <QPixmap>

namespace vcl {
class TImageList;
}

namespace kortavel {

// The drawing of image `index` (16 x 16); an empty pixmap when there is none.
QPixmap BildZeichnen(int index);
// The indices that have a drawing.
QList<int> GezeichneteBilder();
// Puts every drawing into `liste` at its index, scaled to the list's size.
void BilderEintragen(vcl::TImageList* liste);

}  // namespace kortavel
