#pragma once
// Placing a small picture right beside a control that already sits in a row.

class QWidget;

namespace kortavel {

// `bild` goes right after `nachbar` in the box layout that holds it (at the
// neighbour's size when that is fixed); without such a layout, just right of it.
void DanebenSetzen(QWidget* nachbar, QWidget* bild);

}  // namespace kortavel
