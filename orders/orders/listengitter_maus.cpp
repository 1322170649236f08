// The mouse on the order list: sorting by a title click, filter shortcuts,
// pointer position and the double click that shows the order's data page.

#include "common/dateipipe.h"
#include "common/gridfunktionen.h"
#include "common/zeitstempel.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/liste_funktionen.h"
#include "platform/services.h"

#include <exception>

namespace kortavel {

namespace {

// A right click on an order: its document from the order-data template. The
// clicked order is loaded first unless the editor holds input of another one.
void VorlageZeigen(TForm1& f, int zeile) {
    auto* vorlage = f.findComponent<vcl::TImage>(QStringLiteral("frm1_img2_Vorlage"));
    if (!vorlage || !vorlage->OnClick || !vorlage->isEnabled()) return;
    vcl::TStringGrid* grid = f.frm1_grd1_Liste;
    const QString nr = common::DateiPipe(common::kPipeLesen, feld::Auftragnummer, grid->Cells(0, zeile)).trimmed();
    const QString gezeigt =
        common::DateiPipe(common::kPipeLesen, feld::Auftragnummer, f.frm1_grd2_Auftrag->Cells(1, 0)).trimmed();
    if (nr != gezeigt && !f.frm1_lblEintragen->Visible() && f.frm1_cbMitarbeiter->isEnabled()) {
        grid->setCurrent(grid->Col(), zeile);
        f.frm1_tmrWechsel->setEnabled(false);
        f.frm1_btn2_Aktuell->Tag = 0;
        f.frm1_btn2_AktuellClick(f.frm1_btn2_Aktuell);
    }
    vorlage->OnClick(vorlage);
}

}  // namespace

void TForm1::frm1_grd1_ListeMouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y) {
    (void)Sender;
    (void)Shift;
    int spalte = -1, zeile = -1;
    frm1_grd1_Liste->MouseToCell(X, Y, spalte, zeile);
    if (frm1_lbl1_GridC) frm1_lbl1_GridC->setCaption(QString::number(spalte));
    if (frm1_lbl1_GridR) frm1_lbl1_GridR->setCaption(QString::number(zeile));
}

void TForm1::frm1_grd1_ListeMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                                      int Y) {
    (void)Sender;
    try {
        int spalte = -1, zeile = -1;
        frm1_grd1_Liste->MouseToCell(X, Y, spalte, zeile);
        if (zeile < 1 || spalte < 0) return;
        const int feldNr = common::SpaltenFeld(zFeldAuftrL, spalte);
        QString wert = common::DateiPipe(common::kPipeLesen, feldNr, frm1_grd1_Liste->Cells(0, zeile));
        if (wert.isEmpty()) wert = kKeinFilter;
        const bool strg = Shift & Qt::ControlModifier;
        if (Button == Qt::LeftButton && strg) {
            frm1_cb1_Filter->setText(wert);
            frm1_img1_FilStartClick(frm1_img1_FilStart);
        } else if (Button == Qt::RightButton && strg) {
            frm1_cb1_Filter->setText(wert);
            if (frm1_cb1_Filter->lineEdit()) frm1_cb1_Filter->lineEdit()->selectAll();
            if (frm1_cb1_Filter->isVisible() && frm1_cb1_Filter->isEnabled()) frm1_cb1_Filter->SetFocus();
        } else if (Button == Qt::RightButton) {
            VorlageZeigen(*this, zeile);
        }
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_grd1_ListeMouseDown()"));
    }
}

void TForm1::frm1_grd1_ListeMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                                    int Y) {
    (void)Sender;
    (void)Shift;
    try {
        vcl::TStringGrid* grid = frm1_grd1_Liste;
        unsetCursor();
        vcl::ProcessMessages();
        int spalte = -1, zeile = -1;
        grid->MouseToCell(X, Y, spalte, zeile);
        if (oDebug)
            setCaption(common::ZeitStempel(1) + QStringLiteral(" Führe Mausklick aus   iSpalte/iZeile: ") +
                       QString::number(spalte) + u'/' + QString::number(zeile));
        if (grid->DoubleClickRelease() && zeile >= 1) {
            frm1_tabReiter->setActivePageIndex(1);
            return;
        }
        // a right click on the titles opens the field administration
        if (Button == Qt::RightButton && zeile == 0 && !grid->DoubleClickRelease()) {
            if (auto* felder = findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuKonfig_Felder"))) felder->Click();
            return;
        }
        if (Button != Qt::LeftButton) return;
        // Only a click on the title row sorts (not one below the last row).
        if (zeile != 0 || spalte < 0) return;
        // beside a column border a drag resizes the column instead
        const int start = grid->columnViewportPosition(spalte);
        const int ende = start + grid->ColWidths(spalte);
        if (X < start + 4 || X > ende - 4) return;

        bool ok = false;
        int k = common::DateiPipe(common::kPipeLesen, spalte + 1, zFeldAuftrL).trimmed().toInt(&ok);
        if (!ok) k = -1;
        if (k == iListeSpalte) {
            oListeSort = !oListeSort;
        } else {
            iListeSpalte = k;
            oListeSort = false;
        }
        QString name = common::DateiPipe(common::kPipeLesen, k, zSpaltenNamen).trimmed();
        if (name.isEmpty()) name = QStringLiteral("01_Auftragnummer");
        if (oDebug)
            vcl::MsgBox(QStringLiteral("Sortiere Spalte iSpalte: ") + QString::number(spalte + 1) +
                            QStringLiteral("\r\rZugehörige iID: ") + QString::number(k) + QStringLiteral("\r\rzFeld: ") +
                            name + QStringLiteral("\r\rzFeldAufL: ") + zFeldAuftrL,
                        QString());
        zAuftragNrAktuell = ZielAuftragNummer(*this);
        ListeNeuLesen lesen(*this);
        const int links = grid->LeftCol();
        if (Aktualisieren(100, 0, oListeSort ? 1 : 0, name, grid) == 1) {
            // the order shown stays the current row: the sorted list holds another at its place
            const int zeile = GezeigterAuftragZeile(*this);
            if (zeile > 0) {
                grid->setTopRow(zeile);
                grid->setCurrent(grid->Col(), zeile);
                lesen.Gewaehlt(zeile);
            }
        }
        // the reload scrolls to the first column; the user's column comes back into view
        if (links != 0) grid->setLeftCol(links);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_grd1_ListeMouseUp()"));
    }
}

void TForm1::frm1_grd1_ListeDblClick(QObject* Sender) {
    (void)Sender;
    try {
        if (!frm1_lbl1_GridR || frm1_lbl1_GridR->Caption() != QStringLiteral("0")) frm1_tabReiter->setActivePageIndex(1);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_grd1_ListeDblClick()"));
    }
}

}  // namespace kortavel
