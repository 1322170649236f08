// Painting the records grid: the look of a cell is decided by GitterZelle, the
// painter below only applies it.

#include "editor/app/hauptfenster.h"
#include "editor/app/hauptfenster_datensaetze.h"

#include "common/pipefeld.h"
#include "common/wertweg.h"
#include "platform/sysutils.h"

#include <QPainter>

namespace pelsamo {

// Works out and paints one cell of a grid whose rows are pipe-separated records. The draw handler
// fetches the row's record, has text, colours, lines and marks gathered in a ZellBild, and paints
// fill, lines and text from that. The sort mark and the red selection frame follow last, so they
// lie on top. Row 0 is the heading and column 0 the row number.
QString ZellenText(const QString& wert) {
    if (wert.size() <= kZellenZeichen) return wert;
    // When the last unit kept is a high surrogate the text ends one unit earlier, as the cut would
    // otherwise leave half a character.
    return wert.left(wert[kZellenZeichen - 1].isHighSurrogate() ? kZellenZeichen - 1 : kZellenZeichen);
}

ZellBild GitterZelle(int spalte, int zeile, const QString& record, bool aktiv, bool markiert, const GitterAnsicht& a) {
    ZellBild z;
    const QStringView feld = common::PipeFeld(record, spalte);
    z.text = vcl::TrimCtl(ZellenText(common::WertAnzeige(feld)));
    if (spalte == 0) z.text = zeile == 0 ? QStringLiteral("Nr.") : QString::number(zeile);
    z.kursiv = zeile > 0 && spalte > 0 && common::WertIstNull(feld);
    if (z.kursiv) z.schrift = kNullFarbe;
    // A disabled grid leaves here: grey also replaces the NULL colour, and fill, lines and marks
    // keep the defaults of ZellBild.
    if (!aktiv) {
        z.schrift = QColor(128, 128, 128);
        return z;
    }
    if (zeile == 0) {
        z.hintergrund = QColor(166, 202, 240);
        z.linie = QColor(0, 0, 255);
        z.rechtsEinwaerts = true;
        // 1 stands for ascending, 2 for descending; a sort column of 0 marks nothing.
        if (spalte > 0 && spalte == a.sortSpalte) z.sortMarke = a.absteigend ? 2 : 1;
    } else if (spalte == 0) {
        z.hintergrund = QColor(221, 238, 255);
        z.schrift = QColor(0, 0, 128);
        z.linie = QColor(0, 128, 0);
        z.rechtsEinwaerts = true;
    } else {
        if (a.zeilenFarbig && zeile % 2 == 0) z.hintergrund = QColor(238, 238, 238);
        z.markiert = markiert;
    }
    const bool fest = zeile == 0 || spalte == 0;
    z.linieUnten = a.rahmenZeilen || fest;
    z.linieRechts = a.rahmenSpalten || fest;
    return z;
}

void ZelleMalen(QPainter* p, const QRect& rect, const ZellBild& z) {
    QRect r = rect;
    if (z.rechtsEinwaerts) r.setRight(r.right() - 1);
    // The fill takes the full rect, not the narrowed r: with left 0 and width 50 an inset line
    // stands at x = 48 and column 49 still gets the background.
    p->fillRect(rect, z.hintergrund);
    p->setPen(z.linie);
    if (z.linieUnten) p->drawLine(r.left(), r.bottom(), r.right() - 1, r.bottom());
    if (z.linieRechts) p->drawLine(r.right(), r.top(), r.right(), r.bottom());
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    f.setItalic(z.kursiv);
    p->setFont(f);
    p->setPen(z.schrift);
    p->drawText(r.adjusted(1, -1, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                QStringLiteral(" ") + z.text);
}

void TForm1::frm1_grd6_InhaltDrawCell(int ACol, int ARow, QPainter* Canvas, const QRect& Rect, bool Selected) {
    vcl::TStringGrid* g = frm1_grd6_Inhalt;
    if (Rect.width() <= 0 || Rect.height() <= 0) return;
    const GitterAnsicht ansicht{oRahmenSInhalt, oRahmenZInhalt, oZeileOddInhalt, iSortSpalte, oSortAbsteigend};
    // Column 0 of the grid holds the whole record of a row; ACol only picks the field within it.
    const ZellBild z = GitterZelle(ACol, ARow, g->Cells(0, ARow), g->Enabled(), Selected, ansicht);

    ZelleMalen(Canvas, Rect, z);

    if (z.sortMarke != 0) {
        const QRect innen = Rect.adjusted(1, 1, -2, -2);
        const QColor farbe = z.sortMarke == 2 ? QColor(255, 0, 0) : QColor(0, 0, 255);
        const QPixmap bild = frm1_imgSymbole->GetBitmap(z.sortMarke == 2 ? 24 : 23);
        if (!bild.isNull()) {
            const int h = qMax(1, g->RowHeights(0) - 3);
            Canvas->drawPixmap(QRect(innen.right() - 15, Rect.top() + 1, h, h), bild);
        }
        Canvas->setPen(farbe);
        Canvas->setBrush(Qt::NoBrush);
        Canvas->drawRect(innen);
    }
    if (z.markiert) {
        Canvas->setPen(QColor(255, 0, 0));
        Canvas->setBrush(Qt::NoBrush);
        // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's width and
        // height, hence the -1.
        Canvas->drawRect(Rect.adjusted(0, 0, -1, -1));
    }
}

}  // namespace pelsamo
