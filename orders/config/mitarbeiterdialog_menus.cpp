// The main window's employee commands: administration, user folder, list and statistics.
#include <QKeySequence>

#include "common/sicherheit.h"
#include "orders/app/hauptfenster.h"
#include "orders/config/mitarbeiterdialog.h"

namespace kortavel {

// Items are looked up by component name, and a missing one simply stays unwired. The user folder
// entry is created here, but only if no component already has its name.
void MitarbeiterMenuesVerbinden(TForm1& f) {
    // mode, right (0: none)
    auto oeffnen = [](int modus, int recht) {
        // Form10 is read on the click, not when the menus are wired, so this may run before the
        // dialog exists; without a dialog the click does nothing. A right of 0 skips the
        // Sicherheit call, as for modes 4 and 5; mode 0 asks for right 8 and mode 1 for right 14.
        return [modus, recht](QObject*) {
            if (!Form10 || (recht > 0 && !common::Sicherheit(1, recht))) return;
            Form10->Oeffnen(modus);
        };
    };
    if (auto* eingabe = f.findComponent<vcl::TMenuItem>("frm1_MenuMitarbeiter_Eingabe")) {
        eingabe->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
        eingabe->OnClick = oeffnen(0, 8);
        eingabe->setEnabled(true);
        if (auto* verwaltung = f.findComponent<vcl::TMenuItem>("frm1_MenuMitarbeiterverwaltung"))
            if (!f.findComponent<vcl::TMenuItem>("frm1_MenuMitarbeiter_User"))
                verwaltung->Add(QStringLiteral("&Userordner..."), QStringLiteral("frm1_MenuMitarbeiter_User"))->OnClick =
                    oeffnen(4, 0);
    }
    if (auto* liste = f.findComponent<vcl::TMenuItem>("frm1_MenuMitarbeiterListe")) {
        liste->OnClick = oeffnen(5, 0);
        liste->setEnabled(true);
    }
    if (auto* statistik = f.findComponent<vcl::TMenuItem>("frm1_MenuMitarbeiterStatistik")) {
        statistik->OnClick = oeffnen(1, 14);
        statistik->setEnabled(true);
    }
}

}  // namespace kortavel
