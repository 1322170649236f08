/*
 * Finds a place for a help picture that hides no control of its page. BelegteFlaechen walks the
 * widget tree and gathers the controls' rectangles in page coordinates; HilfeBildStelle then tests
 * positions against them. The second works on plain rectangles and needs no widgets.
 */
#include "orders/config/hilfebild_stelle.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabBar>
#include <QWidget>

namespace kortavel {

namespace {

bool HilfeStelleFrei(const QRect& r, const QList<QRect>& belegt) {
    for (const QRect& b : belegt)
        if (b.intersects(r)) return false;
    return true;
}

bool IstBedienelement(const QWidget* w) {
    // A label with neither text nor picture shows nothing, so the picture may cover it.
    if (auto* l = qobject_cast<const QLabel*>(w)) return !l->text().isEmpty() || !l->pixmap().isNull();
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QProgressBar*>(w) || qobject_cast<const QTabBar*>(w);
}

void HilfeFlaechenSammeln(const QWidget* seite, const QWidget* w, const QWidget* ausser, QList<QRect>& belegt) {
    for (QObject* o : w->children()) {
        auto* kind = qobject_cast<QWidget*>(o);
        // isHidden is true only for widgets hidden themselves, so controls still count while the
        // page as a whole is not yet shown.
        if (!kind || kind == ausser || kind->isHidden() || kind->isWindow()) continue;
        // A control is taken whole and not searched further; a container adds no rectangle, only
        // those of the controls inside it.
        if (IstBedienelement(kind))
            belegt << QRect(kind->mapTo(seite, QPoint(0, 0)), kind->size());  // a list's scroll bars included
        else
            HilfeFlaechenSammeln(seite, kind, ausser, belegt);
    }
}

}  // namespace

QPoint HilfeBildStelle(QSize seite, QSize bild, const QList<QRect>& belegt, int rand) {
    const QPoint ecke(seite.width() - bild.width() - rand, rand);
    // Steps by 2 pixels, rows outermost. For a 200x150 page, a 50x40 picture and margin 4, x runs
    // from 146 down to 4 and y from 4 to 106. A picture too large for the page skips the loops and
    // gets the corner.
    for (int y = rand; y + bild.height() + rand <= seite.height(); y += 2)
        for (int x = ecke.x(); x >= rand; x -= 2) {
            const QRect r(QPoint(x, y), bild);
            // a little air around the picture, so it does not touch a control
            if (HilfeStelleFrei(r.adjusted(-2, -2, 2, 2), belegt)) return r.topLeft();
        }
    return ecke;
}

QList<QRect> BelegteFlaechen(const QWidget* seite, const QWidget* ausser) {
    QList<QRect> belegt;
    if (seite) HilfeFlaechenSammeln(seite, seite, ausser, belegt);
    return belegt;
}

}  // namespace kortavel
