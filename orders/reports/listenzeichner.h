#pragma once
// Owner drawing of a drop-down list: a handler of the dialog draws each item of
// the open list and the chosen item in the closed box, as the dialogs' lists
// with their own colours and symbols need it.

#include <QRect>

#include <functional>

class QComboBox;
class QPainter;

namespace kortavel {

// (item index, painter, item rectangle, selected)
using EintragZeichnen = std::function<void(int, QPainter*, const QRect&, bool)>;

// Binds `zeichnen` to `box` (a list without free text); the binding lives as long as the box.
void ListeSelbstZeichnen(QComboBox* box, EintragZeichnen zeichnen);

}  // namespace kortavel
