#include "platform/singleinstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QWidget>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vcl {

namespace {
// The user's runtime folder, or a private folder in the temp folder.
QString runtimeFolder() {
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!dir.isEmpty() && QDir(dir).exists()) return dir;
    dir = QDir::tempPath() + QStringLiteral("/tk-runtime-%1").arg(getuid());
    QDir().mkpath(dir);
    ::chmod(QFile::encodeName(dir).constData(), 0700);
    return dir;
}

int lockFd(int fd, int how) {
    int r;
    do r = ::flock(fd, how);
    while (r != 0 && errno == EINTR);
    return r;
}
}  // namespace

QString SingleInstance::sanitise(const QString& key) {
    QString out;
    for (QChar c : key) out += (c.isLetterOrNumber() && c.unicode() < 128) || c == '-' || c == '_' ? c : QChar('_');
    return out.isEmpty() ? QStringLiteral("_") : out;
}

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent) {
    QString name = sanitise(key);
    const QString folder = runtimeFolder();
    lockPath_ = folder + "/" + name + ".lock";
    // beside the marker, not in the shared temp folder: a session (or a test run)
    // with a runtime folder of its own neither sees nor raises copies of another
    serverName_ = folder + "/" + name + ".socket";
}

SingleInstance::~SingleInstance() { release(); }

bool SingleInstance::othersRunning() {
    if (fd_ < 0) {
        fd_ = ::open(QFile::encodeName(lockPath_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0) return false;  // no marker possible: behave as the only copy
    }
    // alone exactly when nobody else holds the marker
    bool others = lockFd(fd_, LOCK_EX | LOCK_NB) != 0;
    // hold it shared from now on (a failed conversion may have dropped our own lock)
    lockFd(fd_, LOCK_SH);
    return others;
}

bool SingleInstance::bringOtherToFront(int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write("raise\n");
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(timeoutMs)) return false;
    return socket.readLine().trimmed() == "ok";
}

bool SingleInstance::listen(QWidget* window) {
    if (server_) return true;
    // a running copy answers on the name; a name left behind by a copy that
    // ended without cleaning up does not and is taken over
    {
        QLocalSocket probe;
        probe.connectToServer(serverName_);
        if (probe.waitForConnected(500)) return false;
    }
    QLocalServer::removeServer(serverName_);
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(serverName_)) {
        delete server;
        return false;
    }
    server_ = server;
    QPointer<QWidget> target(window);
    connect(server_, &QLocalServer::newConnection, this, [this, target] {
        while (QLocalSocket* s = server_->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QLocalSocket::readyRead, this, [s, target] {
                while (s->canReadLine()) {
                    if (s->readLine().trimmed() != "raise") continue;
                    if (QWidget* w = target.data()) {
                        if (w->isMinimized()) w->showNormal();
                        w->show();
                        w->raise();
                        w->activateWindow();
                    }
                    s->write("ok\n");
                    s->flush();
                }
            });
        }
    });
    return true;
}

void SingleInstance::release() {
    if (server_) {
        server_->close();
        delete server_;
        server_ = nullptr;
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

}  // namespace vcl
