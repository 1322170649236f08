#pragma once
// Qt's own texts in German: shortcut names in menus ("Strg+F6"), the buttons
// of the standard dialogs, and what Qt writes by the locale (the file dialogs'
// types, sizes and dates). Both programs load them right after the application
// object exists.

namespace common {

// Installs Qt's German translations and the German locale once per process;
// false when the translation files are missing (the program then goes on with
// Qt's English).
bool DeutscheQtTexteLaden();

}  // namespace common
