// The import writer against the test server: rows spread over several
// statements, some refused by the server, with statements sent in line and on
// the worker thread, into a transactional table and through a staging copy.

#include "editor/import/schreiber.h"

#include "platform/codec.h"
#include "platform/db.h"
#include "platform/sqltext.h"
#include "tests/support/eigener_server.h"
#include "tests/support/kappendes_relais.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using tk::test::TestDatabase;

namespace {

class ImportSchreiber : public ::testing::Test {
protected:
    static void SetUpTestSuite() { db = new TestDatabase(QStringLiteral("schreiber")); }
    static void TearDownTestSuite() {
        delete db;
        db = nullptr;
    }
    void SetUp() override { TK_REQUIRE_TEST_DB(db); }

    static inline TestDatabase* db = nullptr;
};

// 60 rows of about 40,000 characters (three statements as text, two as values); lines 5, 30 and 55
// repeat a key and are refused.
constexpr int kZeilen = 60;
bool doppelt(int zeile) { return zeile == 5 || zeile == 30 || zeile == 55; }
QString werte(vcl::TSQLConnection* c, int zeile) {
    const int schluessel = doppelt(zeile) ? 1 : zeile;
    const QString text = QString(40000, QChar(u'a' + zeile % 26)) + "'\\" + QString::number(zeile);
    return "(" + QString::number(schluessel) + "," + vcl::SqlValue(c, text) + ")";
}

// The same row as values, not escaped.
QStringList rohWerte(int zeile) {
    const int schluessel = doppelt(zeile) ? 1 : zeile;
    return {QString::number(schluessel), QString(40000, QChar(u'a' + zeile % 26)) + "'\\" + QString::number(zeile)};
}

// Into an existing table and into a new one (a staging table without a
// transaction, whose refused statements InnoDB undoes whole and MyISAM keeps in part).
TEST_F(ImportSchreiber, RefusedRowsOverSeveralStatementsInLineOrder) {
    vcl::TSQLConnection* c = db->connection();
    for (const bool neu : {false, true})
    for (const bool alsWerte : {false, true})
    for (const char* art : {"InnoDB", "MyISAM"})
        for (const bool nebenlaeufig : {false, true})
            for (const bool stop : {false, true}) {
                SCOPED_TRACE(std::string(art) + (nebenlaeufig ? " worker" : " inline") + (stop ? " stop" : " go on") +
                             (alsWerte ? " values" : " text") + (neu ? " new table" : " existing table"));
                ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS t"));
                ASSERT_TRUE(db->exec(QString("CREATE TABLE t (k INT PRIMARY KEY, v MEDIUMTEXT) ENGINE = ") + art));
                ASSERT_TRUE(db->exec("INSERT INTO t VALUES (1000, 'alt')"));

                pelsamo::import::Schreiber s(c);
                s.nebenlaeufig = nebenlaeufig;
                s.stopBeiFehler = stop;
                QList<int> gemeldet;
                s.beiFehler = [&](const pelsamo::import::Schreiber::Fehler& f) { gemeldet << f.zeile; };
                const auto anlegen = [&](const QString& n) {
                    return "CREATE TABLE " + vcl::SqlIdent(n) + " (k INT PRIMARY KEY, v MEDIUMTEXT) ENGINE = " + art;
                };
                ASSERT_TRUE(neu ? s.BeginnenNeu("t", anlegen, {"k", "v"}) : s.Beginnen("t", {"k", "v"}, true));
                bool weiter = true;
                for (int z = 1; z <= kZeilen && weiter; ++z)
                    weiter = alsWerte ? s.ZeileWerte(rohWerte(z), 2, z) : s.Zeile(werte(c, z), z);
                // this server takes rows given as values beside a prepared statement
                EXPECT_EQ(s.binaer(), alsWerte);
                const bool ok = weiter && s.Abschliessen();
                if (!ok) s.Verwerfen();

                if (stop) {
                    EXPECT_FALSE(ok);
                    EXPECT_EQ(gemeldet, QList<int>{5});
                    EXPECT_EQ(db->rows("SELECT k, v FROM t"), QStringList{"|1000|alt|"});
                } else {
                    ASSERT_TRUE(ok) << s.letzterFehler().toStdString();
                    EXPECT_EQ(gemeldet, (QList<int>{5, 30, 55}));
                    EXPECT_EQ(s.geschrieben(), kZeilen - 3);
                    EXPECT_EQ(db->value("SELECT COUNT(*) FROM t"), QString::number(kZeilen - 3));
                    // every kept row whole, the old one replaced
                    EXPECT_EQ(db->value("SELECT COUNT(*) FROM t WHERE k = 1000"), "0");
                    EXPECT_EQ(db->value("SELECT v FROM t WHERE k = 59"), QString(40000, QChar(u'a' + 59 % 26)) + "'\\59");
                    EXPECT_EQ(db->value("SELECT SUM(k) FROM t"), QString::number(kZeilen * (kZeilen + 1) / 2 - 5 - 30 - 55));
                }
                EXPECT_EQ(db->value("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                                    "AND TABLE_NAME LIKE 't\\_\\_%'"),
                          "0");
            }
}

TEST_F(ImportSchreiber, NullMarksStayWithTheirRowsAcrossBlocksAndRefusals) {
    // NULLs start in the middle of the first block; line 30 repeats a key and
    // is refused, so the rows behind it go one at a time with their marks
    const auto istNull = [](int z) { return z % 7 == 0 || z == 31; };
    for (const char* art : {"InnoDB", "MyISAM"}) {
        SCOPED_TRACE(art);
        ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS n"));
        ASSERT_TRUE(db->exec(QString("CREATE TABLE n (k INT PRIMARY KEY, d DATE NULL, v MEDIUMTEXT) ENGINE = ") + art));
        pelsamo::import::Schreiber s(db->connection());
        s.nebenlaeufig = true;
        ASSERT_TRUE(s.Beginnen("n", {"k", "d", "v"}, true));
        for (int z = 1; z <= kZeilen; ++z) {
            const QSet<int> nullen = istNull(z) ? QSet<int>{1} : QSet<int>{};
            ASSERT_TRUE(s.ZeileWerte({QString::number(z == 30 ? 1 : z), "2024-03-05", QString(40000, 'x')}, 3, z,
                                     &nullen));
        }
        ASSERT_TRUE(s.Abschliessen()) << s.letzterFehler().toStdString();
        EXPECT_TRUE(s.binaer());
        ASSERT_EQ(s.fehler().size(), 1);
        EXPECT_EQ(s.fehler().first().zeile, 30);
        QStringList erwartet;
        for (int z = 1; z <= kZeilen; ++z)
            if (z != 30 && istNull(z)) erwartet << "|" + QString::number(z) + "|";
        EXPECT_EQ(db->rows("SELECT k FROM n WHERE d IS NULL ORDER BY k"), erwartet);
        EXPECT_EQ(db->value("SELECT COUNT(*) FROM n WHERE d = '2024-03-05' AND LENGTH(v) = 40000"),
                  QString::number(kZeilen - 1 - erwartet.size()));
    }
}

// A value longer than its column fails its line with a message naming the
// column; nothing is cut, whichever way the rows travel and whatever the table kind.
TEST_F(ImportSchreiber, ValueTooLongForItsColumnFailsTheLine) {
    const auto wert = [](int z) { return z == 3 ? QString(70000, u'y') : QString(100 * z, u'a'); };
    for (const bool alsWerte : {false, true})
        for (const char* art : {"InnoDB", "MyISAM"}) {
            SCOPED_TRACE(std::string(art) + (alsWerte ? " values" : " text"));
            ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS lang"));
            ASSERT_TRUE(db->exec(QString("CREATE TABLE lang (k INT PRIMARY KEY, v TEXT NOT NULL) ENGINE = ") + art));
            vcl::TSQLConnection* c = db->connection();
            pelsamo::import::Schreiber s(c);
            ASSERT_TRUE(s.Beginnen("lang", {"k", "v"}, true));
            for (int z = 1; z <= 5; ++z)
                ASSERT_TRUE(alsWerte ? s.ZeileWerte({QString::number(z), wert(z)}, 2, z)
                                     : s.Zeile("(" + QString::number(z) + "," + vcl::SqlValue(c, wert(z)) + ")", z));
            ASSERT_TRUE(s.Abschliessen()) << s.letzterFehler().toStdString();
            EXPECT_EQ(s.geschrieben(), 4);
            ASSERT_EQ(s.fehler().size(), 1);
            EXPECT_EQ(s.fehler().first().zeile, 3);
            EXPECT_TRUE(s.fehler().first().text.contains("'v'")) << s.fehler().first().text.toStdString();
            EXPECT_EQ(db->rows("SELECT k, LENGTH(v) FROM lang ORDER BY k"),
                      (QStringList{"|1|100|", "|2|200|", "|4|400|", "|5|500|"}));
        }
}

// On the latin1 connection and on one that speaks UTF-8 (the editor's), into a
// latin1 and a utf8mb4 column.
TEST_F(ImportSchreiber, ValuesArriveByteForByte) {
    // apostrophes, quotes, backslash and the stored byte 166, line breaks, NUL
    // and Ctrl-Z, umlauts, the euro sign and an undefined code-page byte
    const QStringList werte = {
        QString(),
        "O'Neill \"Haus\" C:\\Temp\\ \u00A6",
        QString("Zeile1\r\nZeile2") + QChar(0) + QChar(0x1a),
        "Müller Straße 12, Köln €",
        QString(QChar(0x0081)) + QChar(0x008F),
        QString(70000, u'x'),
    };
    for (const bool unicode : {false, true}) {
        auto c = db->newConnection();
        c->Unicode = unicode;
        ASSERT_TRUE(c->Open()) << c->LastError().toStdString();
        for (const char* zeichensatz : {"latin1", "utf8mb4"})
            for (const char* art : {"InnoDB", "MyISAM"}) {
                SCOPED_TRACE(std::string(art) + " " + zeichensatz + (unicode ? " UTF-8 connection" : " latin1 connection"));
                ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS w"));
                ASSERT_TRUE(db->exec(QString("CREATE TABLE w (k INT PRIMARY KEY, v MEDIUMTEXT CHARACTER SET %1) ENGINE = %2")
                                         .arg(zeichensatz, art)));
                pelsamo::import::Schreiber s(c.get());
                s.nebenlaeufig = true;
                ASSERT_TRUE(s.Beginnen("w", {"k", "v"}, true));
                for (int i = 0; i < werte.size(); ++i) ASSERT_TRUE(s.ZeileWerte({QString::number(i), werte[i]}, 2, i + 1));
                ASSERT_TRUE(s.Abschliessen()) << s.letzterFehler().toStdString();
                EXPECT_TRUE(s.binaer());
                EXPECT_TRUE(s.fehler().isEmpty());
                for (int i = 0; i < werte.size(); ++i)
                    EXPECT_EQ(db->value("SELECT HEX(v) FROM w WHERE k = " + QString::number(i)),
                              QString::fromLatin1((qstrcmp(zeichensatz, "latin1") == 0 ? vcl::toAnsi(werte[i])
                                                                                        : werte[i].toUtf8())
                                                      .toHex()
                                                      .toUpper()))
                        << i;
            }
    }
}

// A character the code page lacks would be stored as '?': its row is refused
// and named, in line order with the rows the server refuses.
TEST_F(ImportSchreiber, CharactersTheCodePageLacksRefuseTheirRow) {
    const QString fremd = QString::fromUtf8("Tasse \xE2\x98\x95, \xF0\x9F\x98\x80 \xE2\x86\x92 \xE2\x98\x95");
    const QList<QStringList> zeilen = {{"1", "Straße 1 €"}, {"1", "doppelt"}, {"3", fremd}, {"4", "Köln"}};
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stop" : "go on");
        ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS z"));
        ASSERT_TRUE(db->exec("CREATE TABLE z (k INT PRIMARY KEY, v TEXT CHARACTER SET latin1) ENGINE = InnoDB"));
        pelsamo::import::Schreiber s(db->connection());
        s.stopBeiFehler = stop;
        QList<int> gemeldet;
        s.beiFehler = [&](const pelsamo::import::Schreiber::Fehler& f) { gemeldet << f.zeile; };
        ASSERT_TRUE(s.Beginnen("z", {"k", "v"}, true));
        bool weiter = true;
        for (int i = 0; i < zeilen.size() && weiter; ++i) weiter = s.ZeileWerte(zeilen[i], 2, i + 1);
        const bool ok = weiter && s.Abschliessen();
        if (stop) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(gemeldet, QList<int>{2});
            continue;
        }
        ASSERT_TRUE(ok) << s.letzterFehler().toStdString();
        EXPECT_EQ(gemeldet, (QList<int>{2, 3}));
        ASSERT_EQ(s.fehler().size(), 2);
        EXPECT_EQ(s.fehler()[1].text,
                  QString::fromUtf8("Spalte >v< enthält Zeichen, die Windows-1252 nicht kennt: "
                                    "\xE2\x98\x95\xF0\x9F\x98\x80\xE2\x86\x92"));
        EXPECT_EQ(db->rows("SELECT k, v FROM z ORDER BY k"), (QStringList{"|1|Straße 1 €|", "|4|Köln|"}));
    }
}

