#pragma once
// A value of a table converted to another character set may hold characters
// the connection's code page lacks; this program reads each of them as '?'.
// A save must not store such a '?' in place of the character. The field panel
// shows such a value with its stored characters (feldeingabe_timer.cpp), so a
// '?' typed there is the user's and a kept character is refused by name; for
// inputs that take the value as read (the order text, the history) what the
// input kept of it is told apart from what the user typed.

#include <QString>

namespace kortavel {

// The characters of `gespeichert` (the whole stored value) that the input would
// store as '?': those whose '?' the input kept where the value as read showed
// it, next to a character of the value that was kept with it. A '?' the user
// typed, and a value the input replaced, lose nothing. "" when nothing is lost;
// otherwise each character once, in the order of the value.
QString VerloreneInEingabe(const QString& gespeichert, const QString& eingabe);

}  // namespace kortavel
