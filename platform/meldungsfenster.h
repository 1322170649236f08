#pragma once
// The programs' message box: caption, icon, text and buttons as the desktop's
// own box shows them, but never taller than the screen. A text longer than the
// screen holds scrolls in its own area, so the buttons can always be reached.

#include <QString>

class QDialog;
class QWidget;

namespace vcl {

// The window a box opens over: the active one, or while none is (the keyboard on
// its way back from the box before), the shown window with an input queue.
QWidget* BoxEigner();

// Shows `box` modally over its parent and returns its result. Over a window with
// an input queue, keys and clicks typed before the box had the keyboard never
// answer it: they wait in the window's queue and go on after the box is closed.
int DialogZeigen(QDialog& box);

// Shows the box modally over `parent` and returns the MsgResult of the button
// chosen (flags as for Services::MessageBox). Escape and the window's close
// button choose Cancel, else No or Abort, else the only button.
int MeldungsfensterZeigen(QWidget* parent, const QString& text, const QString& caption, int flags);

// Shows the same box with an OK button as a notice over `parent` and returns at
// once: it never takes the keyboard (keys reaching it go on to the control of
// `parent`'s window that had the focus), and only a click on OK closes it.
QDialog* HinweisfensterZeigen(QWidget* parent, const QString& text, const QString& caption, int flags);

}  // namespace vcl
