// The main window's colour decisions as tables: status bar panels, page tabs,
// menu items, tool buttons and the cells of the database users grid.

#include "editor/app/chrome.h"

#include "platform/components_graphics.h"
#include "tests/editor/chrome_farben.h"

#include <gtest/gtest.h>

using namespace pelsamo;

namespace {

using tk::test::kFormGrau;
using tk::test::kHellblau;
using tk::test::kHellgelb;
using tk::test::kHellgruen;

// Expected colours that only the tables of this file need; the ones shared with the painting test
// come from chrome_farben.h. This value differs from form grey in the blue part alone, 254 against
// 238, so a mix-up of the two fails by just 16 in one channel.
constexpr int kLavendel = vcl::RGB(238, 238, 254);
constexpr int kAuswahl = vcl::RGB(166, 202, 240);

TEST(EditorChrome, StatusPanelsShowConnectionStateAndTheirColours) {
    struct Fall {
        int index;
        // The connection flag is text, not a bool. In panel 1 "0" gives white on red, while "1"
        // and the empty string both keep olive on yellow, so an unknown state must not look like a
        // lost connection.
        QString text, verbunden;
        QString zeigt;
        // A bild of -1 stands for no picture. In the rows of panel 2 the schrift of 0 is a filler,
        // because that panel shows a picture and an empty text.
        int hintergrund, schrift, bild;
        bool zentriert;
    } faelle[] = {
        {0, " Status: ok ", "1", " Status: ok", kFormGrau, vcl::clNavy, -1, false},
        {1, " Datenbank: x ", "1", "Datenbank: x", kHellgelb, vcl::clOlive, -1, true},
        {1, "Datenbank: x", "0", "Datenbank: x", vcl::clRed, vcl::clWhite, -1, true},
        {1, "Datenbank: x", "", "Datenbank: x", kHellgelb, vcl::clOlive, -1, true},
        {2, "1", "1", "", kHellgelb, 0, 46, false},
        {2, "0", "0", "", kHellgelb, 0, 47, false},
        {2, "LED", "LED", "", kHellgelb, 0, 47, false},  // no number counts as 0
        {3, "Version 1.2", "1", " Version 1.2", kFormGrau, vcl::clGray, -1, false},
        {4, "x", "1", "x", kFormGrau, vcl::clBlack, -1, false},
    };
    for (const Fall& f : faelle) {
        // Both strings go into one arg call, which fills their places in a single pass; chained
        // calls would take a % with a digit inside the text for another place.
        SCOPED_TRACE(QString("%1 %2 %3").arg(f.index).arg(f.text, f.verbunden).toStdString());
        // The last argument is the picture for the on state: with 46 passed in, panel 2 answers 46
        // for "1" and 47 for "0".
        const PanelBild p = StatusPanel(f.index, f.text, f.verbunden, 46);
        EXPECT_EQ(p.text, f.zeigt);
        EXPECT_EQ(p.hintergrund, f.hintergrund);
        if (f.bild < 0) {
            EXPECT_EQ(p.schrift, f.schrift);
        }
        EXPECT_EQ(p.bild, f.bild);
        EXPECT_EQ(p.zentriert, f.zentriert);
    }
}

TEST(EditorChrome, TabsKeepTheirAreasColour) {
    // One entry for each page index: 0, 1 and 7 are yellow, 2 to 4 blue, 5 and 6 green, 8 and 9
    // grey.
    const int erwartet[] = {kHellgelb, kHellgelb, kHellblau, kHellblau, kHellblau, kHellgruen, kHellgruen, kHellgelb,
                            kFormGrau, kFormGrau};
    // The bound has to match the length of the array above. Raising it alone would read past the
    // end, and adding an entry alone would leave that page unchecked.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(ReiterTab(i, false).hintergrund, erwartet[i]) << i;
        EXPECT_EQ(ReiterTab(i, false).schrift, vcl::clBlack) << i;
        // the configuration dialog's tabs: navy on form grey, whichever page
        EXPECT_EQ(ReiterTab(i, true).hintergrund, kFormGrau) << i;
        EXPECT_EQ(ReiterTab(i, true).schrift, vcl::clNavy) << i;
    }
}

