// Files several OS users share in one folder: a rewrite keeps the file's owner, group
// and mode, whoever of the group writes it, and a link stays a link.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <vector>
#include <functional>

#include "platform/imortschreiben.h"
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

// Starts `tun` in a child process as the user `uid` with his own group and the office group.
pid_t AlsBenutzerStarten(uid_t uid, gid_t gid, gid_t buero, const std::function<bool()>& tun) {
    const pid_t kind = ::fork();
    if (kind == 0) {
        const gid_t gruppen[] = {buero};
        if (::setgroups(1, gruppen) != 0 || ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0)
            ::_exit(2);
        ::_exit(tun() ? 0 : 1);
    }
    return kind;
}

int WarteAuf(pid_t kind) {
    if (kind < 0) return -1;
    int status = 0;
    while (::waitpid(kind, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// The child's wait status.
int AlsBenutzerStatus(uid_t uid, gid_t gid, gid_t buero, const std::function<bool()>& tun) {
    return WarteAuf(AlsBenutzerStarten(uid, gid, buero, tun));
}

bool AlsBenutzer(uid_t uid, gid_t gid, gid_t buero, const std::function<bool()>& tun) {
    const int status = AlsBenutzerStatus(uid, gid, buero, tun);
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

namespace {

QStringList VersteckteDateien(const QString& ordner) {
    return QDir(ordner).entryList(QDir::Files | QDir::Hidden).filter(QRegularExpression("^\\."));
}

// joined, for a readable failure
std::string Namen(const QStringList& namen) { return namen.join(", ").toStdString(); }

// A colleague's file holding `inhalt`, as the transfer folder keeps it.
void KollegenDatei(const Kollegen& k, const QString& pfad, const QByteArray& inhalt) {
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(inhalt) == inhalt.size());
    f.close();
    const QByteArray name = QFile::encodeName(pfad);
    ASSERT_EQ(::chown(name.constData(), k.pruef2, k.buero), 0);
    ASSERT_EQ(::chmod(name.constData(), 0660), 0);
}

}  // namespace

// A write into a colleague's file killed at any of its steps leaves no byte nobody wrote:
// right after the kill an addition shows the old content or the old content with the
// whole addition (a block too large for one write may show a part of it, never a NUL),
// and once the colleague's program starts or writes next, every file holds the old or
// the new content whole and nothing is left beside it.
TEST(GemeinsameDatei, AKilledWriteInPlaceLeavesOldOrNewContent) {
    const Kollegen k = KollegenAnlegen();
    if (!k.grund.isEmpty()) GTEST_SKIP() << k.grund.toStdString();
    QTemporaryDir dir;
    ASSERT_EQ(::chown(QFile::encodeName(dir.path()).constData(), 0, k.buero), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0770), 0);

    QByteArray gross;  // more than one write takes
    for (int i = 0; gross.size() < (3 << 19); ++i) gross += "Zeile " + QByteArray::number(i) + "\r\n";
    const QByteArray dreiZeilen = "alt1\r\nalt2\r\nalt3\r\n";
    const QByteArray alterBlock = QByteArray(3 << 19, 'a') + "\r\n";
    const auto anhaengen = [](const QByteArray& dazu) {
        return [dazu](const QString& p, QString* f) { return AppendTextAtomic(p, QString::fromLatin1(dazu), f); };
    };
    const auto ersetzen = [](const QByteArray& neu) {
        return [neu](const QString& p, QString* f) { return WriteBytesAtomic(p, neu, f); };
    };
    struct Fall {
        const char* art;
        QByteArray alt, neu;
        Schreiber schreiben;
        bool naechsterSchreibt;  // the colleague's next addition puts it right, not his start
    };
    std::vector<Fall> faelle = {
        {"anhaengen", "alt\r\n", "alt\r\nneu\r\n", anhaengen("neu\r\n"), false},
        {"anhaengen gross", "alt\r\n", "alt\r\n" + gross, anhaengen(gross), true},
        {"ersetzen kuerzer", dreiZeilen, "neu\r\n", ersetzen("neu\r\n"), false},
        {"ersetzen gross", alterBlock, gross, ersetzen(gross), true},
    };
    // the siblings that write a whole file by another way
    for (const auto& [art, schreiben] : kSchreiber)
        if (std::string(art) != "anhaengen") faelle.push_back({art, "alt\r\n", "alt\r\nneu", schreiben, false});

    int n = 0;
    for (const Fall& fall : faelle) {
        for (int schritt = 1;; ++schritt) {
            ASSERT_LT(schritt, 20) << fall.art << ": the write never ends";
            const QString pfad = dir.filePath(QStringLiteral("uebergabe%1.txt").arg(++n));
            KollegenDatei(k, pfad, fall.alt);
            const int status = AlsBenutzerStatus(k.pruef, k.eigene, k.buero, [&] {
                ImOrtAbbruchBeiSchritt(schritt);
                QString fehler;
                return fall.schreiben(pfad, &fehler);
            });
            const std::string wo = std::string(fall.art) + ", Abbruch bei Schritt " + std::to_string(schritt);
            const QByteArray danach = DateiBytes(pfad);
            if (WIFEXITED(status)) {  // the write ran through before the step
                EXPECT_EQ(WEXITSTATUS(status), 0) << wo;
                EXPECT_EQ(danach, fall.neu) << wo;
                EXPECT_EQ(Namen(VersteckteDateien(dir.path())), "") << wo;
                EXPECT_GT(schritt, 3) << wo << ": fewer steps than a write in place takes";
                break;
            }
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << wo;
            EXPECT_FALSE(danach.contains('\0')) << wo;
            // a copy that stands is whole and the group may read it: the colleague's program
            // can put it back
            const QString kopie = dir.filePath('.' + QFileInfo(pfad).fileName() + ".bisher");
            if (QFileInfo::exists(kopie)) {
                const Stand ks = StandVon(kopie);
                EXPECT_EQ(ks.gid, k.buero) << wo;
                EXPECT_TRUE(ks.mode & S_IRGRP) << wo;
                EXPECT_TRUE(DateiBytes(kopie).startsWith("TK-BISHER ")) << wo;
            }
            if (fall.neu.startsWith(fall.alt)) {
                EXPECT_TRUE(danach.startsWith(fall.alt)) << wo;
                if (!fall.naechsterSchreibt) {
                    EXPECT_TRUE(danach == fall.alt || danach == fall.neu) << wo;
                }
            }

            // the colleague's program puts it right, at its start or at its next addition
            const bool ok = AlsBenutzer(k.pruef2, k.eigene, k.buero, [&] {
                if (!fall.naechsterSchreibt) {
                    OrdnerPflegen(dir.path());
                    return true;
                }
                QString fehler;
                return AppendTextAtomic(pfad, "mehr\r\n", &fehler);
            });
            EXPECT_TRUE(ok) << wo;
            const QByteArray zusatz = fall.naechsterSchreibt ? "mehr\r\n" : "";
            const QByteArray heil = DateiBytes(pfad);
            EXPECT_TRUE(heil == fall.alt + zusatz || heil == fall.neu + zusatz)
                << wo << ": " << heil.left(40).toStdString() << "... (" << heil.size() << " Bytes)";
            const Stand s = StandVon(pfad);
            EXPECT_EQ(s.uid, k.pruef2) << wo;
            EXPECT_EQ(s.mode, mode_t(0660)) << wo;
            // a temporary file the killed writer had named beside it goes at his next
            // run once it is a minute old
            for (const QString& rest : VersteckteDateien(dir.path())) {
                const QByteArray name = QFile::encodeName(QDir(dir.path()).filePath(rest));
                const struct timeval frueher[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
                ::utimes(name.constData(), frueher);
            }
            EXPECT_TRUE(AlsBenutzer(k.pruef, k.eigene, k.buero, [&] {
                OrdnerPflegen(dir.path());
                return true;
            })) << wo;
            // the lock file a forked writer left names the process it was forked from, this
            // test, which runs on: the lock files of writers that are gone go (TempReste)
            QStringList reste = VersteckteDateien(dir.path());
            for (const QString& lock : reste.filter(QRegularExpression("\\.lock$"))) {
                QFile::remove(dir.filePath(lock));
                reste.removeAll(lock);
            }
            EXPECT_EQ(Namen(reste), "") << wo;
            QFile::remove(pfad);
        }
    }
}

// A hidden file of another kind that bears the name of the copy a write in place keeps
// is left as it is, by the tidying of the folder and by a write of the file it names.
TEST(GemeinsameDatei, AFileThatOnlyBearsTheCopysNameStays) {
    QTemporaryDir dir;
    const QString notiz = dir.filePath(".notiz.txt.bisher");
    QFile f(notiz);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("meine Notizen\n") == 14);
    f.close();
    OrdnerPflegen(dir.path());
    QString fehler;
    EXPECT_TRUE(WriteBytesAtomic(dir.filePath("notiz.txt"), "neu", &fehler)) << fehler.toStdString();
    EXPECT_EQ(DateiBytes(notiz), QByteArray("meine Notizen\n"));
    EXPECT_EQ(DateiBytes(dir.filePath("notiz.txt")), QByteArray("neu"));
}

namespace {

// Writers that replace a file by renaming a new one over it; `mitten` runs after each has
// begun and before it renames.
struct Umbenenner {
    const char* art;
    bool unser;  // one of this program's writers
    std::function<bool(const QString& pfad, const QByteArray& inhalt, const std::function<void()>& mitten)> tun;
};
const Umbenenner kUmbenenner[] = {
    {"ersetzen mit Inhalt", true,
     [](const QString& p, const QByteArray& inhalt, const std::function<void()>& mitten) {
         QString f;
         return ReplaceFileAtomic(
             p,
             [&](QIODevice& o) {
                 mitten();
                 return o.write(inhalt) == inhalt.size();
             },
             &f);
     }},
    {"ersetzen beim Namen", true,
     [](const QString& p, const QByteArray& inhalt, const std::function<void()>& mitten) {
         QString f;
         return ReplaceFileByName(
             p,
             [&](const QString& temp, QString*) {
                 QFile t(temp);
                 const bool ok = t.open(QIODevice::WriteOnly) && t.write(inhalt) == inhalt.size();
                 t.close();
                 mitten();
                 return ok;
             },
             &f);
     }},
    // another program (a text editor) that renames without any lock of ours
    {"anderes Programm", false,
     [](const QString& p, const QByteArray& inhalt, const std::function<void()>& mitten) {
         const QString temp = p + ".neu";
         QFile t(temp);
         if (!t.open(QIODevice::WriteOnly) || t.write(inhalt) != inhalt.size()) return false;
         t.close();
         // the group may go on writing it
         if (::chmod(QFile::encodeName(temp).constData(), 0660) != 0) return false;
         mitten();
         return ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(p).constData()) == 0;
     }},
};

}  // namespace

// A colleague replaces his file by renaming a new one over it while our program writes it in
// place and is killed at one of its steps: he is told success, and his content stays, also
// through our next write, which finds what the killed one left beside it.
TEST(GemeinsameDatei, ARenameWhileAWriteInPlaceIsKilledKeepsTheNewFile) {
    const Kollegen k = KollegenAnlegen();
    if (!k.grund.isEmpty()) GTEST_SKIP() << k.grund.toStdString();
    QTemporaryDir dir;
    ASSERT_EQ(::chown(QFile::encodeName(dir.path()).constData(), 0, k.buero), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0770), 0);

    const QByteArray seins = "neuer Inhalt des Kollegen\r\n";
    const std::pair<const char*, Schreiber> imOrt[] = {
        {"anhaengen", [](const QString& p, QString* f) { return AppendTextAtomic(p, "neu\r\n", f); }},
        {"ersetzen", [](const QString& p, QString* f) { return WriteBytesAtomic(p, "neu\r\n", f); }},
    };
    int n = 0;
    for (const auto& [art, schreiben] : imOrt) {
        for (const Umbenenner& umbenenner : kUmbenenner) {
            for (int schritt = 1;; ++schritt) {
                const std::string wo = std::string(art) + " im Ort, " + umbenenner.art + ", Abbruch bei Schritt " +
                                       std::to_string(schritt);
                ASSERT_LT(schritt, 20) << wo << ": the write never ends";
                const QString pfad = dir.filePath(QStringLiteral("uebergabe%1.txt").arg(++n));
                KollegenDatei(k, pfad, "alt\r\n");
                int bereit[2], weiter[2];
                ASSERT_EQ(::pipe(bereit), 0);
                ASSERT_EQ(::pipe(weiter), 0);
                const pid_t kollege = AlsBenutzerStarten(k.pruef2, k.eigene, k.buero, [&] {
                    return umbenenner.tun(pfad, seins, [&] {
                        char c = 1;
                        (void)!::write(bereit[1], &c, 1);
                        (void)!::read(weiter[0], &c, 1);
                    });
                });
                // his write has begun and waits before its rename: ours runs and is killed
                char c = 0;
                const bool begonnen = ::read(bereit[0], &c, 1) == 1;
                const int status = !begonnen ? -1 : AlsBenutzerStatus(k.pruef, k.eigene, k.buero, [&, &schreiben = schreiben] {
                    ImOrtAbbruchBeiSchritt(schritt);
                    QString fehler;
                    return schreiben(pfad, &fehler);
                });
                (void)!::write(weiter[1], &c, 1);
                const int seinStatus = WarteAuf(kollege);
                for (const int fd : {bereit[0], bereit[1], weiter[0], weiter[1]}) ::close(fd);
                ASSERT_TRUE(begonnen) << wo;
                EXPECT_TRUE(WIFEXITED(seinStatus) && WEXITSTATUS(seinStatus) == 0) << wo;
                // ours leaves no copy of the file it replaced
                if (umbenenner.unser) {
                    EXPECT_EQ(Namen(VersteckteDateien(dir.path()).filter(".bisher")), "") << wo;
                }

                EXPECT_TRUE(AlsBenutzer(k.pruef, k.eigene, k.buero, [&] {
                    QString fehler;
                    return AppendTextAtomic(pfad, "mehr\r\n", &fehler);
                })) << wo;
                EXPECT_EQ(DateiBytes(pfad), seins + "mehr\r\n") << wo;
                EXPECT_EQ(Namen(VersteckteDateien(dir.path()).filter(".bisher")), "") << wo;
                QFile::remove(pfad);
                if (WIFEXITED(status)) break;  // ours ran through before the step
                ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << wo;
            }
        }
    }
}