// Tables of the user named like the writer's work tables stay as they are:
// the run takes names that were free, and drops only what it made.
TEST_F(ImportSchreiber, TablesNamedLikeTheWorkTablesAreLeftAlone) {
    vcl::TSQLConnection* c = db->connection();
    for (const bool neu : {false, true}) {
        SCOPED_TRACE(neu ? "new table" : "existing table");
        for (const char* t : {"w", "w__import", "w__alt", "w__import1"}) ASSERT_TRUE(db->exec(QString("DROP TABLE IF EXISTS ") + t));
        ASSERT_TRUE(db->exec("CREATE TABLE w (k INT PRIMARY KEY) ENGINE = MyISAM"));
        ASSERT_TRUE(db->exec("INSERT INTO w VALUES (1)"));
        for (const char* t : {"w__import", "w__alt"}) {
            ASSERT_TRUE(db->exec(QString("CREATE TABLE %1 (eigen VARCHAR(10))").arg(t)));
            ASSERT_TRUE(db->exec(QString("INSERT INTO %1 VALUES ('%1')").arg(t)));
        }
        pelsamo::import::Schreiber s(c);
        if (neu)
            ASSERT_TRUE(s.BeginnenNeu("w", [](const QString& n) { return "CREATE TABLE " + vcl::SqlIdent(n) + " (k INT)"; },
                                      {"k"}));
        else
            ASSERT_TRUE(s.Beginnen("w", {"k"}, true));
        EXPECT_EQ(s.ziel(), "w__import1");
        ASSERT_TRUE(s.Zeile("(7)", 1));
        ASSERT_TRUE(s.Abschliessen()) << s.letzterFehler().toStdString();
        EXPECT_EQ(db->rows("SELECT k FROM w"), QStringList{"|7|"});
        EXPECT_EQ(db->rows("SELECT eigen FROM w__import"), QStringList{"|w__import|"});
        EXPECT_EQ(db->rows("SELECT eigen FROM w__alt"), QStringList{"|w__alt|"});
        EXPECT_EQ(db->value("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"
                            " AND TABLE_NAME LIKE 'w\\_\\_%'"),
                  "2");
    }
    // a run given up drops its own staging table only
    pelsamo::import::Schreiber s(c);
    ASSERT_TRUE(s.Beginnen("w", {"k"}, true));
    s.Verwerfen();
    EXPECT_EQ(db->rows("SELECT eigen FROM w__import"), QStringList{"|w__import|"});
    EXPECT_EQ(db->rows("SELECT k FROM w"), QStringList{"|7|"});
}

