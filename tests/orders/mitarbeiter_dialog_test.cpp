// The employee dialog: its modes, the assignment into an order or an option,
// keeping employees in table `mitarbeiter`, and the statistics per status.
#include <QCoreApplication>
#include <QFile>
#include <QLayout>
#include <gtest/gtest.h>

#include <memory>

#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/config/mitarbeiterdialog.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/mitarbeiterlisten.h"
#include "orders/orders/mitarbeitertabelle.h"
#include "orders/orders/nummernpool.h"
#include "platform/components_extctrls.h"
#include "platform/components_menus.h"
#include "platform/inifile.h"
#include "platform/sqltext.h"
#include "platform/textfile.h"
#include "tests/orders/auftragsfenster.h"
#include "tests/support/order_schema_suite.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;
using tk::test::ServicesFixture;
using tk::test::MitarbeiterZeile;
using tk::test::TempFolder;

// Drives the employee dialog without a user: first its plain rules as functions (mode table,
// statistics), then the real dialog over an order window. A test passes a callback to `Oeffnen`,
// which runs it while the dialog counts as shown, so the callback can select rows, fire timers and
// call click handlers before the effects are checked. One suite works offline from the file
// Zuordnungen.dat, the other with table `mitarbeiter` in a test database. Orders and employees
// travel as text records with fields between "|"; field n sits at index n - 1 of the string list
// they are built from.
QString DialogAuftrag(const QString& status, const QString& annahme, const QString& zugeordnet) {
    QStringList f(35);
    f[feld::Status - 1] = status;
    f[feld::Annahme - 1] = annahme;
    f[feld::Zugeordnet - 1] = zugeordnet;
    return "|" + f.join('|') + "|";
}

TEST(MitarbeiterDialog, ModesDecideCaptionsPagesAndTargets) {
    const struct {
        int modus;
        const char* ok;
        const char* eingabe;
        int seite, zielFeld, recht;
        bool okAktiv, verwalten, zuordnen, option;
    } faelle[] = {
        {0, "Liste", "Eingabe", 0, 0, 8, true, true, true, false},
        {1, "Liste", "Anzeige", 3, 0, 14, true, false, false, false},
        {2, "Zuordnen", "Anzeige", 0, 6, 0, true, false, true, false},
        {3, "Annahme", "Anzeige", 0, 7, 0, true, false, true, false},
        {4, "Liste", "Anzeige", 2, 0, 0, false, false, false, false},
        {5, "Liste", "Anzeige", 0, 0, 0, true, false, false, false},
        {6, "Zuordnen", "Anzeige", 0, 0, 0, true, false, true, true},
        {7, "Annahme", "Anzeige", 0, 0, 0, true, false, true, true},
        {8, "Zurück", "Anzeige", 0, 0, 0, true, false, false, false},
        {11, "11???", "", 0, 0, 0, true, false, false, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.modus);
        const DialogModus m = ModusVon(f.modus);
        EXPECT_EQ(m.okCaption, f.ok);
        EXPECT_EQ(m.eingabeCaption, f.eingabe);
        // The picture follows from the mode alone: 61 for the mode that may edit, 28 for the rest,
        // the unknown one included.
        EXPECT_EQ(m.eingabeBild, f.modus == 0 ? 61 : 28);
        EXPECT_EQ(m.ersteSeite, f.seite);
        EXPECT_EQ(m.zielFeld, f.zielFeld);
        // The right is a position in the user's rights string, 0 meaning that none is needed.
        // MenusOpenTheirModeAfterTheRight checks the same numbers through the menu.
        EXPECT_EQ(m.recht, f.recht);
        EXPECT_EQ(m.okAktiv, f.okAktiv);
        EXPECT_EQ(m.verwalten, f.verwalten);
        EXPECT_EQ(m.zuordnen, f.zuordnen);
        EXPECT_EQ(m.option, f.option);
    }
}

