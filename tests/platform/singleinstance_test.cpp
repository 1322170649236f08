// Single instance with real processes: a running copy holds the marker, a second
// start sees it and brings the first to the front, and after the first ends a new
// start is alone again.
#include "platform/singleinstance.h"
#include "tests/support/laufzeitordner.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QString uniqueKey() { return QString("Tavrin_Kortavel 4 test %1").arg(QCoreApplication::applicationPid()); }

QString probeOutput(const QString& mode, const QString& key) {
    QProcess p;
    p.start(TK_INSTANCE_PROBE, {mode, key});
    if (!p.waitForFinished(15000)) return "timeout";
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

bool waitForLine(QProcess& p, const QByteArray& line, int ms = 10000) {
    QByteArray seen;
    while (!seen.contains(line)) {
        if (!p.waitForReadyRead(ms)) return false;
        seen += p.readAllStandardOutput();
    }
    return true;
}

TEST(SingleInstance, SecondCopySeesTheFirstAndBringsItToFront) {
    const QString key = uniqueKey();
    EXPECT_TRUE(probeOutput("check", key).contains("others=0"));

    QProcess first;
    first.start(TK_INSTANCE_PROBE, {"hold", key});
    ASSERT_TRUE(waitForLine(first, "ready")) << "probe did not start";

    QString second = probeOutput("check", key);
    EXPECT_TRUE(second.contains("others=1")) << second.toStdString();
    EXPECT_TRUE(second.contains("front=1")) << second.toStdString();

    // a copy in this process sees the first one too, and a permitted second copy may not take its name
    {
        vcl::SingleInstance here(key);
        EXPECT_TRUE(here.othersRunning());
        QWidget w;
        EXPECT_FALSE(here.listen(&w));
    }

    first.kill();  // ends without cleaning up, like a crash
    first.waitForFinished(5000);
    EXPECT_TRUE(probeOutput("check", key).contains("others=0"));

    // the name left behind is taken over by the next running copy
    vcl::SingleInstance next(key);
    EXPECT_FALSE(next.othersRunning());
    QWidget w;
    EXPECT_TRUE(next.listen(&w));
    next.release();
    QFile::remove(next.lockFilePath());
}

// Another session, or a test run beside the developer's own copies: a runtime
// folder of its own neither sees nor raises the copies of another.
TEST(SingleInstance, EachRuntimeFolderKeepsItsOwnCopies) {
    const QString key = uniqueKey();
    tk::test::LaufzeitOrdner dort;
    QProcess first;
    first.start(TK_INSTANCE_PROBE, {"hold", key});
    ASSERT_TRUE(waitForLine(first, "ready")) << "probe did not start";
    {
        tk::test::LaufzeitOrdner hier;
        vcl::SingleInstance here(key);
        EXPECT_TRUE(here.lockFilePath().startsWith(hier.path() + "/")) << here.lockFilePath().toStdString();
        EXPECT_TRUE(here.serverName().startsWith(hier.path() + "/")) << here.serverName().toStdString();
        EXPECT_FALSE(here.othersRunning());
        EXPECT_FALSE(here.bringOtherToFront(500));
        QWidget w;
        EXPECT_TRUE(here.listen(&w));
    }
    vcl::SingleInstance there(key);
    EXPECT_TRUE(there.othersRunning());
    EXPECT_TRUE(there.bringOtherToFront());
    first.kill();
    first.waitForFinished(5000);
}

TEST(SingleInstance, KeysBecomeSafeFileNames) {
    EXPECT_EQ(vcl::SingleInstance::sanitise("Tavrin_Kortavel 4"), "Tavrin_Kortavel_4");
    EXPECT_EQ(vcl::SingleInstance::sanitise("../Velmora Pelsamo"), "___Velmora_Pelsamo");
    vcl::SingleInstance a("Velmora Pelsamo");
    EXPECT_FALSE(a.lockFilePath().contains(' '));
}

}  // namespace
