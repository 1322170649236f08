// No edit lock outlives its program unseen: a release that fails while the
// database is away is tried again once it answers and before the program ends,
// where a lock that stays is named and the user tries again or stays; a lock
// write whose answer was lost counts as stored; and the start of a workstation
// releases the locks it left behind, unless another running copy of it runs.
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragssperre.h"
#include "platform/db.h"
#include "platform/prozess.h"
#include "platform/sqltext.h"
#include "tests/support/auftragsfenster_verbunden.h"
#include "tests/support/kappendes_relais.h"
#include "tests/support/order_generator.h"

namespace {

using namespace kortavel;

class SperreEnde : public tk::test::EingabeAuftragsfenster<SperreEnde> {
public:
    static constexpr const char* kDatenbank = "sperre_ende";

protected:
    void SetUp() override {
        EingabeAuftragsfenster::SetUp();
        if (!bereit()) return;
        // an order nobody edits, then the list that shows it
        auftrag("4711");
        auftrag("4712");
        form->frm1_btn1_AktuellClick(nullptr);
        ASSERT_EQ(common::FeldRoh(form->frm1_grd1_Liste->Cells(0, 1), feld::Auftragnummer), "4711");
        svc.clear();
    }
    void auftrag(const QString& nummer) {
        QStringList f(feld::Anzahl);
        f[feld::Auftragnummer - 1] = nummer;
        f[feld::Auftrag - 1] = "Drucker";
        f[feld::Status - 1] = "Offen";
        f[feld::Annahme - 1] = "Anna";
        f[feld::Zugeordnet - 1] = "Anna";
        f[feld::Betrifft - 1] = "Netz";
        ASSERT_TRUE(db->exec(tk::test::OrderInsertSql({"|" + f.join('|') + "|"})));
    }
    QString sperre(const QString& nummer = "4711") {
        return db->value("SELECT `35_SCHUTZ` FROM auftraege WHERE `01_Auftragnummer` = '" + nummer + "'");
    }
    // The order of list row 1 into edit mode: takes our edit lock.
    void bearbeiten() {
        form->frm1_lbl2_AuftragAkt->setCaption(form->frm1_grd1_Liste->Cells(0, 1));
        form->frm1_btn2_Eingabe->Tag = 11;
        form->frm1_btn2_EingabeClick(form->frm1_btn2_Eingabe);
    }
    // An edit begun, the server gone, Esc: the lock stays in the table, remembered.
    void EscOhneServer() {
        bearbeiten();
        ASSERT_TRUE(form->frm1_lblEintragen->Visible());
        weg();
        svc.clear();
        form->frm1_lblAbbruchClick(nullptr);
        ASSERT_FALSE(sperre().isEmpty());
    }
    // The server ends our session and stays out of reach until back().
    void weg() {
        vcl::TSQLQuery q(form->lzBank);
        q.setSQL("SELECT CONNECTION_ID()");
        ASSERT_TRUE(q.Open());
        const QString sitzung = q.Field(0);
        q.Close();
        host = form->lzBank->HostName;
        form->lzBank->HostName = "/nonexistent/none.sock";
        ASSERT_TRUE(db->exec("KILL " + sitzung));
    }
    void zurueck() { form->lzBank->HostName = host; }
    bool schliessen() {
        bool darf = false;
        form->FormCloseQuery(nullptr, darf);
        return darf;
    }
    QString host;
};

// Quitting during an edit while the server is away: "Ja" gives the input up, the
// release fails, and a box names the order; Retry tries again, Cancel stays.
// Back online, the next close releases the lock without a word.
TEST_F(SperreEnde, AFailedReleaseAtQuittingNamesTheOrderAndLetsTheUserRetryOrStay) {
    bearbeiten();
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    const QString lock = sperre();
    ASSERT_TRUE(lock.contains("Anna  (PC: pc-a) - wird zur Zeit bearbeitet")) << lock.toStdString();
    weg();
    svc.clear();
    svc.answer(vcl::idYes);    // quit and give the input up
    svc.answer(vcl::idOK);     // the order shown cannot be read again
    svc.answer(vcl::idRetry);  // still away
    svc.answer(vcl::idAbort);  // stay
    EXPECT_FALSE(schliessen());
    const QString alle = svc.messages().join("\n---\n");
    int genannt = 0;
    for (const auto& r : svc.requests) {
        EXPECT_FALSE(r.text.contains("SELECT") || r.text.contains("SQL")) << r.text.toStdString();
        if (!r.text.startsWith("Der Schreibschutz folgender")) continue;
        ++genannt;
        EXPECT_TRUE(r.text.startsWith("Der Schreibschutz folgender Aufträge konnte nicht aufgehoben werden:\r\r\t>4711<"))
            << r.text.toStdString();
        EXPECT_TRUE(r.text.contains("Die Datenbank ist nicht erreichbar.")) << r.text.toStdString();
        EXPECT_EQ(r.flags & 0x0F, vcl::mbAbortRetryIgnore);
    }
    EXPECT_EQ(genannt, 2) << alle.toStdString();
    EXPECT_TRUE(svc.lastMessage().startsWith("Der Schreibschutz folgender")) << alle.toStdString();
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    EXPECT_TRUE(form->frm1_tmrThreadC->Enabled());
    EXPECT_EQ(sperre(), lock);

    zurueck();
    svc.clear();
    svc.answer(vcl::idYes);
    EXPECT_TRUE(schliessen());
    EXPECT_EQ(svc.count("MessageBox"), 1) << svc.messages().join("\n---\n").toStdString();
    EXPECT_EQ(sperre(), "");
}

// Esc while the server is away tells that the lock stays until the database answers;
// the next lock taken (another order) releases it, and quitting asks nothing more.
TEST_F(SperreEnde, AnAbandonWhileTheServerIsAwayReleasesTheLockOnceItAnswers) {
    bearbeiten();
    ASSERT_FALSE(sperre().isEmpty());
    weg();
    svc.clear();
    form->frm1_lblAbbruchClick(nullptr);
    const QString alle = svc.messages().join("\n---\n");
    EXPECT_TRUE(alle.contains("konnte nicht aufgehoben werden.\r\r")) << alle.toStdString();
    EXPECT_TRUE(alle.contains("Er wird aufgehoben, sobald die Datenbank wieder erreichbar ist")) << alle.toStdString();
    // the readers after it (the order shown, its employees) say in German that the database is away, once
    EXPECT_FALSE(alle.contains("SELECT") || alle.contains("SQL")) << alle.toStdString();
    EXPECT_LE(alle.count("konnten nicht aus der Datenbank gelesen werden"), 1) << alle.toStdString();
    EXPECT_FALSE(sperre().isEmpty());

    zurueck();
    form->frm1_lbl2_AuftragAkt->setCaption(form->frm1_grd1_Liste->Cells(0, 2));
    form->frm1_btn2_Eingabe->Tag = 11;
    form->frm1_btn2_EingabeClick(form->frm1_btn2_Eingabe);
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    EXPECT_EQ(sperre(), "");
    EXPECT_FALSE(sperre("4712").isEmpty());
    svc.clear();
    svc.answer(vcl::idYes);
    EXPECT_TRUE(schliessen());
    EXPECT_EQ(svc.count("MessageBox"), 1) << svc.messages().join("\n---\n").toStdString();
    EXPECT_EQ(sperre("4712"), "");
}

// The promise of the Esc box holds without the user doing anything: once the
// database answers again, the first statement the program runs (here the list
// read again) sets off the release, and without any statement a short timer does;
// the order leaves this copy's block of the presence file with it.
TEST_F(SperreEnde, ALockLeftByEscIsReleasedAsSoonAsTheDatabaseAnswersAgain) {
    const struct {
        const char* fall;
        int zeile;
        const char* nummer;
        bool anweisung;  // a statement of the program, else nothing but the timer
    } faelle[] = {{"statement", 1, "4711", true}, {"timer", 2, "4712", false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        form->frm1_lbl2_AuftragAkt->setCaption(form->frm1_grd1_Liste->Cells(0, f.zeile));
        form->frm1_btn2_Eingabe->Tag = 11;
        form->frm1_btn2_EingabeClick(form->frm1_btn2_Eingabe);
        ASSERT_TRUE(form->frm1_lblEintragen->Visible());
        ASSERT_FALSE(sperre(f.nummer).isEmpty());
        weg();
        svc.clear();
        form->frm1_lblAbbruchClick(nullptr);
        ASSERT_TRUE(svc.messages().join("\n").contains("Er wird aufgehoben, sobald die Datenbank wieder erreichbar ist"));
        ASSERT_FALSE(sperre(f.nummer).isEmpty());
        // held until released: no other copy of this workstation takes it meanwhile
        EXPECT_TRUE(wirNennen(f.nummer));
        // the statement's case must not be the timer's doing
        if (auto* t = form->findChild<vcl::TTimer*>("frm1_tmrFreigabe")) t->setInterval(f.anweisung ? 3600000 : 50);
        zurueck();
        if (f.anweisung) form->frm1_btn1_AktuellClick(nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return sperre(f.nummer).isEmpty(); }, 20000)) << sperre(f.nummer).toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return form->lzOffeneSperren.isEmpty(); }, 20000));
        EXPECT_TRUE(form->frm1_rtf1_Status->Text().contains(QString("Schreibschutz für den Auftrag (%1) nachträglich aufgehoben.").arg(f.nummer)));
        // released: the presence file no longer names it, so another copy may edit it
        EXPECT_FALSE(wirNennen(f.nummer));
    }
    // nothing is left to name at quitting
    svc.clear();
    svc.answer(vcl::idYes);
    EXPECT_TRUE(schliessen());
    EXPECT_EQ(svc.count("MessageBox"), 1) << svc.messages().join("\n---\n").toStdString();
}

