// The tables page against the test server: databases and tables created,
// renamed, emptied, converted and dropped, each only after its question and
// with its right.

#include "tests/editor/editor_fixture.h"
#include "tests/support/test_database.h"

#include <QCoreApplication>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

using namespace tk::test;

namespace {

// Runs the commands of the tables page against a real test server and checks both sides of each
// result. The form f sends the commands over its own connection lzBank, while db looks at the
// server directly, so a wrong display in the form cannot hide a wrong state. Questions are
// recorded in svc, and answers are queued there before the command that asks. The set-up connects
// as administrator and clears svc, so that the tests start with no recorded messages. Tables made
// directly through db enter the form's selection list only after a reconnect.
class EditorTabellen : public EditorDbFixture<EditorTabellen> {
public:
    static constexpr const char* kDatenbank = "tabellen";

protected:
    void SetUp() override {
        EditorFixture::SetUp();
        TK_REQUIRE_TEST_DB(db);
        ASSERT_TRUE(alsAdminVerbinden(*db));
        svc.clear();
    }

    // Asks the server through db and not the form's list; an empty answer means that there is no
    // such table.
    bool tabelleDa(const QString& t) { return !db->value("SHOW TABLES LIKE '" + t + "'").isEmpty(); }
};

TEST_F(EditorTabellen, CreateRenameEmptyAndDropATableOnlyAfterYes) {
    auto& f = *form;
    // The new table must take this collation, which is read back from information_schema below.
    f.zKollation = "latin1_german2_ci";
    f.frm1_cb3_TabelleName->setText("Geraete_Neu");
    f.frm1_cb3_TabelleNameChange(nullptr);
    EXPECT_TRUE(f.frm1_btn3_TabelleNeu->isEnabled());

    // A queued answer serves one question. Where nothing is queued, as at the next click, the
    // question counts as answered with Yes.
    svc.answer(vcl::idNo);
    f.frm1_img3_NeuTabelleClick(nullptr);
    EXPECT_EQ(svc.lastMessage(), "Wollen Sie wirkich die Tabelle >Geraete_Neu< neu anlegen?");
    EXPECT_FALSE(tabelleDa("geraete_neu"));

    f.frm1_img3_NeuTabelleClick(nullptr);
    ASSERT_TRUE(tabelleDa("geraete_neu"));
    // A new table has a single column, FELD_ID, numbered by the server.
    EXPECT_EQ(db->rows("SELECT COLUMN_NAME, EXTRA FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()"
                       " AND TABLE_NAME = 'geraete_neu'"),
              QStringList{"|FELD_ID|auto_increment|"});
    EXPECT_EQ(db->value("SELECT TABLE_COLLATION FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"
                        " AND TABLE_NAME = 'geraete_neu'"),
              "latin1_german2_ci");
    // An auto_increment column needs a key, but here it must not be the primary key.
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE()"
                        " AND TABLE_NAME = 'geraete_neu' AND INDEX_NAME = 'PRIMARY'"),
              "0");
    EXPECT_TRUE(f.TabelleInAuswahl("geraete_neu"));

    // the server folds names: another spelling is the same table
    svc.clear();
    f.frm1_cb3_TabelleName->setText("GERAETE_NEU");
    f.frm1_img3_NeuTabelleClick(nullptr);
    EXPECT_EQ(svc.messages(), QStringList{"Bitte geben Sie einen anderen/neuen Tabellennamen an.\r\r=> GERAETE_NEU"});

    // Empty value lists are enough, because the server fills FELD_ID by itself; three rows give
    // the count something to lose.
    db->exec("INSERT INTO geraete_neu VALUES (), (), ()");
    f.frm1_cb3_TabelleName->setText("geraete_neu");
    svc.answer(vcl::idNo);
    f.frm1_btn3_TabelleLeerClick(nullptr);
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM geraete_neu"), "3");
    f.frm1_cb3_TabelleName->setText("geraete_neu");
    f.frm1_btn3_TabelleLeerClick(nullptr);
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM geraete_neu"), "0");

    // a rename to a name that differs only in case is no rename
    svc.clear();
    f.frm1_cb3_TabelleName->setText("geraete_neu");
    f.frm1_ed3_TabelleName->setText("Geraete_NEU");
    f.frm1_btn3_TabelleNameClick(nullptr);
    EXPECT_EQ(svc.messages(), QStringList{"Bitte geben Sie einen anderen Tabellennamen an.\r\r=> geraete_neu"});

    f.frm1_cb3_TabelleName->setText("geraete_neu");
    f.frm1_ed3_TabelleName->setText("geraete_alt");
    f.frm1_btn3_TabelleNameClick(nullptr);
    EXPECT_TRUE(tabelleDa("geraete_alt"));
    EXPECT_FALSE(tabelleDa("geraete_neu"));
    // The selection list must follow the rename as the server does: new name in, old name out.
    EXPECT_TRUE(f.TabelleInAuswahl("geraete_alt"));
    EXPECT_FALSE(f.TabelleInAuswahl("geraete_neu"));

    svc.clear();
    f.frm1_cb3_TabelleName->setText("geraete_alt");
    svc.answer(vcl::idNo);
    f.frm1_btn3_TabelleLoeClick(nullptr);
    EXPECT_EQ(svc.lastMessage(), "Wollen Sie wirklich die Tabelle >geraete_alt<\rKOMPLETT mit Inhalt löschen!?");
    EXPECT_TRUE(tabelleDa("geraete_alt"));
    f.frm1_cb3_TabelleName->setText("geraete_alt");
    f.frm1_btn3_TabelleLoeClick(nullptr);
    EXPECT_FALSE(tabelleDa("geraete_alt"));
    EXPECT_FALSE(f.TabelleInAuswahl("geraete_alt"));
}

