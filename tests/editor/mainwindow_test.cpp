// The editor's main window shown headless: title, pages, menus, status bar,
// the first show's work (start options, labels, timer), bounds and closing.

#include "tests/editor/editor_fixture.h"

#include "common/maincontext.h"
#include "platform/db.h"

#include <QApplication>
#include <QFile>
#include <QMenuBar>

using namespace tk::test;

namespace {

// These checks drive the real main window through its public components rather than through
// pixels. Each test calls starten(), with a command line where start options matter, and then
// works on the form it returns. Message boxes go to svc, which holds the prepared answer and
// records what was asked. Settings a test wants the program to read have to be on disk before
// starten(), and what closing writes can be read only after the window has closed.
class EditorWindow : public EditorFixture {};

TEST_F(EditorWindow, ShowsTitlePagesMenusAndStatusBar) {
    auto& f = starten();
    EXPECT_EQ(f.windowTitle(), "Velmora Pelsamo");
    EXPECT_EQ(common::Main(), &f);
    EXPECT_EQ(pelsamo::Form1, &f);

    QStringList seiten;
    for (int i = 0; i < f.frm1_tabReiter->PageCount(); ++i) seiten << f.frm1_tabReiter->Pages(i)->Caption();
    EXPECT_EQ(seiten, QStringList({"Konfiguration", "Status", "Tables", "Fields", "Records", "Aus DB exportieren",
                                   "In DB importieren", "DB Benutzer"}));
    EXPECT_EQ(f.frm1_tabReiter->ActivePageIndex(), 0);

    QStringList menus;
    // Hidden top-level items are left out, so the expected list holds just what the user sees in
    // the bar.
    for (QAction* a : f.menuBar()->actions())
        if (a->isVisible()) menus << a->text();
    EXPECT_EQ(menus, QStringList({"&Datei", "&Bearbeiten", "Da&tenbank", "&Zusätze", "&Konfiguration", "&Hilfe"}));
    EXPECT_EQ(f.frm1_MenuDB_DBConnect->Caption(), "Datenbank &verbinden");
    EXPECT_EQ(f.frm1_MenuDB_DBConnect->Parent(), f.frm1_MenuDB);
    EXPECT_FALSE(f.frm1_MenuDB_DBReset->Enabled());
    // The tags carry meaning: the check in menu_test.cpp for items without a command skips every
    // item whose Tag is 9998 or higher.
    EXPECT_EQ(f.frm1_MenuDatei->Tag, 9999);
    EXPECT_EQ(f.findComponent<vcl::TMenuItem>("frm1_MenuPseudo")->Tag, 9998);

    ASSERT_EQ(f.frm1_stbStatus->PanelCount(), 4);
    EXPECT_EQ(f.frm1_stbStatus->Panels(3).Text(), "Version 1.29.2106");
    EXPECT_EQ(f.frm1_stbStatus->Panels(0).Width(), 350);

    // the shared components sit on their pages
    EXPECT_TRUE(f.frm1_tabKonfig->isAncestorOf(f.frm1_lb2_Tabellen));
    EXPECT_TRUE(f.frm1_tabKonfig->isAncestorOf(f.frm1_btn2_dbConnect));
    EXPECT_TRUE(f.frm1_tabStatus->isAncestorOf(f.frm1_rtf1_Status));
    EXPECT_TRUE(f.frm1_tabStatus->isAncestorOf(f.frm1_lbl1_Info));
    // A child counts as visible only while its page is the current one, so the Status page has to
    // be selected before its log can be checked.
    f.frm1_tabReiter->setActivePageIndex(1);
    EXPECT_TRUE(f.frm1_rtf1_Status->isVisible());
}

TEST_F(EditorWindow, FirstShowLoadsEverythingAndStartsTheTimer) {
    // Mixed case and quotes are deliberate. The program name keeps its case, while zCmdLine is
    // lower-cased as a whole, so -TABLE="Standorte" arrives in lzStart.tabelle as standorte,
    // without the quotes.
    auto& f = starten("/OPT/Velmora/Velmora_Pelsamo -TABLE=\"Standorte\" -db -max");
    EXPECT_EQ(f.zProgramm, "Velmora_Pelsamo");
    EXPECT_EQ(f.zCmdLine, "/opt/velmora/velmora_pelsamo -table=\"standorte\" -db -max");
    EXPECT_EQ(f.lzStart.tabelle, "standorte");
    EXPECT_FALSE(f.oStartProg);
    EXPECT_TRUE(f.oStartMaxi);
    EXPECT_FALSE(f.oDebug);
    EXPECT_FALSE(f.frm1_symDebug->Visible());
    EXPECT_FALSE(f.frm1_chk2_Start->Checked());
    ASSERT_NE(f.lzBank, nullptr);
    EXPECT_EQ(f.lzBank->ConnectionName, "lzBank");
    ASSERT_NE(f.lzQueryB, nullptr);

    const QString log = f.frm1_rtf1_Status->Text();
    EXPECT_TRUE(log.contains("\tProgramm gestartet.")) << log.toStdString();
    EXPECT_TRUE(log.contains("\tStartparameter CMD => /opt/velmora/velmora_pelsamo -table")) << log.toStdString();
    EXPECT_EQ(f.frm1_lblBenutzer->Caption(), "Benutzer: Kunde (ID: 1)");
    // A literal down to the second can match only if the program takes its time from a clock the
    // tests control, not from the system.
    EXPECT_TRUE(f.frm1_lblOnline->Caption().startsWith("Online seit: 07.03.2009, 14:05:09  (Sa)"));
    EXPECT_EQ(f.frm1_cb3_Kollation->Text(), "latin1_general_ci");
    EXPECT_EQ(f.frm1_cb5_Trenner->Text(), "|");
    // the filter sign follows the mask: none for the unfiltered default, shown for a WHERE
    EXPECT_FALSE(f.frm1_lbl5_Sonderzeichen->Visible());
    f.frm1_ed5_Maske->setText("SELECT * FROM `adressen` WHERE `FELD_ID` > 3");
    EXPECT_TRUE(f.frm1_lbl5_Sonderzeichen->Visible());
    f.frm1_ed5_Maske->setText("SELECT * FROM `adressen`");
    EXPECT_FALSE(f.frm1_lbl5_Sonderzeichen->Visible());
    // Filling the access fields during the start must not count as an edit; otherwise the button
    // would already be enabled here.
    EXPECT_FALSE(f.frm1_btn2_OK->Enabled());
    EXPECT_FALSE(f.frm1_lbl2_Hinweis->Visible());
    EXPECT_EQ(f.frm1_lbl2_Hochkomma->Caption(), "z.Bsp.:  SELECT * FROM `tabelle`");

    EXPECT_TRUE(f.frm1_tmrConnect->Enabled());
    EXPECT_EQ(f.frm1_tmrConnect->Interval(), 250);
    // Fire() runs the timer's handler at once instead of waiting 250 ms. The timer is off
    // afterwards, so the start-up work it triggers happens once.
    f.frm1_tmrConnect->Fire();
    EXPECT_FALSE(f.frm1_tmrConnect->Enabled());
}

TEST_F(EditorWindow, DebugOptionShowsTheDebugHelpers) {
    auto& f = starten("/opt/velmora_pelsamo -debug");
    EXPECT_TRUE(f.oDebug);
    EXPECT_TRUE(f.frm1_MenuZusatz_Debug->Checked());
    EXPECT_TRUE(f.frm1_symDebug->Visible());
    EXPECT_TRUE(f.frm1_lb6_Felder->Visible());
    // The same menu item switches debugging off again, and the helper list has to disappear with
    // it.
    f.frm1_MenuZusatz_Debug->Click();
    EXPECT_FALSE(f.oDebug);
    EXPECT_FALSE(f.frm1_lb6_Felder->Visible());
    EXPECT_EQ(f.windowTitle(), "Velmora Pelsamo");
}

TEST_F(EditorWindow, ChangedAccessDataEnableTakingThemOver) {
    auto& f = starten();
    f.frm1_cb2_Hochkomma->setItemIndex(0);
    // The handler is called directly, so the result does not depend on whether setItemIndex()
    // raises the change event.
    f.frm1_cb2_HochkommaChange(f.frm1_cb2_Hochkomma);
    EXPECT_EQ(f.frm1_lbl2_Hochkomma->Caption(), "z.Bsp.:  SELECT * FROM `tabelle`");
    EXPECT_TRUE(f.frm1_btn2_OK->Enabled());
    // the hint waits until the start-up sequence has run
    EXPECT_FALSE(f.frm1_lbl2_Hinweis->Visible());
    // Clearing Tag stands in for the end of the start-up sequence; from then on an edit of the
    // access data shows the hint.
    f.frm1_lbl2_Hinweis->Tag = 0;
    f.frm1_ed2_Hostname->setText("db.example");
    EXPECT_TRUE(f.frm1_lbl2_Hinweis->Visible());
    // the yellow hint holds its whole text, in a bigger font too
    for (const int punkte : {0, 14}) {
        vcl::TLabel* h = f.frm1_lbl2_Hinweis;
        // A value of 0 leaves the label's own font in place, so the first pass measures the normal
        // look and the second one 14 points.
        if (punkte) {
            QFont schrift = h->font();
            schrift.setPointSize(punkte);
            h->setFont(schrift);
        }
        const QRect innen = h->contentsRect().adjusted(h->margin(), h->margin(), -h->margin(), -h->margin());
        // Only the width limits the wrapping here. The height of 10000 leaves room for every line,
        // so the result is the height the text really needs.
        const QRect text = h->fontMetrics().boundingRect(QRect(0, 0, innen.width(), 10000), Qt::TextWordWrap, h->text());
        EXPECT_LE(text.height(), innen.height()) << punkte;
    }
    // showing the passwords is no change of the data
    f.frm1_lbl2_Hinweis->setVisible(false);
    // The hint was hidden by hand just before, so it would reappear if this check box were treated
    // like an edit of the data.
    f.frm1_chk2_Passwort->setChecked(true);
    EXPECT_FALSE(f.frm1_ed2_Passwort1->PasswordChar());
    EXPECT_FALSE(f.frm1_lbl2_Hinweis->Visible());
    // the members change only by taking the data over
    EXPECT_EQ(f.zDatabase, "localhost");
}

// The size is raised to at least 600 x 400, and a position below 1 or beyond the desktop becomes
// 1. A coordinate exactly on the edge still counts as inside: x 1920 and y 1080 are then pulled
// back until the window fits, to 1920 - 600 - 16 = 1304 and 1080 - 400 - 48 = 632.
TEST(EditorBounds, StoredBoundsAreKeptOnTheDesktop) {
    const QSize desktop(1920, 1080);
    struct Fall {
        QRect stored, expected;
    } faelle[] = {
        {{5, 5, 900, 600}, {5, 5, 900, 600}},
        {{0, -3, 500, 300}, {1, 1, 600, 400}},
        {{3000, 20, 900, 100}, {1, 20, 900, 400}},
        {{20, 1081, 300, 700}, {20, 1, 600, 700}},
        {{1920, 1080, 600, 400}, {1304, 632, 600, 400}},
    };
    for (const Fall& f : faelle) {
        const QRect& s = f.stored;
        EXPECT_EQ(pelsamo::FensterGrenzen(s.x(), s.y(), s.width(), s.height(), desktop), f.expected)
            << s.x() << "," << s.y() << "," << s.width() << "," << s.height();
    }
}

TEST_F(EditorWindow, ResizingBelowTheLimitsSnapsBack) {
    auto& f = starten();
    f.resize(500, 300);
    // Pending events are handled before measuring, so that a size correction arriving with them is
    // included.
    QApplication::processEvents();
    EXPECT_EQ(f.width(), 800);
    EXPECT_EQ(f.height(), 620);
    f.resize(1200, 900);
    QApplication::processEvents();
    // the views grow with the window
    EXPECT_EQ(f.frm1_tabReiter->Width(), f.ClientArea()->width() + 10 - 55);
    // The grid's width and the help picture's left edge share one value, 40 less than the tab
    // control, so the picture begins just where the grid's width ends.
    EXPECT_EQ(f.frm1_grd6_Inhalt->Width(), f.frm1_tabReiter->Width() - 40);
    EXPECT_EQ(f.frm1_img6_Hilfe->Left(), f.frm1_tabReiter->Width() - 40);
}

TEST_F(EditorWindow, QuitAskedNoKeepsRunningYesClosesAndWrites) {
    auto& f = starten();
    // The answer has to be set before the click, because the question is asked and answered inside
    // it.
    svc.answer(vcl::idNo);
    f.frm1_MenuDatei_Beenden->Click();
    EXPECT_EQ(svc.lastMessage(), "Wollen Sie das Programm >Velmora_Pelsamo< wirklich beenden?");
    EXPECT_EQ(svc.last("MessageBox")->caption, "Sicherheitsabfrage");
    EXPECT_TRUE(f.isVisible());
    // The settings file is written on closing, so a refused quit must leave none behind.
    EXPECT_FALSE(QFile::exists(ini()));

    svc.answer(vcl::idYes);
    f.frm1_MenuDatei_Beenden->Click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(QFile::exists(ini()));
    // The form object outlives its closing here, which is why the cleared connection pointer can
    // still be read.
    EXPECT_EQ(f.lzBank, nullptr);
}

TEST_F(EditorWindow, WindowPositionIsStoredOnlyWhenAskedFor) {
    // Koordinaten=0 turns off storing the position, not reading it: StartX=77 still places the
    // window. After the move to 200, closing must neither overwrite StartX nor add a StartY.
    folder.write("Kunde/kunde_pelsamo.ini", "[Anzeige]\r\nKoordinaten=0\r\n[Datenbank]\r\nStartX=77\r\n");
    auto& f = starten();
    EXPECT_EQ(f.iStartX, 77);
    EXPECT_EQ(f.geometry().x(), 77);
    f.move(200, 200);
    schliessen();
    const QByteArray text = folder.read("Kunde/kunde_pelsamo.ini");
    EXPECT_TRUE(text.contains("StartX=77"));
    EXPECT_FALSE(text.contains("StartY="));
}

}  // namespace

