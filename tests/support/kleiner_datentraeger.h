#pragma once
// A small disk of its own for tests of writers: a tmpfs of a few pages mounted on
// a fresh folder while the object lives, which runs full as a real disk does
// (ENOSPC) and can be made read-only (EROFS). Mounting needs root with the right
// to mount; where that is missing, bereit() is false and grund() says why, for a skip.

#include <QString>
#include <QTemporaryDir>

namespace tk::test {

class KleinerDatentraeger {
public:
    explicit KleinerDatentraeger(qint64 bytes);
    ~KleinerDatentraeger();
    KleinerDatentraeger(const KleinerDatentraeger&) = delete;
    KleinerDatentraeger& operator=(const KleinerDatentraeger&) = delete;

    bool bereit() const { return gemountet_; }
    QString grund() const { return grund_; }
    // The mounted folder, ending with the separator.
    QString pfad() const { return ordner_.path() + '/'; }
    // Takes every free byte with a filler file; true when the disk is full.
    bool fuellen();
    // Mounts the disk again read-only; its files stay as they are.
    bool nurLesen();

private:
    QTemporaryDir ordner_;
    qint64 bytes_;
    bool gemountet_ = false;
    QString grund_;
};

}  // namespace tk::test