bool stufeTabelleDa(TestDatabase* db, const QString& name) {
    return db->value("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = '" +
                     name + "'") == "1";
}

// Two editors writing one table at once: the second is refused while the first
// runs, so it cannot rename away what the first puts in place.
TEST_F(ImportSchreiber, ASecondRunOnTheSameTableWaitsForTheFirst) {
    auto zweite = db->newConnection();
    ASSERT_TRUE(zweite->Open()) << zweite->LastError().toStdString();
    for (const bool neu : {false, true})
        for (const char* art : {"InnoDB", "MyISAM"}) {
            SCOPED_TRACE(std::string(art) + (neu ? " new table" : " existing table"));
            ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS beide"));
            ASSERT_TRUE(db->exec(QString("CREATE TABLE beide (k INT PRIMARY KEY) ENGINE = ") + art));
            ASSERT_TRUE(db->exec("INSERT INTO beide VALUES (1)"));
            const auto beginnen = [&](pelsamo::import::Schreiber& s) {
                if (!neu) return s.Beginnen("beide", {"k"}, false);
                return s.BeginnenNeu(
                    "beide",
                    [&](const QString& n) { return "CREATE TABLE " + vcl::SqlIdent(n) + " (k INT PRIMARY KEY) ENGINE = " + art; },
                    {"k"});
            };
            const QStringList vorher = db->rows("SELECT k FROM beide ORDER BY k");
            {
                pelsamo::import::Schreiber a(db->connection()), b(zweite.get());
                ASSERT_TRUE(beginnen(a)) << a.letzterFehler().toStdString();
                ASSERT_TRUE(a.Zeile("(10)", 1));
                EXPECT_FALSE(beginnen(b));
                // the holder may be a run under way or an editor gone without closing its connection
                EXPECT_EQ(b.letzterFehler(), "Die Tabelle >beide< wird noch von der Verbindung " +
                                                 QString::number(db->connection()->ThreadId()) +
                                                 " eines anderen Imports gehalten, der läuft oder abgebrochen wurde.\r"
                                                 "Der Datenbankserver gibt sie frei, sobald diese Verbindung endet; "
                                                 "bitte versuchen Sie es dann noch einmal.");
                ASSERT_TRUE(a.Abschliessen()) << a.letzterFehler().toStdString();
            }
            const QStringList erste = db->rows("SELECT k FROM beide ORDER BY k");
            EXPECT_EQ(erste, neu ? QStringList{"|10|"} : vorher + QStringList{"|10|"});
            // once the first has ended, the second goes ahead on what the first left
            pelsamo::import::Schreiber b(zweite.get());
            ASSERT_TRUE(beginnen(b)) << b.letzterFehler().toStdString();
            ASSERT_TRUE(b.Zeile("(20)", 1));
            ASSERT_TRUE(b.Abschliessen()) << b.letzterFehler().toStdString();
            EXPECT_EQ(db->rows("SELECT k FROM beide ORDER BY k"), neu ? QStringList{"|20|"} : erste + QStringList{"|20|"});
        }
}

