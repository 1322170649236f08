// The tool bar of the main window (buttons, their commands, colours and layout)
// and the status pop-up of the status panel.
#include <QAbstractButton>
#include <QBoxLayout>
#include <QFile>
#include <QSpinBox>

#include "common/hilfe.h"
#include "platform/pdf/pdfansicht.h"
#include "tests/support/test_handbuch.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_menuzeichnen.h"
#include "orders/app/hauptfenster_werkzeugleiste.h"
#include "platform/components_menus.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;
using tk::test::ServicesFixture;
using tk::test::TempFolder;

// Passed to SymbolRegel as the bar's own background. A name that matches no rule gets it back
// unchanged, with black text.
constexpr int kLeisteFenster = vcl::RGB(239, 239, 239);

// The table pins both the colours and the order in which SymbolRegel tries the parts of a name. A
// name that fits two rules takes the earlier one, so reordering the rules would recolour
// "frm1_symMitarbeiterListe". The spelling before the part ("sym", "symb", "Sym") makes no
// difference, but the part itself must match in upper and lower case.
TEST(SymbolFarben, FirstMatchingPartOfTheNameDecides) {
    const int gruen = vcl::RGB(0, 128, 0), gruenH = vcl::RGB(238, 255, 238);
    const struct {
        const char* name;
        int text, hintergrund;
    } faelle[] = {
        {"frm1_symNeu", gruen, gruenH},
        {"frm1_symbArchiv", gruen, gruenH},
        {"frm1_SymSuchen", gruen, gruenH},
        {"frm1_symMitarbeiterListe", gruen, gruenH},  // "Liste" comes before "Mitarbeiter"
        {"frm1_symMitarbeiter", vcl::RGB(128, 128, 0), vcl::RGB(255, 255, 238)},
        {"frm1_symSQL", vcl::RGB(96, 96, 96), vcl::RGB(238, 238, 254)},
        {"frm1_symOptionen", vcl::RGB(96, 96, 96), vcl::RGB(238, 238, 254)},
        {"frm1_symSchutz", vcl::RGB(96, 96, 96), vcl::RGB(239, 239, 222)},
        {"frm1_symHilfe", vcl::RGB(208, 128, 64), vcl::RGB(255, 244, 208)},
        {"frm1_symDebug", vcl::RGB(0, 0, 0), kLeisteFenster},
        {"frm1_symhilfe", vcl::RGB(0, 0, 0), kLeisteFenster},  // compared with their case
    };
    for (const auto& f : faelle) {
        const SymbolFarbe c = SymbolRegel(QString::fromLatin1(f.name), kLeisteFenster);
        EXPECT_EQ(c.text, f.text) << f.name;
        EXPECT_EQ(c.hintergrund, f.hintergrund) << f.name;
        // The name alone gives no frame; frames come only with a state, in SymbolFarbeImZustand.
        EXPECT_FALSE(c.gerahmt) << f.name;
    }
}

// Each case starts from the green colours of "frm1_symNeu", so whatever a state leaves alone still
// shows as green. Held down alone keeps the light green background and adds a red frame; with hot
// set as well, the later state replaces all three colours with blue, the selection colour and
// grey.
TEST(SymbolFarben, StatesApplyInOrderEachOverridingThePrevious) {
    const SymbolFarbe neu = SymbolRegel("frm1_symNeu", kLeisteFenster);
    const int blau = vcl::RGB(0, 0, 255), auswahl = vcl::RGB(166, 202, 240), grau = vcl::RGB(128, 128, 128);
    const int hellgrau = vcl::RGB(238, 238, 238);
    const struct {
        const char* fall;
        // Filled by position: disabled, marked, selected, held down, hot, window disabled. Flags
        // left out keep their defaults, so a field inserted in the middle of SymbolZustand would
        // shift the meaning of the rows below.
        SymbolZustand z;
        int text, hintergrund, rahmen;
        bool gerahmt, ausgegraut;
    } faelle[] = {
        {"normal", {}, vcl::RGB(0, 128, 0), vcl::RGB(238, 255, 238), kLeisteFenster, false, false},
        {"disabled", {true}, grau, hellgrau, kLeisteFenster, false, true},
        {"marked", {false, true}, blau, auswahl, grau, true, false},
        {"selected", {false, false, true}, blau, auswahl, vcl::RGB(0, 128, 0), true, false},
        {"held down", {false, false, false, true}, grau, vcl::RGB(238, 255, 238), vcl::RGB(255, 0, 0), true, false},
        {"held down and hot", {false, false, false, true, true}, blau, auswahl, grau, true, false},
        // hot after disabled frames it again, but the picture stays grey
        {"disabled and hot", {true, false, false, false, true}, blau, auswahl, grau, true, true},
        {"window disabled", {false, false, true, false, true, true}, grau, hellgrau, grau, true, true},
    };
    for (const auto& f : faelle) {
        const SymbolFarbe c = SymbolFarbeImZustand(neu, f.z);
        EXPECT_EQ(c.text, f.text) << f.fall;
        EXPECT_EQ(c.hintergrund, f.hintergrund) << f.fall;
        EXPECT_EQ(c.gerahmt, f.gerahmt) << f.fall;
        // The frame colour counts only when a frame is drawn, so the kLeisteFenster in the two
        // unframed rows is a filler that is not compared.
        if (c.gerahmt) {
            EXPECT_EQ(c.rahmen, f.rahmen) << f.fall;
        }
        // The grey picture is a flag apart from the colours: in "disabled and hot" the text turns
        // blue again while this flag stays set.
        EXPECT_EQ(c.grau, f.ausgegraut) << f.fall;
    }
}

