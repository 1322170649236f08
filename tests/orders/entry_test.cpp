// The start of the order program: the second-copy permission, the update
// hand-off and, with real processes, the refusal of a second running copy.
#include "orders/app/entry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

#include "platform/codec.h"
#include "tests/support/laufzeitordner.h"
#include "tests/support/test_fixture.h"

namespace {

using tk::test::ServicesFixture;
using tk::test::TempFolder;

class EntryTest : public ServicesFixture {
protected:
    TempFolder programm;
};

TEST_F(EntryTest, OnlyTheExactDoppelOptionPermitsASecondCopy) {
    struct Fall {
        QString kommandozeile;
        bool erlaubt;
    } faelle[] = {
        {"/opt/tk/Tavrin_Kortavel_4 -doppel", true},
        {"/opt/tk/Tavrin_Kortavel_4 -debug -doppel", true},
        {"/opt/tk/Tavrin_Kortavel_4 -DOPPEL", false},
        {"/opt/tk/Tavrin_Kortavel_4 ", false},
        {"/opt/tk/Tavrin_Kortavel_4 --doppel", false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(kortavel::StartInfo(f.kommandozeile, programm.path(), "Tavrin_Kortavel_4").secondCopyAllowed,
                  f.erlaubt)
            << f.kommandozeile.toStdString();
}

TEST_F(EntryTest, UpdateFolderComesFromTheSettingsFile) {
    EXPECT_EQ(kortavel::UpdateOrdnerLesen(programm.path()), programm.path() + "Update/");
    programm.write("Kunde/kunde.ini", "[Netzwerk]\r\nUpdate=\r\n");
    EXPECT_EQ(kortavel::UpdateOrdnerLesen(programm.path()), programm.path() + "Update/");
    // an old file with another spelling and a Windows folder
    QFile::remove(programm.kunde() + "kunde.ini");
    programm.write("Kunde/KUNDE.ini", "[Netzwerk]\r\nUpdate=\\\\server\\tk4\\Update\r\n");
    EXPECT_EQ(kortavel::UpdateOrdnerLesen(programm.path()), "//server/tk4/Update/");
}

TEST_F(EntryTest, UpdateHandOff) {
    common::ProgramStartInfo info = kortavel::StartInfo("prog ", programm.path(), "Tavrin_Kortavel_4");
    // nothing waits: no question
    EXPECT_EQ(common::UpdateHandOff(info), common::StartResult::Continue);
    EXPECT_TRUE(svc.requests.empty());

    programm.write("Update/Tavrin_Kortavel_4", "neu");
    const QString frage = "Starte Programmupdate für Software >Tavrin_Kortavel_4<\r\rUpdateordner:\r" +
                          programm.path() + "Update/\r\rWollen Sie das Update jetzt durchführen (empfohlen)?";

    // No: the start goes on and the file stays for the next start
    svc.answer(vcl::idNo);
    EXPECT_EQ(common::UpdateHandOff(info), common::StartResult::Continue);
    ASSERT_EQ(svc.count("MessageBox"), 1);
    EXPECT_EQ(svc.last("MessageBox")->caption, "Updatevorgang");
    EXPECT_EQ(svc.lastMessage(), frage);
    EXPECT_EQ(svc.count("StartProgram"), 0);

    // Yes without an updater: said so, and the program starts all the same
    svc.clear();
    svc.answer(vcl::idYes);
    EXPECT_EQ(common::UpdateHandOff(info), common::StartResult::Continue);
    EXPECT_EQ(svc.count("StartProgram"), 0);
    EXPECT_TRUE(svc.lastMessage().contains("update_tk4")) << svc.lastMessage().toStdString();

    // Yes with the updater: it is started from the program folder and the program ends
    programm.write("update_tk4.exe", "");
    svc.clear();
    svc.answer(vcl::idYes);
    EXPECT_EQ(common::UpdateHandOff(info), common::StartResult::Quit);
    const auto* start = svc.last("StartProgram");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->caption, programm.path() + "update_tk4.exe");
    EXPECT_TRUE(start->args.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(programm.path() + "Update/Tavrin_Kortavel_4"));
}

// ---- Two real processes ------------------------------------------------------

class ZweiProzesse : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    // the copies of this test only, whatever else runs on the account
    tk::test::LaufzeitOrdner laufzeit;
    QString programmPfad() const { return tmp.path() + "/programm/"; }
    QString exe() const {
#ifdef TK_ORDERS_EXE
        return TK_ORDERS_EXE;
#else
        return QCoreApplication::applicationDirPath() + "/../Tavrin_Kortavel_4";
#endif
    }

    void SetUp() override {
        if (!QFileInfo(exe()).isExecutable()) GTEST_SKIP() << "program not built: " << exe().toStdString();
        ASSERT_TRUE(laufzeit.ok());
        QDir().mkpath(programmPfad() + "Kunde");
    }
    void Starte(QProcess& p, int autoCloseMs, const QStringList& args = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TK_PROGRAMMPFAD", programmPfad());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TK_AUTOCLOSE_MS", QString::number(autoCloseMs));
        p.setProcessEnvironment(env);
        p.start(exe(), args);
        ASSERT_TRUE(p.waitForStarted(10000));
    }
    // Lines of this month's general report file: one "Programmstart" line per started main window.
    int Starts() {
        QDir berichte(programmPfad() + "Kunde/Berichte");
        int n = 0;
        for (const QString& name : berichte.entryList({"*Bericht_1_Allgemein.txt"}, QDir::Files)) {
            QFile f(berichte.filePath(name));
            if (f.open(QIODevice::ReadOnly)) n += int(f.readAll().count("Programmstart"));
        }
        return n;
    }
    // Until `n` main windows have started; false when `p` ends first.
    bool WarteAufStarts(int n, QProcess& p) {
        for (int i = 0; i < 1200; ++i) {
            if (Starts() >= n) return true;
            if (p.state() == QProcess::NotRunning || p.waitForFinished(100)) return Starts() >= n;
        }
        return false;
    }
};

