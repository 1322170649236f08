#include "platform/prozess.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <limits>
#include <sys/types.h>
#include <unistd.h>

namespace vcl {

namespace {

struct ProzessStat {
    bool gelesen = false;
    bool beendet = false;  // a zombie: ended, not yet collected by its parent
    QByteArray start;
};

// State (field 3) and start time (field 22) from /proc/<pid>/stat. The command
// name (field 2) may hold blanks and brackets: the fields are counted after its last ')'.
ProzessStat ProzessStatLesen(qint64 pid) {
    ProzessStat s;
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return s;
    const QByteArray text = f.readAll();
    const qsizetype klammer = text.lastIndexOf(')');
    if (klammer < 0) return s;
    const QList<QByteArray> felder = text.mid(klammer + 1).simplified().split(' ');
    if (felder.size() < 20) return s;
    s.gelesen = true;
    s.beendet = felder.at(0) == "Z" || felder.at(0) == "X";
    s.start = felder.at(19);
    return s;
}

// Signal 0 only asks whether the number is in use; EPERM: in use by another user.
bool ProzessNummerBelegt(qint64 pid) { return ::kill(pid_t(pid), 0) == 0 || errno == EPERM; }

bool ProzessNurZiffern(const QString& text) {
    if (text.isEmpty() || text.size() > 20) return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

}  // namespace

QString ProcessTag(qint64 pid) {
    if (pid == 0) pid = ::getpid();
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return {};
    const ProzessStat s = ProzessStatLesen(pid);
    if (s.gelesen) return s.beendet ? QString() : QString::number(pid) + u'-' + QString::fromLatin1(s.start);
    return ProzessNummerBelegt(pid) ? QString::number(pid) : QString();
}

bool ProcessAlive(const QString& tag) {
    const QStringList teile = tag.split(u'-');
    if (teile.size() > 2 || !ProzessNurZiffern(teile.at(0)) || (teile.size() == 2 && !ProzessNurZiffern(teile.at(1)))) return false;
    const qint64 pid = teile.at(0).toLongLong();
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
    const ProzessStat s = ProzessStatLesen(pid);
    if (s.gelesen) return !s.beendet && (teile.size() == 1 || teile.at(1).toLatin1() == s.start);
    // hidden from /proc (another user's process where /proc hides them): the number alone tells
    return ProzessNummerBelegt(pid);
}

}  // namespace vcl