// An edit start that failed while the server was away wrote no lock: quitting
// names only the lock that was written and could not be released.
TEST_F(SperreEnde, QuittingNamesOnlyTheLocksThatWereWritten) {
    ASSERT_NO_FATAL_FAILURE(EscOhneServer());
    // the server is still away: the next order cannot be locked
    form->frm1_lbl2_AuftragAkt->setCaption(form->frm1_grd1_Liste->Cells(0, 2));
    form->frm1_btn2_Eingabe->Tag = 11;
    form->frm1_btn2_EingabeClick(form->frm1_btn2_Eingabe);
    ASSERT_FALSE(form->frm1_lblEintragen->Visible());
    ASSERT_TRUE(svc.messages().join("\n").contains("Schreibschutz für den Auftrag (4712) konnte nicht gesetzt werden."))
        << svc.messages().join("\n---\n").toStdString();
    EXPECT_EQ(sperre("4712"), "");

    svc.clear();
    svc.answer(vcl::idYes);
    svc.answer(vcl::idAbort);
    EXPECT_FALSE(schliessen());
    const QString box = svc.lastMessage();
    EXPECT_TRUE(box.startsWith("Der Schreibschutz folgender Aufträge konnte nicht aufgehoben werden:\r\r\t>4711<\r\r"))
        << box.toStdString();
    EXPECT_FALSE(box.contains("4712")) << box.toStdString();
}

