#pragma once
// The undo symbol of the page "Daten": shown and enabled while there are steps
// to take back, its hint counting them.

#include <QtGlobal>

namespace vcl {
class TImage;
}

namespace kortavel {

// Does nothing without a symbol.
void UndoBildSetzen(vcl::TImage* bild, qsizetype schritte);

}  // namespace kortavel
