// Ending on a signal, with real signals sent to a program of its own: a box that
// came up inside a command is closed as Esc closes it, a second signal ends the
// program at once only when it comes well after the first, and a statement that
// waits for the server does not hold the end up.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <functional>
#include <memory>

#include "tests/support/eigener_server.h"
#include "tests/support/test_database.h"

namespace {

QString Probe() {
#ifdef TK_SIGNAL_PROBE
    return TK_SIGNAL_PROBE;
#else
    return QString();
#endif
}

// Waits until the program has printed `zeile`; false when it ended first.
bool WarteAufZeile(QProcess& p, const QByteArray& zeile, QByteArray& gelesen) {
    while (!gelesen.contains(zeile + '\n')) {
        if (p.state() == QProcess::NotRunning) return false;
        p.waitForReadyRead(200);
        gelesen += p.readAllStandardOutput();
    }
    return true;
}

// Whether a signal sent to the process still waits for its delivery.
bool Anstehend(qint64 pid, int sig) {
    QFile status(QString("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& z : status.readAll().split('\n'))
        if (z.startsWith("ShdPnd:")) return (z.mid(7).trimmed().toULongLong(nullptr, 16) >> (sig - 1)) & 1;
    return false;
}

class SignalEndeTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QFileInfo(Probe()).isExecutable()) GTEST_SKIP() << "probe not built";
    }
    void Starten(QProcess& p, const QStringList& args) {
        p.start(Probe(), args);
        ASSERT_TRUE(p.waitForStarted(10000));
    }
    // Ends a probe a failed test left behind.
    static void Aufraeumen(QProcess& p) {
        if (p.state() == QProcess::NotRunning) return;
        p.kill();
        p.waitForFinished(30000);
    }
};

// A box that came up while a command lets the window run (a reminder inside the
// client timer's pass) is closed as Esc closes it; the command ends, then the window.
// So is a box under a command that lets the window run inside the box's loop, and a
// box over another window after a box over the main window that came while it stood
// was answered.
TEST_F(SignalEndeTest, ABoxStandingInsideACommandIsClosedAndTheProgramEnds) {
    const struct {
        const char* art;
        int sig;
    } faelle[] = {{"box", SIGTERM}, {"box", SIGINT}, {"box", SIGHUP}, {"unter", SIGTERM}, {"zwei", SIGTERM}};
    for (const auto& [art, sig] : faelle) {
        SCOPED_TRACE(::testing::Message() << art << " " << sig);
        QProcess p;
        Starten(p, {art});
        QByteArray gelesen;
        ASSERT_TRUE(WarteAufZeile(p, "box", gelesen)) << p.readAllStandardError().toStdString();
        ASSERT_EQ(::kill(pid_t(p.processId()), sig), 0);
        const bool beendet = p.waitForFinished(60000);
        gelesen += p.readAllStandardOutput();
        Aufraeumen(p);
        ASSERT_TRUE(beendet) << "the box kept the program running";
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_TRUE(gelesen.contains("geschlossen\n")) << gelesen.toStdString();
    }
}

// A closed terminal sends SIGHUP twice, an ending session SIGTERM and at once SIGHUP:
// the second one belongs to the same end. A signal a few seconds later is someone who
// does not wait: it ends at once.
TEST_F(SignalEndeTest, OnlyASecondSignalWellAfterTheFirstEndsAtOnce) {
    struct Fall {
        int erstes, zweites;
        int spaeterMs;
        bool sofort;
    } faelle[] = {{SIGHUP, SIGHUP, 0, false},
                  {SIGTERM, SIGHUP, 0, false},
                  {SIGHUP, SIGTERM, 0, false},
                  {SIGHUP, SIGHUP, 3500, true},
                  {SIGTERM, SIGINT, 3500, true}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(::testing::Message() << fall.erstes << ", then " << fall.zweites << " after " << fall.spaeterMs
                                          << " ms");
        QTemporaryDir ordner;
        const QString weiter = ordner.filePath("weiter");
        QProcess p;
        Starten(p, {"warten", weiter});
        QByteArray gelesen;
        ASSERT_TRUE(WarteAufZeile(p, "bereit", gelesen));
        ASSERT_EQ(::kill(pid_t(p.processId()), fall.erstes), 0);
        ASSERT_TRUE(WarteAufZeile(p, "schliesse", gelesen)) << "the first signal did not begin the end";
        if (fall.spaeterMs) QThread::msleep(fall.spaeterMs);
        ASSERT_EQ(::kill(pid_t(p.processId()), fall.zweites), 0);
        // the second signal has been delivered (or has ended the program) before the close may finish
        while (p.state() != QProcess::NotRunning && Anstehend(p.processId(), fall.zweites)) QThread::msleep(5);
        QFile(weiter).open(QIODevice::WriteOnly);
        const bool beendet = p.waitForFinished(60000);
        gelesen += p.readAllStandardOutput();
        Aufraeumen(p);
        ASSERT_TRUE(beendet);
        if (fall.sofort) {
            EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
            EXPECT_EQ(p.exitCode(), fall.zweites);
        } else {
            EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(p.exitCode(), 0);
            EXPECT_TRUE(gelesen.contains("geschlossen\n")) << gelesen.toStdString();
        }
    }
}