// The lock write reached the server but its answer was lost: the edit is refused.
// Lost after the write itself, the server rolls it back with its transaction when the
// connection closes: nothing stands and nothing is left to release. Lost after its
// COMMIT, the lock is stored. It is ours to release: quitting releases it, and while
// the server is away it is named like any other.
TEST_F(SperreEnde, ALockWhoseAnswerWasLostIsReleasedBeforeTheProgramEnds) {
    tk::test::KappendesRelais relais(db->host(), db->port());
    ASSERT_TRUE(relais.bereit());
    form->lzBank->Close();
    form->lzBank->HostName = QString("127.0.0.1:%1").arg(relais.port());
    ASSERT_TRUE(form->lzBank->Open()) << form->lzBank->LastError().toStdString();
    relais.scharfMachen("UPDATE `auftraege` SET `35_SCHUTZ`");
    relais.abweisen(true);
    bearbeiten();
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    EXPECT_EQ(relais.gekappt(), 1);
    EXPECT_EQ(sperre(), "");
    EXPECT_TRUE(form->lzOffeneSperren.isEmpty());

    relais.abweisen(false);
    ASSERT_TRUE(form->lzBank->Execute("DO 1")) << form->lzBank->LastError().toStdString();
    relais.scharfMachen("COMMIT", true);
    relais.abweisen(true);
    bearbeiten();
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    EXPECT_EQ(relais.gekappt(), 2);
    ASSERT_TRUE(sperre().contains("(PC: pc-a) - wird zur Zeit bearbeitet")) << sperre().toStdString();

    svc.clear();
    svc.answer(vcl::idYes);
    EXPECT_FALSE(schliessen());
    EXPECT_TRUE(svc.lastMessage().contains(">4711<")) << svc.lastMessage().toStdString();

    relais.abweisen(false);
    svc.clear();
    svc.answer(vcl::idYes);
    EXPECT_TRUE(schliessen());
    EXPECT_EQ(sperre(), "");
}

