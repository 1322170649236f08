#pragma once
// The clipboard's text in a window of the program itself, for the clipboard
// commands of both programs' windows and dialogs.

class QWidget;

namespace common {

// Shows the clipboard's current text in the program's one clipboard window,
// refreshed and brought to the front on every call. The window belongs to
// `owner`, the window that asked: opened from a modal dialog it stays usable
// beside that dialog. Returns the window.
QWidget* ZwischenablageZeigen(QWidget* owner);

}  // namespace common
