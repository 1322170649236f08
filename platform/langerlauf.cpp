#include "platform/langerlauf.h"

#include "platform/services.h"
#include "platform/signalende.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace vcl {

LangerLauf::LangerLauf(QWidget* fenster, QWidget* stopKnopf)
    : fenster_(fenster), knopf_(stopKnopf), halten_(Eingabeschleuse::fuer(fenster)) {
    // installed after the window's queue: this filter sees the input first
    if (qApp) qApp->installEventFilter(this);
}

LangerLauf::~LangerLauf() {
    if (qApp) qApp->removeEventFilter(this);
    // the close the user asked for while the command ran comes now, with its question
    if (schliessen_ && fenster_ && !SignalEnde())
        QMetaObject::invokeMethod(fenster_.data(), [w = fenster_] { if (w) w->close(); }, Qt::QueuedConnection);
}

bool LangerLauf::weiter(int abstandMs) {
    // the first call shows the command's start at once
    if (!gestoppt_ && (!uhr_.isValid() || uhr_.elapsed() >= abstandMs)) {
        {
            const Fensterlauf lauf;
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        uhr_.start();
    }
    if (!gestoppt_ && SignalEnde()) gestoppt_ = signal_ = true;
    // the close asked meanwhile: its question now, between two steps of the command
    if (frageFaellig_ && !gestoppt_) {
        frageFaellig_ = false;
        if (frage_()) gestoppt_ = schliessen_ = bestaetigt_ = true;
    }
    return !gestoppt_;
}

bool LangerLauf::unseres(QObject* o) const {
    if (!fenster_) return false;
    if (o == fenster_->windowHandle()) return true;
    auto* w = qobject_cast<QWidget*>(o);
    return w && w->window() == fenster_;
}

bool LangerLauf::eventFilter(QObject* o, QEvent* e) {
    const QEvent::Type typ = e->type();
    switch (typ) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() != Qt::Key_Escape || !unseres(o)) return false;
            if (typ == QEvent::ShortcutOverride) {
                e->accept();
                return true;
            }
            if (typ == QEvent::KeyPress) gestoppt_ = true;
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            if (!knopf_ || !knopf_->isVisible() || !fenster_ || o != fenster_->windowHandle()) return false;
            const QPoint p = knopf_->mapFrom(fenster_.data(), static_cast<QMouseEvent*>(e)->position().toPoint());
            if (!knopf_->rect().contains(p)) {
                // the release of a press that began on the button belongs to it
                if (typ != QEvent::MouseButtonRelease || !knopfGedrueckt_) return false;
            }
            if (typ == QEvent::MouseButtonPress) knopfGedrueckt_ = true;
            if (typ == QEvent::MouseButtonRelease) {
                if (!knopfGedrueckt_) return false;
                knopfGedrueckt_ = false;
                gestoppt_ = true;
            }
            return true;
        }
        case QEvent::Close:
            if (!fenster_ || (o != fenster_.data() && o != fenster_->windowHandle())) return false;
            // the window stays while its command runs: its question comes at the command's next
            // step; without one the command stops, the close comes after it
            e->ignore();
            if (frage_ && !SignalEnde())
                frageFaellig_ = true;
            else
                gestoppt_ = schliessen_ = true;
            return true;
        default: return false;
    }
}

}  // namespace vcl
