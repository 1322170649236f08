#include "platform/imortschreiben.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dateifehler.h"
#include "platform/sperrwarten.h"
#include "platform/tempreste.h"

namespace vcl {

namespace {

void setError(QString* error, const QString& text) {
    if (error) *error = text;
}

std::atomic<int> abbruchBei{0};
std::atomic<int> schritte{0};

void Schritt() {
    const int bei = abbruchBei.load();
    if (bei > 0 && schritte.fetch_add(1) + 1 == bei) ::raise(SIGKILL);
}

// Locks this thread holds, by folder, and how deep.
thread_local QHash<QString, int> gehalteneOrdner;

QString OrdnerSchluessel(const QString& ordner) { return QDir::cleanPath(QFileInfo(ordner).absoluteFilePath()); }

// ".<file>.bisher" beside the file.
QByteArray KopieName(const QByteArray& ziel) {
    const qsizetype schnitt = ziel.lastIndexOf('/') + 1;
    return ziel.left(schnitt) + '.' + ziel.mid(schnitt) + ".bisher";
}

const QByteArray kKennung = "TK-BISHER";
constexpr qint64 kStueck = 1 << 16;

// Which file a copy was taken of: its inode and, where the file system keeps it, the time
// it was made, for an inode number is given again to a file made later. A file renamed
// over the name is another file. (The device is the folder's own; its number differs
// between the machines that share the folder.)
struct Kennung {
    quint64 inode = 0;
    qint64 geboren = 0;  // ns since 1970; 0: not known
};

bool KennungVon(int fd, Kennung& k) {
    struct statx sx {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_INO)) {
        k.inode = sx.stx_ino;
        k.geboren = (sx.stx_mask & STATX_BTIME) ? qint64(sx.stx_btime.tv_sec) * 1000000000 + sx.stx_btime.tv_nsec : 0;
        return true;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    k.inode = st.st_ino;
    k.geboren = 0;
    return true;
}

// The copy's first line: "TK-BISHER <from> <old size> <new size> <SHA-1 of the new bytes>
// <inode> <made>", the old bytes from <from> on after it.
struct Kopie {
    qint64 ab = 0, alt = 0, neu = 0;
    QByteArray pruefsumme;  // hex
    Kennung datei;
    QByteArray bytes;
};

QByteArray KopfVon(const Kopie& k) {
    return kKennung + ' ' + QByteArray::number(k.ab) + ' ' + QByteArray::number(k.alt) + ' ' +
           QByteArray::number(k.neu) + ' ' + k.pruefsumme + ' ' + QByteArray::number(k.datei.inode) + ' ' +
           QByteArray::number(k.datei.geboren) + '\n';
}

bool KopieLesen(const QByteArray& inhalt, Kopie& k) {
    const qsizetype zeile = inhalt.indexOf('\n');
    if (zeile < 0) return false;
    const QList<QByteArray> teile = inhalt.left(zeile).split(' ');
    // one without the file's identity cannot be told to belong to it
    if (teile.size() != 7 || teile[0] != kKennung) return false;
    bool ok[5] = {};
    k.ab = teile[1].toLongLong(&ok[0]);
    k.alt = teile[2].toLongLong(&ok[1]);
    k.neu = teile[3].toLongLong(&ok[2]);
    k.pruefsumme = teile[4];
    k.datei.inode = teile[5].toULongLong(&ok[3]);
    k.datei.geboren = teile[6].toLongLong(&ok[4]);
    k.bytes = inhalt.mid(zeile + 1);
    // a copy cut short (left by an older writer, which named it before it was whole)
    return ok[0] && ok[1] && ok[2] && ok[3] && ok[4] && k.ab >= 0 && k.ab <= k.alt && k.ab <= k.neu &&
           k.bytes.size() == k.alt - k.ab;
}

// Whether `jetzt` is the file the copy was taken of; the time it was made counts where both
// machines see it.
bool DieselbeDatei(const Kennung& kopie, const Kennung& jetzt) {
    return kopie.inode == jetzt.inode && (kopie.geboren == 0 || jetzt.geboren == 0 || kopie.geboren == jetzt.geboren);
}

bool AllesLesen(int fd, QByteArray& out) {
    char puffer[kStueck];
    for (;;) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        out.append(puffer, n);
    }
}

bool LesenAb(int fd, qint64 ab, qint64 laenge, QByteArray& out) {
    out.resize(laenge);
    for (qint64 fertig = 0; fertig < laenge;) {
        const ssize_t n = ::pread(fd, out.data() + fertig, size_t(laenge - fertig), ab + fertig);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        fertig += n;
    }
    return true;
}

bool SchreibenAb(int fd, const char* daten, qint64 laenge, qint64 ab) {
    for (qint64 fertig = 0; fertig < laenge;) {
        const ssize_t w = ::pwrite(fd, daten + fertig, size_t(laenge - fertig), ab + fertig);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            if (w == 0) errno = ENOSPC;
            return false;
        }
        fertig += w;
    }
    return true;
}

