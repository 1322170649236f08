// The user administration item opens the configuration dialog on its users page,
// only for a logged-in user with the right; the dialog comes back where it can be seen.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <algorithm>

#include "common/benutzerliste.h"
#include "common/hilfe.h"
#include "platform/pdf/pdfansicht.h"
#include "tests/support/benutzer_rechte.h"
#include "tests/support/test_handbuch.h"
#include "orders/app/hauptfenster.h"
#include "orders/config/hilfebild_stelle.h"
#include "orders/config/konfigdialog.h"
#include "orders/config/anmeldedialog.h"
#include "platform/components.h"
#include "platform/inifile.h"
#include "tests/orders/benutzer_fixture.h"

namespace {

using namespace kortavel;
using common::BenutzerDatei;
using common::BenutzerRecord;
using tk::test::kRechteFehlen;

// Opens the configuration dialog through the main window's menu items or SeiteZeigen and looks at
// it while it counts as shown. The lambda in svc.onShowModal stands in for the modal loop: it gets
// the form, does what a user would do and returns idCancel, so the opening call comes back by
// itself. Tests therefore set the log-in and the lambda first, then open the dialog, then check
// what the lambda noted. The user file and the ini file belong to the fixture, so stored rights
// and positions start out known.
class KonfigRahmenTest : public tk::test::BenutzerFenster {
protected:

    // The base set-up comes first because haupt and its paths are used right after it. A failed
    // write of the user file is fatal here, so the test body does not run without its three users.
    void SetUp() override {
        BenutzerFenster::SetUp();
        haupt->zIniDatei = haupt->zKundePfad + "kunde.ini";
        ASSERT_TRUE(BenutzerDatei(haupt->zKonfigPfad + "benutzer.ini")
                        .Schreiben({BenutzerRecord("Admin", common::PasswortHash("3958"), QString(100, u'1'), ""),
                                    BenutzerRecord("Eva", common::PasswortHash("Eva12345"), recht2(false), ""),
                                    BenutzerRecord("Hans", common::PasswortHash("Hans1234"), recht2(true), "")}));
    }