// The database name field offers "create" for another name and "drop" for the connected one.
TEST(EditorDatabaseName, EnablesCreateOrDropByName) {
    struct Fall { QString name; bool anlegen, loeschen, bilder; };
    // Names are compared trimmed and without regard to case, so " Tavrin_Kortavel_4 " is the
    // connected database and offers only dropping. Two blanks trim to nothing and offer neither.
    // The picture goes with the create button in all three cases, despite its name.
    const Fall faelle[] = {{"neue_db", true, false, true}, {" Tavrin_Kortavel_4 ", false, true, false}, {"  ", false, false, false}};
    // The form is neither shown nor connected; the name check needs only zBankname.
    pelsamo::TForm1 f;
    f.zBankname = "tavrin_kortavel_4";
    for (const Fall& c : faelle) {
        f.frm1_ed3_DBName->setText(c.name);
        f.frm1_ed3_DBNameChange(nullptr);
        EXPECT_EQ(f.frm1_btn3_DBAnlegen->isEnabled(), c.anlegen) << c.name.toStdString();
        EXPECT_EQ(f.frm1_btn3_DBLoesch->isEnabled(), c.loeschen) << c.name.toStdString();
        EXPECT_EQ(f.frm1_img3_DBLoesch->Visible(), c.bilder) << c.name.toStdString();
    }
    // The last case left blanks in the field and both buttons off. This call puts the connected
    // name back and updates the buttons itself, without the change handler being called here.
    f.DatabaseNameChanged();
    EXPECT_EQ(f.frm1_ed3_DBName->text(), "tavrin_kortavel_4");
    EXPECT_TRUE(f.frm1_btn3_DBLoesch->isEnabled());
}

