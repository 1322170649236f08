// A statement that a deadlock rolled back is tried again: a real deadlock on the
// test server, failures that are not tried again, and causal reads set once per session.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QThread>

#include <future>
#include <thread>

#include "common/db_wiederholen.h"
#include "platform/befehlsabbruch.h"
#include "platform/db.h"
#include "platform/signalende.h"
#include "tests/support/eigener_server.h"
#include "tests/support/test_database.h"

namespace {

using tk::test::TestDatabase;

class Wiederholen : public ::testing::Test {
protected:
    static void SetUpTestSuite() { db = new TestDatabase(QStringLiteral("wiederholen")); }
    static void TearDownTestSuite() {
        delete db;
        db = nullptr;
    }
    void SetUp() override {
        TK_REQUIRE_TEST_DB(db);
        ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS t"));
        ASSERT_TRUE(db->exec("CREATE TABLE t (id INT PRIMARY KEY, v INT NOT NULL) ENGINE=InnoDB"));
        ASSERT_TRUE(db->exec("INSERT INTO t SELECT seq, 0 FROM seq_1_to_40"));
    }
    std::unique_ptr<vcl::TSQLConnection> verbinden() {
        auto c = db->newConnection();
        EXPECT_TRUE(c->Open()) << c->LastError().toStdString();
        return c;
    }
    // Waits until the session `sitzung` waits for a row lock.
    bool wartetAufSperre(unsigned long sitzung) {
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < 60000) {
            if (db->value(QString("SELECT COUNT(*) FROM information_schema.INNODB_TRX WHERE trx_mysql_thread_id = %1 "
                                  "AND trx_state = 'LOCK WAIT'")
                              .arg(sitzung)) == "1")
                return true;
            // the server refreshes this table only when it was not read for 0.1 s
            QThread::msleep(150);
        }
        return false;
    }
    static inline TestDatabase* db = nullptr;
};

TEST_F(Wiederholen, ADeadlockVictimIsTriedAgainAndGoesThrough) {
    auto a = verbinden();
    auto b = verbinden();
    // A: a transaction that has changed many rows and holds row 1
    ASSERT_TRUE(a->Execute("START TRANSACTION"));
    ASSERT_TRUE(a->Execute("UPDATE t SET v = v + 1 WHERE id >= 10"));
    ASSERT_TRUE(a->Execute("UPDATE t SET v = v + 1 WHERE id = 1"));
    // B, in autocommit through the helper: takes row 2, then waits for row 1
    common::db::Ausfuehrung ergebnis;
    std::thread faden([&] {
        ergebnis = common::db::AusfuehrenWiederholt(b.get(), "UPDATE t SET v = v + 10 WHERE id IN (1, 2) ORDER BY id DESC");
    });
    const bool wartet = wartetAufSperre(b->ThreadId());
    // A now wants row 2: a deadlock, and the server rolls back the smaller B
    const bool aWeiter = wartet && a->Execute("UPDATE t SET v = v + 1 WHERE id = 2");
    // B's next try waits for A again until A commits
    const bool wartetWieder = aWeiter && wartetAufSperre(b->ThreadId());
    a->Execute("COMMIT");
    faden.join();
    ASSERT_TRUE(wartet);
    ASSERT_TRUE(aWeiter) << a->LastError().toStdString();
    EXPECT_TRUE(wartetWieder);
    EXPECT_TRUE(ergebnis.ok) << ergebnis.fehler.toStdString();
    EXPECT_EQ(ergebnis.versuche, 2);
    EXPECT_EQ(ergebnis.zeilen, 2);
    EXPECT_EQ(db->rows("SELECT v FROM t WHERE id <= 2 ORDER BY id"), QStringList({"|11|", "|11|"}));
}

TEST_F(Wiederholen, OtherFailuresAreGivenBackAtOnce) {
    auto b = verbinden();
    const struct {
        QString sql;
        unsigned nummer;
    } faelle[] = {
        {"INSERT INTO t VALUES (1, 0)", common::db::kDoppelterSchluessel},
        {"UPDATE fehlt SET v = 1", 1146},
    };
    for (const auto& f : faelle) {
        const common::db::Ausfuehrung e = common::db::AusfuehrenWiederholt(b.get(), f.sql);
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.fehlerNummer, f.nummer) << e.fehler.toStdString();
        EXPECT_EQ(e.versuche, 1);
    }
    // found rows: a matched row counts although nothing changed
    const common::db::Ausfuehrung e = common::db::AusfuehrenWiederholt(b.get(), "UPDATE t SET v = 0 WHERE id = 3");
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(e.zeilen, 1);
    EXPECT_FALSE(common::db::AusfuehrenWiederholt(nullptr, "SELECT 1").ok);
}

TEST_F(Wiederholen, CausalReadsAreSetOncePerSession) {
    auto c = verbinden();
    auto wert = [&] {
        vcl::TSQLQuery q(c.get());
        q.setSQL("SELECT @@SESSION.wsrep_sync_wait");
        return q.Open() ? q.Field(0) : QString("?");
    };
    common::db::KausalLesen(c.get());
    EXPECT_EQ(wert(), "1");
    // not sent again in the same session
    ASSERT_TRUE(c->Execute("SET SESSION wsrep_sync_wait = 0"));
    common::db::KausalLesen(c.get());
    EXPECT_EQ(wert(), "0");
    // a new session gets it again
    c->Close();
    ASSERT_TRUE(c->Open());
    common::db::KausalLesen(c.get());
    EXPECT_EQ(wert(), "1");
}