    // Every right but the administrator's; right 2 as asked.
    static QString recht2(bool gewaehrt) {
        // Position 0 is 0 and positions 2 to 99 are 1; only position 1 changes. recht2(true) gives
        // "011...1" and recht2(false) "001...1", so Hans and Eva differ in that one place.
        QString r = "0" + QString(99, u'1');
        r[1] = gewaehrt ? u'1' : u'0';
        return r;
    }
    // Sets the log-in state directly, without dialog or password. The rights come from the
    // argument, not from the user file, so a test has to pass what it means to check.
    void anmelden(const QString& name, const QString& rechte) {
        haupt->zBenutzerAktuell = BenutzerRecord(name, "", rechte, "");
        haupt->oAngemeldet = true;
    }
    vcl::TMenuItem* item(const char* name) const {
        return haupt->findComponent<vcl::TMenuItem>(QString::fromLatin1(name));
    }
    // The item has to be enabled even for a user who is then refused, as the refusal is expected
    // on the click. A failed ASSERT leaves only this helper, so callers still check the ShowModal
    // count themselves.
    void benutzerKlick() {
        vcl::TMenuItem* m = item("frm1_MenuKonfig_Benutzer");
        ASSERT_NE(m, nullptr);
        ASSERT_TRUE(m->isEnabled());
        m->Click();
    }
};

TEST_F(KonfigRahmenTest, UserAdministrationOpensTheUsersPageForAGrantedUser) {
    // stored too small and beyond the desktop: the dialog comes back usable and visible
    const struct {
        const char* name;
        QString rechte;
        QList<int> gespeichert;  // StartX, StartY, StartB, StartH; empty: no keys
        // For Hans x 5000 falls back to 1 while y 40 stays, and 400x300 grows to 650x500. In the
        // last case -3 and 2000 both become 1, and 950x520 is large enough to stay. Without keys
        // the dialog takes 5, 5, 900, 600.
        QRect erwartet;
    } faelle[] = {{"Admin", QString(100, u'1'), {}, QRect(5, 5, 900, 600)},
                  {"Hans", recht2(true), {5000, 40, 400, 300}, QRect(1, 40, 650, 500)},
                  {"Admin", QString(100, u'1'), {-3, 2000, 950, 520}, QRect(1, 1, 950, 520)}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Closing the dialog in the case before stored its position in this file; without the
        // removal a case would not start from its own keys.
        QFile::remove(haupt->zIniDatei);
        if (!f.gespeichert.isEmpty()) {
            vcl::TIniFile ini(haupt->zIniDatei);
            const char* keys[] = {"StartX", "StartY", "StartB", "StartH"};
            for (int i = 0; i < 4; ++i) ini.WriteInteger("Konfig", keys[i], f.gespeichert[i]);
            ASSERT_TRUE(ini.UpdateFile());
        }
        anmelden(f.name, f.rechte);
        // Form3 is the same object in each round. Emptied here, the list can only reach its three
        // entries through the reload, not through what the last case left.
        Form3->frm3_lbK_Benutzer_Liste->Clear();
        svc.clear();

        QString seite;
        QRect lage;
        // -1 tells a lambda that never ran from a list that was loaded empty.
        int liste = -1;
        svc.onShowModal = [&](QWidget* form) {
            auto* dialog = static_cast<TForm3*>(form);
            seite = dialog->frm3_tabK_Konfig->ActivePage()->Name();
            lage = QRect(dialog->x(), dialog->y(), dialog->width(), dialog->height());
            // the start job after showing reloads the user list from the file
            EXPECT_TRUE(dialog->frm3_tmrStart->Enabled());
            // Fired by hand, as no event loop runs here to let the timer expire. The count below
            // is only meaningful after it.
            dialog->frm3_tmrStart->Fire();
            liste = dialog->frm3_lbK_Benutzer_Liste->Count();
            // 30, 20 differs from each expected start position, so the values read back from the
            // ini file must come from closing and not from the opening.
            dialog->move(30, 20);
            dialog->Close();
            return vcl::idCancel;
        };
        benutzerKlick();

        ASSERT_EQ(svc.count("ShowModal"), 1) << svc.lastMessage().toStdString();
        EXPECT_EQ(svc.last("ShowModal")->text, "Form3");
        EXPECT_TRUE(svc.messages().isEmpty()) << svc.lastMessage().toStdString();
        EXPECT_EQ(seite, "frm3_tabK_Benutzer");
        // the users page's own layout may need more than the smallest stored width allows
        const int breite = std::max(f.erwartet.width(), Form3->minimumSizeHint().width());
        EXPECT_EQ(lage, QRect(f.erwartet.topLeft(), QSize(breite, f.erwartet.height())));
        EXPECT_EQ(liste, 3);
        EXPECT_EQ(Form3->Tag, 1);
        // The start job runs once per showing: after the one Fire the timer has to be off again.
        EXPECT_FALSE(Form3->frm3_tmrStart->Enabled());
        // closing keeps where the dialog was left
        const vcl::TIniFile ini(haupt->zIniDatei);
        EXPECT_EQ(ini.ReadInteger("Konfig", "StartX", 0), 30);
        EXPECT_EQ(ini.ReadInteger("Konfig", "StartY", 0), 20);
        EXPECT_EQ(ini.ReadInteger("Konfig", "StartB", 0), breite);
        EXPECT_EQ(ini.ReadInteger("Konfig", "StartH", 0), f.erwartet.height());
    }
}

TEST_F(KonfigRahmenTest, UserWithoutTheRightOrLoginIsRefused) {
    // Eva lacks position 1 of the rights, and Hans, who differs from her only there, is let in by
    // the test above. The refusal thus hangs on that single right.
    anmelden("Eva", recht2(false));
    benutzerKlick();
    EXPECT_EQ(svc.count("ShowModal"), 0);
    EXPECT_TRUE(svc.lastMessage().startsWith(kRechteFehlen)) << svc.lastMessage().toStdString();

    // the name last used here proves nothing before a log-in
    svc.clear();
    anmelden("Admin", QString(100, u'1'));
    // Has to follow anmelden, which sets the flag to true. Name and full rights stay in place, so
    // only the missing log-in can refuse the click.
    haupt->oAngemeldet = false;
    benutzerKlick();
    EXPECT_EQ(svc.count("ShowModal"), 0);
    EXPECT_EQ(svc.messages().size(), 1);
}

TEST_F(KonfigRahmenTest, EveryPageOpensUnderItsNumber) {
    for (const char* name : {"frm1_MenuKonfig_OptAllgemein", "frm1_MenuKonfig_Adressen", "frm1_MenuKonfig_Tabelle",
                             "frm1_MenuKonfig_Standort"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(item(name), nullptr);
        EXPECT_TRUE(item(name)->isEnabled());
    }
    EXPECT_EQ(item("frm1_MenuKonfig_Benutzer")->text(), "&Benutzerverwaltung...");

    anmelden("Admin", QString(100, u'1'));
    QString seite;
    svc.onShowModal = [&](QWidget* form) {
        seite = static_cast<TForm3*>(form)->frm3_tabK_Konfig->ActivePage()->Name();
        return vcl::idCancel;
    };
    // Numbers 0 and 1 both lead to the options page; from 2 on each number has a page of its own.
    const struct {
        int nummer;
        const char* seite;
    } faelle[] = {{0, "frm3_tabK_Optionen"}, {1, "frm3_tabK_Optionen"}, {2, "frm3_tabK_Benutzer"},
                  {3, "frm3_tabK_Adressen"}, {4, "frm3_tabK_Tabellen"}, {5, "frm3_tabK_Standort"}};
    for (const auto& f : faelle) {
        Form3->SeiteZeigen(f.nummer, 0);
        EXPECT_EQ(seite, f.seite) << f.nummer;
    }
}

}  // namespace

namespace {

TEST_F(KonfigRahmenTest, EveryPageHasItsHelpPicture) {
    anmelden("Admin", QString(100, u'1'));
    const common::HilfeProgramm hilfe = common::HilfeDesProgramms();
    // Built from the same path and name the help reports for the program, so the manual made here
    // is the one the picture's click opens.
    const QString handbuch = hilfe.programmPfad + "Handbuch_" + hilfe.programmName + ".pdf";
    ASSERT_TRUE(tk::test::HandbuchAnlegen(handbuch, QString(), {"Dialog Konfiguration - Adressen"}));
    QStringList gefunden;
    svc.onShowModal = [&](QWidget* form) {
        for (const char* name : {"frm3_img1_Hilfe", "frm3_img2_Hilfe", "frm3_img4_Hilfe", "frm3_img6_Hilfe",
                                 "frm3_imgK_Orte_Hilfe"})
            if (auto* bild = form->findChild<vcl::TImage*>(name)) {
                gefunden << name;
                // The name is appended before the test, so size 3 means the third name,
                // frm3_img4_Hilfe. That holds only if the two before it were found, which the
                // count of 5 below makes sure of.
                if (gefunden.size() == 3) bild->OnClick(bild);  // the addresses page's picture
            }
        return vcl::idCancel;
    };
    Form3->SeiteZeigen(3, 0);
    EXPECT_EQ(gefunden.size(), 5);
    // no topics file in the test folder: the help says so and opens the manual at page 1
    EXPECT_TRUE(svc.lastMessage().startsWith("Diese Themendatei kann nicht gefunden werden!?"));
    ASSERT_NE(vcl::PdfFenster(handbuch), nullptr);
    EXPECT_EQ(vcl::PdfFenster(handbuch)->findChild<QSpinBox*>("pdf_spnSeite")->value(), 1);
    // The manual's window is not part of the dialog and is still open after SeiteZeigen has
    // returned, so it is closed here.
    tk::test::PdfFensterSchliessen();
}

}  // namespace

namespace {

TEST(HilfeBildStelle, FirstFreeSpotFromTheTopRightCorner) {
    const QSize seite(300, 200), bild(20, 20);
    const struct {
        QList<QRect> belegt;
        // The corner keeps a margin of 4: 300 - 20 - 4 = 276. Beside or below a control the gap is
        // 2: left of x 250 it is 250 - 20 - 2 = 228, and below a row 30 high y is 32.
        QPoint erwartet;
    } faelle[] = {
        {{}, QPoint(276, 4)},                                    // a free corner stays the corner
        {{QRect(250, 0, 50, 40)}, QPoint(228, 4)},               // a control in the corner: left of it
        {{QRect(0, 0, 300, 30)}, QPoint(276, 32)},               // a whole row taken: below it
        {{QRect(0, 0, 300, 200)}, QPoint(276, 4)},               // nowhere free: the corner
    };
    for (const auto& f : faelle) {
        const QPoint p = kortavel::HilfeBildStelle(seite, bild, f.belegt);
        EXPECT_EQ(p, f.erwartet) << p.x() << "," << p.y();
    }
}

TEST_F(KonfigRahmenTest, HelpPicturesCoverNoControl) {
    anmelden("Admin", QString(100, u'1'));
    // Counts the pages checked to the end. A lambda that never ran or a page left out by continue
    // would otherwise pass unnoticed.
    int geprueft = 0;
    svc.onShowModal = [&](QWidget* form) -> int {
        auto* dialog = static_cast<TForm3*>(form);
        // The lambda replaces the modal call, so the dialog is shown here: children of a hidden
        // window never report isVisible, and their layout may not be settled.
        dialog->show();
        const struct {
            const char* seite;
            const char* bild;
            // The control the picture must keep clear of; nullptr where the case only checks that
            // the picture is visible and inside its page.
            QWidget* darunter;
        } faelle[] = {{"frm3_tabK_Optionen", "frm3_img1_Hilfe", nullptr},
                      {"frm3_tabK_Benutzer", "frm3_img2_Hilfe", dialog->frm3_chkK_Benutzer_Rechte},
                      {"frm3_tabK_Adressen", "frm3_img4_Hilfe", dialog->frm3_imgK_Adresse_OptS},
                      {"frm3_tabK_Tabellen", "frm3_img6_Hilfe", nullptr},
                      {"frm3_tabK_Standort", "frm3_imgK_Orte_Hilfe", nullptr}};
        for (const auto& f : faelle) {
            SCOPED_TRACE(f.bild);
            auto* seite = dialog->findChild<vcl::TTabSheet*>(f.seite);
            auto* bild = dialog->findChild<vcl::TImage*>(f.bild);
            if (!seite || !bild) {
                // An ASSERT needs a function returning void and this lambda returns int, so a
                // missing widget is reported and the loop goes on with the next page.
                ADD_FAILURE() << "missing";
                continue;
            }
            dialog->frm3_tabK_Konfig->setActivePage(seite);
            // Changing the page can post layout requests. They are delivered before measuring, or
            // the rectangles could still be those from before the layout.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            EXPECT_EQ(bild->Hint(), "Aktuelle Hilfe");
            EXPECT_TRUE(bild->isVisible());
            // Picture and control may have different parents, so both rectangles are mapped to the
            // page before they are compared.
            const QRect r(bild->mapTo(seite, QPoint(0, 0)), bild->size());
            EXPECT_TRUE(seite->rect().contains(r));
            if (f.darunter) {
                EXPECT_TRUE(f.darunter->isVisible());
                const QRect d(f.darunter->mapTo(seite, QPoint(0, 0)), f.darunter->size());
                EXPECT_FALSE(r.intersects(d)) << r.x() << "," << r.y() << " over " << d.x() << "," << d.y() << " "
                                              << d.width() << "x" << d.height();
            }
            ++geprueft;
        }
        dialog->hide();
        return vcl::idCancel;
    };
    vcl::TMenuItem* m = item("frm1_MenuKonfig_Adressen");
    ASSERT_TRUE(m && m->isEnabled());
    m->Click();
    EXPECT_EQ(geprueft, 5);
}

}  // namespace

namespace {

TEST_F(KonfigRahmenTest, StatusLineNamesTheOpenPage) {
    anmelden("Admin", QString(100, u'1'));
    ASSERT_TRUE(QDir().mkpath(haupt->zKonfigPfad));
    QFile optionen(haupt->zKonfigPfad + "Optionen_TK4.dat");
    ASSERT_TRUE(optionen.open(QIODevice::WriteOnly));
    optionen.write("|000|101|0|Allgemein||||||\r\n|999|999|0|Ende||||||\r\n");
    optionen.close();
    // the start-up loads every page before the dialog is first shown
    Form3->frm3_btnK_Optionen_AktuellClick(nullptr);
    Form3->frm3_btnK_Adresse_GrdAktClick(nullptr);
    Form3->frm3_btnK_Tabelle->Tag = 999;
    Form3->frm3_btnK_TabelleClick(nullptr);
    Form3->frm3_btnK_Orte_AktuellClick(nullptr);
    // The messages are not cleared in this test, so a complaint while loading would also fail the
    // check at the end; here it is tied to the loading.
    ASSERT_TRUE(svc.messages().isEmpty()) << svc.lastMessage().toStdString();

    // In the order of the tabs: the same index picks the line here, the page a menu item opens and
    // the tab clicked below.
    const QStringList zeilen = {"Optionen:  Aktualisierung = ", "Benutzer:  Aktualisierung = ",
                                " Aktualisierung Adressen = ", "Tabellen:  Aktualisierung = ",
                                "Standorte:  Aktualisierung = "};
    auto zeile = [](TForm3* dialog) { return dialog->frm3_stbStatus->Panels(0).Text(); };
    const struct {
        const char* menue;
        int seite;  // index into zeilen
    } faelle[] = {{"frm1_MenuKonfig_OptAllgemein", 0}, {"frm1_MenuKonfig_Benutzer", 1}, {"frm1_MenuKonfig_Adressen", 2},
                  {"frm1_MenuKonfig_Tabelle", 3},      {"frm1_MenuKonfig_Standort", 4}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.menue);
        int geprueft = 0;
        svc.onShowModal = [&](QWidget* form) {
            auto* dialog = static_cast<TForm3*>(form);
            // the first page shown, and again after the start job reloaded users, layouts and sites
            EXPECT_TRUE(zeile(dialog).startsWith(zeilen[f.seite])) << zeile(dialog).toStdString();
            dialog->frm3_tmrStart->Fire();
            // Lets work queued by the start job run too, so a line overwritten late is noticed by
            // the second check.
            QCoreApplication::processEvents();
            EXPECT_TRUE(zeile(dialog).startsWith(zeilen[f.seite])) << zeile(dialog).toStdString();
            // every tab clicked shows its own page's line
            QTabBar* reiter = dialog->frm3_tabK_Konfig->tabBar();
            // Visits each of the five tabs and ends on the page first opened. For the addresses
            // (2) the last click meets the tab already open, and its line has to stay right.
            for (int i : {4, 0, 3, 1, 2, f.seite}) {
                // A real click on the middle of the tab, so the line changes the way it does for a
                // user and not through setActivePage.
                QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(i).center());
                EXPECT_EQ(dialog->frm3_tabK_Konfig->ActivePageIndex(), i);
                const QString text = zeile(dialog);
                // The longer text is required because the prefix alone would mean that the page
                // shows no value after its "= ".
                EXPECT_TRUE(text.startsWith(zeilen[i]) && text.size() > zeilen[i].size()) << i << ": " << text.toStdString();
                ++geprueft;
            }
            return vcl::idCancel;
        };
        vcl::TMenuItem* m = item(f.menue);
        ASSERT_TRUE(m && m->isEnabled());
        m->Click();
        EXPECT_EQ(geprueft, 6);
    }
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.lastMessage().toStdString();
}

}  // namespace
