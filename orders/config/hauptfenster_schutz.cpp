// The main window's log-in commands: user change and password change.

#include <QKeySequence>

#include "common/benutzerliste.h"
#include "common/clienten.h"
#include "common/sicherheit.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_debugmodus.h"
#include "orders/app/forms.h"
#include "orders/config/konfigdialog.h"
#include "orders/config/anmeldedialog.h"

namespace kortavel {

// Hands the log-in dialog, the exit menu item and this window to the shared routine that shows the
// log-in.
void TForm1::frm1_MenuZusatz_SchutzClick(QObject*) {
    common::AnmeldungZeigen(Form4, frm1_MenuDatei_Beenden, this);
}

void TForm1::frm1_MenuZusatz_PasswortClick(QObject* Sender) {
    (void)Sender;
    // the menu item opens with a log-in; without one the name last used here proves nothing
    if (!Form4 || !oAngemeldet || !common::Sicherheit(1, 3)) return;
    common::PasswortAendernZeigen(Form4);
    // Runs once the password dialog returns, whatever its outcome, since no result is checked.
    common::Clienten(1);
}

// Called by the log-in dialog through TForm4::BenutzerAnzeigen. It sets the flag that the password
// and debug handlers require, so enabling their menu items alone would not be enough.
void TForm1::AnmeldungErfolgt() {
    oAngemeldet = true;
    BenutzerLabelSetzen();
    if (auto* passwort = findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuZusatz_Passwort")))
        passwort->setEnabled(true);
    if (frm1_MenuDebugmodus) frm1_MenuDebugmodus->setEnabled(true);
}

void TForm1::frm1_MenuDebugmodusClick(QObject* Sender) {
    (void)Sender;
    // Tag 0 means a real switch, with log-in and right 99 checked before oDebug flips. Any other
    // value bypasses the flip and merely reapplies the current state.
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
    // Reached on both paths, after oDebug has its final value, so the controls match the flag.
    DebugmodusAnwenden(*this);
}

// The displayed ID is one higher than the stored index: iBenutzerID 4 reads "(ID: 5)".
void TForm1::BenutzerLabelSetzen() {
    if (auto* label = findComponent<vcl::TLabel>(QStringLiteral("frm1_lblBenutzer")))
        label->setCaption("Benutzer: " + common::BenutzerName(zBenutzerAktuell) + " (ID: " +
                          QString::number(iBenutzerID + 1) + ")");
}

// Called from TForm4's constructor to connect the menu. The user change item is created when
// missing; without its parent menu the method ends there and sets neither handlers nor shortcuts.
void TForm1::AnmeldungAnbinden() {
    auto* schutz = findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuZusatz_Schutz"));
    if (!schutz) {
        auto* zusatz = findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuZusatz"));
        if (!zusatz) return;
        schutz = zusatz->Add(QStringLiteral("&Benutzerwechsel"), QStringLiteral("frm1_MenuZusatz_Schutz"));
    }
    schutz->OnClick = vcl::method(this, &TForm1::frm1_MenuZusatz_SchutzClick);
    if (auto* passwort = findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuZusatz_Passwort")))
        passwort->OnClick = vcl::method(this, &TForm1::frm1_MenuZusatz_PasswortClick);
    // Handler and shortcut are set together, so Shift+Alt+Backspace goes through the same checks
    // as a click on the menu item.
    if (frm1_MenuDebugmodus) {
        frm1_MenuDebugmodus->OnClick = vcl::method(this, &TForm1::frm1_MenuDebugmodusClick);
        frm1_MenuDebugmodus->setShortcut(QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace));
    }
    // Only the shortcut is given here; the item's handler is left as it is.
    if (auto* poolE = findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuDebugPoolE")))
        poolE->setShortcut(QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_E));
}

}  // namespace kortavel