// A table that appears or vanishes under the name while a run lasts is not the
// one the run began against: the run refuses its end and keeps both.
TEST_F(ImportSchreiber, ATableChangedUnderTheRunIsNotReplaced) {
    auto andere = db->newConnection();
    ASSERT_TRUE(andere->Open()) << andere->LastError().toStdString();
    for (const bool erscheint : {true, false}) {
        SCOPED_TRACE(erscheint ? "appears" : "vanishes");
        for (const char* t : {"wechsel", "wechsel__import", "wechsel__import1"})
            ASSERT_TRUE(db->exec(QString("DROP TABLE IF EXISTS ") + t));
        if (!erscheint) {
            ASSERT_TRUE(db->exec("CREATE TABLE wechsel (k INT PRIMARY KEY) ENGINE = MyISAM"));
        }
        pelsamo::import::Schreiber s(db->connection());
        const bool begonnen =
            erscheint ? s.BeginnenNeu(
                            "wechsel",
                            [](const QString& n) { return "CREATE TABLE " + vcl::SqlIdent(n) + " (k INT PRIMARY KEY)"; },
                            {"k"})
                      : s.Beginnen("wechsel", {"k"}, true);
        ASSERT_TRUE(begonnen) << s.letzterFehler().toStdString();
        ASSERT_TRUE(s.Zeile("(5)", 1));
        ASSERT_TRUE(andere->Execute(erscheint ? "CREATE TABLE wechsel (eigen INT)" : "DROP TABLE wechsel"));
        if (erscheint) {
            ASSERT_TRUE(andere->Execute("INSERT INTO wechsel VALUES (99)"));
        }

        EXPECT_FALSE(s.Abschliessen());
        s.Verwerfen();  // as the callers do after a failed end
        EXPECT_TRUE(s.letzterFehler().contains(erscheint ? "angelegt" : "entfernt")) << s.letzterFehler().toStdString();
        EXPECT_TRUE(s.letzterFehler().contains(">wechsel__import<")) << s.letzterFehler().toStdString();
        EXPECT_EQ(s.behalten(), "wechsel__import");
        EXPECT_EQ(db->rows("SELECT k FROM wechsel__import"), QStringList{"|5|"});
        if (erscheint) {
            EXPECT_EQ(db->rows("SELECT eigen FROM wechsel"), QStringList{"|99|"});
        } else {
            EXPECT_FALSE(stufeTabelleDa(db, "wechsel"));
            ASSERT_TRUE(db->exec("CREATE TABLE wechsel (k INT PRIMARY KEY) ENGINE = MyISAM"));
        }
        // the kept table is the user's now: the next run leaves it alone
        pelsamo::import::Schreiber weiter(db->connection());
        ASSERT_TRUE(weiter.Beginnen("wechsel", {erscheint ? "eigen" : "k"}, true));
        EXPECT_TRUE(weiter.reste().isEmpty());
        weiter.Verwerfen();
        EXPECT_TRUE(stufeTabelleDa(db, "wechsel__import"));
    }
}

