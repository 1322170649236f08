// The help menu of the order program: the manual at a page or topic, the other
// PDF documents of the program folder, and editing the help topics file.

#include <QKeySequence>

#include "common/hilfe.h"
#include "orders/app/form1.h"
#include "platform/inifile.h"
#include "platform/services.h"

namespace kortavel {

// Gives the items of the help menu their click handlers. A local table pairs each component name
// with the four arguments that its click later passes to common::HilfeFunktion, so a further topic
// or document needs just one more row. The short guide stays outside the table because it opens
// its PDF directly. Items are looked up by exact name, so the menu must be built before this runs.
void TForm1::HilfeMenueVerbinden() {
    const struct {
        const char* name;
        int typ;
        int seite;
        const char* thema;
        const char* dokument;
    } eintraege[] = {
        {"frm1_menuHilfe_Online", 2, 1, "", ""},
        {"frm1_menuHilfe_Pelsamo", 2, 1, "", "Handbuch_Velmora_Pelsamo.pdf"},
        {"frm1_menuHilfe_Handbuch", 2, 1, "", ""},
        {"frm1_MenuHilfe_Netzwerk", 2, 0, "", "Anleitung_Netzwerk_Kortavel_4.pdf"},
        {"frm1_menuHilfe_Update", 2, 1, "", "Anleitung_Upgrade_auf_Kortavel_4.pdf"},
        {"frm1_menuHilfe_MySQLAllg", 1, 0, "Einrichtung von MySQL - Allgemein", ""},
        {"frm1_menuHilfe_MySQLEinr", 1, 0, "Einrichtung von MySQL - TK4 Datenbank einrichten", ""},
        {"frm1_menuHilfe_MySQLImp", 1, 0, "Einrichtung von MySQL - TK4 Daten importieren", ""},
        {"frm1_MenuHilfeIndexe", 99, 0, "", ""},
        {"frm1_MenuHilfe_Reiter", 1, 0, "Reiter Übersicht", ""},
        {"frm1_MenuHilfe_Oberflaeche", 1, 0, "Die Oberfläche", ""},
        {"frm1_MenuHilfe_Status", 1, 0, "Beschreibung der Statustexte", ""},
        {"frm1_MenuHilfe_Vorlagen", 1, 0, "Die Vorlagen", ""},
        {"frm1_MenuHilfe_Laptop", 1, 0, "Der Laptopmodus", ""},
    };
    for (const auto& e : eintraege) {
        // The handlers run long after this loop and its table are gone, so they capture copies of
        // the row's values, never the row itself.
        const int typ = e.typ, seite = e.seite;
        const QString thema = QString::fromUtf8(e.thema), dokument = QString::fromUtf8(e.dokument);
        findComponent<vcl::TMenuItem>(QString::fromLatin1(e.name))->OnClick = [typ, seite, thema, dokument](QObject*) {
            common::HilfeFunktion(typ, seite, thema, dokument);
        };
    }
    // F1 goes to the item of the first row, whose click calls HilfeFunktion with type 2, page 1
    // and no topic or document.
    findComponent<vcl::TMenuItem>("frm1_menuHilfe_Online")->setShortcut(QKeySequence(Qt::Key_F1));
    // The short guide opens with the desktop's program for PDF documents.
    findComponent<vcl::TMenuItem>("frm1_menuHilfe_Kurzanleitung")->OnClick = [this](QObject*) {
        // The program folder is read at the click, not while binding, so a folder derived later
        // still counts.
        vcl::services().OpenDocument(vcl::findFileCaseInsensitive(zProgrammPfad, "Kurzanleitung_Tavrin_Kortavel_4.pdf"));
    };
}

}  // namespace kortavel
