#include "editor/app/form1_log.h"

#include "common/zeitstempel.h"
#include "platform/components_richedit.h"

namespace pelsamo {

void LogZeile(vcl::TRichEdit* log, int modus, int farbe, const QString& text) {
    if (!log) return;
    QString zeile;
    if (modus >= 100) {
        // the stamp ends in two blanks; two more part it from the text
        zeile = common::ZeitStempelEditor(12) + "  " + text;
        modus -= 100;
    } else {
        zeile = " " + text;
    }
    log->AppendParagraph(zeile, farbe, "Arial", 8);
    for (int i = 0; i < modus; ++i) log->AppendParagraph(QString(), farbe, "Arial", 8);
}

}  // namespace pelsamo
