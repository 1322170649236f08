// The presence file from start to close, the close question and the bounded
// wait for running worker passes.
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include "common/pipefeld.h"
#include "common/zeitstempel.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "platform/codec.h"
#include "platform/prozess.h"
#include "platform/textfile.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/auftragsfenster_verbunden.h"
#include "tests/support/test_fixture.h"

namespace {

using kortavel::TForm1;
using tk::test::ServicesFixture;
using tk::test::TempFolder;

// Each test gets a fresh window that has run its show handler but no event loop, so a test moves
// it on by firing timers and calling handlers itself. Timer results can be checked on the next
// line. The tests share state only through the window's public members, the recorded service calls
// in svc and the files in the temporary program folder.
class BeendenTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // The name has to stand before the window is built. It is given in capitals on purpose:
        // the presence file and its records carry it in lower case, as "pc-07".
        svc.computerName = "PC-07";
        form = std::make_unique<TForm1>();
        form->FormShow(nullptr);
    }
    void TearDown() override {
        // The window goes before the base fixture is torn down, so its destructor still meets the
        // services the fixture set up.
        form.reset();
        ServicesFixture::TearDown();
    }
    QString clientDatei() const { return form->zKonfigPfad + "Client_pc-07.dat"; }

    TempFolder programm{true};
    std::unique_ptr<TForm1> form;
};

TEST_F(BeendenTest, PresenceFileFromStartToClose) {
    // Another workstation's file, there before the start: together with the window's own it makes
    // the count of 2, and the close must leave it alone.
    programm.write("Kunde/Konfiguration/Client_ws-empfang.dat", "|ws-empfang|Anna||||||||||\r\n");
    form->oPasswortSchutz = false;
    // The blanks around the name are part of the test: the presence file must show "Jörg" trimmed.
    form->zBenutzerAktuell = "| Jörg |pw|0|";
    // This Tag supplies the order count, so 42 must turn up both in the first record and in the
    // "Anzahl Aufträge" line.
    form->frm1_lblAufGes->Tag = 42;
    form->frm1_tmrStart->Fire();

    const QString online = common::ZeitStempel(12);
    EXPECT_EQ(form->frm1_lblOnline->Caption(), "Online seit: " + online);
    QStringList zeilen;
    ASSERT_TRUE(vcl::ReadLines(clientDatei(), zeilen));
    const QString p = form->zProgrammPfad, u = form->zUpdatePfad;
    // The first line is the whole record; the readable lines after it repeat its values under
    // labels padded to 16 characters. The time stamp stands unchanged in the record but trimmed in
    // its labelled line.
    const QStringList erwartet = {
        "|pc-07|Jörg|[Alle Mitarbeiter]|42|" + online + "|1.30.1209|" + p + "|" + u + "||||",
        "|Client          |pc-07|",
        "|Aktiver User    |Jörg|",
        "|Akt. Mitarbeiter|[Alle Mitarbeiter]|",
        "|Anzahl Aufträge |42|",
        "|Online seit     |" + online.trimmed() + "|",
        "|Programm Ver.   |1.30.1209|",
        "|Clientpfad      |" + p + "|",
        "|Update-Pfad     |" + u + "|",
        "|||",
        "|Prozess         |" + vcl::ProcessTag() + "|",
        "|Sperren         ||",
    };
    EXPECT_EQ(zeilen, erwartet);
    // both copies are counted
    EXPECT_EQ(form->frm1_MenuZusatz_Clienten->Tag, 2);
    EXPECT_EQ(form->frm1_stbStatus->Panels(3).Text(), "Clienten: 2");

    // closing: the question, then the last-orders list and settings stored, the file gone
    form->frm1_lbLastAuf->setItems({"090307140509   07.03.2009, 14:05:09   Drucker", "090306101010   06.03.2009   Netz"});
    // Drops what the start recorded, so that the single box counted below belongs to the close. No
    // answer is queued, and an unanswered question counts as Yes.
    svc.clear();
    form->close();
    ASSERT_EQ(svc.count("MessageBox"), 1) << svc.messages().join(" / ").toStdString();
    EXPECT_EQ(svc.last("MessageBox")->caption, "Sicherheitsabfrage (CloseQuery)");
    EXPECT_EQ(svc.lastMessage(),
              "Wollen Sie wirklich Tavrin_Kortavel 4 beenden!?\r\rSie erhalten dann aktuell keine Aufträge mehr!");
    EXPECT_FALSE(QFileInfo::exists(clientDatei()));
    EXPECT_TRUE(QFileInfo::exists(form->zKonfigPfad + "Client_ws-empfang.dat"));
    // The file is read as raw bytes and decoded from the ANSI code page. Each list entry becomes
    // one line, and the last one ends in CR LF too.
    EXPECT_EQ(vcl::fromAnsi(programm.read("Kunde/Letzte_Aufträge.txt")),
              "090307140509   07.03.2009, 14:05:09   Drucker\r\n090306101010   06.03.2009   Netz\r\n");
    EXPECT_TRUE(QFileInfo::exists(form->zIniDatei));
    EXPECT_EQ(form->frm1_panThreadInfo->Caption(), "Alle Prozesse abgeschlossen.");
}

