// Form defaults and events of the order list and the incoming-orders grid, and
// the two pointer labels beside the list.

#include "orders/app/hauptfenster.h"
#include "orders/orders/listengitter_zeichnen.h"

#include <QBoxLayout>

namespace kortavel {

namespace {

// The layout (directly or nested) of `oben` that holds `w`; nullptr when none.
QBoxLayout* LayoutMit(QLayout* oben, QWidget* w) {
    auto* box = qobject_cast<QBoxLayout*>(oben);
    if (!box) return nullptr;
    if (box->indexOf(w) >= 0) return box;
    for (int i = 0; i < box->count(); ++i)
        if (QLayout* innen = box->itemAt(i)->layout())
            if (QBoxLayout* gefunden = LayoutMit(innen, w)) return gefunden;
    return nullptr;
}

vcl::TLabel* ZeigerLabel(QWidget* eltern, const QString& name) {
    auto* l = new vcl::TLabel(eltern);
    l->setObjectName(name);
    l->setCaption(QStringLiteral("0"));
    l->setFontColor(vcl::clSilver);
    l->setMinimumWidth(24);
    return l;
}

}  // namespace

void TForm1::ListeGitterVerbinden() {
    for (vcl::TStringGrid* grid : {frm1_grd1_Liste, frm1_grd8_Liste}) {
        grid->DefaultDrawing = false;
        grid->setFixedRows(1);
        grid->setFixedCols(0);
        grid->setGridLines(false);
        grid->setDefaultRowHeight(17);
        grid->setRowSelect(true);
        grid->setColSizing(true);
        // a list hidden while it loads keeps its place: the page around it does not jump
        QSizePolicy platz = grid->sizePolicy();
        platz.setRetainSizeWhenHidden(true);
        grid->setSizePolicy(platz);
        grid->OnDrawCell = [this, grid](int c, int r, QPainter* p, const QRect& rect, bool markiert) {
            frm1_grd1_ListeDrawCell(grid, c, r, p, rect, markiert);
        };
        // a list read again draws only the rows in view that changed
        grid->Zeichenstand = [this] { return ListenAnsichtStand(ListenAnsichtAus(*this)); };
    }
    vcl::TStringGrid* liste = frm1_grd1_Liste;
    liste->OnSelectCell = [this](int c, int r, bool& darf) { frm1_grd1_ListeSelectCell(frm1_grd1_Liste, c, r, darf); };
    liste->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers shift) { frm1_grd1_ListeKeyDown(s, key, shift); };
    liste->OnMouseWheelDown = [this](QObject* s, Qt::KeyboardModifiers shift, const QPoint& pos, bool& erledigt) {
        frm1_grd1_ListeMouseWheelDown(s, shift, pos, erledigt);
    };
    liste->OnMouseWheelUp = [this](QObject* s, Qt::KeyboardModifiers shift, const QPoint& pos, bool& erledigt) {
        frm1_grd1_ListeMouseWheelUp(s, shift, pos, erledigt);
    };
    liste->OnMouseMove = [this](QObject* s, Qt::KeyboardModifiers shift, int x, int y) {
        frm1_grd1_ListeMouseMove(s, shift, x, y);
    };
    liste->OnMouseDown = [this](QObject* s, Qt::MouseButton b, Qt::KeyboardModifiers shift, int x, int y) {
        frm1_grd1_ListeMouseDown(s, b, shift, x, y);
    };
    liste->OnMouseUp = [this](QObject* s, Qt::MouseButton b, Qt::KeyboardModifiers shift, int x, int y) {
        frm1_grd1_ListeMouseUp(s, b, shift, x, y);
    };
    liste->OnDblClick = vcl::method(this, &TForm1::frm1_grd1_ListeDblClick);
    // the pointer labels follow the mouse without a button held
    liste->viewport()->setMouseTracking(true);

    if (!frm1_lbl1_GridC) {
        QWidget* seite = liste->parentWidget();
        frm1_lbl1_GridC = ZeigerLabel(seite, QStringLiteral("frm1_lbl1_GridC"));
        frm1_lbl1_GridR = ZeigerLabel(seite, QStringLiteral("frm1_lbl1_GridR"));
        frm1_lbl1_GridC->setHint(QStringLiteral("Spalte unter dem Mauszeiger"));
        frm1_lbl1_GridR->setHint(QStringLiteral("Zeile unter dem Mauszeiger"));
        // in the line below the list, in front of everything else there
        QBoxLayout* zeile = frm1_lbl1_InfoAkt ? LayoutMit(seite->layout(), frm1_lbl1_InfoAkt) : nullptr;
        if (zeile) {
            zeile->insertWidget(0, frm1_lbl1_GridR);
            zeile->insertWidget(0, frm1_lbl1_GridC);
        }
    }
}

}  // namespace kortavel
