#pragma once
// Where a page's help picture goes: the first spot, from the top right corner
// leftwards and then downwards, that covers none of the page's controls.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace kortavel {

// Top left corner of the picture on a page of size `seite`; `belegt` are the
// controls' rectangles in page coordinates. With no free spot the top right corner.
QPoint HilfeBildStelle(QSize seite, QSize bild, const QList<QRect>& belegt, int rand = 4);

// The rectangles of the controls a user reads or clicks on `seite` (page
// coordinates), leaving out `ausser` and plain containers.
QList<QRect> BelegteFlaechen(const QWidget* seite, const QWidget* ausser);

}  // namespace kortavel
