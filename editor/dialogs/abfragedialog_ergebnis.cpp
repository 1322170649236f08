// Painting of the result grid: every row keeps its record of carried values in
// column 0, the column titles are the record in cell (0, 0); cell (c, r) shows field c.

#include "editor/dialogs/abfragedialog.h"

#include "common/maincontext.h"
#include "common/pipefeld.h"
#include "common/wertweg.h"
#include "editor/app/hauptfenster_datensaetze.h"
#include "platform/sysutils.h"

#include <QPainter>

namespace pelsamo {

// Turns off the grid's own drawing and hands each cell to ErgebnisZelleMalen, which then has to
// paint background, lines and text itself.
void TForm7::ErgebnisMalerBinden() {
    frm7_grd2_Daten->DefaultDrawing = false;
    frm7_grd2_Daten->OnDrawCell = [this](int col, int row, QPainter* p, const QRect& r, bool selected) {
        ErgebnisZelleMalen(col, row, p, r, selected);
    };
}

// Picks text and colours by kind of cell, then paints in layers: background, lines, text, sort
// arrow, selection frame. Later layers cover earlier ones, so the order matters.
void TForm7::ErgebnisZelleMalen(int col, int row, QPainter* p, const QRect& rect, bool selected) {
    if (rect.width() <= 0 || rect.height() <= 0) return;
    const vcl::TStringGrid* g = frm7_grd2_Daten;
    const bool kopf = row == 0, nummer = col == 0;
    // the fields are carried values: shown as the editor shows every value
    auto feld = [](const QString& record, int n) {
        return vcl::TrimCtl(common::WertAnzeige(common::PipeFeld(record, n)));
    };

    int grund = vcl::clWhite, schrift = vcl::clBlack, linie = 15780518;
    QString text;
    bool null = false;  // drawn as every grid of database values draws NULL
    if (kopf) {
        grund = 15780518;
        linie = vcl::clBlue;
        if (nummer) {
            text = "Nr.";
        } else {
            text = feld(g->Cells(0, 0), col);
            // columns the search compares stand out
            const QString gesucht = "|" + Gewaehlt(frm7_cb1_Feld1) + "|" + Gewaehlt(frm7_cb1_Feld2) + "|" +
                                    Gewaehlt(frm7_cb1_Feld3) + "|" + Gewaehlt(frm7_cb1_FeldDate) + "|" +
                                    Gewaehlt(frm7_cb1_FeldTime) + "||";
            // The bars around the names force whole matches: a column "Nam" is not found in
            // "|Name|". Empty titles are left out because boxes without a choice can leave "||" in
            // the string. The boxes are read while painting, so the marking follows the present
            // choice, not the statement that was sent.
            if (!text.isEmpty() && gesucht.contains("|" + text.trimmed() + "|")) {
                grund = vcl::clLime;
                schrift = vcl::clGreen;
            }
        }
    } else if (nummer) {
        grund = 15663086;
        linie = vcl::clGreen;
        text = QString::number(row);
    } else {
        const QString record = g->Cells(0, row);
        text = feld(record, col);
        // Asked of the carried field itself, since text has already been converted for display.
        null = common::WertIstNull(common::PipeFeld(record, col));
        if (row % 2 == 0 && oZeileOddSQL) grund = 15658734;
    }
    // Comes after the colours are chosen so that it overrides them for titles and row numbers as
    // well; the line colour stays.
    if (!g->isEnabled()) {
        grund = vcl::clWhite;
        schrift = vcl::clGray;
    }
    // Title and number cells end one pixel earlier: a cell from x = 0 with width 45 has its right
    // line at 43 instead of 44.
    QRect r = rect;
    if (kopf || nummer) r.setRight(r.right() - 1);
    p->fillRect(r, vcl::toQColor(grund));
    p->setPen(vcl::toQColor(linie));
    if (oRahmenZSQL || kopf || nummer) p->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    if (oRahmenSSQL || kopf || nummer) p->drawLine(r.right(), r.top(), r.right(), r.bottom());
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    f.setItalic(null);
    p->setFont(f);
    p->setPen(null && g->isEnabled() ? kNullFarbe : vcl::toQColor(schrift));
    p->drawText(r.adjusted(1, -1, -2, -1), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                " " + ZellenText(text));
    // the sorted column's title shows the direction
    if (kopf && col >= 1 && col == iSortSpalteSQL) {
        if (const common::MainContext* m = common::Main(); m && m->frm1_imgSymbole) {
            // The icon is a square 3 pixels lower than the cell. In a title 20 high and 100 wide
            // it is 17 wide and covers x = 82 to 98, leaving the last pixel free.
            const int h = qMax(1, rect.height() - 3);
            const QPixmap bild = m->frm1_imgSymbole->GetBitmap(oSortAbsteigendSQL ? 24 : 23);
            if (!bild.isNull()) p->drawPixmap(QRect(rect.right() + 1 - 18, rect.top() + 1, h, h), bild);
        }
    }
    if (selected && !kopf) {
        p->setPen(vcl::toQColor(vcl::clRed));
        // A one pixel pen draws a rectangle one pixel wider and higher than its size, so it is
        // shrunk to keep the frame inside the cell.
        p->drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

}  // namespace pelsamo