// A run that died (program killed, connection gone) leaves its staging table;
// the next run of the table drops it, and nothing of other tables or runs, so
// kills do not pile up staging tables.
TEST_F(ImportSchreiber, StagingTablesOfDeadRunsAreDroppedByTheNextRun) {
    for (const char* t : {"rest", "rest__import", "rest__import7", "nachbar", "nachbar__import"})
        ASSERT_TRUE(db->exec(QString("DROP TABLE IF EXISTS ") + t));
    ASSERT_TRUE(db->exec("CREATE TABLE rest (k INT PRIMARY KEY) ENGINE = MyISAM COMMENT = 'Kundenliste'"));
    ASSERT_TRUE(db->exec("INSERT INTO rest VALUES (1)"));
    ASSERT_TRUE(db->exec("CREATE TABLE rest__import7 (eigen INT)"));  // the user's own
    ASSERT_TRUE(db->exec("CREATE TABLE nachbar (k INT PRIMARY KEY) ENGINE = MyISAM"));
    for (int i = 0; i < 2; ++i) {
        auto c = db->newConnection();
        ASSERT_TRUE(c->Open()) << c->LastError().toStdString();
        pelsamo::import::Schreiber tot(c.get());
        ASSERT_TRUE(tot.Beginnen("rest", {"k"}, true));
        EXPECT_EQ(tot.reste(), i == 0 ? QStringList{} : QStringList{"rest__import"});
        EXPECT_EQ(tot.ziel(), "rest__import");
        ASSERT_TRUE(tot.Zeile("(2)", 1));
        c->Close();  // nothing more reaches the server, as with a killed program
    }
    ASSERT_TRUE(stufeTabelleDa(db, "rest__import"));
    // another table's run is under way beside it
    auto c = db->newConnection();
    ASSERT_TRUE(c->Open()) << c->LastError().toStdString();
    pelsamo::import::Schreiber nachbar(c.get());
    ASSERT_TRUE(nachbar.Beginnen("nachbar", {"k"}, true));
    ASSERT_TRUE(nachbar.Zeile("(3)", 1));

    pelsamo::import::Schreiber s(db->connection());
    ASSERT_TRUE(s.Beginnen("rest", {"k"}, true)) << s.letzterFehler().toStdString();
    EXPECT_EQ(s.reste(), QStringList{"rest__import"});
    ASSERT_TRUE(s.Zeile("(4)", 1));
    ASSERT_TRUE(s.Abschliessen()) << s.letzterFehler().toStdString();
    EXPECT_EQ(db->rows("SELECT k FROM rest"), QStringList{"|4|"});
    // the table keeps its own comment, not the run's mark
    EXPECT_EQ(db->value("SELECT TABLE_COMMENT FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
                        "TABLE_NAME = 'rest'"),
              "Kundenliste");
    EXPECT_EQ(db->rows("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
                       "TABLE_NAME LIKE 'rest\\_\\_%'"),
              QStringList{"|rest__import7|"});
    ASSERT_TRUE(nachbar.Abschliessen()) << nachbar.letzterFehler().toStdString();
    EXPECT_EQ(db->rows("SELECT k FROM nachbar"), QStringList{"|3|"});
}