// SHA-1 of the bytes [ab, bis) of `fd` in hex; empty when they cannot be read.
QByteArray Pruefsumme(int fd, qint64 ab, qint64 bis) {
    QCryptographicHash h(QCryptographicHash::Sha1);
    QByteArray stueck;
    for (qint64 p = ab; p < bis; p += kStueck) {
        if (!LesenAb(fd, p, qMin(kStueck, bis - p), stueck)) return {};
        h.addData(stueck);
    }
    return h.result().toHex();
}

// The old bytes of the copy back in place and the old length; the file is whole again.
bool Zuruecksetzen(int fd, const Kopie& k, qint64 groesse) {
    if (!SchreibenAb(fd, k.bytes.constData(), k.bytes.size(), k.ab)) return false;
    // an addition's copy holds no bytes: a file someone cut shorter is not lengthened
    if (qMax(groesse, k.ab + k.bytes.size()) > k.alt && ::ftruncate(fd, k.alt) != 0) return false;
    return ::fsync(fd) == 0 || errno == EINVAL;
}

// a file it makes is its owner's alone until it is given its mode
int Oeffnen(const QByteArray& name, int flags) {
    int fd;
    do fd = ::open(name.constData(), flags | O_CLOEXEC, S_IRUSR | S_IWUSR);
    while (fd < 0 && errno == EINTR);
    return fd;
}

struct Schliessen {
    int fd;
    ~Schliessen() {
        if (fd >= 0) ::close(fd);
    }
};

// Makes the copy in the folder `ordner`: whole, with the group `gruppe` and the mode `mode`,
// under no name (or a temporary one) until then, and only then under the name `kopie`,
// so that whoever finds a copy of that name finds it whole and may read it. 0 or the
// error number.
int KopieAnlegen(const QByteArray& ordner, const QByteArray& kopie, const QByteArray& inhalt, gid_t gruppe,
                 mode_t mode, bool sichern) {
    WerdendeDatei temp;
    if (const int e = temp.Anlegen(ordner, kopie, O_WRONLY, S_IRUSR | S_IWUSR)) return e;
    // the group as the file's: a colleague's program may have to put it back
    [[maybe_unused]] const int g = ::fchown(temp.Fd(), uid_t(-1), gruppe);
    if (::fchmod(temp.Fd(), mode) != 0 || !SchreibenAb(temp.Fd(), inhalt.constData(), inhalt.size(), 0) ||
        (sichern && ::fsync(temp.Fd()) != 0 && errno != EINVAL))
        return errno ? errno : EIO;
    Schritt();
    // under the folder's lock, where no copy of the file stands
    return temp.Benennen(kopie);
}

QString UnterbrochenMeldung(const QString& pfad, const QByteArray& kopie, int e) {
    return QStringLiteral("Ein abgebrochenes Schreiben der Datei \"%1\" kann nicht abgeschlossen werden (Sicherung "
                          "\"%2\"): %3")
        .arg(pfad, QFile::decodeName(kopie), DateiFehlerGrund(e));
}

