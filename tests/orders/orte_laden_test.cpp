// Reloading the sites writes selection list 8 only when its text changed and
// never as a second row, also when two workstations reload at the same moment.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "orders/app/hauptfenster.h"
#include "orders/config/auswahltext_schreiben.h"
#include "orders/config/konfigdialog.h"
#include "platform/db.h"
#include "tests/orders/auftragsfenster.h"
#include "tests/support/test_database.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;
using tk::test::ServicesFixture;
using tk::test::TempFolder;
using tk::test::TestDatabase;

class OrteLaden : public ServicesFixture {
protected:
    static void SetUpTestSuite() {
        db = new TestDatabase(QStringLiteral("orteladen"));
        if (db->ready() && db->loadOrderSchema()) {
            // every row written to the list table leaves a line here
            db->execScript(
                "CREATE TABLE IF NOT EXISTS schreibzaehler (art VARCHAR(10) NOT NULL);\n"
                "CREATE TRIGGER auswahltexte_neu AFTER INSERT ON auswahltexte FOR EACH ROW "
                "INSERT INTO schreibzaehler VALUES ('insert');\n"
                "CREATE TRIGGER auswahltexte_aend AFTER UPDATE ON auswahltexte FOR EACH ROW "
                "INSERT INTO schreibzaehler VALUES ('update');\n");
        }
    }
    static void TearDownTestSuite() {
        delete db;
        db = nullptr;
    }
    void SetUp() override {
        ServicesFixture::SetUp();
        TK_REQUIRE_TEST_DB(db);
        ASSERT_TRUE(db->exec("DELETE FROM standorte"));
        ASSERT_TRUE(db->exec("DELETE FROM auswahltexte"));
        ASSERT_TRUE(db->exec("INSERT INTO auswahltexte (`01_Auswahltext`, `02_Inhalt`) VALUES ('Auswahltext_2', 'A\rB\r')"));
        ASSERT_TRUE(db->exec("INSERT INTO standorte (`01_Standort`, `02_Gebaeude_Nr`, `03_Textfarbe`, `04_Bemerkung`) "
                             "VALUES ('Lager', '3', 'clBlack', ''), ('(Archiv)', '4', 'clGray', ''), "
                             "('Büro', '1', 'clBlack', '')"));
        ASSERT_TRUE(db->exec("DELETE FROM schreibzaehler"));
        form = tk::test::Auftragsfenster();
        form->OrdnerAbleiten(programm.path());
        db->configure(*form->lzBank);
        ASSERT_TRUE(form->lzBank->Open());
        form->frm1_stbStatus->Panels(5).setText("0");
        Form3 = new TForm3(form.get());
        svc.clear();
    }
    void TearDown() override {
        form.reset();
        Form3 = nullptr;
        ServicesFixture::TearDown();
    }
    void Neuladen() { Form3->frm3_btnK_Orte_AktuellClick(nullptr); }
    QString Liste8() { return db->rows("SELECT `02_Inhalt` FROM auswahltexte WHERE `01_Auswahltext` = 'auswahltext_8'").join(';'); }
    QString Schreiben() { return db->rows("SELECT art FROM schreibzaehler").join(';'); }

    static inline TestDatabase* db = nullptr;
    TempFolder programm{true};
    std::unique_ptr<TForm1> form;
};

TEST_F(OrteLaden, WritesTheListOnceAndOnlyWhenItsTextChanged) {
    Neuladen();
    Neuladen();
    // sorted by name; names in brackets are no choice
    EXPECT_EQ(Liste8(), "|Büro\rLager\r|");
    EXPECT_EQ(Schreiben(), "|insert|");
    EXPECT_EQ(form->zStandortListe.count("Lager"), 1);

    // a changed site list changes the one row; reloading again writes nothing
    ASSERT_TRUE(db->exec("UPDATE standorte SET `01_Standort` = 'Halle' WHERE `01_Standort` = 'Lager'"));
    Neuladen();
    Neuladen();
    EXPECT_EQ(Liste8(), "|Büro\rHalle\r|");
    EXPECT_EQ(Schreiben(), "|insert|;|update|");
    // a change of case alone is a change of the text
    ASSERT_TRUE(db->exec("UPDATE standorte SET `01_Standort` = 'halle' WHERE `01_Standort` = 'Halle'"));
    Neuladen();
    EXPECT_EQ(Liste8(), "|Büro\rhalle\r|");
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM auswahltexte"), "2");
    EXPECT_EQ(db->value("SELECT `02_Inhalt` FROM auswahltexte WHERE `01_Auswahltext` = 'Auswahltext_2'"), "A\rB\r");
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.messages().join('\n').toStdString();
}

TEST_F(OrteLaden, AStoredRowOfOtherCaseIsTheSameRow) {
    ASSERT_TRUE(db->exec("INSERT INTO auswahltexte (`01_Auswahltext`, `02_Inhalt`) VALUES ('AUSWAHLTEXT_8', 'alt\r')"));
    ASSERT_TRUE(db->exec("DELETE FROM schreibzaehler"));
    Neuladen();
    EXPECT_EQ(Liste8(), "|Büro\rLager\r|");
    EXPECT_EQ(Schreiben(), "|update|");
}

// The other workstation adds the row in its own transaction while this one
// reloads: this reload waits for it, finds the row and adds no second one.
TEST_F(OrteLaden, TwoWorkstationsReloadingAtOnceLeaveOneRow) {
    auto zweite = db->newConnection();
    ASSERT_TRUE(zweite->Open());
    auto blick = db->newConnection();
    ASSERT_TRUE(blick->Open());
    const AuswahltextSql s = AuswahltextStatements(zweite.get(), "Auswahltext_8", "Lager\r");
    const unsigned long diese = form->lzBank->ThreadId();
    std::atomic<bool> angelegt{false};
    std::atomic<bool> fertig{false};
    std::thread andere([&] {
        vcl::TSQLQuery q(zweite.get());
        zweite->StartTransaction();
        q.setSQL(s.anlegen);
        q.ExecSQL();
        angelegt = true;
        // commits once this workstation's reload waits for the new row
        const QString wartet = QString("SELECT COUNT(*) FROM information_schema.INNODB_TRX WHERE "
                                       "trx_mysql_thread_id = %1 AND trx_state = 'LOCK WAIT'").arg(diese);
        for (int i = 0; i < 400; ++i) {
            vcl::TSQLQuery w(blick.get());
            w.setSQL(wartet);
            if (w.Open() && w.Field(0).toInt() > 0) break;
            // the server refreshes this table only when it was not read for 0.1 s
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
        fertig = true;
        zweite->Commit();
    });
    while (!angelegt) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Neuladen();
    const bool gewartet = fertig;
    andere.join();
    EXPECT_TRUE(gewartet);
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM auswahltexte WHERE `01_Auswahltext` = 'Auswahltext_8'"), "1");
    // the other workstation's older text was replaced by this one's
    EXPECT_EQ(Liste8(), "|Büro\rLager\r|");
    EXPECT_EQ(Schreiben(), "|insert|;|update|");
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.messages().join('\n').toStdString();
}

}  // namespace
