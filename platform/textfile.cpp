#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/codec.h"
#include "platform/dateifehler.h"
#include "platform/imortschreiben.h"
#include "platform/prozess.h"
#include "platform/sperrwarten.h"
#include "platform/tempreste.h"

namespace vcl {

namespace {

void setError(QString* error, const QString& text) {
    if (error) *error = text;
}

// Checks that the file can be replaced or extended and makes its folder.
bool prepareTarget(const QString& path, QString* error) {
    const QFileInfo info(path);
    if (info.exists()) {
        if (info.isDir()) {
            setError(error, QStringLiteral("\"%1\" ist ein Ordner, keine Datei.").arg(path));
            return false;
        }
        // The owner's write bit counts too, so that a read-only file stays so even for root.
        if (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner)) {
            setError(error, QStringLiteral("Die Datei \"%1\" ist schreibgeschützt.").arg(path));
            return false;
        }
        return true;
    }
    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder)) {
        const QString grund = OrdnerFehlerGrund(folder);
        setError(error, QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(folder) +
                            (grund.isEmpty() ? QString() : u' ' + grund));
        return false;
    }
    return true;
}

QString writeFailed(const QString& path, const QString& reason) {
    return QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(path, reason);
}

// Locks this process holds, by lock file: the thread holding each and how deep.
struct HeldLock {
    Qt::HANDLE thread = nullptr;
    int depth = 0;
};
QMutex& heldMutex() {
    static QMutex m;
    return m;
}
QHash<QString, HeldLock>& heldLocks() {
    static QHash<QString, HeldLock> held;
    return held;
}

}  // namespace

namespace {

// The lock file names its holder by its process tag, so that a waiter tells a program of
// this system writing briefly (a process that runs) from another program keeping the lock.
const QByteArray& ownLockTag() {
    static const QByteArray tag = ProcessTag().toLatin1();
    return tag;
}

bool heldByRunningProgram(int fd) {
    char buffer[64];
    ssize_t n;
    do n = ::pread(fd, buffer, sizeof buffer, 0);
    while (n < 0 && errno == EINTR);
    if (n <= 0) return false;
    const QString tag = QString::fromLatin1(buffer, n).trimmed();
    return !tag.isEmpty() && ProcessAlive(tag);
}

}  // namespace

