// The editor's log-in commands: user change and password change.

#include "common/clienten.h"
#include "editor/app/hauptfenster.h"
#include "editor/dialogs/anmeldedialog.h"

namespace pelsamo {

// Opens the log-in window or the password window on top of Form4; AnmeldungAnbinden() ties these
// handlers to menu, icon and labels, and must run after MenuAnlegen() has created the two menu
// items.
void TForm1::frm1_MenuZusatz_SchutzClick(QObject*) {
    common::AnmeldungZeigen(Form4, frm1_MenuDatei_Beenden, this);
}

void TForm1::frm1_MenuZusatz_PWAendernClick(QObject*) { common::PasswortAendernZeigen(Form4); }

void TForm1::AnmeldungAnbinden() {
    frm1_MenuZusatz_Schutz->OnClick = vcl::method(this, &TForm1::frm1_MenuZusatz_SchutzClick);
    frm1_MenuZusatz_PWAendern->OnClick = vcl::method(this, &TForm1::frm1_MenuZusatz_PWAendernClick);
    if (frm1_symSchutz) frm1_symSchutz->OnClick = vcl::method(this, &TForm1::frm1_MenuZusatz_SchutzClick);
    // The cast gives both labels one pointer type, which the braced list needs.
    for (vcl::TLabel* l : {frm1_lblBenutzer, static_cast<vcl::TLabel*>(frm1_lblOnline)})
        if (l) l->OnClick = vcl::method(this, &TForm1::frm1_MenuZusatz_SchutzClick);
}

}  // namespace pelsamo
