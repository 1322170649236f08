/*
 * Builds the configuration dialog: the base class's users page first, the options page last.
 */
#include "editor/dialogs/konfigdialog.h"

#include "editor/app/dialogzeiger.h"

namespace pelsamo {

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* owner) : common::BenutzerSeite(owner, RechteListe(), false, false) {
    Anmelden(this, Form3, "Form3");
    OptionenSeiteAnlegen();
}

}  // namespace pelsamo
