// The editor's log-in commands: user change and password change.

#include "common/clienten.h"
#include "editor/app/form1.h"
#include "editor/dialogs/form4.h"

namespace pelsamo {

void TForm1::frm1_MenuZusatz_SchutzClick(QObject* Sender) {
    (void)Sender;
    if (!Form4) return;
    Form4->Tag = 1;
    Form4->frm4_cmdOK->Tag = 0;
    Form4->ShowModal();
    // A dialog hidden without its close handlers still counts as a cancelled log-in.
    if (!Form4->oEnde && frm1_MenuDatei_Beenden->Tag != 98) {
        frm1_MenuDatei_Beenden->Tag = 98;
        Close();
    }
}

void TForm1::frm1_MenuZusatz_PWAendernClick(QObject* Sender) {
    (void)Sender;
    if (!Form4) return;
    Form4->Tag = 1;
    Form4->frm4_cmdOK->Tag = 1;
    Form4->ShowModal();
}

void TForm1::AnmeldungAnbinden() {
    frm1_MenuZusatz_Schutz->OnClick = vcl::method(this, &TForm1::frm1_MenuZusatz_SchutzClick);
    frm1_MenuZusatz_PWAendern->OnClick = vcl::method(this, &TForm1::frm1_MenuZusatz_PWAendernClick);
    if (frm1_symSchutz) frm1_symSchutz->OnClick = vcl::method(this, &TForm1::frm1_MenuZusatz_SchutzClick);
    for (vcl::TLabel* l : {frm1_lblBenutzer, static_cast<vcl::TLabel*>(frm1_lblOnline)})
        if (l) l->OnClick = vcl::method(this, &TForm1::frm1_MenuZusatz_SchutzClick);
}

}  // namespace pelsamo
