/*
 * Copies check marks between a list box and a dialog's bool flags; the list's Tag picks the
 * direction, and item 0 is the header.
 */
#include "editor/dialogs/optionshaken.h"

namespace pelsamo {

bool OptionenAbgleichen(vcl::TCheckListBox* l, std::initializer_list<bool*> flags, int zeigen) {
    int i = 1;
    if (l->takeTag() == zeigen) {
        l->setHeader(0, true);
        for (bool* f : flags) l->setChecked(i++, *f);
        return true;
    }
    for (bool* f : flags) *f = l->Checked(i++);
    return false;
}

void OptionenUmschalten(vcl::TCheckListBox* l) {
    l->setVisible(!l->Visible());
    l->raise();
}

}  // namespace pelsamo
