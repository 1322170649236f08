// The print and export commands of the main window: they take the component of
// the active tab with its source kind and title and hand it to the export core.

#include <QKeySequence>

#include "orders/app/hauptfenster.h"
#include "orders/reports/exportieren.h"
#include "platform/services.h"

namespace kortavel {

namespace {

// One row of the table in ReiterAusgeben. The component pointer is borrowed from the form and
// titel points to a string literal, so a row owns nothing. The target in ziel counts for an
// export; printing replaces it by 0.
struct ReiterQuelle {
    QWidget* komponente;
    int art;
    const char* titel;
    int ziel;
};

}  // namespace

// Looks the menu items up by name, so they have to exist before this runs. A name that is not
// found is skipped and the remaining commands are still bound.
void TForm1::DruckExportVerbinden() {
    const struct {
        const char* name;
        void (TForm1::*handler)(QObject*);
    } befehle[] = {{"frm1_menuDatei_Export", &TForm1::frm1_menuDatei_ExportClick},
                   {"frm1_MenuExternUebergabe_Exportieren", &TForm1::frm1_menuDatei_ExportClick},
                   {"frm1_MenuDrucken", &TForm1::frm1_MenuDruckenClick},
                   {"frm1_menuDrucken_Wiederholen", &TForm1::frm1_menuDrucken_WiederholenClick},
                   {"frm1_MenuDruckereinrichten", &TForm1::frm1_MenuDruckereinrichtenClick},
                   {"frm1_MenuDruckerSeite", &TForm1::frm1_MenuDruckerSeiteClick}};
    // The loop enables each item it finds, so the disabling of frm1_menuDrucken_Wiederholen has to
    // stay behind it; ahead of it, the loop would switch the item on again.
    for (const auto& b : befehle) {
        auto* item = findComponent<vcl::TMenuItem>(QString::fromLatin1(b.name));
        if (!item) continue;
        item->OnClick = vcl::method(this, b.handler);
        item->setEnabled(true);
    }
    // nothing to repeat before the first print
    if (auto* w = findComponent<vcl::TMenuItem>("frm1_menuDrucken_Wiederholen")) w->setEnabled(false);
    if (auto* d = findComponent<vcl::TMenuItem>("frm1_MenuDrucken")) d->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    if (auto* x = findComponent<vcl::TMenuItem>("frm1_MenuExternUebergabe_Exportieren"))
        x->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));

    // the order of the editor as an HTML page or an RTF document
    const struct {
        const char* name;
        int ziel;
    } auftrag[] = {{"frm1_MenuExternUebergabe_HTML", 30}, {"frm1_MenuExternUebergabe_RTF", 40}};
    for (const auto& a : auftrag) {
        auto* item = findComponent<vcl::TMenuItem>(QString::fromLatin1(a.name));
        if (!item) continue;
        // Name and target are copied into locals and captured by value, because the table and the
        // loop variable are gone by the time the menu item is clicked.
        const QString name = QString::fromLatin1(a.name);
        const int ziel = a.ziel;
        item->OnClick = [this, name, ziel](QObject*) {
            try {
                // An empty cell in column 1 of row 0 is taken to mean that no order is loaded; the
                // user is asked to pick one and nothing is exported.
                if (frm1_grd2_Auftrag->Cells(1, 0).isEmpty()) {
                    vcl::MsgBox("Markieren Sie im Reiter 'Liste' bitte erst einen Auftrag.", QString());
                    return;
                }
                // Takes the order grid whichever tab is active, unlike ReiterAusgeben, which
                // follows the active page.
                Exportieren(common::kArtGridPaar, ziel, 0, QStringLiteral("Aktuelle Auftragsdaten"), QString(),
                            frm1_grd2_Auftrag);
            } catch (const std::exception& e) {
                vcl::MsgBox(QString::fromStdString(e.what()), "TForm1::" + name + "Click()");
            }
        };
        item->setEnabled(true);
    }
}

