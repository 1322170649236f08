// Pages 1 "Status" (the main status log) and 7 "DB Benutzer" (the server's users).

#include "editor/app/hauptfenster.h"
#include "editor/app/hauptfenster_bausteine.h"

namespace pelsamo {

using bau::Symbol;

// Builds two pages of the main window at fixed coordinates: the log with its connection line, and
// the user table with the fields saying where to read it from. The Status page mostly arranges
// members that already exist (state label, connect button, log) and adds the icons beside them,
// while the user page creates its own controls. The connect button gets its click handler in
// SeiteKonfigAnlegen, and the double click on the log is set by SeitenSymboleVerbinden. Only the
// user page ends with a wiring call, StatusSeitenVerbinden.
void TForm1::SeiteStatusAnlegen() {
    QWidget* s = frm1_tabStatus;
    bau::titel(s, "frm1_lbl1_Titel", "Status:", 16, 12, 60);
    frm1_lbl1_Info->setParent(s);
    frm1_lbl1_Info->setGeometry(80, 15, 400, 18);
    frm1_lbl1_Info->setCaption("Keine Verbindung");
    frm1_lbl1_Info->setFontColor(vcl::clMaroon);
    frm1_lbl1_Info->setVisible(true);
    frm1_btn1_dbConnect->setParent(s);
    frm1_btn1_dbConnect->setGeometry(490, 9, 200, 28);
    frm1_btn1_dbConnect->setCaption("Datenbank  &verbinden");
    frm1_btn1_dbConnect->setVisible(true);

    frm1_pan1_Status = bau::rahmen(s, "frm1_pan1_Status", 16, 44, 790, 384);
    // The log is not created here, so it must exist before the page is built; the frame spans 16
    // to 806 and leaves the icon column at 816 free.
    bau::fuellen(frm1_pan1_Status, frm1_rtf1_Status);
    frm1_rtf1_Status->setWordWrap(false);

    // Icon column right of the log.
    const int ix = 816;
    frm1_img1_Infos =
        bau::icon(s, "frm1_img1_Infos", "Datenbank Informationen auslesen", ix, 44, bau::bild(Symbol::Information));
    // A double click on the log runs this icon's OnClick, looked up at the moment of the click, so
    // a handler assigned later still takes effect.
    frm1_img1_Export = bau::icon(s, "frm1_img1_Export", "Exportieren", ix, 70, bau::bild(Symbol::Export));
    frm1_img1_LogSichern =
        bau::icon(s, "frm1_img1_LogSichern", "Logbuch sichern", ix, 96, bau::bild(Symbol::Sichern));
    frm1_img1_Schere = bau::icon(s, "frm1_img1_Schere", "Anzeige löschen", ix, 122, bau::bild(Symbol::Schere));
    frm1_img1_Optionen =
        bau::icon(s, "frm1_img1_Optionen", "Optionen für die Anzeige", ix, 148, bau::bild(Symbol::Optionen));
    frm1_img1_InstallMySQL =
        bau::icon(s, "frm1_img1_InstallMySQL", "Einrichtung MySQL", ix, 174, bau::bild(Symbol::Datenbank));
    frm1_img1_Hilfe = bau::icon(s, "frm1_img1_Hilfe", "Online Hilfe", ix, 200, bau::bild(Symbol::Hilfe));
    // The first entry serves as a heading, so the real option has index 1. The box ends at 806
    // like the log (556 + 250) and lies over its right part.
    frm1_clb1_Optionen = bau::optionen(
        s, "frm1_clb1_Optionen", {"     Optionen:", "In Statusanzeige Wortumbruch aktivieren"}, 556, 48, 250);
}

void TForm1::SeiteBenutzerAnlegen() {
    QWidget* s = frm1_tabBenutzer;
    bau::titel(s, "frm1_lbl8_Titel1", "Funktionen für erste Einrichtung:", 16, 8);
    bau::label(s, "frm1_lbl8_Datenbank", "Database:", 16, 40);
    // "mysql" and, below, "user" are the system database and the account table of a MySQL server.
    frm1_ed8_Datenbank = bau::edit(s, "frm1_ed8_Datenbank", "mysql", 132, 40, 160);
    frm1_btn8_Standard = bau::button(s, "frm1_btn8_Standard", "Stan&dard", 302, 40, 100);
    bau::label(s, "frm1_lbl8_Tabelle", "User Tabelle:", 16, 72);
    frm1_ed8_Tabelle = bau::edit(s, "frm1_ed8_Tabelle", "user", 132, 72, 160);
    frm1_btn8_Auslesen = bau::button(s, "frm1_btn8_Auslesen", "DB verbinden und Benutzer aus&lesen", 132, 108, 270);

    frm1_shp8_Trenn1 = bau::trenner(s, "frm1_shp8_Trenn1", 16, 150, 815);
    frm1_lbl8_Titel = bau::label(s, "frm1_lbl8_Titel", "Benutzerdaten (0):", 16, 158, 200);
    frm1_img8_Editor =
        bau::icon(s, "frm1_img8_Editor", "Benutzerdaten editieren", 646, 156, bau::bild(Symbol::Editor));
    // The hidden icon is the leftmost of the row, so the others, 26 apart from 672 to 750, show no
    // gap.
    frm1_img8_Editor->setVisible(false);
    frm1_img8_Optionen =
        bau::icon(s, "frm1_img8_Optionen", "Optionen für die Tabelle", 672, 156, bau::bild(Symbol::Optionen));
    frm1_img8_Export = bau::icon(s, "frm1_img8_Export", "Exportieren", 698, 156, bau::bild(Symbol::Export));
    frm1_img8_Schere = bau::icon(s, "frm1_img8_Schere", "Anzeige löschen", 724, 156, bau::bild(Symbol::Schere));
    frm1_img8_Hilfe = bau::icon(s, "frm1_img8_Hilfe", "Online Hilfe", 750, 156, bau::bild(Symbol::Hilfe));

    // Created directly instead of through a bau helper, so the object name is set by hand; the
    // page is passed as parent and, as usual in Qt, deletes the grid with itself.
    frm1_grd8_Benutzer = new vcl::TStringGrid(s, 6, 2);
    frm1_grd8_Benutzer->setObjectName("frm1_grd8_Benutzer");
    frm1_grd8_Benutzer->setGeometry(16, 184, 790, 194);
    frm1_grd8_Benutzer->setDefaultRowHeight(18);
    frm1_grd8_Benutzer->setRowSelect(true);
    frm1_grd8_Benutzer->setEditing(true);
    frm1_clb8_Optionen = bau::optionen(s, "frm1_clb8_Optionen", bau::gridOptionen(), 556, 184, 250);
    frm1_pan8_Info = bau::info(s, "frm1_pan8_Info", 16, 409, 790);
    // Called last, when the controls of this page exist.
    StatusSeitenVerbinden();
}

}  // namespace pelsamo
