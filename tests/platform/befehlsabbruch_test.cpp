// A logout while a statement waits for the server: the program ends in order
// whatever the server does. The statement is stopped (the server asked to end
// it, or, where the server takes no connection, its socket shut down), and the
// end's own statements do not wait long.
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

bool WarteAufZeile(QProcess& p, const QByteArray& zeile, QByteArray& gelesen) {
    while (!gelesen.contains(zeile + '\n')) {
        if (p.state() == QProcess::NotRunning) return false;
        p.waitForReadyRead(200);
        gelesen += p.readAllStandardOutput();
    }
    return true;
}

// Starts the probe on `server`, sends `sql` once `vorher` has run, then a logout's
// SIGTERM and SIGHUP; the probe must end in order while `solange` still holds
// (true while the test keeps the statement waiting). `wartet` tells when the
// statement waits at the server.
void AbmeldenWaehrendBefehl(const QStringList& server, const QString& sql, const std::function<void()>& vorher,
                            const std::function<bool()>& wartet) {
    QTemporaryDir ordner;
    const QString los = ordner.filePath("los");
    QProcess p;
    p.start(Probe(), QStringList{"befehl"} + server + QStringList{los, sql});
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

class Befehlsabbruch : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QFileInfo(Probe()).isExecutable()) GTEST_SKIP() << "probe not built";
    }
};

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

// A server that hangs (stopped): it takes no connection to be asked, so the
// statement's socket is shut down, and the end does not wait for it either.
TEST_F(Befehlsabbruch, AStatementToAStoppedServerEnds) {
    if (!tk::test::EigenerServer::Installiert()) GTEST_SKIP() << "no MariaDB server installed";
    if (!QFileInfo(Probe()).isExecutable()) GTEST_SKIP() << "probe not built";
    tk::test::EigenerServer server;
    ASSERT_TRUE(server.Skript("start"));
    {
        vcl::TSQLConnection c;
        c.HostName = server.Socket();
        c.UserName = "root";
        ASSERT_TRUE(c.Open()) << c.LastError().toStdString();
        ASSERT_TRUE(c.Execute("CREATE DATABASE haengt"));
    }
    const auto weiter = qScopeGuard([&server] { server.Anhalten(false); });
    AbmeldenWaehrendBefehl({server.Socket(), "root", "", "haengt"}, "SELECT 1", [&] { ASSERT_TRUE(server.Anhalten(true)); },
                           [] { return true; });
}

}  // namespace
