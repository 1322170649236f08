#pragma once
// Showing a file the program has written: with the desktop's program for it, or,
// where there is none, a box naming the file so the user can find it.

#include <QString>

namespace common {

// Opens a finished output file with the desktop's program for it. When there is none, the
// user is told where the file is; false then.
bool AusgabeZeigen(const QString& datei);
// Opens a written text file in the desktop's text editor, with the same box where there is none.
bool TextdateiZeigen(const QString& datei);

}  // namespace common