SharedFileLock::SharedFileLock(const QString& path, int waitMs, int waitForProgramMs) {
    const QFileInfo info(path);
    // hidden, so that folders the user browses show only the file itself
    m_key = info.absoluteDir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".lock"));
    {
        QMutexLocker g(&heldMutex());
        auto it = heldLocks().find(m_key);
        if (it != heldLocks().end() && it->thread == QThread::currentThreadId()) {
            ++it->depth;
            m_held = m_nested = true;
            return;
        }
    }
    if (!QDir().mkpath(info.absolutePath())) {
        m_error = QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(info.absolutePath());
        return;
    }
    // The lock file is made afresh by whoever finds none and removed by the holder when it is
    // done: a lock won on a file that is gone by then, or replaced, is given up and taken again.
    const QByteArray name = QFile::encodeName(m_key);
    QDeadlineTimer deadline(waitMs);
    // while the holder last seen is a running program of this system, the longer wait holds
    QDeadlineTimer programDeadline(qMax(waitMs, waitForProgramMs));
    bool programHolds = false;
    auto expired = [&] { return deadline.hasExpired() && (!programHolds || programDeadline.hasExpired()); };
    int pause = 1;  // ms; a writer holds it briefly, so the first looks come soon
    SperrWarten gezeigt(path);
    auto warten = [&expired, &path, &pause, &gezeigt, this] {
        gezeigt.nochmal();
        if (expired()) {
            m_error = QStringLiteral("Zeitüberschreitung beim Sperren der Datei \"%1\".").arg(path);
            m_busy = true;
            return false;
        }
        QThread::msleep(pause);
        pause = qMin(2 * pause, 10);
        return true;
    };
    bool writable = false;
    for (;;) {
        // write access lets network file systems grant the exclusive lock; read access
        // serves for a lock file another user left behind
        do m_fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        while (m_fd < 0 && errno == EINTR);
        int e = errno;
        writable = m_fd >= 0;
        if (m_fd < 0 && e == EACCES) {
            do m_fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
            while (m_fd < 0 && errno == EINTR);
            if (m_fd < 0 && errno != ENOENT) e = errno;  // none there: the folder refused it
        }
        if (m_fd < 0) {
            // removed or still being removed by the writer before us
            if ((e == ENOENT || e == ESTALE || e == EBUSY) && warten()) continue;
            if (m_error.isEmpty())
                m_error = QStringLiteral("Die Sperrdatei \"%1\" kann nicht angelegt werden: %2")
                              .arg(m_key, DateiFehlerGrund(e));
            return;
        }
        // another writer holds it only for one read and write
        bool gesperrt = false;
        for (;;) {
            if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
                gesperrt = true;
                break;
            }
            const int f = errno;
            if (f == ESTALE) break;  // the file went away on the server: take the new one
            if (f != EWOULDBLOCK && f != EINTR) {
                m_error = QStringLiteral("Die Datei \"%1\" kann nicht gesperrt werden: %2")
                              .arg(path, DateiFehlerGrund(f));
                ::close(m_fd);
                m_fd = -1;
                return;
            }
            if (f == EWOULDBLOCK && waitForProgramMs > waitMs) programHolds = heldByRunningProgram(m_fd);
            if (!warten()) {
                ::close(m_fd);
                m_fd = -1;
                return;
            }
        }
        if (gesperrt) {
            struct stat offen, jetzt;
            if (::fstat(m_fd, &offen) == 0 && ::stat(name.constData(), &jetzt) == 0 && offen.st_dev == jetzt.st_dev &&
                offen.st_ino == jetzt.st_ino)
                break;
        }
        ::close(m_fd);
        m_fd = -1;
        if (expired()) {
            m_error = QStringLiteral("Zeitüberschreitung beim Sperren der Datei \"%1\".").arg(path);
            m_busy = true;
            return;
        }
    }
    if (writable && ::ftruncate(m_fd, 0) == 0) {
        // a tag that cannot be written only shortens the others' wait
        [[maybe_unused]] const ssize_t n = ::pwrite(m_fd, ownLockTag().constData(), size_t(ownLockTag().size()), 0);
    }
    QMutexLocker g(&heldMutex());
    heldLocks().insert(m_key, {QThread::currentThreadId(), 1});
    m_held = true;
}

SharedFileLock::~SharedFileLock() {
    if (m_held) {
        QMutexLocker g(&heldMutex());
        auto it = heldLocks().find(m_key);
        // Unregistered before the lock is given up, so a thread that takes it next registers afresh.
        if (it != heldLocks().end() && --it->depth == 0) heldLocks().erase(it);
    }
    if (m_fd >= 0) {
        // removed while still held, so no writer locks a file that is about to go
        if (m_held && !m_nested) ::unlink(QFile::encodeName(m_key).constData());
        ::close(m_fd);  // closing gives up the lock
    }
}

QStringList SplitLines(const QString& text) {
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\n' && c != u'\r') continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.append(text.mid(start));
    return lines;
}

bool ReadTextFile(const QString& path, QString& text, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(path, file.errorString()));
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setError(error, QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(path, file.errorString()));
        return false;
    }
    // the file's own mark goes, once; a U+FEFF after it is the text's first character
    text = bytes.startsWith("\xEF\xBB\xBF") ? utf8Text(QByteArrayView(bytes).sliced(3)) : fromAnsi(bytes);
    return true;
}

bool ReadLines(const QString& path, QStringList& lines, QString* error) {
    QString text;
    if (!ReadTextFile(path, text, error)) return false;
    lines = SplitLines(text);
    return true;
}

qsizetype FirstNonUtf8(QByteArrayView bytes, qsizetype& length) {
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const uchar b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        const int len = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
        bool ok = len > 0 && i + len <= n;
        if (ok) {
            // no overlong forms, no surrogates, nothing past U+10FFFF
            const uchar low = b == 0xE0 ? 0xA0 : b == 0xF0 ? 0x90 : 0x80;
            const uchar high = b == 0xED ? 0x9F : b == 0xF4 ? 0x8F : 0xBF;
            ok = p[i + 1] >= low && p[i + 1] <= high;
            for (int k = 2; ok && k < len; ++k) ok = (p[i + k] & 0xC0) == 0x80;
        }
        if (!ok) {
            length = 1;
            while (i + length < n && length < 4 && (p[i + length] & 0xC0) == 0x80) ++length;
            return i;
        }
        i += len;
    }
    length = 0;
    return -1;
}

