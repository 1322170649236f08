#pragma once
// Leftovers of the atomic file writers (textfile.h): a process killed while it made a
// named temporary file beside its target leaves `.<name>.<pid>-<n>-<random>.tmp`
// behind, which nothing else ever removes.

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace vcl {

// A name beside `ziel` for a file before it takes that name: hidden, different for every
// writer on every machine that shares the folder, and one RemoveLeftoverTemps knows.
QByteArray TempName(const QByteArray& ziel);

// A new file in the folder of `ziel` that takes a name only once it is whole: without a
// name where the file system allows it, else under a TempName beside `ziel`. Unless it
// was named, it goes with this object. The functions give 0 or the error number.
class WerdendeDatei {
public:
    WerdendeDatei() = default;
    WerdendeDatei(const WerdendeDatei&) = delete;
    WerdendeDatei& operator=(const WerdendeDatei&) = delete;
    ~WerdendeDatei();

    // `zugriff`: O_WRONLY or O_RDWR; `mode` before the umask.
    int Anlegen(const QByteArray& ordner, const QByteArray& ziel, int zugriff, mode_t mode);
    int Fd() const { return fd_; }
    // The temporary name beside `ziel` (empty while it has none).
    const QByteArray& Name() const { return name_; }
    // A file without a name takes a temporary one beside `ziel` (to be renamed later).
    int TempBenennen(const QByteArray& ziel);
    // The file takes the name `name` for good: linked where it has none (EEXIST where the
    // name is taken), renamed from its temporary name otherwise.
    int Benennen(const QByteArray& name);
    // Closes the file: a network file system may tell a failed write only then.
    int Schliessen();
    // The file was renamed away from its temporary name by the caller.
    void Umbenannt() { name_.clear(); }

private:
    int Verlinken(const QByteArray& name);

    int fd_ = -1;
    QByteArray name_;  // a temporary name, removed with the object
    bool unbenannt_ = false;
};

// Removes from `folder` (not below it) the temporary files of those writers whose
// writer is gone: a regular file of this user, named exactly as the writers name
// them, untouched for a minute (a writer on another machine sharing the folder
// keeps its file fresh) and whose process no longer runs here; after a day also
// when a process of that number runs (a number used again). Returns how many went.
int RemoveLeftoverTemps(const QString& folder);

// Removes from `folder` the lock files (".<name>.lock", SharedFileLock in textfile.h) a
// killed writer of this user left: untouched for a minute, empty or naming a process
// that no longer runs, and not locked by anyone; each is removed under its lock, as its
// holder removes it. Returns how many went.
int RemoveLeftoverLocks(const QString& folder);

}  // namespace vcl
