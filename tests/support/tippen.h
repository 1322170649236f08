#pragma once
// Input as a fast typist gives it: every key and click of a stream is queued with
// the window system at once, before the program has handled the first, and each
// goes to the window that had the keyboard (or lay under the pointer) when it
// was typed, as the display server delivers it.

#include <QDialog>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QWidget;
class QWindow;

namespace tk::test {

// The characters of `text` into the window that has the keyboard now; "\n" is Return, "\t" Tab.
void TastenEinreihen(const QString& text);
// The same as the window system gives them to `fenster`, whichever window has the keyboard.
void TastenEinreihen(QWindow* fenster, const QString& text);
// One key (a function key, Return, Esc), with modifiers.
void TasteEinreihen(int taste, Qt::KeyboardModifiers mod = Qt::NoModifier);
// A combination as a keyboard sends it: the modifier keys pressed, the key
// pressed and released with them (`text` its character, if any), the modifiers released.
void KombinationEinreihen(Qt::KeyboardModifiers mod, int taste, const QString& text = QString());
// The user stops typing for `ms` (reading a box, say): the next key comes that much
// later than now, whatever time the program has taken since the last one was queued.
void Pause(int ms);
// The next input follows the click before at once, as one gesture: takes back the
// pause a click leaves for the next one (a click on its way as a box comes).
void OhnePause();
// A left click (or a double click) at `stelle` of `w`.
void KlickEinreihen(QWidget* w, QPoint stelle, bool doppelt = false);
// The box shown now, once it has the keyboard (drawn inside its window), or null.
QDialog* OffeneBox();
// Runs `tun` once, with the first box that is up and has the keyboard from now on.
class BeiBox {
public:
    explicit BeiBox(std::function<void(QDialog*)> tun);

private:
    std::function<void(QDialog*)> tun_;
    QTimer wache_;
};
// A click on the box's button of that caption (its access key aside), queued as the user makes it.
void KnopfKlicken(QWidget* box, const QString& knopf);
// Answers the boxes shown from now on, in turn, as a user who reads each one:
// once a box is up and has the keyboard, a click on the button named.
class BoxenBeantworten {
public:
    explicit BoxenBeantworten(QStringList knoepfe);
    // the boxes seen, their texts in turn; the buttons not used yet
    QStringList gesehen;
    QStringList offen() const { return knoepfe_; }

private:
    void pruefen();
    QStringList knoepfe_;
    QTimer wache_;
    QPointer<QDialog> letzte_;
};

// Lets the program run until it has handled everything queued, in the window
// system and in its own input queue. False when it is still busy after a long time.
bool Abarbeiten();

}  // namespace tk::test
