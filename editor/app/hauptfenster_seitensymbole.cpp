// The small page icons of the Tables, Fields and import pages (export, viewer,
// clear, options, grid position), the double clicks on the page logs, and the
// menu item that opens the field dialog.

#include "editor/app/seitensymbole.h"

#include "editor/app/hauptfenster.h"
#include "editor/app/hauptfenster_fehler.h"
#include "editor/data/exportieren.h"

#include "common/ausgabe.h"
#include "common/gridfunktionen.h"
#include "platform/components_menus.h"

namespace pelsamo {

namespace {

constexpr int kSeiteFields = 3;

}  // namespace

void SeitenSymboleVerbinden(TForm1& f) {
    TForm1* const form = &f;
    // Tables page: its log to the viewer, or cleared.
    form->frm1_img3_Export->OnClick = form->frm1_rtf3_Status->OnDblClick = [form](QObject*) {
        form->RtfAnBetrachter(form->frm1_rtf3_Status, QStringLiteral("Export_Funktion_Status.rtf"));
    };
    form->frm1_img3_Schere->OnClick = [form](QObject*) { form->frm1_rtf3_Status->Clear(); };

    // Import page. The log's export keeps the rich text under an .rtf name, so the
    // viewer does not show it as RTF source the way a .txt name would.
    form->frm1_img4_Optionen->OnClick = [form](QObject*) {
        form->frm1_clb4_Optionen->setVisible(!form->frm1_clb4_Optionen->Visible());
        form->frm1_clb4_Optionen->raise();
    };
    form->frm1_img4_Editor->OnClick = [form](QObject*) {
        form->RtfAnBetrachter(form->frm1_rtf4_Status, QStringLiteral("Export_Funktion_StatusImport.rtf"));
    };
    form->frm1_img4_Export->OnClick = form->frm1_rtf4_Status->OnDblClick = [form](QObject*) {
        form->RtfAnBetrachter(form->frm1_rtf4_Status, QStringLiteral("Export.rtf"));
    };
    form->frm1_img4_ExportD->OnClick = [form](QObject*) {
        try {
            Exportieren(common::kArtDateiListe, 20, 0, QString(), QString(), form->frm1_flb4_Dateien);
        } catch (const std::exception& e) {
            HandlerFehler("frm1_img4_ExportDClick", e);
        }
    };
    form->frm1_img4_Schere->OnClick = [form](QObject*) { form->frm1_rtf4_Status->Clear(); };

    // Fields page: the listed columns.
    form->frm1_img7_Markierten->OnClick = [form](QObject*) {
        common::GridFunktionen(30, 1, QString(), form->frm1_grd7_Fields);
    };
    form->frm1_img7_ListeEnde->OnClick = [form](QObject*) {
        common::GridFunktionen(31, 1, QString(), form->frm1_grd7_Fields);
    };
    form->frm1_img7_Editor->OnClick = [form](QObject*) {
        try {
            Exportieren(common::kArtGridPipe, 20, 0, QString(), QString(), form->frm1_grd7_Fields);
        } catch (const std::exception& e) {
            HandlerFehler("frm1_img7_EditorClick", e);
        }
    };
    form->frm1_img7_Export->OnClick = [form](QObject*) {
        try {
            Exportieren(common::kArtGridPipe, 1, 0, QString(), QString(), form->frm1_grd7_Fields);
        } catch (const std::exception& e) {
            HandlerFehler("frm1_img7_ExportClick", e);
        }
    };
    form->frm1_img7_Schere->OnClick = [form](QObject*) { FelderGitterLeeren(*form); };

    // The Status page's log opens like its export icon, the export page's like its viewer icon.
    form->frm1_rtf1_Status->OnDblClick = [form](QObject* s) {
        if (form->frm1_img1_Export->OnClick) form->frm1_img1_Export->OnClick(s);
    };
    form->frm1_rtf5_Status->OnDblClick = [form](QObject* s) {
        if (form->frm1_img5_Editor->OnClick) form->frm1_img5_Editor->OnClick(s);
    };

    // Enabled once the fields page has listed a table's columns.
    form->frm1_MenuBearbeiten_Fields->OnClick = [form](QObject* s) {
        form->frm1_tabReiter->setActivePageIndex(kSeiteFields);
        vcl::ProcessMessages();
        form->frm1_img7_BearbeitenClick(s);
    };
    form->frm1_MenuBearbeiten_Fields->setEnabled(false);
}

void FelderGitterLeeren(TForm1& f) {
    vcl::TStringGrid* g = f.frm1_grd7_Fields;
    g->setRowCount(2);
    g->setCell(0, 1, QStringLiteral("||"));
    f.frm1_lbl7_Titel15->setCaption(QStringLiteral("Inhalt der Tabelle (0):"));
    for (vcl::TImage* i : {f.frm1_img7_Markierten, f.frm1_img7_ListeEnde, f.frm1_img7_Bearbeiten, f.frm1_img7_Editor,
                           f.frm1_img7_Export, f.frm1_img7_Schere})
        i->setVisible(false);
    f.frm1_MenuBearbeiten_Fields->setEnabled(false);
    g->Repaint();
}

}  // namespace pelsamo
