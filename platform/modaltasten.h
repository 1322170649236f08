#pragma once
// Keys the window system gives a window that a modal dialog blocks go to that
// dialog. Qt drops them: a key typed while the window manager still, or for a
// moment again, gives the keyboard to the window under a dialog that has just
// come (the log-in over the main window at the start) would be lost, and the
// dialog would take only the rest of what was typed.

namespace vcl {

// Once for the whole program; later calls do nothing.
void ModalTastenEinrichten();

}  // namespace vcl
