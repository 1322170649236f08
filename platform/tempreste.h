#pragma once
// Leftovers of the atomic file writers (textfile.h): a process killed while it made a
// named temporary file beside its target leaves `.<name>.<pid>-<n>-<random>.tmp`
// behind, which nothing else ever removes.

#include <QByteArray>
#include <QString>

namespace vcl {

// A name beside `ziel` for a file before it takes that name: hidden, different for every
// writer on every machine that shares the folder, and one RemoveLeftoverTemps knows.
QByteArray TempName(const QByteArray& ziel);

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