// A copy this user cannot read (an older writer made it its owner's alone) cannot be
// applied, and it must not keep the file's own user from writing: an empty one goes, any
// other is kept under a name no writer looks for.
bool BeiseiteLegen(const QString& pfad, const QByteArray& kopie, int leseFehler, QString* error) {
    struct stat st {};
    if (::stat(kopie.constData(), &st) != 0) {
        if (errno == ENOENT) return true;
        setError(error, UnterbrochenMeldung(pfad, kopie, leseFehler));
        return false;
    }
    if (st.st_size == 0 ? ::unlink(kopie.constData()) == 0 : ::rename(kopie.constData(), kopie + ".beiseite") == 0)
        return true;
    setError(error, UnterbrochenMeldung(pfad, kopie, leseFehler));
    return false;
}

// Under the folder's lock: a copy found now is one a killed writer left.
bool NachholenGesperrt(const QString& pfad, QString* error) {
    const QByteArray ziel = QFile::encodeName(pfad);
    const QByteArray kopie = KopieName(ziel);
    const int kfd = Oeffnen(kopie, O_RDONLY);
    if (kfd < 0) {
        if (errno == ENOENT) return true;
        if (errno == EACCES || errno == EPERM) return BeiseiteLegen(pfad, kopie, errno, error);
        setError(error, UnterbrochenMeldung(pfad, kopie, errno));
        return false;
    }
    QByteArray inhalt;
    {
        Schliessen s{kfd};
        if (!AllesLesen(kfd, inhalt)) {
            setError(error, UnterbrochenMeldung(pfad, kopie, errno));
            return false;
        }
    }
    const auto wegraeumen = [&] {
        if (::unlink(kopie.constData()) == 0 || errno == ENOENT) return true;
        setError(error, UnterbrochenMeldung(pfad, kopie, errno));
        return false;
    };
    Kopie k;
    if (!KopieLesen(inhalt, k)) {
        // a copy not yet whole: the file itself was not touched; a file of another kind
        // that only bears such a name is not ours to remove
        const QByteArray kopf = kKennung + ' ';
        return kopf.startsWith(inhalt.left(kopf.size())) ? wegraeumen() : true;
    }
    const int fd = Oeffnen(ziel, O_RDWR);
    if (fd < 0) {
        if (errno == ENOENT) return wegraeumen();
        setError(error, UnterbrochenMeldung(pfad, kopie, errno));
        return false;
    }
    Schliessen s{fd};
    struct stat z {};
    Kennung jetzt;
    if (::fstat(fd, &z) != 0 || !KennungVon(fd, jetzt)) {
        setError(error, UnterbrochenMeldung(pfad, kopie, errno));
        return false;
    }
    // the file it was taken of was replaced by another: its content is not this file's
    if (!DieselbeDatei(k.datei, jetzt)) return wegraeumen();
    bool ok;
    if (z.st_size >= k.neu && Pruefsumme(fd, k.ab, k.neu) == k.pruefsumme) {
        // the new content stands whole: only its length was still to be set
        ok = (z.st_size == k.neu || ::ftruncate(fd, k.neu) == 0) && (::fsync(fd) == 0 || errno == EINVAL);
    } else {
        ok = Zuruecksetzen(fd, k, z.st_size);
    }
    if (!ok) {
        setError(error, UnterbrochenMeldung(pfad, kopie, errno));
        return false;
    }
    return wegraeumen();
}

}  // namespace

