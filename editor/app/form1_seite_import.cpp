// Page 6 "In DB importieren": data of older program versions, sibling products
// and delimited text files, with the single-file panel.

#include "editor/app/form1.h"
#include "editor/app/form1_bausteine.h"

#include <QFontDatabase>

namespace pelsamo {

using bau::Symbol;

// Lays out the import page at fixed coordinates and keeps the widgets needed later in members; no
// click handler is attached here. The upper rows choose a source and its data, the lower half
// pairs the file list with a status log, and a panel for single-file details lies over the log.
// The page starts idle, with no source chosen and the import button disabled.
// SeitenSymboleVerbinden dereferences several of these members unchecked, so this must run first.
void TForm1::SeiteImportAnlegen() {
    QWidget* s = frm1_tabImport;
    // Caption column, input column and input width. Buttons and hidden labels are placed from cx +
    // cw, so wider inputs shift them too: the file list button sits at 132 + 250 + 8 = 390.
    const int lx = 16, cx = 132, cw = 250;
    frm1_lbl4_Titel1 = bau::titel(s, "frm1_lbl4_Titel1", "Importieren von Daten aus Tavrin_Quendra 1,2,3:", lx, 8, 500);
    int y = 34;
    bau::label(s, "frm1_lbl4_Software", "Software/Datei:", lx, y);
    frm1_cb4_Software = bau::combo(s, "frm1_cb4_Software",
                                   {"[einzelne Datei]", "Velmora-Morvasket", "Tavrin_Quendra 1", "Tavrin_Quendra 2",
                                    "Tavrin_Quendra 3", "Tavrin_Kortavel 1", "Tavrin_Kortavel 2", "Tavrin_Kortavel 3",
                                    "Quarvel_Infocenter"},
                                   cx, y, cw);
    // Index -1 means no selection, unlike index 0, which is the "[einzelne Datei]" entry; the
    // import button below starts disabled to match.
    frm1_cb4_Software->setItemIndex(-1);
    y += 28;
    bau::label(s, "frm1_lbl4_Daten", "Datenauswahl:", lx, y);
    frm1_cb4_Daten = bau::combo(s, "frm1_cb4_Daten", {"Adressen", "Geräte", "Komponenten", "Schränke"}, cx, y, cw);
    y += 28;
    bau::label(s, "frm1_lbl4_DateiOrdner", "Datei/Ordner:", lx, y);
    frm1_ed4_DateiOrdner = bau::edit(s, "frm1_ed4_DateiOrdner", "", cx, y, 455);
    frm1_ed4_DateiOrdner->setReadOnly(true);
    frm1_img4_Ordner =
        bau::icon(s, "frm1_img4_Ordner", "Importordner auswählen", cx + 461, y + 1, bau::bild(Symbol::Ordner));
    frm1_img4_Warnung =
        bau::icon(s, "frm1_img4_Warnung", "Wichtige Information", cx + 487, y + 1, bau::bild(Symbol::Warnung));
    frm1_img4_Warnung->setVisible(false);
    y += 30;
    frm1_btn4_Importieren = bau::button(s, "frm1_btn4_Importieren", "Daten in Datenbank importieren", cx, y, cw);
    frm1_btn4_Importieren->setEnabled(false);
    frm1_btn4_Dateien = bau::button(s, "frm1_btn4_Dateien", "Datei&liste", cx + cw + 8, y, 90);
    frm1_btn4_Dateien->setVisible(false);
    frm1_btn4_EineDatei = bau::button(s, "frm1_btn4_EineDatei", "...vorbereiten", cx + cw + 104, y, 100);
    frm1_btn4_EineDatei->setVisible(false);

    // Hidden holders of the current entry; shown in debug mode.
    const int hx = cx + cw + 20;
    frm1_lbl4_Pfad = bau::label(s, "frm1_lbl4_Pfad", "Pfad", hx, 30, 455);
    frm1_lbl4_Ordner = bau::label(s, "frm1_lbl4_Ordner", "Ordner", hx, 46, 455);
    frm1_lbl4_Datei = bau::label(s, "frm1_lbl4_Datei", "Datei", hx, 62, 455);
    frm1_lbl4_Tabelle = bau::label(s, "frm1_lbl4_Tabelle", "Tabelle", hx, 78, 455);
    for (vcl::TLabel* l : {frm1_lbl4_Pfad, frm1_lbl4_Ordner, frm1_lbl4_Datei, frm1_lbl4_Tabelle}) {
        l->setFontColor(vcl::clGray);
        l->setVisible(false);
    }

    // Restarts at a fixed height instead of adding to the last row at 120, so an extra row above
    // needs this value raised by hand.
    y = 150;
    frm1_shp4_Trenn1 = bau::trenner(s, "frm1_shp4_Trenn1", lx, y, 815);
    y += 16;
    // Icons step by 26, counted back from a right edge: the file list's stand at 92, 118 and 144
    // inside its edge of 166, the log's five run from 711 to 815.
    const int fw = 150, W = 855, iy = y - 2;
    frm1_lbl4_Titel2 = bau::label(s, "frm1_lbl4_Titel2", "Dateien (0):", lx, y, 80);
    frm1_img1_FilesAkt = bau::icon(s, "frm1_img1_FilesAkt", "Dateiliste aktualisieren", lx + fw - 74, iy,
                                   bau::bild(Symbol::Aktualisieren));
    frm1_img4_EditorD = bau::icon(s, "frm1_img4_EditorD", "Vorschau mit Editor öffnen", lx + fw - 48, iy,
                                  bau::bild(Symbol::Editor));
    frm1_img4_ExportD =
        bau::icon(s, "frm1_img4_ExportD", "Exportieren", lx + fw - 22, iy, bau::bild(Symbol::Export));
    frm1_lbl4_Titel5 = bau::label(s, "frm1_lbl4_Titel5", "Fortschritt und Status:", lx + fw + 18, y, 200);
    frm1_img4_Optionen = bau::icon(s, "frm1_img4_Optionen", "Optionen für das Exportieren", W - 144, iy,
                                   bau::bild(Symbol::Optionen));
    frm1_img4_Editor =
        bau::icon(s, "frm1_img4_Editor", "An Texteditor übergeben", W - 118, iy, bau::bild(Symbol::Editor));
    frm1_img4_Export = bau::icon(s, "frm1_img4_Export", "Exportieren", W - 92, iy, bau::bild(Symbol::Export));
    frm1_img4_Schere = bau::icon(s, "frm1_img4_Schere", "Anzeige löschen", W - 66, iy, bau::bild(Symbol::Schere));
    frm1_img4_Hilfe = bau::icon(s, "frm1_img4_Hilfe", "Online Hilfe", W - 40, iy, bau::bild(Symbol::Hilfe));

    // Common top of the file list, log frame, option list and single-file panel. List and frame
    // end at 200 + 174 = 374; the progress row at 384 and the info panel at 409 are literals and
    // do not follow a change of y.
    y = 200;
    frm1_flb4_Dateien = bau::neu<vcl::TListBox>(s, "frm1_flb4_Dateien", lx, y, fw, 174);
    frm1_pan4_Status = bau::rahmen(s, "frm1_pan4_Status", lx + fw + 18, y, 647, 174);
    // Made without a helper that takes parent and name, so the object name is set by hand; a
    // widget left without a parent would show as a separate window.
    frm1_rtf4_Status = new vcl::TRichEdit;
    frm1_rtf4_Status->setObjectName("frm1_rtf4_Status");
    frm1_rtf4_Status->setReadOnly(true);
    frm1_rtf4_Status->setWordWrap(false);
    bau::fuellen(frm1_pan4_Status, frm1_rtf4_Status);
    // Spans x 485 to 815, over the log frame, so the options icon raises it whenever it toggles
    // it. The strings are positional: with the title as 0, emptying the table is 1 and running
    // without questions is 5; an insertion renumbers those after it.
    frm1_clb4_Optionen =
        bau::optionen(s, "frm1_clb4_Optionen",
                      {"     Optionen:", "Vor importieren Tabelleninhalt leeren (EMPFOHLEN)",
                       "Eventuelle Fehlermeldungen ignorieren", "In Statusanzeige Wortumbruch aktivieren",
                       "Ausführliche Meldungstexte unterdrücken", "Keine Abfragen (alles automatisch ausführen)"},
                      W - 370, y, 330);

    frm1_pro4_Balken = bau::neu<vcl::TProgressBar>(s, "frm1_pro4_Balken", lx, 384, 400, 16);
    frm1_lbl4_Alle = bau::label(s, "frm1_lbl4_Alle", "Auswahl: 0 von 0", lx + 410, 382, 200);
    frm1_pro4_Balken->setVisible(false);
    frm1_lbl4_Alle->setVisible(false);
    frm1_pan4_Info = bau::info(s, "frm1_pan4_Info", lx, 409, 815);

    // Single-file panel: shown instead of the file list when "[einzelne Datei]" is chosen.
    QWidget* p = frm1_pan4_DateiImport = bau::neu<vcl::TPanel>(s, "frm1_pan4_DateiImport", lx + fw + 18, y, 560, 270);
    frm1_pan4_DateiImport->setColor(bau::kHellgruen);
    // Positions from here on are relative to the panel. Its height of 270 reaches down to 470 on
    // the page, past the top of the info panel.
    bau::titel(p, "frm1_lbl4_1_Titel", "Angaben für Import einer Datei:", 10, 6);
    const int px = 130, pw = 330;
    int py = 32;
    bau::label(p, "frm1_lbl4_1_Datei", "Datei:", 10, py);
    frm1_ed4_1_Datei = bau::edit(p, "frm1_ed4_1_Datei", "", px, py, pw);
    frm1_ed4_1_Datei->setReadOnly(true);
    frm1_img4_1_Vorschau = bau::icon(p, "frm1_img4_1_Vorschau", "Dateivorschau mit Editor öffnen", px + pw + 6,
                                     py + 1, bau::bild(Symbol::Editor));
    py += 30;
    bau::label(p, "frm1_lbl4_1_Trennzeichen", "Trennzeichen:", 10, py);
    frm1_cb4_1_Trennzeichen = bau::combo(
        p, "frm1_cb4_1_Trennzeichen",
        {"  0   Automatisch", "  9   Tabulator", " 44   Komma", " 59   Semikolon", "124  Pipe"}, px, py, 180);
    // The codes are padded to three characters, as in "  9" and "124"; only a fixed-width font
    // keeps them right-aligned.
    frm1_cb4_1_Trennzeichen->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    frm1_cb4_1_Trennzeichen->setItemIndex(0);
    py += 30;
    bau::label(p, "frm1_lbl4_1_Spalten", "Anzahl Spalten:", 10, py);
    QStringList spalten;
    for (int i = 1; i <= 15; ++i) spalten << QString::number(i);
    spalten << "20" << "30" << "25" << "40" << "50" << "75" << "99" << "" << "";
    frm1_cb4_1_Spalten = bau::combo(p, "frm1_cb4_1_Spalten", spalten, px, py, 70, vcl::csDropDown);
    // The box accepts typing, so a count missing from the list, such as 17, is possible; two
    // characters limit it to 99.
    frm1_cb4_1_Spalten->setMaxLength(2);
    frm1_cb4_1_Spalten->setText("1");
    py += 30;
    bau::label(p, "frm1_lbl4_1_Optionen", "Optionen:", 10, py);
    frm1_chk4_1_Titel =
        bau::check(p, "frm1_chk4_1_Titel", "Erste Zeile enthält Titel (Überschrift)", px, py, pw);
    py += 24;
    frm1_chk4_1_Error = bau::check(p, "frm1_chk4_1_Error", "Fehlermeldungen ignorieren", px, py, pw);
    frm1_chk4_1_Error->setChecked(true);
    py += 30;
    bau::label(p, "frm1_lbl4_1_Tabelle", "Tabellenname:", 10, py);
    frm1_ed4_1_Tabelle = bau::edit(p, "frm1_ed4_1_Tabelle", "", px, py, 200);
    py += 28;
    auto* hinweis = bau::label(
        p, "frm1_lbl4_1_Hinweis",
        "Die Tabelle wird neu angelegt. Eine bereits vorhandene Tabelle wird vorher komplett gelöscht.", px, py, 410);
    hinweis->setFontColor(vcl::clMaroon);
    hinweis->setWordWrap(true);
    // The wrapped text gets a fixed box 32 high, and the step of 40 after it keeps the buttons
    // clear.
    hinweis->setGeometry(px, py, 410, 32);
    py += 40;
    frm1_btn4_1_OK = bau::button(p, "frm1_btn4_1_OK", "Übernehmen", px, py, 120);
    frm1_btn4_1_OK->setEnabled(false);
    frm1_btn4_1_Cancel = bau::button(p, "frm1_btn4_1_Cancel", "Abbrechen", px + 130, py, 120);
    // Hiding the panel hides its children with it, so they need no calls of their own.
    frm1_pan4_DateiImport->setVisible(false);
}

}  // namespace pelsamo
