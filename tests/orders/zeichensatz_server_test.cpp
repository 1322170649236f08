// Both programs on a server set up as older installations are: it ignores the
// character set the client asks for (skip-character-set-client-handshake with
// latin1) and holds NO_BACKSLASH_ESCAPES and ANSI_QUOTES in its global sql_mode.
// The site list is written back as read, an edit takes its lock (whose
// statements name the column "18_Räumlichkeiten"), and umlauts, '€' and a
// backslash are saved and read back byte for byte by the order program and the editor.
#include <gtest/gtest.h>

#include "common/db_connect.h"
#include "common/dateipipe.h"
#include "common/pipefeld.h"
#include "editor/app/hauptfenster.h"
#include "editor/data/db_befehle.h"
#include "orders/app/hauptfenster.h"
#include "orders/config/konfigdialog.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/mitarbeitertabelle.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/auftragsfenster_verbunden.h"
#include "tests/support/eigener_server.h"
#include "tests/support/test_database.h"

#include <memory>

namespace {

using namespace tk::test;

// Checks that text survives unchanged on a server whose defaults work against the client. One
// server and one database are started for the whole suite and shared by the tests, so each test
// first clears or recreates the tables whose contents it compares. Values go in through the
// programs' own windows and functions. They are then checked twice: as HEX() of the stored column,
// which shows the bytes apart from any conversion on the connection, and as the text the program
// shows again.
class EingerichteterServer : public ServicesFixture {
protected:
    static void SetUpTestSuite() {
        // Leaving early keeps both pointers null. A failed start below leaves db null as well, and
        // SetUp turns the first case into a skip and the second into a failure.
        if (!EigenerServer::Installiert()) return;
        // Each option breaks a habit: the character set named at connecting has no effect, a
        // doubled backslash is stored as two, and text in double quotes is read as a column name.
        server = new EigenerServer(QStringLiteral("--character-set-server=latin1 --skip-character-set-client-handshake "
                                                  "--sql-mode=ANSI_QUOTES,NO_BACKSLASH_ESCAPES"));
        if (!server->Skript(QStringLiteral("start"))) return;
        db = new TestDatabase(QStringLiteral("eingerichtet"), server->Socket());
        if (db->ready()) db->loadOrderSchema();
    }
    static void TearDownTestSuite() {
        // The database goes before the server it lives on. Deleting null is harmless, so this also
        // holds when nothing was started.
        delete db;
        db = nullptr;
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        ServicesFixture::SetUp();
        if (!EigenerServer::Installiert()) GTEST_SKIP() << "no MariaDB server installed";
        // The conditional in the message matters: with db null the assertion fails and problem()
        // must not be called.
        ASSERT_TRUE(db && db->ready()) << (db ? db->problem().toStdString() : "the server did not start");
    }
    static inline EigenerServer* server = nullptr;
    static inline TestDatabase* db = nullptr;
    TempFolder programm{true};
};

// "Fax ä€ß \" as Windows-1252 bytes, the stored backslash as byte 166
const QString kWert = QStringLiteral("Fax ä€ß \\");
// 46 61 78 20 is "Fax ", E4 80 DF is "ä€ß", 20 the blank and A6 the byte that stands for the
// backslash, which would otherwise be 5C.
const QString kWertHex = QStringLiteral("46617820E480DF20A6");

TEST_F(EingerichteterServer, TheOrderProgramStoresAndReadsEveryByte) {
    // the site list as stored, written back by reloading the sites
    ASSERT_TRUE(db->exec("DELETE FROM standorte"));
    // Emptied too, so the auswahltext_8 found below can only have been written by the reload.
    ASSERT_TRUE(db->exec("DELETE FROM auswahltexte"));
    // The name goes in as bytes, 47 E4 73 74 65 68 61 75 73 for "Gästehaus", so the starting row
    // does not depend on how this connection converts an umlaut.
    ASSERT_TRUE(db->exec("INSERT INTO standorte (`01_Standort`, `02_Gebaeude_Nr`, `03_Textfarbe`, `04_Bemerkung`) "
                         "VALUES (UNHEX('47E473746568617573'), '1', 'clBlack', '')"));
    auto form = AuftragsfensterVerbunden(*db);
    ASSERT_TRUE(form);
    form->OrdnerAbleiten(programm.path());
    svc.computerName = "pc-a";
    form->zVorgabe = "|Anna|Bernd|80%|Telefonanruf|Netz|Haus 1||Drucker|";
    form->oNrLang = form->oNrPool = false;
    form->oPflichtG = false;
    form->oMitAbfrag = false;
    kortavel::MitarbeiterQuellenInstallieren();
    kortavel::Form3 = new kortavel::TForm3(form.get());
    kortavel::Form3->frm3_btnK_Orte_AktuellClick(nullptr);
    // The same nine bytes as inserted, followed by 0D, the carriage return that ends the line in
    // the stored list. An umlaut converted twice would show as more than the single E4.
    EXPECT_EQ(db->value("SELECT HEX(`02_Inhalt`) FROM auswahltexte WHERE `01_Auswahltext` = 'auswahltext_8'"),
              "47E4737465686175730D");
    EXPECT_TRUE(form->zStandortListe.contains(QStringLiteral("Gästehaus")));

    // a new order, then an edit of the rooms field under the edit lock
    svc.clear();
    form->frm1_MenuAuftrag_NeuClick(nullptr);
    // Only one field of the new row is replaced; the others keep what the program put there.
    form->frm1_grd2_Auftrag->setCell(1, 0, MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), kortavel::feld::Auftrag, kWert));
    form->frm1_rtf2_Auftrag->setText("Text");
    form->frm1_rtf3_Auftrag->setText("Text");
    form->frm1_lblEintragenClick(nullptr);
    // The label disappears once the order is accepted. If it is still there, the last message
    // tells why the save was refused.
    ASSERT_FALSE(form->frm1_lblEintragen->Visible()) << svc.lastMessage().toStdString();
    EXPECT_EQ(db->value("SELECT HEX(`02_Auftrag`) FROM auftraege"), kWertHex);

    // The timer is fired by hand, so the test does not wait on the clock before it takes the row
    // from the grid.
    form->frm1_tmrWechsel->Fire();
    form->frm1_lbl2_AuftragAkt->setCaption(
        MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), kortavel::feld::Raeumlichkeiten, "Büro " + kWert));
    form->frm1_btn2_Eingabe->Tag = 0;
    form->frm1_btn2_EingabeClick(form->frm1_btn2_Eingabe);
    // Here the label must be visible: the edit has been opened and can be saved.
    ASSERT_TRUE(form->frm1_lblEintragen->Visible()) << svc.lastMessage().toStdString();
    // Messages so far are dropped, so the count of zero below speaks for the save alone.
    svc.clear();
    form->frm1_lblEintragenClick(nullptr);
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    // 42 FC 72 6F 20 is "Büro ", followed by the bytes of kWert. The column name itself has an
    // umlaut, so the query also fails if names are converted wrongly.
    EXPECT_EQ(db->value("SELECT HEX(`18_Räumlichkeiten`) FROM auftraege"), "42FC726F20" + kWertHex);
    // An empty field shows that the save has given the edit lock back.
    EXPECT_EQ(db->value("SELECT `35_SCHUTZ` FROM auftraege"), "");

    // read back as shown
    form->frm1_tmrWechsel->Fire();
    const QString gezeigt = form->frm1_grd2_Auftrag->Cells(1, 0);
    // The comparison is with kWert and its real backslash, so byte 166 must have been turned back
    // on the way to the reader.
    EXPECT_EQ(common::FeldRoh(gezeigt, kortavel::feld::Auftrag), kWert);
    EXPECT_EQ(common::FeldRoh(gezeigt, kortavel::feld::Raeumlichkeiten), "Büro " + kWert);
    form.reset();
    // The global is cleared so that no later test in this process finds a window of this one.
    kortavel::Form3 = nullptr;
}