// A second copy on this computer (started with "-doppel") keeps its own block in the
// shared file: the start counts both, the program information says so, the close takes
// only this copy's block away.
TEST_F(BeendenTest, SecondCopyOnThisComputerIsCountedAndStays) {
    QProcess zweite;  // stands for the other copy
    // A real process supplies a process tag that differs from this one's; 600 seconds is far
    // longer than the test runs.
    zweite.start(QStringLiteral("sleep"), {QStringLiteral("600")});
    ASSERT_TRUE(zweite.waitForStarted());
    const QString andere = "|pc-07|Berta|||||||||||\r\n|Client          |pc-07|\r\n|||\r\n|Prozess         |" +
                           vcl::ProcessTag(zweite.processId()) + "|\r\n";
    programm.write("Kunde/Konfiguration/Client_pc-07.dat", andere.toLatin1());
    form->oPasswortSchutz = false;
    form->frm1_tmrStart->Fire();
    // Here the 2 comes from two blocks inside one file, whereas the test above reaches it with two
    // files.
    EXPECT_EQ(form->frm1_MenuZusatz_Clienten->Tag, 2);
    EXPECT_EQ(form->frm1_stbStatus->Panels(3).Text(), "Clienten: 2");
    svc.clear();
    form->findComponent<vcl::TMenuItem>("frm1_MenuHilfe_Information")->Click();
    EXPECT_TRUE(svc.lastMessage().contains("Clienten    \t: 2\r")) << svc.lastMessage().toStdString();

    svc.clear();
    form->close();
    // Compared byte for byte: the close must cut out its own block without rewriting the other
    // copy's lines or line ends.
    EXPECT_EQ(programm.read("Kunde/Konfiguration/Client_pc-07.dat"), andere.toLatin1());
    zweite.kill();
    // Waiting reaps the killed process; a QProcess destroyed while still running would warn and
    // kill it itself.
    zweite.waitForFinished();
}

TEST_F(BeendenTest, CloseQuestion) {
    // Starts as true, so the false expected after No can only come from the handler. The last case
    // sets it to false for the same reason.
    bool schliessen = true;
    // unsaved input: the stop-icon question; No keeps the program running with its workers
    form->frm1_lblEintragen->show();
    form->frm1_chk5_Stopp->setChecked(true);
    svc.answer(vcl::idNo);
    form->FormCloseQuery(nullptr, schliessen);
    EXPECT_FALSE(schliessen);
    EXPECT_EQ(svc.last("MessageBox")->caption, "Sicherheitsabfrage");
    EXPECT_EQ(svc.last("MessageBox")->flags, vcl::mbYesNo | vcl::mbIconError);
    EXPECT_TRUE(svc.lastMessage().startsWith("Es wurden Daten geändert und noch nicht mit 'Eintragen (F6)' übernommen!"));
    EXPECT_TRUE(form->frm1_tmrThreadC->Enabled() && form->frm1_tmrThreadE->Enabled() && form->frm1_tmrThreadT->Enabled());
    // The box was ticked before the question, so this shows that No clears it again.
    EXPECT_FALSE(form->frm1_chk5_Stopp->Checked());
    EXPECT_FALSE(form->frm1_chk8_Stopp->Checked());

    // with StopTer and StopEin both boxes are ticked and stay so on Yes; the timers are off
    form->frm1_lblEintragen->hide();
    form->oStopTer = form->oStopEin = true;
    form->FormCloseQuery(nullptr, schliessen);
    EXPECT_TRUE(schliessen);
    EXPECT_TRUE(form->frm1_chk5_Stopp->Checked() && form->frm1_chk8_Stopp->Checked());
    EXPECT_FALSE(form->frm1_tmrThreadE->Enabled());

    // a cancelled log-in closes without a question
    svc.clear();
    schliessen = false;
    form->frm1_MenuDatei_Beenden->Tag = 98;
    form->FormCloseQuery(nullptr, schliessen);
    EXPECT_TRUE(schliessen);
    EXPECT_EQ(svc.count("MessageBox"), 0);
}

