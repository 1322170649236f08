// The main menu frm1_menuMain: Datei, Bearbeiten, Datenbank, Zusätze,
// Konfiguration and Hilfe. Top-level items carry Tag 9999 and the filler item
// Tag 9998, as the menu painter expects. Commands are bound by their own topics.

#include "editor/app/hauptfenster.h"

#include <QKeySequence>
#include <QMenuBar>

namespace pelsamo {

namespace {

using Item = vcl::TMenuItem* TForm1::*;

// One row of a menu table. The member pointer says which TForm1 field receives the created item,
// so the tables need no code per command. In a separator row the null member decides, and unter()
// reads just the name; caption, shortcut and image are placeholders there.
struct Eintrag {
    Item member;        // nullptr for a separator
    const char* name;
    const char* caption;  // UTF-8
    const char* shortcut;
    int bild;           // index in frm1_imgSymbole, -1 none
};

// Sub-items of the top-level menus, in menu order; a sub-menu's own items follow
// it between {SUB} and {END} markers.
constexpr Item SUB = nullptr;

}  // namespace

// Builds the menu bar from tables: haupt() creates a top-level menu, liste() runs a table through
// unter(), and unter() creates or reuses one item and stores it in its TForm1 field. Order on
// screen is the order of the calls. A sub-menu is filled by a separate liste() call with the
// sub-menu's item as parent, so the table that creates this item has to come first.
// frm1_imgSymbole, frm1_symDebug and the two connect items must exist before the call, as they are
// used without a null check.
void TForm1::MenuAnlegen() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("frm1_menuMain");

    // The image list is attached here, on the top-level item; unter() sets no list and gives its
    // items just an index. Storing the item through the member pointer lets later code reach the
    // menu by its field.
    auto haupt = [this](Item member, const char* name, const char* caption) {
        vcl::TMenuItem* item = addMainMenu(QString::fromUtf8(caption), QLatin1String(name));
        item->Tag = 9999;
        item->setImages(frm1_imgSymbole);
        this->*member = item;
        return item;
    };
    // Adds one item under `parent`; existing items (the shared connect and reset items) are reused.
    auto unter = [this](vcl::TMenuItem* parent, const Eintrag& e) {
        // Separators are not kept in a field, so afterwards they can be found only by their object
        // name.
        if (!e.member) {
            auto* trenn = new vcl::TMenuItem(this, "-", QLatin1String(e.name));
            trenn->setSeparator(true);
            parent->Add(trenn);
            return trenn;
        }
        // A field that already holds an item keeps that object, together with whatever points to
        // it; caption, shortcut and image are still applied from the table. The name is passed on
        // creation only, so a reused item needs its name set elsewhere.
        vcl::TMenuItem* item = this->*(e.member);
        if (!item) item = new vcl::TMenuItem(this, QString(), QLatin1String(e.name));
        item->setCaption(QString::fromUtf8(e.caption));
        // An empty string means no shortcut. The test leaves a shortcut that a reused item may
        // already carry untouched instead of clearing it.
        if (*e.shortcut) item->setShortcut(QKeySequence(QString::fromLatin1(e.shortcut)));
        parent->Add(item);
        if (e.bild >= 0) item->setImageIndex(e.bild);
        this->*(e.member) = item;
        return item;
    };
    // Items are added one after the other, so calling this again for the same parent continues the
    // menu where the last table ended.
    auto liste = [&](vcl::TMenuItem* parent, std::initializer_list<Eintrag> eintraege) {
        for (const Eintrag& e : eintraege) unter(parent, e);
    };

    // These two items exist before the menu does, and unter() will reuse them without naming them.
    // The names are therefore set here, matching those in the Datenbank table below.
    frm1_MenuDB_DBConnect->setName("frm1_MenuDB_DBConnect");
    frm1_MenuDB_DBReset->setName("frm1_MenuDB_DBReset");