// A server restart ends the session and the next one may get the same id: the
// read that meets the dead connection and every later one are causal still.
TEST(KausalLesenNeustart, CausalReadsSurviveAServerRestart) {
    if (!tk::test::EigenerServer::Installiert()) GTEST_SKIP() << "no MariaDB server installed";
    tk::test::EigenerServer server;
    ASSERT_TRUE(server.Skript("start"));
    vcl::TSQLConnection c;
    server.Zugang(c);
    ASSERT_TRUE(c.Open()) << c.LastError().toStdString();
    // as the lock reads do: causal, then the read
    auto kausalGelesen = [&] {
        common::db::KausalLesen(&c);
        vcl::TSQLQuery q(&c);
        q.setSQL("SELECT @@SESSION.wsrep_sync_wait");
        return q.Open() ? q.Field(0) : "? " + q.LastError();
    };
    ASSERT_EQ(kausalGelesen(), "1");
    ASSERT_TRUE(server.Skript("stop"));
    ASSERT_TRUE(server.Skript("start"));
    EXPECT_EQ(kausalGelesen(), "1");
    EXPECT_EQ(kausalGelesen(), "1");
}

// A write that waits for a row when the server hangs, stopped as a logout stops it
// (the server takes no connection to be asked, so its socket is shut down): in a
// transaction of its own it is not stored when the server goes on and gets the
// row; in autocommit the server would store it with nobody told.
TEST(WiederholenAngehalten, AStoppedWriteInItsOwnTransactionIsNotStoredWhenTheServerGoesOn) {
    if (!tk::test::EigenerServer::Installiert()) GTEST_SKIP() << "no MariaDB server installed";
    tk::test::EigenerServer server;
    ASSERT_TRUE(server.Skript("start"));
    const auto verbinden = [&](vcl::TSQLConnection& c) {
        server.Zugang(c);
        c.Database = "haengt";
        c.ConnectTimeout = 1;
        return c.Open();
    };
    {
        vcl::TSQLConnection c;
        server.Zugang(c);
        ASSERT_TRUE(c.Open()) << c.LastError().toStdString();
        ASSERT_TRUE(c.Execute("CREATE DATABASE haengt"));
        ASSERT_TRUE(c.Execute("CREATE TABLE haengt.t (id INT PRIMARY KEY, v INT NOT NULL) ENGINE=InnoDB"));
        ASSERT_TRUE(c.Execute("INSERT INTO haengt.t VALUES (1, 0)"));
    }
    vcl::TSQLConnection halter, schreiber, pruefer;
    ASSERT_TRUE(verbinden(halter) && verbinden(schreiber) && verbinden(pruefer));
    ASSERT_TRUE(schreiber.Execute("SET SESSION innodb_lock_wait_timeout = 1000"));
    const unsigned long sitzung = schreiber.ThreadId();
    const auto wert = [&pruefer](const QString& sql) {
        vcl::TSQLQuery q(&pruefer);
        q.setSQL(sql);
        return q.Open() ? q.Field(0) : "? " + q.LastError();
    };
    ASSERT_TRUE(halter.StartTransaction());
    ASSERT_TRUE(halter.Execute("SELECT * FROM t WHERE id = 1 FOR UPDATE"));
    auto lauf = std::async(std::launch::async, [&schreiber] {
        return common::db::AusfuehrenWiederholt(&schreiber, "UPDATE t SET v = 1 WHERE id = 1", true, true);
    });
    while (wert(QString("SELECT COUNT(*) FROM information_schema.INNODB_TRX WHERE trx_mysql_thread_id = %1 "
                        "AND trx_state = 'LOCK WAIT'").arg(sitzung)) != "1")
        QThread::msleep(150);
    // as at a logout: the program ends, nobody waits for the server
    vcl::SignalEndeVorgeben(true);
    const auto weiter = qScopeGuard([&server] {
        server.Anhalten(false);
        vcl::SignalEndeVorgeben(false);
    });
    ASSERT_TRUE(server.Anhalten(true));
    while (lauf.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        vcl::WartendeBefehleBeenden(vcl::BefehlsUhrMs() + 1);
    const common::db::Ausfuehrung a = lauf.get();
    EXPECT_FALSE(a.ok);
    EXPECT_FALSE(a.ungewiss) << "only a COMMIT whose answer was lost leaves it unknown";
    ASSERT_TRUE(server.Anhalten(false));
    // the row let go, the server runs the write it had read before it stopped
    ASSERT_TRUE(halter.Rollback()) << halter.LastError().toStdString();
    while (wert(QString("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1").arg(sitzung)) != "0")
        QThread::msleep(20);
    EXPECT_EQ(wert("SELECT v FROM t WHERE id = 1"), "0");
}

}  // namespace