OrdnerSperre::OrdnerSperre(const QString& ordner, const QString& datei) : m_key(OrdnerSchluessel(ordner)) {
    if (gehalteneOrdner.value(m_key) > 0) {
        ++gehalteneOrdner[m_key];
        m_held = true;
        return;
    }
    m_fd = Oeffnen(QFile::encodeName(m_key), O_RDONLY | O_DIRECTORY);
    if (m_fd < 0) {
        m_unlesbar = errno == EACCES;
        m_error = QStringLiteral("Der Ordner \"%1\" kann nicht gesperrt werden: %2").arg(ordner, DateiFehlerGrund(errno));
        return;
    }
    QDeadlineTimer deadline(10000);
    SperrWarten gezeigt(datei);
    while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        gezeigt.nochmal();
        const int e = errno;
        if ((e != EWOULDBLOCK && e != EINTR) || deadline.hasExpired()) {
            m_error = e != EWOULDBLOCK && e != EINTR
                          ? QStringLiteral("Die Datei \"%1\" kann nicht gesperrt werden: %2").arg(datei, DateiFehlerGrund(e))
                          : QStringLiteral("Zeitüberschreitung beim Sperren der Datei \"%1\".").arg(datei);
            ::close(m_fd);
            m_fd = -1;
            return;
        }
        QThread::msleep(10);
    }
    gehalteneOrdner[m_key] = 1;
    m_held = true;
}

OrdnerSperre::~OrdnerSperre() {
    if (!m_held) return;
    if (--gehalteneOrdner[m_key] == 0) gehalteneOrdner.remove(m_key);
    if (m_fd >= 0) ::close(m_fd);  // closing gives up the lock
}

bool ImOrtNachholen(const QString& pfad, QString* error) {
    struct stat st {};
    // the usual case costs one look
    if (::stat(KopieName(QFile::encodeName(pfad)).constData(), &st) != 0 && errno == ENOENT) return true;
    OrdnerSperre sperre(QFileInfo(pfad).absolutePath(), pfad);
    if (!sperre.held()) {
        setError(error, sperre.error());
        return false;
    }
    return NachholenGesperrt(pfad, error);
}

bool ImOrtSchreiben(int quelle, qint64 ab, const QString& pfad, bool sichern, QString* error) {
    const auto fehlschlag = [&](int e, const QString& zusatz = QString()) {
        setError(error, QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(pfad, DateiFehlerGrund(e)) +
                            zusatz);
        return false;
    };
    OrdnerSperre sperre(QFileInfo(pfad).absolutePath(), pfad);
    if (!sperre.held()) {
        setError(error, sperre.error());
        return false;
    }
    if (!NachholenGesperrt(pfad, error)) return false;
    const QByteArray ziel = QFile::encodeName(pfad);
    // readable too: the old bytes are copied before they are written over
    int fd = Oeffnen(ziel, O_RDWR);
    const bool lesbar = fd >= 0;
    if (fd < 0 && errno == EACCES) fd = Oeffnen(ziel, O_WRONLY);
    if (fd < 0) return fehlschlag(errno);
    Schliessen schliessen{fd};
    struct stat q {}, z {};
    if (::fstat(quelle, &q) != 0 || ::fstat(fd, &z) != 0) return fehlschlag(errno);
    // an addition to a file that changed meanwhile writes it whole
    if (ab != z.st_size || ab > q.st_size) ab = 0;
    if (ab < z.st_size && !lesbar) {
        setError(error, QStringLiteral("Die Datei \"%1\" wird nicht geschrieben: sie lässt sich nicht lesen, und ohne "
                                       "eine Sicherung ihres Inhalts bliebe sie bei einem Abbruch unvollständig.")
                            .arg(pfad));
        return false;
    }
    Kopie k;
    k.ab = ab;
    k.alt = z.st_size;
    k.neu = q.st_size;
    k.pruefsumme = Pruefsumme(quelle, ab, q.st_size);
    if (!KennungVon(fd, k.datei)) return fehlschlag(errno);
    if (k.pruefsumme.isEmpty() || !LesenAb(fd, ab, z.st_size - ab, k.bytes)) return fehlschlag(errno ? errno : EIO);

    // the copy first, in the file's group and readable by it; until it stands, the file
    // is not touched
    const QByteArray kopie = KopieName(ziel);
    if (const int e = KopieAnlegen(QFile::encodeName(QFileInfo(pfad).absolutePath()), kopie, KopfVon(k) + k.bytes,
                                   z.st_gid, (z.st_mode & 0666) | S_IRUSR | S_IWUSR | S_IRGRP, sichern))
        return fehlschlag(e);
    Schritt();
    const auto aufgeben = [&](int e) {
        if (Zuruecksetzen(fd, k, k.neu) && ::unlink(kopie.constData()) == 0) return fehlschlag(e);
        return fehlschlag(e, QStringLiteral(" Der alte Inhalt wird beim nächsten Schreiben wiederhergestellt."));
    };
    // the room beyond the end without lengthening the file: a full disk is told before
    // a byte changes, and nobody reading it meanwhile sees bytes nobody wrote
    if (q.st_size > z.st_size) {
        const int e = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, z.st_size, q.st_size - z.st_size) == 0 ? 0 : errno;
        if (e != 0 && e != EOPNOTSUPP && e != ENOSYS && e != EINVAL) {
            ::unlink(kopie.constData());
            return fehlschlag(e);
        }
    }
    Schritt();
    // an addition up to a megabyte in one write, so a reader sees it whole
    QByteArray stueck;
    constexpr qint64 stueckGroesse = 1 << 20;
    for (qint64 p = ab; p < q.st_size; p += stueckGroesse) {
        const qint64 n = qMin(stueckGroesse, q.st_size - p);
        if (!LesenAb(quelle, p, n, stueck)) return aufgeben(errno ? errno : EIO);
        if (!SchreibenAb(fd, stueck.constData(), n, p)) return aufgeben(errno);
        Schritt();
    }
    if (z.st_size > q.st_size) {
        if (::ftruncate(fd, q.st_size) != 0) return aufgeben(errno);
        Schritt();
    }
    if (sichern && ::fsync(fd) != 0 && errno != EINVAL) return aufgeben(errno);
    Schritt();
    schliessen.fd = -1;
    // a network file system may tell a failed write only when the file is closed
    if (::close(fd) != 0 && errno != EINTR) {
        const int e = errno;
        const int wieder = Oeffnen(ziel, O_RDWR);
        if (wieder < 0) return fehlschlag(e, QStringLiteral(" Der alte Inhalt wird beim nächsten Schreiben wiederhergestellt."));
        schliessen.fd = fd = wieder;
        return aufgeben(e);
    }
    ::unlink(kopie.constData());
    return true;
}

