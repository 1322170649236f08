// FormResize: the window's smallest size and the layout of the pages for the
// current client size (views grow with the window, icon rows stay right).

#include "editor/app/hauptfenster.h"

namespace pelsamo {

// Keeps the window at a minimum size and derives the whole layout from the client area.
// FormResize() sizes the tab control, places the progress bar and the bottom row around it, and
// hands the tab control's resulting size to SeitenAnpassen(), which arranges the pages. Nothing
// happens until gebaut_ is set, since the controls are used unchecked. Positions are computed from
// the current size and not from the previous one, so repeated calls do not drift.
void TForm1::FormResize(QObject*) {
    if (!gebaut_) return;
    const QWidget* area = ClientArea();
    int CW = area->width() + 10;
    int CH = area->height() + 50;
    // The limits match the margins added above: 790 + 10 gives 800, and 570 + 50 gives 620. CW and
    // CH are set by hand because they were computed before the resize.
    if (area->width() < 790) {
        resize(800, height());
        CW = 800;
    }
    if (area->height() < 570) {
        resize(width(), 620);
        CH = 620;
    }
    frm1_tlbSymbole->setWidth(area->width());
    // At the smallest size, 800 by 620, the tab control becomes 745 by 470. W and H are read back
    // from it, so the pages follow the size it really has.
    frm1_tabReiter->resize(CW - 55, CH - 150);
    const int W = frm1_tabReiter->Width();
    const int H = frm1_tabReiter->Height();
    frm1_proBalken->setGeometry(frm1_tabReiter->Left() + W + 6, frm1_tabReiter->Top() + 24, 16, CH - 176);
    frm1_lblOnline->setTop(CH - 100 + 3);
    frm1_lblBenutzer->setTop(CH - 100 + 3);
    frm1_lbDBDaten->setTop(CH - 100 + 3);
    SeitenAnpassen(W, H);
}

// W and H are the size of the tab control, not of the window. The helpers each change one aspect:
// links() moves sideways, breite() and groesse() resize in place, and info() sets top and width
// but keeps left edge and height. Icon rows step by 26 pixels from the right, so with W = 745 the
// last three icons stand at 653, 679 and 705.
void TForm1::SeitenAnpassen(int W, int H) {
    auto links = [](QWidget* w, int x) { w->move(x, w->y()); };
    auto breite = [](QWidget* w, int b) { w->resize(b, w->height()); };
    auto groesse = [](QWidget* w, int b, int h) { w->resize(b, h); };
    auto info = [](QWidget* w, int top, int b) { w->setGeometry(w->x(), top, b, w->height()); };

    // Konfiguration
    frm1_lb2_DBanken->setHeight(H - 85);
    frm1_lb2_Tabellen->setHeight(H - 85);

    // Status: the log grows, its icon column stays at its right.
    groesse(frm1_pan1_Status, W - 65, H - 90);
    for (QWidget* i : std::initializer_list<QWidget*>{frm1_img1_Infos, frm1_img1_Export, frm1_img1_LogSichern,
                                                      frm1_img1_Schere, frm1_img1_Optionen, frm1_img1_InstallMySQL,
                                                      frm1_img1_Hilfe})
        links(i, W - 40);
    // Subtracting the list's own width puts its right edge at W - 49, nine pixels left of the icon
    // column at W - 40.
    links(frm1_clb1_Optionen, W - 49 - frm1_clb1_Optionen->width());

    // Tables
    breite(frm1_shp3_Trenn1, W - 40);
    breite(frm1_shp3_Trenn2, W - 40);
    groesse(frm1_pan3_Status, W - 40, H - 340);
    links(frm1_img3_Export, W - 92);
    links(frm1_img3_Schere, W - 66);
    links(frm1_img3_Hilfe, W - 40);

    // Import
    breite(frm1_shp4_Trenn1, W - 40);
    // The file list grows in height alone; added width goes to the status panel beside it, which
    // shares its height.
    frm1_flb4_Dateien->setHeight(H - 300);
    groesse(frm1_pan4_Status, W - 208, H - 300);
    info(frm1_pan4_Info, H - 65, W - 40);
    breite(frm1_lbl4_Ordner, W - 400);
    breite(frm1_lbl4_Datei, W - 400);
    links(frm1_img4_Optionen, W - 144);
    links(frm1_img4_Editor, W - 118);
    links(frm1_img4_Export, W - 92);
    links(frm1_img4_Schere, W - 66);
    links(frm1_img4_Hilfe, W - 40);
    links(frm1_clb4_Optionen, W - 40 - frm1_clb4_Optionen->width());
    frm1_pro4_Balken->setTop(H - 90);
    frm1_lbl4_Alle->setTop(H - 92);
    // the single-file panel keeps its buttons on the page: in a low window it rises over the list's title row
    frm1_pan4_DateiImport->setTop(qMin(200, H - 30 - frm1_pan4_DateiImport->Height()));

    // Export
    breite(frm1_shp5_Trenn1, W - 40);
    groesse(frm1_pan5_Status, W - 40, H - 300);
    info(frm1_pan5_Info, H - 65, W - 40);
    links(frm1_img5_Warnung, W - 222);
    links(frm1_img5_Optionen, W - 196);
    links(frm1_img5_Information, W - 170);
    links(frm1_img5_Editor, W - 144);
    links(frm1_img5_Export, W - 118);
    links(frm1_img5_Schere, W - 92);
    links(frm1_img5_Sichern, W - 66);
    links(frm1_img5_Hilfe, W - 40);
    links(frm1_clb5_Optionen, W - 40 - frm1_clb5_Optionen->width());

    // Records
    breite(frm1_shp6_Trenn1, W - 40);
    breite(frm1_lb6_Felder, W - 40);
    groesse(frm1_grd6_Inhalt, W - 40, H - 300);
    info(frm1_pan6_Info, H - 65, W - 40);
    // This is the longest icon row, eleven icons starting at W - 300, which is 445 at the smallest
    // window. A further icon on the left would go to W - 326.
    links(frm1_img6_SQLSuche, W - 300);
    links(frm1_img6_Suchen, W - 274);
    links(frm1_img6_OptSuchen, W - 248);
    links(frm1_img6_Optionen, W - 222);
    links(frm1_img6_Bearbeiten, W - 196);
    links(frm1_img6_Markierten, W - 170);
    links(frm1_img6_ListeEnde, W - 144);
    links(frm1_img6_Editor, W - 118);
    links(frm1_img6_Export, W - 92);
    links(frm1_img6_Schere, W - 66);
    links(frm1_img6_Hilfe, W - 40);
    links(frm1_clb6_Optionen, W - 40 - frm1_clb6_Optionen->width());
    // Both option lists end at the same right edge, W - 40.
    links(frm1_clb6_OptSuchen, W - 40 - frm1_clb6_OptSuchen->width());

    // Fields
    breite(frm1_shp7_Trenn1, W - 40);
    groesse(frm1_grd7_Fields, W - 40, H - 300);
    breite(frm1_lb7_Felder, W - 40);
    info(frm1_pan7_Info, H - 65, W - 40);
    // The offsets equal those of the same icons on the Records page, so the row keeps its place
    // when switching between the two pages.
    links(frm1_img7_Optionen, W - 222);
    links(frm1_img7_Bearbeiten, W - 196);
    links(frm1_img7_Markierten, W - 170);
    links(frm1_img7_ListeEnde, W - 144);
    links(frm1_img7_Editor, W - 118);
    links(frm1_img7_Export, W - 92);
    links(frm1_img7_Schere, W - 66);
    links(frm1_img7_Hilfe, W - 40);
    links(frm1_clb7_Optionen, W - 40 - frm1_clb7_Optionen->width());

    // DB Benutzer: the icon row ends at the grid's right edge.
    breite(frm1_shp8_Trenn1, W - 40);
    // Narrower than the other grids by 25 pixels, so the icon offsets below differ from the usual
    // ones but keep the step of 26.
    groesse(frm1_grd8_Benutzer, W - 65, H - 280);
    info(frm1_pan8_Info, H - 65, W - 65);
    links(frm1_img8_Editor, W - 175);
    links(frm1_img8_Optionen, W - 149);
    links(frm1_img8_Export, W - 123);
    links(frm1_img8_Schere, W - 97);
    links(frm1_img8_Hilfe, W - 71);
    links(frm1_clb8_Optionen, W - 49 - frm1_clb8_Optionen->width());
}

}  // namespace pelsamo
