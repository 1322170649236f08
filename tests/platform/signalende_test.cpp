// Ending on a signal, with real signals sent to a program of its own: a box that
// came up inside a command is closed as Esc closes it, and a second signal ends
// the program at once only when it comes well after the first.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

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

}  // namespace
