// Painting the address list and the input grid; what a cell shows is decided
// in konfigdialog_adressen_regeln.cpp.

#include <QPainter>

#include "common/dateipipe.h"
#include "orders/app/hauptfenster.h"
#include "orders/config/konfigdialog.h"
#include "orders/config/konfigdialog_adressen.h"
#include "platform/components_graphics.h"

namespace kortavel {

using namespace adressen;

namespace {

// The order of the steps counts: the fill would cover anything drawn before it, and the red frame
// comes last so that it lies over the grid lines.
void Malen(QPainter* p, const QRect& rect, const ZellBild& z) {
    p->fillRect(rect, vcl::toQColor(z.hintergrund));
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPointSize(8);
    p->setFont(schrift);
    p->setPen(vcl::toQColor(z.schrift));
    p->drawText(rect.adjusted(1, 1, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, u' ' + z.text);
    p->setPen(vcl::toQColor(vcl::RGB(166, 202, 240)));
    if (z.linieUnten) p->drawLine(rect.bottomLeft(), rect.bottomRight());
    if (z.linieRechts) p->drawLine(rect.topRight(), rect.bottomRight());
    if (z.rahmen) {
        p->setPen(Qt::red);
        // A one-pixel pen makes drawRect cover one pixel more than the given width and height, so
        // the rectangle is reduced to stay inside the cell.
        p->drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

}  // namespace

void TForm3::AdressenListeZeichnen(int col, int row, QPainter* painter, const QRect& rect) {
    try {
        ListenLage lage;
        // Column 0 holds the whole record of the row. ListenZelle picks the field for col from it,
        // so the same text is passed for each column.
        lage.zeile = frm3_grdK_AdrListe->Cells(0, row);
        // An empty order has no number to parse, and ListenZelle then uses the column's own
        // position plus one.
        lage.feldFolge = Form1 ? Form1->zFeldAdresse : QString();
        lage.suche = frm3_edK_Adresse_Suche->Text();
        lage.rahmenZ = oAdrRahmenZ;
        lage.rahmenS = oAdrRahmenS;
        lage.zeileGrau = oAdrZeileGrau;
        lage.grossKlein = oAdrGrossKlein;
        lage.zelleFarbe = oAdrZelleFarbe;
        lage.aktiv = frm3_grdK_AdrListe->isEnabled();
        lage.markiert = row == frm3_grdK_AdrListe->Row();
        lage.debug = Form1 && Form1->oDebug;
        Malen(painter, rect, ListenZelle(lage, col, row));
    } catch (const std::exception&) {
        // a cell that cannot be drawn stays empty; a message box here would repeat endlessly
    }
}

void TForm3::AdressenDatenZeichnen(int col, int row, QPainter* painter, const QRect& rect) {
    try {
        ZellBild z;
        const bool aktiv = frm3_grdK_AdrDaten->isEnabled();
        if (col == 0) {
            const QString titel = frm3_grdK_AdrDaten->Cells(0, 0);
            // Cell (0, 0) carries the titles of all rows as one record: row 0 shows its field 1,
            // row 4 its field 5.
            z.text = common::DateiPipe(common::kPipeLesen, row + 1, titel);
            if (row == 0 && Form1 && Form1->oDebug) z.text += QStringLiteral("  => ") + titel;
            z.hintergrund = vcl::clBtnFace;
            z.schrift = vcl::clNavy;
            z.linieUnten = z.linieRechts = true;
        } else {
            z.text = frm3_grdK_AdrDaten->Cells(col, row);
            z.hintergrund = row == 0 ? vcl::RGB(238, 238, 238) : vcl::clWhite;
            // The rows count the stored fields without the shift of the address list, so row 2 is
            // field 3 and gets maroon.
            z.schrift = FeldFarbe(row + 1);
            z.linieUnten = z.linieRechts = true;
            z.rahmen = row == frm3_grdK_AdrDaten->Row();
        }
        // Comes after both branches, so a disabled grid turns grey in the title column and the
        // value column alike, while lines and frame stay.
        if (!aktiv) {
            z.hintergrund = vcl::RGB(238, 238, 238);
            z.schrift = vcl::clGray;
        }
        Malen(painter, rect, z);
    } catch (const std::exception&) {
    }
}

}  // namespace kortavel
