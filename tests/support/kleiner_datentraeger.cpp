/*
 * Mounts a size-limited tmpfs on a fresh temporary folder, so a writer can be driven into a full
 * or read-only disk. The constructor records either the mount or the reason it failed, and the
 * destructor detaches it only if it was made.
 */
#include "tests/support/kleiner_datentraeger.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace tk::test {

namespace {

QByteArray Optionen(qint64 bytes) { return "size=" + QByteArray::number(bytes) + ",mode=0777"; }

}  // namespace

KleinerDatentraeger::KleinerDatentraeger(qint64 bytes) : bytes_(bytes) {
    if (!ordner_.isValid()) {
        grund_ = QStringLiteral("no temporary folder");
        return;
    }
    const QByteArray ziel = QFile::encodeName(ordner_.path());
    if (::mount("tmpfs", ziel.constData(), "tmpfs", MS_NOSUID | MS_NODEV, Optionen(bytes_).constData()) != 0) {
        grund_ = QStringLiteral("a tmpfs cannot be mounted here: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    gemountet_ = true;
}

KleinerDatentraeger::~KleinerDatentraeger() {
    // This runs before the member ordner_ is destroyed, so the folder is unmounted by the time it
    // is removed. MNT_DETACH lets that work even while a file on it is still open.
    if (gemountet_) ::umount2(QFile::encodeName(ordner_.path()).constData(), MNT_DETACH);
}

bool KleinerDatentraeger::fuellen() {
    const QByteArray name = QFile::encodeName(pfad() + QStringLiteral("Fueller"));
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const QByteArray block(4096, 'x');
    int fehler = 0;
    for (;;) {
        const ssize_t n = ::write(fd, block.constData(), size_t(block.size()));
        if (n < 0) {
            fehler = errno;
            break;
        }
    }
    ::close(fd);
    // The loop ends on the first failed write; an error other than ENOSPC does not count as full.
    return fehler == ENOSPC;
}

bool KleinerDatentraeger::nurLesen() {
    return ::mount(nullptr, QFile::encodeName(ordner_.path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                   Optionen(bytes_).constData()) == 0;
}

}  // namespace tk::test