TEST(MitarbeiterDialog, StatisticsCountWholeNamesOncePerOrder) {
    const QStringList namen = {"Anna", "Marianna", "Bernd", "[unbekannt]"};
    const std::vector<StatistikAuftrag> auftraege = {
        {DialogAuftrag("Erledigt", "Anna", "Marianna / Bernd"), false},
        {DialogAuftrag("Offen", "Anna", "anna /  / Bernd"), false},  // the acceptor assigned too: once
        {DialogAuftrag("Offen", "Marianna", "Ann"), false},          // "Ann" is nobody, "Anna" not in "Marianna"
        {DialogAuftrag("", "Bernd", ""), false},                     // no status: a match, no column
        {DialogAuftrag("Gesperrt", "Bernd", "Anna"), true},          // hidden in the main list
        {"", false},
    };
    // `treffer` counts pairs of employee and order, not orders. With assigned names but without
    // hidden orders, the first order gives 3 (Anna, Marianna, Bernd), the second 2, the third 1
    // and the fourth 1, so 7. The column sums reach only 6, because the fourth order has no status
    // to be counted under.
    const struct {
        bool zugeordnet, versteckte;
        int treffer;
        std::vector<std::vector<int>> zeilen;  // per name: counts of statuses 1..8
    } faelle[] = {
        {false, false, 4, {{1, 0, 1, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, {}}},
        {true, false, 7, {{1, 0, 1, 0, 0, 0, 0, 0}, {1, 0, 1, 0, 0, 0, 0, 0}, {1, 0, 1, 0, 0, 0, 0, 0}, {}}},
        {false, true, 5, {{1, 0, 1, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 1}, {}}},
        {true, true, 9, {{1, 0, 1, 0, 0, 0, 0, 1}, {1, 0, 1, 0, 0, 0, 0, 0}, {1, 0, 1, 0, 0, 0, 0, 1}, {}}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(QString("zugeordnet %1, versteckte %2").arg(f.zugeordnet).arg(f.versteckte).toStdString());
        const StatistikErgebnis e = MitarbeiterStatistik(namen, auftraege, f.zugeordnet, f.versteckte);
        EXPECT_EQ(e.treffer, f.treffer);
        ASSERT_EQ(e.zeilen.size(), 4u);  // every employee has a row, zeros included
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(e.zeilen[i].name, namen[int(i)]);
            // An empty list in the table is shorthand for eight zeros, used for the row of
            // "[unbekannt]".
            std::vector<int> soll = f.zeilen[i].empty() ? std::vector<int>(8, 0) : f.zeilen[i];
            // The counts are a plain array of eight, copied into a vector so that a mismatch
            // prints the whole row.
            EXPECT_EQ(std::vector<int>(e.zeilen[i].anzahl, e.zeilen[i].anzahl + 8), soll) << namen[int(i)].toStdString();
        }
    }
}

// The dialog over an order window; `treiben` runs while the dialog is shown.
class DialogBasis : public ServicesFixture {
protected:
    // Called by the SetUp of the derived suites once the services stand. Reports of the dialog's
    // settings, user folders and configuration are pointed into the temporary folder before the
    // dialog is built, so a test touches no real settings.
    void Fenster() {
        form = tk::test::Auftragsfenster();
        form->zKonfigPfad = programm.path();
        form->zIniDatei = programm.path() + "kunde.ini";
        form->zUserPfad = programm.path() + "User/";
        Form10 = new TForm10(form.get());
    }
    // The global pointer is cleared before the window goes, so nothing can reach the dialog
    // through it during the destruction. The dialog was built with the window as its owner and is
    // not deleted here.
    void TearDown() override {
        Form10 = nullptr;
        form.reset();
        MitarbeiterQuellenInstallieren();  // back to the program\'s own sources
        ServicesFixture::TearDown();
    }
    // Opens the dialog in `modus`; `treiben` sees it after the start timer.
    int Oeffnen(int modus, const std::function<void(TForm10&)>& treiben, const QString& name = {}) {
        // Replaces the modal loop. The start timer is fired by hand since no events run, and the
        // callback is left out if the start already closed the dialog. The result is a fixed
        // cancel, so tests judge the dialog by its effects and not by this value.
        svc.onShowModal = [&](QWidget*) {
            Form10->frm10_tmrStart->Fire();
            if (Form10->isVisible()) treiben(*Form10);
            return vcl::idCancel;
        };
        const int r = Form10->Oeffnen(modus, name);
        // The hook holds references to this call's arguments and must not outlive it.
        svc.onShowModal = nullptr;
        return r;
    }
    // Starts at row 1 because row 0 is the title row. Returns -1 for an unknown name, which the
    // deletion test uses as proof that the row is gone.
    static int Zeile(TForm10& d, const QString& name) {
        for (int r = 1; r < d.frm10_grd1_Liste->RowCount(); ++r)
            if (d.ListenName(r) == name) return r;
        return -1;
    }
    // The ASSERT leaves just this helper, not the calling test. The second check makes sure that
    // the grid accepted the row, since the handlers called next work on the current one.
    static void Waehlen(TForm10& d, const QString& name) {
        const int r = Zeile(d, name);
        ASSERT_GT(r, 0) << name.toStdString();
        d.frm10_grd1_Liste->setCurrent(1, r);
        EXPECT_EQ(d.frm10_grd1_Liste->Row(), r);
    }
    // Declared before the window, so the folder is destroyed after it.
    TempFolder programm{true};
    std::unique_ptr<TForm1> form;
};

// Without a connection: the employees of Zuordnungen.dat.
class MitarbeiterZuordnung : public DialogBasis {
protected:
    // Puts the window into the offline state: status panel 5 reads "1", where the database suite
    // sets "0", and the laptop mode is on. The employee file has a blank line after the first
    // record to show that such a line gives no row.
    void SetUp() override {
        ServicesFixture::SetUp();
        Fenster();
        form->frm1_stbStatus->Panels(5).setText("1");
        form->oLaptopMode = form->oNoSchutz = true;
        programm.write("Zuordnungen.dat", (MitarbeiterZeile("EDV", "Anna") + "\n\n" + MitarbeiterZeile("EDV", "Bernd") + "\n" +
                                           MitarbeiterZeile("Netz", "Carla") + "\n")
                                              .toUtf8());
        // Drops what the set-up itself recorded, so the tests can count from zero.
        svc.clear();
    }
    // An order in the editor whose fields 6 and 7 hold these texts.
    void Bearbeitet(const QString& zugeordnet, const QString& annahme) {
        QStringList f(35);
        f[0] = "240101000001";
        f[feld::Zugeordnet - 1] = zugeordnet;
        f[feld::Annahme - 1] = annahme;
        // The record is kept twice, in the label and in the first row of the order grid, and both
        // get the same text. The overload below reads the label.
        form->frm1_lbl2_AuftragAkt->setCaption("|" + f.join('|') + "|");
        form->frm1_grd2_Auftrag->setCell(1, 0, form->frm1_lbl2_AuftragAkt->Caption());
    }
    QString Bearbeitet(int n) const { return common::FeldRoh(form->frm1_lbl2_AuftragAkt->Caption(), n); }
};

// Follows the assignment mode through three openings: adding a name, emptying the list and
// cancelling. The stored field carries over from one to the next.
TEST_F(MitarbeiterZuordnung, AssignedEmployeesGoIntoTheOrder) {
    Bearbeitet("Anna /  / Bernd / <unbekannt>", "");
    Oeffnen(2, [&](TForm10& d) {
        // the empty element does not end the list; the placeholder is nobody
        EXPECT_EQ(d.Zugeordnet(), QStringList({"Anna", "Bernd"}));
        EXPECT_EQ(d.frm10_lbl1_Zuordnungen->Caption(), "Zugeordnete Mitarbeiter (2):");
        EXPECT_EQ(d.frm10_btnOK->Caption(), "Zuordnen");
        // the offline list says so once, and carries the base entry's row numbers on
        EXPECT_EQ(svc.count("MessageBox"), 1);
        // The title row plus Anna, Bernd and Carla.
        ASSERT_EQ(d.frm10_grd1_Liste->RowCount(), 4);
        Waehlen(d, "Anna");
        // The handler needs no sender; it works on the row just selected. Anna is already
        // assigned, so the first double click brings a message and adds nothing, while Carla is
        // appended.
        d.frm10_grd1_ListeDblClick(nullptr);
        EXPECT_EQ(svc.lastMessage(), "Dieser Mitarbeiter ist bereits zugeordnet.");
        Waehlen(d, "Carla");
        d.frm10_grd1_ListeDblClick(nullptr);
        d.frm10_btnOKClick(nullptr);
    });
    // Writing back also tidies the field: the empty element and the placeholder it started with
    // are gone.
    EXPECT_EQ(Bearbeitet(feld::Zugeordnet), "Anna / Bernd / Carla");

    // nobody assigned: asked first; No keeps the dialog open, Yes stores the placeholder
    Oeffnen(2, [&](TForm10& d) {
        d.frm10_img1_ListeLeerenClick(nullptr);
        // The answer is laid down before the click, because the question is asked inside the
        // handler.
        svc.answer(vcl::idNo);
        d.frm10_btnOKClick(nullptr);
        EXPECT_TRUE(d.isVisible());
        // The question shows the placeholder in square brackets, while the order stores it in
        // angle brackets.
        EXPECT_TRUE(svc.lastMessage().endsWith("Wollen Sie den Auftrag wirklich [unbekannt] zuordnen!?"));
        svc.answer(vcl::idYes);
        d.frm10_btnOKClick(nullptr);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(Bearbeitet(feld::Zugeordnet), "<unbekannt>");

    // cancel writes nothing
    Oeffnen(2, [&](TForm10& d) {
        // Bernd is put on the list first, so there is a change that cancel has to throw away.
        Waehlen(d, "Bernd");
        d.frm10_img1_ListeEinfuegenClick(nullptr);
        d.frm10_btnAbbrechenClick(nullptr);
    });
    EXPECT_EQ(Bearbeitet(feld::Zugeordnet), "<unbekannt>");
}

// Contrasts the three targets: the acceptor takes exactly one name, an option takes several, and
// the plain list of mode 5 takes none.
TEST_F(MitarbeiterZuordnung, AcceptorIsExactlyOneOptionsTakeSeveral) {
    Bearbeitet("", "Anna");
    Oeffnen(3, [&](TForm10& d) {
        Waehlen(d, "Bernd");
        d.frm10_img1_ListeEinfuegenClick(nullptr);
        d.frm10_btnOKClick(nullptr);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(svc.lastMessage().startsWith("Für das Feld 'Annahme' darf nur ein Mitarbeiter"));
        // Anna came from the order and stands first; a double click removes her and leaves Bernd
        // as the single name that OK accepts.
        d.frm10_lb1_Mitarbeiter->setItemIndex(0);
        d.frm10_lb1_MitarbeiterDblClick(nullptr);
        d.frm10_btnOKClick(nullptr);
    });
    EXPECT_EQ(Bearbeitet(feld::Annahme), "Bernd");

    Oeffnen(3, [&](TForm10& d) {
        // Unlike the assignment, an empty acceptor is refused outright instead of being offered
        // the placeholder, so the order keeps Bernd.
        d.frm10_img1_ListeLeerenClick(nullptr);
        d.frm10_btnOKClick(nullptr);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(svc.lastMessage().startsWith("Achtung!\rSie haben keinen Mitarbeiter ausgesucht."));
    });
    EXPECT_EQ(Bearbeitet(feld::Annahme), "Bernd");

    // an option's input field: any number of names, the group filter picks a whole group
    vcl::TEdit eingabe;
    eingabe.setText("Carla");
    // `MitarbeiterFuerOption` opens the dialog itself, so the hook is set here and not through
    // `Oeffnen`. It has to fire the start timer in the same way.
    svc.onShowModal = [&](QWidget*) {
        TForm10& d = *Form10;
        d.frm10_tmrStart->Fire();
        EXPECT_EQ(d.iFkt, 7);
        // With the filter on "EDV" the list holds Anna and Bernd, and the double click on the
        // filter takes both. They are appended after Carla, who was already in the input field.
        d.frm10_cb1_Gruppen->setText("EDV");
        d.frm10_cb1_GruppenChange(nullptr);
        d.frm10_cb1_GruppenDblClick(nullptr);
        d.frm10_btnOKClick(nullptr);
        return vcl::idOK;
    };
    MitarbeiterFuerOption(&eingabe, 9);
    svc.onShowModal = nullptr;
    EXPECT_EQ(eingabe.Text(), "Carla / Anna / Bernd");

    // the employee list passes nothing on
    Oeffnen(5, [&](TForm10& d) {
        EXPECT_FALSE(d.frm10_tabStatistik->TabVisible());
        Waehlen(d, "Carla");
        d.frm10_grd1_ListeDblClick(nullptr);
        // In this mode a double click leads to the employee's data instead of assigning him.
        EXPECT_EQ(d.frm10_tabReiter->ActivePage(), d.frm10_tabEingabe);
        d.frm10_btnOKClick(nullptr);
    });
    EXPECT_EQ(Bearbeitet(feld::Annahme), "Bernd");
    EXPECT_EQ(Bearbeitet(feld::Zugeordnet), "");
}

TEST_F(MitarbeiterZuordnung, SearchEditKeepsRoomForANameInANarrowWindow) {
    {
        // The small window size is stored before the dialog is opened, as the dialog takes its
        // size from these settings. `UpdateFile` puts the values on disk at once.
        vcl::TIniFile ini(form->zIniDatei);
        ini.WriteInteger("Mitarbeiter", "KoordB", 400);
        ini.WriteInteger("Mitarbeiter", "KoordH", 400);
        ASSERT_TRUE(ini.UpdateFile());
    }
    // Chosen so that the final comparison fails if the callback does not run: -1 is less than 0.
    int breite = -1, noetig = 0;
    Oeffnen(2, [&](TForm10& d) {
        // No event loop runs here, so pending layout requests are delivered by hand; otherwise the
        // width read would be the one from before the layout.
        QCoreApplication::sendPostedEvents();
        if (d.layout()) d.layout()->activate();
        breite = d.frm10_ed1_Suche->width();
        noetig = d.frm10_ed1_Suche->fontMetrics().horizontalAdvance("Mustermann, Max");
    });
    EXPECT_GE(breite, noetig);
}

TEST_F(MitarbeiterZuordnung, MenusOpenTheirModeAfterTheRight) {
    int modus = -1;
    // Just notes the mode and leaves; the start timer is not fired, since the test ends at the
    // question of whether and how the dialog is opened.
    svc.onShowModal = [&](QWidget*) {
        modus = Form10->iFkt;
        return vcl::idCancel;
    };
    // The position of the 1 is the right: at 8 it opens the input, at 14 the statistics. The two
    // are tried crosswise as well, to show that one does not stand in for the other. User folders
    // and the list open with no right set.
    const struct {
        const char* item;
        const char* rechte;  // rights string of the current user
        int modus;           // -1: refused, nothing opened
    } faelle[] = {
        {"frm1_MenuMitarbeiter_Eingabe", "00000001", 0},
        {"frm1_MenuMitarbeiter_Eingabe", "00000000000001", -1},
        {"frm1_MenuMitarbeiter_User", "0", 4},
        {"frm1_MenuMitarbeiterListe", "0", 5},
        {"frm1_MenuMitarbeiterStatistik", "00000000000001", 1},
        {"frm1_MenuMitarbeiterStatistik", "00000001", -1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.item) + " " + f.rechte);
        form->zBenutzerAktuell = QString("|Anna|x|%1|").arg(f.rechte);
        auto* item = form->findComponent<vcl::TMenuItem>(f.item);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isEnabled());
        // Reset before each case; otherwise a refusal would still show the mode of the case before
        // it.
        modus = -1;
        svc.clear();
        item->OnClick(item);
        EXPECT_EQ(modus, f.modus);
        EXPECT_EQ(svc.count("ShowModal"), f.modus < 0 ? 0 : 1);
    }
    EXPECT_EQ(form->findComponent<vcl::TMenuItem>("frm1_MenuMitarbeiter_Eingabe")->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_F1));
}

