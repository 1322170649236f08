// Moving through the order list over the rows the status view or the filter
// hid, and the navigation images of the list, the editor grid and the
// last-orders list.

#include <exception>

#include "common/gridfunktionen.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/listengitter.h"
#include "platform/services.h"

namespace kortavel {

int TForm1::SichtbareZeile(int start, int schritt) const {
    const vcl::TStringGrid* grid = frm1_grd1_Liste;
    return ListenZeileSuchen(start, schritt, grid->RowCount(), [grid](int zeile) { return grid->RowHeights(zeile); });
}

void TForm1::frm1_imgListeAnfangClick(QObject* Sender) {
    (void)Sender;
    try {
        const int zeile = SichtbareZeile(0, 1);
        if (zeile < 1) return;
        frm1_grd1_Liste->setTopRow(zeile);
        frm1_grd1_Liste->setCurrent(0, zeile);
        bool darf = true;
        frm1_grd1_ListeSelectCell(frm1_grd1_Liste, 0, zeile, darf);
        frm1_tmrWechsel->setEnabled(true);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_imgListeAnfangClick()", vcl::mbOK);
    }
}

void TForm1::frm1_img1_ListeEndeClick(QObject* Sender) {
    (void)Sender;
    common::GridFunktionen(31, 1, QString(), frm1_grd1_Liste);
}

void TForm1::frm1_img1_MarkiertenClick(QObject* Sender) {
    (void)Sender;
    const int t = frm1_img1_Markierten->takeTag();
    common::GridFunktionen(30, t == 1 ? 0 : 1, QString(), frm1_grd1_Liste);
}

void TForm1::frm1_imgLastSchereClick(QObject* Sender) {
    (void)Sender;
    frm1_lbLastAuf->Clear();
}

}  // namespace kortavel