bool ReadOwnTextFile(const QString& path, QString& text, QString* error) {
    QString read;
    if (!ReadTextFile(path, read, error)) return false;
    if (!read.contains(QChar::ReplacementCharacter)) {
        text = read;
        return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(path, file.errorString()));
        return false;
    }
    const QByteArray bytes = file.readAll();
    qsizetype length = 0;
    const qsizetype at = bytes.startsWith("\xEF\xBB\xBF") ? FirstNonUtf8(QByteArrayView(bytes).sliced(3), length) : -1;
    if (at < 0) {  // the character itself was written (or the file is Windows-1252)
        text = read;
        return true;
    }
    const qsizetype pos = at + 3;
    const qsizetype lineStart = bytes.lastIndexOf('\n', pos - 1) + 1;
    const qsizetype line = bytes.left(pos).count('\n') + 1;
    const qsizetype from = std::max<qsizetype>(lineStart, 3);
    const qsizetype column = QString::fromUtf8(bytes.mid(from, pos - from)).toUcs4().size() + 1;
    QStringList hex;
    for (qsizetype k = 0; k < length; ++k) hex << QString::number(uchar(bytes[pos + k]), 16).toUpper().rightJustified(2, u'0');
    setError(error, QStringLiteral("Die Datei \"%1\" ist als UTF-8 gekennzeichnet, enthält aber Bytes, die kein UTF-8 "
                                   "sind: Zeile %2, Zeichen %3 (Byte %4 der Datei): %5. Sie wird nicht übernommen.")
                        .arg(path)
                        .arg(line)
                        .arg(column)
                        .arg(pos + 1)
                        .arg(hex.join(u' ')));
    return false;
}

bool ReadOwnLines(const QString& path, QStringList& lines, QString* error) {
    QString text;
    if (!ReadOwnTextFile(path, text, error)) return false;
    lines = SplitLines(text);
    return true;
}

