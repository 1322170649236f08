#pragma once
// The check list of a dialog's options, opened by its options picture.

#include "platform/components.h"

#include <initializer_list>

namespace pelsamo {

// The list and its flags, item i + 1 for flag i. With the Tag `zeigen` (the
// dialogs set 1, the main window's lists 99) the list shows the flags under its
// header and true is returned; otherwise the flags take the list's checks.
// The Tag is cleared either way.
bool OptionenAbgleichen(vcl::TCheckListBox* l, std::initializer_list<bool*> flags, int zeigen);

// Shows the list, or hides it when it is shown.
void OptionenUmschalten(vcl::TCheckListBox* l);

}  // namespace pelsamo
