// The pictures of the main window's pages and panels: each page's help opens the
// manual at its chapter (F1 too), the laptop pictures show and switch the mode,
// the database panel's pictures run their commands, the debug switch reaches the
// dialogs with its shortcuts, and the edit menu's direct search and number copy.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include "common/hilfe.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/forms.h"
#include "platform/components.h"
#include "platform/inifile.h"
#include "platform/pdf/pdfansicht.h"
#include "platform/textfile.h"
#include "tests/support/benutzer_rechte.h"
#include "tests/support/test_fixture.h"
#include "tests/support/test_handbuch.h"

namespace {

using namespace kortavel;
using tk::test::ServicesFixture;
using tk::test::TempFolder;
using tk::test::kAnnaMitAllenRechten;

// Gives each test a fresh main window whose folders are derived from a temporary program folder.
// What the window asks of the outside, such as opening a document or showing a box, is read back
// from svc.
class SeitenBilderTest : public ServicesFixture {
protected:
    TempFolder programm{true};
    std::unique_ptr<TForm1> form;

    // The services are set up before the form is built, and the folders are derived before a test
    // reads paths such as zTempPfad or zBerichtePfad from the form. The user set here is the
    // default; a test may replace it.
    void SetUp() override {
        ServicesFixture::SetUp();
        form = std::make_unique<TForm1>();
        form->OrdnerAbleiten(programm.path());
        form->zBenutzerAktuell = kAnnaMitAllenRechten;
    }
    // Runs in the reverse order of the setup: the manual windows close first, then the form goes,
    // and the services end last, so the form is destroyed while they still stand.
    void TearDown() override {
        tk::test::PdfFensterSchliessen();
        form.reset();
        ServicesFixture::TearDown();
    }
    // Returns null for an unknown name, so tests check the result where a missing picture should
    // be reported rather than crash.
    vcl::TImage* bild(const char* name) const { return form->findComponent<vcl::TImage>(QString::fromLatin1(name)); }
    vcl::TMenuItem* item(const char* name) const {
        return form->findComponent<vcl::TMenuItem>(QString::fromLatin1(name));
    }
    // Focus and mouse tests need a visible, active window. Setting the active window in
    // QApplication directly is what lets hasFocus become true without waiting for the window
    // manager.
    void zeigen() {
        form->show();
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
    }
};

// Writes a small manual with its topic file, clicks each picture and compares the page shown in
// the viewer with the page HilfeSeite finds for that chapter in the same topic file.
TEST_F(SeitenBilderTest, EveryPagesHelpOpensTheManualAtItsChapter) {
    const struct {
        const char* bild;
        const char* thema;
    } faelle[] = {{"frm1_img1_Hilfe", "Reiter Liste"},   {"frm1_img1_FilterHilfe", "Reiter Liste"},
                  {"frm1_img2_Hilfe", "Reiter Daten"},   {"frm1_img3_Hilfe", "Reiter Auftrag"},
                  {"frm1_img4_Hilfe", "Reiter Zuordnung"}, {"frm1_img5_Hilfe", "Reiter Termine"},
                  {"frm1_img6_Hilfe", "Reiter Historie"}, {"frm1_img8_Hilfe", "Reiter Eingang"},
                  {"frm1_img9_Hilfe", "Reiter Journal"}};
    const common::HilfeProgramm hilfe = common::HilfeDesProgramms();
    // The manual lies where the help itself looks for it, in the path from HilfeDesProgramms, not
    // in the fixture's temporary folder.
    const QString pdf = hilfe.programmPfad + "Handbuch_" + hilfe.programmName + ".pdf";
    form->zHilfeThemen = "Hilfethemen_TK4.txt";
    // Two chapters that no picture leads to come first. The nine rows add eight different topics,
    // because "Reiter Liste" occurs twice, so the manual gets ten chapters.
    QStringList kapitel{"Einleitung", "Reiter Übersicht"};
    for (const auto& f : faelle) kapitel << QString::fromUtf8(f.thema);
    kapitel.removeDuplicates();
    QString fehler;
    ASSERT_TRUE(tk::test::HandbuchAnlegen(pdf, hilfe.programmPfad + "Hilfethemen_TK4.txt", kapitel, &fehler))
        << fehler.toStdString();
    QStringList zeilen;
    ASSERT_TRUE(vcl::ReadLines(hilfe.programmPfad + "Hilfethemen_TK4.txt", zeilen));
    // Looks the window up anew on each call and gives -1 when no manual is open, so a click
    // without effect shows as a wrong page instead of a crash.
    auto seite = [&] {
        QWidget* f = vcl::PdfFenster(pdf);
        return f ? f->findChild<QSpinBox*>("pdf_spnSeite")->value() : -1;
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.bild);
        vcl::TImage* b = bild(f.bild);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Hint(), "Onlinehilfe");
        ASSERT_TRUE(b->OnClick);
        b->OnClick(b);
        EXPECT_EQ(seite(), common::HilfeSeite(zeilen, QString::fromUtf8(f.thema)));
    }
    // If HilfeSeite gave the same page for every topic, the comparisons in the loop would prove
    // nothing. This shows that at least two chapters differ.
    EXPECT_GT(common::HilfeSeite(zeilen, "Reiter Journal"), common::HilfeSeite(zeilen, "Reiter Liste"));

    // F1 ("&Hilfe...") is the help of the page shown
    vcl::TMenuItem* f1 = item("frm1_menuHilfe_Online");
    EXPECT_EQ(f1->shortcut(), QKeySequence(Qt::Key_F1));
    // Two pages are enough to show that the topic follows the active tab: index 0 expects the list
    // chapter, index 4 the one for appointments.
    for (int p : {0, 4}) {
        form->frm1_tabReiter->setActivePageIndex(p);
        f1->Click();
        EXPECT_EQ(seite(), common::HilfeSeite(zeilen, p == 0 ? "Reiter Liste" : "Reiter Termine")) << p;
    }
    // The manual has to appear in the program's own viewer, so no request to open a document or
    // start a program may have been recorded.
    EXPECT_EQ(svc.count("OpenDocument") + svc.count("StartProgram"), 0);
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.messages().join(" // ").toStdString();
}

