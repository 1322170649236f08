// Bulk operations on query results against the test server: the key comes
// from the result's origin, a result that is not the whole table is refused,
// and a move never loses a row whose copy failed.

#include "editor/data/datensatz_herkunft.h"
#include "editor/data/db_massen.h"
#include "editor/dialogs/abfrage_ergebnis.h"

#include "tests/editor/editor_fixture.h"
#include "tests/support/test_database.h"

#include "common/db_connect.h"
#include "common/db_protokoll.h"

#include <gtest/gtest.h>

using namespace tk::test;
using pelsamo::MassenArt;

namespace {

class Massen : public ServicesFixture {
protected:
    static void SetUpTestSuite() { db = new TestDatabase("massen"); }
    static void TearDownTestSuite() {
        delete db;
        db = nullptr;
    }
    void SetUp() override {
        ServicesFixture::SetUp();
        TK_REQUIRE_TEST_DB(db);
        form = std::make_unique<pelsamo::TForm1>();
        form->zCmdLineRoh = "/opt/velmora/velmora_pelsamo -db";
        form->FormShow(nullptr);
        form->frm1_tmrConnect->setEnabled(false);
        form->zDatabase = db->hostName();
        form->zBankname = db->name();
        form->zBenutzer = db->user();
        form->zPasswort = db->password();
        form->oCatchError = true;
        ASSERT_TRUE(common::DB_Connect(1, 0, QString()));
        svc.clear();
    }
    void TearDown() override {
        form.reset();
        ServicesFixture::TearDown();
    }

    // Source and archive with the same columns; the archive refuses a second "Motor".
    void tabellen(const QString& engine) {
        for (const char* t : {"quelle", "archiv"}) db->exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(t));
        db->exec("CREATE TABLE quelle (FELD_ID INT NOT NULL AUTO_INCREMENT UNIQUE, name VARCHAR(20), datum DATE)"
                 " ENGINE = " + engine);
        db->exec("CREATE TABLE archiv (FELD_ID INT NOT NULL AUTO_INCREMENT UNIQUE, name VARCHAR(20) UNIQUE, datum DATE)"
                 " ENGINE = " + engine);
        db->exec("INSERT INTO quelle (name, datum) VALUES ('Pumpe', '2026-01-02'), ('Motor', '2026-03-04'),"
                 " ('Ventil', NULL)");
        db->exec("INSERT INTO archiv (name) VALUES ('Motor')");
    }
    // The rows of a result as the query builder reads them: its records of carried
    // values, and the table and columns they come from.
    pelsamo::MassenAuftrag auftrag(MassenArt art, const QString& sql) {
        pelsamo::MassenAuftrag a;
        a.art = art;
        a.ziel = "archiv";
        vcl::TStringGrid gitter;
        vcl::TListBox felder;
        pelsamo::DatensatzHerkunft herkunft;
        const qint64 n = pelsamo::AbfrageErgebnisLesen(sql, &gitter, &felder, &herkunft);
        EXPECT_GE(n, 0);
        a.quelle = herkunft.tabelle;
        a.spalten = herkunft.spalten;
        for (int r = 1; r <= n; ++r) a.records.push_back(gitter.Cells(0, r));
        a.log = form->frm1_rtf1_Status;
        a.block = 2;
        return a;
    }

    std::unique_ptr<pelsamo::TForm1> form;
    static inline TestDatabase* db = nullptr;
};

TEST_F(Massen, MoveKeepsTheSourceRowWhoseCopyFailed) {
    for (const QString engine : {"InnoDB", "MyISAM"}) {
        SCOPED_TRACE(engine.toStdString());
        tabellen(engine);
        const auto e = pelsamo::MassenAusfuehren(auftrag(MassenArt::Verschieben, "SELECT * FROM quelle"));
        EXPECT_EQ(e.abgelehnt, "");
        EXPECT_EQ(e.transaktion, engine == "InnoDB");
        EXPECT_EQ(e.schluessel, "FELD_ID");
        EXPECT_EQ(e.gezaehlt, 2);
        EXPECT_EQ(e.fehler, 1);
        EXPECT_EQ(db->rows("SELECT name FROM quelle"), QStringList{"|Motor|"});
        // the values come from the table, not from their display text; the archive numbers its own rows
        EXPECT_EQ(db->rows("SELECT name, datum FROM archiv ORDER BY FELD_ID"),
                  (QStringList{"|Motor||", "|Pumpe|02.01.2026|", "|Ventil||"}));
    }
}

