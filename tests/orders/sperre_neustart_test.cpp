// The edit lock across restarts of the database server: the first lock after the
// server is back is taken on the reopened connection, a release that fails while
// it is down says that releasing failed and why, and the next try releases.
#include <gtest/gtest.h>

#include "orders/app/hauptfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "platform/db.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/eigener_server.h"
#include "tests/support/test_database.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;

class SperreNeustart : public tk::test::ServicesFixture {};

TEST_F(SperreNeustart, FirstLockAfterARestartIsTakenAndAFailedReleaseSaysSo) {
    if (!tk::test::EigenerServer::Installiert()) GTEST_SKIP() << "no MariaDB server installed";
    tk::test::EigenerServer server;
    ASSERT_TRUE(server.Skript("start"));
    tk::test::TestDatabase db("sperreneustart", server.Socket());
    ASSERT_TRUE(db.ready()) << db.problem().toStdString();
    ASSERT_TRUE(db.exec("CREATE TABLE auftraege (FELD_ID INT AUTO_INCREMENT PRIMARY KEY, "
                        "`01_Auftragnummer` VARCHAR(20) NOT NULL, `04_Status` TEXT NOT NULL, "
                        "`35_SCHUTZ` TEXT NOT NULL) CHARACTER SET latin1 ENGINE=InnoDB"));
    ASSERT_TRUE(db.exec("INSERT INTO auftraege (`01_Auftragnummer`, `04_Status`, `35_SCHUTZ`) VALUES "
                        "('4711', 'Offen', '')"));
    vcl::TSQLConnection bank;
    db.configure(bank);
    ASSERT_TRUE(bank.Open()) << bank.LastError().toStdString();
    TForm1 form;
    form.lzBank = &bank;
    form.zHochkomma = "`";
    form.zBenutzerAktuell = "|Anna|x|0000|";
    form.frm1_lblPCName->setCaption("pc-a");
    form.frm1_stbStatus->Panels(5).setText("0");
    const QString record = tk::test::AuftragMit({{feld::Auftragnummer, "4711"}, {feld::Status, "Offen"}});
    const auto sperre = [&] { return db.value("SELECT `35_SCHUTZ` FROM auftraege WHERE `01_Auftragnummer` = '4711'"); };

    // the node restarts between two statements of this workstation
    ASSERT_TRUE(server.Skript("stop"));
    ASSERT_TRUE(server.Skript("start"));
    EXPECT_EQ(form.SchlossFunktionen(90, false, record), 1) << svc.lastMessage().toStdString();
    EXPECT_EQ(svc.count("MessageBox"), 0);
    EXPECT_TRUE(sperre().endsWith(" > Anna  (PC: pc-a) - wird zur Zeit bearbeitet  ")) << sperre().toStdString();

    // down: the release fails and says so; the lock stays
    ASSERT_TRUE(server.Skript("stop"));
    EXPECT_EQ(form.SchlossFunktionen(91, false, record), 0);
    EXPECT_EQ(svc.lastMessage(), "Schreibschutz für den Auftrag (4711) konnte nicht aufgehoben werden.\r\r"
                                 "Die Datenbank ist nicht erreichbar.\rBitte prüfen Sie die Verbindung zum "
                                 "Datenbankserver und versuchen Sie es später noch einmal.\r\r"
                                 "Er wird aufgehoben, sobald die Datenbank wieder erreichbar ist,\r"
                                 "spätestens beim Beenden des Programms.\r\r"
                                 "Sie finden weitere Informationen in der Statusanzeige des DB-Panels.\r\r");
    // back: the next try opens the connection again
    ASSERT_TRUE(server.Skript("start"));
    EXPECT_EQ(form.SchlossFunktionen(91, false, record), 1) << svc.lastMessage().toStdString();
    EXPECT_EQ(sperre(), "");
}

}  // namespace