TEST_F(SeitenBilderTest, WebSiteAddressIsASetting) {
    vcl::TMenuItem* internet = item("frm1_MenuHilfe_Internet");
    ASSERT_NE(internet, nullptr);
    EXPECT_EQ(internet->text(), "S&oftware im Internet...");
    // Nothing has been written to the settings yet, so this click shows the built-in address.
    internet->Click();
    ASSERT_NE(svc.last("OpenDocument"), nullptr);
    EXPECT_EQ(svc.last("OpenDocument")->text, "https://www.velmora.de/");
    QDir().mkpath(form->zKundePfad);
    // The same form is used again afterwards, so the second click proves that the setting is read
    // at the click and not just when the form is created.
    vcl::TIniFile(form->zIniDatei).WriteString("Hilfe", "Internet", "https://service.example.org/tk4");
    internet->Click();
    EXPECT_EQ(svc.last("OpenDocument")->text, "https://service.example.org/tk4");
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.messages().join(" // ").toStdString();

    // no program here opens it: the user is told, with the address
    svc.startAnswer = false;
    internet->Click();
    EXPECT_TRUE(svc.lastMessage().startsWith("Die Adresse kann nicht geöffnet werden:")) << svc.lastMessage().toStdString();
    EXPECT_TRUE(svc.lastMessage().contains("https://service.example.org/tk4"));
}

// Extern -> Frontend-Meldungen names the folder it speaks of and opens it; a
// folder the installation lacks, or one nothing here opens, is said.
TEST_F(SeitenBilderTest, TheFrontEndSampleNamesItsFolder) {
    vcl::TMenuItem* frontend = item("frm1_MenuFrontEnd");
    ASSERT_NE(frontend, nullptr);
    // The expected folder is built from the form's own program path, and each message in the table
    // must contain it in full.
    const QString ordner = form->zProgrammPfad + "Frontend_TK4";
    const struct {
        const char* fall;
        bool vorhanden, oeffnet;
        QStringList meldungen;
    } faelle[] = {
        {"missing", false, true, {"Das PHP Beispielscript ist in dieser Installation nicht vorhanden."}},
        {"present", true, true, {"Sie finden im folgenden Ordner ein PHP Beispiel-"}},
        {"present, nothing opens it",
         true,
         false,
         {"Sie finden im folgenden Ordner ein PHP Beispiel-", "Der Ordner bzw. die Datei kann nicht geöffnet werden:"}},
    };
    // The order of the rows matters: the folder created for the second row stays for the third, so
    // the row that needs it missing has to come first.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        if (f.vorhanden) {
            ASSERT_TRUE(QDir().mkpath(ordner));
        }
        svc.clear();
        svc.startAnswer = f.oeffnet;
        frontend->Click();
        const QStringList meldungen = svc.messages();
        // Stops here if the counts differ, because the loop below uses the same index for both
        // lists.
        ASSERT_EQ(meldungen.size(), f.meldungen.size()) << meldungen.join(" // ").toStdString();
        for (int i = 0; i < meldungen.size(); ++i) {
            EXPECT_TRUE(meldungen[i].startsWith(f.meldungen[i])) << meldungen[i].toStdString();
            EXPECT_TRUE(meldungen[i].contains(ordner)) << meldungen[i].toStdString();
        }
        // With the folder missing no attempt to open it may be made, so the value of oeffnet has
        // no effect in the first row.
        EXPECT_EQ(svc.count("OpenDocument"), f.vorhanden ? 1 : 0);
    }
}

