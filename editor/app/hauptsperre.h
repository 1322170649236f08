#pragma once
// While one of the editor's dialogs is open the main window takes no input.
// Its menu bar and client area are disabled, not the window itself: Qt would
// disable the dialogs the window owns along with it.

#include <QMainWindow>
#include <QMenuBar>

namespace pelsamo {

inline void HauptfensterSperren(QMainWindow* w, bool gesperrt) {
    if (!w) return;
    for (QWidget* kind : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!kind->isWindow()) kind->setEnabled(!gesperrt);
}

inline bool HauptfensterGesperrt(const QMainWindow* w) {
    return w && !w->centralWidget()->isEnabled() && !w->menuBar()->isEnabled();
}

}  // namespace pelsamo