// At its start a workstation releases its own edit locks left behind, and only
// those: not another user's, not its own on another computer, not a permanent
// protection; and none while another copy of this workstation runs.
TEST_F(SperreEnde, TheStartReleasesTheLocksThisWorkstationLeftBehind) {
    const QString stempel = "07.03.2009, 14:05:09  (Sa)";
    const struct {
        const char* nummer;
        QString sperre;
        bool frei;
    } faelle[] = {
        {"4711", BearbeitungsSperreText(stempel, "Anna", "pc-a"), true},
        {"4712", BearbeitungsSperreText(stempel, "Bernd", "pc-a"), false},
        {"4713", BearbeitungsSperreText(stempel, "Anna", "pc-b"), false},
        {"4714", DauerSchutzText(stempel, "Anna", "pc-a"), false},
    };
    auftrag("4713");
    auftrag("4714");
    for (const auto& f : faelle) {
        ASSERT_TRUE(db->exec(QString("UPDATE auftraege SET `35_SCHUTZ` = %2 WHERE `01_Auftragnummer` = '%1'")
                                 .arg(f.nummer, vcl::SqlValue(form->lzBank, f.sperre))));
        ASSERT_EQ(sperre(f.nummer), f.sperre);
    }

    // another copy of this workstation runs (started with "-doppel"): its locks look the same
    QProcess zweite;
    zweite.start(QStringLiteral("sleep"), {QStringLiteral("600")});
    ASSERT_TRUE(zweite.waitForStarted());
    // beside this copy's own block
    programm.write("Client_pc-a.dat", programm.read("Client_pc-a.dat") + ("|pc-a|Anna|||||||||||\r\n|Client          |pc-a|\r\n|||\r\n|Prozess         |" +
                                       vcl::ProcessTag(zweite.processId()) + "|\r\n")
                                          .toUtf8());
    form->HinterlasseneSperrenFreigeben();
    for (const auto& f : faelle) EXPECT_EQ(sperre(f.nummer), f.sperre) << f.nummer;

    // that copy has ended
    zweite.kill();
    zweite.waitForFinished();
    form->HinterlasseneSperrenFreigeben();
    for (const auto& f : faelle) EXPECT_EQ(sperre(f.nummer), f.frei ? QString() : f.sperre) << f.nummer;
    EXPECT_TRUE(form->frm1_rtf9_Journal->Text().contains(
        "Schreibschutz aufgehoben, den dieser Arbeitsplatz hinterlassen hatte: 4711"))
        << form->frm1_rtf9_Journal->Text().toStdString();
}

