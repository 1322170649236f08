// Draws the three order data grids as DatenZelleEntscheiden decides and binds
// their events. The grids keep only the record in cell (1,0); every text is
// derived while drawing.

#include <QHeaderView>
#include <QFont>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <exception>

#include "common/dateipipe.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftrag_zeichen.h"
#include "orders/orders/datengitter.h"
#include "platform/services.h"
#include "platform/umbruch.h"

namespace kortavel {

namespace {

// Sets up the three order grids, connects the window's events and paints each cell.
// DatenGitterVerbinden has to run before the grids can draw, since GitterEinrichten turns their
// default drawing off and the handlers are bound there. For each cell frm1_grdAuftragDrawCell
// finds the field of the row, gathers the window options, asks DatenZelleEntscheiden for the look
// and puts it on the canvas. WertHinweis derives its tooltip from the same record, so a changed
// record needs no other update than a repaint.
void GitterEinrichten(vcl::TStringGrid* g, int zeilen, int hoehe, int pixel) {
    g->setColCount(2);
    g->setRowCount(zeilen);
    g->setFixedRows(0);
    g->setFixedCols(1);
    g->setDefaultRowHeight(hoehe);
    // All rows start at the default height, because the painter recognises a tall row by its
    // difference from that default.
    for (int r = 0; r < zeilen; ++r) g->setRowHeight(r, hoehe);
    g->setGridLines(false);
    g->DefaultDrawing = false;
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    // The value column takes the remaining width, so only the title column needs a width of its
    // own.
    g->horizontalHeader()->setStretchLastSection(true);
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPixelSize(pixel);
    g->setFont(schrift);
}

// The displayed order's values are cut to the narrow panel: the pointer over a
// value shows it whole.
class WertHinweis : public QObject {
public:
    // The grid is the parent and deletes this object with itself. The filter sits on the viewport
    // because a scroll area receives its mouse and tooltip events there.
    explicit WertHinweis(vcl::TStringGrid* grid) : QObject(grid), grid_(grid) {
        grid->viewport()->installEventFilter(this);
    }
    // Returning false passes other events on to the grid; true marks the tooltip as handled.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::ToolTip) return false;
        const auto* hilfe = static_cast<QHelpEvent*>(e);
        const int zeile = grid_->RowAt(hilfe->pos().y());
        // Stays empty over the title column and where no row is found, which hides a tooltip still
        // on screen.
        QString wert;
        if (zeile >= 0 && grid_->ColAt(hilfe->pos().x()) == 1)
            wert = FeldGezeigt(DatenFeld(kFelderAnzeige, zeile),
                               common::DateiPipe(common::kPipeLesen, DatenFeld(kFelderAnzeige, zeile), grid_->Cells(1, 0)))
                       .trimmed()
                       .replace(QChar(0x8F), u'\n')
                       .remove(QChar(0x90));
        if (wert.isEmpty()) QToolTip::hideText();
        else QToolTip::showText(hilfe->globalPos(), wert.left(600), grid_->viewport());
        return true;
    }

private:
    vcl::TStringGrid* grid_;
};

}  // namespace

// Has to stay in step with frm1_grdAuftragDrawCell, which adds the blank and the pixel counted
// here. An advance of 90 pixels gives 92.
int DatenTitelBreite(const QFont& schrift, const QString& titel) {
    // the painter starts one pixel in and puts a blank before the title; one pixel stays free on the right
    return QFontMetrics(schrift).horizontalAdvance(u' ' + titel) + 2;
}