TEST_F(EditorTabellen, CommandsStayOnTheTablesPageAndShowOnlyTheTableTheyWorkedOn) {
    auto& f = *form;
    // a table that sorts first: no command may fall back to it
    db->exec("CREATE TABLE IF NOT EXISTS aaa_erste (FELD_ID INT AUTO_INCREMENT UNIQUE)");
    const int seite = f.frm1_tabTabellen->PageIndex();
    f.frm1_tabReiter->setActivePageIndex(seite);
    // Gives the caption of the first recorded box whose text starts with anfang. The fallback text
    // makes a comparison fail readably when no such question was asked.
    auto frage = [&](const QString& anfang) -> QString {
        for (const auto& r : svc.requests)
            if (r.kind == "MessageBox" && r.text.startsWith(anfang)) return r.caption;
        return "<keine Frage>";
    };
    // The state expected after each command: the same page, the given table in the name field, and
    // the empty and drop buttons both on or both off. It is called inside a SCOPED_TRACE, so that
    // a failure names the step.
    auto zeigt = [&](const QString& tabelle, bool befehle) {
        EXPECT_EQ(f.frm1_tabReiter->ActivePageIndex(), seite);
        EXPECT_EQ(f.frm1_cb3_TabelleName->Text(), tabelle);
        EXPECT_EQ(f.frm1_btn3_TabelleLeer->isEnabled(), befehle);
        EXPECT_EQ(f.frm1_btn3_TabelleLoe->isEnabled(), befehle);
    };

    f.frm1_cb3_TabelleName->setText("lager_neu");
    f.frm1_cb3_TabelleNameChange(nullptr);
    f.frm1_img3_NeuTabelleClick(nullptr);
    ASSERT_TRUE(tabelleDa("lager_neu"));
    {
        SCOPED_TRACE("created");
        zeigt("lager_neu", true);
    }
    // one index on FELD_ID, not two
    EXPECT_EQ(db->value("SELECT COUNT(DISTINCT INDEX_NAME) FROM information_schema.STATISTICS WHERE"
                        " TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'lager_neu'"),
              "1");

    db->exec("INSERT INTO lager_neu VALUES (), ()");
    // The name is not set again here or in the steps below. Each command works on what the
    // previous one left in the field, so a wrong name there would hit another table.
    f.frm1_btn3_TabelleLeerClick(nullptr);
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM lager_neu"), "0");
    {
        SCOPED_TRACE("emptied");
        zeigt("lager_neu", true);
    }

    svc.clear();
    f.frm1_ed3_TabelleName->setText("lager_alt");
    f.frm1_btn3_TabelleNameClick(nullptr);
    ASSERT_TRUE(tabelleDa("lager_alt"));
    EXPECT_EQ(frage("Wollen Sie wirkich die Tabelle umbenennen"), "Tabelle umbenennen");
    {
        SCOPED_TRACE("renamed");
        zeigt("lager_alt", true);
    }

    f.frm1_btn3_TabelleLoeClick(nullptr);
    EXPECT_FALSE(tabelleDa("lager_alt"));
    {
        SCOPED_TRACE("dropped");
        // After the drop the field is empty and the buttons are off. Had it fallen back to
        // aaa_erste, the next click would threaten that table.
        zeigt("", false);
    }
    EXPECT_TRUE(tabelleDa("aaa_erste"));
}

