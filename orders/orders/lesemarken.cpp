// Read and unread marks of the order list: field 30 of the rows in memory and
// the run's list of unread order numbers; nothing is written to the database.


#include <exception>

#include "common/dateipipe.h"
#include "common/db_protokoll.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftrag_befehle.h"
#include "orders/orders/auftragsrecord.h"
#include "platform/services.h"

namespace kortavel {

namespace {

// Marks the current order or the visible rows as read or unread, or switches to the first tab and
// hands over to the form's own handler for the marked order. Each unread command is a thin front:
// it puts 1 in the Tag of its read counterpart's menu item and calls that handler, which takes the
// tag and serves both directions. The flag sits inside the record text in column 0 of the list,
// "1" for unread and "0" for read, while zUngelesen keeps order numbers between pipes.
vcl::TMenuItem* Item(TForm1& f, const char* name) {
    return f.findComponent<vcl::TMenuItem>(QString::fromLatin1(name));
}

}  // namespace

// The list has a pipe at both ends, as in |4711|4712|, so a search for |471| does not hit 4711. An
// empty list first becomes a single pipe, which gives the first number its leading one: | plus
// 4711| makes |4711|. A number already there is not added twice.
QString UngelesenMarkieren(const QString& ungelesen, const QString& nummer, bool ungelesenSetzen) {
    QString u = ungelesen.isEmpty() ? QStringLiteral("|") : ungelesen;
    const QString marke = u'|' + nummer + u'|';
    // Removal repeats until no mark is left, because neighbours share a pipe: in |7|7| one pass
    // leaves |7|, and the next leaves |.
    if (ungelesenSetzen) {
        if (!u.contains(marke)) u += nummer + u'|';
    } else {
        while (u.contains(marke)) u.replace(marke, QStringLiteral("|"));
    }
    return u;
}

void frm1_MenuAuftragAktUngelesenClick(TForm1& f, QObject*) {
    if (auto* m = Item(f, "frm1_MenuAuftragAktGelesen")) m->Tag = 1;
    frm1_MenuAuftragAktGelesenClick(f);
}

void frm1_MenuAuftragAktGelesenClick(TForm1& f, QObject*) {
    try {
        auto* m = Item(f, "frm1_MenuAuftragAktGelesen");
        const int t = m ? m->takeTag() : 0;
        vcl::TStringGrid* g = f.frm1_grd1_Liste;
        const int zeile = g->Row();
        // Row 0 is no order row, and the current row may lie outside the rows there are.
        if (zeile < 1 || zeile >= g->RowCount()) return;
        QString record = g->Cells(0, zeile);
        const QString nummer = common::DateiPipe(common::kPipeLesen, feld::Auftragnummer, record).trimmed();
        if (nummer.isEmpty()) return;
        f.zUngelesen = UngelesenMarkieren(f.zUngelesen, nummer, t == 1);
        record = common::DateiPipe(common::kPipeErsetzen, feld::Leseflag, record, t == 1 ? "1" : "0");
        g->setCell(0, zeile, record);
        g->Repaint();
        if (f.oDebug) vcl::MsgBox("zLeseflag:\r\r" + f.zUngelesen, QString());
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_MenuAuftragAktGelesenClick()"));
    }
}

void frm1_MenuAuftragAlleUngelesenClick(TForm1& f, QObject*) {
    if (auto* m = Item(f, "frm1_MenuAuftragAlleGelesen")) m->Tag = 1;
    frm1_MenuAuftragAlleGelesenClick(f);
}

void frm1_MenuAuftragAlleGelesenClick(TForm1& f, QObject*) {
    try {
        auto* m = Item(f, "frm1_MenuAuftragAlleGelesen");
        const int t = m ? m->takeTag() : 0;
        const QString wort = t == 1 ? QStringLiteral("ungelesen") : QStringLiteral("gelesen");
        vcl::TStringGrid* g = f.frm1_grd1_Liste;
        const int zeilen = g->RowCount();
        // the orders the command touches: the visible rows
        int sichtbar = 0;
        for (int r = 1; r < zeilen; ++r)
            if (g->RowHeights(r) > 0) ++sichtbar;
        const QString n = QString::number(sichtbar);
        if (vcl::MsgBox("Wollen Sie alle sichtbaren Aufträge (" + n + ") als " + wort + " markieren?",
                        QStringLiteral("Sicherheitsabfrage"), vcl::mbYesNo | vcl::mbIconQuestion) != vcl::idYes)
            return;
        f.frm1_stbStatus->Panels(0).setText(" Markiere alle Auftragsdaten (" + n + ") als <" + wort + ">...");
        common::db::Sanduhr sanduhr;
        g->hide();
        // At least 1, or r % schritt would divide by zero when iProBalkenSchritt is 0. With 50 the
        // bar moves at rows 50, 100 and so on, unless that row is hidden and skipped.
        const int schritt = qMax(1, f.iProBalkenSchritt);
        for (int r = 1; r < zeilen; ++r) {
            if (g->RowHeights(r) == 0) continue;
            g->setCell(0, r,
                       common::DateiPipe(common::kPipeErsetzen, feld::Leseflag, g->Cells(0, r), t == 1 ? "1" : "0"));
            if (r % schritt == 0) f.frm1_proBalken->setPosition(r);
        }
        f.zUngelesen = QStringLiteral("|");
        f.frm1_proBalken->setPosition(0);
        g->show();
        g->Repaint();
        sanduhr.aus();
        f.frm1_stbStatus->Panels(0).setText(" Alle Auftragsdaten markiert als " + wort + ".");
    } catch (const std::exception& e) {
        // The exception may come while the grid is hidden for the loop; without this the list
        // would stay invisible.
        f.frm1_grd1_Liste->show();
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_MenuAuftragAlleGelesenClick()"));
    }
}

void frm1_MenuAuftrag_MarkiertenClick(TForm1& f, QObject*) {
    try {
        if (f.frm1_pan2_Bereich && f.frm1_pan2_Bereich->Visible()) {
            vcl::MsgBox(QStringLiteral("Sie sind aktiv in der Dateneingabe!\r\rDie Funktion kann jetzt nicht durchgeführt werden."),
                        QString());
            return;
        }
        f.frm1_tabReiter->setActivePageIndex(0);
        f.frm1_img1_MarkiertenClick(f.frm1_img1_Markierten);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_MenuAuftrag_MarkiertenClick()"));
    }
}

}  // namespace kortavel