// A copy that an older writer of ours left as its owner's alone, empty or holding bytes,
// never keeps the file's own user from writing his file.
TEST(GemeinsameDatei, AStaleCopyTheOwnerCannotReadNeverBlocksHim) {
    const Kollegen k = KollegenAnlegen();
    if (!k.grund.isEmpty()) GTEST_SKIP() << k.grund.toStdString();
    QTemporaryDir dir;
    ASSERT_EQ(::chown(QFile::encodeName(dir.path()).constData(), 0, k.buero), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0770), 0);

    const QByteArray reste[] = {"", "TK-BISHER 0 5 10 " + QByteArray(40, '0') + "\nalt\r\n"};
    int n = 0;
    for (const QByteArray& rest : reste) {
        for (const auto& [art, schreiben] : kSchreiber) {
            const QString pfad = dir.filePath(QStringLiteral("uebergabe%1.txt").arg(++n));
            KollegenDatei(k, pfad, "alt\r\n");
            const QString kopie = dir.filePath('.' + QFileInfo(pfad).fileName() + ".bisher");
            QFile f(kopie);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(rest) == rest.size());
            f.close();
            ASSERT_EQ(::chown(QFile::encodeName(kopie).constData(), k.pruef, k.eigene), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(kopie).constData(), 0600), 0);
            const std::string wo = std::string(art) + (rest.isEmpty() ? ", leer" : ", mit Inhalt");
            QString fehler;
            EXPECT_TRUE(AlsBenutzer(k.pruef2, k.eigene, k.buero, [&, &schreiben = schreiben] { return schreiben(pfad, &fehler); }))
                << wo;
            EXPECT_EQ(DateiBytes(pfad), QByteArray("alt\r\nneu")) << wo;
            EXPECT_FALSE(QFileInfo::exists(kopie)) << wo;
        }
    }
}
