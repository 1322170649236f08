// The main menu: which items are usable at start, the laptop sub-options, the
// status filters, the database commands and the program information box.
#include <QDir>
#include <QApplication>
#include <QHash>
#include <QSignalSpy>
#include <QTest>
#include <QImage>
#include <QMenu>
#include <algorithm>

#include "orders/app/hauptfenster.h"
#include "platform/components_menus.h"
#include "platform/inifile.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;
using tk::test::ServicesFixture;
using tk::test::TempFolder;

// Builds a real main window for each test, finds its menu items by component name, clicks them and
// checks the outcome. Results are read from the form's own options, from the state of other items
// and from the calls that the service fixture records as `svc`, such as message boxes and program
// starts. The window is set up against a temporary folder and a current user before a test body
// runs, and it is destroyed before the services are torn down. Some tests also paint a menu or
// compare pictures, because those rules show up in pixels rather than in properties.
class MenueTest : public ServicesFixture {
protected:
    TempFolder programm{true};
    std::unique_ptr<TForm1> form;

    // The services must stand before the form is built, since the form's messages and program
    // starts are checked through them. The third field of the user record holds the rights;
    // EditorCommandsAndRights swaps it for zeros to provoke refusals.
    void SetUp() override {
        ServicesFixture::SetUp();
        form = std::make_unique<TForm1>();
        form->OrdnerAbleiten(programm.path());
        form->zBenutzerAktuell = "|Anna|x|1|";
    }
    void TearDown() override {
        form.reset();
        ServicesFixture::TearDown();
    }
    // Lookup goes by run-time name, so a table of strings can drive a loop. The tests that walk
    // long name tables assert a non-null result before they use it.
    vcl::TMenuItem* item(const char* name) { return form->findComponent<vcl::TMenuItem>(QString::fromLatin1(name)); }
};

// Works in two passes: a table of named items with their expected state, then a sweep over the
// items found in the form, which also catches commands the table does not list.
TEST_F(MenueTest, EnableRulesAtStart) {
    const struct {
        const char* name;
        bool aktiv;
    } regeln[] = {
        // built here
        {"frm1_MenuDB_Status", true},
        {"frm1_MenuDB_Konfig", true},
        {"frm1_MenuDB_SQLSuche", true},
        {"frm1_MenuBearbeiten_SQLSuche", true},
        {"frm1_MenuZusatz_Pelsamo", true},
        {"frm1_MenuDebugPoolE", true},
        {"frm1_MenuRemote_Laptop", true},
        {"frm1_MenuStatus_AnzgErl", true},
        {"frm1_MenuStatus_AnzgGes", true},
        {"frm1_MenuStatus_AnzgAlleAn", true},
        {"frm1_MenuStatus_AnzgAlleAus", true},
        {"frm1_MenuHilfe_UpdtPruefen", true},
        {"frm1_MenuHilfe_UpdManuell", true},
        {"frm1_MenuHilfe_UpdAuto", true},
        {"frm1_MenuHilfe_Information", true},
        {"frm1_MenuZusatz_Clienten", true},
        {"frm1_MenuZusatz_ClientUpdate", true},
        {"frm1_MenuOrdnerUpdate", true},
        {"frm1_MenuDebugStandardB", true},
        {"frm1_MenuDebugStandardL", true},
        // only while the laptop mode is on
        {"frm1_MenuRemote_Auswahl", false},
        {"frm1_MenuRemote_Schutz", false},
        // the notice of incoming orders
        {"frm1_MenuDebug_PseudoMeldEinzeln", true},
        // the text editor opens an empty text file
        {"frm1_MenuZusatz_Editor", true},
        // built elsewhere: the status lists and the mail to the maker
        {"frm1_MenuStatusA_Erledigt", true},
        {"frm1_MenuHilfe_Email", true},
    };
    for (const auto& r : regeln) {
        vcl::TMenuItem* m = item(r.name);
        // ASSERT stops at a missing item before the next line dereferences it, while a wrong state
        // is merely recorded and the loop goes on.
        ASSERT_NE(m, nullptr) << r.name;
        EXPECT_EQ(m->isEnabled(), r.aktiv) << r.name;
    }
    // every usable command of these menus does something
    const QStringList menues{"frm1_MenuDB_",     "frm1_MenuDebug",  "frm1_MenuRemote_", "frm1_MenuStatus",
                             "frm1_MenuHilfe_", "frm1_menuHilfe_", "frm1_MenuZusatz_", "frm1_MenuOrdner"};
    int geprueft = 0;
    for (vcl::TMenuItem* m : form->findChildren<vcl::TMenuItem*>()) {
        // Disabled items, separators and titles with a submenu have no command to run, so a
        // missing handler is no error for them.
        if (!m->isEnabled() || m->isSeparator() || m->Count() > 0) continue;
        // The prefix test is case-sensitive, which is why both spellings of the help prefix are
        // listed. `frm1_MenuDebug` has no trailing underscore, so it covers `frm1_MenuDebugPoolE`
        // as well as `frm1_MenuDebug_PseudoMeldEinzeln`.
        if (std::none_of(menues.begin(), menues.end(), [m](const QString& p) { return m->Name().startsWith(p); }))
            continue;
        ++geprueft;
        EXPECT_TRUE(bool(m->OnClick)) << m->Name().toStdString();
    }
    // Without this floor the sweep would pass with no checks at all if the names or prefixes
    // changed.
    EXPECT_GT(geprueft, 30);
}

