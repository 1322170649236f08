/*
 * An event filter on the label measures the text anew at paint time, so a resize or a new text
 * needs no further call.
 */
#include "platform/kuerzen.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>

namespace vcl {

namespace {

// Draws the label's text cut to its width where it does not fit; otherwise the label draws itself.
class Kuerzer : public QObject {
public:
    // The label, as parent, deletes the filter along with itself.
    explicit Kuerzer(QLabel* label) : QObject(label) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* label = static_cast<QLabel*>(o);
        if (e->type() != QEvent::Paint || label->wordWrap()) return false;
        const int rand = label->margin();
        const QRect r = label->contentsRect().adjusted(rand, rand, -rand, -rand);
        const QFontMetrics maass = label->fontMetrics();
        if (maass.horizontalAdvance(label->text()) <= r.width()) return false;
        QPainter p(label);
        label->style()->drawItemText(&p, r, QStyle::visualAlignment(label->layoutDirection(), label->alignment()),
                                     label->palette(), label->isEnabled(),
                                     maass.elidedText(label->text(), Qt::ElideRight, r.width()),
                                     label->foregroundRole());
        // True stops the label's own painting, which would draw the full text over the cut one.
        return true;
    }
};

}  // namespace

void AmEndeKuerzen(QLabel* label) {
    // 0 would count as unset, and a layout would then take the minimum from the label's size hint,
    // which grows with the text.
    label->setMinimumWidth(1);
    label->installEventFilter(new Kuerzer(label));
}

}  // namespace vcl