// Copies of one workstation (started with "-doppel") write the same lock texts.
// Each names in its block of the presence file the orders whose lock it holds, so
// the start of another copy releases what a copy left behind and keeps what a
// running copy holds.
TEST_F(SperreEnde, TheStartKeepsOnlyTheLocksARunningCopyOfThisWorkstationHolds) {
    const QString datei = "Client_pc-a.dat";
    bearbeiten();
    ASSERT_TRUE(form->frm1_lblEintragen->Visible());
    EXPECT_TRUE(programm.read(datei).contains("|Sperren         |4711|\r\n")) << programm.read(datei).toStdString();
    form->frm1_lblAbbruchClick(nullptr);
    ASSERT_EQ(sperre(), "");
    EXPECT_TRUE(programm.read(datei).contains("|Sperren         ||\r\n")) << programm.read(datei).toStdString();

    auftrag("4713");
    for (const auto& [nummer, stempel] : {std::pair{"4711", "07.03.2009, 14:05:09  (Sa)"},
                                          std::pair{"4712", "07.03.2009, 14:06:10  (Sa)"},
                                          std::pair{"4713", "07.03.2009, 14:07:11  (Sa)"}})
        ASSERT_TRUE(db->exec(QString("UPDATE auftraege SET `35_SCHUTZ` = %2 WHERE `01_Auftragnummer` = '%1'")
                                 .arg(nummer, vcl::SqlValue(form->lzBank, BearbeitungsSperreText(stempel, "Anna", "pc-a")))));
    const QString gehalten = sperre("4712");
    // another copy runs and edits 4712; 4711 and 4713 are left over from a copy that ended
    QProcess zweite;
    zweite.start(QStringLiteral("sleep"), {QStringLiteral("600")});
    ASSERT_TRUE(zweite.waitForStarted());
    programm.write(datei, programm.read(datei) + ("|pc-a|Anna|||||||||||\r\n|Client          |pc-a|\r\n|||\r\n|Prozess         |" +
                           vcl::ProcessTag(zweite.processId()) + "|\r\n|Sperren         |4712|\r\n")
                              .toUtf8());
    form->HinterlasseneSperrenFreigeben();
    EXPECT_EQ(sperre("4711"), "");
    EXPECT_EQ(sperre("4712"), gehalten);
    EXPECT_EQ(sperre("4713"), "");
    const QString journal = form->frm1_rtf9_Journal->Text();
    EXPECT_TRUE(journal.contains("Schreibschutz aufgehoben, den dieser Arbeitsplatz hinterlassen hatte: "))
        << journal.toStdString();
    EXPECT_TRUE(journal.contains("4711") && journal.contains("4713") && !journal.contains("4712")) << journal.toStdString();
    zweite.kill();
    zweite.waitForFinished();
}

// "Ignorieren" at quitting promises the release by the next start only where that
// start will release it: not while a copy of this workstation runs that names no
// locks (an older one), whose locks cannot be told apart.
TEST_F(SperreEnde, TheQuitBoxPromisesTheNextStartOnlyWhereItReleases) {
    ASSERT_NO_FATAL_FAILURE(EscOhneServer());
    QProcess zweite;
    zweite.start(QStringLiteral("sleep"), {QStringLiteral("600")});
    ASSERT_TRUE(zweite.waitForStarted());
    const QByteArray block = ("|pc-a|Anna|||||||||||\r\n|Client          |pc-a|\r\n|||\r\n|Prozess         |" +
                              vcl::ProcessTag(zweite.processId()) + "|\r\n")
                                 .toUtf8();
    const struct {
        const char* fall;
        QByteArray datei;
        QString ignorieren;
    } faelle[] = {
        {"a copy that names its locks", block + "|Sperren         |4712|\r\n",
         "Ignorieren:\ttrotzdem beenden; der nächste Programmstart hebt ihn auf"},
        {"an older copy", block,
         "Ignorieren:\ttrotzdem beenden; der erste Programmstart nach dem Ende\r"
         "\tder anderen laufenden Kopie dieses Arbeitsplatzes hebt ihn auf"},
    };
    const QByteArray eigener = programm.read("Client_pc-a.dat");
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        programm.write("Client_pc-a.dat", eigener + f.datei);
        svc.clear();
        svc.answer(vcl::idAbort);
        EXPECT_FALSE(form->OffeneSperrenVorDemEnde());
        EXPECT_TRUE(svc.lastMessage().endsWith(f.ignorieren)) << svc.lastMessage().toStdString();
    }
    zweite.kill();
    zweite.waitForFinished();
}

}  // namespace