// A table the database user may not empty (TRUNCATE needs the DROP right) is not
// emptied, and the box names the reason: the user and the table.
TEST_F(EditorTabellen, EmptyingWithoutTheRightNamesTheReason) {
    pelsamo::TForm1& f = *form;
    ASSERT_TRUE(db->exec("CREATE OR REPLACE TABLE leer_probe (a INT)"));
    ASSERT_TRUE(db->exec("INSERT INTO leer_probe VALUES (1), (2)"));
    // Accounts belong to the whole server, not to one database, so the process id keeps parallel
    // runs apart.
    const QString nutzer = QStringLiteral("tk_nodrop_%1").arg(QCoreApplication::applicationPid());
    // Drops the accounts in its destructor, because a failing ASSERT leaves the test at once and
    // would skip clean-up code at the end. It is set up before the first CREATE USER, so a
    // half-finished creation is covered too.
    struct Weg {
        TestDatabase* db;
        QString nutzer;
        ~Weg() {
            for (const char* host : {"localhost", "%"}) db->exec(QStringLiteral("DROP USER IF EXISTS '%1'@'%2'").arg(nutzer, host));
        }
    } weg{db, nutzer};
    // The server tells accounts apart by user and host. With both hosts created, the limited
    // account is met whether the connection counts as local or not.
    for (const char* host : {"localhost", "%"}) {
        ASSERT_TRUE(db->exec(QStringLiteral("CREATE USER '%1'@'%2' IDENTIFIED BY 'Nd-4711'").arg(nutzer, host)));
        // DELETE is granted on purpose: being able to remove rows is not enough for TRUNCATE,
        // which is what the expected message reports.
        ASSERT_TRUE(db->exec(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON `%1`.* TO '%2'@'%3'")
                                 .arg(db->name(), nutzer, host)));
    }
    // User and password count when a connection is opened, so the form's connection is closed
    // first. db keeps its own user and can still count and drop the table.
    f.lzBank->Close();
    f.lzBank->UserName = nutzer;
    f.lzBank->Password = "Nd-4711";
    ASSERT_TRUE(f.lzBank->Open()) << f.lzBank->LastError().toStdString();
    f.frm1_cb3_TabelleName->setText("leer_probe");
    svc.clear();
    svc.answer(vcl::idYes);
    f.frm1_btn3_TabelleLeerClick(nullptr);
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM leer_probe"), "2");
    EXPECT_TRUE(svc.lastMessage().startsWith("Vorhandene Tabelle >leer_probe< ist nicht geleert worden.\r\rGrund: Der "
                                             "Datenbankbenutzer '" + nutzer + "' darf den Befehl DROP für die Tabelle "
                                             "'leer_probe' nicht ausführen."))
        << svc.lastMessage().toStdString();
    db->exec("DROP TABLE leer_probe");
}

