// Selecting a row of the order list (marks it read, arms the change timer) and
// moving through the list with keys and the wheel, skipping hidden rows.

#include "common/dateipipe.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/textzahl.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/listengitter.h"
#include "platform/services.h"

#include <exception>

namespace kortavel {

namespace {

// Key codes as the status caption of debug mode shows them.
int TastenCode(int key) {
    switch (key) {
        case Qt::Key_PageUp: return 33;
        case Qt::Key_PageDown: return 34;
        case Qt::Key_End: return 35;
        case Qt::Key_Home: return 36;
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        default: return key;
    }
}

}  // namespace

bool ListenTaste(int key, int aktuell, int zeilen, int& start, int& schritt) {
    switch (key) {
        case Qt::Key_PageUp: start = aktuell, schritt = -10; return true;
        case Qt::Key_PageDown: start = aktuell, schritt = 10; return true;
        case Qt::Key_End: start = 0, schritt = -1; return true;
        case Qt::Key_Home: start = zeilen, schritt = 1; return true;
        case Qt::Key_Up: start = aktuell, schritt = -1; return true;
        case Qt::Key_Down: start = aktuell, schritt = 1; return true;
        default: return false;
    }
}

int ListenZeileSuchen(int start, int schritt, int zeilen, const std::function<int(int)>& hoehe) {
    const int letzte = zeilen - 1;
    if (letzte < 1 || schritt == 0) return -1;
    int zeile = start;
    bool umgebrochen = false;
    for (;;) {
        zeile += schritt;
        if (zeile > letzte || zeile < 1) {
            // a second wrap means a whole pass found no shown row
            if (umgebrochen) return -1;
            umgebrochen = true;
            zeile = zeile > letzte ? 1 : letzte;
            schritt = schritt > 0 ? 1 : -1;
        }
        if (hoehe(zeile) > 0) return zeile;
    }
}

void TForm1::frm1_grd1_ListeSelectCell(QObject* Sender, int ACol, int ARow, bool& CanSelect) {
    (void)Sender;
    (void)ACol;
    try {
        // while the list loads its rows are not yet the orders they will be
        if (ARow < 1 || (frm1_btn1_Aktuell && !frm1_btn1_Aktuell->Enabled())) return;
        const QString record = frm1_grd1_Liste->Cells(0, ARow);
        const int leseflag = ZahlOderNull(common::DateiPipe(common::kPipeLesen, feld::Leseflag, record));
        const QString nummer = common::DateiPipe(common::kPipeLesen, feld::Auftragnummer, record);
        const QString marke = u'|' + nummer + u'|';
        // An order listed as unread whose record says read (a reload from the
        // database brings the stored flag) is marked read as well.
        const bool ungelesen = !nummer.isEmpty() && zUngelesen.contains(marke);
        if (leseflag == 1 || (leseflag == 0 && ungelesen)) {
            while (!nummer.isEmpty() && zUngelesen.contains(marke)) zUngelesen.replace(marke, QStringLiteral("|"));
            const quint64 vorher = frm1_grd1_Liste->model()->stand();
            frm1_grd1_Liste->setCell(0, ARow, common::DateiPipe(common::kPipeErsetzen, feld::Leseflag, record, "0"));
            // the read mark touches neither appointment nor status: a pick of the
            // appointment page made just before still holds
            TerminVorauswahl& termine = zTerminVorauswahl;
            if (termine.da && termine.stand == vorher) termine.stand = frm1_grd1_Liste->model()->stand();
            // the mark is the row's own: its italics go
            frm1_grd1_Liste->ZeileZeichnen(ARow);
        }
        CanSelect = true;
        // a row selected here is aimed at (a reload marks its own pick after this)
        frm1_grd1_Liste->Tag = 0;
        // frm1_btn2_Aktuell's Tag is the loading mode; the change timer loads
        // whichever row is current when it fires
        frm1_tmrWechsel->Tag = 0;
        frm1_tmrWechsel->setEnabled(true);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_grd1_ListeSelectCell()"));
    }
}

void TForm1::frm1_grd1_ListeKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) {
    (void)Sender;
    (void)Shift;
    if (oDebug) setCaption(QStringLiteral("GridKey: ") + QString::number(TastenCode(Key)));
    vcl::TStringGrid* grid = frm1_grd1_Liste;
    int start = 0, schritt = 0;
    if (!ListenTaste(Key, grid->Row(), grid->RowCount(), start, schritt)) return;
    Key = 0;
    const int ziel = ListenZeileSuchen(start, schritt, grid->RowCount(), [grid](int r) { return grid->RowHeights(r); });
    if (ziel > 0) grid->setRow(ziel);
}

void TForm1::frm1_grd1_ListeMouseWheelDown(QObject* Sender, Qt::KeyboardModifiers Shift, const QPoint& MousePos,
                                           bool& Handled) {
    (void)Shift;
    (void)MousePos;
    int key = Qt::Key_Down;
    frm1_grd1_ListeKeyDown(Sender, key, Qt::NoModifier);
    Handled = false;
}

void TForm1::frm1_grd1_ListeMouseWheelUp(QObject* Sender, Qt::KeyboardModifiers Shift, const QPoint& MousePos,
                                         bool& Handled) {
    (void)Shift;
    (void)MousePos;
    int key = Qt::Key_Up;
    frm1_grd1_ListeKeyDown(Sender, key, Qt::NoModifier);
    Handled = false;
}

}  // namespace kortavel
