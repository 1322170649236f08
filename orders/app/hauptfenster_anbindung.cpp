// What the shared helpers ask of the order program's main window: the rights
// list for the refusal message and the values of the client presence file;
// and the two start-up calls into the log-in.

#include "common/clienten.h"
#include "common/sicherheit.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/forms.h"

namespace kortavel {

void TForm1::DienstQuellenSetzen() {
    common::setRechteListe([] {
        // the rights list of the configuration dialog's users page
        auto* liste = Form3 ? Form3->findComponent<vcl::TCheckListBox>("frm3_chkK_Benutzer_Rechte") : nullptr;
        return liste ? liste->Items() : QStringList();
    });
    common::setClientWerte([this] {
        common::ClientWerte w;
        w.mitarbeiter = zMitarbeiter;
        w.anzahlAuftraege = QString::number(frm1_lblAufGes ? frm1_lblAufGes->Tag : 0);
        w.updatePfad = zUpdatePfad;
        w.sperren = GehalteneSperren();
        return w;
    });
}

void TForm1::BenutzerListeLaden() {
    // the users page finds the current user again (Tag 99)
    if (!Form3) return;
    if (auto* aktuell = Form3->findComponent<vcl::TButton>("frm3_btnK_Benutzer_Aktuell")) {
        aktuell->Tag = 99;
        aktuell->Click();
        aktuell->Tag = 0;
    }
}

void TForm1::AnmeldungStarten() {
    // the log-in dialog; a cancel sets Tag 98 of frm1_MenuDatei_Beenden and closes the window
    if (auto* schutz = findComponent<vcl::TMenuItem>("frm1_MenuZusatz_Schutz")) schutz->Click();
}

}  // namespace kortavel
