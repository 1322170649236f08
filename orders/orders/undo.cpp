// Undo on the page "Daten": each entry of lzUndo is the working record before
// one change; a step takes the last one back. Taking back the last step of an
// edit ends the edit as a cancel would.

#include <QFile>

#include <exception>

#include "common/datei_zeigen.h"
#include "common/dateipipe.h"
#include "common/fremde_zeichen.h"
#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftrag_befehle.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/undo_bild.h"
#include "orders/reports/fremde_zeichen_melden.h"
#include "platform/components_graphics.h"
#include "platform/codec.h"
#include "platform/services.h"
#include "platform/textfile.h"

namespace kortavel {

void UndoBildSetzen(vcl::TImage* bild, qsizetype schritte) {
    if (!bild) return;
    bild->setEnabled(schritte > 0);
    bild->setVisible(schritte > 0);
    bild->setHint("Rückgängig: " + QString::number(schritte) + " Änderung(en)");
}

void TForm1::frm1_img2_UndoMouseDown(QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, int, int) {
    try {
        if (Button == Qt::RightButton) {
            // the list as a text file, one record per line: a stored line break stays inside its record
            const QString pfad = zTempPfad + QStringLiteral("Undo.txt");
            QStringList zeilen;
            for (const QString& eintrag : lzUndo) zeilen << common::ZeilenumbruecheAbgelegt(eintrag);
            QString fehler, fremd;
            if (!vcl::WriteLinesAtomic(pfad, zeilen, &fehler, false, &fremd)) {
                vcl::MsgBox(fehler, QStringLiteral("Rückgängig"), vcl::mbOK | vcl::mbIconWarning);
                return;
            }
            common::FremdeZeichen verloren;
            verloren.hinzu(fremd);
            FremdeZeichenMelden(*this, true, pfad, verloren, QStringLiteral("Rückgängig"));
            common::TextdateiZeigen(pfad);
            return;
        }
        if (Button != Qt::LeftButton) return;

        frm1_btn2_BereichCancelClick(nullptr);
        frm1_btn2_TerminCancelClick(nullptr);
        if (lzUndo.isEmpty()) {
            vcl::MsgBox(QStringLiteral("Keine Daten vorhanden!?\r\rFunktion nicht möglich."),
                        QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconInformation);
            UndoAnzeigen();
            return;
        }
        const QString record = lzUndo.last();
        if (oDebug)
            vcl::MsgBox("Anzahl Undo-Schritte: " + QString::number(lzUndo.size()) + "\r\rLetzer Schritt zAuf:\r" +
                            record,
                        QString());
        frm1_lbl2_AuftragAkt->setCaption(record);
        frm1_grd2_AuftragO->setCell(1, 0, record);
        frm1_grd2_Auftrag->setCell(1, 0, record);
        frm1_grd2_AuftragO->Repaint();
        frm1_grd2_Auftrag->Repaint();
        AuftragTexteZeigen(record);
        lzUndo.removeLast();
        UndoAnzeigen();
        if (lzUndo.isEmpty() && frm1_lblEintragen->Visible()) {
            // every change is undone: nothing typed is lost
            if (frm1_lblAbbruch) frm1_lblAbbruch->Tag = 2;
            frm1_lblAbbruchClick(frm1_lblAbbruch);
        }
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_img2_UndoMouseDown()"));
    }
}

void TForm1::frm1_img2_LinksAusZWClick(QObject*) {
    if (auto* m = findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuLinkBenutzer1"))) {
        // the picture runs the command itself: the menu item may be greyed
        // while the editor is not in edit mode, the picture is not
        m->Tag = 1;
        frm1_MenuLinkBenutzer1Click(*this, m);
    }
}

}  // namespace kortavel