TEST_F(EditorTabellen, CreateAndDropADatabaseTheConnectedOneOnlyAfterASecondYes) {
    auto& f = *form;
    // Databases are shared by the whole server; the process id keeps this name from colliding with
    // another run.
    const QString name = QStringLiteral("tk_s21_neu_%1").arg(QCoreApplication::applicationPid());
    auto da = [&](const QString& n) { return !db->value("SHOW DATABASES LIKE '" + n + "'").isEmpty(); };
    // Removes what an earlier aborted run with the same process id may have left, since creation
    // needs a free name.
    db->exec("DROP DATABASE IF EXISTS `" + name + "`");

    f.frm1_ed3_DBName->setText(name);
    // A name the server does not have can be created but not dropped; for the connected database
    // below, the drop button is on.
    EXPECT_TRUE(f.frm1_btn3_DBAnlegen->isEnabled());
    EXPECT_FALSE(f.frm1_btn3_DBLoesch->isEnabled());
    f.frm1_btn3_DBAnlegenClick(nullptr);
    ASSERT_TRUE(da(name));
    EXPECT_EQ(db->value("SELECT DEFAULT_COLLATION_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '" + name + "'"),
              "latin1_german1_ci");

    svc.clear();
    svc.answer(vcl::idNo);
    f.frm1_btn3_DBLoeschClick(nullptr);
    EXPECT_EQ(svc.messages(), QStringList{"Wollen Sie die Datenbank >" + name + " wirklich KOMPLETT löschen!?<"});
    EXPECT_TRUE(da(name));
    svc.clear();
    f.frm1_btn3_DBLoeschClick(nullptr);
    // One question is enough for a database that is not the connected one, and the form's
    // connection must survive the drop.
    EXPECT_EQ(svc.count("MessageBox"), 1);
    EXPECT_FALSE(da(name));
    EXPECT_TRUE(f.lzBank->Connected());

    // the connected database, in other letters: Yes, then No at the second question
    svc.clear();
    // Upper case checks that the connected database is recognised regardless of letter case. If it
    // were not, the first Yes alone would drop it.
    f.frm1_ed3_DBName->setText(db->name().toUpper());
    EXPECT_TRUE(f.frm1_btn3_DBLoesch->isEnabled());
    // Answers are used up in the order they are queued: Yes for the usual question, No for the
    // second one.
    svc.answer(vcl::idYes);
    svc.answer(vcl::idNo);
    f.frm1_btn3_DBLoeschClick(nullptr);
    ASSERT_EQ(svc.count("MessageBox"), 2);
    EXPECT_TRUE(svc.lastMessage().contains("ist die verbundene Datenbank")) << svc.lastMessage().toStdString();
    EXPECT_TRUE(da(db->name()));
}

