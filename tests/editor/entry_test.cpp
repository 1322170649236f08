// The editor's entry with real processes: a second start while a copy runs is
// refused with the editor's message and ends at once; a copy that ended
// abruptly does not block the next start, which writes its settings on closing.

#include "common/benutzerliste.h"
#include "editor/app/entry.h"
#include "editor/app/hauptfenster.h"
#include "platform/singleinstance.h"
#include "tests/support/laufzeitordner.h"
#include "tests/support/test_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>

#include <csignal>

namespace {

QString EditorProgramm() {
#ifdef TK_EDITOR_EXE
    return TK_EDITOR_EXE;
#else
    return QCoreApplication::applicationDirPath() + "/../Velmora_Pelsamo";
#endif
}

QProcessEnvironment Umgebung(const QString& programmOrdner, int autoCloseMs) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TK_PROGRAMMPFAD", programmOrdner);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TK_AUTOCLOSE_MS", QString::number(autoCloseMs));
    return env;
}

// True once the copy answers on its single-instance name; false when it ends first.
bool WartenAufLaufendeKopie(QProcess& p, int ms) {
    const QString server = vcl::SingleInstance(pelsamo::kTitel).serverName();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms && p.state() != QProcess::NotRunning) {
        QLocalSocket socket;
        socket.connectToServer(server);
        if (socket.waitForConnected(200)) return true;
        if (p.waitForFinished(100)) return false;
    }
    return false;
}

TEST(EditorEntry, SecondStartIsRefusedWhileACopyRuns) {
    const QString exe = EditorProgramm();
    if (!QFileInfo(exe).isExecutable()) GTEST_SKIP() << "editor not built: " << exe.toStdString();
    tk::test::TempFolder folder;
    // the copies of this test only, whatever else runs on the account
    tk::test::LaufzeitOrdner laufzeit;
    ASSERT_TRUE(laufzeit.ok());

    // An installed users file that holds the default user: no box or log-in at start.
    ASSERT_TRUE(common::BenutzerDatei(folder.file("Kunde/Konfiguration/benutzer.ini"))
                    .Schreiben(common::StandardBenutzer("admin-pw", "kunde-pw")));

    // the first copy runs until the test ends it; the long interval only keeps a
    // failed test from leaving it behind
    QProcess erste;
    erste.setProcessEnvironment(Umgebung(folder.path(), 600000));
    erste.start(exe, {});
    ASSERT_TRUE(erste.waitForStarted(10000));
    ASSERT_TRUE(WartenAufLaufendeKopie(erste, 120000)) << erste.readAllStandardError().toStdString();
    // core dumps are off in the running editor (soft and hard limit)
    EXPECT_TRUE(tk::test::CoreDumpsAus(erste.processId()));

    QProcess zweite;
    zweite.setProcessEnvironment(Umgebung(folder.path(), 300));
    zweite.start(exe, {"-table=standorte"});
    ASSERT_TRUE(zweite.waitForFinished(120000));
    EXPECT_EQ(zweite.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(zweite.readAllStandardError()).contains(pelsamo::kBereitsAktiv));
    EXPECT_EQ(erste.state(), QProcess::Running);

    // ended abruptly, like a crash: the next start is alone and closes normally
    erste.kill();
    ASSERT_TRUE(erste.waitForFinished(30000));
    const QString ini = folder.kunde() + "kunde_pelsamo.ini";
    QFile::remove(ini);
    QProcess dritte;
    dritte.setProcessEnvironment(Umgebung(folder.path(), 1000));
    dritte.start(exe, {});
    ASSERT_TRUE(dritte.waitForFinished(120000));
    EXPECT_EQ(dritte.exitCode(), 0);
    EXPECT_FALSE(QString::fromUtf8(dritte.readAllStandardError()).contains(pelsamo::kBereitsAktiv));
    // it wrote its settings on closing, privately
    ASSERT_TRUE(QFileInfo::exists(ini));
    EXPECT_FALSE(QFileInfo(ini).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup));
}

// A logout (SIGTERM), Ctrl+C in its terminal (SIGINT) or the terminal closed (SIGHUP)
// ends the editor as its quit does: it ends by itself and writes its settings.
TEST(EditorEntry, ASignalEndsTheEditorAsItsQuitDoes) {
    const QString exe = EditorProgramm();
    if (!QFileInfo(exe).isExecutable()) GTEST_SKIP() << "editor not built: " << exe.toStdString();
    tk::test::TempFolder folder;
    tk::test::LaufzeitOrdner laufzeit;
    ASSERT_TRUE(laufzeit.ok());
    ASSERT_TRUE(common::BenutzerDatei(folder.file("Kunde/Konfiguration/benutzer.ini"))
                    .Schreiben(common::StandardBenutzer("admin-pw", "kunde-pw")));
    const QString ini = folder.kunde() + "kunde_pelsamo.ini";
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        QFile::remove(ini);
        QProcess p;
        p.setProcessEnvironment(Umgebung(folder.path(), 600000));
        p.start(exe, {});
        ASSERT_TRUE(p.waitForStarted(10000));
        ASSERT_TRUE(WartenAufLaufendeKopie(p, 120000)) << p.readAllStandardError().toStdString();
        ASSERT_EQ(::kill(pid_t(p.processId()), sig), 0);
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "ended by the signal itself";
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_TRUE(QFileInfo::exists(ini));
    }
    // a logout sends SIGTERM and at once SIGHUP: one orderly end (a signal seconds
    // later would end it at once)
    QFile::remove(ini);
    QProcess p;
    p.setProcessEnvironment(Umgebung(folder.path(), 600000));
    p.start(exe, {});
    ASSERT_TRUE(p.waitForStarted(10000));
    ASSERT_TRUE(WartenAufLaufendeKopie(p, 120000)) << p.readAllStandardError().toStdString();
    ASSERT_EQ(::kill(pid_t(p.processId()), SIGTERM), 0);
    ASSERT_EQ(::kill(pid_t(p.processId()), SIGHUP), 0);
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(QFileInfo::exists(ini));
}

TEST(EditorEntry, StartInfoNamesTheEditorsUpdater) {
    const auto info = pelsamo::StartInfo();
    EXPECT_EQ(info.title, "Velmora Pelsamo");
    EXPECT_FALSE(info.secondCopyAllowed);
    EXPECT_FALSE(info.questionNamesFolder);
    EXPECT_EQ(info.updaterNames, QStringList({"Update_Velmora Pelsamo.exe", "Update_Velmora Pelsamo"}));
    EXPECT_TRUE(info.updateFolder.endsWith("/Update/"));
    EXPECT_EQ(common::UpdateQuestion(info),
              "Starte Programmupdate für Software >" + info.exeName +
                  "<\r\rWollen Sie das Update jetzt durchführen (empfohlen)?");
}

}  // namespace
