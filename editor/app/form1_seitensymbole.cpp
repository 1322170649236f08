// The small page icons of the Tables, Fields and import pages (export, viewer,
// clear, options, grid position), the double clicks on the page logs, and the
// menu item that opens the field dialog.

#include "editor/app/form1.h"
#include "editor/data/exportieren.h"

#include "common/ausgabe.h"
#include "common/gridfunktionen.h"
#include "platform/components_menus.h"

namespace pelsamo {

namespace {

constexpr int kSeiteFields = 3;

void Fehler(const char* handler, const std::exception& e) {
    vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::%1()").arg(QLatin1String(handler)));
}

}  // namespace

void TForm1::SeitenSymboleVerbinden() {
    // Tables page: its log to the viewer, or cleared.
    frm1_img3_Export->OnClick = frm1_rtf3_Status->OnDblClick = [this](QObject*) {
        RtfAnBetrachter(frm1_rtf3_Status, QStringLiteral("Export_Funktion_Status.rtf"));
    };
    frm1_img3_Schere->OnClick = [this](QObject*) { frm1_rtf3_Status->Clear(); };

    // Import page. The log's export keeps the rich text under an .rtf name, so the
    // viewer does not show it as RTF source the way a .txt name would.
    frm1_img4_Optionen->OnClick = [this](QObject*) {
        frm1_clb4_Optionen->setVisible(!frm1_clb4_Optionen->Visible());
        frm1_clb4_Optionen->raise();
    };
    frm1_img4_Editor->OnClick = [this](QObject*) {
        RtfAnBetrachter(frm1_rtf4_Status, QStringLiteral("Export_Funktion_StatusImport.rtf"));
    };
    frm1_img4_Export->OnClick = frm1_rtf4_Status->OnDblClick = [this](QObject*) {
        RtfAnBetrachter(frm1_rtf4_Status, QStringLiteral("Export.rtf"));
    };
    frm1_img4_ExportD->OnClick = [this](QObject*) {
        try {
            Exportieren(common::kArtDateiListe, 20, 0, QString(), QString(), frm1_flb4_Dateien);
        } catch (const std::exception& e) {
            Fehler("frm1_img4_ExportDClick", e);
        }
    };
    frm1_img4_Schere->OnClick = [this](QObject*) { frm1_rtf4_Status->Clear(); };

    // Fields page: the listed columns.
    frm1_img7_Markierten->OnClick = [this](QObject*) {
        common::GridFunktionen(30, 1, QString(), frm1_grd7_Fields);
    };
    frm1_img7_ListeEnde->OnClick = [this](QObject*) {
        common::GridFunktionen(31, 1, QString(), frm1_grd7_Fields);
    };
    frm1_img7_Editor->OnClick = [this](QObject*) {
        try {
            Exportieren(common::kArtGridPipe, 20, 0, QString(), QString(), frm1_grd7_Fields);
        } catch (const std::exception& e) {
            Fehler("frm1_img7_EditorClick", e);
        }
    };
    frm1_img7_Export->OnClick = [this](QObject*) {
        try {
            Exportieren(common::kArtGridPipe, 1, 0, QString(), QString(), frm1_grd7_Fields);
        } catch (const std::exception& e) {
            Fehler("frm1_img7_ExportClick", e);
        }
    };
    frm1_img7_Schere->OnClick = vcl::method(this, &TForm1::frm1_img7_SchereClick);

    // The Status page's log opens like its export icon, the export page's like its viewer icon.
    frm1_rtf1_Status->OnDblClick = [this](QObject* s) {
        if (frm1_img1_Export->OnClick) frm1_img1_Export->OnClick(s);
    };
    frm1_rtf5_Status->OnDblClick = [this](QObject* s) {
        if (frm1_img5_Editor->OnClick) frm1_img5_Editor->OnClick(s);
    };

    // Enabled once the fields page has listed a table's columns.
    frm1_MenuBearbeiten_Fields->OnClick = vcl::method(this, &TForm1::frm1_MenuBearbeiten_FieldsClick);
    frm1_MenuBearbeiten_Fields->setEnabled(false);
}

void TForm1::frm1_img7_SchereClick(QObject*) {
    vcl::TStringGrid* g = frm1_grd7_Fields;
    g->setRowCount(2);
    g->setCell(0, 1, QStringLiteral("||"));
    frm1_lbl7_Titel15->setCaption(QStringLiteral("Inhalt der Tabelle (0):"));
    for (vcl::TImage* i : {frm1_img7_Markierten, frm1_img7_ListeEnde, frm1_img7_Bearbeiten, frm1_img7_Editor,
                           frm1_img7_Export, frm1_img7_Schere})
        i->setVisible(false);
    frm1_MenuBearbeiten_Fields->setEnabled(false);
    g->Repaint();
}

void TForm1::frm1_MenuBearbeiten_FieldsClick(QObject* Sender) {
    frm1_tabReiter->setActivePageIndex(kSeiteFields);
    vcl::ProcessMessages();
    frm1_img7_BearbeitenClick(Sender);
}

}  // namespace pelsamo
