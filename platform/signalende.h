#pragma once
// Ending on a signal: SIGTERM (a desktop logout, kill), SIGINT (Ctrl+C in the
// terminal that started the program) and SIGHUP (that terminal closed) end the
// program as its own quit command does, without asking: its main window closes
// and runs its close hooks (locks released, presence entry removed, settings
// stored, connections closed). The handler only notes the signal and writes a
// byte into a pipe; the end runs on the window thread: a long command stops at
// its next whole step (it asks SignalEnde()), boxes and dialogs standing, in
// whatever loop, are left as Esc leaves them, then every main window is closed.
// A statement that waits for the server then is stopped from another thread
// (platform/befehlsabbruch.h), and the end's own statements wait only a short time.
// A second signal a few seconds after the first ends the program at once; one
// sooner belongs to the same end (a closed terminal sends SIGHUP twice, a session
// that ends at a logout SIGTERM and at once SIGHUP).

namespace vcl {

// Installs the handlers; a QApplication must exist. Once per process.
void SignalEndeEinrichten();

// True once a signal asked the program to end (from the moment it came, on any
// thread): nobody is there to answer, so a box is not shown (its text goes to
// stderr, its answer is its Esc answer) and a modal dialog returns cancelled at
// once; a long command stops at its next whole step.
bool SignalEnde();

// For tests: SignalEnde() answers `an` as after a signal; nothing is ended.
void SignalEndeVorgeben(bool an);

}  // namespace vcl
