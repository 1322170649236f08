/*
 * Lets a file come into being out of sight and get its final name only when finished, and clears
 * away what ended processes left behind. Anlegen opens a file without a name where the system can,
 * otherwise one under a TempName; Benennen gives the final name, and the destructor discards what
 * never got one. An unnamed file lives only through its descriptor, so it must be named before
 * Schliessen. The two sweeps at the end go by the process number in a file's name or content.
 */
#include "platform/tempreste.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "platform/prozess.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vcl {

namespace {

// The name TempName() gives: "." target "." pid "-" counter "-" base-36 ".tmp".
const QRegularExpression& TempMuster() {
    // Has to follow any change to TempName: names that no longer match are never cleared away. The
    // first group is the process number RemoveLeftoverTemps reads.
    static const QRegularExpression muster(QStringLiteral("^\\..+\\.([1-9][0-9]{0,9})-[0-9]+-[0-9a-z]+\\.tmp$"));
    return muster;
}

bool ProzessLaeuft(qint64 pid) {
    // For kill, zero and negative numbers mean process groups, not one process.
    if (pid <= 0 || pid > 0x7fffffff) return false;
    // Signal 0 only asks. A process of another user answers with EPERM and does exist, so only
    // ESRCH counts as gone.
    return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
}

}  // namespace

QByteArray TempName(const QByteArray& ziel) {
    static std::atomic<unsigned> zaehler{0};
    // The dot goes in front of the file name, not the path, so the file lies in the target's own
    // folder, where a rename stays within one file system: /a/b.txt gives
    // /a/.b.txt.4711-0-k3f.tmp. Without a slash the cut is 0.
    const qsizetype schnitt = ziel.lastIndexOf('/') + 1;
    return ziel.left(schnitt) + '.' + ziel.mid(schnitt) + '.' + QByteArray::number(qint64(::getpid())) + '-' +
           QByteArray::number(zaehler++) + '-' +
           QByteArray::number(QRandomGenerator::global()->generate() & 0xFFFFFF, 36) + ".tmp";
}

WerdendeDatei::~WerdendeDatei() {
    if (fd_ >= 0) ::close(fd_);
    // Only a temporary name still stands here; after a rename it is empty, so the finished file
    // stays.
    if (!name_.isEmpty()) ::unlink(name_.constData());
}

int WerdendeDatei::Anlegen(const QByteArray& ordner, const QByteArray& ziel, int zugriff, mode_t mode) {
#ifdef O_TMPFILE
    do fd_ = ::open(ordner.constData(), O_TMPFILE | zugriff | O_CLOEXEC, mode);
    while (fd_ < 0 && errno == EINTR);
    unbenannt_ = fd_ >= 0;
    // only a file system without unnamed files tries a named one
    if (fd_ < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
#else
    (void)ordner;
#endif
    // Passed over when the unnamed file was opened. O_EXCL never opens an existing file; a name
    // already taken just leads to the next one.
    while (fd_ < 0) {
        const QByteArray name = TempName(ziel);
        fd_ = ::open(name.constData(), O_CREAT | O_EXCL | zugriff | O_CLOEXEC, mode);
        if (fd_ >= 0) name_ = name;
        else if (errno != EEXIST && errno != EINTR) return errno;
    }
    return 0;
}

int WerdendeDatei::Verlinken(const QByteArray& name) {
    const QByteArray fdPfad = "/proc/self/fd/" + QByteArray::number(fd_);
    // Gives the open file a name through its descriptor, which must therefore still be open. A
    // link does not replace an existing file but fails with EEXIST.
    if (::linkat(AT_FDCWD, fdPfad.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) != 0) return errno;
    unbenannt_ = false;
    return 0;
}

int WerdendeDatei::TempBenennen(const QByteArray& ziel) {
    // Does nothing for a file that has a name already; Verlinken clears the flag, which ends the
    // loop.
    for (int versuch = 0; unbenannt_; ++versuch) {
        const QByteArray name = TempName(ziel);
        const int e = Verlinken(name);
        if (e == 0) name_ = name;
        else if (e != EEXIST || versuch > 100) return e;
    }
    return 0;
}

int WerdendeDatei::Benennen(const QByteArray& name) {
    // The two ways differ when the target exists: linking fails with EEXIST, while the rename
    // replaces it in one step. To replace a file, call TempBenennen first.
    if (unbenannt_) return Verlinken(name);
    if (::rename(name_.constData(), name.constData()) != 0) return errno;
    name_.clear();
    return 0;
}

int WerdendeDatei::Schliessen() {
    const int fd = fd_;
    // Forgotten before the close, so the destructor cannot close a number that may by then belong
    // to another file.
    fd_ = -1;
    return ::close(fd) != 0 && errno != EINTR ? errno : 0;
}

int RemoveLeftoverTemps(const QString& folder) {
    constexpr time_t kRuhe = 60, kTag = 24 * 3600;
    const QDir ordner(folder);
    const time_t jetzt = ::time(nullptr);
    int entfernt = 0;
    const QStringList namen =
        ordner.entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& name : namen) {
        const QRegularExpressionMatch m = TempMuster().match(name);
        if (!m.hasMatch()) continue;
        const QByteArray pfad = QFile::encodeName(ordner.filePath(name));
        struct stat st {};
        if (::lstat(pfad.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        const time_t alter = jetzt - st.st_mtime;
        // A time in the future gives a negative age and keeps the file too.
        if (alter < kRuhe) continue;
        // Process numbers are used again, so a running one protects a file for a day only: at 2
        // hours it stays, at 25 it goes. With the process gone, 60 seconds are enough.
        if (ProzessLaeuft(m.captured(1).toLongLong()) && alter < kTag) continue;
        if (::unlink(pfad.constData()) == 0) ++entfernt;
    }
    return entfernt;
}

int RemoveLeftoverLocks(const QString& folder) {
    constexpr time_t kRuhe = 60;
    // Accepts an empty file, a number or two numbers joined by "-"; a file with other content is
    // left alone.
    static const QRegularExpression holder(QStringLiteral("^([0-9]+(-[0-9]+)?)?\\s*$"));
    const QDir ordner(folder);
    const time_t jetzt = ::time(nullptr);
    int entfernt = 0;
    const QStringList namen =
        ordner.entryList({QStringLiteral(".?*.lock")}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& name : namen) {
        const QByteArray pfad = QFile::encodeName(ordner.filePath(name));
        const int fd = ::open(pfad.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        char inhalt[64] = {};
        const ssize_t n = ::pread(fd, inhalt, sizeof inhalt - 1, 0);
        const QString tag = QString::fromLatin1(inhalt, n > 0 ? n : 0);
        // The lock is tried last, so only a file that passed all other tests is locked, and
        // without waiting: one that is held is skipped. Closing the descriptor releases it.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && jetzt - st.st_mtime >= kRuhe &&
            n >= 0 && holder.match(tag).hasMatch() && !ProcessAlive(tag.trimmed()) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // still the file of that name: a writer waiting on it finds it gone and takes a new one
            struct stat jetztDa {};
            if (::stat(pfad.constData(), &jetztDa) == 0 && jetztDa.st_ino == st.st_ino && jetztDa.st_dev == st.st_dev &&
                ::unlink(pfad.constData()) == 0)
                ++entfernt;
        }
        ::close(fd);
    }
    return entfernt;
}

}  // namespace vcl