    vcl::TMenuItem* datei = haupt(&TForm1::frm1_MenuDatei, "frm1_MenuDatei", "&Datei");
    // Taking the first row as an example: if its field is null, a new item is created and
    // captioned "Profil &sichern...", the empty shortcut is skipped, image 14 is set and the item
    // lands in frm1_MenuDatei_ProfilSichern. The Programmordner row also gets Ctrl+O and image 5.
    liste(datei, {
        {&TForm1::frm1_MenuDatei_ProfilSichern, "frm1_MenuDatei_ProfilSichern", "Profil &sichern...", "", 14},
        {&TForm1::frm1_MenuDatei_ProfilLaden, "frm1_MenuDatei_ProfilLaden", "Profil ein&laden...", "", 5},
        {SUB, "frm1_MenuDatei_Trenn10", "-", "", -1},
        {&TForm1::frm1_MenuDatei_LogSichern, "frm1_MenuDatei_LogSichern", "L&ogbuch sichern...", "", -1},
        {SUB, "frm1_MenuDatei_Trenn50", "-", "", -1},
        {&TForm1::frm1_MenuDatei_Ordner_Programm, "frm1_MenuDatei_Ordner_Programm", "&Programmordner...", "Ctrl+O",
         5},
        {&TForm1::frm1_MenuDatei_OrdnerSub, "frm1_MenuDatei_OrdnerSub", "Ordner", "", -1},
    });
    // Needs the table above to have run, since that one fills frm1_MenuDatei_OrdnerSub, the parent
    // used here.
    liste(frm1_MenuDatei_OrdnerSub, {
        {&TForm1::frm1_MenuDatei_OrdnerBericht, "frm1_MenuDatei_OrdnerBericht", "&Berichte...", "", -1},
        {&TForm1::frm1_MenuDatei_OrdnerKonfig, "frm1_MenuDatei_OrdnerKonfig", "&Konfiguration...", "", -1},
        {&TForm1::frm1_MenuDatei_OrdnerKunde, "frm1_MenuDatei_OrdnerKunde", "K&unde...", "", -1},
        {&TForm1::frm1_MenuDatei_OrdnerTemp, "frm1_MenuDatei_OrdnerTemp", "&Temp...", "", -1},
    });
    // Continues the Datei menu itself, so the separator and Beenden come after the Ordner
    // sub-menu.
    liste(datei, {
        {SUB, "frm1_MenuDatei_Trenn90", "-", "", -1},
        {&TForm1::frm1_MenuDatei_Beenden, "frm1_MenuDatei_Beenden", "&Beenden", "Alt+F4", -1},
    });

    vcl::TMenuItem* bearbeiten = haupt(&TForm1::frm1_MenuBearbeiten, "frm1_MenuBearbeiten", "&Bearbeiten");
    liste(bearbeiten, {
        {&TForm1::frm1_MenuBearbeiten_InZW, "frm1_MenuBearbeiten_InZW", "Anzeige in ZW &kopieren", "", 15},
        {&TForm1::frm1_MenuBearbeiten_ZW, "frm1_MenuBearbeiten_ZW", "&Zwischenablage...", "Ctrl+Z", 16},
        {SUB, "frm1_MenuBearbeiten_Trenn10", "-", "", -1},
        {&TForm1::frm1_MenuBearbeiten_Fields, "frm1_MenuBearbeiten_Fields", "Datensatz bearbeiten (&Fields)...",
         "Ctrl+F", -1},
        {&TForm1::frm1_MenuBearbeiten_Record, "frm1_MenuBearbeiten_Record", "&Datensatz bearbeiten (&Record)...",
         "Ctrl+R", -1},
        {SUB, "frm1_MenuBearbeiten_Trenn30", "-", "", -1},
        {&TForm1::frm1_MenuBearbeiten_SQLSuche, "frm1_MenuBearbeiten_SQLSuche", "&SQL Suche...", "F2", 44},
    });

    vcl::TMenuItem* db = haupt(&TForm1::frm1_MenuDB, "frm1_MenuDB", "Da&tenbank");
    // The last two rows meet fields that are already set, so they place the shared connect and
    // reset items in this menu instead of creating new ones.
    liste(db, {
        {&TForm1::frm1_MenuDB_Zugangsdaten, "frm1_MenuDB_Zugangsdaten", "&Zugangsdaten...", "F3", 27},
        {&TForm1::frm1_MenuDB_Status, "frm1_MenuDB_Status", "DB &Status", "F4", 2},
        {SUB, "frm1_MenuDB_Trenn5", "-", "", -1},
        {&TForm1::frm1_MenuDB_Tabellen, "frm1_MenuDB_Tabellen", "&Tabellenfunktionen (Tables)...", "F5", 28},
        {&TForm1::frm1_MenuDB_Fields, "frm1_MenuDB_Fields", "&Feldfunktionen (Fields)...", "F6", 29},
        {&TForm1::frm1_MenuDB_Records, "frm1_MenuDB_Records", "Datenfunktionen (&Records)...", "F7", 30},
        {SUB, "frm1_MenuDB_Trenn70", "-", "", -1},
        {&TForm1::frm1_MenuDB_AusDBExp, "frm1_MenuDB_AusDBExp", "Aus DB e&xportieren..", "", -1},
        {&TForm1::frm1_MenuDB_InDBImp, "frm1_MenuDB_InDBImp", "In DB &importieren...", "", -1},
        {SUB, "frm1_MenuDB_Trenn90", "-", "", -1},
        {&TForm1::frm1_MenuDB_DBConnect, "frm1_MenuDB_DBConnect", "Datenbank &verbinden", "Ctrl+K", 0},
        {&TForm1::frm1_MenuDB_DBReset, "frm1_MenuDB_DBReset", "Datenbankverbindung reseten", "Ctrl+Alt+R", 41},
    });