// Both cases use the same rectangle, 72 wide from x = 100, so the differences come from the arrow
// alone.
TEST(SymbolFarben, DropDownButtonsKeepRoomForTheArrow) {
    const SymbolLage knopf = SymbolAnordnung(QRect(100, 0, 72, 44), false);
    EXPECT_EQ(knopf.flaeche, QRect(100, 0, 72, 44));
    // Centred across the button: half of 72 is 36, less 8 for half the picture, which gives x =
    // 128.
    EXPECT_EQ(knopf.bild, QPoint(100 + 36 - 8, 5));
    EXPECT_EQ(knopf.text, QRect(100, 30, 72, 16));
    EXPECT_TRUE(knopf.pfeil.isNull());

    const SymbolLage klapp = SymbolAnordnung(QRect(100, 0, 72, 44), true);
    EXPECT_EQ(klapp.flaeche, QRect(100, 0, 72, 44));  // the whole button is filled
    // Picture and caption are centred in the 57 pixels left of the arrow, not in the whole button.
    // 57 / 2 is 28 in integers, so the picture starts at x = 120.
    EXPECT_EQ(klapp.bild, QPoint(100 + 57 / 2 - 8, 5));
    EXPECT_EQ(klapp.text.width(), 57);
    // The arrow takes the last 14 pixels: 100 + 72 - 14 = 158. The caption's 57 pixels end before
    // 157, which leaves one column free between them.
    EXPECT_EQ(klapp.pfeil, QRect(158, 0, 14, 44));
}

