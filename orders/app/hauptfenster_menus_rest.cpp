// The database, debug, remote and status commands of the main menu, the editor
// started for configuration and the query builder, and the update notice panel.

#include <QFileInfo>
#include <exception>
#include <iterator>

#include "common/datei_zeigen.h"
#include "common/dateipipe.h"
#include "common/db_connect.h"
#include "common/sicherheit.h"
#include "common/textrtf.h"
#include "common/zeitstempel.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/editor_start.h"
#include "orders/app/hauptfenster_bilder.h"
#include "orders/app/hauptfenster_oeffner.h"
#include "orders/background/clientfenster.h"
#include "orders/background/eingang_seite.h"
#include "platform/inifile.h"
#include "platform/services.h"

namespace kortavel {

namespace {

// Connects the main menu's items to their commands and holds many of those commands.
// RestMenuesVerbinden is the entry point: it finds items by component name, binds handlers,
// assigns pictures and dresses the update panel, so the form's components must exist before it
// runs. Commands that need a right ask common::Sicherheit first and end quietly when refused; the
// database and field commands then start the separate editor program, handing debug mode on as
// "-debug". The status items share the flags in oStatusZeigen. ZusatzBefehleBinden does the same
// binding for free functions that take the form instead of a sender.
void MenuBinden(TForm1& f, const char* name, void (TForm1::*handler)(QObject*)) {
    if (auto* item = f.findComponent<vcl::TMenuItem>(QString::fromLatin1(name))) {
        item->OnClick = vcl::method(&f, handler);
        // Enabling goes together with binding: an item whose name is not found is skipped, and one
        // that is never bound keeps the state it had.
        item->setEnabled(true);
    }
}

}  // namespace

void TForm1::frm1_MenuDB_DBResetClick(QObject*) { common::DB_ConnectReset(1, frm1_btn1_dbConnect); }

void TForm1::frm1_MenuDB_StatusClick(QObject*) {
    // The file name is appended directly, so zTempPfad has to end with a path separator. The log
    // is shown only when saving reports success.
    const QString datei = zTempPfad + "Datenbank_Status.rtf";
    // the word processor of the desktop shows the log
    if (frm1_rtf1_Status->SaveToFile(datei)) common::AusgabeZeigen(datei);
}

void TForm1::frm1_MenuDB_KonfigClick(QObject*) {
    if (!common::Sicherheit(1, 2)) return;
    // The box blocks until it is closed, so the hint about the database names is read before the
    // editor covers the window.
    vcl::MsgBox("In der Übersicht der Datenbanken auf der rechten Seite im\r"
                "nachfolgenden Dialog fangen alle Datenbanken der Mandanten\r"
                "mit 'tavrin_kortavel_4' an.",
                "Information", vcl::mbOK | vcl::mbIconInformation);
    QStringList argumente;
    if (oDebug) argumente << "-debug";
    vcl::services().StartProgram(EditorProgramm(zProgrammPfad), argumente, zProgrammPfad);
}

void TForm1::frm1_MenuDB_SQLSucheClick(QObject*) {
    try {
        if (!common::Sicherheit(1, 61)) return;
        QStringList argumente{"-table=\"auftraege\"", "-sqlsuche"};
        if (oDebug) argumente << "-debug";
        vcl::services().StartProgram(EditorProgramm(zProgrammPfad), argumente, zProgrammPfad);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_MenuDB_SQLSucheClick()", vcl::mbOK);
    }
}

void TForm1::frm1_MenuDebugPoolEClick(QObject*) {
    try {
        if (!common::Sicherheit(1, 1)) return;
        // mbDefButton2 makes "No" the default, so a stray Enter creates nothing. The second
        // question below uses the same flags.
        const int flags = vcl::mbYesNo | vcl::mbDefButton2 | vcl::mbIconWarning;
        if (vcl::MsgBox("Wollen Sie jetzt für den Pooleingang eine Testmeldung erzeugen?\r\r"
                        "Die Erzeugung kann bis zu " +
                            frm1_cb8_Zyklus->Text() + " Sekunden dauern.",
                        "Sicherheitsabfrage", flags) != vcl::idYes)
            return;
        // Page 6 is the one that holds frm1_grd8_Liste, as the table in SeiteAlsHtml shows, so the
        // user sees the test row arrive.
        frm1_tabReiter->setActivePageIndex(6);

        // Fields are addressed by position, 0 to 39. Those not set here stay empty but still take
        // their place in the record, so the later positions do not shift.
        QStringList felder(40);
        felder[0] = "123456789012345";
        felder[1] = "Auftrag - Test für Pooleingang";
        felder[2] = common::ZeitStempel(12).trimmed();
        felder[3] = "Offen";
        felder[4] = "0%";
        felder[5] = "Admin";
        felder[6] = "<unbekannt>";
        felder[7] = "Lokal angelegt";
        felder[8] = "Test für Pooleingang";
        felder[10] = "Admin => Debugmodus";
        felder[11] = "Interne Systemmeldung";
        felder[12] = "0T 00:00";
        felder[13] = frm1_lblPCName->Caption() + "  <" +
                     common::DateiPipe(common::kPipeLesen, 1, zBenutzerAktuell, "!!") + ">";
        felder[14] = "Systemtest";
        felder[18] = "<keine Eskalation>";
        felder[19] = "Dieser Auftrag ist nur ein Test für den Pool - Eingang.";
        felder[21] = "0T 00:00";
        felder[29] = "0";
        // One call fills both fields of a pair, so 30 and 32 cannot differ by a tick of the clock;
        // the same holds for 31 and 33 below.
        felder[30] = felder[32] = common::ZeitStempel(5);
        felder[31] = felder[33] = common::ZeitStempel(3);
        // The outer bars give 41 separators for 40 fields. Splitting the record at '|' therefore
        // yields an empty first piece, and field 0 is piece 1.
        const QString record = "|" + felder.join('|') + "|";

        int zeile = frm1_grd8_Liste->RowCount();
        // Row 0 is the heading, and an empty list still has a blank row 1, which is reused instead
        // of appended to. Empty list: RowCount 2, zeile becomes 1, the count stays 2. Three
        // orders: RowCount 4, the record goes to row 4 and the grid grows to 5.
        if (zeile == 2 && frm1_grd8_Liste->Cells(0, 1).trimmed().isEmpty()) zeile = 1;
        frm1_grd8_Liste->setRowCount(zeile + 1);
        frm1_grd8_Liste->setCell(0, zeile, record);
        frm1_grd8_Liste->Repaint();
        EingangSeite& seite = Eingang(*this);
        // Because the heading is row 0, the index of the new last row is also the number of
        // orders, here and in the status panel.
        if (seite.frm1_lbl8_Anzahl) seite.frm1_lbl8_Anzahl->setCaption("Auftragsliste (" + QString::number(zeile) + "):");
        frm1_stbStatus->Panels(4).setText(QString::number(zeile));
        frm1_stbStatus->Repaint();

        // stop the incoming pass while the test order waits
        // (setting Checked runs the box's handler, which takes the Tag)
        frm1_chk8_Stopp->Tag = 1;
        frm1_chk8_Stopp->setChecked(true);
        frm1_chk8_Stopp->Tag = 0;
        frm1_img8_Thread->setPicture(bmpThread[0]);

        // The record is already in the grid at this point. "No" only skips the processing; the row
        // stays, and the stop box is cleared either way.
        if (vcl::MsgBox("Wollen Sie jetzt wirklich die Testmeldung einsetzen?\r\r"
                        "Testmeldungen werden nicht in die Datenbank eingetragen\r"
                        "und sind nach einem Neueinlesen der Liste nicht mehr\r"
                        "vorhanden.",
                        "Sicherheitsabfrage", flags) == vcl::idYes)
            seite.frm1_btn8_VerarbeitenClick(0);

        // The Tag must be 0 before the box is cleared, so that its handler sees a plain change
        // this time, not the marked one made when stopping.
        frm1_chk8_Stopp->Tag = 0;
        frm1_chk8_Stopp->setChecked(false);
        frm1_img8_Thread->setPicture(bmpThread[2]);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_MenuDebugPoolEClick()", vcl::mbOK);
    }
}

void TForm1::frm1_MenuRemote_AuswahlClick(QObject*) {
    // The flag is the master: it flips first, and tick and picture are then derived from it, so
    // the menu cannot drift away from what the program uses.
    oNoAuswahl = !oNoAuswahl;
    frm1_MenuRemote_Auswahl->setChecked(oNoAuswahl);
    frm1_MenuRemote_Auswahl->setImageIndex(oNoAuswahl ? 49 : 48);
}

void TForm1::frm1_MenuRemote_SchutzClick(QObject*) {
    oNoSchutz = !oNoSchutz;
    frm1_MenuRemote_Schutz->setChecked(oNoSchutz);
    frm1_MenuRemote_Schutz->setImageIndex(oNoSchutz ? 49 : 48);
}

void TForm1::frm1_MenuStatus_AnzgErlClick(QObject*) {
    try {
        auto* item = findComponent<vcl::TMenuItem>("frm1_MenuStatus_AnzgErl");
        int status = item->takeTag();
        // The wanted status arrives in the Tag of this one item, whichever status item was
        // clicked. Anything below 2 counts as status 1, so a click without a number also works.
        if (status < 2) status = 1;
        // Exactly one flag stays on: with status 3, entry 3 becomes true and the others from 1
        // upward false. Entry 0 is left alone because statuses count from 1.
        for (int i = 1; i < int(oStatusZeigen.size()); ++i) oStatusZeigen[size_t(i)] = (i == status);
        frm1_btnStatusAktClick(frm1_btnStatusAkt);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_MenuStatus_AnzgErlClick()", vcl::mbOK);
    }
}

// The field administration, the front-end sample and the page as HTML (below).
void ZusatzBefehleBinden(TForm1& f);

void TForm1::RestMenuesVerbinden() {
    // Declared just above because its definition follows later in the file, after the functions it
    // binds.
    ZusatzBefehleBinden(*this);
    MenuBinden(*this, "frm1_MenuDB_Status", &TForm1::frm1_MenuDB_StatusClick);
    MenuBinden(*this, "frm1_MenuDB_Konfig", &TForm1::frm1_MenuDB_KonfigClick);
    // Two menu entries lead to the same handler here, as with the SQL search below, so a change to
    // the handler affects both places.
    MenuBinden(*this, "frm1_MenuZusatz_Pelsamo", &TForm1::frm1_MenuDB_KonfigClick);
    MenuBinden(*this, "frm1_MenuDB_SQLSuche", &TForm1::frm1_MenuDB_SQLSucheClick);
    MenuBinden(*this, "frm1_MenuBearbeiten_SQLSuche", &TForm1::frm1_MenuDB_SQLSucheClick);
    MenuBinden(*this, "frm1_MenuDebugPoolE", &TForm1::frm1_MenuDebugPoolEClick);
    MenuBinden(*this, "frm1_MenuHilfe_UpdtPruefen", &TForm1::frm1_MenuHilfe_UpdtPruefenClick);
    MenuBinden(*this, "frm1_MenuHilfe_UpdManuell", &TForm1::frm1_MenuHilfe_UpdManuellClick);
    MenuBinden(*this, "frm1_MenuHilfe_UpdAuto", &TForm1::frm1_MenuHilfe_UpdAutoClick);
    MenuBinden(*this, "frm1_MenuHilfe_Information", &TForm1::frm1_MenuHilfe_InformationClick);
    MenuBinden(*this, "frm1_MenuZusatz_Clienten", &TForm1::frm1_MenuZusatz_ClientenClick);
    MenuBinden(*this, "frm1_MenuZusatz_ClientUpdate", &TForm1::frm1_MenuZusatz_ClientUpdateClick);
    // the reset item follows the connection state (DB_Connect enables it)
    frm1_MenuDB_DBReset->OnClick = vcl::method(this, &TForm1::frm1_MenuDB_DBResetClick);

    // the sub-options of the laptop mode are usable only while it is on
    frm1_MenuRemote_Auswahl->OnClick = vcl::method(this, &TForm1::frm1_MenuRemote_AuswahlClick);
    frm1_MenuRemote_Schutz->OnClick = vcl::method(this, &TForm1::frm1_MenuRemote_SchutzClick);
    // The handlers tick these items, so they must be checkable. MenueBild in
    // hauptfenster_menuzeichnen.cpp relies on it too: a checkable item is drawn with kBildHaken
    // while ticked and with its own image index otherwise.
    frm1_MenuRemote_Auswahl->setCheckable(true);
    frm1_MenuRemote_Schutz->setCheckable(true);

    // one status only, all, none
    const char* const einzeln[] = {"frm1_MenuStatus_AnzgErl", "frm1_MenuStatus_AnzgIna", "frm1_MenuStatus_AnzgOff",
                                   "frm1_MenuStatus_AnzgSto", "frm1_MenuStatus_AnzgTei", "frm1_MenuStatus_AnzgWar",
                                   "frm1_MenuStatus_AnzgWei", "frm1_MenuStatus_AnzgGes"};
    // The order of the names fixes the status number: position 0 is status 1, and status s takes
    // picture s - 1. Reordering the list would make items switch on the wrong status.
    for (int s = 1; s <= 8; ++s) {
        auto* item = findComponent<vcl::TMenuItem>(QString::fromLatin1(einzeln[s - 1]));
        if (!item) continue;
        item->setEnabled(true);
        item->setImageIndex(s - 1);
        // s is captured by value, so each item keeps its own number after the loop. It is stored
        // in the Tag of frm1_MenuStatus_AnzgErl, since the handler looks only there.
        item->OnClick = [this, s](QObject*) {
            findComponent<vcl::TMenuItem>("frm1_MenuStatus_AnzgErl")->Tag = s;
            frm1_MenuStatus_AnzgErlClick(nullptr);
        };
    }
    for (const bool an : {true, false}) {
        auto* item = findComponent<vcl::TMenuItem>(an ? "frm1_MenuStatus_AnzgAlleAn" : "frm1_MenuStatus_AnzgAlleAus");
        if (!item) continue;
        item->setEnabled(true);
        item->OnClick = [this, an](QObject*) {
            // Sets the flags from 1 upward to the same value, then runs the status button's
            // handler just as the single-status command does.
            for (int i = 1; i < int(oStatusZeigen.size()); ++i) oStatusZeigen[size_t(i)] = an;
            frm1_btnStatusAktClick(frm1_btnStatusAkt);
        };
    }

    // our own pictures, on every menu that has no image list of its own
    BilderEintragen(frm1_imgSymbole);
    // The search covers nested submenus too. The Tag limit of 9999 is the one at which MenueText
    // stops appending image numbers in debug mode.
    for (vcl::TMenuItem* m : findChildren<vcl::TMenuItem*>())
        if (m->Tag >= 9999 && !m->Images()) m->setImages(frm1_imgSymbole);
    // Both remote options start with 48, the picture their click handlers use for "off". Names
    // that are not found are skipped.
    const struct {
        const char* name;
        int bild;
    } bilder[] = {{"frm1_MenuDB_SQLSuche", 107}, {"frm1_MenuBearbeiten_SQLSuche", 107}, {"frm1_MenuDebugmodus", 113},
                  {"frm1_menuHilfe_Online", 15}, {"frm1_MenuZusatz_Clienten", 14}, {"frm1_MenuRemote_Laptop", 126},
                  {"frm1_MenuRemote_Auswahl", 48}, {"frm1_MenuRemote_Schutz", 48}, {"frm1_MenuStatus_AnzgAlleAn", 17}};
    for (const auto& b : bilder)
        if (auto* m = findComponent<vcl::TMenuItem>(QString::fromLatin1(b.name))) m->setImageIndex(b.bild);

    // the update notice: red bold on yellow, a click offers the download
    frm1_panUpdate->setCaption("Updates sind verfügbar...");
    frm1_panUpdate->setColor(vcl::clYellow);
    frm1_panUpdate->setFontColor(vcl::clRed);
    // The font is copied, changed and set again, so family and size are kept and only the weight
    // changes.
    QFont schrift = frm1_panUpdate->font();
    schrift.setBold(true);
    frm1_panUpdate->setFont(schrift);
    frm1_panUpdate->setCursor(Qt::PointingHandCursor);
    frm1_panUpdate->OnClick = vcl::method(this, &TForm1::frm1_panUpdateClick);
}

}  // namespace kortavel

