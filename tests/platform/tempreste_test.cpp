#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <ctime>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/tempreste.h"

namespace {

// A process number that ran a moment ago and runs no longer.
qint64 BeendeterProzess() {
    const pid_t kind = ::fork();
    if (kind == 0) ::_exit(0);
    ::waitpid(kind, nullptr, 0);
    return kind;
}

void Alter(const QString& pfad, time_t sekunden) {
    const time_t t = ::time(nullptr) - sekunden;
    const struct timeval zeiten[2] = {{t, 0}, {t, 0}};
    ::lutimes(QFile::encodeName(pfad).constData(), zeiten);
}

}  // namespace

// Only a writer's own leftover whose writer is gone goes: named exactly as the
// writers name theirs, a file, and quiet for a while; a number that runs counts
// as a writer at work until the file is a day old.
TEST(TempReste, RemovesOnlyTheLeftoversOfWritersThatAreGone) {
    QTemporaryDir dir;
    const QString tot = QString::number(BeendeterProzess());
    const QString lebt = QString::number(::getpid());
    struct Fall {
        QString name;
        time_t alter;
        bool weg;
    };
    const Fall faelle[] = {
        {".Auswertung.xlsx." + tot + "-0-a1b2.tmp", 120, true},
        {".kunde.ini." + tot + "-17-zz.tmp", 3600, true},
        {".Auswertung.xlsx." + tot + "-1-a1b2.tmp", 5, false},            // a writer elsewhere may be at it
        {".Auswertung.xlsx." + lebt + "-2-a1b2.tmp", 3600, false},        // its process runs
        {".Auswertung.xlsx." + lebt + "-3-a1b2.tmp", 2 * 24 * 3600, true},  // a number used again
        {"Auswertung.xlsx." + tot + "-4-a1b2.tmp", 3600, false},          // not hidden: not a writer's
        {".Auswertung.xlsx." + tot + "-5-A1B2.tmp", 3600, false},
        {".Auswertung.xlsx." + tot + ".tmp", 3600, false},
        {".Auswertung.xlsx." + tot + "-6-a1b2.tmp.alt", 3600, false},
        {".notiz.tmp", 3600, false},
    };
    for (const Fall& f : faelle) {
        QFile d(dir.filePath(f.name));
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write("x");
        d.close();
        Alter(d.fileName(), f.alter);
    }
    // a folder and a link under such a name are no writer's file
    const QString ordner = ".Ordner." + tot + "-7-ab.tmp", link = ".Link." + tot + "-8-ab.tmp";
    ASSERT_TRUE(QDir(dir.path()).mkdir(ordner));
    ASSERT_TRUE(QFile::link(dir.filePath(faelle[3].name), dir.filePath(link)));
    Alter(dir.filePath(ordner), 3600);
    Alter(dir.filePath(link), 3600);
    QDir(dir.path()).mkdir("unter");
    const QString unten = "unter/.Auswertung.xlsx." + tot + "-9-a1b2.tmp";
    QFile(dir.filePath(unten)).open(QIODevice::WriteOnly);
    Alter(dir.filePath(unten), 3600);

    EXPECT_EQ(vcl::RemoveLeftoverTemps(dir.path() + "/"), 3);
    for (const Fall& f : faelle) EXPECT_EQ(QFileInfo::exists(dir.filePath(f.name)), !f.weg) << f.name.toStdString();
    EXPECT_TRUE(QFileInfo(dir.filePath(ordner)).isDir());
    EXPECT_TRUE(QFileInfo(dir.filePath(link)).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(unten)));
}