// The items that open a folder for the user say so when it is missing, or when
// nothing here opens it, instead of doing nothing.
TEST_F(SeitenBilderTest, FolderItemsNameAFolderTheyCannotOpen) {
    // The folders are taken from the form because they depend on the temporary program path of
    // this run.
    const struct {
        const char* item;
        QString ordner;
        int vorab;  // boxes the item shows before it opens the folder
    } faelle[] = {
        {"frm1_MenuOrdnerBerichte", form->zBerichtePfad, 0},
        {"frm1_MenuOrdnerUpdate", form->zUpdatePfad, 0},
        {"frm1_MenuVorlage_Ordner2", form->zVorlagenPfad, 0},
        {"frm1_MenuHilfe_UpdManuell", form->zUpdatePfad, 1},    // where to copy the files
        {"frm1_MenuBerichtAuftraege", form->zBerichtePfad, 1},  // no month file: look in the folder? Yes
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.item);
        vcl::TMenuItem* menue = item(f.item);
        ASSERT_NE(menue, nullptr);
        ASSERT_TRUE(menue->isEnabled());
        // The missing case runs first and the folder is created for the second round. Removing a
        // folder that does not exist counts as success in Qt, so the first round needs no check
        // beforehand.
        for (bool vorhanden : {false, true}) {
            SCOPED_TRACE(vorhanden ? "present, nothing opens it" : "missing");
            if (vorhanden)
                ASSERT_TRUE(QDir().mkpath(f.ordner));
            else
                ASSERT_TRUE(QDir(f.ordner).removeRecursively());
            svc.clear();
            svc.startAnswer = false;
            menue->Click();
            const QStringList meldungen = svc.messages();
            // The notice about the folder comes after the item's own boxes. For
            // frm1_MenuHilfe_UpdManuell that makes 1 + 1 = 2 messages, for frm1_MenuOrdnerBerichte
            // 0 + 1 = 1.
            ASSERT_EQ(meldungen.size(), f.vorab + 1) << meldungen.join(" // ").toStdString();
            EXPECT_TRUE(meldungen.last().startsWith(vorhanden ? "Der Ordner bzw. die Datei kann nicht geöffnet werden:"
                                                              : "Der Ordner bzw. die Datei ist nicht vorhanden:"))
                << meldungen.last().toStdString();
            EXPECT_TRUE(meldungen.last().contains(f.ordner)) << meldungen.last().toStdString();
            // A missing folder must be noticed before the open request; a present one is requested
            // once and the refusal then reported.
            EXPECT_EQ(svc.count("OpenDocument"), vorhanden ? 1 : 0);
        }
        // The update and report folders each serve two rows, so a row leaves nothing behind for a
        // later one.
        ASSERT_TRUE(QDir(f.ordner).removeRecursively());
    }
}

