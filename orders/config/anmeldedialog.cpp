/*
 * Fits the shared log-in dialog to the order program by answering its hooks through the main
 * window, the configuration dialog and common helpers. Form1 and Form3 are tested before they are
 * dereferenced, so without them a hook yields an empty path, a null menu item or nothing.
 */
#include "orders/config/anmeldedialog.h"

#include "common/clienten.h"
#include "common/sicherheit.h"
#include "common/zeitstempel.h"
#include "orders/app/hauptfenster.h"
#include "orders/config/konfigdialog.h"

namespace kortavel {

TForm4* Form4 = nullptr;

TForm4::TForm4(QWidget* owner) : common::AnmeldeDialog(owner) {
    setObjectName("Form4");
    // Hooks up the main window's log-in menu handlers, which needs Form1 to exist by now.
    if (Form1) Form1->AnmeldungAnbinden();
}

common::MainContext* TForm4::Haupt() const { return Form1; }

QString TForm4::BenutzerDateiPfad() const { return Form3 ? Form3->BenutzerDateiPfad() : QString(); }

bool TForm4::PasswortRecht() { return common::Sicherheit(1, 3); }

void TForm4::BenutzerAnzeigen(const QString&, int) {
    if (Form1) Form1->AnmeldungErfolgt();
}

void TForm4::ClientDateiSchreiben() { common::Clienten(1); }

void TForm4::DebugUmschalten() {
    if (!Form1) return;
    // Goes through the menu item's own handler, so the log-in and rights checks there apply here
    // too.
    if (auto* debug = Form1->frm1_MenuDebugmodus; debug && debug->OnClick) debug->OnClick(debug);
}

vcl::TMenuItem* TForm4::BeendenMenue() const { return Form1 ? Form1->frm1_MenuDatei_Beenden : nullptr; }

QString TForm4::Stempel() const { return common::ZeitStempel(12); }

}  // namespace kortavel
