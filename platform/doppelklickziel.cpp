#include "platform/doppelklickziel.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>

namespace vcl {

bool DoppelklickZiel::eventFilter(QObject* o, QEvent* e) {
    const QEvent::Type typ = e->type();
    if (typ != QEvent::MouseButtonPress && typ != QEvent::MouseButtonDblClick && typ != QEvent::MouseButtonRelease)
        return false;
    // what the window system gave, at the control it reached first (a press handed on
    // to the control's parents is no longer spontaneous)
    if (!e->spontaneous() || !o->isWidgetType()) return false;
    const auto* m = static_cast<const QMouseEvent*>(e);
    const int knopf = int(m->button());
    if (typ == QEvent::MouseButtonRelease) {
        if (knopf != verworfen_) return false;
        verworfen_ = 0;
        return true;
    }
    auto* w = static_cast<QWidget*>(o);
    // The second press of a double click, by the window system's own rule and clock:
    // the same button again, soon and near enough. Qt gives it as a double click, or
    // as a press where the window held it back and handed it on later.
    const QStyleHints* regeln = QGuiApplication::styleHints();
    const quint64 intervall = quint64(qMax(0, regeln->mouseDoubleClickInterval()));
    const QPointF ort = m->globalPosition();
    const bool zweiter = gedrueckt_ && knopf == ersterKnopf_ && m->timestamp() >= ersterZeit_ &&
                         m->timestamp() - ersterZeit_ < intervall &&
                         qAbs(ort.x() - ersterOrt_.x()) <= regeln->mouseDoubleClickDistance() &&
                         qAbs(ort.y() - ersterOrt_.y()) <= regeln->mouseDoubleClickDistance();
    if (!zweiter) {
        erster_ = w;
        gedrueckt_ = true;
        ersterKnopf_ = knopf;
        ersterZeit_ = m->timestamp();
        ersterOrt_ = ort;
        verworfen_ = 0;
        return false;
    }
    gedrueckt_ = false;  // a third press begins the next gesture
    if (erster_ == w) return false;
    verworfen_ = knopf;
    return true;
}

}  // namespace vcl
