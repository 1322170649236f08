#pragma once
// What the debug mode shows: the diagnostic controls of the main window and
// its dialogs follow oDebug after every switch and once at the end of start-up.

namespace kortavel {

class TForm1;

// Shows or hides every diagnostic control by oDebug, sizes the controls that
// grow for it, shows the Journal page to debug mode or right 1, and gives the
// window its plain caption back when the mode is off.
void DebugmodusAnwenden(TForm1& f);

}  // namespace kortavel
