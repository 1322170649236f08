/*
 * Fills in the editor's part of the shared login dialog: common::AnmeldeDialog asks these
 * overrides for the main window, the user file, the rights check, the user display and the time
 * stamp. Whatever reaches into the main window goes through Form1 and tests it for null first.
 */
#include "editor/dialogs/anmeldedialog.h"

#include "common/clienten.h"
#include "common/sicherheit.h"
#include "common/zeitstempel.h"
#include "editor/app/dialogzeiger.h"
#include "editor/app/hauptfenster.h"
#include "editor/dialogs/konfigdialog.h"

namespace pelsamo {

TForm4* Form4 = nullptr;

TForm4::TForm4(QWidget* owner) : common::AnmeldeDialog(owner) {
    Anmelden(this, Form4, "Form4");
    if (Form1) Form1->AnmeldungAnbinden();
}

common::MainContext* TForm4::Haupt() const { return Form1; }

QString TForm4::BenutzerDateiPfad() const { return BenutzerDateiDesEditors(Form1 ? Form1->zKonfigPfad : QString()); }

bool TForm4::PasswortRecht() { return common::SicherheitEditor(1, 3); }

// For id 7 the caption ends in "(ID: 7)"; without the main window or its label nothing is shown.
void TForm4::BenutzerAnzeigen(const QString& name, int id) {
    if (Form1 && Form1->frm1_lblBenutzer)
        Form1->frm1_lblBenutzer->setCaption("Benutzer = " + name + " (ID: " + QString::number(id) + ")");
}

void TForm4::ClientDateiSchreiben() {
    if (Form1) common::ClientenEditor(1, Form1->zKonfigPfad);
}

void TForm4::DebugUmschalten() {
    if (Form1) Form1->frm1_MenuZusatz_DebugClick(Form1->frm1_MenuZusatz_Debug);
}

vcl::TMenuItem* TForm4::BeendenMenue() const { return Form1 ? Form1->frm1_MenuDatei_Beenden : nullptr; }

QString TForm4::Stempel() const { return common::ZeitStempelEditor(12); }

}  // namespace pelsamo