namespace {

QMutex& ownerOnlyMutex() {
    static QMutex m;
    return m;
}
QSet<QString>& ownerOnlyFiles() {
    static QSet<QString> files;
    return files;
}
QString ownerOnlyKey(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

bool isOwnerOnly(const QString& path) {
    QMutexLocker g(&ownerOnlyMutex());
    return !ownerOnlyFiles().isEmpty() && ownerOnlyFiles().contains(ownerOnlyKey(path));
}

// A new file written through its descriptor: each write goes out whole or fails
// with the system's error number, which names the cause (a full disk, a read-only
// folder) where a buffered file would only say that something went wrong.
class NeueDatei final : public QIODevice {
public:
    NeueDatei(int fd, bool sichern) : fd_(fd), sichern_(sichern) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    int handle() const { return fd_; }
    bool gesichert() const { return sichern_; }
    int fehlernummer() const { return fehler_; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override {
        qint64 fertig = 0;
        while (fertig < len) {
            const ssize_t n = ::write(fd_, data + fertig, size_t(std::min<qint64>(len - fertig, qint64(1) << 30)));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                fehler_ = n < 0 ? errno : ENOSPC;
                setErrorString(DateiFehlerGrund(fehler_));
                return -1;
            }
            fertig += n;
        }
        return fertig;
    }

private:
    int fd_;
    bool sichern_;
    int fehler_ = 0;
};

// The file a link names, also one that does not exist yet: a write goes there and
// the link stays a link.
QString HinterLinks(const QString& pfad) {
    QString p = pfad;
    for (int tiefe = 0; tiefe < 40; ++tiefe) {
        const QFileInfo info(p);
        if (!info.isSymLink()) break;
        const QString ziel = info.symLinkTarget();
        if (ziel.isEmpty()) break;
        p = ziel;
    }
    return p;
}

// Gives the new file `fd` the owner, group and mode of the file it replaces (`alt`),
// or the owner-only mode. Whether it could: a colleague's file in a shared folder may
// take our group only where we belong to it, and keep its owner only where we are root.
bool WieDasAlte(int fd, const struct stat& alt, bool mode0600) {
    struct stat neu {};
    if (::fstat(fd, &neu) != 0) return false;
    if (neu.st_uid != alt.st_uid || neu.st_gid != alt.st_gid) {
        const uid_t u = neu.st_uid != alt.st_uid ? alt.st_uid : uid_t(-1);
        const gid_t g = neu.st_gid != alt.st_gid ? alt.st_gid : gid_t(-1);
        if (::fchown(fd, u, g) != 0) return false;
    }
    // after the owner: a change of owner clears the set-id bits; a mode the file system
    // does not keep is no reason to refuse the content
    ::fchmod(fd, mode0600 ? mode_t(S_IRUSR | S_IWUSR) : mode_t(alt.st_mode & 07777));
    return true;
}

// Writes the new content into a temporary file beside the target, with the target's
// owner, group and mode, and renames it into place under the folder's lock, as every
// writer of the folder's files does (UmbenennenUeber); on failure the target stays as it
// was and nothing is left beside it. Where the new file cannot take them (a colleague's
// file), the content is written into the file itself instead. The file is made without
// a name where the file system allows, so that a process killed while writing leaves
// nothing behind either. `sichern` syncs it to the disk before the rename. With
// `anhangAb` the content up to there is the file's own (an addition): written in
// place, only the bytes after it are written.
bool replaceFile(const QString& pfad, const std::function<bool(QIODevice&)>& fill, QString* error, bool mode0600,
                 bool sichern = true, qint64 anhangAb = 0) {
    mode0600 = mode0600 || isOwnerOnly(pfad);
    const QString path = HinterLinks(pfad);
    const QByteArray ziel = QFile::encodeName(path);
    const QString ordnerPfad = QFileInfo(path).absolutePath();
    const QByteArray ordner = QFile::encodeName(ordnerPfad);
    OrdnerEinmalPflegen(ordnerPfad);
    struct stat alt {};
    const bool vorhanden = ::stat(ziel.constData(), &alt) == 0;
    const auto fehlschlag = [&](int e) {
        setError(error, writeFailed(path, DateiFehlerGrund(e)));
        return false;
    };
    WerdendeDatei temp;
    // readable too: a file written in place is copied from it
    if (const int e = temp.Anlegen(ordner, ziel, O_RDWR, 0666)) return fehlschlag(e);
    bool ersetzen = true;
    if (vorhanden) {
        ersetzen = WieDasAlte(temp.Fd(), alt, mode0600);
    } else if (mode0600 && ::fchmod(temp.Fd(), S_IRUSR | S_IWUSR) != 0) {
        return fehlschlag(errno);
    }
    {
        NeueDatei out(temp.Fd(), sichern && ersetzen);
        if (!fill(out)) return fehlschlag(out.fehlernummer());
    }
    if (!ersetzen) return ImOrtSchreiben(temp.Fd(), anhangAb, path, sichern, error);
    // a file system that cannot sync (EINVAL) still gets the file
    if (sichern && ::fsync(temp.Fd()) != 0 && errno != EINVAL) return fehlschlag(errno);
    if (const int e = temp.TempBenennen(ziel)) return fehlschlag(e);
    if (const int e = temp.Schliessen()) return fehlschlag(e);
    if (!UmbenennenUeber(temp.Name(), path, error)) return false;
    temp.Umbenannt();
    return true;
}

QStringList& scratchFolders() {
    static QStringList folders;
    return folders;
}

bool isScratch(const QString& path) {
    const QString folder = QDir::cleanPath(QFileInfo(path).absolutePath());
    QMutexLocker g(&ownerOnlyMutex());
    return scratchFolders().contains(folder);
}

}  // namespace

void MarkScratchFolder(const QString& folder) {
    if (folder.isEmpty()) return;
    const QString key = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QMutexLocker g(&ownerOnlyMutex());
    if (!scratchFolders().contains(key)) scratchFolders() << key;
}

void MarkOwnerOnly(const QString& path) {
    if (path.isEmpty()) return;
    QMutexLocker g(&ownerOnlyMutex());
    ownerOnlyFiles().insert(ownerOnlyKey(path));
}

bool WriteBytesAtomic(const QString& pfad, const QByteArray& bytes, QString* error, bool mode0600) {
    const QString path = HinterLinks(pfad);
    if (!prepareTarget(path, error)) return false;
    SharedFileLock lock(path);
    if (!lock.held()) {
        setError(error, lock.error());
        return false;
    }
    return replaceFile(
        path, [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); }, error, mode0600);
}

