/*
 * Copies on/off options one way per call, flags to ticks or ticks to flags, pairing them by
 * position, so the order of flags must match the list's items.
 */
#include "editor/app/optionsliste.h"

#include "platform/components_stdctrls.h"

namespace pelsamo {

bool OptionenAbgleichen(vcl::TCheckListBox* liste, std::initializer_list<bool*> flags) {
    if (liste->takeTag() == 99) {
        liste->setHeader(0, true);
        int k = 1;
        for (bool* flag : flags) liste->setChecked(k++, *flag);
        return true;
    }
    int k = 1;
    for (bool* flag : flags) *flag = liste->Checked(k++);
    return false;
}

}  // namespace pelsamo