TEST_F(EingerichteterServer, TheEditorStoresAndReadsEveryByte) {
    ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS notizen"));
    // One column per character set: the same text must arrive as one byte per character in l1 and
    // as UTF-8 in u8.
    ASSERT_TRUE(db->exec("CREATE TABLE notizen (nr INT PRIMARY KEY, l1 VARCHAR(40) CHARACTER SET latin1, "
                         "u8 VARCHAR(40) CHARACTER SET utf8mb4) CHARACTER SET latin1"));
    // The row exists beforehand with other contents, so the write has to replace both values.
    ASSERT_TRUE(db->exec("INSERT INTO notizen VALUES (1, 'alt', 'alt')"));
    auto form = EditorMitZugang(*db);
    form->zBenutzerAktuell = "|Admin|x|1|";
    ASSERT_TRUE(common::DB_Connect(1, 0, QString())) << form->lzBank->LastError().toStdString();
    // The apostrophes matter here: without backslash escapes, \' would end the literal early, so a
    // quote has to be doubled.
    const QString wert = QStringLiteral("Fax ä€ß \\ 'x'");
    ASSERT_EQ(pelsamo::DB_RecordFunktion(1, 0, "notizen", "nr", "|1|" + wert + "|" + wert + "|", form->frm1_rtf1_Status), 1)
        << svc.lastMessage().toStdString();
    // Unlike in the order tables, the backslash stays 5C. In l1 "ä€" is E4 80, in u8 it is C3A4
    // E282AC; toUpper matches the capitals HEX() returns.
    EXPECT_EQ(db->value("SELECT CONCAT_WS('|', HEX(l1), HEX(u8)) FROM notizen"),
              "46617820E480DF205C20277827|" + QString::fromLatin1(wert.toUtf8().toHex().toUpper()));

    form->frm1_cb6_Tabelle->setText("notizen");
    form->frm1_ed6_Maske->setText("SELECT * FROM `notizen` ORDER BY nr");
    form->frm1_btn6_AktuellClick(nullptr);
    // The grid gives the whole row back as one piped record, key first, just as it was handed to
    // the write.
    EXPECT_EQ(form->frm1_grd6_Inhalt->Cells(0, 1), "|1|" + wert + "|" + wert + "|");
}

}  // namespace