    vcl::TMenuItem* zusatz = haupt(&TForm1::frm1_MenuZusatz, "frm1_MenuZusatz", "&Zusätze");
    // This table creates SubSystem, whose own entries follow in the next call. The Zusätze menu is
    // then continued with Admin, which is filled in the same way.
    liste(zusatz, {
        {&TForm1::frm1_MenuZusatz_PhpMyAdmin, "frm1_MenuZusatz_PhpMyAdmin", "&phpMyAdmin...", "Ctrl+P", -1},
        {SUB, "frm1_MenuZusatz_Trenn10", "-", "", -1},
        {&TForm1::frm1_MenuZusatz_Schutz, "frm1_MenuZusatz_Schutz", "&Zugriffsschutz...", "", 19},
        {&TForm1::frm1_MenuZusatz_PWAendern, "frm1_MenuZusatz_PWAendern", "Pass&wort ändern...", "", -1},
        {SUB, "frm1_MenuZusatz_Trenn20", "-", "", -1},
        {&TForm1::frm1_MenuZusatz_TRechner, "frm1_MenuZusatz_TRechner", "&Taschenrechner...", "", 20},
        {SUB, "frm1_MenuZusatz_Trenn40", "-", "", -1},
        {&TForm1::frm1_MenuZusatz_SubSystem, "frm1_MenuZusatz_SubSystem", "System", "", -1},
    });
    liste(frm1_MenuZusatz_SubSystem, {
        {&TForm1::frm1_MenuZusatz_Hardware, "frm1_MenuZusatz_Hardware", "&Hardware...", "", -1},
        {&TForm1::frm1_MenuZusatz_Netzwerk, "frm1_MenuZusatz_Netzwerk", "&Netzwerk...", "", 11},
        {&TForm1::frm1_MenuZusatz_Software, "frm1_MenuZusatz_Software", "S&oftware...", "", -1},
        {&TForm1::frm1_MenuZusatz_System, "frm1_MenuZusatz_System", "S&ystem...", "", -1},
        {SUB, "frm1_MenuZusatz_Trenn50", "-", "", -1},
        {&TForm1::frm1_MenuZusatz_Systemsteuerung, "frm1_MenuZusatz_Systemsteuerung", "System&steuerung...", "", -1},
    });
    liste(zusatz, {
        {SUB, "frm1_MenuZusatz_Trenn90", "-", "", -1},
        {&TForm1::frm1_MenuZusatz_Admin, "frm1_MenuZusatz_Admin", "Administrator", "", -1},
    });
    // Debugmodus is made checkable further down, because the table has no column for that.
    liste(frm1_MenuZusatz_Admin, {
        {&TForm1::frm1_MenuZusatz_Debug, "frm1_MenuZusatz_Debug", "&Debugmodus", "", -1},
    });

    vcl::TMenuItem* konfig = haupt(&TForm1::frm1_MenuKonfig, "frm1_MenuKonfig", "&Konfiguration");
    // The six option rows stand in the order of the group numbers that MenuBefehleVerbinden()
    // gives them: Ctrl+1 opens group 0 and Ctrl+6 opens group 5. Moving a row changes nothing in
    // that assignment, which goes by field and not by position.
    liste(konfig, {
        {&TForm1::frm1_MenuKonfig_OptAllgemein, "frm1_MenuKonfig_OptAllgemein", "Optionen &Allgemein...", "Ctrl+1",
         0},
        {&TForm1::frm1_MenuKonfig_OptAnzeige, "frm1_MenuKonfig_OptAnzeige", "Optionen An&zeige...", "Ctrl+2", -1},
        {&TForm1::frm1_MenuKonfig_OptDrucken, "frm1_MenuKonfig_OptDrucken", "Optionen &Drucken...", "Ctrl+3", 25},
        {&TForm1::frm1_MenuKonfig_OptNetzwerk, "frm1_MenuKonfig_OptNetzwerk", "Optionen &Netzwerk...", "Ctrl+4", 11},
        {&TForm1::frm1_MenuKonfig_OptPrgStart, "frm1_MenuKonfig_OptPrgStart", "Optionen &Programmstart...", "Ctrl+5",
         -1},
        {&TForm1::frm1_MenuKonfig_OptSQL, "frm1_MenuKonfig_OptSQL", "Optionen &SQL...", "Ctrl+6", -1},
        {SUB, "frm1_MenuKonfig_Trenn10", "-", "", -1},
        {&TForm1::frm1_MenuKonfig_Benutzer, "frm1_MenuKonfig_Benutzer", "Benutzerverwaltung...", "Ctrl+B", 17},
    });