TEST_F(MitarbeiterZuordnung, UserFolderPageListsTheFolders) {
    // The files serve to create the two folders; the list must show the folder names and not what
    // is in them.
    programm.file("User/anna/x");
    programm.file("User/bernd/x");
    Oeffnen(4, [&](TForm10& d) {
        EXPECT_EQ(d.frm10_tabReiter->ActivePage(), d.frm10_tabUser);
        // OK is disabled in this mode, but the double click below still runs the same path, gives
        // its message and closes the dialog.
        EXPECT_FALSE(d.frm10_btnOK->isEnabled());
        EXPECT_EQ(d.frm10_lbl3_Info->Caption(), "Aktueller Userordner: " + form->zUserPfad);
        EXPECT_EQ(d.frm10_dlb3_Ordner->Items(), QStringList({"anna", "bernd"}));
        // a double click on the list acts as OK: the creation is not offered yet
        d.frm10_grd1_ListeDblClick(nullptr);
        EXPECT_EQ(svc.lastMessage(), "Diese Funktion ist für spätere Versionen vorbereitet.");
        EXPECT_FALSE(d.isVisible());
    });
}

// With the database: employees kept in table `mitarbeiter`.
class MitarbeiterVerwaltung : public tk::test::OrderSchemaSuite<MitarbeiterVerwaltung, DialogBasis> {
public:
    static constexpr const char* kDatenbank = "mitarbeiterdialog";

protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        TK_REQUIRE_TEST_DB(db);
        // Rows are cleared before each test, so the counts of 3 and 4 used below hold in whatever
        // order the tests run.
        ASSERT_TRUE(db->exec("DELETE FROM mitarbeiter"));
        // The groups are chosen to be awkward in SQL: "%" and "_" are wildcards of LIKE, "1000
        // Team" would match the pattern "100%", and the third row has apostrophes and a comma.
        for (const QString& r : {MitarbeiterZeile("100%_Team", "Meier, Karl"), MitarbeiterZeile("1000 Team", "Huber, Ida"),
                                 MitarbeiterZeile("O'Brien Crew, EDV", "O'Brien, Pat")}) {
            QStringList werte;
            // The 24 values are quoted one by one and must stand in the order that
            // `MitarbeiterSpalten` lists the columns.
            for (int n = 1; n <= 24; ++n) werte << vcl::SqlValue(nullptr, common::FeldRoh(r, n));
            ASSERT_TRUE(db->exec("INSERT INTO mitarbeiter (`" + MitarbeiterSpalten().join("`,`") + "`) VALUES (" +
                                 werte.join(',') + ")"));
        }
        Fenster();
        form->zBerichtePfad = programm.path();
        db->configure(*form->lzBank);
        // The connection has to be open and panel 5 set to "0" before the employee list is loaded
        // below, because the list is meant to come from the table.
        ASSERT_TRUE(form->lzBank->Open());
        form->frm1_stbStatus->Panels(5).setText("0");
        // as the start-up does
        MitarbeiterQuellenInstallieren();
        MitarbeiterListeLaden();
        svc.clear();
    }
    // Clicks the input row of field n, enters the value and takes it.
    static void Eingeben(TForm10& d, int n, const QString& wert) {
        bool can = true;
        // The grid refuses the selection, which shows in `can`, and the editor opens over the row
        // when the timer fires. Row n - 1 belongs to field n.
        d.frm10_grd2_EingabeSelectCell(1, n - 1, can);
        EXPECT_FALSE(can);
        d.frm10_tmrEingabe->Fire();
        ASSERT_TRUE(d.frm10_pan2_Bereich->Visible());
        d.frm10_cb2_Bereich->setText(wert);
        d.frm10_btn2_BereichOKClick(nullptr);
        EXPECT_FALSE(d.frm10_pan2_Bereich->Visible());
    }
    QString Anzahl(const QString& name) {
        return db->value("SELECT COUNT(*) FROM mitarbeiter WHERE `02_Name` = " + vcl::SqlValue(nullptr, name));
    }
};

