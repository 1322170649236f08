// The search and list dialog's result grid: drawing through the order list's
// own cell decision, sorting by a title click, showing an order in the main
// window, scrolling, clearing and the output commands.

#include "common/dateipipe.h"
#include "common/gridfunktionen.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/listengitter_zeichnen.h"
#include "orders/reports/exportieren.h"
#include "orders/search/suchdialog.h"
#include "orders/search/listentypen.h"

namespace kortavel {

// Paints one cell: takes the main window's view settings, replaces those the dialog keeps itself,
// lets the order list decide on the content and then paints the result. Without the main window
// nothing is drawn.
void TForm6::frm6_grdDatenDrawCell(QObject*, int ACol, int ARow, QPainter* Canvas, const QRect& Rect, bool Selected) {
    try {
        if (!Form1 || !Canvas) return;
        // the same decision as the order list, with the dialog's own frame, sort and search state
        ListenAnsicht a = ListenAnsichtAus(*Form1);
        a.zUngelesen.clear();
        a.iListeSpalte = iSortR6;
        a.oListeSort = oSortAbwaerts;
        a.oRahmenZ = oRahmenZ;
        a.oRahmenS = oRahmenS;
        a.oGrossKl = oGrossKlein;
        // Cell colours and the search text belong to search mode; in list mode both are switched
        // off, so text left over in frm6_edSuchen has no effect.
        a.oZelleFarbe = !oListenModus;
        a.zSuche = oListenModus ? QString() : frm6_edSuchen->Text();
        // The column only says where a cell stands. The field it shows comes from the main
        // window's column order, while the record is taken from column 0 for every column.
        const int feldNr = common::SpaltenFeld(Form1->zFeldAuftrL, ACol);
        const ListenZelle z = ListenZelleEntscheiden(a, frm6_grdDaten->model()->cell(0, ARow), ARow, feldNr,
                                                     Rect.width(), Rect.height(), Selected && ARow > 0);
        ListenZelleMalen(Canvas, Rect, z, Form1->frm1_imgSymboleS, frm6_grdDaten->RowHeights(0));
    } catch (const std::exception& e) {
        Fehler(e, "frm6_grdDatenDrawCell");
    }
}

// A second call with the same field turns the direction round, another field starts ascending.
// From the initial state, field 1 ascending, a click on the title of field 1 therefore sorts
// descending.
void TForm6::ErgebnisSortieren(int feld) {
    if (feld == iSortR6) {
        oSortAbwaerts = !oSortAbwaerts;
    } else {
        iSortR6 = feld;
        oSortAbwaerts = false;
    }
    common::GridFunktionen(20, feld, oSortAbwaerts ? QStringLiteral("true") : QStringLiteral("false"), frm6_grdDaten);
    // Goes back to the first data row, which exists only if there is more than the title row.
    if (frm6_grdDaten->RowCount() > 1) {
        frm6_grdDaten->setCurrent(0, 1);
        frm6_grdDaten->setTopRow(1);
    }
    frm6_grdDaten->Repaint();
}

void TForm6::frm6_grdDatenMouseUp(QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y) {
    try {
        unsetCursor();
        if (Button != Qt::LeftButton || frm6_grdDaten->DoubleClickRelease()) return;
        const int zeile = frm6_grdDaten->RowAt(Y);
        const int spalte = frm6_grdDaten->ColAt(X);
        // Only the title row sorts; a release beside the columns is ignored.
        if (zeile != 0 || spalte < 0) return;
        // a click close to a column border sizes the column
        const QRect zelle = frm6_grdDaten->CellRect(spalte, 0);
        // QRect::right() is the last pixel inside, hence the + 1. For a cell from 100 with a width
        // of 75, clicks at 100 to 103 and 172 to 174 count as the border and do not sort.
        if (X - zelle.left() < 4 || zelle.right() + 1 - X < 4) {
            frm6_grdDaten->Repaint();
            return;
        }
        const int feld = common::SpaltenFeld(Form1 ? Form1->zFeldAuftrL : QString(), spalte);
        if (Form1 && Form1->oDebug)
            vcl::MsgBox(QStringLiteral("Sortiere Spalte iSpalte: %1\r\rZugehörige iID: %2").arg(spalte + 1).arg(feld),
                        QStringLiteral("Information"), vcl::mbOK);
        ErgebnisSortieren(feld);
    } catch (const std::exception& e) {
        Fehler(e, "frm6_grdDatenMouseUp");
    }
}

// Looks up the selected order in the main window's list by its order number, makes that row
// current and then runs frm6_btnBeendenClick, whether or not a row matched.
void TForm6::frm6_btnAnzeigenClick(QObject*) {
    try {
        const int r = frm6_grdDaten->Row();
        QString record = r > 0 ? frm6_grdDaten->Cells(0, r) : QString();
        // Row 0 is the title and a "|Summen:|" row holds totals, so neither stands for an order.
        if (r <= 0 || record.isEmpty() || record.contains(QStringLiteral("|Summen:|"))) {
            vcl::MsgBox(QStringLiteral("Bitte markieren Sie erst einen gültigen Datensatz,\r"
                                       "bzw. führen Sie erst eine Suche aus."),
                        QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconInformation);
            return;
        }
        setCursor(Qt::WaitCursor);
        // Rows of the evaluation list carry two extra characters in front of the record; they have
        // to go before a field is read by its number.
        if (iListe == kListeAuswertung) record = record.mid(2).trimmed();
        if (Form1) {
            Form1->frm1_tabReiter->setActivePageIndex(0);
            const QString nummer = common::DateiPipe(common::kPipeLesen, feld::Auftragnummer, record);
            vcl::TStringGrid* liste = Form1->frm1_grd1_Liste;
            const vcl::StringGridModel* m = liste->model();
            for (int z = 1; z < liste->RowCount(); ++z) {
                if (common::DateiPipe(common::kPipeLesen, feld::Auftragnummer, m->cell(0, z)) != nummer) continue;
                // A height of 0 means the row is hidden in the main list; it gets its normal
                // height back so that the jump ends on a visible row.
                if (liste->RowHeights(z) == 0) liste->setRowHeight(z, liste->DefaultRowHeight());
                liste->setRow(z);
                common::GridFunktionen(30, 0, QString(), liste);
                vcl::ProcessMessages();
                Form1->frm1_img1_Markierten->Tag = 1;
                Form1->frm1_img1_MarkiertenClick(Form1->frm1_img1_Markierten);
                break;
            }
        }
        unsetCursor();
        frm6_btnBeendenClick(frm6_btnBeenden);
    } catch (const std::exception& e) {
        unsetCursor();
        Fehler(e, "frm6_btnAnzeigenClick");
    }
}

void TForm6::frm6_imgMarkiertenClick(QObject*) { common::GridFunktionen(30, 0, QString(), frm6_grdDaten); }

void TForm6::frm6_imgListeEndeClick(QObject*) { common::GridFunktionen(31, 0, QString(), frm6_grdDaten); }

void TForm6::frm6_imgSchereClick(QObject*) {
    oSortAbwaerts = false;
    iSortR6 = 1;
    // One data row remains, holding the empty record "||". This is not an empty string and would
    // pass the test in frm6_btnAnzeigenClick, so hiding the button below is also what stops a
    // double click on it.
    frm6_grdDaten->setRowCount(2);
    frm6_grdDaten->setCell(0, 1, QStringLiteral("||"));
    frm6_lblTitel5->setCaption(QStringLiteral("Daten (0):"));
    // nothing left to show, export or jump to
    for (vcl::TImage* img : {frm6_imgSchere, frm6_imgMarkierten, frm6_imgListeEnde, frm6_imgEditor, frm6_imgExport,
                             frm6_imgHTML})
        img->hide();
    frm6_btnAnzeigen->hide();
    frm6_grdDaten->Repaint();
}

void TForm6::frm6_imgExportClick(QObject* Sender) {
    // Determined outside the try block because the catch block needs it for the handler name.
    const bool html = Sender == frm6_imgHTML;
    try {
        QString auswahl = QStringLiteral("|");
        bool breite = false;
        // Collects the visible columns, counted from 1: with three columns and the middle one at
        // width 0 the result is "|1|3|".
        for (int c = 0; c < frm6_grdDaten->ColCount(); ++c) {
            if (frm6_grdDaten->ColWidths(c) == 0) continue;
            auswahl += QString::number(c + 1) + u'|';
            breite = true;
        }
        // The selection is passed on only with the option set and at least one visible column;
        // otherwise it is empty.
        if (!Form1 || !Form1->oExHTML_Alle || !breite) auswahl.clear();
        if (Form1 && Form1->oDebug)
            vcl::MsgBox(QStringLiteral("Exportiere Spalten zPara:\r\r=> ") + auswahl, QStringLiteral("Information"),
                        vcl::mbOK);
        Exportieren(1, html ? 30 : 1, 0, QString(), auswahl, frm6_grdDaten);
    } catch (const std::exception& e) {
        Fehler(e, html ? "frm6_imgHTMLClick" : "frm6_imgExportClick");
    }
}

void TForm6::frm6_imgEditorClick(QObject*) {
    try {
        Exportieren(1, 20, 0, QString(), QString(), frm6_grdDaten);
    } catch (const std::exception& e) {
        Fehler(e, "frm6_imgEditorClick");
    }
}

}  // namespace kortavel