TEST_F(SeitenBilderTest, LaptopPicturesShowTheModeAndSwitchIt) {
    vcl::TImage* ecke = bild("frm1_imgLaptop");
    vcl::TImage* liste = bild("frm1_img1_Laptop");
    ASSERT_NE(ecke, nullptr);
    ASSERT_NE(liste, nullptr);
    // beside the page tabs, so every page shows it; the other on the list page
    ASSERT_NE(form->frm1_tabReiter->cornerWidget(Qt::TopRightCorner), nullptr);
    EXPECT_TRUE(form->frm1_tabReiter->cornerWidget(Qt::TopRightCorner)->isAncestorOf(ecke));
    EXPECT_TRUE(form->frm1_tabListe->isAncestorOf(liste));

    // Sets a known start, since the click toggles the mode. Switching on explains the mode in a
    // box, switching off must stay silent.
    form->oLaptopMode = false;
    ecke->OnClick(ecke);
    EXPECT_TRUE(form->oLaptopMode);
    EXPECT_TRUE(svc.lastMessage().startsWith("Im Laptopmodus gilt folgendes:"));
    EXPECT_EQ(form->iZyklusE, 120);
    // Both pictures have to follow whichever of them was clicked. The hint names what the next
    // click will do, not the present mode, so it reads "deaktivieren" while the mode is on.
    for (vcl::TImage* b : {ecke, liste}) {
        EXPECT_EQ(b->Hint(), "Laptopmodus deaktivieren");
        EXPECT_EQ(b->ImageIndex(), 127);
    }
    svc.clear();
    // Switches back with the other picture, which shows that both work on the same mode.
    liste->OnClick(liste);
    EXPECT_FALSE(form->oLaptopMode);
    EXPECT_TRUE(svc.messages().isEmpty());
    EXPECT_EQ(form->iZyklusT, 30);
    for (vcl::TImage* b : {ecke, liste}) {
        EXPECT_EQ(b->Hint(), "Laptopmodus aktivieren");
        EXPECT_EQ(b->ImageIndex(), 126);
    }
}

TEST_F(SeitenBilderTest, DatabasePanelPicturesRunTheirCommands) {
    // The status document is written into this folder, so it has to exist before the first click.
    QDir().mkpath(form->zTempPfad);
    const QString dokument = form->zTempPfad + "Datenbank_Status.rtf";
    for (const char* name : {"frm1_img2_DBStatus", "frm1_imgDB_Status"}) {
        // Without clearing, the request left by the first picture would satisfy the check for the
        // second.
        svc.clear();
        vcl::TImage* b = bild(name);
        ASSERT_NE(b, nullptr) << name;
        b->OnClick(b);
        ASSERT_NE(svc.last("OpenDocument"), nullptr) << name;
        EXPECT_EQ(svc.last("OpenDocument")->text, dokument);
    }
    // a double click on the log does the same
    svc.clear();
    zeigen();
    // Brings up the database panel first, so the log can receive the click. The click goes to the
    // viewport because a Qt scroll area takes its mouse events there.
    form->frm1_imgDBEinblendenClick(nullptr);
    QTest::mouseDClick(form->frm1_rtf1_Status->viewport(), Qt::LeftButton);
    ASSERT_NE(svc.last("OpenDocument"), nullptr);
    EXPECT_EQ(svc.last("OpenDocument")->text, dokument);
    // The open request is merely recorded, so the file itself is checked to show that it was
    // really written.
    EXPECT_TRUE(QFileInfo::exists(dokument));

    svc.clear();
    bild("frm1_imgPelsamo")->OnClick(bild("frm1_imgPelsamo"));
    EXPECT_TRUE(svc.lastMessage().endsWith("mit 'tavrin_kortavel_4' an."));
    ASSERT_NE(svc.last("StartProgram"), nullptr);
    EXPECT_TRUE(svc.last("StartProgram")->caption.startsWith(form->zProgrammPfad + "Velmora_Pelsamo"));
}

