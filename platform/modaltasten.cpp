#include "platform/modaltasten.h"

#include <QWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qwindowsysteminterface_p.h>

namespace vcl {
namespace {

class ModalTasten : public QWindowSystemEventHandler {
public:
    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent* e) override {
        if (e->type == QWindowSystemInterfacePrivate::Key) {
            auto* taste = static_cast<QWindowSystemInterfacePrivate::KeyEvent*>(e);
            QWindow* dialog = nullptr;
            // the topmost modal window that blocks the one the key was given to
            if (taste->window && QGuiApplicationPrivate::instance()->isWindowBlocked(taste->window, &dialog) && dialog)
                taste->window = dialog;
        }
        return QWindowSystemEventHandler::sendEvent(e);
    }
};

}  // namespace

void ModalTastenEinrichten() {
    if (!QGuiApplicationPrivate::instance() || QWindowSystemInterfacePrivate::eventHandler) return;
    // lives as long as the program: the window system asks it for every event up to the end
    QWindowSystemInterfacePrivate::installWindowSystemEventHandler(new ModalTasten);
}

}  // namespace vcl
