/*
 * Runs statements through DB_BankZweiDirekt on the second connection haupt->bankB and checks where
 * each mode puts its result: a grid, a list box or the label ergebnis. The first call with a
 * statement opens the connection, which then stays open, so the order of calls within a test
 * matters. The parameter list counts only while bankB is closed, and the main connection must stay
 * as it was.
 */
#include "common/db_zwei.h"

#include "tests/common/db_fixture.h"

using common::DB_BankZweiDirekt;
using tk::test::DbTest;

namespace {

class ZweiTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS geraete"));
        ASSERT_TRUE(db->exec("CREATE TABLE geraete (FELD_ID INT AUTO_INCREMENT PRIMARY KEY, name TEXT, ort TEXT)"));
        // Field 3 is the database, field 5 the login prompt, fields 7 and 8 are user and password.
        parameter = "|MySQL|" + db->hostName() + "|" + db->name() + "|0|-1|0|" + db->user() + "|" + db->password() + "|";
    }
    bool zwei(int modus, const QString& sql, QObject* ziel = nullptr) {
        return DB_BankZweiDirekt(modus, parameter, sql, "geraete", ziel, &log, haupt->frm1_stbStatus, &ergebnis);
    }
    QString parameter;
    vcl::TRichEdit log;
    vcl::TLabel ergebnis;
};

TEST_F(ZweiTest, OpensOnceAndDeliversByMode) {
    ergebnis.setCaption("alt");
    // An empty statement fails before anything is opened, yet it clears the label, so no old
    // result stays in view.
    EXPECT_FALSE(zwei(1, ""));
    EXPECT_EQ(ergebnis.Caption(), "");
    EXPECT_FALSE(haupt->bankB.Connected());

    // Any mode opens the connection (login prompt off even with "-1" in field 5).
    EXPECT_TRUE(zwei(9, "SELECT 1"));
    EXPECT_TRUE(haupt->bankB.Connected());
    EXPECT_FALSE(haupt->bankB.LoginPrompt);
    EXPECT_TRUE(log.Text().contains("\tDatenbank " + db->name() + ".geraete verbunden"));
    EXPECT_TRUE(haupt->frm1_stbStatus->Panels(0).Text().startsWith(" Verbindung aktiv - "));

    EXPECT_TRUE(zwei(2, "INSERT INTO geraete (name, ort) VALUES ('PC1', 'Raum 1'), ('', 'Lager'), ('PC3', UNHEX('61A662'))"));
    vcl::TStringGrid grid(nullptr, 3, 1);
    EXPECT_TRUE(zwei(11, "SELECT * FROM geraete ORDER BY FELD_ID", &grid));
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.Cells(0, 1), "|PC1|Raum 1|");
    EXPECT_EQ(grid.Cells(0, 3), "|PC3|a" + QString(QChar(166)) + "b|");  // as read

    EXPECT_TRUE(zwei(42, "SELECT * FROM geraete"));
    EXPECT_EQ(ergebnis.Caption(), "|name|ort|");
    // Three bars are two empty fields: without a row the mode still returns one field for name and
    // one for ort.
    EXPECT_TRUE(zwei(51, "SELECT * FROM geraete WHERE FELD_ID = 0"));
    EXPECT_EQ(ergebnis.Caption(), "|||");

    vcl::TListBox box;
    EXPECT_TRUE(zwei(3, "SELECT name FROM geraete ORDER BY FELD_ID", &box));
    // The row with the empty name gives no entry.
    EXPECT_EQ(box.Items(), (QStringList{"PC1", "PC3"}));

    // An open second connection is used whatever parameters come; the main one is untouched.
    parameter = "|MySQL|/kein/socket|andere|0|0|0|x|y|";
    // The list now names a socket that does not exist, so a call that tried to connect again would
    // fail.
    EXPECT_TRUE(zwei(5, "SELECT name FROM geraete ORDER BY FELD_ID"));
    EXPECT_EQ(ergebnis.Caption(), "|PC1|");
    EXPECT_TRUE(haupt->bank.Connected());
    EXPECT_EQ(svc.count("MessageBox"), 0);
}

TEST_F(ZweiTest, ModeThreeTakesAtMostHundredRows) {
    QStringList werte;
    for (int i = 0; i < 250; ++i) werte << (i % 2 ? QStringLiteral("('G%1', '')").arg(i) : QStringLiteral("('', '')"));
    ASSERT_TRUE(db->exec("INSERT INTO geraete (name, ort) VALUES " + werte.join(",")));
    vcl::TListBox box;
    EXPECT_TRUE(zwei(3, "SELECT name FROM geraete ORDER BY FELD_ID", &box));
    // The limit counts rows read, not entries added: rows 0 to 99 give G1, G3 and so on up to G99.
    // Counting entries would give 100 of the 125 names.
    EXPECT_EQ(box.Count(), 50);  // every second row of the first 100 is empty
}

TEST_F(ZweiTest, FailureMasksThePassword) {
    // The login fails for this unknown user, and the error text then quotes the parameter list
    // with its password field masked.
    parameter = "|MySQL|" + db->hostName() + "|" + db->name() + "|0|0|0|niemand_hier|Sehr-Geheim-4711|";
    EXPECT_FALSE(zwei(5, "SELECT 1"));
    EXPECT_TRUE(log.Text().contains("\tDatenbankfunktion Fehler => SELECT 1"));
    ASSERT_EQ(svc.count("MessageBox"), 1);
    EXPECT_EQ(svc.last("MessageBox")->caption, "FunktionDatenbank::DB_BankZweiDirekt");
    EXPECT_TRUE(svc.lastMessage().startsWith("Form1 -> Datenbankfunktion Fehler!\r\rDBank msql/SQL: |MySQL|"));
    EXPECT_TRUE(svc.lastMessage().contains("|niemand_hier|****| / SELECT 1"));
    EXPECT_FALSE(svc.lastMessage().contains("Sehr-Geheim-4711"));
    EXPECT_FALSE(log.Text().contains("Sehr-Geheim-4711"));
    EXPECT_FALSE(haupt->bankB.Connected());
    EXPECT_TRUE(haupt->bank.Connected());
}

}  // namespace