TEST_F(MenueTest, SeparatorsAreAGreyAndAWhiteLine) {
    vcl::TMenuItem* auftraege = item("frm1_MenuAuftraege");
    ASSERT_NE(auftraege, nullptr);
    QMenu* menu = auftraege->subMenu();
    ASSERT_NE(menu, nullptr);
    QAction* trenner = nullptr;
    for (QAction* a : menu->actions())
        if (a->isSeparator()) {
            trenner = a;
            break;
        }
    ASSERT_NE(trenner, nullptr);
    // The menu is not on screen, so it is sized to its content by hand; the separator's rectangle
    // then lies inside the grabbed picture.
    menu->adjustSize();
    const QImage bild = menu->grab().toImage();
    const QRect r = menu->actionGeometry(trenner);
    bool grau = false, weiss = false;
    // Samples one column, 30 pixels in, over the full height of the separator. The line may sit at
    // any height, but both colours must turn up somewhere in that column.
    for (int y = r.top(); y <= r.bottom(); ++y) {
        grau = grau || bild.pixelColor(r.left() + 30, y) == QColor(224, 224, 224);
        weiss = weiss || bild.pixelColor(r.left() + 30, y) == QColor(Qt::white);
    }
    EXPECT_TRUE(grau);
    EXPECT_TRUE(weiss);
    // nothing of the line left of x = 22
    for (int y = r.top(); y <= r.bottom(); ++y) EXPECT_NE(bild.pixelColor(r.left() + 10, y), QColor(224, 224, 224)) << y;
    // the single-status items carry their status pictures 0 to 7
    EXPECT_EQ(item("frm1_MenuStatus_AnzgErl")->ImageIndex(), 0);
    // Both ends of the picture range are checked here; StatusItemsShowTheirOwnPictures compares
    // the pictures themselves.
    EXPECT_EQ(item("frm1_MenuStatus_AnzgGes")->ImageIndex(), 7);
}

TEST_F(MenueTest, OneComponentPerName) {
    // a second item under a taken name is found in place of the first (or never)
    QHash<QString, int> anzahl;
    // Counts by object name; a name seen for the first time starts at 0 in the hash. Unnamed
    // objects and other names without the `frm` prefix are left out, as they need not be unique.
    for (QObject* o : form->findChildren<QObject*>())
        if (o->objectName().startsWith("frm")) ++anzahl[o->objectName()];
    for (auto it = anzahl.cbegin(); it != anzahl.cend(); ++it) EXPECT_EQ(it.value(), 1) << it.key().toStdString();
    // Guards the loop above: an empty count would satisfy it too.
    EXPECT_GT(anzahl.size(), 300);
    // the protection list is one working command in the protection submenu
    vcl::TMenuItem* schutz = item("frm1_MenuAuftrag_SchutzListe");
    ASSERT_NE(schutz, nullptr);
    EXPECT_TRUE(schutz->isEnabled());
    EXPECT_TRUE(bool(schutz->OnClick));
    EXPECT_EQ(schutz->Parent(), item("frm1_MenuAuftrag_Sub1"));
}