TEST_F(BeendenTest, ClosingWaitsForARunningPassThenStores) {
    // the pass ends after a moment: the settings are written only afterwards
    form->frm1_img8_Thread->Tag = 1;
    // Stays true if the timer below never fires. FormClose therefore has to wait and also let Qt
    // events through, or the check after it fails.
    bool vorherGespeichert = true;
    QTimer::singleShot(50, [&] {
        vorherGespeichert = QFileInfo::exists(form->zIniDatei);
        form->frm1_img8_Thread->Tag = 0;
    });
    vcl::CloseAction aktion = vcl::caHide;
    form->FormClose(nullptr, aktion);
    EXPECT_FALSE(vorherGespeichert);
    EXPECT_TRUE(QFileInfo::exists(form->zIniDatei));
    EXPECT_FALSE(form->frm1_rtf1_Status->Text().contains("nicht beendet"));
}

TEST_F(BeendenTest, APassThatNeverEndsDoesNotKeepTheProgramAlive) {
    form->frm1_MenuZusatz_ClientUpdate->Tag = 1;
    // The limit is in milliseconds: 100 appears in the log as "0.1 Sek.".
    form->iWarteGrenze = 100;
    vcl::CloseAction aktion = vcl::caHide;
    form->FormClose(nullptr, aktion);
    // Nothing in the test resets the Tag, so the 0 shows that the close itself gave the pass up.
    EXPECT_EQ(form->frm1_MenuZusatz_ClientUpdate->Tag, 0);
    const QString log = form->frm1_rtf1_Status->Lines().join("\n");
    EXPECT_TRUE(log.contains("Thread Clients nach 0.1 Sek. nicht beendet - Programm wird trotzdem beendet.")) << log.toStdString();
    // the stores ran all the same
    EXPECT_TRUE(QFileInfo::exists(form->zIniDatei));
    // The timeout goes to the log only; a box would hold up the closing until someone answered it.
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
}

TEST_F(BeendenTest, WindowKeepsItsMinimumClientArea) {
    form->show();
    form->resize(300, 200);
    form->FormResize(nullptr);
    EXPECT_GE(form->ClientArea()->width(), 800);
    EXPECT_GE(form->ClientArea()->height(), 500);
}

// Quitting during an edit and answering Yes gives the input up: the edit ends as
// Esc ends it, and the order's lock is released for the other workstations.
class BeendenBearbeitung : public tk::test::EingabeAuftragsfenster<BeendenBearbeitung> {
public:
    // The base receives this class as its template argument, which is how it can reach the
    // constant.
    static constexpr const char* kDatenbank = "beenden_bearbeitung";
};

TEST_F(BeendenBearbeitung, QuittingDuringAnEditReleasesTheLock) {
    using namespace kortavel;
    form->frm1_MenuAuftrag_NeuClick(nullptr);
    form->frm1_grd2_Auftrag->setCell(1, 0, tk::test::MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftrag, "Drucker"));
    form->frm1_lblEintragenClick(nullptr);
    // The number is read back from the cell after the order is entered, because the queries below
    // need it to find the row.
    const QString nummer = common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragnummer);
    form->frm1_tmrWechsel->Fire();
    // Changes the subject only in the window's current record; the stored order keeps "Drucker".
    form->frm1_lbl2_AuftragAkt->setCaption(
        tk::test::MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftrag, "Nie gespeichert"));
    form->frm1_btn2_Eingabe->Tag = 0;
    form->frm1_btn2_EingabeClick(form->frm1_btn2_Eingabe);
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    const QString schutz = "SELECT `35_SCHUTZ` FROM auftraege WHERE `01_Auftragnummer` = '" + nummer + "'";
    // Makes sure the lock is really in the database first; otherwise the empty value expected at
    // the end would prove nothing.
    ASSERT_TRUE(db->value(schutz).contains("wird zur Zeit bearbeitet")) << db->value(schutz).toStdString();

    svc.clear();
    svc.answer(vcl::idYes);
    form->frm1_MenuDatei_BeendenClick(nullptr);
    // Stops here when no box came up, since first() on an empty list is undefined.
    ASSERT_GE(svc.count("MessageBox"), 1);
    EXPECT_EQ(svc.messages().first(), "Es wurden Daten geändert und noch nicht mit 'Eintragen (F6)' übernommen!"
                                      "\r\rWollen Sie wirklich beenden?\r\r"
                                      "Die aktuellen Auftragsdaten gehen dann unwiderruflich verloren!");
    // One box in all: the question about unsaved input takes the place of the usual close question
    // and does not come on top of it.
    EXPECT_EQ(svc.count("MessageBox"), 1) << svc.messages().join(" / ").toStdString();
    EXPECT_EQ(db->value(schutz).toStdString(), "");
    EXPECT_EQ(db->value("SELECT `02_Auftrag` FROM auftraege WHERE `01_Auftragnummer` = '" + nummer + "'"), "Drucker");
}

}  // namespace