bool ReplaceFileAtomic(const QString& pfad, const std::function<bool(QIODevice&)>& fill, QString* error) {
    const QString path = HinterLinks(pfad);
    if (!prepareTarget(path, error)) return false;
    // a scratch file is replaced as any other, only not synced first
    return replaceFile(path, fill, error, false, !(isScratch(path) && !isOwnerOnly(path)));
}

bool ReplaceFileByName(const QString& pfad, const std::function<bool(const QString&, QString*)>& write,
                       QString* error) {
    const QString path = HinterLinks(pfad);
    if (!prepareTarget(path, error)) return false;
    const QByteArray ziel = QFile::encodeName(path);
    OrdnerEinmalPflegen(QFileInfo(path).absolutePath());
    struct Temp {
        QByteArray name;
        ~Temp() {
            if (!name.isEmpty()) ::unlink(name.constData());
        }
    } temp{TempName(ziel)};
    QString fehler;
    if (!write(QFile::decodeName(temp.name), &fehler)) {
        setError(error, writeFailed(path, fehler.isEmpty() ? DateiFehlerGrund(0) : fehler));
        return false;
    }
    const int fd = ::open(temp.name.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        setError(error, writeFailed(path, DateiFehlerGrund(errno)));
        return false;
    }
    struct Schliessen {
        int fd;
        ~Schliessen() { ::close(fd); }
    } schliessen{fd};
    struct stat alt {};
    if (::stat(ziel.constData(), &alt) == 0 && !WieDasAlte(fd, alt, isOwnerOnly(path)))
        return ImOrtSchreiben(fd, 0, path, !isScratch(path), error);
    if (!isScratch(path) && ::fsync(fd) != 0 && errno != EINVAL) {
        setError(error, writeFailed(path, DateiFehlerGrund(errno)));
        return false;
    }
    if (!UmbenennenUeber(temp.name, path, error)) return false;
    temp.name.clear();
    return true;
}

void StartWriteback(QIODevice& out, qint64 offset, qint64 length) {
#ifdef SYNC_FILE_RANGE_WRITE
    // a scratch file is not synced: nothing to start
    auto* file = dynamic_cast<NeueDatei*>(&out);
    if (!file || !file->gesichert() || length <= 0) return;
    // only a start: a failed write-out shows in the sync that ends the file
    ::sync_file_range(file->handle(), offset, length, SYNC_FILE_RANGE_WRITE);
#else
    (void)out, (void)offset, (void)length;
#endif
}

namespace {

// Whether bytes added to a file of `groesse` bytes that ends in `ende` would go on its
// last line: it holds something, it is not a byte-order mark alone (only a file of
// exactly those three bytes is; a file ending in them, or in a U+FEFF, holds a line),
// and its last byte is no line break.
bool OffeneLetzteZeile(qint64 groesse, QByteArrayView ende) {
    if (groesse == 0 || ende.isEmpty()) return false;
    if (groesse == 3 && ende == QByteArrayView("\xEF\xBB\xBF")) return false;
    return !ende.endsWith('\n') && !ende.endsWith('\r');
}

}  // namespace

QByteArray EncodeLikeFile(const QByteArray& fileStart, const QString& text, QString* fremd) {
    return fileStart.startsWith("\xEF\xBB\xBF") ? text.toUtf8() : toAnsi(text, fremd);
}

bool AppendTextAtomic(const QString& pfad, const QString& text, QString* error, bool ownLine, QString* fremd,
                      bool utf8New) {
    const QString path = HinterLinks(pfad);
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir()) {
        setError(error, QStringLiteral("Der Ordner \"%1\" ist nicht vorhanden.").arg(folder));
        return false;
    }
    if (!prepareTarget(path, error)) return false;
    // an exclusive lock on the folder itself: every writer of the folder's files waits
    // for the one read and write of another, and nothing is left behind in it
    OrdnerSperre sperre(folder, path);
    if (!sperre.held()) {
        setError(error, sperre.error());
        return false;
    }
    // an addition a killed writer cut short is taken away before the file is read
    if (!ImOrtNachholen(path, error)) return false;
    QByteArray content;
    if (info.exists()) {
        QFile old(path);
        if (!old.open(QIODevice::ReadOnly)) {
            setError(error, QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(path, old.errorString()));
            return false;
        }
        content = old.readAll();
        if (old.error() != QFileDevice::NoError) {
            setError(error, QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(path, old.errorString()));
            return false;
        }
    }
    const qint64 alteGroesse = content.size();
    if (ownLine && OffeneLetzteZeile(content.size(), QByteArrayView(content).last(qMin<qsizetype>(3, content.size()))))
        content += "\r\n";
    if (content.isEmpty() && utf8New) content = "\xEF\xBB\xBF";
    content += EncodeLikeFile(content, text, fremd);
    return replaceFile(
        path, [&content](QIODevice& out) { return out.write(content) == content.size(); }, error, false, true,
        alteGroesse);
}

