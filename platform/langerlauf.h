#pragma once
// A long command the user can follow and stop. While it lives, weiter() lets the
// window draw and run its timers now and then; Esc typed at the window, a click on
// the command's stop button or the window's close (Alt+F4) stops the command at
// its next step (a close with a question of its own asks it first, see
// schliessenFragen). Every other key and click waits in the window's queue
// (Eingabeschleuse) and goes on, in the order typed, once the command has ended;
// a close asked meanwhile comes then too. A signal to end the program stops the
// command as well, and the program ends in order after it.

#include "platform/eingabeschleuse.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace vcl {

class LangerLauf : public QObject {
public:
    // `fenster`: the window whose command runs; `stopKnopf` (may be null) stops it when clicked.
    LangerLauf(QWidget* fenster, QWidget* stopKnopf);
    ~LangerLauf() override;
    LangerLauf(const LangerLauf&) = delete;
    LangerLauf& operator=(const LangerLauf&) = delete;

    // False once the command is to stop; lets the window run at most every `abstandMs`.
    bool weiter(int abstandMs = 100);
    bool gestoppt() const { return gestoppt_; }
    // Stopped because the program is to end (a signal), not by the user.
    bool durchSignal() const { return signal_; }
    // The window's question before it closes (true: close). Given, a close asked
    // while the command runs asks it at once: No lets the command go on, Yes stops
    // it, and the window closes after it without asking again.
    void schliessenFragen(std::function<bool()> frage) { frage_ = std::move(frage); }
    // The close was asked and answered Yes while the command ran.
    bool schliessenBestaetigt() const { return bestaetigt_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool unseres(QObject* o) const;

    QPointer<QWidget> fenster_, knopf_;
    Eingabeschleuse::Halten halten_;
    QElapsedTimer uhr_;
    bool gestoppt_ = false, signal_ = false, schliessen_ = false, knopfGedrueckt_ = false;
    std::function<bool()> frage_;
    bool frageFaellig_ = false, bestaetigt_ = false;
};

}  // namespace vcl