void TForm1::DatenGitterVerbinden() {
    GitterEinrichten(frm1_grdAuftrag, 28, 17, 11);
    frm1_grdAuftrag->setColWidth(0, kTitelBreiteAnzeige);
    new WertHinweis(frm1_grdAuftrag);
    GitterEinrichten(frm1_grd2_AuftragO, 6, 17, 12);
    GitterEinrichten(frm1_grd2_Auftrag, 30, 19, 12);
    // This row is taller than the default of 19, yet its text is not wrapped:
    // DatenZelleEntscheiden allows wrapping only in the displayed order.
    frm1_grd2_Auftrag->setRowHeight(3, 30);

    for (vcl::TStringGrid* g : {frm1_grdAuftrag, frm1_grd2_AuftragO, frm1_grd2_Auftrag}) {
        // g is captured by value, since the handler outlives the loop variable. The handler also
        // reorders the arguments, passing the selection state last.
        g->OnDrawCell = [this, g](int c, int r, QPainter* p, const QRect& rect, bool sel) {
            frm1_grdAuftragDrawCell(g, c, r, p, rect, sel);
        };
        g->OnMouseWheelDown = [this](QObject* s, Qt::KeyboardModifiers k, const QPoint& pos, bool& h) {
            frm1_grdAuftragMouseWheel(s, k, pos, h);
        };
        // Copies the handler assigned just above, so it has to come after it.
        g->OnMouseWheelUp = g->OnMouseWheelDown;
    }
    frm1_grdAuftrag->OnSelectCell = [this](int c, int r, bool& can) {
        frm1_grdAuftragSelectCell(frm1_grdAuftrag, c, r, can);
    };
    frm1_grd2_AuftragO->OnSelectCell = [this](int c, int r, bool& can) {
        frm1_grd2_AuftragOSelectCell(frm1_grd2_AuftragO, c, r, can);
    };
    frm1_grd2_Auftrag->OnSelectCell = [this](int c, int r, bool& can) {
        frm1_grd2_AuftragSelectCell(frm1_grd2_Auftrag, c, r, can);
    };

    frm1_btn2_Aktuell->OnClick = vcl::method(this, &TForm1::frm1_btn2_AktuellClick);
    frm1_btn3_Aktuell->OnClick = vcl::method(this, &TForm1::frm1_btn3_AktuellClick);
    frm1_btn2_Eingabe->OnClick = vcl::method(this, &TForm1::frm1_btn2_EingabeClick);
    frm1_img1_Erledigt->OnClick = vcl::method(this, &TForm1::frm1_img1_ErledigtClick);
    frm1_tmrEingabe->OnTimer = vcl::method(this, &TForm1::frm1_tmrEingabeTimer);
    frm1_btn2_BereichOK->OnClick = vcl::method(this, &TForm1::frm1_btn2_BereichOKClick);
    // The image and the button share one handler, so both ways of confirming behave alike; the
    // cancel pair below does the same.
    frm1_img2_BereichOK->OnClick = vcl::method(this, &TForm1::frm1_btn2_BereichOKClick);
    frm1_btn2_BereichCancel->OnClick = vcl::method(this, &TForm1::frm1_btn2_BereichCancelClick);
    frm1_img2_BereichCancel->OnClick = vcl::method(this, &TForm1::frm1_btn2_BereichCancelClick);
    frm1_img2_BereichEdit->OnClick = vcl::method(this, &TForm1::frm1_img2_BereichEditClick);
    frm1_cb2_Bereich->OnKeyPress = [this](QObject* s, QChar& k) { frm1_cb2_BereichKeyPress(s, k); };
    frm1_img2_Undo->OnMouseDown = [this](QObject* s, Qt::MouseButton b, Qt::KeyboardModifiers k, int x, int y) {
        frm1_img2_UndoMouseDown(s, b, k, x, y);
    };
}

void TForm1::frm1_grdAuftragMouseWheel(QObject*, Qt::KeyboardModifiers, const QPoint&, bool& Handled) {
    Handled = true;  // these grids never scroll or move their selection by the wheel
}