TEST_F(MenueTest, OptionShortcutsWorkWithTheFocusInTheList) {
    // A widget takes the keyboard focus only in an active window and on a visible page, so the
    // window is shown and activated and the page chosen before the focus is set. The later
    // assertion stops the test if that did not work.
    form->show();
    form->activateWindow();
    QApplication::setActiveWindow(form.get());
    form->frm1_tabReiter->setActivePageIndex(0);
    form->frm1_grd1_Liste->setRowCount(3);
    form->frm1_grd1_Liste->setFocus();
    ASSERT_TRUE(form->frm1_grd1_Liste->hasFocus());
    const char* items[] = {"frm1_MenuKonfig_OptAllgemein", "frm1_MenuKonfig_OptAnzeige", "frm1_MenuKonfig_OptAuftraege",
                           "frm1_MenuKonfig_OptDrucker",   "frm1_MenuKonfig_OptNetzwerk", "frm1_MenuKonfig_OptPrgstart",
                           "frm1_MenuKonfig_OptSicherheit"};
    // The order of the array fixes the digit: i = 0 sends Ctrl+1 and i = 6 sends Ctrl+7.
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(items[i]);
        // Qt does not trigger an action whose shortcut is ambiguous, so a count of 1 also shows
        // that no other active item claims the same key.
        QSignalSpy ausgeloest(item(items[i]), &QAction::triggered);
        QTest::keyClick(form->frm1_grd1_Liste, Qt::Key(Qt::Key_1 + i), Qt::ControlModifier);
        EXPECT_EQ(ausgeloest.count(), 1);
    }
}

TEST_F(MenueTest, LaptopSubOptionsFollowTheModeAndKeepTheirValues) {
    form->oLaptopMode = false;
    form->oNoAuswahl = true;
    form->oNoSchutz = false;
    // A Tag of 1 marks the click as made by the program, which suppresses the information box; the
    // test sets it for this click only.
    form->frm1_MenuRemote_Laptop->Tag = 1;
    form->frm1_MenuRemote_Laptop->Click();
    EXPECT_TRUE(form->oLaptopMode);
    EXPECT_TRUE(item("frm1_MenuRemote_Auswahl")->isEnabled());
    EXPECT_TRUE(item("frm1_MenuRemote_Auswahl")->Checked());
    item("frm1_MenuRemote_Schutz")->Click();
    EXPECT_TRUE(form->oNoSchutz);
    EXPECT_TRUE(item("frm1_MenuRemote_Schutz")->Checked());
    EXPECT_EQ(svc.count("MessageBox"), 0);  // called by the program: no information

    form->frm1_MenuRemote_Laptop->Click();  // a user's switch off
    EXPECT_FALSE(item("frm1_MenuRemote_Auswahl")->isEnabled());
    EXPECT_FALSE(item("frm1_MenuRemote_Schutz")->isEnabled());
    // Switching the mode off greys the sub-options but must not clear them, so the choice is still
    // there when the mode comes back.
    EXPECT_TRUE(form->oNoAuswahl);
    EXPECT_TRUE(form->oNoSchutz);
}

TEST_F(MenueTest, StatusFilters) {
    // The clicks build on each other without a reset. After "Off" leaves status 3 alone, "Erl" has
    // to clear 3 as well as set 1, and "AlleAn" starts from the empty state left by "AlleAus".
    form->oStatusZeigen.fill(true);
    const struct {
        const char* name;
        int allein;  // the one status shown; 0 all, -1 none
    } faelle[] = {{"frm1_MenuStatus_AnzgOff", 3}, {"frm1_MenuStatus_AnzgErl", 1}, {"frm1_MenuStatus_AnzgGes", 8},
                  {"frm1_MenuStatus_AnzgAlleAus", -1}, {"frm1_MenuStatus_AnzgAlleAn", 0}};
    for (const auto& f : faelle) {
        item(f.name)->Click();
        // Statuses run from 1 to 8 and are used directly as index; element 0 is not looked at.
        for (int s = 1; s <= 8; ++s)
            EXPECT_EQ(form->oStatusZeigen[size_t(s)], f.allein == 0 || f.allein == s) << f.name << " " << s;
    }
}

