// The main menu of the order program. Items whose command is not wired yet are
// shown disabled; their handlers enable them when they are connected.

#include <QKeySequence>

#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_listenstandard.h"
#include "orders/app/hauptfenster_menuzeichnen.h"
#include "orders/reports/archiv_dialog.h"
#include "orders/reports/auftrag_mail.h"
#include "orders/app/hauptfenster_vorlagen.h"
#include "orders/config/mitarbeiterdialog.h"
#include "orders/config/konfigdialog.h"
#include "orders/reports/auswertung_ausgabe.h"
#include "orders/reports/geraetefenster.h"
#include "orders/reports/extern_uebergabe.h"
#include "orders/search/suchen_menue.h"

namespace kortavel {

namespace {

// One row of a menu table; MenuFuellen reads the rows in order, so their sequence decides both
// position and nesting. The name doubles as a control code. For a separator or a closing ".." row
// the caption and the flag are not read; they merely fill the struct.
struct Menuvorgabe {
    // A raw pointer is enough because the rows are written with string literals, which live as
    // long as the program. MenuFuellen turns the text into a QString before handing it on.
    const char* name;     // "" for a separator
    // Read as UTF-8, which the umlauts need. The "&" marks the access key: "E&xplorer (Ordner)"
    // answers to X.
    const char* caption;
    // The state at creation. With false the item stays grey until the code that binds its command
    // enables it, as ListenStandardVerbinden does for the three reset items of the debug rows.
    bool aktiv;
};

// Adds the items of one menu; a name ending in "/" opens a sub-menu that takes the following items up to "..".
void MenuFuellen(vcl::TMenuItem* menu, std::initializer_list<Menuvorgabe> eintraege) {
    // The last entry is the menu that receives the next item; the first is the menu passed in and
    // has to stay, since last() needs a non-empty list. Every ".." therefore needs an earlier "/"
    // row. In the file menu, "frm1_MenuDatei_Explorer/" makes the stack two deep, the seven folder
    // items go into the sub-menu, and ".." brings it back to one, so the HTML item lands in the
    // file menu again.
    QList<vcl::TMenuItem*> stapel{menu};
    for (const Menuvorgabe& e : eintraege) {
        QString name = QString::fromUtf8(e.name);
        // Tested before anything is added, as ".." would otherwise become an item of that name.
        if (name == "..") {
            stapel.removeLast();
            continue;
        }
        if (name.isEmpty()) {
            stapel.last()->AddSeparator();
            continue;
        }
        bool unter = name.endsWith('/');
        // The slash is a mark for this function and not part of the name. The row "frm1_MenuDB/"
        // creates an item called "frm1_MenuDB", and that is the name findComponent is given
        // further down.
        if (unter) name.chop(1);
        vcl::TMenuItem* item = stapel.last()->Add(QString::fromUtf8(e.caption), name);
        // Applies to the head of a sub-menu as well: frm1_MenuVorlage_SubAuftrag starts grey as a
        // whole, while frm1_MenuAnalysen can be opened although its own items are still grey.
        item->setEnabled(e.aktiv);
        // Pushed after the item was added, so the head itself sits in the menu above it and the
        // rows that follow go inside. Sub-menus can be nested to further levels in the same way.
        if (unter) stapel.append(item);
    }
}

}  // namespace

// Works in two passes: the tables first create the menus in the order of the menu bar, then the
// commands are bound by component name. The passes cannot be mixed freely, because a lookup finds
// an item only once its row has been added. Several lookups below are dereferenced directly, so a
// row and its lookup have to be renamed together.
void TForm1::MenuesAnlegen() {
    // Creates one entry of the menu bar and hands it back as the parent for MenuFuellen. The order
    // of these calls is the order in the bar.
    auto titel = [this](const QString& caption, const QString& name) {
        vcl::TMenuItem* m = addMainMenu(caption, name);
        m->Tag = 9999;
        return m;
    };

    // Apart from the head of the folder sub-menu, Beenden is the one row that starts enabled; its
    // handler is bound further down in this method. The template folder is offered here as
    // frm1_MenuVorlage_Ordner2 and in the templates menu as frm1_MenuVorlage_Ordner1. The names
    // have to differ, since commands are bound by name.
    vcl::TMenuItem* datei = titel("&Datei", "frm1_MenuDatei");
    MenuFuellen(datei, {{"frm1_MenuDatei_Explorer/", "E&xplorer (Ordner)", true},
                        {"frm1_MenuOrdnerBerichte", "&Berichte...", false},
                        {"frm1_MenuOrdnerKonfiguration", "&Konfiguration...", false},
                        {"frm1_MenuOrdnerKunde", "&Kundenordner...", false},
                        {"frm1_MenuOrdnerProgramm", "&Programmordner...", false},
                        {"frm1_MenuOrdnerUpdate", "&Update...", false},
                        {"frm1_MenuOrdnerUser", "&Userordner...", false},
                        {"frm1_MenuVorlage_Ordner2", "V&orlagen...", false},
                        {"..", "", true},
                        {"frm1_menuDatei_HTML", "&HTML Dokument erstellen...", false},
                        {"", "", true},
                        {"frm1_menuDatei_Export", "E&xportieren", false},
                        {"", "", true},
                        {"frm1_MenuDrucken", "&Drucken", false},
                        {"frm1_menuDrucken_Wiederholen", "Druck wiederholen...", false},
                        {"frm1_MenuDruckereinrichten", "Drucker ein&richten...", false},
                        {"frm1_MenuDruckerSeite", "Sei&te einrichten...", false},
                        {"", "", true},
                        {"frm1_MenuDatei_Beenden", "&Beenden", true}});

    // Eintragen and Abbrechen get their handlers in AuftragBefehleAnlegen, Eintragen also the key
    // F6. That method passes over a name it does not find, so if it ran before this table, both
    // rows would stay without a command and no message would appear. The four Reiter rows start
    // enabled because they are bound below in this same method.
    vcl::TMenuItem* bearbeiten = titel("&Bearbeiten", "frm1_MenuBearbeiten");
    MenuFuellen(bearbeiten, {{"frm1_MenuBearbeiten_Eintragen", "A&ktuelle Eingabe eintragen", false},
                             {"frm1_MenuBearbeiten_Abbrechen", "Aktuelle Eingabe &abbrechen", false},
                             {"", "", true},
                             {"frm1_MenuBearbeiten_VorSichern", "Als Auftragsvorlage sichern...", false},
                             {"", "", true},
                             {"frm1_MenuBearbeiten_ReiterListe", "Auftrag &Liste", true},
                             {"frm1_MenuBearbeiten_ReiterDaten", "Auftrag &Daten", true},
                             {"frm1_MenuBearbeiten_ReiterEingabe", "Auftrag &Eingabe", true},
                             {"frm1_MenuBearbeiten_ReiterTermin", "Auftrag &Termin", true},
                             {"", "", true},
                             {"frm1_MenuBearbeiten_SQLSuche", "S&QL Suche...", false}});

    // The first row starts grey under a short caption. AuftragBefehleAnlegen later renames it to
    // "&Neu anlegen", gives it F5 and enables it. The closing ".." at the end has no item after
    // it, but it keeps a row added later from slipping into the status sub-menu.
    vcl::TMenuItem* auftraege = titel("Auf&träge", "frm1_MenuAuftraege");
    MenuFuellen(auftraege, {{"frm1_MenuAuftrag_Neu", "&Neu", false},
                            {"frm1_MenuAuftrag_VorlNeu", "Ne&u aus Auftragsvorlage", false},
                            {"frm1_MenuAuftrag_VorlEin", "Ein&fügen aus Auftragsvorlage", false},
                            {"frm1_MenuAuftrag_Verschieben", "&Verschieben...", false},
                            {"frm1_MenuAuftrag_Loeschen", "&Löschen...", false},
                            {"", "", true},
                            {"frm1_MenuAuftrag_Statusanzeigen/", "Statusanzeigen", true},
                            {"frm1_MenuStatus_AnzgErl", "Erledigt", false},
                            {"frm1_MenuStatus_AnzgIna", "In Arbeit", false},
                            {"frm1_MenuStatus_AnzgOff", "Offen", false},
                            {"frm1_MenuStatus_AnzgSto", "Storniert", false},
                            {"frm1_MenuStatus_AnzgTei", "Teilerledigt", false},
                            {"frm1_MenuStatus_AnzgWar", "Wartet", false},
                            {"frm1_MenuStatus_AnzgWei", "Weitergeleitet", false},
                            {"frm1_MenuStatus_AnzgGes", "Gesperrt", false},
                            {"", "", true},
                            {"frm1_MenuStatus_AnzgAlleAn", "Jeden Status an&zeigen...", false},
                            {"frm1_MenuStatus_AnzgAlleAus", "Jeden Status aus&blenden...", false},
                            {"..", "", true}});

    // The eight StatusA rows name the same eight states as the StatusAnzg rows of the orders menu,
    // so a change to the states concerns both tables. The address list is the one command enabled
    // from the start; it is bound below and gets its shortcut there.
    vcl::TMenuItem* listen = titel("&Listen", "frm1_MenuListen");
    MenuFuellen(listen, {{"frm1_MenuListeA_Komplett", "Komplette Liste...", false},
                         {"frm1_MenuListeA_Kategorie", "Kategorien...", false},
                         {"frm1_MenuListeA_Prio", "Prioritäten...", false},
                         {"frm1_MenuListeA_Termine", "Aktuelle Termine...", false},
                         {"frm1_MenuStatusListe/", "Statusliste", true},
                         {"frm1_MenuStatusA_Erledigt", "&Erledigt...", false},
                         {"frm1_MenuStatusA_InArbeit", "&In Arbeit...", false},
                         {"frm1_MenuStatusA_Offen", "&Offen...", false},
                         {"frm1_MenuStatusA_Storniert", "&Storniert...", false},
                         {"frm1_MenuStatusA_Teilerledigt", "&Teilerledigt...", false},
                         {"frm1_MenuStatusA_Wartet", "&Wartet...", false},
                         {"frm1_MenuStatusA_Weitergeleitet", "Weite&rgeleitet...", false},
                         {"frm1_MenuStatusA_Gesperrt", "&Gesperrt...", false},
                         {"..", "", true},
                         {"", "", true},
                         {"frm1_MenuAdresse_Liste", "&Adressenliste...", true},
                         {"frm1_MenuMitarbeiterListe", "Mi&tarbeiterliste...", false}});

    // Both sub-menus are opened and closed at once, which creates them empty. Their pointers are
    // stored in members below before VorlagenAnbinden is called. Without the ".." after the first,
    // the second would end up inside it and not next to it.
    vcl::TMenuItem* vorlagen = titel("&Vorlagen", "frm1_MenuVorlagen");
    // the template menus are usable once the templates were found
    MenuFuellen(vorlagen, {{"frm1_MenuVorlage_SubAuftrag/", "Vorlagen aktueller Auftrag", false},
                           {"..", "", true},
                           {"frm1_MenuVorlage_SubOriginal/", "Vorlagen im Original", false},
                           {"..", "", true},
                           {"", "", true},
                           {"frm1_MenuVorlage_Uebersicht", "Vorlagen&übersicht...", false},
                           {"frm1_MenuVorlage_Ordner1", "Vorlagen&ordner", false}});

    // The commands in this menu all start grey, yet the heads of the two sub-menus are enabled, so
    // a user can open them and see what is offered. Two sub-menus in a row need a closing row
    // each.
    vcl::TMenuItem* auswertung = titel("Aus&wertung", "frm1_MenuAuswertung");
    MenuFuellen(auswertung, {{"frm1_MenuAnalysen/", "Analysen", true},
                             {"frm1_MenuAnalyseKategorie", "&Kategorien...", false},
                             {"frm1_MenuAnalyseMeldung", "&Meldungsarten...", false},
                             {"frm1_MenuAnalysePrio", "&Prioritäten...", false},
                             {"frm1_MenuAnalyseStandort", "&Standort...", false},
                             {"frm1_MenuAnalyseStatus", "S&tatus...", false},
                             {"..", "", true},
                             {"frm1_MenuBerichte/", "Berichte ", true},
                             {"frm1_MenuBerichtAllgemein", "All&gemein...", false},
                             {"frm1_MenuBerichtAuftraege", "Au&fträge...", false},
                             {"frm1_MenuBerichtKonfig", "&Konfiguration...", false},
                             {"frm1_MenuBerichtMeldungenEin", "Meldungen &Eingang...", false},
                             {"frm1_MenuBerichtPoolEin", "&Pool Eingang...", false},
                             {"frm1_MenuBerichtOrdner", "Berichte&ordner", false},
                             {"..", "", true},
                             {"frm1_MenuMitarbeiterStatistik", "&Mitarbeiterstatistik...", false},
                             {"", "", true},
                             {"frm1_MenuAuswertung_Archiv", "Archiv (alte Aufträge)...", false}});

    // The four administration rows enabled here (Benutzer, Adressen, Tabelle, Standort) are the
    // ones whose handlers are set below in this method. A row switched to true without a handler
    // would look usable and do nothing. The database sub-menu is not complete after this table;
    // two more items join it right afterwards.
    vcl::TMenuItem* konfig = titel("&Eigenschaften", "frm1_MenuKonfig");
    MenuFuellen(konfig, {{"frm1_MenuKonfig_OptAllgemein", "Optionen &Allgemein...", false},
                         {"frm1_MenuKonfig_OptAnzeige", "Optionen An&zeige...", false},
                         {"frm1_MenuKonfig_OptAuftraege", "Optionen Au&fträge...", false},
                         {"frm1_MenuKonfig_OptDrucker", "Optionen &Drucker...", false},
                         {"frm1_MenuKonfig_OptNetzwerk", "Optionen &Netzwerk...", false},
                         {"frm1_MenuKonfig_OptPrgstart", "Optionen &Programmstart", false},
                         {"frm1_MenuKonfig_OptSicherheit", "Optionen &Sicherheit...", false},
                         {"", "", true},
                         {"frm1_MenuKonfig_Benutzer", "&Benutzerverwaltung...", true},
                         {"frm1_MenuKonfig_Adressen", "Adr&essenverwaltung...", true},
                         {"frm1_MenuKonfig_Tabelle", "&Tabellenverwaltung...", true},
                         {"frm1_MenuKonfig_Standort", "Stand&ortverwaltung...", true},
                         {"frm1_MenuKonfig_Felder", "&Felderverwaltung...", false},
                         {"frm1_MenuKonfig_Logo/", "Firmenlogo", true},
                         {"frm1_MenuKonfig_LogoSel", "Aus&wählen...", false},
                         {"frm1_MenuKonfig_LogoDel", "&Löschen", false},
                         {"frm1_MenuKonfig_LogoHide", "&Ausblenden", false},
                         {"..", "", true},
                         {"", "", true},
                         {"frm1_MenuMitarbeiterverwaltung/", "&Mitarbeiterverwaltung", true},
                         {"frm1_MenuMitarbeiter_Eingabe", "&Eingabe...", false},
                         {"..", "", true},
                         {"frm1_MenuDB/", "Datenbank", true},
                         {"frm1_MenuDB_Status", "&Status (Verbindung)...", false},
                         {"frm1_MenuDB_Konfig", "&Konfiguration...", false},
                         {"frm1_MenuDB_SQLSuche", "S&QL-Suche...", false},
                         {"..", "", true}});
    // the shared connect and reset items belong in the database sub-menu
    if (auto* db = findComponent<vcl::TMenuItem>("frm1_MenuDB")) {
        // These two items are not created by the table. They are members that must already exist
        // when this method runs, as they are used here directly; only their captions and their
        // place in the menu are set.
        frm1_MenuDB_DBConnect->setText("DB &Connect");
        frm1_MenuDB_DBReset->setText("Verbindung &reseten");
        db->Add(frm1_MenuDB_DBConnect);
        db->Add(frm1_MenuDB_DBReset);
    }

    // The variable ends in an underscore because extern is a C++ keyword.
    vcl::TMenuItem* extern_ = titel("E&xtern", "frm1_MenuExtern");
    MenuFuellen(extern_, {{"frm1_MenuExtern_AuftragMail", "Auftrag per &Email versenden...", false},
                          {"frm1_MenuExtern_AuftragMailF", "Per Email:  aus Feld 'Mailadressen'", false},
                          {"frm1_MenuExtern_AuftragMailZ", "Per Email:  Zugeordnete Mitarbeiter", false},
                          {"frm1_MenuExtern_AuftragMailB", "Per Email:  aus Feld + Mitarbeiter", false},
                          {"frm1_MenuFrontEnd", "&Frontend-Meldungen (PHP)...", false},
                          {"frm1_MenuExternUebergabe/", "Externe Datenübergabe...", true},
                          {"frm1_MenuDatenEX_Text", "&Text (ASCII)...", false},
                          {"frm1_MenuDatenEX_ManuellTxt", "Au&ftrag manuell übergeben (TXT)", false},
                          {"..", "", true},
                          {"frm1_MenuExternUebergabe_Exportieren", "Aktuellen Auftrag e&xportieren...", false},
                          {"frm1_MenuExternUebergabe_HTML", "Aktuellen Auftrag als &HTML...", false},
                          {"frm1_MenuExternUebergabe_RTF", "Aktuellen Auftrag als &RTF...", false},
                          // device-inventory link (orders/reports/geraetefenster.cpp)
                          {"", "", true},
                          {"frm1_MenuExtern_QD_Anfrage", "Tavrin_Quendra An&frage...", false},
                          {"frm1_MenuExtern_QD_Start", "&Tavrin_Quendra IT-Management...", false}});

    // Laptopmodus is the one row enabled from the start, and its handler is bound below. The
    // pointers to all three rows are kept in members of the form.
    vcl::TMenuItem* remote = titel("&Remote", "frm1_MenuRemote");
    MenuFuellen(remote, {{"frm1_MenuRemote_Laptop", "&Laptopmodus aktiv", true},
                         {"frm1_MenuRemote_Auswahl", "Keine Auswahllisten aus DB", false},
                         {"frm1_MenuRemote_Schutz", "Kein &Schreibschutz prüfen", false}});

    // The rows StandardB, StandardR and StandardL are those ListenStandardVerbinden binds to the
    // tags 0, 1 and 5 and then enables. It skips a name it does not find, so a row renamed only
    // here would stay grey without an error.
    vcl::TMenuItem* zusatz = titel("&Zusätze", "frm1_MenuZusatz");
    MenuFuellen(zusatz, {{"frm1_MenuZusatz_Passwort", "Pass&wort ändern...", false},
                         {"frm1_MenuZusatz_Clienten", "Clientenver&waltung...", false},
                         {"frm1_MenuZusatz_ClientUpdate", "Clienten &Update...", false},
                         {"frm1_MenuZusatz_Pelsamo", "&Velmora Pelsamo...", false},
                         {"frm1_MenuZusatz_Taschenrechner", "&Taschenrechner...", false},
                         {"frm1_MenuZusatz_Editor", "&Texteditor...", false},
                         {"", "", true},
                         {"frm1_MenuAdministrator/", "Administrator...", true},
                         {"frm1_MenuDebugmodus", "Debug&modus", false},
                         {"frm1_MenuDebugStandardB", "Reiter 'Liste' Breiten zurücksetzen", false},
                         {"frm1_MenuDebugStandardR", "Reiter 'Liste' Reihenfolge zurücksetzen", false},
                         {"frm1_MenuDebugStandardL", "Reiter 'Liste' alles zurücksetzen", false},
                         {"frm1_MenuDebugPoolE", "Pool &Eingang Testmeldung", false},
                         {"frm1_MenuDebug_PseudoMeldEinzeln", "Pseudo Meldung einzeln", false},
                         {"..", "", true}});

    // The names in this menu begin partly with frm1_menuHilfe and partly with frm1_MenuHilfe. A
    // lookup should copy the spelling of the row exactly.
    vcl::TMenuItem* hilfe = titel("&Hilfe", "frm1_MenuHilfe");
    MenuFuellen(hilfe, {{"frm1_menuHilfe_Online", "&Hilfe...", true},
                        {"frm1_MenuHilfe_PDF/", "&PDF Dokumente", true},
                        {"frm1_menuHilfe_Pelsamo", "&Velmora Pelsamo...", true},
                        {"frm1_menuHilfe_Handbuch", "&Handbuch TK4...", true},
                        {"frm1_MenuHilfe_Netzwerk", "&Netzwerkeinrichtung...", true},
                        {"frm1_menuHilfe_Update", "&Update auf TK4...", true},
                        {"..", "", true},
                        {"frm1_menuHilfe_MySQLAllg", "MySQL &Allgemein...", true},
                        {"frm1_menuHilfe_MySQLEinr", "MySQL &Einrichtung...", true},
                        {"frm1_menuHilfe_MySQLImp", "MySQL &Import TK1/2/3...", true},
                        {"frm1_MenuHilfeIndexe", "&Themen editieren...", true},
                        {"", "", true},
                        {"frm1_menuHilfe_Kurzanleitung", "&Kurzanleitung...", true},
                        {"frm1_MenuHilfe_Reiter", "&Reiter Übersicht...", true},
                        {"frm1_MenuHilfe_Oberflaeche", "Die &Oberfläche...", true},
                        {"frm1_MenuHilfe_Status", "Die &Statustexte...", true},
                        {"frm1_MenuHilfe_Vorlagen", "Die &Vorlagen...", true},
                        {"frm1_MenuHilfe_Laptop", "Der &Laptopmodus...", true},
                        {"", "", true},
                        {"frm1_MenuHilfe_UpdtPruefen", "Auf neuere &Versionen prüfen...", false},
                        {"frm1_MenuHilfe_UpdManuell", "&Manuelles Update...", false},
                        {"frm1_MenuHilfe_UpdAuto", "&Automatisches Update...", false},
                        {"frm1_MenuHilfe_Internet", "S&oftware im Internet...", true},
                        {"", "", true},
                        {"frm1_MenuHilfe_Email", "&Email an Velmora...", false},
                        {"frm1_MenuHilfe_Information", "&Information", false}});
    HilfeMenueVerbinden();
    OrdnerMenueVerbinden();

    // The members point into the menus built above, so these lines have to stay below the tables.
    // A misspelt name is not caught by the compiler; it shows up as a null pointer at run time.
    // For Beenden and Laptop that would already matter in this method, where their handlers are
    // set.
    frm1_MenuDatei_Beenden = findComponent<vcl::TMenuItem>("frm1_MenuDatei_Beenden");
    frm1_MenuRemote_Laptop = findComponent<vcl::TMenuItem>("frm1_MenuRemote_Laptop");
    frm1_MenuRemote_Auswahl = findComponent<vcl::TMenuItem>("frm1_MenuRemote_Auswahl");
    frm1_MenuRemote_Schutz = findComponent<vcl::TMenuItem>("frm1_MenuRemote_Schutz");
    frm1_MenuZusatz_Clienten = findComponent<vcl::TMenuItem>("frm1_MenuZusatz_Clienten");
    frm1_MenuZusatz_ClientUpdate = findComponent<vcl::TMenuItem>("frm1_MenuZusatz_ClientUpdate");
    frm1_MenuDebugmodus = findComponent<vcl::TMenuItem>("frm1_MenuDebugmodus");
    frm1_MenuDebug_PseudoMeldEinzeln = findComponent<vcl::TMenuItem>("frm1_MenuDebug_PseudoMeldEinzeln");
    frm1_MenuVorlage_SubAuftrag = findComponent<vcl::TMenuItem>("frm1_MenuVorlage_SubAuftrag");
    frm1_MenuVorlage_SubOriginal = findComponent<vcl::TMenuItem>("frm1_MenuVorlage_SubOriginal");
    frm1_MenuHilfe_Information = findComponent<vcl::TMenuItem>("frm1_MenuHilfe_Information");
    // Called after the two template sub-menu members are set, so it can rely on them.
    VorlagenAnbinden(*this);

    // the keys the tab captions show
    const struct {
        const char* name;
        // A pointer to a member function, so that name, handler and key stand in one row. The loop
        // ties it to this form through vcl::method.
        void (TForm1::*handler)(QObject*);
        Qt::Key taste;
    } reiter[] = {{"frm1_MenuBearbeiten_ReiterListe", &TForm1::frm1_MenuBearbeiten_ReiterListeClick, Qt::Key_F9},
                  {"frm1_MenuBearbeiten_ReiterDaten", &TForm1::frm1_MenuBearbeiten_ReiterDatenClick, Qt::Key_F10},
                  {"frm1_MenuBearbeiten_ReiterEingabe", &TForm1::frm1_MenuBearbeiten_ReiterEingabeClick, Qt::Key_F11},
                  {"frm1_MenuBearbeiten_ReiterTermin", &TForm1::frm1_MenuBearbeiten_ReiterTerminClick, Qt::Key_F12}};
    for (const auto& r : reiter) {
        // The result is used without a test because the four names come from the edit menu's table
        // above. Renaming one there means renaming it here too.
        auto* item = findComponent<vcl::TMenuItem>(QString::fromLatin1(r.name));
        item->OnClick = vcl::method(this, r.handler);
        // The key works through the menu item, and Qt ignores the shortcut of a disabled action.
        // If one of these items were disabled, its F key would stop working as well.
        item->setShortcut(QKeySequence(r.taste));
    }

    frm1_MenuDatei_Beenden->OnClick = vcl::method(this, &TForm1::frm1_MenuDatei_BeendenClick);
    frm1_MenuRemote_Laptop->OnClick = vcl::method(this, &TForm1::frm1_MenuRemote_LaptopClick);

    // The user administration opens the configuration dialog on its users page. The rights
    // are those of a user who proved the password, not of the name last used here.
    findComponent<vcl::TMenuItem>("frm1_MenuKonfig_Benutzer")->OnClick = [this](QObject*) {
        // Tested at the click and not while binding, so the dialog may be created after the menus.
        // Until it exists the command does nothing.
        if (!Form3) return;
        if (!oAngemeldet) {
            vcl::MsgBox(QStringLiteral("Die Benutzerverwaltung steht erst nach einer Anmeldung zur Verfügung."),
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
            return;
        }
        // Reached with a proven login only; the page and the right it asks for are then passed to
        // the dialog.
        Form3->SeiteZeigen(2, 2);
    };
    // column layouts: no right to look, storing is guarded on the page; sites: right 6
    findComponent<vcl::TMenuItem>("frm1_MenuKonfig_Tabelle")->OnClick = [](QObject*) {
        // No right is passed here, in contrast to the pages opened through SeiteZeigen.
        if (Form3) Form3->TabellenZeigen(1);
    };
    findComponent<vcl::TMenuItem>("frm1_MenuKonfig_Standort")->OnClick = [](QObject*) {
        if (Form3) Form3->SeiteZeigen(5, 6);
    };

    // The address book: administration with its right, the list for everyone.
    findComponent<vcl::TMenuItem>("frm1_MenuKonfig_Adressen")->OnClick = [](QObject*) {
        // The second number is the right that is asked for. Administration passes 40, while the
        // list item below opens the same page 3 with 0, which is how one page serves both
        // commands.
        if (Form3) Form3->SeiteZeigen(3, 40);
    };
    auto* adressenListe = findComponent<vcl::TMenuItem>("frm1_MenuAdresse_Liste");
    adressenListe->OnClick = [](QObject*) {
        if (Form3) Form3->SeiteZeigen(3, 0);
    };
    // Ctrl+Alt+A sits on the list and not on the administration item, so the key opens the address
    // book for users without the administration right too.
    adressenListe->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A));
    // From here on the finished menus are handed to the other areas of the program: free functions
    // get the form as an argument, methods work on it directly. Keep these calls below the tables,
    // since rows can be found by name only after they were added.
    MitarbeiterMenuesVerbinden(*this);
    // search and list dialog
    SuchenMenuesVerbinden(*this);

    DruckExportVerbinden();
    // evaluation, presets, last evaluation, analyses and statistics
    AuswertungMenuesAnbinden(*this);
    // database, debug, remote, status and update commands, client tool
    RestMenuesVerbinden();
    // order e-mail and mail commands (orders/reports/auftrag_mail.cpp)
    AuftragMailVerbinden(*this);
    // archive dialog (orders/reports/archiv_dialog.cpp)
    ArchivMenueVerbinden(*this);
    // device-inventory link (orders/reports/geraetefenster.cpp)
    Form5MenuesVerbinden(*this);
    // external transfer: settings dialog and manual transfer (orders/reports/extern_uebergabe.cpp)
    ExternUebergabeVerbinden(*this);
    // the tool bar (the logo goes into it), the status pop-up, the list layout resets
    SymbolleisteAnlegen();
    // Needs nothing but the debug rows from the table above, so its place among these calls is
    // free as long as it comes after the tables.
    ListenStandardVerbinden(*this);
    // option items, logo items, the pages' option lists and the logo
    OptionenAnbinden();
    // each area of the program in its own colours
    MenueFarbenAnwenden(this);
}

}  // namespace kortavel