// Derives everything anew for each cell, then paints from back to front: ground, picture, ground
// behind the text, text. Each step moves the left edge of r, so their order cannot be changed
// freely.
void TForm1::frm1_grdAuftragDrawCell(QObject* Sender, int ACol, int ARow, QPainter* Canvas, const QRect& Rect, bool) {
    try {
        auto* grid = qobject_cast<vcl::TStringGrid*>(Sender);
        if (!grid || !Canvas) return;
        // A grid that is neither of the first two is treated as the edit grid and takes its fields
        // from zFeldAuftrD.
        const DatenGitter art = grid == frm1_grdAuftrag     ? DatenGitter::Anzeige
                                : grid == frm1_grd2_AuftragO ? DatenGitter::Oben
                                                             : DatenGitter::Unten;
        const QString liste = art == DatenGitter::Anzeige ? kFelderAnzeige
                              : art == DatenGitter::Oben  ? kFelderObenZeichnen
                                                          : zFeldAuftrD;
        const int feldNr = DatenFeld(liste, ARow);
        const QString record = grid->Cells(1, 0);

        DatenAnsicht a;
        a.zTAuftrag = zTAuftrag;
        a.zStandortListe = zStandortListe;
        a.lzStatus = lzStatus;
        a.oDebug = oDebug;
        a.oAufFarbe = oAufFarbe;
        a.oHoeheTxt = oHoeheTxt;
        a.oTerminF = oTerminF;
        a.oBold_A2 = oBold_A2;
        a.oBold_B2 = oBold_B2;
        a.oStandorte = oStandorte;
        a.letzteSichtbar = frm1_panLastAuf && frm1_panLastAuf->Visible();
        a.bildAnzahl = frm1_imgSymboleS->Count();
        const bool hoch = grid->RowHeights(ARow) != grid->DefaultRowHeight();
        const DatenZelle z =
            DatenZelleEntscheiden(a, art, record, ARow, feldNr, ACol, grid->isEnabled(), hoch, vcl::Now());

        // The age label is refreshed as a side effect of drawing the value of field 3. The kind of
        // grid is not tested, so the label follows whichever such cell was drawn last.
        if (ACol == 1 && feldNr == 3 && frm1_lbl2_Tage) {
            const AlterAnzeige alter = AlterEntscheiden(record);
            frm1_lbl2_Tage->setCaption(alter.text);
            frm1_lbl2_Tage->setColor(alter.grund);
            frm1_lbl2_Tage->setFontColor(alter.schrift);
        }

        // The rectangle is limited both by the height of the row and by the cell passed in.
        QRect r(Rect.left(), Rect.top(), Rect.width(), grid->RowHeights(ARow));
        r = r.intersected(Rect);
        Canvas->save();
        Canvas->setClipRect(r);
        // With weissUnterBild the whole cell turns white first and the colour follows after the
        // indent: with einzug 22, the first 22 pixels stay white behind the picture.
        if (z.weissUnterBild) Canvas->fillRect(r, vcl::toQColor(vcl::clWhite));
        else Canvas->fillRect(r, vcl::toQColor(z.grund));
        if (z.bild >= 0) frm1_imgSymboleS->Draw(Canvas, r.left() + 2, r.top() + z.bildY, z.bild);
        if (z.bildGross >= 0) frm1_imgSymbole->Draw(Canvas, r.left() + 2, r.top() + 2, z.bildGross);
        r.setLeft(r.left() + z.einzug);
        if (z.weissUnterBild) Canvas->fillRect(r, vcl::toQColor(z.grund));
        r.setLeft(r.left() + 1);
        QFont schrift = grid->font();
        schrift.setBold(z.fett);
        Canvas->setFont(schrift);
        Canvas->setPen(vcl::toQColor(z.schrift));
        QString text = u' ' + z.text;
        // the value column is far wider than the panel: wrap and elide at the visible edge,
        // so that a value too long for the panel shows it ends in "…" instead of simply stopping
        if (ACol == 1) r.setRight(qMin(r.right(), grid->viewport()->width() - 2));
        // The text is cut to what fits while it still holds carriage returns; these then become
        // line feeds, at which drawText breaks the line.
        if (z.mehrzeilig && ACol == 1)
            Canvas->drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                             vcl::SichtbarerAnfang(text, Canvas->fontMetrics(), r.size()).replace(u'\r', u'\n'));
        else if (z.mehrzeilig)
            Canvas->drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        else {
            // Titles are not elided; their column is meant to be wide enough, and the clip
            // rectangle cuts what is not.
            if (ACol == 1) text = Canvas->fontMetrics().elidedText(text, Qt::ElideRight, r.width());
            Canvas->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        }
        // Undoes the clip, font and pen set since save, so the next cell starts with a clean
        // painter.
        Canvas->restore();
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_grdAuftragDrawCell()"));
    }
}

}  // namespace kortavel