TEST_F(EditorTabellen, EveryCommandNeedsItsRightBeforeItAsks) {
    auto& f = *form;
    db->exec("CREATE TABLE IF NOT EXISTS rechte_probe (FELD_ID INT AUTO_INCREMENT UNIQUE, a TEXT)");
    db->exec("INSERT INTO rechte_probe (a) VALUES ('x')");
    // The button toggles: the first click disconnects, the second connects again and reads the
    // table list, which then contains rechte_probe.
    f.frm1_btn2_dbConnectClick(nullptr);
    f.frm1_btn2_dbConnectClick(nullptr);
    struct Fall {
        const char* name;
        // Number of the one right the command needs, also used as the index into the rights string
        // below. For drop table, r[12] is cleared, the 13th character.
        int recht;
        std::function<void()> befehl;
    };
    const std::vector<Fall> faelle = {
        {"drop table", 12, [&] { f.frm1_cb3_TabelleName->setText("rechte_probe"); f.frm1_btn3_TabelleLoeClick(nullptr); }},
        {"empty table", 13, [&] { f.frm1_cb3_TabelleName->setText("rechte_probe"); f.frm1_btn3_TabelleLeerClick(nullptr); }},
        {"convert", 11, [&] { f.frm1_cb3_TabelleName->setText("rechte_probe"); f.frm1_btnKonvertClick(nullptr); }},
        {"drop database", 41, [&] { f.frm1_ed3_DBName->setText("tk_s21_gibtsnicht"); f.frm1_btn3_DBLoeschClick(nullptr); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // every right but this one (right n at position n + 1) and not the administrator
        QString r(70, u'1');
        r[0] = u'0';
        r[fall.recht] = u'0';
        // The current user as a bar-separated record: name in field 1, field 2 empty, rights
        // string in field 3.
        f.zBenutzerAktuell = "|Hans||" + r + "|";
        svc.clear();
        fall.befehl();
        // Exactly one box, the refusal. A question before it would make two, and since unqueued
        // questions count as Yes, the command could then go through.
        ASSERT_EQ(svc.count("MessageBox"), 1);
        EXPECT_TRUE(svc.lastMessage().startsWith("Ihre Benutzerrechte sind nicht ausreichend")) << svc.lastMessage().toStdString();
    }
    // Checked once after all the cases, so it shows that none of the refused commands touched the
    // table or its row.
    EXPECT_TRUE(tabelleDa("rechte_probe"));
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM rechte_probe"), "1");
}

TEST_F(EditorTabellen, ConvertChangesCharacterColumnsOnlyAndKeepsTheirDefinition) {
    auto& f = *form;
    // One column for each case: kenn has a unique key, name a default with a quote in it, zahl is
    // no character column, and notiz may be NULL.
    db->exec("CREATE TABLE konvert (kenn VARCHAR(10) NOT NULL, name VARCHAR(20) NOT NULL DEFAULT 'ab''c',"
             " zahl INT NULL DEFAULT 7, notiz TEXT NULL, UNIQUE (kenn)) CHARACTER SET latin1 COLLATE latin1_swedish_ci");
    f.frm1_btn2_dbConnectClick(nullptr);
    f.frm1_btn2_dbConnectClick(nullptr);
    f.zKollation = "latin1_german2_ci";
    // While this is set, kenn, the column with the unique key, is expected to keep
    // latin1_swedish_ci.
    f.oIndex1 = true;
    f.frm1_cb3_TabelleName->setText("konvert");
    f.frm1_btnKonvertClick(nullptr);
    // The expected texts follow MariaDB, which reports defaults as SQL literals: 'ab''c' keeps its
    // quotes, a nullable column without a default reads NULL, and kenn, which has none and is NOT
    // NULL, stays empty. A lost NOT NULL or default would show here.
    EXPECT_EQ(db->rows("SELECT COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, COLUMN_DEFAULT, COLLATION_NAME FROM"
                       " information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'konvert'"
                       " ORDER BY ORDINAL_POSITION"),
              (QStringList{"|kenn|varchar(10)|NO||latin1_swedish_ci|", "|name|varchar(20)|NO|'ab''c'|latin1_german2_ci|",
                           "|zahl|int(11)|YES|7||", "|notiz|text|YES|NULL|latin1_german2_ci|"}));
    // a table that is not in the list is refused in the convert command's own words
    svc.clear();
    f.frm1_cb3_TabelleName->setText("gibtsnicht");
    f.frm1_btnKonvertClick(nullptr);
    EXPECT_EQ(svc.messages(), QStringList{"Es können nur Tabellen aus der Auswahlliste konvertiert werden.\r\r=> gibtsnicht"});
}

// The connection speaks Windows-1252: a name with a character outside it
// would reach the server with '?' in its place and name another table. Every
// command refuses it before it asks anything.
TEST_F(EditorTabellen, NamesTheConnectionCannotCarryAreRefusedBeforeAsking) {
    auto& f = *form;
    // This is the table that the arrow name would turn into on its way to the server. It holds a
    // row, so that a wrongly aimed drop or empty command would be noticed.
    db->exec("CREATE TABLE IF NOT EXISTS `k?m` (a INT)");
    db->exec("INSERT INTO `k?m` VALUES (1)");
    f.frm1_btn2_dbConnectClick(nullptr);
    f.frm1_btn2_dbConnectClick(nullptr);
    ASSERT_TRUE(f.TabelleInAuswahl("k?m"));
    // U+2192, an arrow, has no place in Windows-1252.
    const QString pfeil = QString("k") + QChar(0x2192) + "m";
    struct Fall {
        const char* name;
        std::function<void()> befehl;
    };
    const std::vector<Fall> faelle = {
        {"drop table", [&] { f.frm1_cb3_TabelleName->setText(pfeil); f.frm1_btn3_TabelleLoeClick(nullptr); }},
        {"empty table", [&] { f.frm1_cb3_TabelleName->setText(pfeil); f.frm1_btn3_TabelleLeerClick(nullptr); }},
        {"new table", [&] { f.frm1_cb3_TabelleName->setText(pfeil); f.frm1_img3_NeuTabelleClick(nullptr); }},
        {"rename", [&] {
             // The rename starts from a table that exists and is in the list, so the new name is
             // the only thing left to refuse.
             f.frm1_cb3_TabelleName->setText("k?m");
             f.frm1_ed3_TabelleName->setText(pfeil + "2");
             f.frm1_btn3_TabelleNameClick(nullptr);
         }},
        {"new database", [&] { f.frm1_ed3_DBName->setText(pfeil); f.frm1_btn3_DBAnlegenClick(nullptr); }},
        {"drop database", [&] { f.frm1_ed3_DBName->setText(pfeil); f.frm1_btn3_DBLoeschClick(nullptr); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        svc.clear();
        fall.befehl();
        // A single box means that the refusal came without a question; its text must name the
        // character that cannot be carried.
        ASSERT_EQ(svc.count("MessageBox"), 1) << svc.messages().join(" / ").toStdString();
        EXPECT_TRUE(svc.lastMessage().contains("nicht übertragen kann: " + QString(QChar(0x2192))))
            << svc.lastMessage().toStdString();
    }
    // The row is still there, so neither the drop nor the empty command reached the table with the
    // question mark.
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM `k?m`"), "1");
    EXPECT_TRUE(f.TabelleInAuswahl("k?m"));
}

}  // namespace