namespace kortavel {

namespace {

void ClienttoolZeigen(int seite) {
    // The dialog may not exist, in which case the command does nothing. Both Tags must be set
    // before ShowModal, because that call returns only after the dialog is closed.
    if (!Form16) return;
    Form16->frm16_tabReiter->Tag = seite;
    Form16->Tag = 1;
    Form16->ShowModal();
}

}  // namespace

void TForm1::frm1_MenuZusatz_ClientenClick(QObject*) {
    if (common::Sicherheit(1, 70)) ClienttoolZeigen(0);
}

void TForm1::frm1_MenuZusatz_ClientUpdateClick(QObject*) {
    // The same dialog as above under a right of its own: 70 opens it with 0, 71 with 1, so one can
    // be granted without the other.
    if (common::Sicherheit(1, 71)) ClienttoolZeigen(1);
}

}  // namespace kortavel

#include "common/hilfe.h"
#include "orders/reports/exportieren.h"

namespace kortavel {

namespace {

// The field settings live in table "felder"; the editor opens it.
void FelderverwaltungZeigen(TForm1& f) {
    if (!common::Sicherheit(1, 5)) return;
    vcl::MsgBox("Sie finden die Feldereinstellungen in der Tabelle >felder<\r\r"
                "Überschriften     \t: 'tabelle_Titel' \r"
                "Spaltenbreiten    \t: 'tabelle_Breite'\r"
                "Eingabebegrenzung \t: 'tabelle_MaxLen' (nur Auftragsfelder)\r"
                "Eingabefilter     \t: 'tabelle_Filter' (nur Auftragsfelder)\r\r"
                "Im Handbuch finden Sie dazu das Thema 'Die Felderverwaltung'\r"
                "und 'Die Felderübersicht'",
                "Information", vcl::mbOK | vcl::mbIconInformation);
    // Help opens after the box is closed and before the editor starts, so the field overview is at
    // hand while the table is edited.
    common::HilfeFunktion(1, 0, QStringLiteral("Die Felderübersicht"));
    QStringList argumente{"-table=felder"};
    if (f.oDebug) argumente << "-debug";
    vcl::services().StartProgram(EditorProgramm(f.zProgrammPfad), argumente, f.zProgrammPfad);
}

// The box names the folder it speaks of; a folder this installation lacks is said
// instead of pointing at nothing.
void FrontEndZeigen(TForm1& f) {
    const QString ordner = f.zProgrammPfad + "Frontend_TK4";
    // isDir is false both for a missing path and for a plain file of that name, so either case
    // ends in the notice.
    if (!QFileInfo(ordner).isDir()) {
        vcl::MsgBox("Das PHP Beispielscript ist in dieser Installation nicht vorhanden.\r\r"
                    "Es wird im folgenden Ordner erwartet:\r=> " + ordner,
                    "Information", vcl::mbOK | vcl::mbIconWarning);
        return;
    }
    vcl::MsgBox("Sie finden im folgenden Ordner ein PHP Beispiel-\r"
                "script, mit dem Sie Aufträge über einen Browser\r"
                "direkt in die Datenbank von TK4 eintragen können.\r\r"
                "Die Einstellungen für die Datenbank nehmen Sie in\r"
                "der Datei 'config.php' vor.\r\r=> " + ordner,
                "Information", vcl::mbOK | vcl::mbIconInformation);
    OeffnenOderMelden(ordner);
}

// The HTML document of the page shown.
void SeiteAlsHtml(TForm1& f) {
    // The row number is the page index of frm1_tabReiter, so rows must stay in page order. Page 6,
    // for instance, exports frm1_grd8_Liste with kind 1. The numbers within the component names
    // are not the index.
    const struct {
        const char* komponente;
        int art;
        const char* titel;
    } seiten[] = {{"frm1_grd1_Liste", 1, "Aktuelle Auftragsliste"}, {"frm1_grd2_Auftrag", 2, "Aktuelle Auftragsdaten"},
                  {"frm1_rtf3_Auftrag", 4, "Aktueller Auftragstext"}, {"frm1_grd4_Zuordnung", 1, "Aktuelle Zuordnungen"},
                  {"frm1_grd5_Termine", 1, "Aktuelle Termine"},       {"frm1_mem6_Historie", 3, "Aktuelle Historie"},
                  {"frm1_grd8_Liste", 1, "Aktueller Eingang"},        {"frm1_rtf9_Journal", 4, "Aktuelles Journal"}};
    const int seite = f.frm1_tabReiter->ActivePageIndex();
    // No active page (-1) or a page beyond the eight rows exports nothing.
    if (seite < 0 || seite >= int(std::size(seiten))) return;
    // Looked up as plain QObject because the pages hold different kinds of component; the kind
    // passed along in art tells them apart.
    QObject* komponente = f.findComponent<QObject>(QString::fromLatin1(seiten[seite].komponente));
    if (!komponente) return;
    Exportieren(seiten[seite].art, 30, 0, QString::fromUtf8(seiten[seite].titel), QString(), komponente);
}

}  // namespace

void ZusatzBefehleBinden(TForm1& f) {
    const struct {
        const char* name;
        void (*befehl)(TForm1&);
    } befehle[] = {{"frm1_MenuKonfig_Felder", &FelderverwaltungZeigen},
                   {"frm1_MenuFrontEnd", &FrontEndZeigen},
                   {"frm1_menuDatei_HTML", &SeiteAlsHtml}};
    for (const auto& b : befehle) {
        auto* item = f.findComponent<vcl::TMenuItem>(QString::fromLatin1(b.name));
        if (!item) continue;
        // The pointer is copied for the lambda because b refers into a local table that is gone
        // after return. The form is captured by reference and so has to outlive its menu items.
        auto* befehl = b.befehl;
        item->OnClick = [&f, befehl](QObject*) { befehl(f); };
        item->setEnabled(true);
    }
}

}  // namespace kortavel