bool UmbenennenUeber(const QByteArray& neu, const QString& pfad, QString* error) {
    OrdnerSperre sperre(QFileInfo(pfad).absolutePath(), pfad);
    // a folder this user may write but not read is replaced in without the lock, as before
    // the lock was taken here: a copy of the file it replaces is never applied to the new one
    if (!sperre.held() && !sperre.unlesbar()) {
        setError(error, sperre.error());
        return false;
    }
    if (sperre.held() && !NachholenGesperrt(pfad, error)) return false;
    if (::rename(neu.constData(), QFile::encodeName(pfad).constData()) == 0) return true;
    setError(error, QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(pfad, DateiFehlerGrund(errno)));
    return false;
}

void OrdnerPflegen(const QString& ordner) {
    RemoveLeftoverTemps(ordner);
    RemoveLeftoverLocks(ordner);
    const QStringList kopien =
        QDir(ordner).entryList({QStringLiteral(".*.bisher")}, QDir::Files | QDir::Hidden | QDir::System);
    if (kopien.isEmpty()) return;
    OrdnerSperre sperre(ordner, ordner);
    if (!sperre.held()) return;
    for (const QString& name : kopien) {
        // ".<file>.bisher"
        const QString datei = name.mid(1, name.size() - 1 - int(sizeof ".bisher" - 1));
        if (!datei.isEmpty()) NachholenGesperrt(QDir(ordner).filePath(datei), nullptr);
    }
}

void OrdnerEinmalPflegen(const QString& ordner) {
    static QMutex m;
    static QSet<QString> gepflegt;
    const QString key = OrdnerSchluessel(ordner);
    {
        QMutexLocker g(&m);
        if (gepflegt.contains(key)) return;
        gepflegt.insert(key);
    }
    OrdnerPflegen(key);
}

void ImOrtAbbruchBeiSchritt(int n) {
    schritte = 0;
    abbruchBei = n;
}

}  // namespace vcl
