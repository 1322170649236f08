// The main window's log-in commands: user change and password change.

#include "common/benutzerliste.h"
#include "common/clienten.h"
#include "common/sicherheit.h"
#include "orders/app/form1.h"
#include "orders/config/form4.h"

namespace kortavel {

void TForm1::frm1_MenuZusatz_SchutzClick(QObject*) {
    common::AnmeldungZeigen(Form4, frm1_MenuDatei_Beenden, this);
}

void TForm1::frm1_MenuZusatz_PasswortClick(QObject* Sender) {
    (void)Sender;
    if (!Form4 || !common::Sicherheit(1, 3)) return;
    common::PasswortAendernZeigen(Form4);
    common::Clienten(1);
}

void TForm1::BenutzerLabelSetzen() {
    if (auto* label = findComponent<vcl::TLabel>(QStringLiteral("frm1_lblBenutzer")))
        label->setCaption("Benutzer: " + common::BenutzerName(zBenutzerAktuell) + " (ID: " +
                          QString::number(iBenutzerID + 1) + ")");
}

void TForm1::AnmeldungAnbinden() {
    auto* schutz = findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuZusatz_Schutz"));
    if (!schutz) {
        auto* zusatz = findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuZusatz"));
        if (!zusatz) return;
        schutz = zusatz->Add(QStringLiteral("&Zugriffsschutz..."), QStringLiteral("frm1_MenuZusatz_Schutz"));
    }
    schutz->OnClick = vcl::method(this, &TForm1::frm1_MenuZusatz_SchutzClick);
    if (auto* passwort = findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuZusatz_Passwort")))
        passwort->OnClick = vcl::method(this, &TForm1::frm1_MenuZusatz_PasswortClick);
}

}  // namespace kortavel