// Starts the probe on `server`, sends `sql` once `vorher` has run and, once `wartet`
// says it waits at the server, a logout's SIGTERM and SIGHUP: the probe must end in
// order while the test still keeps the statement waiting (it lets go only afterwards).
// `art`: how the probe sends it ("befehl", or "lesen" and "strom" that read its rows).
void AbmeldenWaehrendBefehl(const QStringList& server, const QString& sql, const std::function<void()>& vorher,
                            const std::function<bool()>& wartet, const QString& art = QStringLiteral("befehl")) {
    QTemporaryDir ordner;
    const QString los = ordner.filePath("los");
    QProcess p;
    p.start(Probe(), QStringList{art} + server + QStringList{los, sql});
    ASSERT_TRUE(p.waitForStarted(10000));
    QByteArray gelesen;
    const auto aufraeumen = qScopeGuard([&p] {
        if (p.state() == QProcess::NotRunning) return;
        p.kill();
        p.waitForFinished(30000);
    });
    ASSERT_TRUE(WarteAufZeile(p, "verbunden", gelesen)) << gelesen.toStdString();
    vorher();
    QFile(los).open(QIODevice::WriteOnly);
    ASSERT_TRUE(WarteAufZeile(p, "sendet", gelesen)) << gelesen.toStdString();
    while (!wartet()) QThread::msleep(10);
    ASSERT_EQ(::kill(pid_t(p.processId()), SIGTERM), 0);
    ASSERT_EQ(::kill(pid_t(p.processId()), SIGHUP), 0);
    const bool beendet = p.waitForFinished(60000);
    gelesen += p.readAllStandardOutput();
    ASSERT_TRUE(beendet) << "still waiting for the server: " << gelesen.toStdString();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(gelesen.contains("geschlossen\n")) << gelesen.toStdString();
}

// A logout while a statement waits for the server: the program ends in order
// whatever the server does. The statement is stopped (the server asked to end
// it, or, where the server takes no connection, its socket shut down), and the
// end's own statements do not wait long.
using Befehlsabbruch = SignalEndeTest;

// A row another session holds: the waiting write is ended by the server, and it
// does not stand once that session lets the row go.
TEST_F(Befehlsabbruch, AWriteWaitingForAHeldRowEndsAndIsNotStored) {
    tk::test::TestDatabase db("befehlsabbruch");
    TK_REQUIRE_TEST_DB(&db);
    ASSERT_TRUE(db.exec("CREATE TABLE t (k INT PRIMARY KEY, v INT NOT NULL) ENGINE=InnoDB"));
    ASSERT_TRUE(db.exec("INSERT INTO t VALUES (1, 0)"));
    std::unique_ptr<vcl::TSQLConnection> halter = db.newConnection();
    ASSERT_TRUE(halter->Open());
    const QString schreiben = "UPDATE t SET v = 7 WHERE k = 1";
    const auto laeuft = [&] {
        return db.value("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE INFO = '" + schreiben + "'") != "0";
    };
    AbmeldenWaehrendBefehl(
        {db.hostName(), db.user(), db.password(), db.name()}, schreiben,
        [&] {
            ASSERT_TRUE(halter->StartTransaction());
            ASSERT_TRUE(halter->Execute("SELECT * FROM t WHERE k = 1 FOR UPDATE"));
        },
        laeuft);
    // the row is let go only now, once the program has ended or the test gave up
    ASSERT_TRUE(halter->Rollback());
    while (laeuft()) QThread::msleep(10);
    EXPECT_EQ(db.value("SELECT v FROM t WHERE k = 1"), "0");
}

// A result whose rows stop coming halfway (the server waits in the middle of them):
// the read waits for the server, buffered or row by row, and is stopped as a
// statement is.
TEST_F(Befehlsabbruch, AResultWhoseRowsStopComingEnds) {
    tk::test::TestDatabase db("befehlsabbruch_zeilen");
    TK_REQUIRE_TEST_DB(&db);
    // some 1 MB of rows go out before the row that waits
    const QString lesen = "WITH RECURSIVE r (n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 2000) "
                          "SELECT n, REPEAT('x', 1000), IF(n = 1000, SLEEP(1000), 0) FROM r";
    const auto schlaeft = [&] {
        return db.value("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE STATE = 'User sleep' AND INFO LIKE "
                        "'WITH RECURSIVE r%'") != "0";
    };
    for (const char* art : {"lesen", "strom"}) {
        SCOPED_TRACE(art);
        AbmeldenWaehrendBefehl({db.hostName(), db.user(), db.password(), db.name()}, lesen, [] {}, schlaeft,
                               QString::fromLatin1(art));
        // a read left waiting by a failed run does not stand in the next one's way
        for (const QString& id : db.rows("SELECT ID FROM information_schema.PROCESSLIST WHERE INFO LIKE 'WITH RECURSIVE r%'"))
            db.connection()->Execute("KILL " + id.section(u'|', 1, 1));
    }
}

// A server that hangs (stopped): it takes no connection to be asked, so the
// statement's socket is shut down, and the end does not wait for it either.
TEST_F(Befehlsabbruch, AStatementToAStoppedServerEnds) {
    if (!tk::test::EigenerServer::Installiert()) GTEST_SKIP() << "no MariaDB server installed";
    tk::test::EigenerServer server;
    ASSERT_TRUE(server.Skript("start"));
    {
        vcl::TSQLConnection c;
        server.Zugang(c);
        ASSERT_TRUE(c.Open()) << c.LastError().toStdString();
        ASSERT_TRUE(c.Execute("CREATE DATABASE haengt"));
    }
    const auto weiter = qScopeGuard([&server] { server.Anhalten(false); });
    AbmeldenWaehrendBefehl({server.Socket(), "root", "", "haengt"}, "SELECT 1", [&] { ASSERT_TRUE(server.Anhalten(true)); },
                           [] { return true; });
}

}  // namespace
