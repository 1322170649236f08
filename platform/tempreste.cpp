#include "platform/tempreste.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace vcl {

namespace {

// The name tempName() in textfile.cpp gives: "." target "." pid "-" counter "-" base-36 ".tmp".
const QRegularExpression& TempMuster() {
    static const QRegularExpression muster(QStringLiteral("^\\..+\\.([1-9][0-9]{0,9})-[0-9]+-[0-9a-z]+\\.tmp$"));
    return muster;
}

bool ProzessLaeuft(qint64 pid) {
    if (pid <= 0 || pid > 0x7fffffff) return false;
    return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
}

}  // namespace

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
        if (alter < kRuhe) continue;
        if (ProzessLaeuft(m.captured(1).toLongLong()) && alter < kTag) continue;
        if (::unlink(pfad.constData()) == 0) ++entfernt;
    }
    return entfernt;
}

}  // namespace vcl
