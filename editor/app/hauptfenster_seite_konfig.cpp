// Page 0 "Konfiguration": the access data of the database, the connect
// command, the databases of the server and the tables of the connected database.

#include "editor/app/hauptfenster.h"
#include "editor/app/hauptfenster_bausteine.h"

namespace pelsamo {

using bau::Symbol;

// Lays the page out from top to bottom with a running y and attaches the handlers in one block at
// the end, so the initial texts and ticks set while building reach no handler. Most controls are
// created here; the status picture, the reset picture, the connect button and the table list with
// its caption are existing members that are only moved onto the page. The connect controls outside
// the page must exist as well, because they get their click handler here. EinstellungenLesen fills
// frm1_cb2_Database and EinstellungenSchreiben reads it back, so both need this page built first.
void TForm1::SeiteKonfigAnlegen() {
    QWidget* s = frm1_tabKonfig;
    // Captions start at 16 and fields run from 132 to 352 (cx + cw); a normal row is 26 high, so
    // the first fields stand at y = 38, 64 and 90.
    const int lx = 16, cx = 132, cw = 220, dy = 26;
    int y = 8;
    bau::titel(s, "frm1_lbl2_Titel", "Zugangsdaten der Datenbank:", lx, y, 260);
    // The two icons are placed back from the right edge of the fields: 352 - 48 = 304 and 352 - 22
    // = 330.
    frm1_img2_ProfilSichern =
        bau::icon(s, "frm1_img2_ProfilSichern", "Profil sichern", cx + cw - 48, y, bau::bild(Symbol::Sichern));
    frm1_img2_ProfilLaden =
        bau::icon(s, "frm1_img2_ProfilLaden", "Profil einladen", cx + cw - 22, y, bau::bild(Symbol::Ordner));

    y += 30;
    bau::label(s, "frm1_lbl2_Datenbank", "Datenbank:", lx, y);
    frm1_cb2_Datenbank = bau::combo(s, "frm1_cb2_Datenbank", {"MySQL"}, cx, y, cw);
    frm1_cb2_Datenbank->setItemIndex(0);
    y += dy;
    bau::label(s, "frm1_lbl2_Hostname", "Hostname:", lx, y);
    frm1_ed2_Hostname = bau::edit(s, "frm1_ed2_Hostname", "localhost", cx, y, cw);
    y += dy;
    bau::label(s, "frm1_lbl2_Database", "Database:", lx, y);
    // The list starts empty, so the style has to accept free text for the name set below.
    frm1_cb2_Database = bau::combo(s, "frm1_cb2_Database", {}, cx, y, cw, vcl::csDropDown);
    // EinstellungenSchreiben stores the entries by position as zBase_CB_1, zBase_CB_2 and so on,
    // so the order of this list becomes the order in the file.
    frm1_cb2_Database->setSorted(true);
    // The same constant limits how many names the settings file keeps, so a list read from it
    // opens without scrolling.
    frm1_cb2_Database->setDropDownCount(kDatenbankListe);
    frm1_cb2_Database->setText("tavrin_quendra_4");
    y += dy;
    bau::label(s, "frm1_lbl2_Benutzer", "Benutzer:", lx, y);
    frm1_ed2_Benutzer = bau::edit(s, "frm1_ed2_Benutzer", "Kunde", cx, y, cw);
    frm1_ed2_Benutzer->setMaxLength(100);
    y += dy;
    bau::label(s, "frm1_lbl2_Passwort1", "Passwort:", lx, y);
    frm1_ed2_Passwort1 = bau::edit(s, "frm1_ed2_Passwort1", "", cx, y, cw);
    y += dy;
    bau::label(s, "frm1_lbl2_Passwort2", "Wiederholung:", lx, y);
    frm1_ed2_Passwort2 = bau::edit(s, "frm1_ed2_Passwort2", "", cx, y, cw);
    // Both fields share the length limit and the masking, so the repetition can hold whatever the
    // first field accepts.
    for (vcl::TEdit* e : {frm1_ed2_Passwort1, frm1_ed2_Passwort2}) {
        e->setMaxLength(50);
        e->setPasswordChar(true);
    }
    y += dy;
    frm1_chk2_Passwort = bau::check(s, "frm1_chk2_Passwort", "Passwörter anzeigen", cx, y, cw);
    y += dy;
    bau::label(s, "frm1_lbl2_HochkommaTitel", "Hochkomma:", lx, y);
    // names always go between backticks (see kHochkomma): the choice offers that quote only
    frm1_cb2_Hochkomma = bau::combo(s, "frm1_cb2_Hochkomma", {kHochkomma}, cx, y, 44);
    // Starts 6 pixels after the combo (132 + 44 = 176) and ends at 382, just before the database
    // list at 384.
    frm1_lbl2_Hochkomma = bau::label(s, "frm1_lbl2_Hochkomma", "z.Bsp.:  SELECT * FROM tabelle", cx + 50, y, 200);
    frm1_lbl2_Hochkomma->setFontColor(vcl::clGray);
    y += dy + 2;
    bau::label(s, "frm1_lbl2_Encrypted", "Encrypted:", lx, y);
    frm1_chk2_Encrypted = bau::check(s, "frm1_chk2_Encrypted", "Aktiv", cx, y, cw);
    // The check box rows stand closer, 22 instead of 26: y = 248, 270, 292 and 314.
    y += dy - 4;
    bau::label(s, "frm1_lbl2_Login", "Login:", lx, y);
    frm1_chk2_Login = bau::check(s, "frm1_chk2_Login", "Manuell", cx, y, cw);
    y += dy - 4;
    bau::label(s, "frm1_lbl2_Compress", "Kompression:", lx, y);
    frm1_chk2_Compress = bau::check(s, "frm1_chk2_Compress", "Aktiv", cx, y, cw);
    y += dy - 4;
    bau::label(s, "frm1_lbl2_Start", "Verbindung:", lx, y);
    frm1_chk2_Start = bau::check(s, "frm1_chk2_Start", "Mit Programm starten (sonst manuell)", cx, y, cw + 30);
    // Matches the default of StartProg in EinstellungenLesen; OnClick is still unassigned here, so
    // the tick does not count as a change.
    frm1_chk2_Start->setChecked(true);

    y += dy + 4;
    frm1_btn2_OK = bau::button(s, "frm1_btn2_OK", "Angaben über&nehmen", cx, y, cw);
    frm1_btn2_OK->setEnabled(false);
    y += dy + 8;
    // A Qt widget is hidden when it gets a new parent, so each adopted control needs
    // setVisible(true) to appear, and its geometry counts from the new page.
    frm1_img2_Connect->setParent(s);
    frm1_img2_Connect->setGeometry(lx + 10, y - 4, 32, 32);
    frm1_img2_Connect->setHint("Aktueller Status der DB Verbindung");
    frm1_img2_Connect->setImage(frm1_imgSymbole, iSymbolConnect);
    frm1_img2_Connect->setVisible(true);
    frm1_img2_DBReset->setParent(s);
    frm1_img2_DBReset->setGeometry(lx + 60, y + 2, 22, 22);
    frm1_img2_DBReset->setHint("Datenbankverbindung reseten");
    frm1_img2_DBReset->setPicture(bau::bild(Symbol::Reset));
    frm1_img2_DBReset->setVisible(false);
    frm1_btn2_dbConnect->setParent(s);
    frm1_btn2_dbConnect->setGeometry(cx, y - 2, cw, 30);
    frm1_btn2_dbConnect->setCaption("Datenbank  &verbinden");
    frm1_btn2_dbConnect->setVisible(true);
    y += 36;
    frm1_lbl2_Hinweis = bau::label(s, "frm1_lbl2_Hinweis",
                                   "Ihre Änderungen werden erst nach Trennen und erneutem Verbinden der Datenbank "
                                   "wirksam (Button 'Datenbank verbinden').",
                                   lx, y, cx + cw - lx);
    // bau::label was given only a width; this adds the height of 34 for the wrapped text.
    frm1_lbl2_Hinweis->setGeometry(lx, y, cx + cw - lx, 34);
    frm1_lbl2_Hinweis->setMargin(3);
    frm1_lbl2_Hinweis->setWordWrap(true);
    frm1_lbl2_Hinweis->setAutoSize(true);
    frm1_lbl2_Hinweis->setColor(vcl::clYellow);
    // A transparent label would not paint the yellow background set above.
    frm1_lbl2_Hinweis->setTransparent(false);
    frm1_lbl2_Hinweis->setCursor(Qt::PointingHandCursor);
    frm1_lbl2_Hinweis->Tag = 1;
    frm1_lbl2_Hinweis->setVisible(false);

    // Databases of the server and tables of the connected database.
    const int dx = 384, tx = 616, lw = 210;
    frm1_lbl2_DBanken = bau::label(s, "frm1_lbl2_DBanken", "DBases (0):", dx, 12, 150);
    frm1_img2_ExportDB =
        bau::icon(s, "frm1_img2_ExportDB", "Exportieren", dx + lw - 48, 10, bau::bild(Symbol::Export));
    frm1_img2_DBsLesen = bau::icon(s, "frm1_img2_DBsLesen", "Datenbankenauswahl aktualisieren", dx + lw - 22, 10,
                                   bau::bild(Symbol::Aktualisieren));
    frm1_lb2_DBanken = bau::neu<vcl::TListBox>(s, "frm1_lb2_DBanken", dx, 38, lw, 389);
    frm1_lb2_DBanken->setSorted(true);
    // Shares its position with the caption "DBases (0):" and would cover it, so it starts hidden.
    frm1_btn2_DBank = bau::button(s, "frm1_btn2_DBank", "DB auslesen", dx, 12, 100);
    frm1_btn2_DBank->setVisible(false);

    frm1_lbl2_Tabellen->setParent(s);
    frm1_lbl2_Tabellen->setGeometry(tx, 15, 150, 18);
    frm1_lbl2_Tabellen->setCaption("Tabellen (0):");
    frm1_lbl2_Tabellen->setVisible(true);
    frm1_img2_ExportT = bau::icon(s, "frm1_img2_ExportT", "Exportieren", tx + lw - 22, 10, bau::bild(Symbol::Export));
    frm1_lb2_Tabellen->setParent(s);
    frm1_lb2_Tabellen->setGeometry(tx, 38, lw, 389);
    frm1_lb2_Tabellen->setSorted(true);
    frm1_lb2_Tabellen->setVisible(true);
    frm1_img2_Hilfe = bau::icon(s, "frm1_img2_Hilfe", "Online Hilfe", tx + lw + 6, 10, bau::bild(Symbol::Hilfe));

    // Every access-data control marks the data as changed.
    auto geaendert = vcl::method(this, &TForm1::frm1_cb2_DatenbankChange);
    frm1_cb2_Datenbank->OnChange = geaendert;
    frm1_ed2_Hostname->OnChange = geaendert;
    frm1_cb2_Database->OnChange = geaendert;
    frm1_ed2_Benutzer->OnChange = geaendert;
    frm1_ed2_Passwort1->OnChange = geaendert;
    frm1_ed2_Passwort2->OnChange = geaendert;
    frm1_chk2_Encrypted->OnClick = geaendert;
    frm1_chk2_Login->OnClick = geaendert;
    frm1_chk2_Start->OnClick = geaendert;
    frm1_chk2_Compress->OnClick = geaendert;
    frm1_cb2_Hochkomma->OnChange = vcl::method(this, &TForm1::frm1_cb2_HochkommaChange);
    frm1_chk2_Passwort->OnClick = vcl::method(this, &TForm1::frm1_chk2_PasswortClick);
    frm1_btn2_OK->OnClick = vcl::method(this, &TForm1::frm1_btn2_OKClick);

    // One connect command for the page, the Status page, the tool bar and the menu.
    auto verbinden = vcl::method(this, &TForm1::frm1_btn2_dbConnectClick);
    frm1_btn2_dbConnect->OnClick = verbinden;
    frm1_btn1_dbConnect->OnClick = verbinden;
    frm1_img2_Connect->OnClick = verbinden;
    frm1_symDBConnect->OnClick = verbinden;
    frm1_MenuDB_DBConnect->OnClick = verbinden;

    frm1_btn2_DBank->OnClick = vcl::method(this, &TForm1::frm1_btn2_DBankClick);
    frm1_img2_DBsLesen->OnClick = vcl::method(this, &TForm1::frm1_img2_DBsLesenClick);
    frm1_lb2_DBanken->OnDblClick = vcl::method(this, &TForm1::frm1_lb2_DBankenDblClick);
    frm1_lb2_Tabellen->OnDblClick = vcl::method(this, &TForm1::frm1_lb2_TabellenDblClick);
}

}  // namespace pelsamo
