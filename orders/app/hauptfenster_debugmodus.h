#pragma once
// What the debug mode shows: the diagnostic controls of the main window and
// its dialogs follow oDebug after every switch and once at the end of start-up.

namespace kortavel {

class TForm1;

// The field entry panel of the page "Daten": one row high, and high enough
// for its state lines in debug mode.
inline constexpr int kBereichHoehe = 22;
inline constexpr int kBereichHoeheDebug = 150;

// Shows or hides every diagnostic control by oDebug, sizes the controls that
// grow for it, shows the Journal page to debug mode or right 1, and gives the
// window its plain caption back when the mode is off. In debug mode a name the
// switch cannot find on an open window is reported in a message.
void DebugmodusAnwenden(TForm1& f);

// Puts the main window's diagnostic views (the work edits, the result list and
// the order label) into a strip of their own above the status line, so that in
// debug mode they lie over no menu title or panel.
void DebugAnsichtAnlegen(TForm1& f);

}  // namespace kortavel