// A run that dies between putting its table in place and dropping the one it
// replaced leaves that copy (nothing is lost). The next run of the table drops
// it; a table of the user named like such a copy stays, and is named.
TEST_F(ImportSchreiber, TheReplacedCopyOfARunKilledAfterItsSwapIsDroppedByTheNextRun) {
    for (const bool neu : {false, true}) {
        SCOPED_TRACE(neu ? "new table" : "existing table");
        for (const char* t : {"tausch", "tausch__alt", "tausch__alt1", "tausch__import"})
            ASSERT_TRUE(db->exec(QString("DROP TABLE IF EXISTS ") + t));
        ASSERT_TRUE(db->exec("CREATE TABLE tausch (k INT PRIMARY KEY) ENGINE = MyISAM"));
        ASSERT_TRUE(db->exec("INSERT INTO tausch VALUES (1)"));
        ASSERT_TRUE(db->exec("CREATE TABLE tausch__alt (eigen INT)"));  // the user's own
        const auto beginnen = [neu](pelsamo::import::Schreiber& s) {
            return neu ? s.BeginnenNeu("tausch",
                                       [](const QString& n) { return "CREATE TABLE " + vcl::SqlIdent(n) + " (k INT)"; },
                                       {"k"})
                       : s.Beginnen("tausch", {"k"}, true);
        };
        {
            tk::test::KappendesRelais relais(db->host(), db->port());
            ASSERT_TRUE(relais.bereit());
            auto c = db->newConnection();
            c->HostName = QString("127.0.0.1:%1").arg(relais.port());
            ASSERT_TRUE(c->Open()) << c->LastError().toStdString();
            const QString id = QString::number(c->ThreadId());
            pelsamo::import::Schreiber tot(c.get());
            ASSERT_TRUE(beginnen(tot)) << tot.letzterFehler().toStdString();
            ASSERT_TRUE(tot.Zeile("(2)", 1));
            // the swap runs, its answer never arrives: nothing more of the run reaches the server
            relais.scharfMachen("RENAME TABLE");
            relais.abweisen(true);
            tot.Abschliessen();
            ASSERT_EQ(relais.gekappt(), 1);
            // the server has ended the cut connection (and freed its lock)
            while (db->value("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = " + id) != "0")
                std::this_thread::yield();
        }
        ASSERT_EQ(db->rows("SELECT k FROM tausch"), QStringList{"|2|"});
        ASSERT_EQ(db->rows("SELECT k FROM tausch__alt1"), QStringList{"|1|"});

        pelsamo::import::Schreiber s(db->connection());
        ASSERT_TRUE(beginnen(s)) << s.letzterFehler().toStdString();
        EXPECT_EQ(s.reste(), QStringList{"tausch__alt1"});
        EXPECT_EQ(s.verdacht(), QStringList{"tausch__alt"});
        ASSERT_TRUE(s.Zeile("(3)", 1));
        ASSERT_TRUE(s.Abschliessen()) << s.letzterFehler().toStdString();
        EXPECT_EQ(db->rows("SELECT k FROM tausch"), QStringList{"|3|"});
        EXPECT_EQ(db->rows("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
                           "TABLE_NAME LIKE 'tausch\\_\\_%'"),
                  QStringList{"|tausch__alt|"});
        // once the table is whole again, the user's table is nobody's rest
        pelsamo::import::Schreiber weiter(db->connection());
        ASSERT_TRUE(beginnen(weiter));
        EXPECT_TRUE(weiter.reste().isEmpty());
        EXPECT_TRUE(weiter.verdacht().isEmpty());
        weiter.Verwerfen();
    }
}

