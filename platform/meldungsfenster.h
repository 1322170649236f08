#pragma once
// The programs' message box: caption, icon, text and buttons as the desktop's
// own box shows them, but never taller than the screen. A text longer than the
// screen holds scrolls in its own area, so the buttons can always be reached.

#include <QList>
#include <QString>
#include <QtGlobal>

class QDialog;
class QWidget;

namespace vcl {

// The window a box opens over: the active one, or while none is (the keyboard on
// its way back from the box before), the shown window with an input queue.
QWidget* BoxEigner();

// Whether `w` is a part of a box drawn inside its window (a question, a notice).
bool InEinerBox(const QWidget* w);

// Whether the window `fenster` is on the screen now, so that a box can be drawn inside it:
// shown and mapped. A box over any other window is a window of its own.
bool AufDemSchirm(const QWidget* fenster);

// Shows `box` modally, drawn inside the window it stands over (its parent's, or
// the modal dialog open now), and returns its result. That window keeps the
// keyboard; its input queue holds the keys typed before the box could be read
// and hands them on after it, and the box's layer drops clicks beside the box.
// With no window on the screen yet, the box is a window of its own.
int DialogZeigen(QDialog& box);

// The boxes DialogZeigen shows that still wait for an answer, the innermost (the one
// shown last) at the end, over whichever window each stands, whether it can be seen now or not.
QList<QDialog*> StehendeBoxen();

// Shows the box modally over `parent` and returns the MsgResult of the button
// chosen (flags as for Services::MessageBox). Escape and the window's close
// button choose Cancel, else No or Abort, else the only button.
int MeldungsfensterZeigen(QWidget* parent, const QString& text, const QString& caption, int flags);

// Shows the same box with an OK button as a notice inside `parent`'s window and
// returns at once: it never takes the keyboard (keys reaching it go on to the
// control of that window that had the focus), and only a click on OK closes it.
// With mbHaeltTastatur it keeps the keyboard as a box does: Return or Esc typed at
// it once it could be read closes it, instead of reaching the window.
QDialog* HinweisfensterZeigen(QWidget* parent, const QString& text, const QString& caption, int flags);
// Closes the notices HinweisfensterZeigen shows that still show `text`.
void HinweisfensterSchliessen(const QString& text);
// How many of those notices have been closed so far (answered by the user or closed by the program).
quint64 HinweiseGeschlossen();

}  // namespace vcl