    vcl::TMenuItem* hilfe = haupt(&TForm1::frm1_MenuHilfe, "frm1_MenuHilfe", "&Hilfe");
    // MenuBefehleVerbinden() later reads the handlers of Inhalt and InstallMySQL from these items
    // to give them to icons as well.
    liste(hilfe, {
        {&TForm1::frm1_MenuHilfe_Hilfe, "frm1_MenuHilfe_Hilfe", "&Handbuch (PDF)", "F1", 40},
        {&TForm1::frm1_MenuHilfe_Inhalt, "frm1_MenuHilfe_Inhalt", "I&nhaltsverzeichniss...", "", -1},
        {&TForm1::frm1_MenuHilfe_StartPara, "frm1_MenuHilfe_StartPara", "&Startparameter...", "", -1},
        {&TForm1::frm1_MenuHilfe_Begriffe, "frm1_MenuHilfe_Begriffe", "&Begriffserklärungen...", "", -1},
        {&TForm1::frm1_MenuHilfe_InstallMySQL, "frm1_MenuHilfe_InstallMySQL", "Einrichtung MySQL...", "", -1},
        {SUB, "frm1_MenuHilfe_Trenn10", "-", "", -1},
        {&TForm1::frm1_MenuHilfe_PDFReader, "frm1_MenuHilfe_PDFReader", "&PDF Reader im Internet...", "", -1},
        {&TForm1::frm1_MenuHilfe_ThemenEdit, "frm1_MenuHilfe_ThemenEdit", "Hilfe&themen editieren...", "", -1},
        {SUB, "frm1_MenuHilfe_Trenn50", "-", "", -1},
        {&TForm1::frm1_MenuHilfe_Internet, "frm1_MenuHilfe_Internet", "S&oftware im Internet...", "Ctrl+I", -1},
        {&TForm1::frm1_MenuHilfe_Email, "frm1_MenuHilfe_Email", "&Email an Velmora...", "Ctrl+E", 10},
        {SUB, "frm1_MenuHilfe_Trenn90", "-", "", -1},
        {&TForm1::frm1_MenuHilfe_Information, "frm1_MenuHilfe_Information", "&Information", "F12", 3},
    });

    // The filler at the end of the menu bar exists for the painter only; it shows nothing.
    frm1_MenuPseudo = haupt(&TForm1::frm1_MenuPseudo, "frm1_MenuPseudo", "Pseudo");
    // Replaces the 9999 that haupt() has just set, so this line has to stay after the call.
    frm1_MenuPseudo->Tag = 9998;
    frm1_MenuPseudo->setVisible(false);

    // The copy command, the record command and the connection reset start out disabled; other code
    // has to enable them once they apply.
    frm1_MenuBearbeiten_InZW->setEnabled(false);
    frm1_MenuBearbeiten_Record->setEnabled(false);
    // This affects the menu item alone. frm1_img2_DBReset and frm1_lbl2_Hinweis are bound to the
    // same reset handler and have to be switched separately.
    frm1_MenuDB_DBReset->setEnabled(false);
    frm1_MenuZusatz_Debug->setCheckable(true);

    frm1_MenuDatei_Beenden->OnClick = vcl::method(this, &TForm1::frm1_MenuDatei_BeendenClick);
    // Menu item and toolbar icon share one handler, so it can be entered from either of them and
    // must not rely on which one was clicked.
    frm1_MenuZusatz_Debug->OnClick = vcl::method(this, &TForm1::frm1_MenuZusatz_DebugClick);
    frm1_symDebug->OnClick = vcl::method(this, &TForm1::frm1_MenuZusatz_DebugClick);
}

}  // namespace pelsamo
