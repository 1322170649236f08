#pragma once
// A small main window with the data layer's connection objects, connected to a
// database of its own on the test server. Its connect command toggles the
// connection through DB_Connect, as both programs' commands do.

#include "common/db_connect.h"
#include "common/maincontext.h"
#include "platform/components.h"
#include "platform/db.h"
#include "tests/support/test_database.h"
#include "tests/support/test_fixture.h"

#include <memory>

namespace tk::test {

class DbHaupt : public common::MainContext {
public:
    DbHaupt() : MainContext(7) {
        lzBank = &bank;
        lzBankB = &bankB;
        lzQuery = &query;
        lzQueryB = &queryB;
        common::setMain(this);
    }
    ~DbHaupt() override { common::setMain(nullptr); }

    void ConnectCommand() override {
        ++connects;
        common::DB_Connect(1, 0, QString());
    }

    vcl::TSQLConnection bank;
    vcl::TSQLConnection bankB;
    vcl::TSQLQuery query{&bank};
    vcl::TSQLQuery queryB{&bankB};
    int connects = 0;
};

class DbTest : public ServicesFixture {
protected:
    static void SetUpTestSuite() { db = new TestDatabase(QStringLiteral("datenschicht")); }
    static void TearDownTestSuite() {
        delete db;
        db = nullptr;
    }

    void SetUp() override {
        ServicesFixture::SetUp();
        TK_REQUIRE_TEST_DB(db);
        haupt = std::make_unique<DbHaupt>();
        haupt->zDatenbank = QStringLiteral("MySQL");
        haupt->zDatabase = db->hostName();
        haupt->zBankname = db->name();
        haupt->zBenutzer = db->user();
        haupt->zPasswort = db->password();
        haupt->zImportTrenn = QStringLiteral("|");
        haupt->zHochkomma = QStringLiteral("`");
        haupt->zTempPfad = temp.path();
        ASSERT_TRUE(common::DB_Connect(1, 0, QString())) << haupt->lzBank->LastError().toStdString();
        svc.clear();
    }
    void TearDown() override {
        haupt.reset();
        ServicesFixture::TearDown();
    }

    // The small parts table of the reading tests; row 1 holds a stored backslash
    // (byte 166), row 2 the given third value (an SQL literal, NULL allowed).
    void teileAnlegen(const QString& wert2) {
        ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS teile"));
        ASSERT_TRUE(db->exec("CREATE TABLE teile (FELD_ID INT AUTO_INCREMENT PRIMARY KEY, `01_Name` TEXT NOT NULL, "
                             "`02_Zusatz` TEXT NOT NULL, `03_Wert` TEXT NULL) CHARACTER SET latin1"));
        ASSERT_TRUE(db->exec("INSERT INTO teile VALUES (1, 'Pumpe', 'Keller', UNHEX('61A662')), (2, 'Lampe', 'Flur', " +
                             wert2 + ")"));
    }

    // The status log as lines.
    QStringList status() const { return haupt->frm1_rtf1_Status->Lines(); }
    bool statusHat(const QString& teil) const {
        for (const QString& z : status())
            if (z.contains(teil)) return true;
        return false;
    }

    static TestDatabase* db;
    std::unique_ptr<DbHaupt> haupt;
    TempFolder temp;
};

inline TestDatabase* DbTest::db = nullptr;

}  // namespace tk::test
