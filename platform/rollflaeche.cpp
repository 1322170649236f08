#include "platform/rollflaeche.h"

#include <QLayout>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/fenstereinstellungen.h"
#include "platform/services.h"

namespace vcl {

Rollflaeche::Rollflaeche(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("Rollflaeche"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // no stop of its own for Tab or a click: the keyboard stays with the controls
    setFocusPolicy(Qt::NoFocus);
    // the window's own colour shows through, as without the scrolling
    viewport()->setAutoFillBackground(false);
}

QSize Rollflaeche::minimumSizeHint() const {
    if (!widget()) return QScrollArea::minimumSizeHint();
    const QSize inhalt = widget()->minimumSizeHint().expandedTo(widget()->minimumSize());
    // On a screen with room for the content nothing scrolls; on a smaller one the
    // window goes down to the screen's room, however small: a window larger than
    // the screen would put its controls out of reach of every scroll bar.
    const QSize raum = SchirmInnen(services().ScreenSize());
    if (raum.width() <= 0 || raum.height() <= 0) return inhalt;
    return inhalt.boundedTo(raum);
}

QSize Rollflaeche::sizeHint() const {
    // as large as the content wants: a scroll bar only where the window is smaller
    if (!widget()) return QScrollArea::sizeHint();
    return widget()->sizeHint().expandedTo(widget()->minimumSizeHint());
}

Rollflaeche* Rollbar(QWidget* inhalt) {
    QWidget* eltern = inhalt->parentWidget();
    auto* rolle = new Rollflaeche(eltern);
    if (eltern && eltern->layout()) delete eltern->layout()->replaceWidget(inhalt, rolle);
    rolle->setWidget(inhalt);
    return rolle;
}

Rollflaeche* InhaltRollbar(QWidget* fenster) {
    auto* inhalt = new QWidget;
    inhalt->setObjectName(QStringLiteral("Inhalt"));
    // the layout leaves the window with its controls
    if (QLayout* l = fenster->layout()) inhalt->setLayout(l);
    auto* rolle = new Rollflaeche(fenster);
    rolle->setWidget(inhalt);
    auto* ganz = new QVBoxLayout(fenster);
    ganz->setContentsMargins(0, 0, 0, 0);
    ganz->addWidget(rolle);
    return rolle;
}

namespace {
// The part of `w` that no container up to its window cuts off.
QRect SichtbarerTeil(const QWidget* w) {
    QRect teil = w->rect();
    for (const QWidget* p = w->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget())
        teil &= QRect(w->mapFrom(p, QPoint(0, 0)), p->size());
    return teil;
}
}  // namespace

void InSichtStellen(QWidget* panel, const QPoint& stelle) {
    // squeezed below what its controls need, its layout would lay them over each other
    panel->resize(panel->size().expandedTo(panel->minimumSizeHint()));
    const QWidget* eltern = panel->parentWidget();
    QRect sicht = eltern ? SichtbarerTeil(eltern) : QRect();
    if (sicht.isEmpty()) {
        panel->move(stelle);
        return;
    }
    panel->move(qMax(sicht.left(), qMin(stelle.x(), sicht.right() + 1 - panel->width())),
                qMax(sicht.top(), qMin(stelle.y(), sicht.bottom() + 1 - panel->height())));
    // wider or higher than that part: the content scrolls as far as the panel needs
    for (QWidget* p = panel->parentWidget(); p && SichtbarerTeil(panel) != panel->rect(); p = p->parentWidget())
        if (auto* rolle = qobject_cast<QScrollArea*>(p)) rolle->ensureWidgetVisible(panel, 0, 0);
}

}  // namespace vcl
