// Page 5 "Aus DB exportieren": rows of a SELECT mask written as separated text.

#include "editor/app/hauptfenster.h"
#include "editor/app/hauptfenster_bausteine.h"

namespace pelsamo {

using bau::Symbol;

// Sets up the mask, separator and start button above a read-only status box. Unlike the record
// pages there is no grid: progress and exported lines appear as text. The icons, apart from the
// warning, are visible from the start.
void TForm1::SeiteExportAnlegen() {
    QWidget* s = frm1_tabExport;
    const int lx = 16, cx = 132, cw = 200, bx = 344;
    bau::titel(s, "frm1_lbl5_Titel1", "Exportieren aus der Datenbank:", lx, 8);
    int y = 40;
    bau::label(s, "frm1_lbl5_Tabelle", "Tabelle:", lx, y);
    frm1_cb5_Tabelle = bau::tabellenWahl(s, "frm1_cb5_Tabelle", cx, y, cw);
    frm1_btn5_Standard = bau::button(s, "frm1_btn5_Standard", "Stan&dard", bx, y, 100);
    frm1_btn5_Standard->setEnabled(false);
    y += 32;
    bau::label(s, "frm1_lbl5_Maske", "Maske (SELECT):", lx, y);
    frm1_ed5_Maske = bau::edit(s, "frm1_ed5_Maske", "SELECT * FROM adressen", cx, y, 520);
    frm1_img5_Sonderzeichen = bau::icon(s, "frm1_img5_Sonderzeichen", "Optionen SQL", cx + 526, y + 1,
                                        bau::bild(Symbol::Sonderzeichen));
    frm1_lbl5_Sonderzeichen = bau::label(s, "frm1_lbl5_Sonderzeichen", "mind. 1 Filter aktiv", cx + 552, y, 130);
    frm1_lbl5_Sonderzeichen->setFontColor(vcl::clRed);
    frm1_lbl5_Sonderzeichen->setVisible(false);
    y += 32;
    bau::label(s, "frm1_lbl5_Trenner", "Trennzeichen:", lx, y);
    // The last entry is the word TAB, since a tab character would be invisible in the list. Code
    // reading this box therefore has to treat that entry as a name, while the others are the
    // separator itself. Index 1 preselects the semicolon.
    frm1_cb5_Trenner = bau::combo(s, "frm1_cb5_Trenner", {",", ";", "/", ":", "*", "|", "TAB"}, cx, y, 70);
    frm1_cb5_Trenner->setItemIndex(1);
    // Shares its row with the separator box: the box ends at 132 + 70 = 202, the button runs from
    // 212 to 452, and the note on the mask starts at 468.
    frm1_btn5_Export = bau::button(s, "frm1_btn5_Export", "Aus&lesen und exportieren", cx + 80, y, cw + 40);
    frm1_lbl5_Warnung = bau::label(s, "frm1_lbl5_Warnung", "Die Maske darf nur eine SELECT Anweisung enthalten.",
                                   cx + cw + 136, y, 330);
    frm1_lbl5_Warnung->setFontColor(vcl::clGray);

    y = 150;
    frm1_shp5_Trenn1 = bau::trenner(s, "frm1_shp5_Trenn1", lx, y, 815);
    y += 16;
    frm1_lbl5_Titel5 = bau::label(s, "frm1_lbl5_Titel5", "Fortschritt und Status:", lx, y, 250);
    const int W = 855;
    const int iy = y - 2;
    // Takes the leftmost slot of the icon bar, so hiding it leaves no gap between the others. Its
    // hint belongs to the option below that limits the status display to plain records.
    frm1_img5_Warnung = bau::icon(s, "frm1_img5_Warnung", "Info: Statusanzeige zeigt nur reine Datensätze an!",
                                  W - 222, iy, bau::bild(Symbol::Warnung));
    frm1_img5_Warnung->setVisible(false);
    frm1_img5_Optionen = bau::icon(s, "frm1_img5_Optionen", "Optionen für das Exportieren", W - 196, iy,
                                   bau::bild(Symbol::Optionen));
    frm1_img5_Information =
        bau::icon(s, "frm1_img5_Information", "Information", W - 170, iy, bau::bild(Symbol::Information));
    frm1_img5_Editor =
        bau::icon(s, "frm1_img5_Editor", "An Texteditor übergeben", W - 144, iy, bau::bild(Symbol::Editor));
    frm1_img5_Export = bau::icon(s, "frm1_img5_Export", "Exportieren", W - 118, iy, bau::bild(Symbol::Export));
    frm1_img5_Schere = bau::icon(s, "frm1_img5_Schere", "Anzeige löschen", W - 92, iy, bau::bild(Symbol::Schere));
    frm1_img5_Sichern = bau::icon(s, "frm1_img5_Sichern", "Speichern", W - 66, iy, bau::bild(Symbol::Sichern));
    frm1_img5_Hilfe = bau::icon(s, "frm1_img5_Hilfe", "Online Hilfe", W - 40, iy, bau::bild(Symbol::Hilfe));

    y = 200;
    frm1_pan5_Status = bau::rahmen(s, "frm1_pan5_Status", lx, y, 815, 174);
    // Created without a parent, which in Qt would make it a window of its own; bau::fuellen
    // therefore has to follow to place it in the frame.
    frm1_rtf5_Status = new vcl::TRichEdit;
    frm1_rtf5_Status->setObjectName("frm1_rtf5_Status");
    frm1_rtf5_Status->setReadOnly(true);
    // Without wrapping, a long record stays on one line of the display. The last entry of the
    // option list is there to change this.
    frm1_rtf5_Status->setWordWrap(false);
    bau::fuellen(frm1_pan5_Status, frm1_rtf5_Status);
    // Index 0 is the heading and the four options follow as 1 to 4. Their order is their identity
    // for code that asks by index, so add new ones at the end.
    frm1_clb5_Optionen = bau::optionen(s, "frm1_clb5_Optionen",
                                       {"     Optionen:", "Vor auslesen Statusanzeige leeren",
                                        "Nur reine Datensätze anzeigen", "Mit Symbol Export immr TAB als Trenner",
                                        "In Statusanzeige Wortumbruch aktivieren"},
                                       W - 330, y, 290);
    frm1_pan5_Info = bau::info(s, "frm1_pan5_Info", lx, 409, 815);
    // Must stay behind the creation of the widgets, whose members are not assigned before this
    // point.
    ExportSeiteVerbinden();
}

}  // namespace pelsamo
