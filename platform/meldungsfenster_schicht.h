#pragma once
// A box drawn inside the window it stands over, not as a window of its own: the
// keyboard never leaves that window, so which window the window system makes
// active (a click under the box, a window manager's whim, the box closing)
// never decides where a key goes. The window's own input queue does.
//
// A modal layer covers the whole window and takes every click outside its box;
// while it is up the window's title begins with the box's caption, so the
// desktop (and a test driving it) sees which box holds the window. A layer that
// is not modal (a notice) covers only its box.

#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;

namespace vcl {

class Boxschicht : public QWidget {
public:
    // Puts `box` (a dialog, shown as a part of the window) into a frame with
    // `titel` inside `fenster`, in the middle of it.
    Boxschicht(QWidget* fenster, QWidget* box, const QString& titel, bool modal);

    // The caption a box shows: its own, or the program's name.
    static QString titelFuer(const QString& titel);
    ~Boxschicht() override;

    // Shows the layer; a modal one takes the keyboard for its box (its focus
    // widget), as a box window taking the keyboard would.
    void zeigen();
    // Gives the keyboard back to the control that had it before and hides the
    // layer. The box stays a child of the layer until the layer is deleted.
    void schliessen();

    QWidget* box() const { return box_; }
    bool modal() const { return modal_; }

    // The box's layer that `w` lies in, or null.
    static Boxschicht* von(const QWidget* w);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    bool event(QEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void anordnen();
    static void platzHalten(QWidget* fenster);
    // Alt with a button's underlined letter presses that button of the box.
    bool zugriffstaste(const QKeyEvent* k);

    QPointer<QWidget> fenster_;
    QPointer<QWidget> box_;
    QFrame* rahmen_;
    QLabel* titel_;
    bool modal_;
    bool offen_ = false;
    QPointer<QWidget> vorherFokus_;
    QPointer<QWidget> fokus_;  // the box's own choice of control for the keyboard
    // The box's default button as the box made it: Return in its field presses it.
    // A dialog window the box is drawn in takes every button inside as its own and
    // moves its default back to its own button when the keyboard leaves one of them.
    QPointer<QPushButton> vorgabe_;
    QString alterTitel_, boxTitel_;
    // a window too small for its box grows while the box is up
    bool vergroessert_ = false;
    QSize alteGroesse_;
};

}  // namespace vcl
