/*
 * Tells the user which characters were lost when a file was written, choosing between a message
 * box and a red Journal line, and stays silent when nothing was lost.
 */
#include "orders/reports/fremde_zeichen_melden.h"

#include "common/db_protokoll.h"
#include "common/fremde_zeichen.h"
#include "common/textrtf.h"
#include "common/zeitstempel.h"
#include "orders/app/hauptfenster.h"
#include "platform/services.h"

namespace kortavel {

void FremdeZeichenMelden(TForm1& f, bool box, const QString& datei, const common::FremdeZeichen& fremd,
                         const QString& caption) {
    if (fremd.leer()) return;
    if (box) {
        vcl::MsgBox(common::FremdeZeichenText(fremd) + QStringLiteral("\r\rIn dieser Datei stehen sie als '?':\r") + datei,
                    caption, vcl::mbOK | vcl::mbIconWarning);
        return;
    }
    // Reached only without a box, so an unattended save is never held up waiting for a click.
    common::TextRTF(0, common::db::kRot, 8, QStringLiteral("Arial"), 4, f.frm1_rtf9_Journal,
                    common::ZeitStempel(1) + u'\t' + common::FremdeZeichenText(fremd) + QStringLiteral("; in ") + datei +
                        QStringLiteral(" stehen sie als '?'"));
}

}  // namespace kortavel
