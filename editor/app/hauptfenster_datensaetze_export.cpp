// The Records page's export icons: the loaded rows through the export core.

#include "editor/app/hauptfenster.h"
#include "editor/data/exportieren.h"

namespace pelsamo {

// Passes the loaded grid rows to Exportieren without a new read. Both export handlers differ only
// in the second argument, 20 here and 1 below.
void TForm1::frm1_img6_EditorClick(QObject*) {
    try {
        Exportieren(common::kArtGridPipe, 20, 0, QString(), QString(), frm1_grd6_Inhalt);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromStdString(e.what()), QStringLiteral("TForm1::frm1_img6_EditorClick()"));
    }
}

void TForm1::frm1_img6_ExportClick(QObject*) {
    try {
        Exportieren(common::kArtGridPipe, 1, 0, QString(), QString(), frm1_grd6_Inhalt);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromStdString(e.what()), QStringLiteral("TForm1::frm1_img6_ExportClick()"));
    }
}

}  // namespace pelsamo