TEST_F(MenueTest, StatusItemsShowTheirOwnPictures) {
    const char* const namen[] = {"frm1_MenuStatus_AnzgErl", "frm1_MenuStatus_AnzgIna", "frm1_MenuStatus_AnzgOff",
                                 "frm1_MenuStatus_AnzgSto", "frm1_MenuStatus_AnzgTei", "frm1_MenuStatus_AnzgWar",
                                 "frm1_MenuStatus_AnzgWei", "frm1_MenuStatus_AnzgGes"};
    QList<QImage> gesehen;
    for (const char* name : namen) {
        vcl::TMenuItem* m = item(name);
        ASSERT_NE(m, nullptr) << name;
        ASSERT_NE(m->Images(), nullptr) << name;
        const QImage bild = m->Images()->GetBitmap(m->ImageIndex()).toImage();
        ASSERT_FALSE(bild.isNull()) << name;
        // A picture missing from the list would show as its placeholder, so one is made for the
        // same index and size. Both sides are converted to one format, because QImage also
        // compares formats.
        const QImage platzhalter =
            vcl::TImageList::placeholder(m->ImageIndex(), bild.width(), bild.height()).toImage();
        EXPECT_NE(bild.convertToFormat(QImage::Format_ARGB32), platzhalter.convertToFormat(QImage::Format_ARGB32))
            << name;
        // Compared with the pictures of the items before it, so two statuses sharing a picture
        // fail at the second one.
        EXPECT_FALSE(gesehen.contains(bild)) << name << " looks like another status";
        gesehen << bild;
        // and the menu shows it
        ASSERT_FALSE(m->icon().isNull()) << name;
        EXPECT_EQ(m->icon().pixmap(bild.size()).toImage().convertToFormat(QImage::Format_ARGB32),
                  bild.convertToFormat(QImage::Format_ARGB32))
            << name;
    }
}

TEST_F(MenueTest, EditorCommandsAndRights) {
    // Debug mode is what adds `-debug` to the arguments of both programs started below.
    form->oDebug = true;
    item("frm1_MenuDB_SQLSuche")->Click();
    ASSERT_NE(svc.last("StartProgram"), nullptr);
    EXPECT_TRUE(svc.last("StartProgram")->caption.startsWith(form->zProgrammPfad + "Velmora_Pelsamo"));
    EXPECT_EQ(svc.last("StartProgram")->args, (QStringList{"-table=\"auftraege\"", "-sqlsuche", "-debug"}));

    svc.clear();
    item("frm1_MenuDB_Konfig")->Click();
    EXPECT_TRUE(svc.lastMessage().endsWith("mit 'tavrin_kortavel_4' an."));
    EXPECT_EQ(svc.last("StartProgram")->args, QStringList{"-debug"});

    // without the rights: the refusal and nothing started
    form->zBenutzerAktuell = "|Kunde|x|0000000000000000000000000000000000000000000000000000000000000000|";
    svc.clear();
    item("frm1_MenuDB_SQLSuche")->Click();
    item("frm1_MenuDB_Konfig")->Click();
    EXPECT_EQ(svc.count("StartProgram"), 0);
    // One refusal for each of the two clicks.
    EXPECT_EQ(svc.count("MessageBox"), 2);
}

TEST_F(MenueTest, ProgramInformation) {
    // The box takes its numbers from the Tag of a label and of a menu item, and the PC name from a
    // caption, so the test plants recognisable values there.
    form->zProgramm = "Tavrin_Kortavel 4";
    form->zVersion = "1.30.1209";
    form->frm1_lblAufGes->Tag = 42;
    form->frm1_MenuZusatz_Clienten->Tag = 3;
    form->frm1_lblPCName->setCaption("pc7");
    item("frm1_MenuHilfe_Information")->Click();
    EXPECT_EQ(svc.lastMessage(), "Tavrin_Kortavel 4   V1.30.1209\r\rAufträge    \t: 42\rClienten    \t: 3\r\r"
                                 "Datum       \t: unbekannt\rUpdate?     \t: noch nicht erfolgt\r\rEigener PC  \t: pc7\r");
    {
        // The folder may not exist yet, and the path already ends in a separator. The block ends
        // the life of the ini object before the second click reads the file.
        QDir().mkpath(form->zKundePfad);
        vcl::TIniFile ini(form->zKundePfad + "kunde.ini");
        ini.WriteString("Kunde", "Datum", "07.03.2009 14:05:09");
        ini.WriteBool("Kunde", "Update", true);
    }
    item("frm1_MenuHilfe_Information")->Click();
    EXPECT_TRUE(svc.lastMessage().contains("Datum       \t: 07.03.2009 14:05:09\rUpdate?     \t: bereits erfolgt"));
}

}  // namespace