// Runs one employee through the whole chain: input, table, the program's list, its file and
// finally the order numbers drawn from his range.
TEST_F(MitarbeiterVerwaltung, NewEmployeeWithNumberPoolNumbersTheNextOrder) {
    Oeffnen(0, [&](TForm10& d) {
        EXPECT_EQ(d.frm10_btnOK->Caption(), "Liste");
        d.frm10_img2_NeuClick(nullptr);
        EXPECT_EQ(d.frm10_lbl2_Info->Caption(), "< NEU >");
        // the new record opens the editor on its name
        d.frm10_tmrEingabe->Fire();
        ASSERT_TRUE(d.frm10_pan2_Bereich->Visible());
        d.frm10_cb2_Bereich->setText("Neu, Nina");
        d.frm10_btn2_BereichOKClick(nullptr);
        // The apostrophe and the percent sign must come back unchanged from the table. Fields 23
        // and 24 are the first and last number of the employee's range.
        Eingeben(d, 1, "Pool's 50%");
        Eingeben(d, 23, "500");
        Eingeben(d, 24, "510");
        // a ticked flag stores "-1"
        bool can = true;
        // Row 14 is field 15. Ticking the box takes the value and closes the editor without a
        // click on OK.
        d.frm10_grd2_EingabeSelectCell(1, 14, can);
        d.frm10_tmrEingabe->Fire();
        d.frm10_chk2_Bereich->setChecked(true);
        EXPECT_FALSE(d.frm10_pan2_Bereich->Visible());
        // a chosen sound file sets its flag; a cancelled dialog edits the path as text
        svc.fileAnswers.push_back("/daten/klingel.wav");
        d.frm10_grd2_EingabeSelectCell(1, 19, can);
        d.frm10_tmrEingabe->Fire();
        EXPECT_FALSE(d.frm10_pan2_Bereich->Visible());
        // No second file answer is queued, so this file dialog counts as cancelled. The editor is
        // then closed without a change.
        d.frm10_grd2_EingabeSelectCell(1, 21, can);
        d.frm10_tmrEingabe->Fire();
        EXPECT_TRUE(d.frm10_cb2_Bereich->Visible());
        d.frm10_btn2_BereichCancelClick(nullptr);
        // Cleared so that the next check proves the save question to be the sole message.
        svc.clear();
        d.frm10_btn2_EintragenClick(nullptr);
        EXPECT_EQ(svc.messages(), QStringList({"Wollen Sie die Mitarbeiterdaten eintragen?\rName: >Neu, Nina<"}));
        // the list is read again and shows the stored employee
        EXPECT_EQ(d.ListenName(d.frm10_grd1_Liste->Row()), "Neu, Nina");
        EXPECT_FALSE(d.frm10_btn2_Eintragen->Visible());
        d.frm10_btnOKClick(nullptr);
    });
    // Reads the row past the program. Field 19 is 1 although it was not edited: choosing the sound
    // file in field 20 set it. Field 16 was left alone and is 0.
    EXPECT_EQ(db->value("SELECT CONCAT(`01_Gruppe_Team`, '/', `15_Per_Email`, '/', `16_Drucken`, '/', "
                        "`19_Mit_Sound`, '/', `20_Sounddatei`, '/', `23_AuftragNr_von`, '-', `24_AuftragNr_bis`) "
                        "FROM mitarbeiter WHERE `02_Name` = 'Neu, Nina'"),
              "Pool's 50%/-1/0/1//daten/klingel.wav/500-510");
    // the program's list and its file follow at once
    EXPECT_EQ(common::FeldRoh(MitarbeiterSuchen("Neu, Nina"), 23), "500");
    QStringList datei;
    ASSERT_TRUE(vcl::ReadLines(programm.path() + "Zuordnungen.dat", datei));
    // The three employees of the set-up and the new one.
    EXPECT_EQ(datei.size(), 4);

    form->oNrPool = true;
    form->oNrLang = true;
    // The default names the new employee as the one for the order, which selects his range. The
    // first number is 500, padded to 15 digits, and the second call must go on to 501 rather than
    // hand out 500 again.
    form->zVorgabe = "|Neu, Nina|";
    EXPECT_EQ(form->AuftragNummerNeu(), "000000000000500");
    EXPECT_EQ(form->AuftragNummerNeu(), "000000000000501");

    // the settings of the dialog are kept at closing
    const vcl::TIniFile ini(form->zIniDatei);
    EXPECT_TRUE(ini.ReadBool("Mitarbeiter", "Abfrage", false));
    EXPECT_TRUE(ini.ReadString("Mitarbeiter", "SpalteBr", "").startsWith("|35|100|"));
}

