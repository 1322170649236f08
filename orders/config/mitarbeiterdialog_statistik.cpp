// The employee dialog's statistics: the orders of the main list per employee and status.
#include <QHash>
#include <QPainter>

#include "orders/app/hauptfenster.h"
#include "orders/config/mitarbeiterdialog.h"
#include "orders/config/mitarbeiterdialog_intern.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/mitarbeitertabelle.h"
#include "orders/orders/statustexte.h"
#include "platform/services.h"
#include "common/pipefeld.h"

namespace kortavel {

using namespace form10;

// Works on its arguments alone, without the dialog. The result has one row per entry of namen, in
// the same order, so an index into one is valid for the other. versteckte lets hidden orders
// count, zugeordnet lets assigned employees count besides the acceptor.
StatistikErgebnis MitarbeiterStatistik(const QStringList& namen, const std::vector<StatistikAuftrag>& auftraege,
                                      bool zugeordnet, bool versteckte) {
    StatistikErgebnis e;
    e.zeilen.resize(size_t(namen.size()));
    // one lookup table for the whole list: the first employee of each name, case ignored
    QHash<QString, int> index;
    for (int i = 0; i < namen.size(); ++i) {
        e.zeilen[size_t(i)].name = namen.at(i);
        const QString schluessel = namen.at(i).toCaseFolded();
        // If a name is listed twice, only its first row collects orders; the later one gets none.
        if (!index.contains(schluessel)) index.insert(schluessel, i);
    }
    for (const StatistikAuftrag& a : auftraege) {
        if (a.record.isEmpty() || (a.versteckt && !versteckte)) continue;
        // whole names, each once: an acceptor who is assigned as well counts once
        QStringList beteiligt;
        // Splits a field into names and keeps those not yet collected for this order. The list
        // starts afresh with each order.
        auto dazu = [&beteiligt](const QString& text) {
            for (const QString& n : MitarbeiterNamen(text))
                if (NamenIndex(beteiligt, n) < 0) beteiligt.append(n);
        };
        if (zugeordnet) dazu(common::FeldRoh(a.record, feld::Zugeordnet));
        dazu(common::FeldRoh(a.record, feld::Annahme));
        const int k = StatusTexte(kStatusPosition, 0, common::FeldRoh(a.record, feld::Status));
        for (const QString& n : beteiligt) {
            const auto gefunden = index.constFind(n.toCaseFolded());
            // People named in an order but missing from the employee list are passed over, also in
            // the total.
            if (gefunden == index.constEnd()) continue;
            const int i = gefunden.value();
            // The total counts pairs of employee and order, not orders: one order with two listed
            // people adds 2. It also rises when the status has no position from 0 to 7, so it can
            // exceed the sum of the columns.
            ++e.treffer;
            if (k >= 0 && k < 8) ++e.zeilen[size_t(i)].anzahl[k];
        }
    }
    return e;
}

// Collects names and orders from the two grids, has MitarbeiterStatistik count them and fills the
// statistics grid. The grid and its options are hidden meanwhile.
void TForm10::frm10_btn4_AktuellClick(QObject*) {
    try {
        setCursor(Qt::WaitCursor);
        frm10_clb4_Optionen->hide();
        frm10_grd4_Statistik->hide();
        // Fewer than two rows means just the header, so the employee list is loaded first. The
        // statistics page is then put in front again.
        if (frm10_grd1_Liste->RowCount() < 2) {
            frm10_btn1_AktuellClick(nullptr);
            Zeigen(frm10_tabStatistik);
        }
        QStringList namen;
        // Rows without a record are left out, so a row number in the statistics need not match the
        // one in the list.
        for (int r = 1; r < frm10_grd1_Liste->RowCount(); ++r)
            if (!ListenRecord(r).isEmpty()) namen.append(ListenName(r));

        std::vector<StatistikAuftrag> auftraege;
        if (Form1) {
            vcl::TStringGrid* liste = Form1->frm1_grd1_Liste;
            // The max keeps an empty grid from giving -1, which as size_t would be a huge number
            // to reserve.
            auftraege.reserve(size_t(std::max(0, liste->RowCount() - 1)));
            // Column 0 holds the order's whole record; a row height of 0 marks the order as
            // hidden.
            for (int r = 1; r < liste->RowCount(); ++r)
                auftraege.push_back({liste->Cells(0, r), liste->RowHeights(r) == 0});
        }
        frm10_proBalken->setMax(int(auftraege.size()));
        const StatistikErgebnis e = MitarbeiterStatistik(namen, auftraege, lzEinst.anahmeZu, lzEinst.sttBlend);

        vcl::TStringGrid* g = frm10_grd4_Statistik;
        g->BeginUpdate();
        // At least the header and one row remain. With no employees that is 2 rows, and row 1 is
        // emptied so that no earlier result stays in it.
        g->setRowCount(std::max(2, int(e.zeilen.size()) + 1));
        g->setRowCells(1, {});
        for (size_t i = 0; i < e.zeilen.size(); ++i) {
            QString zeile = u'|' + e.zeilen[i].name + u'|';
            // Status position 0 goes into field 2, which is drawn in column 1 under lzStatus 1. A
            // row reads "|name|n1|...|n8|0|0|".
            for (int k = 0; k < 8; ++k) zeile += QString::number(e.zeilen[i].anzahl[k]) + u'|';
            g->setRowCells(int(i) + 1, {zeile + QStringLiteral("0|0|")});
        }
        g->EndUpdate();
        frm10_proBalken->setPosition(0);
        unsetCursor();
        g->show();
        frm10_lbl4_Info->setCaption(QStringLiteral("Mitarbeiter: ") + QString::number(e.zeilen.size()));
        frm10_lbl4_Anzahl->setCaption(QStringLiteral("Ermittelte Aufträge: ") + QString::number(e.treffer));
    } catch (const std::exception& ex) {
        unsetCursor();
        Fehler("frm10_btn4_AktuellClick", ex);
    }
}

// Draws one cell. The whole row is a pipe record in column 0, so column col shows field col + 1.
void TForm10::StatistikZeichnen(int col, int row, QPainter* p, const QRect& rect, bool selected) {
    (void)selected;
    const QString text = common::FeldRoh(frm10_grd4_Statistik->Cells(0, row), col + 1);
    int schrift = vcl::clBlack, grund = vcl::clWhite;
    Qt::Alignment ausrichtung = Qt::AlignLeft;
    if (row == 0) {
        grund = 15663103;
        if (col == 0) schrift = vcl::clMaroon;
    } else if (col == 0) {
        schrift = text.contains(QStringLiteral("[unbekannt]")) ? vcl::clGray : vcl::clRed;
        if (lzEinst.sttZeile && row % 2 == 0) grund = 15658734;
    } else {
        ausrichtung = Qt::AlignRight;
        const QString status = Form1 ? Form1->lzStatus.value(col) : QString();
        // The colours of the status take precedence over the row shading, which is used only where
        // status colours are off or the column has no status text.
        if (lzEinst.sttStatus && !status.isEmpty()) {
            grund = StatusTexte(kStatusHintergrund, 0, status);
            // A negative result is raised to 0 before it is used as a colour.
            schrift = std::max(0, StatusTexte(kStatusSchriftfarbe, 0, status));
        } else if (lzEinst.sttZeile && row % 2 == 0) {
            grund = 15658734;
        }
    }
    // The area is one pixel smaller at the right and bottom; that strip is where the frame lines
    // below are drawn.
    const QRect zelle = rect.adjusted(0, 0, -1, -1);
    p->fillRect(zelle, vcl::toQColor(grund));
    p->setPen(vcl::toQColor(schrift));
    p->drawText(zelle.adjusted(3, 0, -3, 0), ausrichtung | Qt::AlignVCenter | Qt::TextSingleLine, text);
    p->setPen(vcl::toQColor(15780518));
    // The header has both lines in any case, the other rows only as set.
    if (row == 0 || lzEinst.rahmenZ2) p->drawLine(rect.bottomLeft(), rect.bottomRight());
    if (row == 0 || lzEinst.rahmenS2) p->drawLine(rect.topRight(), rect.bottomRight());
}

}  // namespace kortavel