// The number goes in before the tab, because the part after it is the shortcut and has to stay
// last. A tag of 9999 marks a title, which keeps its text even in debug mode, and a missing
// picture is still reported as -1.
TEST(MenueText, DebugModeShowsTheImageNumberExceptOnTitles) {
    const struct {
        const char* text;
        int bild, tag;
        bool debug;
        const char* erwartet;
    } faelle[] = {
        {"&Neu", 28, 0, false, "&Neu"},
        {"&Neu", 28, 0, true, "&Neu (iSymb: 28)"},
        {"&Neu\tF5", 28, 0, true, "&Neu (iSymb: 28)\tF5"},
        {"Ohne Bild", -1, 0, true, "Ohne Bild (iSymb: -1)"},
        {"&Datei", 3, 9999, true, "&Datei"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(MenueText(QString::fromUtf8(f.text), f.bild, f.tag, f.debug), QString::fromUtf8(f.erwartet)) << f.text;
}

class WerkzeugleisteTest : public ServicesFixture {
protected:
    TempFolder programm{true};
    std::unique_ptr<TForm1> form;

    // The base class comes first so that the test services are in place when the window is built.
    // The row of 1s in the user record grants the rights; ButtonsRunTheirCommands swaps in zeros
    // to provoke a refusal.
    void SetUp() override {
        ServicesFixture::SetUp();
        form = std::make_unique<TForm1>();
        form->OrdnerAbleiten(programm.path());
        form->zBenutzerAktuell = "|Anna|x|1111111111111111111111111111111111111111111111111111111111111111111111111|";
    }
    // The reverse of SetUp: the window goes while the services it was built on still exist.
    void TearDown() override {
        form.reset();
        ServicesFixture::TearDown();
    }
    // Reads the layout rather than the child list, so the names come in the order shown. Entries
    // without a widget, such as spacing, are skipped, but hidden buttons are included.
    QStringList Leiste() const {
        QStringList namen;
        auto* l = form->frm1_tlbSymbole->layout();
        for (int i = 0; i < l->count(); ++i)
            if (QWidget* w = l->itemAt(i)->widget()) namen << w->objectName();
        return namen;
    }
    // Gives null for a name no speed button has. The tests use the result directly, so the name
    // must match exactly, including case.
    vcl::TSpeedButton* knopf(const char* name) {
        return form->frm1_tlbSymbole->findChild<vcl::TSpeedButton*>(QString::fromLatin1(name));
    }
};

TEST_F(WerkzeugleisteTest, ButtonsInOrderEachWithPictureCaptionAndCommand) {
    ASSERT_EQ(form->findComponent<QWidget>("frm1_tlbSymbole"), form->frm1_tlbSymbole);
    EXPECT_EQ(Leiste(), (QStringList{"frm1_symNeu", "frm1_symKopieren", "frm1_symVerschieben", "frm1_symAuswertung",
                                     "frm1_symListe", "frm1_SymSuchen", "frm1_symbArchiv", "frm1_symMitarbeiter",
                                     "frm1_symSQL", "frm1_symOptionen", "frm1_symSchutz", "frm1_symHilfe",
                                     "frm1_symDebug", "frm1_symTrenner90", "frm1_panLogo"}));
    for (vcl::TSpeedButton* b : form->frm1_tlbSymbole->findChildren<vcl::TSpeedButton*>()) {
        const QString n = b->objectName();
        // The picture number must be a valid index into frm1_imgSymbole, from 0 to Count() - 1.
        // The loop covers the hidden debug button too.
        EXPECT_GE(SymbolBild(n), 0) << n.toStdString();
        EXPECT_LT(SymbolBild(n), form->frm1_imgSymbole->Count()) << n.toStdString();
        EXPECT_FALSE(b->text().isEmpty()) << n.toStdString();
        EXPECT_TRUE(bool(b->OnClick)) << n.toStdString();  // nothing only looks alive
    }
    EXPECT_EQ(knopf("frm1_symSQL")->Caption(), "S&QL Suche");
    EXPECT_EQ(knopf("frm1_symSchutz")->Hint(), "Zugriff/Benutzerwechsel");
    // Hidden, yet still in the layout, which is why Leiste() lists it above.
    EXPECT_FALSE(knopf("frm1_symDebug")->Visible());
    EXPECT_TRUE(knopf("frm1_symHilfe")->Visible());
}

TEST_F(WerkzeugleisteTest, ButtonsRunTheirCommands) {
    // the manual
    const common::HilfeProgramm hilfe = common::HilfeDesProgramms();
    // The file has to lie where the help command looks for it, so the path is built from the same
    // program data.
    const QString handbuch = hilfe.programmPfad + "Handbuch_" + hilfe.programmName + ".pdf";
    ASSERT_TRUE(tk::test::HandbuchAnlegen(handbuch, QString(), {"Reiter Liste"}));
    knopf("frm1_symHilfe")->Click();
    ASSERT_NE(vcl::PdfFenster(handbuch), nullptr);
    EXPECT_EQ(vcl::PdfFenster(handbuch)->findChild<QSpinBox*>("pdf_spnSeite")->value(), 2);  // the contents
    // Closes the viewer so that its window does not stay open into the next steps.
    tk::test::PdfFensterSchliessen();

    // the SQL search in the database editor
    svc.clear();
    knopf("frm1_symSQL")->Click();
    ASSERT_NE(svc.last("StartProgram"), nullptr);
    EXPECT_EQ(svc.last("StartProgram")->args, (QStringList{"-table=\"auftraege\"", "-sqlsuche"}));

    // through the menu item: the extended search checks its right first
    svc.clear();
    // Changed after the window was built, so the refusal shows that the right is checked at the
    // click and not only at start-up.
    form->zBenutzerAktuell = "|Kunde|x|0000000000000000000000000000000000000000000000000000000000000000000000000|";
    knopf("frm1_SymSuchen")->Click();
    EXPECT_EQ(svc.count("StartProgram"), 0);
    EXPECT_EQ(svc.count("MessageBox"), 1);  // the refusal
}

TEST_F(WerkzeugleisteTest, DropDownMenusHoldTheBuiltListAndEmployeeCommands) {
    ASSERT_NE(form->frm1_popListen, nullptr);
    ASSERT_NE(form->frm1_popMitarbeiter, nullptr);
    // each drop-down item stands for an enabled, bound item of the main menu
    for (vcl::TPopupMenu* pop : {form->frm1_popListen, form->frm1_popMitarbeiter}) {
        EXPECT_GT(pop->Count(), 0) << pop->Name().toStdString();
        for (int i = 0; i < pop->Count(); ++i) EXPECT_TRUE(bool(pop->Items(i)->OnClick));
    }
    EXPECT_EQ(form->frm1_popListen->Items(0)->Caption(), "&Komplette Liste...");
    QStringList mitarbeiter;
    for (int i = 0; i < form->frm1_popMitarbeiter->Count(); ++i)
        mitarbeiter << form->frm1_popMitarbeiter->Items(i)->Caption();
    // Compares the whole list, so an added, missing or moved entry fails as well.
    EXPECT_EQ(mitarbeiter, (QStringList{"&Eingabe...", "&User...", "&Statistik..."}));
}

TEST_F(WerkzeugleisteTest, FollowsTheWindowModeAndKeepsTheWindowWidth) {
    // The click handler takes the mode from the button's Tag, so the Tag must be set before each
    // call: 11 for editing, 0 for back to normal.
    form->frm1_btnMarkieren->Tag = 11;  // an order is edited
    form->frm1_btnMarkierenClick(form->frm1_btnMarkieren);
    EXPECT_FALSE(knopf("frm1_symOptionen")->isEnabled());
    EXPECT_FALSE(knopf("frm1_symKopieren")->isEnabled());
    form->frm1_btnMarkieren->Tag = 0;
    form->frm1_btnMarkierenClick(form->frm1_btnMarkieren);
    EXPECT_TRUE(knopf("frm1_symOptionen")->isEnabled());
    EXPECT_TRUE(knopf("frm1_symKopieren")->isEnabled());

    // neither the bar, with every button and the logo wider than the window's smallest
    // width, nor the status menu's image makes the window wider
    knopf("frm1_symDebug")->show();
    form->frm1_symTrenner90->show();
    form->frm1_panLogo->show();
    // Measured with everything showing, then again with the bar and the image hidden. Equal widths
    // mean that neither of them contributes to the window's minimum.
    const int breite = form->minimumSizeHint().width();
    form->frm1_tlbSymbole->hide();
    form->frm1_imgPopStatus->hide();
    EXPECT_EQ(form->minimumSizeHint().width(), breite);
}

TEST_F(WerkzeugleisteTest, StatusPopupSwitchesTheStatusesAndOpensTheFilter) {
    vcl::TPopupMenu* pop = form->frm1_popStatus;
    ASSERT_NE(pop, nullptr);
    ASSERT_NE(form->frm1_imgPopStatus, nullptr);
    EXPECT_EQ(form->frm1_imgPopStatus->Hint(), "Statusmenü");
    EXPECT_EQ(form->frm1_imgPopStatus->parentWidget(), form->frm1_panStatus);
    QStringList captions;
    for (int i = 0; i < pop->Count(); ++i) captions << pop->Items(i)->Caption();
    // The order matters beyond the look: the checks below address the entries by their position.
    EXPECT_EQ(captions, (QStringList{"Nur Status &Erledigt...", "Nur Status &In Arbeit...", "Nur Status &Offen",
                                     "Nur Status &Storniert...", "Nur Status &Teilerledigt...", "Nur Status &Wartet...",
                                     "Nur Status Weite&rgeleitet...", "Nur Status &Gesperrt...",
                                     "Jeden Status an&zeigen", "Jeden Status ausb&lenden",
                                     "Filter im Reiter 'Liste'"}));
    // The first eight entries belong to statuses 1 to 8, so entry i carries picture i + 1.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(pop->Items(i)->ImageIndex(), i + 1);
        EXPECT_EQ(pop->Items(i)->Images(), form->frm1_imgSymboleS);
    }
    for (int i = 0; i < pop->Count(); ++i) EXPECT_TRUE(pop->Items(i)->isEnabled()) << i;

    const struct {
        int punkt;
        int allein;  // the one status shown; 0 all, -1 none
    } faelle[] = {{2, 3}, {7, 8}, {9, -1}, {8, 0}, {0, 1}};
    // The cases run on one window, each starting from what the last one left. Entry 9 hides every
    // status, entry 8 must then bring all of them back, and entry 0 must narrow that to status 1
    // again.
    for (const auto& f : faelle) {
        pop->Items(f.punkt)->Click();
        // Statuses count from 1, so element 0 is left out. With allein at -1 no s matches and each
        // flag must be off; with 0 each must be on.
        for (int s = 1; s <= 8; ++s)
            EXPECT_EQ(form->oStatusZeigen[size_t(s)], f.allein == 0 || f.allein == s) << f.punkt << " " << s;
    }

    // The last entry changes no status selection here but opens the filter panel and brings page 0
    // to the front.
    pop->Items(10)->Click();
    EXPECT_TRUE(form->frm1_pan1_Filter->Visible());
    EXPECT_EQ(form->frm1_tabReiter->ActivePageIndex(), 0);
}

}  // namespace