// Walks through the ways a store can be turned down, by the dialog's own rules and by the
// database, and checks after each that the typed values are still in the editor.
TEST_F(MitarbeiterVerwaltung, RefusedAndFailedStoresKeepTheInput) {
    Oeffnen(0, [&](TForm10& d) {
        // a copy may not take another employee's name, whatever its case
        Waehlen(d, "Huber, Ida");
        // A copy takes over the data, here the group "1000 Team", but counts as a new employee, so
        // its name must not belong to someone else.
        d.frm10_img2_KopierenClick(nullptr);
        EXPECT_EQ(d.frm10_lbl2_Info->Caption(), "Kopie von: Huber, Ida");
        d.frm10_tmrEingabe->Fire();
        d.frm10_cb2_Bereich->setText("MEIER, KARL");
        d.frm10_btn2_BereichOKClick(nullptr);
        svc.clear();
        d.frm10_btn2_EintragenClick(nullptr);
        EXPECT_EQ(svc.lastMessage(), "Ein Mitarbeiter mit dem Namen >MEIER, KARL< ist bereits eingetragen.");
        EXPECT_EQ(common::FeldRoh(d.EingabeRecord(), 2), "MEIER, KARL");
        EXPECT_EQ(common::FeldRoh(d.EingabeRecord(), 1), "1000 Team");
        EXPECT_TRUE(d.frm10_btn2_Eintragen->Visible());
        EXPECT_TRUE(d.frm10_btn2_Eintragen->isEnabled());

        // " / " separates assigned names; "|" separates fields
        Eingeben(d, 2, "Huber / Ida");
        d.frm10_btn2_EintragenClick(nullptr);
        EXPECT_TRUE(svc.lastMessage().startsWith("Ein Name darf kein \" / \" enthalten"));
        bool can = true;
        // Row 2 is field 3. A "|" would split the record, so the editor stays open and the field
        // remains empty after cancel.
        d.frm10_grd2_EingabeSelectCell(1, 2, can);
        d.frm10_tmrEingabe->Fire();
        d.frm10_cb2_Bereich->setText("a|b");
        d.frm10_btn2_BereichOKClick(nullptr);
        EXPECT_TRUE(d.frm10_pan2_Bereich->Visible());
        d.frm10_btn2_BereichCancelClick(nullptr);
        EXPECT_EQ(common::FeldRoh(d.EingabeRecord(), 3), "");

        // the same employee in another case is an update, not a second row
        d.frm10_img2_AbbruchClick(nullptr);
        Waehlen(d, "Huber, Ida");
        Eingeben(d, 2, "HUBER, Ida");
        Eingeben(d, 3, "Einkauf");
        svc.answer(vcl::idYes);
        d.frm10_btn2_EintragenClick(nullptr);
        EXPECT_EQ(db->value("SELECT COUNT(*) FROM mitarbeiter"), "3");

        // the table cannot be written: the message comes from the database layer, the input stays
        Waehlen(d, "Meier, Karl");
        Eingeben(d, 4, "Lager");
        // Three characters are too few for "Lager", so the update fails in the database and not in
        // the dialog. At least two boxes follow: the save question and the error.
        ASSERT_TRUE(db->exec("ALTER TABLE mitarbeiter MODIFY `04_Funktion` VARCHAR(3) NOT NULL"));
        svc.clear();
        d.frm10_btn2_EintragenClick(nullptr);
        EXPECT_GE(svc.count("MessageBox"), 2);
        EXPECT_EQ(common::FeldRoh(d.EingabeRecord(), 4), "Lager");
        EXPECT_TRUE(d.frm10_btn2_Eintragen->Visible());
        // The set-up deletes rows but does not restore column types, so the column is widened
        // again here for the tests that follow.
        ASSERT_TRUE(db->exec("ALTER TABLE mitarbeiter MODIFY `04_Funktion` TEXT NOT NULL"));

        // the base entry and the new placeholder are nobody
        d.frm10_img2_NeuClick(nullptr);
        d.frm10_tmrEingabe->Fire();
        d.frm10_btn2_BereichCancelClick(nullptr);
        d.frm10_btn2_EintragenClick(nullptr);
        EXPECT_EQ(svc.lastMessage(), "Der Grundeintrag <unbekannt> kann nicht bearbeitet werden!");
        d.frm10_btnOKClick(nullptr);
    });
    // The department shows that the change of case reached the existing row; the empty function
    // shows that the failed update left nothing behind.
    EXPECT_EQ(db->value("SELECT `03_Abteilung` FROM mitarbeiter WHERE `02_Name` = 'Huber, Ida'"), "Einkauf");
    EXPECT_EQ(db->value("SELECT `04_Funktion` FROM mitarbeiter WHERE `02_Name` = 'Meier, Karl'"), "");
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM mitarbeiter"), "3");
}

