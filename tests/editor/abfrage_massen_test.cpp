// The query builder's bulk functions and exports on the rows it shows, driven
// as the user does: the builder opened by its menu item, a statement sent, the
// "Weitere Funktionen..." menu's items. Exactly the shown rows go, by their keys
// as the server gave them, in the table they came from; values holding "|"
// stay in their column on the page and in its exports.

#include "editor/app/forms.h"

#include "common/pipefeld.h"
#include "common/wertweg.h"

#include "tests/editor/editor_fixture.h"
#include "tests/support/test_database.h"

#include "platform/inifile.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

using namespace tk::test;
using namespace pelsamo;

namespace {

class AbfrageMassen : public EditorDbFixture<AbfrageMassen> {
public:
    static constexpr const char* kDatenbank = "abfrage_massen";

protected:
    void SetUp() override {
        EditorFixture::SetUp();
        TK_REQUIRE_TEST_DB(db);
        ASSERT_TRUE(alsAdminVerbinden(*db, [](TForm1& f) { new TForm7(&f); }));
        auto& f = *form;
        f.iExportID = 59;
        f.zExportPrg.clear();
        f.zExportPrgStart.clear();
        svc.clear();
    }

    // Opens the query builder by its menu item with `tabelle` chosen; `arbeit` runs while it is shown.
    void abfrage(const QString& tabelle, const std::function<void(TForm7*)>& arbeit) {
        // the table list as a connect gives it, with the tables made since
        Form7->TabellenUebernehmen(form->lzBank->TableNames(), db->name());
        bool offen = false;
        svc.onShowModal = [&](QWidget* dialog) {
            offen = dialog == Form7;
            EXPECT_TRUE(QTest::qWaitFor([] { return !Form7->frm7_tmrStart->Enabled(); }, 60000));
            vcl::TComboBox* wahl = Form7->frm7_cb1_Tabelle;
            wahl->setItemIndex(wahl->IndexOf(tabelle));
            EXPECT_GE(wahl->ItemIndex(), 0) << tabelle.toStdString();
            Form7->frm7_cb1_TabelleChange(wahl);
            arbeit(Form7);
            return vcl::idCancel;
        };
        form->frm1_MenuBearbeiten_SQLSuche->Click();
        EXPECT_TRUE(offen);
    }
    static void senden(TForm7* d, const QString& sql) {
        d->frm7_mem1_SQL->setText(sql);
        d->frm7_btn1_Senden->Click();
    }
    // The values of row r as the grid carries them, given back.
    static QStringList werte(const TForm7* d, int r) {
        const QString record = d->frm7_grd2_Daten->Cells(0, r);
        QStringList w;
        for (int c = 1; c < d->frm7_grd2_Daten->ColCount(); ++c) w << common::WertText(common::PipeFeld(record, c));
        EXPECT_EQ(record.count(u'|'), d->frm7_grd2_Daten->ColCount()) << record.toStdString();
        return w;
    }
    // "Alle Datensätze löschen", answered Yes.
    void loeschen(TForm7* d) {
        svc.messageAnswers.push_back(vcl::idYes);
        d->frm7_menuAlleLoeschen->Click();
    }
    // "Datensätze in andere Tabelle verschieben" into `ziel`, answered Yes.
    void verschieben(TForm7* d, const QString& ziel) {
        svc.messageAnswers.push_back(vcl::idYes);
        d->frm7_menuDatenVerschieben->Click();
        ASSERT_TRUE(d->frm7_pan2_Auswahl->isVisible());
        d->frm7_cb2_Tabelle->setItemIndex(d->frm7_cb2_Tabelle->IndexOf(ziel));
        svc.messageAnswers.push_back(vcl::idYes);
        d->frm7_btn2_OK->Click();
    }
    QString text(const QString& datei) const {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString("<fehlt>");
    }
};

// A value holding "|" beside the key: the grid shows it in its own column, and
// deleting or moving the shown row takes that row, not the one whose key the
// value's tail looks like.
TEST_F(AbfrageMassen, DeleteAndMoveTakeTheShownRowWhenAValueHoldsABar) {
    for (const bool bewegen : {false, true}) {
        SCOPED_TRACE(bewegen ? "move" : "delete");
        for (const char* t : {"t", "t_archiv"}) db->exec(QString("DROP TABLE IF EXISTS ") + t);
        for (const char* t : {"t", "t_archiv"})
            db->exec(QString("CREATE TABLE %1 (name VARCHAR(20), zahl INT NOT NULL PRIMARY KEY, notiz VARCHAR(20))"
                             " CHARACTER SET utf8mb4").arg(t));
        db->exec("INSERT INTO t VALUES ('a|3', 1, 'a'), ('eins', 3, 'drei')");
        abfrage("t", [&](TForm7* d) {
            senden(d, "SELECT * FROM t WHERE zahl=1");
            EXPECT_EQ(werte(d, 1), (QStringList{"a|3", "1", "a"}));
            svc.clear();
            if (bewegen)
                verschieben(d, "t_archiv");
            else
                loeschen(d);
            EXPECT_TRUE(svc.lastMessage().contains("Anzahl  \t: 1\rFehler  \t: 0")) << svc.lastMessage().toStdString();
        });
        EXPECT_EQ(db->rows("SELECT name, zahl FROM t"), QStringList{"|eins|3|"});
        EXPECT_EQ(db->rows("SELECT name, zahl FROM t_archiv"), bewegen ? QStringList{"|a|3|1|"} : QStringList{});
    }
}

// Keys of every kind name exactly their rows: bars, bytes that are no text,
// backslashes, and a nullable unique column beside the primary key. A key that
// is NULL names no row: that row stays and counts as failed.
TEST_F(AbfrageMassen, KeysAsTheServerGaveThemDeleteExactlyTheShownRows) {
    struct Fall {
        const char* name;
        const char* spalten;
        const char* zeilen;
        const char* wo;          // the shown rows
        const char* rest;        // SELECT of what stays, as rows
        QStringList bleibt;
        int fehler;
    } faelle[] = {
        {"text key holding bars", "k VARCHAR(10) NOT NULL PRIMARY KEY, v INT",
         "('k|1', 1), ('k', 2), ('1', 3), ('|', 4)", "v IN (1, 4)", "SELECT v FROM s ORDER BY v", {"|2|", "|3|"}, 0},
        {"binary key", "k VARBINARY(8) NOT NULL PRIMARY KEY, v INT",
         "(0x7C00, 1), (0x7C, 2), (0x00, 3), (0x80FF, 4), (0xFF80, 5), (0x7F4E, 6)", "v IN (1, 4, 6)",
         "SELECT v FROM s ORDER BY v", {"|2|", "|3|", "|5|"}, 0},
        {"key with backslashes", "k VARCHAR(10) NOT NULL PRIMARY KEY, v INT",
         "('C:\\\\d', 1), (CONCAT('C:', _latin1 0xA6, 'd'), 2), ('C:d', 3)", "v = 1", "SELECT v FROM s ORDER BY v",
         {"|2|", "|3|"}, 0},
        {"nullable unique column before the primary key", "u INT NULL UNIQUE, id INT NOT NULL PRIMARY KEY",
         "(NULL, 1), (NULL, 2), (5, 3)", "id = 1", "SELECT id FROM s ORDER BY id", {"|2|", "|3|"}, 0},
        {"NULL in the only key", "u INT NULL UNIQUE, v VARCHAR(5)", "(NULL, 'a'), (NULL, 'b'), (1, 'c')",
         "v IN ('a', 'c')", "SELECT v FROM s ORDER BY v", {"|a|", "|b|"}, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db->exec("DROP TABLE IF EXISTS s");
        db->exec(QString("CREATE TABLE s (%1) ENGINE = InnoDB CHARACTER SET utf8mb4").arg(f.spalten));
        db->exec(QString("INSERT INTO s VALUES %1").arg(f.zeilen));
        abfrage("s", [&](TForm7* d) {
            senden(d, QString("SELECT * FROM s WHERE %1").arg(f.wo));
            svc.clear();
            loeschen(d);
            EXPECT_TRUE(svc.lastMessage().contains("Fehler  \t: " + QString::number(f.fehler)))
                << svc.lastMessage().toStdString();
        });
        EXPECT_EQ(db->rows(f.rest), f.bleibt);
    }
}

// Every row a bulk delete leaves names its reason in the summary; a key that finds
// no row (a FLOAT, shown rounded) is refused before the question.
TEST_F(AbfrageMassen, FailedRowsNameTheirReasonAndAFloatKeyIsRefusedFirst) {
    struct Fall {
        const char* name;
        const char* spalten;
        const char* zeilen;
        const char* wo;  // the shown rows
        QString meldung;
        QStringList bleibt;
    } faelle[] = {
        {"float key", "f FLOAT NOT NULL PRIMARY KEY, v VARCHAR(5)", "(0.1, 'a'), (0.5, 'b')", "v <> 'b'",
         "Das einzige eindeutige Schlüsselfeld >f< der Tabelle >s< ist eine Gleitkommazahl (FLOAT)", {"|a|", "|b|"}},
        {"float key beside an integer key", "f FLOAT NOT NULL UNIQUE, id INT NOT NULL UNIQUE, v VARCHAR(5)",
         "(0.1, 1, 'a'), (0.5, 2, 'b')", "v <> 'b'", "Anzahl  \t: 1\rFehler  \t: 0", {"|b|"}},
        {"NULL key twice", "u INT NULL UNIQUE, v VARCHAR(5)", "(NULL, 'a'), (NULL, 'b'), (1, 'c')", "1 = 1",
         "Fehler  \t: 2\r\r- Datensatz 1: der Schlüssel >u< ist NULL, über ihn ist der Datensatz nicht zu finden\r"
         "- Datensatz 2: der Schlüssel >u< ist NULL",
         {"|a|", "|b|"}},
        // 5C and 815F both read as '\': the one shown cannot be told from the other
        {"sjis key of two forms", "k VARCHAR(5) CHARACTER SET sjis NOT NULL PRIMARY KEY, v VARCHAR(5)",
         "(X'5C', 'a'), (X'815F', 'b'), (X'8341', 'c')", "v <> 'b'",
         "Fehler  \t: 1\r\r- Datensatz >`k`=\\<: sein Schlüssel enthält Zeichen, die in mehreren Formen gespeichert "
         "sein können (sjis): \\ (U+005C)",
         {"|a|", "|b|"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db->exec("DROP TABLE IF EXISTS s");
        ASSERT_TRUE(db->exec(QString("CREATE TABLE s (%1) ENGINE = InnoDB CHARACTER SET utf8mb4").arg(f.spalten)));
        ASSERT_TRUE(db->exec(QString("INSERT INTO s VALUES %1").arg(f.zeilen)));
        abfrage("s", [&](TForm7* d) {
            senden(d, QString("SELECT * FROM s WHERE %1").arg(f.wo));
            svc.clear();
            loeschen(d);
            EXPECT_TRUE(svc.lastMessage().contains(f.meldung)) << svc.lastMessage().toStdString();
        });
        EXPECT_EQ(db->rows("SELECT v FROM s ORDER BY v"), f.bleibt);
    }
}

// The rows come from the table the statement reads, not from the table choice;
// a result that is not the rows of one table is refused before anything runs.
TEST_F(AbfrageMassen, BulkFunctionsActOnTheTableTheRowsCameFrom) {
    for (const char* t : {"a3_pk", "a3_pk2", "a3_ziel"}) {
        db->exec(QString("DROP TABLE IF EXISTS ") + t);
        db->exec(QString("CREATE TABLE %1 (id INT NOT NULL PRIMARY KEY, name VARCHAR(10))").arg(t));
    }
    db->exec("INSERT INTO a3_pk VALUES (8, 'acht'), (9, 'neun')");
    db->exec("INSERT INTO a3_pk2 VALUES (9, 'Neun'), (10, 'zehn')");
    abfrage("a3_pk", [&](TForm7* d) {
        senden(d, "SELECT * FROM a3_pk2 WHERE id=9");
        svc.clear();
        loeschen(d);
        ASSERT_FALSE(svc.messages().isEmpty());
        EXPECT_TRUE(svc.messages().first().contains(">a3_pk2<")) << svc.messages().first().toStdString();
        EXPECT_EQ(db->rows("SELECT id FROM a3_pk2"), QStringList{"|10|"});
        EXPECT_EQ(db->rows("SELECT id FROM a3_pk ORDER BY id"), (QStringList{"|8|", "|9|"}));

        // a column name given as another name is still the table's column
        senden(d, "SELECT id AS nummer, name AS bezeichnung FROM a3_pk2");
        verschieben(d, "a3_ziel");
        EXPECT_EQ(db->rows("SELECT id, name FROM a3_ziel"), QStringList{"|10|zehn|"});
        EXPECT_EQ(db->value("SELECT COUNT(*) FROM a3_pk2"), "0");

        // rows of two tables, or computed: refused with the reason, nothing runs
        for (const QString sql : {"SELECT a.id, b.name FROM a3_pk a JOIN a3_pk b ON a.id = b.id",
                                  "SELECT id, UPPER(name) FROM a3_pk"}) {
            SCOPED_TRACE(sql.toStdString());
            senden(d, sql);
            ASSERT_EQ(d->frm7_grd2_Daten->RowCount(), 3);
            svc.clear();
            loeschen(d);
            ASSERT_EQ(svc.count("MessageBox"), 1);
            EXPECT_TRUE(svc.lastMessage().startsWith("Die angezeigten Datensätze stammen nicht aus genau einer Tabelle"))
                << svc.lastMessage().toStdString();
            svc.clear();
            svc.messageAnswers.push_back(vcl::idYes);
            d->frm7_menuDatenVerschieben->Click();
            EXPECT_FALSE(d->frm7_pan2_Auswahl->isVisible());
            EXPECT_EQ(svc.count("MessageBox"), 1);
            svc.messageAnswers.clear();
        }
    });
    EXPECT_EQ(db->rows("SELECT id FROM a3_pk ORDER BY id"), (QStringList{"|8|", "|9|"}));
}

// A statement the server refuses leaves the rows before it on the page; the bulk
// functions then refuse, saying so, until a statement's own rows are shown.
TEST_F(AbfrageMassen, BulkFunctionsRefuseTheRowsOfAnEarlierStatement) {
    for (const char* t : {"alt_t", "alt_ziel"}) {
        db->exec(QString("DROP TABLE IF EXISTS ") + t);
        db->exec(QString("CREATE TABLE %1 (id INT NOT NULL PRIMARY KEY, name VARCHAR(10))").arg(t));
    }
    db->exec("INSERT INTO alt_t VALUES (1, 'eins'), (2, 'zwei')");
    abfrage("alt_t", [&](TForm7* d) {
        senden(d, "SELECT * FROM alt_t");
        ASSERT_EQ(d->frm7_grd2_Daten->RowCount(), 3);
        for (const QString sql : {"SELECT * FROM alt_fehlt", "SELECT nichtda FROM alt_t", "DELETE FROM alt_t"}) {
            SCOPED_TRACE(sql.toStdString());
            senden(d, sql);
            ASSERT_EQ(d->frm7_grd2_Daten->RowCount(), 3);  // the earlier rows stay shown
            for (vcl::TMenuItem* befehl : {d->frm7_menuAlleLoeschen, d->frm7_menuDatenKopieren, d->frm7_menuDatenVerschieben}) {
                SCOPED_TRACE(befehl->objectName().toStdString());
                svc.clear();
                svc.messageAnswers.push_back(vcl::idYes);
                befehl->Click();
                EXPECT_FALSE(d->frm7_pan2_Auswahl->isVisible());
                ASSERT_EQ(svc.count("MessageBox"), 1);
                EXPECT_TRUE(svc.lastMessage().startsWith("Die letzte Abfrage wurde abgelehnt")) << svc.lastMessage().toStdString();
                svc.messageAnswers.clear();
            }
        }
        // the statement's own rows again: they go
        senden(d, "SELECT * FROM alt_t WHERE id = 2");
        svc.clear();
        loeschen(d);
        EXPECT_TRUE(svc.lastMessage().contains("Anzahl  \t: 1\rFehler  \t: 0")) << svc.lastMessage().toStdString();
    });
    EXPECT_EQ(db->rows("SELECT id FROM alt_t"), QStringList{"|1|"});
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM alt_ziel"), "0");
}

// What cannot run (a composite key, no key, a view, a view over another
// database's tables) is refused with the reason before anything is asked.
TEST_F(AbfrageMassen, BulkFunctionsRefuseBeforeTheyAsk) {
    const QString fremd = db->name() + "_fremd";
    db->exec("DROP TABLE IF EXISTS a4_zwei, a4_ohne");
    db->exec("CREATE TABLE a4_zwei (a INT NOT NULL, b INT NOT NULL, name VARCHAR(10), PRIMARY KEY (a, b))");
    db->exec("CREATE TABLE a4_ohne (id INT, name VARCHAR(10))");
    db->exec("INSERT INTO a4_zwei VALUES (1, 1, 'x')");
    db->exec("INSERT INTO a4_ohne VALUES (1, 'x')");
    db->exec("CREATE OR REPLACE VIEW a4_sicht AS SELECT * FROM a4_ohne");
    db->exec("CREATE DATABASE IF NOT EXISTS `" + fremd + "`");
    db->exec("CREATE TABLE IF NOT EXISTS `" + fremd + "`.t1 (id INT PRIMARY KEY, x INT)");
    db->exec("CREATE TABLE IF NOT EXISTS `" + fremd + "`.t2 (id INT PRIMARY KEY, y INT)");
    db->exec("INSERT IGNORE INTO `" + fremd + "`.t1 VALUES (1, 1)");
    db->exec("INSERT IGNORE INTO `" + fremd + "`.t2 VALUES (1, 2)");
    db->exec("CREATE OR REPLACE VIEW a4_fern AS SELECT t1.id, t1.x, t2.y FROM `" + fremd + "`.t1 JOIN `" + fremd +
             "`.t2 ON t1.id = t2.id");
    const std::pair<const char*, QString> faelle[] = {
        {"a4_zwei", "Die Tabelle >a4_zwei< hat kein eindeutiges Schlüsselfeld."},
        {"a4_ohne", "Die Tabelle >a4_ohne< hat kein eindeutiges Schlüsselfeld."},
        {"a4_sicht", "Die Tabelle >a4_sicht< hat kein eindeutiges Schlüsselfeld."},
        {"a4_fern", "(die Abfrage liest die Sicht (View) >a4_fern< der Datenbank >" + db->name() +
                        "<, deren Tabellen in der Datenbank >" + fremd + "< liegen)"}};
    abfrage("a4_zwei", [&](TForm7* d) {
        for (const auto& [tabelle, grund] : faelle) {
            SCOPED_TRACE(tabelle);
            senden(d, QString("SELECT * FROM ") + tabelle);
            ASSERT_EQ(d->frm7_grd2_Daten->RowCount(), 2);
            svc.clear();
            d->frm7_menuAlleLoeschen->Click();
            ASSERT_EQ(svc.messages().size(), 1);
            EXPECT_TRUE(svc.lastMessage().contains(grund)) << svc.lastMessage().toStdString();
            svc.clear();
            d->frm7_menuDatenVerschieben->Click();
            EXPECT_FALSE(d->frm7_pan2_Auswahl->isVisible());
            ASSERT_EQ(svc.messages().size(), 1);
            EXPECT_TRUE(svc.lastMessage().contains(grund)) << svc.lastMessage().toStdString();
        }
    });
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM a4_zwei"), "1");
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM a4_ohne"), "1");
    db->exec("DROP VIEW a4_sicht, a4_fern");
    db->exec("DROP TABLE a4_zwei, a4_ohne");
    db->exec("DROP DATABASE `" + fremd + "`");
}

// Rows the result shows that are not each one row of the table: earlier versions
// of a system-versioned row (only read), and a key a join shows twice. Deleting
// and moving are refused with the reason before the question; nothing changes.
TEST_F(AbfrageMassen, RowsNotToldApartInTheResultAreRefused) {
    db->exec("DROP TABLE IF EXISTS a5_sv, a5_ziel, a5_lager");
    db->exec("CREATE TABLE a5_sv (id INT NOT NULL PRIMARY KEY, v INT) WITH SYSTEM VERSIONING");
    db->exec("CREATE TABLE a5_ziel (id INT NOT NULL PRIMARY KEY, v INT)");
    db->exec("CREATE TABLE a5_lager (teil INT NOT NULL, ort VARCHAR(20))");
    db->exec("INSERT INTO a5_sv VALUES (1, 1), (2, 20)");
    db->exec("UPDATE a5_sv SET v = 2 WHERE id = 1");
    db->exec("INSERT INTO a5_lager VALUES (1, 'Keller'), (1, 'Halle'), (2, 'Dach')");
    const auto stand = [&] {
        return db->rows("SELECT id, v, row_end > NOW(6) FROM a5_sv FOR SYSTEM_TIME ALL ORDER BY id, row_start");
    };
    const QStringList vorher = stand();
    ASSERT_EQ(vorher.size(), 3);
    const std::pair<const char*, const char*> faelle[] = {
        {"SELECT * FROM a5_sv FOR SYSTEM_TIME ALL",
         "Die angezeigten Datensätze können nur gelesen werden (die Abfrage liest mit FOR SYSTEM_TIME"},
        {"SELECT a5_sv.* FROM a5_sv JOIN a5_lager ON a5_lager.teil = a5_sv.id",
         "Der Schlüssel >id=1< steht mehrfach in den angezeigten Datensätzen"}};
    abfrage("a5_sv", [&](TForm7* d) {
        for (const auto& [sql, grund] : faelle) {
            SCOPED_TRACE(sql);
            senden(d, sql);
            ASSERT_EQ(d->frm7_grd2_Daten->RowCount(), 4);
            svc.clear();
            d->frm7_menuAlleLoeschen->Click();
            ASSERT_EQ(svc.messages().size(), 1);
            EXPECT_TRUE(svc.lastMessage().startsWith(QString::fromUtf8(grund))) << svc.lastMessage().toStdString();
            svc.clear();
            svc.messageAnswers.push_back(vcl::idYes);  // the note on equal columns, where it comes
            d->frm7_menuDatenVerschieben->Click();
            if (d->frm7_pan2_Auswahl->isVisible()) {
                d->frm7_cb2_Tabelle->setItemIndex(d->frm7_cb2_Tabelle->IndexOf("a5_ziel"));
                svc.clear();
                d->frm7_btn2_OK->Click();
                EXPECT_EQ(svc.messages().size(), 1);
                d->frm7_img2_CancelClick(nullptr);
            }
            EXPECT_TRUE(svc.lastMessage().startsWith(QString::fromUtf8(grund))) << svc.lastMessage().toStdString();
            svc.messageAnswers.clear();
        }
    });
    EXPECT_EQ(stand(), vorher);
    EXPECT_EQ(db->value("SELECT COUNT(*) FROM a5_ziel"), "0");
    db->exec("DROP TABLE a5_sv, a5_ziel, a5_lager");
}

// A value holding "|" stays one value in the grid and in every export of it; NULL
// stays apart from the empty text ("" in separated text, a marked cell on the page).
TEST_F(AbfrageMassen, ValuesHoldingBarsKeepTheirColumnInGridAndExports) {
    db->exec("DROP TABLE IF EXISTS bar");
    db->exec("CREATE TABLE bar (nr INT NOT NULL PRIMARY KEY, a VARCHAR(10), b VARCHAR(10), c VARCHAR(10))"
             " CHARACTER SET utf8mb4");
    db->exec("INSERT INTO bar VALUES (1, 'a|b|c', '', NULL), (2, '|', 'x', 'y')");
    abfrage("bar", [&](TForm7* d) {
        senden(d, "SELECT * FROM bar ORDER BY nr");
        EXPECT_EQ(werte(d, 1), (QStringList{"1", "a|b|c", "", ""}));
        EXPECT_EQ(werte(d, 2), (QStringList{"2", "|", "x", "y"}));
        const QString txt = form->zTempPfad + "Export.txt";
        d->frm7_menuSichernCSV->Click();
        EXPECT_EQ(text(txt), "nr;a;b;c\r\n1;a|b|c;\"\";\r\n2;|;x;y\r\n");
        d->frm7_menuSichernTAB->Click();
        EXPECT_EQ(text(txt), "nr\ta\tb\tc\r\n1\ta|b|c\t\"\"\t\r\n2\t|\tx\ty\r\n");
        // "Datensätze direkt exportieren..." in the user's export format
        d->frm7_menuExport->Click();
        EXPECT_EQ(text(txt), "nr;a;b;c\r\n1;a|b|c;\"\";\r\n2;|;x;y\r\n");
        svc.clear();
        d->frm7_menuExport_HTML->Click();
        ASSERT_NE(svc.last("OpenDocument"), nullptr);
        const QString seite = text(svc.last("OpenDocument")->text);
        EXPECT_TRUE(seite.contains("<tr><td>1</td><td>a|b|c</td><td>&#160;</td><td class=\"null\"><i>(NULL)</i></td>")) << seite.toStdString();
        EXPECT_TRUE(seite.contains("<tr><td>2</td><td>|</td><td>x</td><td>y</td>")) << seite.toStdString();
    });
}

// The HTML page keeps blanks, tabs and line breaks at both ends of a value, as the
// TAB file of the same rows does, and shows them (its cells keep their white space).
TEST_F(AbfrageMassen, HtmlPageKeepsTheEdgesOfEveryValue) {
    db->exec("DROP TABLE IF EXISTS raender");
    db->exec("CREATE TABLE raender (nr INT NOT NULL PRIMARY KEY, a VARCHAR(20), b VARCHAR(20)) CHARACTER SET utf8mb4");
    db->exec("INSERT INTO raender VALUES (1, ' links', 'rechts  '), (2, '\\tTab\\t', '\\r\\nmitte\\n'), (3, '   ', NULL)");
    abfrage("raender", [&](TForm7* d) {
        senden(d, "SELECT * FROM raender ORDER BY nr");
        d->frm7_menuSichernTAB->Click();
        EXPECT_EQ(text(form->zTempPfad + "Export.txt"),
                  "nr\ta\tb\r\n1\t\" links\"\t\"rechts  \"\r\n2\t\"\tTab\t\"\t\"\r\nmitte\n\"\r\n3\t\"   \"\t\r\n");
        svc.clear();
        d->frm7_menuExport_HTML->Click();
        ASSERT_NE(svc.last("OpenDocument"), nullptr);
        const QString seite = text(svc.last("OpenDocument")->text);
        EXPECT_TRUE(seite.contains("white-space: pre;")) << seite.toStdString();
        for (const char* zeile : {"<tr><td>1</td><td> links</td><td>rechts  </td>",
                                  "<tr><td>2</td><td>\tTab\t</td><td><br>mitte<br></td>",
                                  "<tr><td>3</td><td>   </td><td class=\"null\"><i>(NULL)</i></td>"})
            EXPECT_TRUE(seite.contains(zeile)) << zeile << "\n" << seite.toStdString();
    });
}

}  // namespace