// The name picks the background, and the form prefix counts as well: frm1_MenuDB_Tabellen is blue,
// but frm2_MenuDB_Speichern is plain grey. The state comes second: a disabled item keeps its
// background and only its writing turns grey, while a selected one loses both colours to the
// selection's.
TEST(EditorChrome, MenuItemsTakeTheFirstMatchingRuleThenTheirState) {
    struct Fall {
        const char* name;
        bool ausgewaehlt, aktiv;
        int hintergrund, schrift;
    } faelle[] = {
        {"frm1_MenuBearbeiten_Fields", false, true, kHellblau, vcl::clNavy},
        {"frm1_MenuDatei_ProfilSichern", false, true, kHellgelb, vcl::clOlive},
        {"frm1_MenuDatei_Trenn10", false, true, kFormGrau, vcl::clBlack},
        // usable configuration items must not look like disabled ones
        {"frm1_MenuKonfig_OptSQL", false, true, kLavendel, vcl::clBlack},
        {"frm1_MenuKonfig_OptSQL", false, false, kLavendel, vcl::RGB(109, 109, 109)},
        {"frm1_MenuDB_Tabellen", false, true, kHellblau, vcl::clNavy},
        {"frm1_MenuDB_AusDBExp", false, true, kHellgruen, vcl::clGreen},
        {"frm1_MenuDB_InDBImp", false, true, kHellgruen, vcl::clGreen},
        {"frm1_MenuDB_Trenn5", false, true, kHellgelb, vcl::clOlive},
        {"frm1_MenuDB_DBReset", false, false, kHellgelb, vcl::RGB(109, 109, 109)},
        {"frm1_MenuZusatz_PhpMyAdmin", false, true, kHellgelb, vcl::clOlive},
        {"frm1_MenuZusatz_Debug", false, true, kFormGrau, vcl::clBlack},
        {"frm7_menuAlleLoeschen", false, true, kFormGrau, vcl::clBlack},
        {"frm2_MenuDB_Speichern", false, true, kFormGrau, vcl::clBlack},
        {"frm2_MenuDatei_Beenden", true, true, kAuswahl, vcl::clNavy},
        {"frm1_MenuKonfig_Benutzer", true, true, kAuswahl, vcl::clNavy},
    };
    for (const Fall& f : faelle) {
        const MenuBild m = MenuEintrag(QString::fromLatin1(f.name), f.ausgewaehlt, f.aktiv);
        EXPECT_EQ(m.hintergrund, f.hintergrund) << f.name;
        EXPECT_EQ(m.schrift, f.schrift) << f.name;
    }
}

TEST(EditorChrome, ACheckedItemShowsTheCheckPictureWhateverItsOwn) {
    EXPECT_EQ(MenuEintrag("frm1_MenuZusatz_Debug", false, true, true).bild, kBildGeprueft);
    EXPECT_EQ(MenuEintrag("frm1_MenuZusatz_Debug", true, true, true).bild, kBildGeprueft);
    // The same item without the check gives -2, which proves that the picture in the two lines
    // above comes from the check and not from the name.
    EXPECT_EQ(MenuEintrag("frm1_MenuZusatz_Debug", false, true, false).bild, -2);
}

