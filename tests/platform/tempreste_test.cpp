#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <ctime>
#include <functional>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/prozess.h"
#include "platform/tempreste.h"
#include "platform/textfile.h"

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

// A writer killed in a shared folder leaves its temporary file there, where nothing else
// removes it: the first write of a run into a folder takes away the leftovers of writers
// that are gone, whichever writer it is; a later one looks no more.
TEST(TempReste, TheFirstWriteIntoAFolderTakesItsLeftovers) {
    const QString tot = QString::number(BeendeterProzess());
    using Schreiber = std::function<bool(const QString&)>;
    const std::pair<const char*, Schreiber> schreiber[] = {
        {"ersetzen", [](const QString& p) { return vcl::WriteBytesAtomic(p, "x"); }},
        {"anhaengen", [](const QString& p) { return vcl::AppendTextAtomic(p, "x"); }},
        {"ersetzen mit Inhalt",
         [](const QString& p) { return vcl::ReplaceFileAtomic(p, [](QIODevice& o) { return o.write("x") == 1; }); }},
        {"ersetzen beim Namen",
         [](const QString& p) {
             return vcl::ReplaceFileByName(p, [](const QString& temp, QString*) {
                 QFile t(temp);
                 return t.open(QIODevice::WriteOnly) && t.write("x") == 1;
             });
         }},
    };
    for (const auto& [art, schreiben] : schreiber) {
        QTemporaryDir dir;
        const auto rest = [&](int n) {
            const QString pfad = dir.filePath(".uebergabe.txt." + tot + "-" + QString::number(n) + "-ab.tmp");
            QFile d(pfad);
            EXPECT_TRUE(d.open(QIODevice::WriteOnly));
            d.close();
            Alter(pfad, 120);
            return pfad;
        };
        const QString erster = rest(0);
        EXPECT_TRUE(schreiben(dir.filePath("uebergabe.txt"))) << art;
        EXPECT_FALSE(QFileInfo::exists(erster)) << art;
        const QString spaeter = rest(1);
        EXPECT_TRUE(schreiben(dir.filePath("andere.txt"))) << art;
        EXPECT_TRUE(QFileInfo::exists(spaeter)) << art;
    }
}

// A writer killed while it held a file's lock leaves the lock file: it goes once it is
// quiet, names no running process and nobody holds it; anything else stays.
TEST(TempReste, RemovesTheLockFilesOfWritersThatAreGone) {
    QTemporaryDir dir;
    const QString tot = QString::number(BeendeterProzess());
    struct Fall {
        QString name, inhalt;
        time_t alter;
        bool weg;
    };
    const Fall faelle[] = {
        {".kunde.ini.lock", tot + "-12345", 120, true},
        {".leer.txt.lock", "", 120, true},  // killed before it named itself
        {".frisch.txt.lock", tot, 5, false},
        {".laeuft.txt.lock", vcl::ProcessTag(), 3600, false},
        {".gehalten.txt.lock", tot, 3600, false},
        {".fremd.lock", "von einem anderen Programm", 3600, false},
        {"sichtbar.txt.lock", tot, 3600, false},
    };
    for (const Fall& f : faelle) {
        QFile d(dir.filePath(f.name));
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(f.inhalt.toLatin1());
        d.close();
        Alter(d.fileName(), f.alter);
    }
    const int gehalten = ::open(QFile::encodeName(dir.filePath(".gehalten.txt.lock")).constData(), O_RDONLY);
    ASSERT_EQ(::flock(gehalten, LOCK_EX), 0);
    // a separate open file: the lock holds against this process too
    EXPECT_EQ(vcl::RemoveLeftoverLocks(dir.path()), 2);
    ::close(gehalten);
    for (const Fall& f : faelle) EXPECT_EQ(QFileInfo::exists(dir.filePath(f.name)), !f.weg) << f.name.toStdString();
}
