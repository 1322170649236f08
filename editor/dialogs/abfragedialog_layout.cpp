// The query builder's components: the three pages, the button and the status bar.

#include "editor/dialogs/abfragedialog.h"

#include "common/maincontext.h"
#include "editor/app/hauptfenster_bausteine.h"
#include "editor/dialogs/abfrage_bauen.h"

#include <QLocale>
#include <QTabBar>

namespace pelsamo {

using bau::Symbol;

namespace {

// Fixed geometry of page 0 (inside the group box unless said otherwise).
constexpr int kGruppeY = 40, kGruppeH = 282;
// Left edges and widths of the search row's columns: the field runs from 10 to 180, the operator
// from 190 to 320, the value from 330 to 530 and the joining word from 540 to 602.
constexpr int kFeldX = 10, kFeldB = 170, kOpX = 190, kOpB = 130, kWertX = 330, kWertB = 200, kBedX = 540, kBedB = 62;
// Left edge of the output column list, 20 pixels after the joining word. FormResize works out the
// list's width from it too, so a change moves and resizes the list together.
constexpr int kListeX = 622;

// Builds a drop-down list that shows up to 20 entries at once. Sorting is off unless asked for:
// the column names are sorted, while operators, joining words and limits have to keep the order
// they are given in.
vcl::TComboBox* Liste(QWidget* parent, const char* name, const QStringList& items, int x, int y, int w,
                      bool sortiert = false) {
    auto* c = bau::combo(parent, name, items, x, y, w);
    c->setSorted(sortiert);
    c->setDropDownCount(20);
    return c;
}

// The entries of the limit list: none, 1 to 10, then the usual steps.
QStringList Limits() {
    // The entry without a limit has to stay first, because the page selects index 0 at the start.
    // With the ten small numbers and the ten steps the list has 21 entries.
    QStringList l{"[ohne]"};
    for (int i = 1; i <= 10; ++i) l << QString::number(i);
    for (int n : {25, 50, 100, 250, 500, 1000, 5000, 10000, 50000, 100000}) l << QString::number(n);
    return l;
}

}  // namespace

// Creates the page control with its three sheets, then the contents of the first sheet. It has to
// run before SeiteErgebnisAnlegen and SeiteStatusAnlegen, which put their components on the sheets
// made here. The positions are starting values; FormResize replaces those that depend on the
// window size.
void TForm7::SeiteVorgabenAnlegen() {
    frm7_tabReiter = bau::neu<vcl::TPageControl>(this, "frm7_tabReiter", 5, 5, 800, 500);
    // The order of creation gives the page numbers: 0 for the query, 1 for the result, 2 for the
    // status messages. The tab icons and the jump back to page 0 after a bulk operation rely on
    // these numbers.
    frm7_tabVorgaben = new vcl::TTabSheet(frm7_tabReiter, "Vorgaben");
    frm7_tabVorgaben->setObjectName("frm7_tabVorgaben");
    frm7_tabErgebnis = new vcl::TTabSheet(frm7_tabReiter, "Ergebnis / Funktionen");
    frm7_tabErgebnis->setObjectName("frm7_tabErgebnis");
    frm7_tabStatus = new vcl::TTabSheet(frm7_tabReiter, "SQL Statusmeldungen");
    frm7_tabStatus->setObjectName("frm7_tabStatus");

    // The button and the status bar belong to the dialog, not to a sheet, so they stay visible
    // whichever page is open.
    frm7_btnBeenden = bau::button(this, "frm7_btnBeenden", "Beenden", 700, 520, 100);
    frm7_stbStatus = new vcl::TStatusBar(this, 1);
    frm7_stbStatus->setObjectName("frm7_stbStatus");

    QWidget* s = frm7_tabVorgaben;
    bau::label(s, "frm7_lbl1_DBName", "Datenbank:", 10, 8, 70);
    frm7_ed1_DBName = bau::edit(s, "frm7_ed1_DBName", "", 80, 8, 150);
    frm7_ed1_DBName->setReadOnly(true);
    frm7_ed1_DBName->setColor(15658734);
    bau::label(s, "frm7_lbl1_Tabelle", "Tabelle:", 245, 8, 55);
    frm7_cb1_Tabelle = bau::tabellenWahl(s, "frm7_cb1_Tabelle", 300, 8, 210);
    frm7_btn1_Felder = bau::button(s, "frm7_btn1_Felder", "Felderauswahl aktualisieren", 520, 8, 220);

    frm7_grp1_Angaben = bau::neu<vcl::TGroupBox>(s, "frm7_grp1_Angaben", 8, kGruppeY, 780, kGruppeH);
    frm7_grp1_Angaben->setCaption("Such-/Befehlsangaben:");
    QWidget* g = frm7_grp1_Angaben;

    bau::label(g, "frm7_lbl1_Feld", "Feld:", kFeldX, 18);
    bau::label(g, "frm7_lbl1_Operator", "Operator:", kOpX, 18);
    bau::label(g, "frm7_lbl1_Suche", "Suchwert:", kWertX, 18);
    bau::label(g, "frm7_lbl1_Bedingung", "Verknüpfung:", kBedX - 2, 18, 80);
    // The three rows share one operator list. frm7_img1_SchereClick looks up an index in the first
    // list and sets it in all three, which fits only while their entries are the same.
    const QStringList ops = AbfrageOperatoren();
    const QStringList oderUnd{"OR", "AND"};
    // Tops of the three search rows, 26 pixels apart.
    const int zeilenY[3] = {40, 66, 92};
    frm7_cb1_Feld1 = Liste(g, "frm7_cb1_Feld1", {}, kFeldX, zeilenY[0], kFeldB, true);
    frm7_cb1_Feld2 = Liste(g, "frm7_cb1_Feld2", {}, kFeldX, zeilenY[1], kFeldB, true);
    frm7_cb1_Feld3 = Liste(g, "frm7_cb1_Feld3", {}, kFeldX, zeilenY[2], kFeldB, true);
    frm7_cb1_Operator1 = Liste(g, "frm7_cb1_Operator1", ops, kOpX, zeilenY[0], kOpB);
    frm7_cb1_Operator2 = Liste(g, "frm7_cb1_Operator2", ops, kOpX, zeilenY[1], kOpB);
    frm7_cb1_Operator3 = Liste(g, "frm7_cb1_Operator3", ops, kOpX, zeilenY[2], kOpB);
    frm7_ed1_Suche1 = bau::edit(g, "frm7_ed1_Suche1", "", kWertX, zeilenY[0], kWertB);
    frm7_ed1_Suche2 = bau::edit(g, "frm7_ed1_Suche2", "", kWertX, zeilenY[1], kWertB);
    frm7_ed1_Suche3 = bau::edit(g, "frm7_ed1_Suche3", "", kWertX, zeilenY[2], kWertB);
    // the word in row n joins row n + 1
    frm7_cb1_Bedingung1 = Liste(g, "frm7_cb1_Bedingung1", oderUnd, kBedX, zeilenY[0], kBedB);
    frm7_cb1_Bedingung2 = Liste(g, "frm7_cb1_Bedingung2", oderUnd, kBedX, zeilenY[1], kBedB);
    frm7_cb1_Bedingung3 = Liste(g, "frm7_cb1_Bedingung3", oderUnd, kBedX, zeilenY[2], kBedB);
    // No row follows the third, so its joining word is hidden. The component has to exist all the
    // same, since frm7_cb1_Feld2Change and the reset use it.
    frm7_cb1_Bedingung3->setVisible(false);
    frm7_lbl1_Platzhalter =
        bau::label(g, "frm7_lbl1_Platzhalter", "%  kann als Platzhalter verwendet werden.", kWertX, 116, 300);
    frm7_lbl1_Platzhalter->setFontColor(vcl::clGray);

    bau::label(g, "frm7_lbl1_FeldDate", "Zeitvergleich Datum nach Feld x:", kFeldX, 138, 230);
    bau::label(g, "frm7_lbl1_DateInfo", "Info: MySQL Date-Format =  yyyy-mm-dd", 240, 138, 300)->setFontColor(vcl::clGray);
    frm7_cb1_FeldDate = Liste(g, "frm7_cb1_FeldDate", {}, kFeldX, 158, kFeldB, true);
    frm7_img1_Datum1 = bau::icon(g, "frm7_img1_Datum1", "Datum von", 186, 159, bau::bild(Symbol::Bearbeiten));
    frm7_ed1_Date1 = bau::edit(g, "frm7_ed1_Date1", "2009-01-01", 210, 158, 90);
    bau::label(g, "frm7_lbl1_DateBis", "bis", 306, 158, 20);
    frm7_img1_Datum2 = bau::icon(g, "frm7_img1_Datum2", "Datum bis", 326, 159, bau::bild(Symbol::Bearbeiten));
    frm7_ed1_Date2 = bau::edit(g, "frm7_ed1_Date2", "2099-12-31", 350, 158, 90);
    frm7_img1_AuswahlD = bau::icon(g, "frm7_img1_AuswahlD", "Voredefinierten Zeitbereich auswählen", 446, 159,
                                   bau::bild(Symbol::Optionen));
    frm7_img1_SchereD = bau::icon(g, "frm7_img1_SchereD", "Datumsangabe löschen (Abfrage ist dann nur 'Date von')",
                                  470, 159, bau::bild(Symbol::Schere));

    bau::label(g, "frm7_lbl1_FeldTime", "Zeitvergleich Uhrzeit nach Feld x:", kFeldX, 186, 230);
    bau::label(g, "frm7_lbl1_TimeInfo", "Info: MySQL Time-Format =  hh:mm:ss", 240, 186, 300)->setFontColor(vcl::clGray);
    frm7_cb1_FeldTime = Liste(g, "frm7_cb1_FeldTime", {}, kFeldX, 206, kFeldB, true);
    // Both time lists start without entries here, which is why the reset handles an empty list and
    // then sets -1.
    frm7_cb1_Time1 = Liste(g, "frm7_cb1_Time1", {}, 210, 206, 90);
    bau::label(g, "frm7_lbl1_TimeBis", "bis", 306, 206, 20);
    frm7_cb1_Time2 = Liste(g, "frm7_cb1_Time2", {}, 350, 206, 90);
    frm7_img1_AuswahlT = bau::icon(g, "frm7_img1_AuswahlT", "Voredefinierten Zeitbereich auswählen", 446, 207,
                                   bau::bild(Symbol::Optionen));
    frm7_img1_SchereT = bau::icon(g, "frm7_img1_SchereT", "Uhrzeitangabe auf Ende des Tages setzen", 470, 207,
                                  bau::bild(Symbol::Schere));

    bau::label(g, "frm7_lbl1_FeldSort", "Sortieren nach:", kFeldX, 234);
    frm7_cb1_FeldSort = Liste(g, "frm7_cb1_FeldSort", {}, kFeldX, 254, kFeldB, true);
    frm7_cb1_Sortierung = Liste(g, "frm7_cb1_Sortierung", {"Aufsteigend", "Absteigend"}, kOpX, 254, kOpB);
    // Index 0 is the ascending order, the same choice frm7_img1_SchereClick returns to.
    frm7_cb1_Sortierung->setItemIndex(0);
    bau::label(g, "frm7_lbl1_Limit", "Limit Ergebniss:", kWertX, 234);
    frm7_cb1_Limit = Liste(g, "frm7_cb1_Limit", Limits(), kWertX, 254, 110);
    frm7_cb1_Limit->setItemIndex(0);

    frm7_lbl1_Felder = bau::label(g, "frm7_lbl1_Felder", "Ausgabe der Felder im Ergebnis:", kListeX, 18, 160);
    frm7_clb1_Felder = bau::neu<vcl::TCheckListBox>(g, "frm7_clb1_Felder", kListeX, 42, 130, 204);
    frm7_img1_AlleSetzen = bau::icon(g, "frm7_img1_AlleSetzen", "Alle markieren", kListeX, 253, bau::bild(Symbol::Neu));
    frm7_img1_AlleLoeschen =
        bau::icon(g, "frm7_img1_AlleLoeschen", "Markierung aufheben", kListeX + 26, 253, bau::bild(Symbol::Loeschen));

    // presets controls: shown in debug mode or with a presets file at start
    const int vy = kGruppeY + kGruppeH + 6;
    frm7_btn1_SuchFile = bau::button(s, "frm7_btn1_SuchFile", "Suchvorgaben aus File einsetzen", 8, vy, 220);
    frm7_img1_SuchEdit = bau::icon(s, "frm7_img1_SuchEdit", "Vorgabedatei existieren", 232, vy, bau::bild(Symbol::Editor));
    frm7_lbl1_SuchProg = bau::label(s, "frm7_lbl1_SuchProg", "Programm: ?", 260, vy, 200);
    frm7_lbl1_SuchFile = bau::label(s, "frm7_lbl1_SuchFile", "File: ?", 465, vy, 320);
    // The element type is spelled out because the components have different classes, and a plain
    // braced list could not settle on one common pointer type.
    for (QWidget* w : std::initializer_list<QWidget*>{frm7_btn1_SuchFile, frm7_img1_SuchEdit, frm7_lbl1_SuchProg,
                                                      frm7_lbl1_SuchFile})
        w->setVisible(false);

    // Here vy is 40 + 282 + 6 = 328, so the memo starts at 358. FormResize gets the same top from
    // 40 + 282 + 36; the two sums have to be changed together.
    frm7_mem1_SQL = bau::neu<vcl::TMemo>(s, "frm7_mem1_SQL", 8, vy + 30, 780, 80);
    frm7_mem1_SQL->setText("SELECT * FROM ");
    QFont mono(QStringLiteral("Courier New"));
    // Where the named font is not installed, the hint makes Qt look for another one with fixed
    // character widths.
    mono.setStyleHint(QFont::Monospace);
    frm7_mem1_SQL->setFont(mono);
    // Lies over the right end of the memo: 630 + 158 = 788 is also the memo's right edge. While
    // the list is visible, FormResize makes the memo narrower so that they stand side by side.
    frm7_lb1_Daten = bau::neu<vcl::TListBox>(s, "frm7_lb1_Daten", 630, vy + 30, 158, 80);
    frm7_lb1_Daten->setVisible(false);

    // One row of the icon table. The member pointer tells the loop below which field of the dialog
    // receives the new icon, so another icon needs its row here and its place in the list that
    // FormResize moves.
    struct Bild {
        vcl::TImage* TForm7::*member;
        const char* name;
        const char* hint;
        Symbol symbol;
    };
    const Bild bilder[] = {
        {&TForm7::frm7_img1_Schere, "frm7_img1_Schere", "SQL Befehle und Anzeige löschen", Symbol::Schere},
        {&TForm7::frm7_img1_Export, "frm7_img1_Export", "Exportieren", Symbol::Export},
        {&TForm7::frm7_img1_SQL_Sichern, "frm7_img1_SQL_Sichern", "SQL Befehl sichern", Symbol::Sichern},
        {&TForm7::frm7_img1_SQL_Laden, "frm7_img1_SQL_Laden", "SQL Befehl laden", Symbol::Ordner},
        {&TForm7::frm7_img1_ZW_Kopieren, "frm7_img1_ZW_Kopieren", "In Zwischenablage kopieren", Symbol::Profil},
        {&TForm7::frm7_img1_ZW_Anzeigen, "frm7_img1_ZW_Anzeigen", "Zwischenablage anzeigen", Symbol::Suchen},
        {&TForm7::frm7_img1_Hilfe, "frm7_img1_Hilfe", "Online Hilfe", Symbol::Hilfe},
    };
    int x = 8;
    for (const Bild& b : bilder) {
        // The hints contain umlauts and are stored as UTF-8 bytes, hence the explicit conversion.
        // The top edge of 0 is provisional, as FormResize puts the icons in the bottom row.
        this->*(b.member) = bau::icon(s, b.name, QString::fromUtf8(b.hint), x, 0, bau::bild(b.symbol));
        x += 26;
    }
    frm7_btn1_Aktuell = bau::button(s, "frm7_btn1_Aktuell", "SQL-Befehl nach den Vorgaben aktualisieren", 280, 0, 300);
    frm7_btn1_Senden = bau::button(s, "frm7_btn1_Senden", "SQL Abfrage an DB senden", 588, 0, 200);
    // Return presses the default button. The target table list on the result page therefore
    // handles that key itself.
    frm7_btn1_Senden->setDefault(true);

    frm7_pan1_Kalender = bau::neu<vcl::TPanel>(s, "frm7_pan1_Kalender", 190, 255, 280, 200);
    frm7_pan1_Kalender->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frm7_kalKalender = new TKalender;
    frm7_kalKalender->setObjectName("frm7_kalKalender");
    // Month and day names are German with weeks from Monday, whatever the system is set to. The
    // date text taken from the calendar does not depend on this, because it is written in ISO
    // form.
    frm7_kalKalender->setLocale(QLocale(QLocale::German, QLocale::Germany));
    frm7_kalKalender->setFirstDayOfWeek(Qt::Monday);
    frm7_kalKalender->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    bau::fuellen(frm7_pan1_Kalender, frm7_kalKalender);
    // Stays hidden until one of the two date icons is clicked.
    frm7_pan1_Kalender->setVisible(false);
}

// Builds the result page with its grid and the panel for choosing a target table. It needs the
// sheet from SeiteVorgabenAnlegen.
void TForm7::SeiteErgebnisAnlegen() {
    QWidget* s = frm7_tabErgebnis;
    frm7_lbl2_Titel = bau::titel(s, "frm7_lbl2_Titel", "Inhalt der Tabelle (0):", 8, 6, 400);
    frm7_img2_Hilfe = bau::icon(s, "frm7_img2_Hilfe", "Online Hilfe", 760, 6, bau::bild(Symbol::Hilfe));
    frm7_img2_Export = bau::icon(s, "frm7_img2_Export", "Exportieren", 734, 6, bau::bild(Symbol::Export));
    frm7_grd2_Daten = bau::neu<vcl::TStringGrid>(s, "frm7_grd2_Daten", 8, 34, 780, 420);
    frm7_grd2_Daten->setColCount(2);
    // Row 0 is the header and records begin in row 1, so two rows are the smallest grid in use
    // here. The bulk operations go back to this size after they have processed rows.
    frm7_grd2_Daten->setRowCount(2);
    frm7_grd2_Daten->setDefaultColWidth(100);
    frm7_grd2_Daten->setDefaultRowHeight(18);
    // Column 0 is narrower than the rest; its cells are what the bulk operations collect to name
    // the records.
    frm7_grd2_Daten->setColWidth(0, 45);
    frm7_grd2_Daten->setRowSelect(true);

    // target-table choice of the copy and move commands (hidden until they ask)
    frm7_pan2_Auswahl = bau::neu<vcl::TPanel>(s, "frm7_pan2_Auswahl", 200, 120, 380, 120);
    frm7_pan2_Auswahl->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bau::label(frm7_pan2_Auswahl, "frm7_lbl2_Titel55", "Bitte wählen Sie die Zieltabelle aus:", 10, 8, 300);
    frm7_cb2_Tabelle = bau::tabellenWahl(frm7_pan2_Auswahl, "frm7_cb2_Tabelle", 10, 34, 250);
    frm7_pan2_Auswahl->setVisible(false);
    // Has to come last: it puts more components into the panel and attaches handlers to the
    // panel's table list and the export icon, all created above.
    ErgebnisFunktionenAnlegen();
}

// Builds the page with the running messages, to which the bulk operations also write their
// refusals and totals.
void TForm7::SeiteStatusAnlegen() {
    QWidget* s = frm7_tabStatus;
    frm7_pan3_Status = bau::rahmen(s, "frm7_pan3_Status", 8, 8, 750, 440);
    frm7_rtf3_Status = new vcl::TRichEdit;
    frm7_rtf3_Status->setObjectName("frm7_rtf3_Status");
    frm7_rtf3_Status->setReadOnly(true);
    // Without wrapping, a long message stays on one line and is reached by scrolling sideways.
    frm7_rtf3_Status->setWordWrap(false);
    bau::fuellen(frm7_pan3_Status, frm7_rtf3_Status);
    frm7_img3_Hilfe = bau::icon(s, "frm7_img3_Hilfe", "Online Hilfe", 764, 8, bau::bild(Symbol::Hilfe));

    // the pages' symbols come from the main window's list when there is one
    if (const common::MainContext* m = common::Main(); m && m->frm1_imgSymbole) {
        // Indexes 1 and 2 are the result and status pages. Without a main window or its symbol
        // list the tabs simply show text.
        frm7_tabReiter->setTabIcon(1, m->frm1_imgSymbole->GetIcon(30));
        frm7_tabReiter->setTabIcon(2, m->frm1_imgSymbole->GetIcon(2));
    }
}

// Lays out the three pages again from the current window size. It works from the outside in: first
// the status bar, button and page control, then the usable page size pw and ph, and from these the
// contents of each page.
void TForm7::FormResize(QObject*) {
    // A resize can arrive while the components are still being created. Until gebaut_ is set,
    // pointers used below may not point to anything yet.
    if (!gebaut_) return;
    const int W = width(), H = height();
    const int bar = 22;
    frm7_stbStatus->setGeometry(0, H - bar, W, bar);
    frm7_btnBeenden->setGeometry(W - 115, H - bar - 34, 105, 28);
    // With a height of 600 the pages run from 5 to 539, the button starts at 544 and the status
    // bar at 578.
    frm7_tabReiter->setGeometry(5, 5, W - 10, H - bar - 44);

    // the pages' size, also before the page control has laid them out
    const int pw = frm7_tabReiter->width() - 6;
    // The tab bar's height is asked for as a size hint, which is available before the first
    // layout.
    const int ph = frm7_tabReiter->height() - frm7_tabReiter->tabBar()->sizeHint().height() - 6;
    frm7_grp1_Angaben->setWidth(pw - 16);
    // A width of 820 gives pw = 804 and a list of 804 - 16 - 622 - 10 = 156 pixels. Below 120 it
    // does not shrink further.
    frm7_clb1_Felder->setWidth(qMax(120, pw - 16 - kListeX - 10));
    frm7_lbl1_SuchFile->setWidth(qMax(100, pw - 473));
    // the caption takes two lines when the list is narrow
    const int listeB = pw - 16 - kListeX - 10;
    frm7_lbl1_Felder->setWordWrap(listeB < 200);
    // At 156 pixels the caption takes two lines from 12 to 40, just above the list at 42. From 200
    // pixels on, one line from 21 to 39 is enough.
    frm7_lbl1_Felder->setGeometry(kListeX, listeB < 200 ? 12 : 21, listeB, listeB < 200 ? 28 : 18);

    const int memY = kGruppeY + kGruppeH + 36, untenY = ph - 34;
    // The memo takes the height left between the search group and the bottom row: with ph = 500
    // the row starts at 466 and the memo gets 466 - 358 - 6 = 102 pixels. It keeps at least 60,
    // even if the window is too low for that.
    const int memH = qMax(60, untenY - memY - 6);
    const bool liste = frm7_lb1_Daten->Visible();
    // The 166 pixels are the list's 158 and a gap of 8. The list then ends at pw - 8, where the
    // memo ends when it is alone.
    frm7_mem1_SQL->setGeometry(8, memY, pw - 16 - (liste ? 166 : 0), memH);
    frm7_lb1_Daten->setGeometry(pw - 166, memY, 158, memH);
    int x = 8;
    // The same left-to-right order and the same step of 26 as when the icons were created; the
    // seventh one lands at 164.
    for (vcl::TImage* i : {frm7_img1_Schere, frm7_img1_Export, frm7_img1_SQL_Sichern, frm7_img1_SQL_Laden,
                           frm7_img1_ZW_Kopieren, frm7_img1_ZW_Anzeigen, frm7_img1_Hilfe}) {
        i->move(x, untenY + 3);
        x += 26;
    }
    frm7_btn1_Senden->setGeometry(pw - 208, untenY, 200, 28);
    // This button ends at pw - 216, which leaves 8 pixels before the send button at pw - 208.
    frm7_btn1_Aktuell->setGeometry(pw - 516, untenY, 300, 28);

    frm7_grd2_Daten->setGeometry(8, 34, pw - 16, ph - 42);
    frm7_img2_Hilfe->move(pw - 30, 6);
    frm7_img2_Export->move(pw - 56, 6);
    // Help and export hold the two places on the right, and the remaining icons follow to the left
    // in steps of 26, down to pw - 160.
    int bx = pw - 82;
    for (vcl::TImage* i : {frm7_img2_HTML, frm7_img2_Optionen, frm7_img2_ListeEnde, frm7_img2_Markierten}) {
        i->move(bx, 6);
        bx -= 26;
    }
    frm7_clb2_Optionen->move(pw - 300, 34);
    // The frame ends at pw - 38, which leaves a strip on the right for the icon column that starts
    // at pw - 32.
    frm7_pan3_Status->setGeometry(8, 8, pw - 46, ph - 16);
    frm7_img3_Hilfe->move(pw - 32, 8);
    frm7_img3_LogSichern->move(pw - 32, 34);
    frm7_img3_Export->move(pw - 32, 60);
    frm7_img3_Optionen->move(pw - 32, 86);
    frm7_clb3_Optionen->move(pw - 340, 8);
}

}  // namespace pelsamo