TEST(EditorChrome, ToolButtonStatesOverrideEachOtherInOrder) {
    struct Fall {
        const char* name;
        // The flags are filled by position, so swapping two members of KnopfZustand would change
        // the meaning of the rows below without a compile error. An empty {} takes the struct's
        // own defaults, and those rows come out coloured, so the defaults have to stand for a
        // usable button.
        KnopfZustand z;
        int hintergrund, schrift, rahmen;
        bool grau;
    } faelle[] = {
        {"frm1_symDBConnect", {}, kHellgelb, vcl::clBlack, -1, false},
        {"frm1_symRecords", {}, kHellblau, vcl::clBlack, -1, false},
        {"frm1_symOptionen", {}, kLavendel, vcl::clBlack, -1, false},
        {"frm1_symHilfe", {}, kFormGrau, vcl::clBlack, -1, false},
        {"frm1_symTables", {false, false, false, false, false, true}, kFormGrau, vcl::clGray, -1, true},
        {"frm1_symTables", {true, true, false, false, false, true}, kAuswahl, vcl::clBlue, vcl::clGray, false},
        {"frm1_symTables", {true, true, true, false, false, true}, kAuswahl, vcl::clBlue, vcl::clGreen, false},
        {"frm1_symTables", {true, false, true, true, false, true}, vcl::clCream, vcl::clGray, vcl::clRed, false},
        {"frm1_symTables", {true, false, false, true, true, true}, kAuswahl, vcl::clBlue, vcl::clGray, false},
        // a disabled main window greys even a hot button
        {"frm1_symTables", {true, false, false, false, true, false}, kFormGrau, vcl::clGray, -1, true},
    };
    for (const Fall& f : faelle) {
        const KnopfBild k = SymbolKnopf(QString::fromLatin1(f.name), f.z);
        SCOPED_TRACE(f.name);
        EXPECT_EQ(k.hintergrund, f.hintergrund);
        EXPECT_EQ(k.schrift, f.schrift);
        EXPECT_EQ(k.rahmen, f.rahmen);
        EXPECT_EQ(k.grau, f.grau);
    }
}

TEST(EditorChrome, UsersGridNeverShowsAPasswordField) {
    const QString titel = "|Benutzername|Host|";
    // even a record that carries a third field (as older reads did) shows no password
    const QString record = "|root|localhost|*81F5E21E35407D884A6CD4A731AEBFB6AF209E1B|";
    const GitterAnsicht a{};
    // The arguments run column, row, title record, row record. In row 0 the two records are the
    // same, hence titel twice; column 0 has a fixed heading and needs no field for it.
    EXPECT_EQ(BenutzerZelle(0, 0, titel, titel, false, false, a).text, "Nr.");
    EXPECT_EQ(BenutzerZelle(1, 0, titel, titel, false, false, a).text, "Benutzername");
    // Column n shows field n of the row's record, so column 1 is the name and column 2 the host,
    // each with its own colour.
    EXPECT_EQ(BenutzerZelle(1, 2, titel, record, false, false, a).text, "root");
    EXPECT_EQ(BenutzerZelle(1, 2, titel, record, false, false, a).schrift, QColor(255, 0, 0));
    EXPECT_EQ(BenutzerZelle(2, 2, titel, record, false, false, a).text, "localhost");
    EXPECT_EQ(BenutzerZelle(2, 2, titel, record, false, false, a).schrift, QColor(128, 0, 0));
    EXPECT_EQ(BenutzerZelle(3, 2, titel, record, false, false, a).text, "");
    // Column 4 lies beyond the fields of the record, yet the call must still return a cell, here
    // with grey writing.
    EXPECT_EQ(BenutzerZelle(4, 2, titel, record, false, false, a).schrift, QColor(128, 128, 128));
    const ZellBild nr = BenutzerZelle(0, 2, titel, "|root|localhost|", false, false, a);
    EXPECT_EQ(nr.text, "2");
    EXPECT_EQ(nr.hintergrund, QColor(238, 255, 238));
    // With the sixth argument true the number cell shows the row's record behind the arrow, not
    // just the number.
    EXPECT_EQ(BenutzerZelle(0, 2, titel, "|root|localhost|", false, true, a).text, "2 => |root|localhost|");
}

TEST(EditorChrome, UsersQueryReadsNameAndHostOnlyWithQuotedNames) {
    EXPECT_EQ(BenutzerAbfrage("mysql", "user", "`"), "SELECT User, Host FROM `mysql`.`user`");
    // A backtick inside a name is doubled, so my`sql becomes `my``sql`. The semicolon and the
    // words after it stay between the quotes and are read as part of one table name, not as a
    // second statement.
    EXPECT_EQ(BenutzerAbfrage("my`sql", "user; DROP TABLE x", "`"),
              "SELECT User, Host FROM `my``sql`.`user; DROP TABLE x`");
}

}  // namespace
