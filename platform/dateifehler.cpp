/*
 * Explains in German why a write failed, either from a saved errno or by probing a folder. The
 * probe expresses what it finds as errno values and sends them through the same table, so both
 * ways word a cause alike.
 */
#include "platform/dateifehler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/statvfs.h>
#include <unistd.h>

namespace vcl {

// Callers must save errno directly after the failing call, as later calls may overwrite it.
QString DateiFehlerGrund(int fehlernummer) {
    switch (fehlernummer) {
    case 0: return QStringLiteral("Schreibfehler, das System nennt keinen Grund.");
    case ENOSPC: return QStringLiteral("Der Datenträger ist voll.");
    case EDQUOT: return QStringLiteral("Der zugeteilte Speicherplatz auf dem Datenträger ist aufgebraucht.");
    case EACCES:
    case EPERM: return QStringLiteral("Keine Schreibberechtigung für diesen Ordner oder diese Datei.");
    case EROFS: return QStringLiteral("Keine Schreibberechtigung: der Datenträger ist schreibgeschützt.");
    case ENOENT: return QStringLiteral("Der Ordner ist nicht vorhanden.");
    case ENOTDIR: return QStringLiteral("Ein Teil des Pfades ist eine Datei, kein Ordner.");
    case EISDIR: return QStringLiteral("Unter diesem Namen steht ein Ordner.");
    case EFBIG: return QStringLiteral("Die Datei ist zu groß für den Datenträger.");
    case ENAMETOOLONG: return QStringLiteral("Der Dateiname ist zu lang.");
    case EMFILE:
    case ENFILE: return QStringLiteral("Es sind zu viele Dateien geöffnet.");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("Die Datei ist von einem anderen Programm belegt.");
    case EIO: return QStringLiteral("Ein- oder Ausgabefehler des Datenträgers.");
    case ESTALE:
    case ENOTCONN:
    case EHOSTDOWN: return QStringLiteral("Das Netzlaufwerk ist nicht erreichbar.");
    default:
        return QStringLiteral("Systemfehler %1 (%2).")
            .arg(fehlernummer)
            .arg(QString::fromLocal8Bit(std::strerror(fehlernummer)));
    }
}

// The order of the checks decides which reason wins. If only /srv of /srv/a/b exists, /srv is
// tested: without write permission there, that is the reason; otherwise the folder counts as
// missing.
QString OrdnerFehlerGrund(const QString& ordner) {
    // the nearest part of the path that exists decides
    QString teil = QDir::cleanPath(QFileInfo(ordner).absoluteFilePath());
    bool fehlt = false;
    // Climbs one level per round; the root is its own parent, which ends the loop.
    while (!QFileInfo::exists(teil)) {
        const QString oben = QFileInfo(teil).absolutePath();
        if (oben == teil) break;
        teil = oben;
        fehlt = true;
    }
    if (!QFileInfo(teil).isDir()) return DateiFehlerGrund(ENOTDIR);
    const QByteArray name = QFile::encodeName(teil);
    // A new entry in a folder needs both write and search permission. errno is read before any
    // other call can change it.
    if (::access(name.constData(), W_OK | X_OK) != 0) return DateiFehlerGrund(errno);
    if (fehlt) return DateiFehlerGrund(ENOENT);
    struct statvfs platte {};
    // f_bavail counts the blocks open to ordinary users, so space reserved for root counts as
    // full. A failing statvfs gives no reason.
    if (::statvfs(name.constData(), &platte) == 0 && platte.f_bavail == 0) return DateiFehlerGrund(ENOSPC);
    return QString();
}

}  // namespace vcl
