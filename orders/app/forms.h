#pragma once
// The dialogs of the order program besides the main window. Each is created
// hidden at start and lives for the whole run, reached through its global pointer.

#include "orders/background/clientfenster.h"
#include "orders/background/terminfenster.h"
#include "orders/config/konfigdialog.h"
#include "orders/config/mitarbeiterdialog.h"
#include "orders/config/anmeldedialog.h"
#include "orders/reports/auswertungsdialog.h"
#include "orders/reports/uebergabe_einstellungen.h"
#include "orders/reports/verkehrsdialog.h"
#include "orders/reports/haeufigkeitsstatistik.h"
#include "orders/reports/geraetefenster.h"
#include "orders/search/suchdialog.h"
#include "platform/forms.h"

namespace kortavel {


// Archive dialog.
class TForm2 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm2(QWidget* owner = nullptr);
};
extern TForm2* Form2;

// Creates the twelve dialogs in start order (after the main window), each hidden.
void DialogeAnlegen(QWidget* owner);
// Frees the dialogs and clears their pointers.
void DialogeFreigeben();

}  // namespace kortavel
