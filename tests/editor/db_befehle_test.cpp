#include "editor/data/db_befehle.h"

#include "common/textrtf.h"

#include "tests/common/db_fixture.h"

using pelsamo::DB_RecordFunktion;
using pelsamo::DB_TabelleFunktionen;
using tk::test::DbTest;

namespace {

class EditorBefehleTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS kontakte"));
        ASSERT_TRUE(db->exec("CREATE TABLE kontakte (FELD_ID INT AUTO_INCREMENT PRIMARY KEY, name TEXT NOT NULL, "
                             "ort TEXT NOT NULL, rolle TEXT NOT NULL, notiz TEXT NOT NULL)"));
    }
    int record(int modus, const QString& schluessel, const QString& daten) {
        return DB_RecordFunktion(modus, 0, "kontakte", schluessel, daten, haupt->frm1_rtf1_Status);
    }
};

TEST_F(EditorBefehleTest, CommandModes) {
    EXPECT_EQ(DB_TabelleFunktionen(0, "kontakte", "INSERT INTO kontakte VALUES (NULL, 'a', '', '', '')", nullptr), 1);
    EXPECT_EQ(DB_TabelleFunktionen(4, "kontakte", "DELETE FROM kontakte", nullptr), 1);
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM kontakte"), "1");
    EXPECT_EQ(DB_TabelleFunktionen(1, "", "DELETE FROM kontakte", nullptr), 0);
    EXPECT_EQ(DB_TabelleFunktionen(1, "kontakte", "", nullptr), 0);
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM kontakte"), "1");

    // A failure outside debug mode: one red line, no box.
    const int zeilen = haupt->frm1_rtf1_Status->LineCount();
    EXPECT_EQ(DB_TabelleFunktionen(1, "kontakte", "INSERT INTO kontakte (fehlt) VALUES ('x')", nullptr), 0);
    EXPECT_TRUE(statusHat("\tTabellenfunktion Fehler => kontakte"));
    EXPECT_GT(haupt->frm1_rtf1_Status->LineCount(), zeilen);
    EXPECT_EQ(svc.count("MessageBox"), 0);

    haupt->oDebug = true;
    const QString lang = "INSERT INTO kontakte (fehlt) VALUE ('" + QString(120, 'x') + "')";
    EXPECT_EQ(DB_TabelleFunktionen(2, "kontakte", lang, nullptr), 0);
    ASSERT_EQ(svc.count("MessageBox"), 1);
    EXPECT_EQ(svc.last("MessageBox")->caption, "FunktionDatenbank::DB_TabelleFunktionen");
    EXPECT_EQ(svc.lastMessage(), "Form1 -> Tabellenfunktion Fehler!\r\rName: kontakte\r\rSQL-Befehl:\r" + lang.left(50) +
                                     "...  ..." + lang.mid(lang.indexOf(" VALUE "), 50).trimmed() + "...");
}

TEST_F(EditorBefehleTest, RecordWritesPairValuesWithColumnsAfterTheCounter) {
    EXPECT_EQ(record(1, "name", "|Meier|Bonn|Chef|"), 1);
    EXPECT_EQ(db->rows("SELECT name, ort, rolle, notiz FROM kontakte"), QStringList{"|Meier|Bonn|Chef||"});
    EXPECT_EQ(record(1, "name", "|Meier|Köln|Chef|neu|zuviel|"), 1);
    EXPECT_EQ(db->rows("SELECT name, ort, rolle, notiz FROM kontakte"), QStringList{"|Meier|Köln|Chef|neu|"});

    // An empty field in the middle does not drop the fields after it.
    EXPECT_EQ(record(1, "|name|ort|rolle|", "|Schulz||Hausmeister|x|"), 1);
    EXPECT_EQ(db->rows("SELECT name, ort, rolle, notiz FROM kontakte WHERE name='Schulz'"),
              QStringList{"|Schulz||Hausmeister|x|"});
    EXPECT_EQ(record(1, "|name|ort|rolle|", "|Schulz||Hausmeister|y|"), 1);
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM kontakte"), "2");
    EXPECT_EQ(record(5, "|name|ort|rolle|", "|Schulz||Hausmeister|"), 1);
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM kontakte"), "1");
    EXPECT_EQ(record(3, "name", "|Meier|"), 1);  // does nothing
    EXPECT_EQ(svc.count("MessageBox"), 0);

    // A column added while the editor runs is written at once.
    ASSERT_TRUE(db->exec("ALTER TABLE kontakte ADD COLUMN telefon TEXT NOT NULL AFTER name"));
    EXPECT_EQ(record(1, "name", "|Meier|0228-1|Bonn|Chef||"), 1);
    EXPECT_EQ(db->rows("SELECT name, telefon, ort FROM kontakte"), QStringList{"|Meier|0228-1|Bonn|"});

    // Deleting nothing is no success.
    EXPECT_EQ(record(5, "name", "|Niemand|"), 0);
    EXPECT_TRUE(svc.lastMessage().startsWith("Löschen des Datensatzes (Record) NICHT erfolgreich.\r\r"
                                             "Sie finden weitere Informationen in der Statusanzeige des DB-Panels.\r\rzMaske:\r"
                                             "DELETE FROM `kontakte` WHERE `name`='Niemand' LIMIT 1"));
}

