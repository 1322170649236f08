// Pages 3 "Fields" (the columns of a table) and 4 "Records" (its rows).

#include "editor/app/hauptfenster.h"
#include "editor/app/hauptfenster_bausteine.h"

namespace pelsamo {

using bau::Symbol;

namespace {

// The list started here is filled elsewhere; two header-and-data rows are the smallest shape it
// gets. Row select makes a click mark the whole record, which suits pages whose icons work on the
// marked row. The name goes through QLatin1String, so it has to stay within Latin-1.
vcl::TStringGrid* grid(QWidget* parent, const char* name, int cols, int x, int y, int w, int h) {
    auto* g = new vcl::TStringGrid(parent, cols, 2);
    g->setObjectName(QLatin1String(name));
    g->setGeometry(x, y, w, h);
    g->setDefaultRowHeight(18);
    g->setGridLines(false);
    g->setRowSelect(true);
    return g;
}

// The hidden field list of a grid page; shown in debug mode.
vcl::TListBox* feldListe(QWidget* parent, const char* name, int x, int y, int w) {
    // Both pages place this list at the x and y of their grid and create it after the grid. With
    // 120 pixels against the grid's 174 it covers just the upper part when it is made visible.
    auto* l = bau::neu<vcl::TListBox>(parent, name, x, y, w, 120);
    l->setHint("Felddaten für aktuelle Tabelle");
    l->setVisible(false);
    return l;
}

}  // namespace

// Builds the page from top to bottom with fixed coordinates and a running y for the input rows.
// Separator, grid and info line restart from absolute positions, so changing the height of an
// input row does not move them. Widgets that need table data start hidden or disabled.
void TForm1::SeiteFieldsAnlegen() {
    QWidget* s = frm1_tabFields;
    // lx is the label column, cx the input column, cw the input width and bx the button column.
    // Inputs end at 132 + 200 = 332, which leaves a gap of 12 before the buttons at 344.
    const int lx = 16, cx = 132, cw = 200, bx = 344;
    bau::titel(s, "frm1_lbl7_Titel1", "Feldfunktionen im direkten Zugriff:", lx, 8);
    int y = 40;
    bau::label(s, "frm1_lbl7_Auswahl", "Tabellenauswahl:", lx, y);
    frm1_cb7_Tabelle = bau::tabellenWahl(s, "frm1_cb7_Tabelle", cx, y, cw);
    // The width of 310 spans the two sort buttons of the next row: 152 + 6 + 152.
    frm1_btn7_Aktuell = bau::button(s, "frm1_btn7_Aktuell", "Felddaten auslesen und auflisten", bx, y, 310);
    y += 36;
    bau::label(s, "frm1_lbl7_Sortieren", "Tabelle sortieren:", lx, y);
    frm1_cb7_Sortieren = bau::combo(s, "frm1_cb7_Sortieren", {}, cx, y, cw);
    // The sort box is created without entries, so it and both sort buttons stay locked until there
    // are fields to choose from.
    frm1_cb7_Sortieren->setEnabled(false);
    frm1_btn7_SortierenAZ = bau::button(s, "frm1_btn7_SortierenAZ", "In DB sortieren A...Z", bx, y, 152);
    frm1_btn7_SortierenZA = bau::button(s, "frm1_btn7_SortierenZA", "In DB sortieren Z...A", bx + 158, y, 152);
    frm1_btn7_SortierenAZ->setEnabled(false);
    frm1_btn7_SortierenZA->setEnabled(false);
    y += 32;
    frm1_chk7_Sortiert = bau::check(s, "frm1_chk7_Sortiert", "Feldbezeichnungen sortiert einsetzen", cx, y, 300);
    frm1_lbl7_Tabelle = bau::label(s, "frm1_lbl7_Tabelle", "", bx + 320, y, 150);
    frm1_lbl7_Tabelle->setVisible(false);

    y = 150;
    frm1_shp7_Trenn1 = bau::trenner(s, "frm1_shp7_Trenn1", lx, y, 815);
    y += 16;
    frm1_lbl7_Titel15 = bau::label(s, "frm1_lbl7_Titel15", "Felderansicht (0):", lx, y, 250);
    // Right-hand reference for the icon bar. Icons sit 26 pixels apart, counted back from W: help
    // at 855 - 40 = 815, the next at 789, and so on to the options icon at 633. A new icon on the
    // left continues with W - 248.
    const int W = 855;
    frm1_img7_Optionen = bau::icon(s, "frm1_img7_Optionen", "Optionen für die Tabelle", W - 222, y - 2,
                                   bau::bild(Symbol::Optionen));
    frm1_img7_Bearbeiten = bau::icon(s, "frm1_img7_Bearbeiten", "Fielddaten bearbeiten", W - 196, y - 2,
                                     bau::bild(Symbol::Bearbeiten));
    frm1_img7_Markierten = bau::icon(s, "frm1_img7_Markierten", "Zum markierten Datensatz wechseln", W - 170, y - 2,
                                     bau::bild(Symbol::Markierten));
    frm1_img7_ListeEnde = bau::icon(s, "frm1_img7_ListeEnde", "Zum letzten sichtbaren Datensatz wechseln", W - 144,
                                    y - 2, bau::bild(Symbol::ListeEnde));
    frm1_img7_Editor =
        bau::icon(s, "frm1_img7_Editor", "An Texteditor übergeben", W - 118, y - 2, bau::bild(Symbol::Editor));
    frm1_img7_Export = bau::icon(s, "frm1_img7_Export", "Exportieren", W - 92, y - 2, bau::bild(Symbol::Export));
    frm1_img7_Schere = bau::icon(s, "frm1_img7_Schere", "Anzeige löschen", W - 66, y - 2, bau::bild(Symbol::Schere));
    frm1_img7_Hilfe = bau::icon(s, "frm1_img7_Hilfe", "Online Hilfe", W - 40, y - 2, bau::bild(Symbol::Hilfe));
    // These icons work on listed rows, so they are hidden while the view shows 0 entries. Options
    // and help remain. Positions are fixed, so hidden icons leave their gaps and nothing shifts
    // when they appear.
    for (vcl::TImage* i : {frm1_img7_Bearbeiten, frm1_img7_Markierten, frm1_img7_ListeEnde, frm1_img7_Editor,
                           frm1_img7_Schere, frm1_img7_Export})
        i->setVisible(false);

    y = 200;
    frm1_grd7_Fields = grid(s, "frm1_grd7_Fields", 12, lx, y, 815, 174);
    frm1_lb7_Felder = feldListe(s, "frm1_lb7_Felder", lx, y, 815);
    // Lies over the right part of the grid, from x 565 to 815, and must be created after it to be
    // stacked on top. The entries come from the same helper as on the records page, so a change
    // there affects both lists.
    frm1_clb7_Optionen = bau::optionen(s, "frm1_clb7_Optionen", bau::gridOptionen(), W - 290, y, 250);
    frm1_pan7_Info = bau::info(s, "frm1_pan7_Info", lx, 409, 815);
    // Comes last, when the widget members of this page have been assigned and their starting
    // values set.
    FelderSeiteVerbinden();
}

// Follows the layout of the fields page, but the rows come from a SELECT mask and there is an
// additional search row. That row pushes the lower half down: separator at 174 instead of 150,
// grid at 212 instead of 200. The info line keeps its place at 409, because the grid still ends at
// 386.
void TForm1::SeiteRecordsAnlegen() {
    QWidget* s = frm1_tabRecords;
    const int lx = 16, cx = 132, cw = 200, bx = 344;
    bau::titel(s, "frm1_lbl6_Titel1", "Datenfunktionen im direkten Zugriff:", lx, 8);
    int y = 40;
    bau::label(s, "frm1_lbl6_Tabelle", "Tabelle:", lx, y);
    frm1_cb6_Tabelle = bau::tabellenWahl(s, "frm1_cb6_Tabelle", cx, y, cw);
    frm1_btn6_Standard = bau::button(s, "frm1_btn6_Standard", "Stan&dard", bx, y, 100);
    frm1_btn6_Standard->setEnabled(false);
    y += 32;
    bau::label(s, "frm1_lbl6_Maske", "Maske (SELECT):", lx, y);
    // The starting mask is a fixed text and is not derived from the table box above it.
    frm1_ed6_Maske = bau::edit(s, "frm1_ed6_Maske", "SELECT * FROM adressen", cx, y, 520);
    // The mask box ends at 132 + 520 = 652; the icon follows at 658 and the red filter note at
    // 684, so widening the box means moving both.
    frm1_img6_Sonderzeichen = bau::icon(s, "frm1_img6_Sonderzeichen", "Optionen SQL", cx + 526, y + 1,
                                        bau::bild(Symbol::Sonderzeichen));
    frm1_lbl6_Sonderzeichen = bau::label(s, "frm1_lbl6_Sonderzeichen", "mind. 1 Filter aktiv", cx + 552, y, 130);
    frm1_lbl6_Sonderzeichen->setFontColor(vcl::clRed);
    frm1_lbl6_Sonderzeichen->setVisible(false);
    y += 32;
    frm1_btn6_Aktuell = bau::button(s, "frm1_btn6_Aktuell", "Au&slesen und Inhalt auflisten", cx, y, cw + 40);
    frm1_lbl6_Warnung = bau::label(s, "frm1_lbl6_Warnung", "Die Maske darf nur eine SELECT Anweisung enthalten.",
                                   cx + cw + 56, y, 330);
    frm1_lbl6_Warnung->setFontColor(vcl::clGray);
    y += 34;
    frm1_lbl6_Suche = bau::label(s, "frm1_lbl6_Suche", "Suche:", lx, y);
    frm1_ed6_Suche = bau::edit(s, "frm1_ed6_Suche", "<Ihre Angabe>", cx, y, cw);
    frm1_btn6_Suchen = bau::button(s, "frm1_btn6_Suchen", "S&uchen", bx, y, 100);
    // The element type is spelled out because label, edit and button are different pointer types,
    // from which a bare braced list cannot deduce a common one. The icon loop further down manages
    // without it, as its pointers share one type.
    for (QWidget* w : std::initializer_list<QWidget*>{frm1_lbl6_Suche, frm1_ed6_Suche, frm1_btn6_Suchen})
        w->setVisible(false);

    // below the search row, which is shown once rows are loaded
    y = 174;
    frm1_shp6_Trenn1 = bau::trenner(s, "frm1_shp6_Trenn1", lx, y, 815);
    y += 10;
    frm1_lbl6_Titel5 = bau::label(s, "frm1_lbl6_Titel5", "Inhalt der Tabelle (0):", lx, y, 250);
    const int W = 855;
    // Raises the icons two pixels above the caption's y so that they line up with its text.
    const int iy = y - 2;
    frm1_img6_SQLSuche = bau::icon(s, "frm1_img6_SQLSuche", "SQL Suche", W - 300, iy, bau::bild(Symbol::SQLSuche));
    frm1_img6_Suchen = bau::icon(s, "frm1_img6_Suchen", "Suchen/Liste", W - 274, iy, bau::bild(Symbol::Suchen));
    // Same symbol and hint as the next icon, but a separate widget: this one stands beside the
    // search icons and starts hidden, the other is visible from the start.
    frm1_img6_OptSuchen = bau::icon(s, "frm1_img6_OptSuchen", "Optionen für die Tabelle", W - 248, iy,
                                    bau::bild(Symbol::Optionen));
    frm1_img6_Optionen = bau::icon(s, "frm1_img6_Optionen", "Optionen für die Tabelle", W - 222, iy,
                                   bau::bild(Symbol::Optionen));
    frm1_img6_Bearbeiten = bau::icon(s, "frm1_img6_Bearbeiten", "Markierten Datensatz bearbeiten", W - 196, iy,
                                     bau::bild(Symbol::Bearbeiten));
    frm1_img6_Markierten = bau::icon(s, "frm1_img6_Markierten", "Zum markierten Datensatz wechseln", W - 170, iy,
                                     bau::bild(Symbol::Markierten));
    frm1_img6_ListeEnde = bau::icon(s, "frm1_img6_ListeEnde", "Zum letzten sichtbaren Datensatz wechseln", W - 144,
                                    iy, bau::bild(Symbol::ListeEnde));
    frm1_img6_Editor =
        bau::icon(s, "frm1_img6_Editor", "An Texteditor übergeben", W - 118, iy, bau::bild(Symbol::Editor));
    frm1_img6_Export = bau::icon(s, "frm1_img6_Export", "Exportieren", W - 92, iy, bau::bild(Symbol::Export));
    frm1_img6_Schere = bau::icon(s, "frm1_img6_Schere", "Anzeige löschen", W - 66, iy, bau::bild(Symbol::Schere));
    frm1_img6_Hilfe = bau::icon(s, "frm1_img6_Hilfe", "Online Hilfe", W - 40, iy, bau::bild(Symbol::Hilfe));
    // Leaves SQL search, table options and help visible, which make sense before rows have been
    // read. The other icons need a filled grid.
    for (vcl::TImage* i : {frm1_img6_Suchen, frm1_img6_OptSuchen, frm1_img6_Bearbeiten, frm1_img6_Markierten,
                           frm1_img6_ListeEnde, frm1_img6_Editor, frm1_img6_Schere, frm1_img6_Export})
        i->setVisible(false);

    y = 212;
    frm1_grd6_Inhalt = grid(s, "frm1_grd6_Inhalt", 5, lx, y, 815, 174);
    frm1_grd6_Inhalt->setDefaultColWidth(100);
    frm1_lb6_Felder = feldListe(s, "frm1_lb6_Felder", lx, y, 815);
    // Entry 0 is the indented heading, so the real option has index 1. Both option lists of this
    // page occupy the same rectangle, x 565 to 815 from y 212, and would cover each other if shown
    // together.
    frm1_clb6_OptSuchen = bau::optionen(s, "frm1_clb6_OptSuchen",
                                        {"     Optionen:", "Groß-/Kleinschreibung beachten"}, W - 290, y, 250);
    frm1_clb6_Optionen = bau::optionen(s, "frm1_clb6_Optionen", bau::gridOptionen(), W - 290, y, 250);
    frm1_pan6_Info = bau::info(s, "frm1_pan6_Info", lx, 409, 815);
    DatensaetzeVerbinden();
}

}  // namespace pelsamo
