#pragma once
// Ending on a signal: SIGTERM (a desktop logout, kill), SIGINT (Ctrl+C in the
// terminal that started the program) and SIGHUP (that terminal closed) end the
// program as its own quit command does, without asking: its main window closes
// and runs its close hooks (locks released, presence entry removed, settings
// stored, connections closed). The handler only writes a byte into a pipe; the
// end runs on the window thread, between two commands: open boxes and dialogs
// are left as Esc leaves them, then every main window is closed. A second
// signal ends the program at once.

namespace vcl {

// Installs the handlers; a QApplication must exist. Once per process.
void SignalEndeEinrichten();

// True once a signal asked the program to end: nobody is there to answer, so a
// box is not shown (its text goes to stderr, its answer is its Esc answer) and a
// modal dialog returns cancelled at once.
bool SignalEnde();

}  // namespace vcl
