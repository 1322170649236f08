#pragma once
// Qt's own texts in German: shortcut names in menus ("Strg+F6") and the buttons
// of the standard dialogs. Both programs load them right after the application
// object exists.

namespace common {

// Installs Qt's German translations once per process; false when the
// translation files are missing (the program then goes on with Qt's English).
bool DeutscheQtTexteLaden();

}  // namespace common
