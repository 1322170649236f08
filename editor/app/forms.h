#pragma once
// The editor's dialogs besides the main window. Each exists hidden for the whole
// run and is reached through its global pointer; their pages and handlers are
// added by the areas that own them.

#include "editor/dialogs/datensatzdialog.h"
#include "editor/dialogs/konfigdialog.h"
#include "editor/dialogs/anmeldedialog.h"
#include "editor/dialogs/felderdialog.h"
#include "editor/dialogs/suchdialog.h"
#include "editor/dialogs/abfragedialog.h"
#include "platform/forms.h"

namespace pelsamo {

// Creates the editor's windows in the order of the start: the main window first,
// then the login, configuration, record, column, search and query dialogs.
void FormenAnlegen();
// Frees them again, dialogs first.
void FormenFreigeben();

}  // namespace pelsamo
