#pragma once
// The order program's find-next in controls and the search box of the main window.

#include "common/suchencontrol.h"

namespace kortavel {

class TForm1;

// The shared find-next with the order program's follow-up: a hit in the order
// list runs its select-cell handler (the order is marked read and loaded).
QString SuchenControl(int art, int versteckte, const QString& suchText, QObject* control, vcl::TButton* button,
                      bool grossKlein);

// The search box's term in the control of the page shown; the incoming-orders page searches nothing.
void SucheImReiter(TForm1& f, const QString& begriff);

}  // namespace kortavel
