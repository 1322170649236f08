// Start-up decisions: the forced settings update, when the log-in is asked
// for, the layout defaults and the choice lists of phase 1.
#include <QFileInfo>

#include "common/codierer.h"
#include "orders/app/adressbreiten.h"
#include "orders/app/hauptfenster.h"
#include "platform/codec.h"
#include "tests/support/test_fixture.h"

namespace {

using kortavel::TForm1;
using tk::test::ServicesFixture;
using tk::test::TempFolder;

// Calls single start-up steps of a real main form directly and compares the form's public fields,
// with files in a temporary program folder and message boxes recorded by the fixture. The settings
// update and the layout defaults work as a chain: an update can leave a layout string empty, and
// LayoutsVervollstaendigen, called after it, fills the gap. The log-in tests derive from this
// fixture and fire the start timer instead, reading from its Tag and enabled state whether phase 2
// follows.
class StartTest : public ServicesFixture {
protected:
    TempFolder programm{true};
};

TEST_F(StartTest, ForcedSettingsUpdateIsAppliedOnceAndDeleted) {
    TForm1 form;
    form.OrdnerAbleiten(programm.path());
    form.zProgramm = "Tavrin_Kortavel 4";
    EXPECT_FALSE(form.EinstellungsUpdateAnwenden());
    EXPECT_EQ(svc.count("MessageBox"), 0);

    // only GridText: every other key takes its default
    form.iPrioClients = form.iPrioEingang = form.iPrioTermine = 7;
    // 7 and 120 differ from the defaults 2, 3 and 5, so the checks below can tell a reset field
    // from an untouched one.
    form.iZyklusE = form.iZyklusT = 120;
    form.zFeldAdresse = "|3|2|1|";
    const QString datei = programm.write("Kunde/Update_TK4.INI", "[Update]\r\nGridText=Neue Spalten\r\n");
    EXPECT_TRUE(form.EinstellungsUpdateAnwenden());
    EXPECT_EQ(form.iPrioClients, 2);
    EXPECT_EQ(form.iPrioEingang, 3);
    EXPECT_EQ(form.iPrioTermine, 3);
    EXPECT_EQ(form.iZyklusE, 5);
    EXPECT_EQ(form.iZyklusT, 5);
    EXPECT_FALSE(QFileInfo::exists(datei));
    EXPECT_EQ(svc.lastMessage(), "Update einzelner INI Einträge erfolgt.\r\r=> Neue Spalten");
    // the emptied address order gets its compiled default with the other layouts
    form.LayoutsVervollstaendigen();
    EXPECT_EQ(form.zFeldAdresse, kortavel::standard::FeldAdresse);

    // The second file is named in lower case, the first in mixed case, and both must be found.
    // Keys that are present win over the defaults, and without GridText the message ends after the
    // arrow.
    programm.write("Kunde/update_tk4.ini", "[Update]\r\nID_Adressen=|2|1|\r\nClienten=1\r\nZyklusT=60\r\n");
    EXPECT_TRUE(form.EinstellungsUpdateAnwenden());
    EXPECT_EQ(form.zFeldAdresse, "|2|1|");
    EXPECT_EQ(form.iPrioClients, 1);
    EXPECT_EQ(form.iZyklusT, 60);
    EXPECT_EQ(svc.lastMessage(), "Update einzelner INI Einträge erfolgt.\r\r=> ");
    // The update consumed its file, so another call finds nothing and returns false.
    EXPECT_FALSE(form.EinstellungsUpdateAnwenden());
}

TEST_F(StartTest, LayoutMembersGetTheirDefaults) {
    TForm1 form;
    // Fifteen widths of 10 after the first one make the whole string fall back to the default; the
    // last check of this test pins the other side of that limit with fourteen.
    form.zBAuftrag = "|5" + QString("|10").repeated(15) + "|";  // worn out
    // Only the two reserve titles, at places 23 and 24, are replaced, even with blanks around or
    // inside the name; the user's other titles stay.
    form.zTAuftrag = "|A|B|C|D|E|F|G|H|I|J|K|L|M|N|O|P|Q|R|S|T|U|V|Reserve1| Reserve 2 |Y|";
    // Short but not empty, so it must survive unchanged.
    form.zFeldAuftrL = "|1|2|";
    form.zBClienten = "";
    form.zTAdressen = form.zBAdressen = form.zFeldAuftrD = "";
    form.LayoutsVervollstaendigen();
    EXPECT_EQ(form.zBAuftrag, kortavel::standard::BAuftrag);
    EXPECT_EQ(form.zFeldAuftrL, "|1|2|");
    EXPECT_EQ(form.zFeldAuftrD, kortavel::standard::FeldAuftrD);
    EXPECT_EQ(form.zBAdressen, kortavel::standard::BAdressen);
    EXPECT_TRUE(form.zTAdressen.startsWith("|Name|Vorname|Anrede|Straße 1|"));
    EXPECT_EQ(form.zTAuftrag, "|A|B|C|D|E|F|G|H|I|J|K|L|M|N|O|P|Q|R|S|T|U|V|Mailadressen|Inventarnr.|Y|");
    EXPECT_EQ(form.zBClienten, "|30|120|120|120|60|160|70|250|250||");
    // fourteen widths of 10 are still a layout
    form.zBAuftrag = "|5" + QString("|10").repeated(14) + "|";
    form.LayoutsVervollstaendigen();
    EXPECT_EQ(form.zBAuftrag, "|5" + QString("|10").repeated(14) + "|");
}

// The address list takes the administrator's widths from table `felder` unless
// the user stored widths of his own: the uniform default is not his own.
TEST(AdressBreiten, FelderRowReplacesOnlyWhatTheUserDidNotSet) {
    EXPECT_TRUE(kortavel::AdressBreitenAusFeldern(kortavel::standard::BAdressen));
    EXPECT_TRUE(kortavel::AdressBreitenAusFeldern(""));
    // Two widths are too few to count as the user's own, while the nine in the next case do.
    EXPECT_TRUE(kortavel::AdressBreitenAusFeldern("|35|180|"));
    EXPECT_FALSE(kortavel::AdressBreitenAusFeldern("|35|180|100|60|150|100|80|50|100|"));
    QString fastStandard = kortavel::standard::BAdressen;
    // Overwriting just the first four characters of the default is enough to make the string the
    // user's own.
    fastStandard.replace(0, 4, "|120");
    EXPECT_FALSE(kortavel::AdressBreitenAusFeldern(fastStandard));
}

TEST_F(StartTest, ChoiceLists) {
    const QStringList zeiten = TForm1::UhrzeitListe();
    // One entry per five minutes: 24 * 60 / 5 = 288. Entry 144 is minute 720, or 12:00, and the
    // last, 287, is minute 1435, or 23:55.
    ASSERT_EQ(zeiten.size(), 288);
    EXPECT_EQ(zeiten.first(), "00:00");
    EXPECT_EQ(zeiten[1], "00:05");
    EXPECT_EQ(zeiten[144], "12:00");
    EXPECT_EQ(zeiten.last(), "23:55");

    TForm1 form;
    form.zTAuftrag = kortavel::standard::TAuftrag;
    form.FilterBereicheFuellen();
    // The entry for all areas comes first, so title n stands at index n and carries the same
    // number as its two-digit prefix.
    ASSERT_EQ(form.frm1_cb1_FilterBer->ItemCount(), 25);
    EXPECT_EQ(form.frm1_cb1_FilterBer->Item(0), "00 [Alle Bereiche]");
    EXPECT_EQ(form.frm1_cb1_FilterBer->Item(1), "01 Auftragnummer");
    EXPECT_EQ(form.frm1_cb1_FilterBer->Item(24), "24 Inventarnr.");
}

// The log-in decision, and phase 1 asking for it: a menu item stands in for the log-in command.
class AnmeldungTest : public StartTest {
protected:
    void SetUp() override {
        StartTest::SetUp();
        // The form is created after the base set-up and destroyed before the base tear-down, so it
        // lives entirely within the fixture's services.
        form = std::make_unique<TForm1>();
        auto* schutz = new vcl::TMenuItem(form.get(), "Schutz", "frm1_MenuZusatz_Schutz");
        schutz->OnClick = [this](QObject*) {
            ++anmeldungen;
            // Tag 98 on the quit item is how a cancelled log-in reports back to phase 1.
            if (abbrechen) form->frm1_MenuDatei_Beenden->Tag = 98;
        };
        form->FormShow(nullptr);
    }
    void TearDown() override {
        form.reset();
        StartTest::TearDown();
    }
    std::unique_ptr<TForm1> form;
    int anmeldungen = 0;
    bool abbrechen = false;
};

TEST_F(AnmeldungTest, DebugModeNeverSkipsTheLogin) {
    const struct {
        bool schutz, recht67;
        // Either condition alone is enough to ask for the log-in.
        bool zeigen;
    } faelle[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const auto& f : faelle) EXPECT_EQ(TForm1::AnmeldungZeigen(f.schutz, f.recht67), f.zeigen);

    // The last field has 1 + 65 + 1 + 33 = 100 digits; the two users differ only in the 67th, the
    // right being tested.
    const QString ohne67 = "|Gast|x|0" + QString(65, '0') + "0" + QString(33, '0') + "|";
    const QString mit67 = "|Gast|x|0" + QString(65, '0') + "1" + QString(33, '0') + "|";
    const struct {
        bool debug, schutz;
        QString benutzer;
        int anmeldungen;
    } ablauf[] = {{true, true, ohne67, 1}, {true, false, mit67, 1}, {false, false, ohne67, 0}, {false, false, mit67, 1}};
    for (const auto& a : ablauf) {
        anmeldungen = 0;
        form->oDebug = a.debug;
        form->oPasswortSchutz = a.schutz;
        form->zBenutzerAktuell = a.benutzer;
        // The previous round left Tag at 1, so it must go back to 0 for the timer to run phase 1
        // again.
        form->frm1_tmrStart->Tag = 0;
        form->frm1_tmrStart->Fire();
        EXPECT_EQ(anmeldungen, a.anmeldungen) << a.debug << a.schutz << a.benutzer.toStdString();
        EXPECT_EQ(form->frm1_tmrStart->Tag, 1);  // phase 2 follows
    }
}

TEST_F(AnmeldungTest, CancelledLoginEndsPhaseOne) {
    abbrechen = true;
    form->oPasswortSchutz = true;
    form->frm1_tmrStart->Fire();
    EXPECT_EQ(anmeldungen, 1);
    EXPECT_FALSE(form->frm1_tmrStart->Enabled());
    // Tag still 0 and the timer off mean that phase 2 can't follow.
    EXPECT_EQ(form->frm1_tmrStart->Tag, 0);
    EXPECT_FALSE(form->frm1_tmrThreadC->Enabled());
}

}  // namespace
