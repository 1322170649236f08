// Pictures the desktop style has none for: the write tick, the four steps of
// record navigation and the HTML page, drawn on a grid of 16 units.

#include "editor/app/hauptfenster_bausteine.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace pelsamo::bau {

namespace {

const QColor kSymbolNavi(30, 80, 170);
const QColor kSymbolGruen(20, 140, 40);

// The tip lies at height 8, midway along the upright base from 3 to 13. The order of the two x
// values sets the direction: tip 3.5 with base 12.5 points left, the swapped values point right.
// Pen and brush are those the painter holds.
void SymbolDreieck(QPainter& g, qreal spitze, qreal basis) {
    g.drawPolygon(QPolygonF({QPointF(spitze, 8), QPointF(basis, 3), QPointF(basis, 13)}));
}

}  // namespace

// A symbol without a drawing here gives a null pixmap, which a caller can tell from a drawn one.
QPixmap gezeichnet(Symbol s, int size) {
    QPixmap p(size, size);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // Coordinates and pen widths below are in grid units: at size 32 the factor is 2, so x 8 lands
    // on pixel 16 and a 0.8 pen becomes 1.6 wide.
    g.scale(size / 16.0, size / 16.0);
    // These colours serve the four navigation symbols; the tick and the page set their own.
    g.setPen(QPen(kSymbolNavi.darker(130), 0.8));
    g.setBrush(kSymbolNavi);
    switch (s) {
    case Symbol::Eintragen:
        g.setPen(QPen(kSymbolGruen, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.setBrush(Qt::NoBrush);
        g.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
        break;
    case Symbol::Erster:
        g.drawRect(QRectF(2.5, 3, 2, 10));
        SymbolDreieck(g, 5.5, 13.5);
        break;
    case Symbol::Zurueck: SymbolDreieck(g, 3.5, 12.5); break;
    case Symbol::Vor: SymbolDreieck(g, 12.5, 3.5); break;
    // Mirror image of Erster about x 8: the bar from 2.5 to 4.5 becomes 11.5 to 13.5.
    case Symbol::Letzter:
        SymbolDreieck(g, 10.5, 2.5);
        g.drawRect(QRectF(11.5, 3, 2, 10));
        break;
    case Symbol::Html: {
        QPainterPath blatt;
        blatt.moveTo(2.5, 1.5);
        blatt.lineTo(10, 1.5);
        blatt.lineTo(13.5, 5);
        blatt.lineTo(13.5, 14.5);
        blatt.lineTo(2.5, 14.5);
        blatt.closeSubpath();
        g.setPen(QPen(QColor(90, 90, 90), 0.8));
        g.setBrush(Qt::white);
        g.drawPath(blatt);
        g.setPen(QPen(QColor(200, 90, 20), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.setBrush(Qt::NoBrush);
        g.drawPolyline(QPolygonF({QPointF(6, 7), QPointF(4, 9.5), QPointF(6, 12)}));
        g.drawPolyline(QPolygonF({QPointF(10, 7), QPointF(12, 9.5), QPointF(10, 12)}));
        g.drawLine(QPointF(8.8, 6.5), QPointF(7.2, 12.5));
        break;
    }
    default: return QPixmap();
    }
    return p;
}

}  // namespace pelsamo::bau
