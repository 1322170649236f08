#pragma once
// The shortcuts of a window's menu before the keys of its text fields: a line
// edit claims Ctrl+Z (its own undo) before the menu can see it, so a menu item
// named with that key would do nothing while the keyboard is in a field.

class QWidget;

namespace pelsamo {

// From now on a key that is the shortcut of an enabled item of `fenster`'s menu
// goes to that item, wherever in the window the keyboard is.
void MenuKuerzelVorrang(QWidget* fenster);

}  // namespace pelsamo