TEST_F(MitarbeiterVerwaltung, TypedGroupFilterAndDelete) {
    Oeffnen(0, [&](TForm10& d) {
        // the group list: each whole group text once
        QStringList gruppen = d.frm10_cb1_Gruppen->Items();
        ASSERT_FALSE(gruppen.isEmpty());
        // The entry for no filter must come first. The rest is sorted before comparing, as its
        // order is not part of the rule, and a group text with a comma stays one entry.
        EXPECT_EQ(gruppen.takeFirst(), "[Alle Gruppen/Teams]");
        gruppen.sort();
        EXPECT_EQ(gruppen, QStringList({"100%_Team", "1000 Team", "O'Brien Crew, EDV"}));
        // The filter looks for the typed text anywhere in the group, ignoring case and taking "%"
        // and "_" literally. As a LIKE pattern "0_T" would match "1000 Team"; literally it occurs
        // in neither team, so the list is empty.
        const struct {
            const char* gruppe;
            QStringList namen;
        } faelle[] = {
            {"100%", {"Meier, Karl"}},
            {"0_T", {}},
            {"O'Brien", {"O'Brien, Pat"}},
            {"edv", {"O'Brien, Pat"}},
            {"[Alle Gruppen/Teams]", {"Huber, Ida", "Meier, Karl", "O'Brien, Pat"}},
        };
        for (const auto& f : faelle) {
            d.frm10_cb1_Gruppen->setText(f.gruppe);
            d.frm10_cb1_GruppenChange(nullptr);
            QStringList namen;
            // Rows without a record are passed over, so an empty result compares equal to an empty
            // list.
            for (int r = 1; r < d.frm10_grd1_Liste->RowCount(); ++r)
                if (!d.ListenRecord(r).isEmpty()) namen << d.ListenName(r);
            EXPECT_EQ(namen, f.namen) << f.gruppe;
        }
        EXPECT_EQ(d.frm10_lbl1_Info->Caption(), "Mitarbeiterdaten (3):");

        // the shared find: the hit is shown and the button goes on; case-sensitive the
        // spelling misses, and at the end the user is asked before going round
        d.frm10_ed1_Suche->setText("KARL");
        d.frm10_btn1_SuchenClick(nullptr);
        EXPECT_EQ(d.ListenName(d.frm10_grd1_Liste->Row()), "Meier, Karl");
        EXPECT_EQ(d.frm10_lbl2_Info->Caption(), "Meier, Karl");
        EXPECT_EQ(d.frm10_btn1_Suchen->Caption(), "Weiter...");
        // The search now goes on from the hit with case respected. "KARL" no longer matches, so
        // the end is reached, the second round finds nothing either, the row stays and the button
        // returns to its first caption.
        d.frm10_chk1_GrKlein->setChecked(true);
        svc.answer(vcl::idYes);
        d.frm10_btn1_SuchenClick(nullptr);
        EXPECT_EQ(svc.lastMessage(),
                  "Ende der Daten/Liste ist erreicht.\r\rWollen Sie die Suche ab dem ersten Eintrag fortsetzen?");
        EXPECT_EQ(d.ListenName(d.frm10_grd1_Liste->Row()), "Meier, Karl");
        EXPECT_EQ(d.frm10_btn1_Suchen->Caption(), "Suchen");
        d.frm10_chk1_GrKlein->setChecked(false);
        d.frm10_ed1_Suche->setText(QString());

        Waehlen(d, "O'Brien, Pat");
        // The first click checks the question and is answered with No; the second one deletes.
        svc.answer(vcl::idNo);
        d.frm10_img2_LoeschenClick(nullptr);
        EXPECT_EQ(svc.lastMessage(), "Wollen Sie den Mitarbeitereintrag >O'Brien, Pat< wirklich löschen!?");
        svc.answer(vcl::idYes);
        d.frm10_img2_LoeschenClick(nullptr);
        EXPECT_EQ(Zeile(d, "O'Brien, Pat"), -1);
        d.frm10_btnOKClick(nullptr);
    });
    EXPECT_EQ(Anzahl("O'Brien, Pat"), "0");
    // The program's list in memory has to lose the employee too, not just the table.
    EXPECT_TRUE(MitarbeiterSuchen("O'Brien, Pat").isEmpty());
    // the journal tells of it
    EXPECT_TRUE(form->frm1_rtf9_Journal->toPlainText().contains("Mitarbeiterdaten gelöscht: O'Brien, Pat"));
}

