#pragma once
// Input as a fast typist gives it: every key and click of a stream is queued with
// the window system at once, before the program has handled the first, and each
// goes to the window that had the keyboard (or lay under the pointer) when it
// was typed, as the display server delivers it.

#include <QPoint>
#include <QString>

class QWidget;

namespace tk::test {

// The characters of `text` into the window that has the keyboard now; "\n" is Return.
void TastenEinreihen(const QString& text);
// One key (a function key, Return, Esc), with modifiers.
void TasteEinreihen(int taste, Qt::KeyboardModifiers mod = Qt::NoModifier);
// A left click (or a double click) at `stelle` of `w`.
void KlickEinreihen(QWidget* w, QPoint stelle, bool doppelt = false);
// Lets the program run until it has handled everything queued, in the window
// system and in its own input queue. False when it is still busy after a long time.
bool Abarbeiten();

}  // namespace tk::test