bool WriteTextFileAtomic(const QString& path, const QString& text, QString* error, bool mode0600, QString* fremd) {
    return WriteBytesAtomic(path, toAnsi(text, fremd), error, mode0600);
}

namespace {

QString joinLines(const QStringList& lines) {
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

}  // namespace

bool WriteLinesAtomic(const QString& path, const QStringList& lines, QString* error, bool mode0600, QString* fremd) {
    return WriteTextFileAtomic(path, joinLines(lines), error, mode0600, fremd);
}

bool WriteUtf8LinesAtomic(const QString& path, const QStringList& lines, QString* error, bool mode0600) {
    return WriteBytesAtomic(path, "\xEF\xBB\xBF" + joinLines(lines).toUtf8(), error, mode0600);
}

QByteArray OwnFileBytes(const QString& text) {
    QByteArray bytes;
    // text that would begin with the mark's own three bytes is written in UTF-8 too, so the
    // reading never takes "ï»¿" for a mark
    if (appendAnsi(bytes, text) && !bytes.startsWith("\xEF\xBB\xBF")) return bytes;
    return "\xEF\xBB\xBF" + text.toUtf8();
}

bool WriteOwnTextFileAtomic(const QString& path, const QString& text, QString* error, bool mode0600) {
    return WriteBytesAtomic(path, OwnFileBytes(text), error, mode0600);
}

bool WriteOwnLinesAtomic(const QString& path, const QStringList& lines, QString* error, bool mode0600) {
    return WriteOwnTextFileAtomic(path, joinLines(lines), error, mode0600);
}

bool AppendLine(const QString& path, const QString& line, QString* error, QString* fremd) {
    if (!prepareTarget(path, error)) return false;
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do fd = ::open(name.constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        setError(error, writeFailed(path, DateiFehlerGrund(errno)));
        return false;
    }
    struct Schliessen {
        int fd;
        ~Schliessen() { ::close(fd); }  // closing gives up the lock
    } schliessen{fd};
    // Other copies append to the same file: the lock keeps the size read below the
    // file's end until this line is written or taken back. A file system without
    // locks still gets the line.
    QDeadlineTimer deadline(10000);
    SperrWarten gezeigt(path);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || errno == EINTR)) {
        gezeigt.nochmal();
        if (deadline.hasExpired()) {
            setError(error, QStringLiteral("Zeitüberschreitung beim Sperren der Datei \"%1\".").arg(path));
            return false;
        }
        QThread::msleep(10);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        setError(error, writeFailed(path, DateiFehlerGrund(errno)));
        return false;
    }
    const qint64 size = st.st_size;
    const auto lesen = [fd](qint64 ab, qint64 n) {
        QByteArray b(n, Qt::Uninitialized);
        const ssize_t r = ::pread(fd, b.data(), size_t(n), ab);
        b.resize(r > 0 ? r : 0);
        return b;
    };
    QByteArray bytes = EncodeLikeFile(size > 0 ? lesen(0, 3) : QByteArray(), line + QStringLiteral("\r\n"), fremd);
    if (size > 0 && OffeneLetzteZeile(size, lesen(qMax<qint64>(size - 3, 0), qMin<qint64>(size, 3))))
        bytes.prepend("\r\n");
    // the whole line or nothing: a line the disk took only in part is taken back
    qint64 fertig = 0;
    while (fertig < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + fertig, size_t(bytes.size() - fertig));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int e = n < 0 ? errno : ENOSPC;
            if (fertig > 0 && ::ftruncate(fd, size) != 0) {
                setError(error, writeFailed(path, DateiFehlerGrund(e)) +
                                    QStringLiteral(" Die zuletzt geschriebene Zeile ist unvollständig."));
                return false;
            }
            setError(error, writeFailed(path, DateiFehlerGrund(e)));
            return false;
        }
        fertig += n;
    }
    return true;
}

}  // namespace vcl