// Uses the rows of the main list as data: column 0 holds the order record and a row height of 0
// marks an order as hidden.
TEST_F(MitarbeiterVerwaltung, StatisticsCountTheMainListPerStatus) {
    vcl::TStringGrid* liste = form->frm1_grd1_Liste;
    liste->setRowCount(4);
    liste->setCell(0, 1, DialogAuftrag("Erledigt", "Meier, Karl", "Huber, Ida"));
    liste->setCell(0, 2, DialogAuftrag("Wartet", "Huber, Ida", ""));
    liste->setCell(0, 3, DialogAuftrag("Offen", "Meier, Karl", ""));
    liste->setRowHeight(3, 0);
    Oeffnen(1, [&](TForm10& d) {
        EXPECT_EQ(d.frm10_tabReiter->ActivePage(), d.frm10_tabStatistik);
        EXPECT_EQ(d.frm10_grd4_Statistik->Cells(0, 0),
                  "|Mitarbeiter|Erledigt|In Arbeit|Offen|Storniert|Teilerledigt|Wartet|Weitergeleitet|Gesperrt|");
        // Without options just the acceptor of a visible order counts. Huber has the waiting order
        // and Meier the finished one, so the total is 2; Meier's open order is hidden.
        EXPECT_EQ(d.frm10_grd4_Statistik->Cells(0, 1), "|Huber, Ida|0|0|0|0|0|1|0|0|0|0|");
        EXPECT_EQ(d.frm10_grd4_Statistik->Cells(0, 2), "|Meier, Karl|1|0|0|0|0|0|0|0|0|0|");
        EXPECT_EQ(d.frm10_grd4_Statistik->Cells(0, 3), "|O'Brien, Pat|0|0|0|0|0|0|0|0|0|0|");
        EXPECT_EQ(d.frm10_lbl4_Info->Caption(), "Mitarbeiter: 3");
        EXPECT_EQ(d.frm10_lbl4_Anzahl->Caption(), "Ermittelte Aufträge: 2");
        // ticking what is counted counts again
        d.frm10_clb4_Optionen->setChecked(5, true);
        d.frm10_clb4_Optionen->setChecked(6, true);
        // Called by hand after both ticks, so the table is counted once with both options on.
        // Huber gains the finished order she is assigned to and Meier his hidden open one, which
        // lifts the total from 2 to 4.
        d.frm10_clb4_OptionenClickCheck(nullptr);
        EXPECT_EQ(d.frm10_grd4_Statistik->Cells(0, 1), "|Huber, Ida|1|0|0|0|0|1|0|0|0|0|");
        EXPECT_EQ(d.frm10_grd4_Statistik->Cells(0, 2), "|Meier, Karl|1|0|1|0|0|0|0|0|0|0|");
        EXPECT_EQ(d.frm10_lbl4_Anzahl->Caption(), "Ermittelte Aufträge: 4");
        d.frm10_btnAbbrechenClick(nullptr);
    });
    // The dialog was left by cancel, yet both ticks must be in the settings file.
    const vcl::TIniFile ini(form->zIniDatei);
    EXPECT_TRUE(ini.ReadBool("Mitarbeiter", "SttBlend", false));
    EXPECT_TRUE(ini.ReadBool("Mitarbeiter", "AnahmeZu", false));
}

}  // namespace