TEST_F(ZweiProzesse, SecondStartIsRefusedUnlessDoppelIsGiven) {
    // the first copy runs until the test ends it; the long interval only keeps a
    // failed test from leaving it behind
    QProcess erste;
    Starte(erste, 600000);
    ASSERT_TRUE(WarteAufStarts(1, erste)) << "first copy did not come up";
    // core dumps are off in the running program (soft and hard limit)
    EXPECT_TRUE(tk::test::CoreDumpsAus(erste.processId()));

    QProcess zweite;
    Starte(zweite, 300);
    ASSERT_TRUE(zweite.waitForFinished(120000)) << zweite.readAllStandardError().toStdString();
    EXPECT_EQ(zweite.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(zweite.readAllStandardError())
                    .contains("Das Programm ist bereits aktiv. Es kann nicht erneut gestartet werden !"));
    EXPECT_EQ(Starts(), 1);

    // a permitted second copy comes up, closes by itself and stores its settings
    QFile::remove(programmPfad() + "Kunde/kunde.ini");
    QProcess dritte;
    Starte(dritte, 1500, {"-doppel"});
    ASSERT_TRUE(dritte.waitForFinished(120000)) << dritte.readAllStandardError().toStdString();
    EXPECT_EQ(dritte.exitCode(), 0);
    EXPECT_FALSE(QString::fromUtf8(dritte.readAllStandardError()).contains("bereits aktiv"));
    EXPECT_EQ(Starts(), 2);
    EXPECT_TRUE(QFileInfo::exists(programmPfad() + "Kunde/kunde.ini"));

    EXPECT_EQ(erste.state(), QProcess::Running);
    erste.kill();
    erste.waitForFinished(30000);
}

// A close that comes while the program still starts (a slow machine, or a
// short interval) waits for its event loop, and a box the close brings up is
// closed in turn: the program ends instead of hanging without a window.
TEST_F(ZweiProzesse, AutoCloseDuringTheStartStillEndsTheProgram) {
    QProcess p;
    Starte(p, 20);
    ASSERT_TRUE(p.waitForFinished(120000)) << "still running";
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(Starts(), 1);
}

// A signal while the log-in is up (no database: it waits for a user) ends the
// program as its quit does: the dialog is left as Esc leaves it, the window closes
// and writes its end into the report, and the program ends by itself.
TEST_F(ZweiProzesse, ASignalUnderTheLoginEndsTheProgramInOrder) {
    for (const int sig : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sig);
        QProcess p;
        Starte(p, 600000);
        const int vorher = Starts();
        ASSERT_TRUE(WarteAufStarts(vorher + 1, p)) << p.readAllStandardError().toStdString();
        ASSERT_EQ(::kill(pid_t(p.processId()), sig), 0);
        ASSERT_TRUE(p.waitForFinished(120000)) << "still running";
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "ended by the signal itself";
        EXPECT_EQ(p.exitCode(), 0);
    }
}

}  // namespace