// Finds the active page in seiten and uses the row of quellen with the same index. Without an
// active page, or with one that is not in the list, it returns without output or message.
void TForm1::ReiterAusgeben(bool drucken) {
    vcl::TTabSheet* seite = frm1_tabReiter->ActivePage();
    if (!seite) return;
    const ReiterQuelle quellen[] = {
        {frm1_grd1_Liste, common::kArtGridPipe, "Aktuelle Auftragsliste", 1},
        {frm1_grd2_Auftrag, common::kArtGridPaar, "Aktuelle Auftragsdaten", 1},
        {frm1_rtf3_Auftrag, common::kArtRichRtf, "Aktueller Auftragstext", 40},
        {frm1_grd4_Zuordnung, common::kArtGridPipe, "Aktuelle Zuordnungen", 1},
        {frm1_grd5_Termine, common::kArtGridPipe, "Aktuelle Termine", 1},
        {frm1_mem6_Historie, common::kArtMemo, "Aktuelle Historie", 20},
        {frm1_grd8_Liste, common::kArtGridPipe, "Aktueller Eingang", 1},
        {frm1_rtf9_Journal, common::kArtRichRtf, "Aktuelles Journal", 40},
    };
    // Must keep the order and length of quellen: index 3 is frm1_tabZugeordnet here and
    // frm1_grd4_Zuordnung there. A new tab needs an entry at the same place in both tables, or a
    // page is exported with another page's component and title.
    const vcl::TTabSheet* seiten[] = {frm1_tabListe,     frm1_tabAuftrag,   frm1_tabText,    frm1_tabZugeordnet,
                                      frm1_tabTermine,   frm1_tabHistorie,  frm1_tabEingang, frm1_tabJournal};
    for (size_t i = 0; i < std::size(seiten); ++i) {
        if (seiten[i] != seite) continue;
        const ReiterQuelle& q = quellen[i];
        // For frm1_tabHistorie, index 5, an export passes target 20 and a print passes 0; kind,
        // title and component are the same for both.
        Exportieren(q.art, drucken ? 0 : q.ziel, 0, QString::fromUtf8(q.titel), QString(), q.komponente);
        return;
    }
}

// Bound to two menu items, so the title of an error box names this handler for either of them. The
// catch keeps an exception from travelling on into the event loop.
void TForm1::frm1_menuDatei_ExportClick(QObject*) {
    try {
        ReiterAusgeben(false);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromStdString(e.what()), QStringLiteral("TForm1::frm1_menuDatei_ExportClick()"));
    }
}

void TForm1::frm1_MenuDruckenClick(QObject*) {
    try {
        ReiterAusgeben(true);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromStdString(e.what()), QStringLiteral("TForm1::frm1_MenuDruckenClick()"));
    }
}

// Hands Drucken the path of Export.txt in the temp folder and no component, so the active tab
// plays no part in a repeat.
void TForm1::frm1_menuDrucken_WiederholenClick(QObject*) {
    try {
        auto* item = findComponent<vcl::TMenuItem>("frm1_menuDrucken_Wiederholen");
        // The description of the last print is kept in the hint of the menu item itself; without
        // the item the question is asked with an empty description.
        const QString letzter = item ? item->Hint() : QString();
        if (vcl::MsgBox(QStringLiteral("Wollen Sie den letzten Druckauftrag wiederholen?\r\rLetzter Ausdruck: ") + letzter,
                        QStringLiteral("Sicherheitsabfrage"), vcl::mbYesNo | vcl::mbIconQuestion) != vcl::idYes)
            return;
        Drucken(1, 0, common::ExportDatei(zTempPfad, QStringLiteral("Export.txt")));
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromStdString(e.what()), QStringLiteral("TForm1::frm1_menuDrucken_WiederholenClick()"));
    }
}

void TForm1::frm1_MenuDruckereinrichtenClick(QObject*) {
    try {
        // the printer chosen here is the one the next print offers
        vcl::services().PrinterSetupDialog(common::Drucker());
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromStdString(e.what()), QStringLiteral("TForm1::frm1_MenuDruckereinrichtenClick()"));
    }
}

void TForm1::frm1_MenuDruckerSeiteClick(QObject*) {
    try {
        vcl::services().PageSetupDialog(common::Drucker());
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromStdString(e.what()), QStringLiteral("TForm1::frm1_MenuDruckerSeiteClick()"));
    }
}

}  // namespace kortavel