// Sets oDebug by hand, runs the menu handler and checks that the main window and the dialogs
// follow, first on and then off, so hiding is tested on controls that were shown before.
TEST_F(SeitenBilderTest, DebugSwitchReachesTheDialogs) {
    // Form3, Form5 and the other dialogs used below are reached through global pointers. They have
    // to be created before the switch runs and are released at the end of the test.
    DialogeAnlegen(form.get());
    form->zProgramm = "Tavrin_Kortavel 4";
    // no right 1: the Journal page only in debug mode
    form->zBenutzerAktuell = "|Eva|x|0" + QString(99, u'1') + "|";
    for (bool an : {true, false}) {
        SCOPED_TRACE(an);
        form->oDebug = an;
        // Each round starts with a statement as the title: debug mode must leave it alone, normal
        // mode must replace it with zProgramm.
        form->setWindowTitle("SELECT * FROM auftraege");
        // With the tag at 99 the handler is expected to keep oDebug as it was set and carry it to
        // the controls, not to toggle it. The tag is set again before each call.
        item("frm1_MenuDebugmodus")->Tag = 99;
        form->frm1_MenuDebugmodusClick(nullptr);
        EXPECT_EQ(form->oDebug, an);
        EXPECT_EQ(item("frm1_MenuDebugmodus")->Checked(), an);
        const struct {
            QWidget* form;
            const char* name;
        } controls[] = {{form.get(), "frm1_edAuftrag"},  {form.get(), "frm1_btn2_Eingabe"}, {form.get(), "frm1_lblAufGes"},
                        {Form5, "frm5_lb1_DBDaten"},     {Form6, "frm6_edSuchen"},         {Form17, "frm17_grdErinnerte"},
                        {Form16, "frm16_rtf2_Pseudo"},   {Form3, "frm3_grdK_Orte_Daten"}};
        for (const auto& c : controls) {
            auto* w = c.form->findChild<QWidget*>(QString::fromLatin1(c.name));
            ASSERT_NE(w, nullptr) << c.name;
            // The dialogs are not shown here, so isVisible would be false for their controls even
            // in debug mode. isHidden tells whether the control itself was hidden.
            EXPECT_EQ(!w->isHidden(), an) << c.name;
        }
        EXPECT_EQ(item("frm1_MenuDebugPoolE")->isVisible(), an);
        EXPECT_EQ(Form12->height(), an ? 665 : 515);
        // A grid column is hidden by giving it width 0, so the width is what tells the modes
        // apart.
        EXPECT_EQ(Form17->frm17_grdTermine->ColWidths(11), an ? 100 : 0);
        EXPECT_EQ(form->frm1_pan2_Bereich->height(), an ? 150 : 22);
        EXPECT_EQ(form->frm1_tabJournal->TabVisible(), an);
        EXPECT_EQ(form->windowTitle(), an ? "SELECT * FROM auftraege" : "Tavrin_Kortavel 4");
    }
    // with right 1 the Journal page stays outside debug mode
    form->zBenutzerAktuell = kAnnaMitAllenRechten;
    item("frm1_MenuDebugmodus")->Tag = 99;
    form->frm1_MenuDebugmodusClick(nullptr);
    EXPECT_TRUE(form->frm1_tabJournal->TabVisible());
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.lastMessage().toStdString();
    EXPECT_EQ(item("frm1_MenuDebugmodus")->shortcut(), QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace));
    EXPECT_EQ(item("frm1_MenuDebugPoolE")->shortcut(), QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_E));
    DialogeFreigeben();
}

TEST_F(SeitenBilderTest, DirectSearchAndNumberCopy) {
    zeigen();
    // Starts on another page so that the jump to the list page can be seen.
    form->frm1_tabReiter->setActivePageIndex(2);
    form->frm1_edSuche->setText("<Ihre Angabe>");
    vcl::TMenuItem* direkt = item("frm1_MenuBearbeiten_SucheDirekt");
    ASSERT_NE(direkt, nullptr);
    EXPECT_EQ(direkt->text(), "D&irekte Suche");
    direkt->Click();
    EXPECT_EQ(form->frm1_tabReiter->ActivePageIndex(), 0);
    // The old text stays but is selected, so the user's first key replaces it.
    EXPECT_EQ(form->frm1_edSuche->selectedText(), "<Ihre Angabe>");
    EXPECT_TRUE(form->frm1_edSuche->hasFocus());

    // The number is the first field between the pipes and has blanks around it. "| 20240101-0815
    // |Drucker|" must reach the clipboard as "20240101-0815", and the status bar shows the same
    // trimmed form.
    form->frm1_grdAuftrag->setCell(1, 0, "| 20240101-0815 |Drucker|");
    vcl::TImage* nummer = bild("frm1_imgZWNummer");
    ASSERT_NE(nummer, nullptr);
    nummer->OnClick(nummer);
    ASSERT_NE(svc.last("SetClipboardText"), nullptr);
    EXPECT_EQ(svc.last("SetClipboardText")->text, "20240101-0815");
    EXPECT_EQ(form->frm1_stbStatus->Panels(0).Text(), "#Auftragsnummer >20240101-0815< in die Zwischenablage kopiert.");
}

}  // namespace
