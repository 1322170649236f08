// The main window's log-in commands: user change and password change.

#include "common/benutzerliste.h"
#include "common/clienten.h"
#include "common/sicherheit.h"
#include "orders/app/form1.h"
#include "orders/app/forms.h"
#include "orders/config/form3.h"
#include "orders/config/form4.h"

namespace kortavel {

// Passes the exit menu item and this window along with the dialog to the shared log-in routine.
void TForm1::frm1_MenuZusatz_SchutzClick(QObject*) {
    common::AnmeldungZeigen(Form4, frm1_MenuDatei_Beenden, this);
}

void TForm1::frm1_MenuZusatz_PasswortClick(QObject* Sender) {
    (void)Sender;
    // the menu item opens with a log-in; without one the name last used here proves nothing
    if (!Form4 || !oAngemeldet || !common::Sicherheit(1, 3)) return;
    // The result of the dialog is not looked at, so Clienten(1) runs after it in either case.
    common::PasswortAendernZeigen(Form4);
    common::Clienten(1);
}

// Records the log-in that the password and debug commands test for, refreshes the user label and
// enables both menu items. Calling it again after a user change is harmless, as it just sets the
// same states and shows the new name.
void TForm1::AnmeldungErfolgt() {
    oAngemeldet = true;
    BenutzerLabelSetzen();
    if (auto* passwort = findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuZusatz_Passwort")))
        passwort->setEnabled(true);
    if (frm1_MenuDebugmodus) frm1_MenuDebugmodus->setEnabled(true);
}

// Switches debug mode, or only applies its present state to the controls. With a menu Tag of 0 it
// checks log-in and right 99 and then flips oDebug; with another Tag it skips to the display part
// and leaves oDebug as it is. So with oDebug false, Tag 0 shows the controls, while Tag 1 hides
// them again.
void TForm1::frm1_MenuDebugmodusClick(QObject* Sender) {
    (void)Sender;
    const int modus = frm1_MenuDebugmodus ? frm1_MenuDebugmodus->takeTag() : 0;
    if (modus == 0) {
        // The rights are those of a user who proved the password, not of the name last used here.
        if (!oAngemeldet) {
            vcl::MsgBox(QStringLiteral("Der Debugmodus steht erst nach einer Anmeldung zur Verfügung."),
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
            return;
        }
        if (!common::Sicherheit(1, 99)) return;
        oDebug = !oDebug;
    }
    // Controls are listed by object name and looked up at run time, so a name that finds nothing
    // is skipped. Renaming a control means changing it here too, since the compiler cannot notice
    // a stale string.
    static const char* const kFenster1[] = {"frm1_btn5_Pruefen", "frm1_btn5_Meldung",   "frm1_btn4_Aktuell",
                                            "frm1_btn6_Aktuell", "frm1_img8_Kalender",  "frm1_img8_Testmeldung",
                                            "frm1_chk8_Step",    "frm1_chk8_Debug",     "frm1_btn8_Verarbeiten",
                                            "frm1_rtfPseudo",    "frm1_memHTML"};
    static const char* const kFenster3[] = {"frm3_btnK_Optionen_Aktuell", "frm3_lblK_Ermitteln",
                                            "frm3_btnK_Benutzer_Aktuell", "frm3_lblK_iLast1",
                                            "frm3_lblK_iLast2",           "frm3_grdK_Orte_Daten"};
    for (const char* name : kFenster1)
        if (auto* w = findComponent<QWidget>(QString::fromLatin1(name))) w->setVisible(oDebug);
    // the debug menu's own state and the further diagnostic controls
    if (frm1_MenuDebugmodus) frm1_MenuDebugmodus->setChecked(oDebug);
    // Menu items are looked up as TMenuItem, apart from the loops that search for a QWidget.
    for (const char* name : {"frm1_MenuDebug_PseudoMeldEinzeln", "frm1_MenuDebugPoolE"})
        if (auto* m = findComponent<vcl::TMenuItem>(QString::fromLatin1(name))) m->setVisible(oDebug);
    static const char* const kDiagnose[] = {"frm1_lbDBDaten",   "frm1_btnMarkieren",   "frm1_btnStatusAkt",
                                            "frm1_symDebug",    "frm1_lblAuftrag",     "frm1_lbl1_GridC",
                                            "frm1_lbl1_GridR",  "frm1_lbl2_AuftrEnde", "frm1_lbl2_AktivGrid",
                                            "frm1_btn2_Aktuell", "frm1_btn3_Aktuell"};
    for (const char* name : kDiagnose)
        if (auto* w = findComponent<QWidget>(QString::fromLatin1(name))) w->setVisible(oDebug);
    // This picture belongs to another form, so it is searched for there and only when that form
    // exists.
    if (Form16)
        if (auto* w = Form16->findChild<QWidget*>(QStringLiteral("frm16_img1_Ordner"))) w->setVisible(oDebug);
    // Leaving debug mode puts the plain program title back; entering it does not touch the title.
    if (!oDebug) setWindowTitle(zProgramm);
    // The configuration dialog's controls are switched only if it exists at this moment.
    if (Form3)
        for (const char* name : kFenster3)
            if (auto* w = Form3->findComponent<QWidget>(QString::fromLatin1(name))) w->setVisible(oDebug);
}

// Shows the ID counted from one: iBenutzerID 0 appears as "(ID: 1)".
void TForm1::BenutzerLabelSetzen() {
    if (auto* label = findComponent<vcl::TLabel>(QStringLiteral("frm1_lblBenutzer")))
        label->setCaption("Benutzer: " + common::BenutzerName(zBenutzerAktuell) + " (ID: " +
                          QString::number(iBenutzerID + 1) + ")");
}

// Attaches the log-in handlers to the menu, adding the user change item under frm1_MenuZusatz if
// it is absent. If that parent is missing as well, it returns before any handler is set.
void TForm1::AnmeldungAnbinden() {
    auto* schutz = findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuZusatz_Schutz"));
    // An item that already exists is reused, so that the menu does not get a second entry.
    if (!schutz) {
        auto* zusatz = findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuZusatz"));
        if (!zusatz) return;
        schutz = zusatz->Add(QStringLiteral("&Benutzerwechsel"), QStringLiteral("frm1_MenuZusatz_Schutz"));
    }
    schutz->OnClick = vcl::method(this, &TForm1::frm1_MenuZusatz_SchutzClick);
    // The password item is optional here and is not created; its absence does not keep the debug
    // item from being connected.
    if (auto* passwort = findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuZusatz_Passwort")))
        passwort->OnClick = vcl::method(this, &TForm1::frm1_MenuZusatz_PasswortClick);
    if (frm1_MenuDebugmodus) frm1_MenuDebugmodus->OnClick = vcl::method(this, &TForm1::frm1_MenuDebugmodusClick);
}

}  // namespace kortavel
