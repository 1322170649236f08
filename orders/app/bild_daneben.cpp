/*
 * Inserts a widget after its neighbour by searching the parent's layout tree for the box holding
 * that neighbour, and falls back to plain coordinates when none is found.
 */
#include "orders/app/bild_daneben.h"

#include <QBoxLayout>
#include <QWidget>

namespace kortavel {

namespace {

// The box layout under `l` that holds `w`, and its index there.
QBoxLayout* LayoutVon(QLayout* l, QWidget* w, int& index) {
    if (!l) return nullptr;
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* item = l->itemAt(i);
        if (item->widget() == w) {
            index = i;
            // The cast gives null when the holder is no box layout, for example a grid, which
            // leads the caller to the fallback.
            return qobject_cast<QBoxLayout*>(l);
        }
        if (QBoxLayout* innen = LayoutVon(item->layout(), w, index)) return innen;
    }
    return nullptr;
}

}  // namespace

void DanebenSetzen(QWidget* nachbar, QWidget* bild) {
    if (!nachbar) return;
    QWidget* container = nachbar->parentWidget();
    bild->setParent(container);
    // Equal minimum and maximum sizes mean the neighbour's size is fixed.
    if (nachbar->minimumSize() == nachbar->maximumSize()) bild->setFixedSize(nachbar->minimumSize());
    int index = -1;
    if (QBoxLayout* box = LayoutVon(container->layout(), nachbar, index)) {
        box->insertWidget(index + 1, bild);
    } else {
        // Two pixels of gap: a neighbour at x = 10, 20 wide, puts the picture at x = 32.
        bild->setGeometry(nachbar->geometry().translated(nachbar->width() + 2, 0));
        bild->raise();
    }
}

}  // namespace kortavel