// A value too long for the target's column is never cut: that row's copy
// fails, its source row stays, the other rows move.
TEST_F(Massen, MoveIntoANarrowerColumnKeepsTheRowThatDoesNotFit) {
    for (const QString engine : {"InnoDB", "MyISAM"}) {
        SCOPED_TRACE(engine.toStdString());
        tabellen(engine);
        db->exec("DROP TABLE archiv");
        db->exec("CREATE TABLE archiv (FELD_ID INT NOT NULL AUTO_INCREMENT UNIQUE, name VARCHAR(10), datum DATE)"
                 " ENGINE = " + engine);
        db->exec("ALTER TABLE quelle MODIFY name VARCHAR(200)");
        db->exec("UPDATE quelle SET name = REPEAT('x', 150) WHERE name = 'Motor'");
        const auto e = pelsamo::MassenAusfuehren(auftrag(MassenArt::Verschieben, "SELECT * FROM quelle"));
        EXPECT_EQ(e.abgelehnt, "");
        EXPECT_EQ(e.gezaehlt, 2);
        EXPECT_EQ(e.fehler, 1);
        EXPECT_EQ(db->rows("SELECT LENGTH(name) FROM quelle"), QStringList{"|150|"});
        EXPECT_EQ(db->rows("SELECT name FROM archiv ORDER BY name"), (QStringList{"|Pumpe|", "|Ventil|"}));
    }
}

// Large batches: a failed one is tried again in parts; exactly the rows that do not
// fit stay behind, every other row moves once.
TEST_F(Massen, FaultyRowsInALargeBatchAreTheOnlyOnesLeft) {
    tabellen("InnoDB");
    db->exec("DELETE FROM quelle");
    db->exec("DELETE FROM archiv");
    QStringList werte;
    for (int i = 1; i <= 21; ++i) werte << QStringLiteral("('Teil %1')").arg(i);
    db->exec("INSERT INTO quelle (name) VALUES " + werte.join(','));
    // the archive already holds three of the names
    db->exec("INSERT INTO archiv (name) VALUES ('Teil 2'), ('Teil 11'), ('Teil 12')");
    auto a = auftrag(MassenArt::Verschieben, "SELECT * FROM quelle");
    a.block = 16;
    const auto e = pelsamo::MassenAusfuehren(a);
    EXPECT_EQ(e.gezaehlt, 18);
    EXPECT_EQ(e.fehler, 3);
    EXPECT_EQ(db->rows("SELECT name FROM quelle ORDER BY FELD_ID"), (QStringList{"|Teil 2|", "|Teil 11|", "|Teil 12|"}));
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM archiv"), "21");
    EXPECT_EQ(db->value("SELECT COUNT(DISTINCT name) FROM archiv"), "21");
}

// A result sorted against the key, in several batches: exactly the shown rows go, not
// the rows between them that the result left out or that came in after it, and a shown
// row that is gone meanwhile is the one faulty row.
TEST_F(Massen, OnlyTheShownRowsGoInWhateverOrderTheyAreShown) {
    for (const MassenArt art : {MassenArt::Kopieren, MassenArt::Verschieben}) {
        SCOPED_TRACE(int(art));
        tabellen("InnoDB");
        db->exec("DELETE FROM quelle");
        db->exec("DELETE FROM archiv");
        QStringList werte;
        for (int i = 1; i <= 30; ++i) werte << QStringLiteral("(%1, 'Teil %1')").arg(i);
        db->exec("INSERT INTO quelle (FELD_ID, name) VALUES " + werte.join(','));
        db->exec("DELETE FROM quelle WHERE FELD_ID = 10");
        auto a = auftrag(art, "SELECT * FROM quelle WHERE FELD_ID NOT IN (5, 6, 17) ORDER BY name DESC");
        a.block = 8;
        db->exec("INSERT INTO quelle (FELD_ID, name) VALUES (10, 'Neu')");
        db->exec("DELETE FROM quelle WHERE FELD_ID = 11");
        const auto e = pelsamo::MassenAusfuehren(a);
        EXPECT_EQ(e.gezaehlt, 25);
        EXPECT_EQ(e.fehler, 1);
        QStringList kopiert;
        for (int i = 1; i <= 30; ++i)
            if (i != 5 && i != 6 && i != 10 && i != 11 && i != 17) kopiert << QStringLiteral("|Teil %1|").arg(i);
        EXPECT_EQ(db->rows("SELECT name FROM archiv ORDER BY CAST(SUBSTRING(name, 6) AS UNSIGNED)"), kopiert);
        if (art == MassenArt::Verschieben)
            EXPECT_EQ(db->rows("SELECT name FROM quelle ORDER BY FELD_ID"),
                      (QStringList{"|Teil 5|", "|Teil 6|", "|Neu|", "|Teil 17|"}));
        else
            EXPECT_EQ(db->value("SELECT COUNT(*) FROM quelle"), "29");
    }
}

