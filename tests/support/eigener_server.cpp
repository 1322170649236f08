/*
 * Runs a MariaDB server of its own through the project's script and acts on its process by
 * signals. The constructor only stores its settings; a caller starts the server with Skript, which
 * hands them over as environment variables. Anhalten and Abschiessen read the pid file anew on
 * each call.
 */
#include "tests/support/eigener_server.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/db.h"

namespace tk::test {

EigenerServer::EigenerServer(const QString& optionen, bool einrichten)
    : ordner_(QStringLiteral("/tmp/tk_eigen.XXXXXX")), optionen_(optionen), einrichten_(einrichten) {}

EigenerServer::~EigenerServer() {
    if (!ordner_.isValid()) return;
    // a server a failed test left stopped
    Anhalten(false);
    Skript(QStringLiteral("stop"));
}

bool EigenerServer::Installiert() {
    return QFile::exists(QStringLiteral("/usr/sbin/mariadbd")) || QFile::exists(QStringLiteral("/usr/sbin/mysqld"));
}

bool EigenerServer::Skript(const QString& befehl) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TK_DB_PORT", "auto");
    env.insert("TK_DB_FAST", "1");
    env.insert("TK_DB_APP", einrichten_ ? "1" : "0");
    env.insert("TK_DB_SERVER_OPTIONS", optionen_);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral(TK_SOURCE_DIR "/scripts/mariadb.sh"), {befehl, ordner_.path()});
    // A script that runs past 120 seconds or is ended by a signal counts as failed, like one with
    // a nonzero exit code.
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void EigenerServer::Zugang(vcl::TSQLConnection& c) const {
    c.HostName = Socket();
    c.UserName = QStringLiteral("root");
}

pid_t EigenerServer::Prozess() const {
    QFile datei(ordner_.path() + QStringLiteral("/mariadbd.pid"));
    if (!datei.open(QIODevice::ReadOnly)) return 0;
    // Text that is no number becomes 0, which the callers take as no server.
    return pid_t(datei.readAll().trimmed().toLong());
}

bool EigenerServer::Anhalten(bool an) {
    const pid_t pid = Prozess();
    // The check matters: kill with pid 0 would signal the test's own process group.
    return pid > 0 && ::kill(pid, an ? SIGSTOP : SIGCONT) == 0;
}

bool EigenerServer::Abschiessen() {
    const pid_t pid = Prozess();
    if (pid <= 0) return false;
    // the server runs in a session of its own, not as our child: a process descriptor
    // tells when it has ended
    const int fd = int(::syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0) return false;
    bool ende = ::kill(pid, SIGKILL) == 0;
    pollfd p{fd, POLLIN, 0};
    // The descriptor turns readable once the process has ended; after 60 seconds without that,
    // poll gives 0 and the result is false.
    ende = ende && ::poll(&p, 1, 60000) == 1;
    ::close(fd);
    return ende;
    return true;
}

}  // namespace tk::test
