// Cancelling an order: orders are never deleted; the command offers the status
// "Storniert" with priority "0%" instead, which the user stores in the editor.

#include <exception>

#include "common/dateipipe.h"
#include "common/sicherheit.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftrag_befehle.h"
#include "orders/orders/auftragsrecord.h"
#include "platform/services.h"

namespace kortavel {

// Offers to cancel the order selected in the list grid instead of deleting it. The record is read
// from the grid, checked, and after a Yes changed in a local copy only. That copy goes into the
// caption of frm1_lbl2_AuftragAkt, and the handler of frm1_btn2_Eingabe is then called to carry
// on. Every early return comes before the caption is set, so a refused or declined command leaves
// it unchanged.
void frm1_MenuAuftrag_LoeschenClick(TForm1& f, QObject*) {
    try {
        if (!common::Sicherheit(1, 22)) return;
        if (f.frm1_tabReiter->ActivePageIndex() != 1) {
            f.frm1_tabReiter->setActivePageIndex(1);
            vcl::ProcessMessages();
        }
        // Read only after page 1 is active and pending messages have been processed. A record
        // whose order number is blank after trimming counts as no selection.
        QString record = f.frm1_grdAuftrag->Cells(1, 0);
        if (common::DateiPipe(common::kPipeLesen, feld::Auftragnummer, record).trimmed().isEmpty()) {
            vcl::MsgBox(QStringLiteral("Markieren Sie erst im Reiter 'Liste' einen gültigen Auftrag."),
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
            return;
        }
        // an order in the editor with unsaved input is not replaced by the stored one
        if (f.frm1_lblEintragen->Visible()) return;
        const QString status = common::DateiPipe(common::kPipeLesen, feld::Status, record).trimmed();
        if (!f.DarfGespeichertBearbeiten(record)) return;
        const QString text = QStringLiteral("Ein direktes Löschen von Aufträgen ist nicht möglich.\r\r");
        // An order that already has this exact status gets the notice alone, without the question.
        if (status == QLatin1String("Storniert")) {
            vcl::MsgBox(text, QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconInformation);
            return;
        }
        // No is the default button, so a hasty Enter changes nothing.
        if (vcl::MsgBox(text + "Wollen Sie den Auftrag stattdessen stornieren?", QStringLiteral("Sicherheitsabfrage"),
                        vcl::mbYesNo | vcl::mbIconWarning | vcl::mbDefButton2) != vcl::idYes)
            return;
        // The second replacement works on the result of the first, so the record ends up with both
        // new fields.
        record = common::DateiPipe(common::kPipeErsetzen, feld::Status, record, QStringLiteral("Storniert"));
        record = common::DateiPipe(common::kPipeErsetzen, feld::Prio, record, QStringLiteral("0%"));
        f.frm1_lbl2_AuftragAkt->setCaption(record);
        // Caption and Tag are set before the handler is called directly, so both are in place when
        // it runs.
        f.frm1_btn2_Eingabe->Tag = 4;
        f.frm1_btn2_EingabeClick(f.frm1_btn2_Eingabe);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_MenuAuftragLoeschenClick()"));
    }
}

}  // namespace kortavel