TEST_F(Massen, CopyAndDeleteCountWhatTheyDid) {
    tabellen("InnoDB");
    db->exec("DELETE FROM archiv");
    auto kopie = pelsamo::MassenAusfuehren(auftrag(MassenArt::Kopieren, "SELECT * FROM quelle WHERE name <> 'Ventil'"));
    EXPECT_EQ(kopie.gezaehlt, 2);
    EXPECT_EQ(kopie.fehler, 0);
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM quelle"), "3");
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM archiv"), "2");

    auto loeschen = pelsamo::MassenAusfuehren(auftrag(MassenArt::Loeschen, "SELECT * FROM quelle WHERE name = 'Pumpe'"));
    EXPECT_EQ(loeschen.gezaehlt, 1);
    EXPECT_EQ(db->rows("SELECT name FROM quelle ORDER BY FELD_ID"), (QStringList{"|Motor|", "|Ventil|"}));
}

TEST_F(Massen, RefusesResultsThatDoNotNameTheirRows) {
    tabellen("InnoDB");
    struct Fall {
        const char* sql;
        QString ziel;
        const char* grund;
    } faelle[] = {
        {"SELECT name, datum FROM quelle", "archiv", "nicht alle Felder"},
        {"SELECT FELD_ID, datum, name FROM quelle", "archiv", "nicht alle Felder"},
        {"SELECT * FROM quelle", "quelle", "gültige Zieltabelle"},
        {"SELECT * FROM quelle", "QUELLE", "gültige Zieltabelle"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.sql);
        auto a = auftrag(MassenArt::Verschieben, f.sql);
        a.ziel = f.ziel;
        const auto e = pelsamo::MassenAusfuehren(a);
        EXPECT_TRUE(e.abgelehnt.contains(f.grund)) << e.abgelehnt.toStdString();
    }
    // a table without a unique key
    db->exec("DROP TABLE IF EXISTS ohne");
    db->exec("CREATE TABLE ohne (name VARCHAR(20))");
    db->exec("INSERT INTO ohne VALUES ('a'), ('a')");
    auto a = auftrag(MassenArt::Loeschen, "SELECT * FROM ohne");
    EXPECT_TRUE(pelsamo::MassenAusfuehren(a).abgelehnt.contains("kein eindeutiges Schlüsselfeld"));
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM ohne"), "2");
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM quelle"), "3");
}

// Keys go as the server gave them: the stored byte 166 and a real backslash
// each find their own row.
TEST_F(Massen, KeysWithABackslashOrByte166FindTheirRows) {
    db->exec("DROP TABLE IF EXISTS pfade");
    db->exec("CREATE TABLE pfade (pfad VARCHAR(40) NOT NULL PRIMARY KEY, wert INT) ENGINE = InnoDB");
    db->exec("INSERT INTO pfade VALUES (CONCAT('C:', CHAR(166), 'daten'), 1), ('D:\\\\roh', 2), ('E:', 3)");
    auto a = auftrag(MassenArt::Loeschen, "SELECT * FROM pfade WHERE wert < 3");
    ASSERT_EQ(a.records.size(), 2u);
    const auto e = pelsamo::MassenAusfuehren(a);
    EXPECT_EQ(e.abgelehnt, "");
    EXPECT_EQ(e.gezaehlt, 2);
    EXPECT_EQ(e.fehler, 0);
    EXPECT_EQ(db->rows("SELECT pfad FROM pfade"), QStringList{"|E:|"});
}

}  // namespace