// A run can die at any moment (program killed, server gone). Its staging table
// carries the run's mark from its creation on, so whatever moment that is, the
// next run knows the table for a dead run's: a second connection that looks
// as fast as it can never sees one without the mark.
TEST_F(ImportSchreiber, AStagingTableIsNeverThereWithoutTheRunsMark) {
    ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS marke"));
    ASSERT_TRUE(db->exec("CREATE TABLE marke (k INT AUTO_INCREMENT PRIMARY KEY, v TEXT COMMENT 'Wert (frei)') ENGINE = MyISAM "
                         "AUTO_INCREMENT = 50 COMMENT = 'Liste'"));
    auto blick = db->newConnection();
    ASSERT_TRUE(blick->Open()) << blick->LastError().toStdString();
    std::atomic<bool> fertig{false};
    std::atomic<int> gesehen{0};
    QStringList ohneMarke;
    std::thread beobachter([&] {
        vcl::TSQLQuery q(blick.get());
        q.setSQL("SELECT TABLE_NAME, TABLE_COMMENT FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                 "AND TABLE_NAME LIKE 'marke\\_\\_%'");
        while (!fertig) {
            if (!q.Open()) continue;
            for (; !q.Eof(); q.Next()) {
                ++gesehen;
                if (q.Field(1) != "Pelsamo-Import: marke") ohneMarke << q.Field(0) + " '" + q.Field(1) + "'";
            }
            q.Close();
        }
    });
    for (int i = 0; i < 2000 && gesehen < 40; ++i) {
        pelsamo::import::Schreiber s(db->connection());
        const bool begonnen =
            i % 2 ? s.Beginnen("marke", {"k"}, true)
                  : s.BeginnenNeu("marke", [](const QString& n) { return "CREATE TABLE " + vcl::SqlIdent(n) + " (k INT);"; },
                                  {"k"});
        ASSERT_TRUE(begonnen) << s.letzterFehler().toStdString();
        s.Verwerfen();
    }
    fertig = true;
    beobachter.join();
    EXPECT_GE(gesehen, 40);
    EXPECT_TRUE(ohneMarke.isEmpty()) << ohneMarke.join(", ").toStdString();

    // the copy has the table's columns and keys, its counter starts afresh, and
    // the table keeps its own comment after the run
    pelsamo::import::Schreiber s(db->connection());
    ASSERT_TRUE(s.Beginnen("marke", {"k", "v"}, true)) << s.letzterFehler().toStdString();
    ASSERT_TRUE(s.Zeile("(NULL,'a')", 1) && s.Abschliessen()) << s.letzterFehler().toStdString();
    EXPECT_EQ(db->rows("SELECT k, v FROM marke"), QStringList{"|1|a|"});
    EXPECT_EQ(db->value("SELECT TABLE_COMMENT FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
                        "TABLE_NAME = 'marke'"),
              "Liste");
    EXPECT_EQ(db->value("SELECT COLUMN_COMMENT FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
                        "TABLE_NAME = 'marke' AND COLUMN_NAME = 'v'"),
              "Wert (frei)");
}

// A run started while the server does not answer says so, instead of a
// refusal that points elsewhere (no free name, no such table).
TEST(ImportSchreiberServer, AServerThatDoesNotAnswerIsNamed) {
    if (!tk::test::EigenerServer::Installiert()) GTEST_SKIP() << "no MariaDB server installed";
    tk::test::EigenerServer server;
    ASSERT_TRUE(server.Skript(QStringLiteral("start")));
    vcl::TSQLConnection c;
    server.Zugang(c);
    ASSERT_TRUE(c.Open()) << c.LastError().toStdString();
    ASSERT_TRUE(c.Execute("CREATE DATABASE still"));
    ASSERT_TRUE(c.Execute("USE still"));
    ASSERT_TRUE(c.Execute("CREATE TABLE t (k INT PRIMARY KEY) ENGINE = MyISAM"));
    ASSERT_TRUE(server.Abschiessen());
    for (const bool neu : {false, true}) {
        SCOPED_TRACE(neu ? "new table" : "existing table");
        pelsamo::import::Schreiber s(&c);
        EXPECT_FALSE(neu ? s.BeginnenNeu("t", [](const QString& n) { return "CREATE TABLE " + vcl::SqlIdent(n) + " (k INT)"; },
                                         {"k"})
                         : s.Beginnen("t", {"k"}, true));
        EXPECT_TRUE(s.letzterFehler().startsWith("Die Datenbank antwortet nicht.\r")) << s.letzterFehler().toStdString();
    }
}

}  // namespace
