// Files several OS users share in one folder: a rewrite keeps the file's owner, group
// and mode, whoever of the group writes it, and a link stays a link.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

#include "platform/textfile.h"
#include "tests/support/datei_bytes.h"

using namespace vcl;
using tk::test::DateiBytes;

namespace {

// Two colleagues in one office group; the first has a group of his own as well, so a
// file he makes is his group's unless the writer says otherwise.
struct Kollegen {
    uid_t pruef = 0, pruef2 = 0;
    gid_t eigene = 0, buero = 0;
    QString grund;
};

// useradd and groupadd, made once and kept; several test processes may ask at once
bool Anlegen(const char* befehl, const std::function<bool()>& da) {
    for (int versuch = 0; versuch < 20 && !da(); ++versuch) {
        if (std::system(befehl) != 0) QThread::msleep(100);
    }
    return da();
}

Kollegen KollegenAnlegen() {
    Kollegen k;
    if (::geteuid() != 0) {
        k.grund = "braucht root, um zwei Benutzer anzulegen";
        return k;
    }
    if (!Anlegen("groupadd tkbuero >/dev/null 2>&1", [] { return ::getgrnam("tkbuero") != nullptr; }) ||
        !Anlegen("useradd -M -U -G tkbuero -s /usr/sbin/nologin tkpruef >/dev/null 2>&1",
                 [] { return ::getpwnam("tkpruef") != nullptr; }) ||
        !Anlegen("useradd -M -N -g tkbuero -s /usr/sbin/nologin tkpruef2 >/dev/null 2>&1",
                 [] { return ::getpwnam("tkpruef2") != nullptr; })) {
        k.grund = "useradd/groupadd gescheitert";
        return k;
    }
    k.pruef = ::getpwnam("tkpruef")->pw_uid;
    k.eigene = ::getpwnam("tkpruef")->pw_gid;
    k.pruef2 = ::getpwnam("tkpruef2")->pw_uid;
    k.buero = ::getgrnam("tkbuero")->gr_gid;
    return k;
}

// Runs `tun` in a child process as the user `uid` with his own group and the office group.
bool AlsBenutzer(uid_t uid, gid_t gid, gid_t buero, const std::function<bool()>& tun) {
    const pid_t kind = ::fork();
    if (kind < 0) return false;
    if (kind == 0) {
        const gid_t gruppen[] = {buero};
        if (::setgroups(1, gruppen) != 0 || ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0)
            ::_exit(2);
        ::_exit(tun() ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(kind, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Stand {
    uid_t uid;
    gid_t gid;
    mode_t mode;
};

Stand StandVon(const QString& pfad) {
    struct stat st {};
    ::lstat(QFile::encodeName(pfad).constData(), &st);
    return {st.st_uid, st.st_gid, mode_t(st.st_mode & 07777)};
}

using Schreiber = std::function<bool(const QString& pfad, QString* fehler)>;

// The writers of shared files, each adding "neu" to the content "alt\r\n" (or writing
// "alt\r\nneu" whole).
const std::pair<const char*, Schreiber> kSchreiber[] = {
    {"anhaengen", [](const QString& p, QString* f) { return AppendTextAtomic(p, "neu", f); }},
    {"ersetzen", [](const QString& p, QString* f) { return WriteBytesAtomic(p, "alt\r\nneu", f); }},
    {"ersetzen mit Inhalt",
     [](const QString& p, QString* f) { return ReplaceFileAtomic(p, [](QIODevice& o) { return o.write("alt\r\nneu") == 8; }, f); }},
    {"ersetzen beim Namen",
     [](const QString& p, QString* f) {
         return ReplaceFileByName(
             p,
             [](const QString& temp, QString*) {
                 QFile t(temp);
                 return t.open(QIODevice::WriteOnly) && t.write("alt\r\nneu") == 8;
             },
             f);
     }},
};

}  // namespace

// A transfer file of one colleague, appended or rewritten by another of his group (or by
// root), stays his, in the office group, with its mode: he goes on reading and writing it.
TEST(GemeinsameDatei, ColleaguesFileKeepsOwnerGroupAndMode) {
    const Kollegen k = KollegenAnlegen();
    if (!k.grund.isEmpty()) GTEST_SKIP() << k.grund.toStdString();
    QTemporaryDir dir;
    // a folder the group may write, without the set-group bit
    ASSERT_EQ(::chown(QFile::encodeName(dir.path()).constData(), 0, k.buero), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0770), 0);

    struct Fall {
        const char* wer;
        uid_t besitzer;
        mode_t mode;
        uid_t schreiber;  // 0: root writes
    };
    const Fall faelle[] = {
        {"Kollege, 660", k.pruef2, 0660, k.pruef},
        {"Kollege, 664", k.pruef2, 0664, k.pruef},
        {"eigene im Buero, 640", k.pruef, 0640, k.pruef},
        {"root schreibt, 660", k.pruef2, 0660, 0},
    };
    int n = 0;
    for (const Fall& fall : faelle) {
        for (const auto& [art, schreiben] : kSchreiber) {
            const QString pfad = dir.filePath(QStringLiteral("uebergabe%1.txt").arg(++n));
            QFile f(pfad);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("alt\r\n") == 5);
            f.close();
            const QByteArray name = QFile::encodeName(pfad);
            ASSERT_EQ(::chown(name.constData(), fall.besitzer, k.buero), 0);
            ASSERT_EQ(::chmod(name.constData(), fall.mode), 0);
            const auto tun = [&, &schreiben = schreiben] {
                QString fehler;
                return schreiben(pfad, &fehler);
            };
            const bool ok = fall.schreiber == 0 ? tun() : AlsBenutzer(fall.schreiber, k.eigene, k.buero, tun);
            const std::string wo = std::string(fall.wer) + ", " + art;
            EXPECT_TRUE(ok) << wo;
            EXPECT_EQ(DateiBytes(pfad), QByteArray("alt\r\nneu")) << wo;
            const Stand s = StandVon(pfad);
            EXPECT_EQ(s.uid, fall.besitzer) << wo;
            EXPECT_EQ(s.gid, k.buero) << wo;
            EXPECT_EQ(s.mode, fall.mode) << wo;
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(".tmp"), QStringList()) << wo;
        }
    }
}

// A link is written through, whether the file it names exists yet or not: the link
// stays a link, and the file it names gets the content.
TEST(GemeinsameDatei, ALinkStaysALink) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("echt"));
    int n = 0;
    for (const bool vorhanden : {false, true}) {
        for (const auto& [art, schreiben] : kSchreiber) {
            const QString ziel = dir.filePath(QStringLiteral("echt/datei%1.txt").arg(++n));
            const QString link = dir.filePath(QStringLiteral("link%1.txt").arg(n));
            if (vorhanden) {
                QFile f(ziel);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("alt\r\n") == 5);
            }
            // relative, as a link an administrator makes often is
            ASSERT_TRUE(QFile::link(QStringLiteral("echt/datei%1.txt").arg(n), link));
            const std::string wo = std::string(art) + (vorhanden ? ", Ziel vorhanden" : ", Ziel neu");
            QString fehler;
            EXPECT_TRUE(schreiben(link, &fehler)) << wo << " " << fehler.toStdString();
            EXPECT_TRUE(QFileInfo(link).isSymLink()) << wo;
            const QByteArray erwartet = vorhanden || std::string(art) != "anhaengen" ? "alt\r\nneu" : "neu";
            EXPECT_EQ(DateiBytes(ziel), erwartet) << wo;
        }
    }
}