// A statement carrying a megabyte reaches the server whole but stands in the log
// shortened to its start and the count of characters left out, on every path
// that logs one (command, record write, failure); a password is masked before
// the cut, so no part of it is left at the cut.
TEST_F(EditorBefehleTest, LongStatementsAreShortenedInTheLog) {
    ASSERT_TRUE(db->exec("ALTER TABLE kontakte MODIFY name LONGTEXT NOT NULL"));
    const QString mb(1048574, u'm');
    const auto zeilenKurz = [&] {
        for (const QString& z : status())
            if (z.size() > common::kLogZeileMax + 100) return false;
        return true;
    };
    const QString befehl = "INSERT INTO kontakte VALUES (NULL, '" + mb + "', 'a', '', '')";
    EXPECT_EQ(DB_TabelleFunktionen(1, "kontakte", befehl, haupt->frm1_rtf1_Status), 1);
    EXPECT_EQ(db->value("SELECT LENGTH(name) FROM kontakte WHERE ort = 'a'"), "1048574");
    EXPECT_TRUE(statusHat(befehl.left(200)));
    // the line is the statement behind three tabs and two blanks
    EXPECT_TRUE(statusHat(QStringLiteral(" … (%1 Zeichen ausgelassen)").arg(befehl.size() + 5 - common::kLogZeileMax)));
    EXPECT_TRUE(zeilenKurz());

    EXPECT_EQ(record(1, "name", "|" + mb + "x|b|||"), 1);
    EXPECT_EQ(db->value("SELECT LENGTH(name) FROM kontakte WHERE ort = 'b'"), "1048575");
    EXPECT_TRUE(zeilenKurz());

    EXPECT_EQ(DB_TabelleFunktionen(1, "kontakte", "INSERT INTO kontakte (fehlt) VALUES ('" + mb + "')",
                                   haupt->frm1_rtf1_Status), 0);
    EXPECT_TRUE(statusHat("\tTabellenfunktion Fehler => kontakte"));
    EXPECT_TRUE(zeilenKurz());

    // the password straddles the cut: neither it nor its start is shown
    haupt->zPasswort = "Geheimwort77";
    const QString vorne(common::kLogZeileMax - 20, u'v');
    EXPECT_EQ(DB_TabelleFunktionen(1, "kontakte", "DO '" + vorne + "Geheimwort77" + mb + "'",
                                   haupt->frm1_rtf1_Status), 1);
    EXPECT_FALSE(statusHat("Geheim"));
    EXPECT_TRUE(statusHat(vorne + "****"));
    EXPECT_TRUE(zeilenKurz());
}

TEST_F(EditorBefehleTest, FailedLookUpWritesNothing) {
    haupt->oErrorCatch = true;
    EXPECT_EQ(record(1, "unbekannt", "|Meier|Bonn|"), 0);
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM kontakte"), "0");
    // the detail box stays away; that nothing was written is said all the same
    ASSERT_EQ(svc.count("MessageBox"), 1);
    EXPECT_TRUE(svc.lastMessage().startsWith("Ändern des Datensatzes (Record) NICHT erfolgreich.\r\r"))
        << svc.lastMessage().toStdString();
    EXPECT_FALSE(svc.lastMessage().contains("Form1 -> SQL Fehler!"));
}

}  // namespace
