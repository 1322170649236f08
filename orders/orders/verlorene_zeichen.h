#pragma once
// A value of a table converted to another character set may hold characters
// the connection's code page lacks; this program reads each of them as '?'.
// A save must not store such a '?' in place of the character: what the input
// kept of the value as read is told apart from what the user typed.

#include <QString>

namespace kortavel {

// The characters of `gespeichert` (the whole stored value) that the input would
// store as '?': those whose '?' the input kept where the value as read showed
// it, next to a character of the value that was kept with it. A '?' the user
// typed, and a value the input replaced, lose nothing. "" when nothing is lost;
// otherwise each character once, in the order of the value.
QString VerloreneInEingabe(const QString& gespeichert, const QString& eingabe);

}  // namespace kortavel
