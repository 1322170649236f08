// The device-inventory window: its pages and components, showing and closing
// with the settings of [Tavrin_Quendra], the configuration page and the openers.
#include "common/datei_zeigen.h"
#include "orders/reports/geraetefenster.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFileInfo>
#include <QGridLayout>
#include <QPainter>
#include <QStyle>

#include <exception>

#include "common/codierer.h"
#include "common/hilfe.h"
#include "common/sicherheit.h"
#include "common/textrtf.h"
#include "orders/app/ausnahme_meldung.h"
#include "orders/app/bausteine.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/klickbild.h"
#include "orders/reports/dialog_bausteine.h"
#include "platform/db.h"
#include "platform/fenstereinstellungen.h"
#include "platform/inifile.h"

namespace kortavel {

// Null until the window has been created. Form5Oeffnen tests it and does nothing while it is null,
// so the menu items and images can be bound before the window exists.
TForm5* Form5 = nullptr;

namespace {

// FormShow reads this section and FormClose writes it back. A key name changed in one of them must
// be changed in the other, or the setting falls back to its default at the next showing.
const QString kGeraeteAbschnitt = QStringLiteral("Tavrin_Quendra");

// the window's image buttons are a little larger than the dialogs' ones
vcl::TImage* Knopf(QWidget* parent, const QString& name, const QString& hint, QStyle::StandardPixmap bild) {
    return KlickBild(parent, name, hint, bild, 22);
}

// These labels get neither a member nor an object name, because nothing changes them once the
// layout is built. The parent widget owns them.
vcl::TLabel* GeraeteText(QWidget* parent, const QString& caption, int farbe = vcl::clBlack) {
    auto* l = new vcl::TLabel(parent);
    l->setCaption(caption);
    l->setFontColor(farbe);
    return l;
}

// The list sorts its entries, so an index refers to the sorted order and not to the order of
// `eintraege`. The first entry is selected once the items are in, so the list does not start
// without a choice.
vcl::TComboBox* GeraeteListe(QWidget* parent, const QString& name, const QStringList& eintraege) {
    auto* c = Neu<vcl::TComboBox>(parent, name, vcl::csDropDownList);
    c->setSorted(true);
    c->setItems(eintraege);
    c->setItemIndex(0);
    return c;
}

vcl::TTabSheet* Seite(vcl::TPageControl* reiter, const QString& name, const QString& caption) {
    auto* s = new vcl::TTabSheet(reiter, caption);
    s->setObjectName(name);
    return s;
}

// Row 0 is the fixed heading row and counts in `zeilen`: with 1 the grid starts with its heading
// only. Default drawing is off, so each grid made here needs an OnDrawCell handler that paints its
// cells; the constructor connects one for both grids.
vcl::TStringGrid* GeraeteGitter(QWidget* parent, const QString& name, int spalten, int zeilen) {
    auto* g = Neu<vcl::TStringGrid>(parent, name, spalten, zeilen);
    g->setFixedCols(0);
    g->setFixedRows(1);
    g->setDefaultRowHeight(17);
    g->setGridLines(false);
    g->setRowSelect(true);
    g->DefaultDrawing = false;
    return g;
}

}  // namespace

// Builds the five pages and the foot row first and connects the click, key and cell-drawing
// handlers at the end. By then every widget member those handlers may touch exists, and setting
// start values on the way does not run them. The texts entered here are only start values;
// FormShow replaces the access data with the stored settings.
TForm5::TForm5(QWidget* owner) : vcl::TForm(owner) {
    setObjectName("Form5");
    setCaption(QStringLiteral("IT-Software Tavrin_Quendra"));
    setSizeGripEnabled(true);
    resize(760, 660);
    auto* v = new QVBoxLayout(this);
    frm5_tabReiter = Neu<vcl::TPageControl>(this, "frm5_tabReiter");
    // The pages are created in the order of their tabs, which gives them the indexes 0
    // (Konfiguration) to 4 (Liste). Code that calls setActivePageIndex relies on these numbers, so
    // a page inserted in between shifts the ones behind it.
    frm5_tabKonfig = Seite(frm5_tabReiter, "frm5_tabKonfig", QStringLiteral("Konfiguration"));
    frm5_tabStatus = Seite(frm5_tabReiter, "frm5_tabStatus", QStringLiteral("Status"));
    frm5_tabAnfrage = Seite(frm5_tabReiter, "frm5_tabAnfrage", QStringLiteral("Anfrage"));
    frm5_tab4_Daten = Seite(frm5_tabReiter, "frm5_tab4_Daten", QStringLiteral("Ergebnis"));
    frm5_tabListe = Seite(frm5_tabReiter, "frm5_tabListe", QStringLiteral("Liste"));
    v->addWidget(frm5_tabReiter, 1);

    // ---- configuration
    {
        auto* g = new QGridLayout(frm5_tabKonfig);
        frm5_ed1_Hostname = Neu<vcl::TEdit>(frm5_tabKonfig, "frm5_ed1_Hostname");
        frm5_ed1_Hostname->setText(QStringLiteral("localhost"));
        frm5_ed1_Database = Neu<vcl::TEdit>(frm5_tabKonfig, "frm5_ed1_Database");
        frm5_ed1_Database->setText(QStringLiteral("tavrin_quendra_5"));
        frm5_chk1_Kompress = Neu<vcl::TCheckBox>(frm5_tabKonfig, "frm5_chk1_Kompress");
        frm5_chk1_Kompress->setCaption(QStringLiteral("Aktiv"));
        frm5_chk1_Encrypt = Neu<vcl::TCheckBox>(frm5_tabKonfig, "frm5_chk1_Encrypt");
        frm5_chk1_Encrypt->setCaption(QStringLiteral("Aktiv"));
        frm5_ed1_Benutzer = Neu<vcl::TEdit>(frm5_tabKonfig, "frm5_ed1_Benutzer");
        frm5_ed1_Benutzer->setText(QStringLiteral("Kunde"));
        frm5_ed1_Benutzer->setMaxLength(100);
        frm5_ed1_Passwort1 = Neu<vcl::TEdit>(frm5_tabKonfig, "frm5_ed1_Passwort1");
        frm5_ed1_Passwort2 = Neu<vcl::TEdit>(frm5_tabKonfig, "frm5_ed1_Passwort2");
        // Both password fields are set up alike because frm5_btn1_OKClick compares their contents:
        // a different length limit in one of them could make equal entries impossible. They start
        // masked, which frm5_chk1_PasswortClick can lift for both.
        for (vcl::TEdit* e : {frm5_ed1_Passwort1, frm5_ed1_Passwort2}) {
            e->setText(QStringLiteral("7777"));
            e->setMaxLength(50);
            e->setPasswordChar(true);
        }
        frm5_chk1_Passwort = Neu<vcl::TCheckBox>(frm5_tabKonfig, "frm5_chk1_Passwort");
        frm5_chk1_Passwort->setCaption(QStringLiteral("Passwörter anzeigen"));
        frm5_btn1_OK = Neu<vcl::TButton>(frm5_tabKonfig, "frm5_btn1_OK");
        frm5_btn1_OK->setCaption(QStringLiteral("Datenbank Tavrin_Quendra verbinden"));
        // This button starts hidden but is wired to the same handler as the image
        // frm5_img1_Connect, so both start the same action.
        frm5_btn1_dbConnect = Neu<vcl::TButton>(frm5_tabKonfig, "frm5_btn1_dbConnect");
        frm5_btn1_dbConnect->setCaption(QStringLiteral("DB Connect"));
        frm5_btn1_dbConnect->hide();
        frm5_img1_Connect = Knopf(frm5_tabKonfig, "frm5_img1_Connect", QStringLiteral("DB Connect"),
                                      QStyle::SP_DriveNetIcon);
        frm5_img1_DBStatus = Knopf(frm5_tabKonfig, "frm5_img1_DBStatus", QStringLiteral("Status Datenbank"),
                                       QStyle::SP_MessageBoxInformation);
        frm5_img1_DBReset = Knopf(frm5_tabKonfig, "frm5_img1_DBReset", QStringLiteral("Verbindung zurücksetzen"),
                                      QStyle::SP_BrowserReload);
        frm5_img1_DBReset->hide();
        frm5_img1_Hilfe = Knopf(frm5_tabKonfig, "frm5_img1_Hilfe", QStringLiteral("Aktuelle Hilfe"),
                                    QStyle::SP_DialogHelpButton);
        frm5_lb1_DBDaten = Neu<vcl::TLabel>(frm5_tabKonfig, "frm5_lb1_DBDaten");
        frm5_lb1_DBDaten->setCaption(QStringLiteral("Datenbank Record-Rückgabe"));
        frm5_lb1_DBFelder = Neu<vcl::TLabel>(frm5_tabKonfig, "frm5_lb1_DBFelder");
        frm5_lb1_DBFelder->setCaption(QStringLiteral("Datenbank Feldnamen"));
        int r = 0;
        // Adds one labelled row and moves on. `r` is captured by reference and raised only in the
        // second addWidget, so label and field land in the same row. The seven calls below fill
        // rows 0 to 6, the password check box takes 7, the buttons 8 and the two labels 9 and 10.
        const auto zeile = [&](const QString& titel, QWidget* w) {
            g->addWidget(GeraeteText(frm5_tabKonfig, titel), r, 0);
            g->addWidget(w, r++, 1, 1, 3);
        };
        zeile(QStringLiteral("Host / Server:"), frm5_ed1_Hostname);
        zeile(QStringLiteral("Datenbank:"), frm5_ed1_Database);
        zeile(QStringLiteral("Kompression:"), frm5_chk1_Kompress);
        zeile(QStringLiteral("Verschlüsselung:"), frm5_chk1_Encrypt);
        zeile(QStringLiteral("Benutzer:"), frm5_ed1_Benutzer);
        zeile(QStringLiteral("Passwort:"), frm5_ed1_Passwort1);
        zeile(QStringLiteral("Wiederholung:"), frm5_ed1_Passwort2);
        g->addWidget(frm5_chk1_Passwort, r++, 1, 1, 3);
        auto* knoepfe = new QHBoxLayout;
        for (QWidget* w : std::initializer_list<QWidget*>{frm5_img1_Connect, frm5_img1_DBStatus, frm5_img1_DBReset,
                                                          frm5_btn1_dbConnect})
            knoepfe->addWidget(w);
        knoepfe->addStretch(1);
        knoepfe->addWidget(frm5_btn1_OK);
        knoepfe->addWidget(frm5_img1_Hilfe);
        g->addLayout(knoepfe, r++, 0, 1, 4);
        g->addWidget(frm5_lb1_DBDaten, r++, 0, 1, 4);
        g->addWidget(frm5_lb1_DBFelder, r++, 0, 1, 4);
        // Both labels can receive long database texts, so they wrap instead of forcing the window
        // wider.
        for (vcl::TLabel* l : {frm5_lb1_DBDaten, frm5_lb1_DBFelder}) {
            l->setWordWrap(true);
            l->setColor(vcl::clWhite);
        }
        // `r` is 11 here, one past the last used row. That empty row takes up the spare height, so
        // the fields above stay together at the top when the window grows.
        g->setRowStretch(r, 1);
    }

    // ---- status
    {
        auto* h = new QHBoxLayout(frm5_tabStatus);
        // The running log of the link. FormClose adds the line about the disconnect here, and
        // frm1_img1_VorlageClick saves the content as an RTF file; being read-only, it cannot be
        // altered by typing.
        frm5_rtf2_Status = Neu<vcl::TRichEdit>(frm5_tabStatus, "frm5_rtf2_Status");
        frm5_rtf2_Status->setReadOnly(true);
        // The member carries the prefix frm1_ although it sits on this window and is handled by
        // TForm5. Searching for frm5_ alone will miss it.
        frm1_img1_Vorlage = Knopf(frm5_tabStatus, "frm1_img1_Vorlage", QStringLiteral("Export"),
                                      QStyle::SP_DialogSaveButton);
        h->addWidget(frm5_rtf2_Status, 1);
        h->addWidget(frm1_img1_Vorlage, 0, Qt::AlignTop);
    }

    // ---- search
    {
        auto* g = new QGridLayout(frm5_tabAnfrage);
        const QStringList alle{QStringLiteral("00  [Alle Bereiche]")};
        const QStringList masken{QStringLiteral("LIKE"), QStringLiteral("LIKE %...%")};
        frm5_ed3_Begriff = Neu<vcl::TEdit>(frm5_tabAnfrage, "frm5_ed3_Begriff");
        frm5_ed3_Begriff->setText(QStringLiteral("<Suchbegriff>"));
        frm5_cb3_Bereich = GeraeteListe(frm5_tabAnfrage, "frm5_cb3_Bereich", alle);
        frm5_cb3_SQL = GeraeteListe(frm5_tabAnfrage, "frm5_cb3_SQL", masken);
        // Of the two sorted masks "LIKE" is index 0 and "LIKE %...%" index 1. The search by
        // subject therefore starts with the mask that has wildcards on both sides, while the
        // search by inventory number keeps index 0, the plain one.
        frm5_cb3_SQL->setItemIndex(1);
        frm5_btn3_Anfrage = Neu<vcl::TButton>(frm5_tabAnfrage, "frm5_btn3_Anfrage");
        frm5_btn3_Anfrage->setCaption(QStringLiteral("Anfrage/Suche ausführen"));
        frm5_ed3_BegriffI = Neu<vcl::TEdit>(frm5_tabAnfrage, "frm5_ed3_BegriffI");
        frm5_ed3_BegriffI->setText(QStringLiteral("<Inventarnummer>"));
        frm5_cb3_BereichI = GeraeteListe(frm5_tabAnfrage, "frm5_cb3_BereichI", alle);
        frm5_cb3_BereichI->setEnabled(false);
        frm5_cb3_SQLI = GeraeteListe(frm5_tabAnfrage, "frm5_cb3_SQLI", masken);
        frm5_btn3_AnfrageI = Neu<vcl::TButton>(frm5_tabAnfrage, "frm5_btn3_AnfrageI");
        frm5_btn3_AnfrageI->setCaption(QStringLiteral("Anfrage/Suche ausführen"));
        // Both searches start disabled while the red panel further down starts visible. Together
        // they describe a window without a database link, which is the state right after
        // construction.
        for (vcl::TButton* b : {frm5_btn3_Anfrage, frm5_btn3_AnfrageI}) b->setEnabled(false);
        frm5_img3_Hilfe = Knopf(frm5_tabAnfrage, "frm5_img3_Hilfe", QStringLiteral("Aktuelle Hilfe"),
                                    QStyle::SP_DialogHelpButton);
        g->addWidget(GeraeteText(frm5_tabAnfrage, QStringLiteral("Nach Betreff oder Bereich suchen:"), vcl::clNavy), 0,
                     0);
        g->addWidget(GeraeteText(frm5_tabAnfrage, QStringLiteral("ODER:"), vcl::clRed), 0, 1);
        g->addWidget(GeraeteText(frm5_tabAnfrage, QStringLiteral("Nach Inventarnummer suchen:"), vcl::clNavy), 0, 2);
        g->addWidget(frm5_img3_Hilfe, 0, 3);
        g->addWidget(frm5_ed3_Begriff, 1, 0);
        g->addWidget(frm5_ed3_BegriffI, 1, 2);
        g->addWidget(frm5_cb3_Bereich, 2, 0);
        g->addWidget(frm5_cb3_BereichI, 2, 2);
        g->addWidget(frm5_cb3_SQL, 3, 0);
        g->addWidget(frm5_cb3_SQLI, 3, 2);
        g->addWidget(frm5_btn3_Anfrage, 4, 0);
        g->addWidget(frm5_btn3_AnfrageI, 4, 2);
        frm5_lbl3_SQL = Neu<vcl::TLabel>(frm5_tabAnfrage, "frm5_lbl3_SQL");
        frm5_lbl3_SQL->setCaption(QStringLiteral("SQL Befehl:"));
        frm5_ed3_SQL = Neu<vcl::TEdit>(frm5_tabAnfrage, "frm5_ed3_SQL");
        frm5_ed3_SQL->setReadOnly(true);
        g->addWidget(frm5_lbl3_SQL, 5, 0, 1, 3);
        g->addWidget(frm5_ed3_SQL, 6, 0, 1, 4);
        frm5_pan3_Info = Neu<vcl::TPanel>(frm5_tabAnfrage, "frm5_pan3_Info");
        frm5_pan3_Info->setCaption(QStringLiteral(
            "Es ist keine Anbindung an die Datenbank 'tavrin_quendra_x' aktiv. Wechseln Sie in den Reiter "
            "'Konfiguration' und prüfen Sie die Einstellungen. Benutzen Sie dort die Onlinehilfe zur Unterstützung."));
        frm5_pan3_Info->setColor(vcl::clRed);
        frm5_pan3_Info->setFontColor(vcl::clWhite);
        frm5_pan3_Info->setMinimumHeight(60);
        g->addWidget(frm5_pan3_Info, 7, 0, 1, 4);
        g->addWidget(
            GeraeteText(frm5_tabAnfrage, QStringLiteral("Das Feld 9   ist in den Auftragsdaten das Feld 'Betreff'."),
                        vcl::clGray),
            8, 0, 1, 4);
        g->addWidget(
            GeraeteText(frm5_tabAnfrage,
                        QStringLiteral("Das Feld 24 ist in den Auftragsdaten das Feld 'Inventarnummer'."), vcl::clGray),
            9, 0, 1, 4);
        g->setRowStretch(10, 1);
        // The two search columns share the spare width equally. Columns 1 and 3, with the word
        // "ODER:" and the help image, keep the width they need.
        g->setColumnStretch(0, 1);
        g->setColumnStretch(2, 1);
        // Hidden widgets take no room in a Qt layout, so rows 5 and 6 collapse and the info panel
        // moves up beneath the buttons. Showing the two again opens the rows without rebuilding
        // the grid.
        frm5_lbl3_SQL->hide();
        frm5_ed3_SQL->hide();
    }

    // ---- device view
    {
        auto* l = new QVBoxLayout(frm5_tab4_Daten);
        auto* kopf = new QHBoxLayout;
        frm5_img4_IndexFirst = Knopf(frm5_tab4_Daten, "frm5_img4_IndexFirst", QStringLiteral("Erster Datensatz"),
                                         QStyle::SP_MediaSkipBackward);
        frm5_img4_IndexBack = Knopf(frm5_tab4_Daten, "frm5_img4_IndexBack", QStringLiteral("Vorheriger Datensatz"),
                                        QStyle::SP_MediaSeekBackward);
        frm5_lbl4_Index = Neu<vcl::TLabel>(frm5_tab4_Daten, "frm5_lbl4_Index");
        frm5_lbl4_Index->setCaption(QStringLiteral("0 von 0"));
        frm5_lbl4_Index->setFontColor(vcl::clRed);
        frm5_lbl4_Index->setColor(vcl::clWhite);
        frm5_lbl4_Index->setAlignment(Qt::AlignCenter);
        // Leaves room for counters longer than "0 von 0", so the arrows beside the label do not
        // shift with every digit while the user pages through the records.
        frm5_lbl4_Index->setMinimumWidth(90);
        frm5_img4_IndexNext = Knopf(frm5_tab4_Daten, "frm5_img4_IndexNext", QStringLiteral("Nächster Datensatz"),
                                        QStyle::SP_MediaSeekForward);
        frm5_img4_IndexLast = Knopf(frm5_tab4_Daten, "frm5_img4_IndexLast", QStringLiteral("Letzter Datensatz"),
                                        QStyle::SP_MediaSkipForward);
        frm5_btn4_Aktuell = Neu<vcl::TButton>(frm5_tab4_Daten, "frm5_btn4_Aktuell");
        frm5_btn4_Aktuell->setCaption(QStringLiteral("Aktuell"));
        frm5_btn4_Aktuell->hide();
        frm5_img4_Export = Knopf(frm5_tab4_Daten, "frm5_img4_Export", QStringLiteral("Export"),
                                     QStyle::SP_DialogSaveButton);
        frm5_img4_HTML = Knopf(frm5_tab4_Daten, "frm5_img4_HTML", QStringLiteral("HTML Dokument erstellen"),
                                   QStyle::SP_FileDialogContentsView);
        frm5_img4_Hilfe = Knopf(frm5_tab4_Daten, "frm5_img4_Hilfe", QStringLiteral("Aktuelle Hilfe"),
                                    QStyle::SP_DialogHelpButton);
        for (QWidget* w : std::initializer_list<QWidget*>{frm5_img4_IndexFirst, frm5_img4_IndexBack, frm5_lbl4_Index,
                                                          frm5_img4_IndexNext, frm5_img4_IndexLast})
            kopf->addWidget(w);
        kopf->addStretch(1);
        for (QWidget* w : std::initializer_list<QWidget*>{frm5_btn4_Aktuell, frm5_img4_Export, frm5_img4_HTML,
                                                          frm5_img4_Hilfe})
            kopf->addWidget(w);
        l->addLayout(kopf);
        // Two columns and 55 rows, of which row 0 is the heading, so 54 rows remain for the data
        // of one device.
        frm5_grd4_Daten = GeraeteGitter(frm5_tab4_Daten, "frm5_grd4_Daten", 2, 55);
        frm5_grd4_Daten->setColWidth(0, 90);
        frm5_grd4_Daten->setColWidth(1, 600);
        l->addWidget(frm5_grd4_Daten, 1);
    }

    // ---- list
    {
        auto* l = new QVBoxLayout(frm5_tabListe);
        auto* kopf = new QHBoxLayout;
        frm5_btn5_Aktuell = Neu<vcl::TButton>(frm5_tabListe, "frm5_btn5_Aktuell");
        frm5_btn5_Aktuell->setCaption(QStringLiteral("Alle Geräte aus DB laden"));
        frm5_img5_Daten = Knopf(frm5_tabListe, "frm5_img5_Daten",
                                    QStringLiteral("Aktuelles Gerät im Reiter 'Daten' anzeigen"),
                                    QStyle::SP_FileDialogDetailedView);
        frm5_img5_Optionen = Knopf(frm5_tabListe, "frm5_img5_Optionen", QStringLiteral("Optionen einstellen"),
                                       QStyle::SP_FileDialogInfoView);
        frm5_img5_Export = Knopf(frm5_tabListe, "frm5_img5_Export", QStringLiteral("Export"),
                                     QStyle::SP_DialogSaveButton);
        frm5_img5_HTML = Knopf(frm5_tabListe, "frm5_img5_HTML", QStringLiteral("HTML Dokument erstellen"),
                                   QStyle::SP_FileDialogContentsView);
        frm5_img5_Hilfe = Knopf(frm5_tabListe, "frm5_img5_Hilfe", QStringLiteral("Aktuelle Hilfe"),
                                    QStyle::SP_DialogHelpButton);
        kopf->addWidget(frm5_btn5_Aktuell);
        kopf->addStretch(1);
        for (QWidget* w : std::initializer_list<QWidget*>{frm5_img5_Daten, frm5_img5_Optionen, frm5_img5_Export,
                                                          frm5_img5_HTML, frm5_img5_Hilfe})
            kopf->addWidget(w);
        l->addLayout(kopf);
        frm5_chk5_ListeOpts = Neu<vcl::TCheckListBox>(frm5_tabListe, "frm5_chk5_ListeOpts");
        // Entry 0 is only a heading inside the list, so the three real options have the indexes 1
        // to 3: row borders, column borders and alternating row colours. An entry added in front
        // would shift them.
        frm5_chk5_ListeOpts->setItems({QStringLiteral("     Optionen:"), QStringLiteral("Rahmen für jede Zeile zeichnen"),
                                       QStringLiteral("Rahmen für jede Spalte zeichnen"),
                                       QStringLiteral("Zeilen unterschiedlich einfärben")});
        frm5_chk5_ListeOpts->setFixedHeight(76);
        frm5_chk5_ListeOpts->hide();
        l->addWidget(frm5_chk5_ListeOpts);
        // 22 columns and just the heading row; the grid holds no device until a load adds rows.
        frm5_grd5_Liste = GeraeteGitter(frm5_tabListe, "frm5_grd5_Liste", 22, 1);
        frm5_grd5_Liste->setColSizing(true);
        l->addWidget(frm5_grd5_Liste, 1);
    }

    auto* fuss = new QHBoxLayout;
    frm5_stbStatus = Neu<vcl::TStatusBar>(this, "frm5_stbStatus", 1);
    // The single panel is made wider than the window is likely to be, so it fills the whole bar
    // and its text is not cut off at a panel border.
    frm5_stbStatus->Panels(0).setWidth(2000);
    frm5_stbStatus->Panels(0).setText(QStringLiteral(" Datenbankanbindung >tavrin_quendra_5< nicht aktiv."));
    // Paints the panel by hand because its background shows the state of the link. An iStatusFarbe
    // of 0 counts as "no colour set" and gives white text on grey; any other value gives black
    // text on that colour. Black itself, which is also 0, can therefore not serve as a state
    // colour. The text is read from the panel at each painting, so the handler needs no copy of
    // it.
    frm5_stbStatus->OnDrawPanel = [this](int, QPainter* p, const QRect& rect) {
        p->fillRect(rect, iStatusFarbe ? vcl::toQColor(iStatusFarbe) : QColor(128, 128, 128));
        p->setPen(iStatusFarbe ? Qt::black : Qt::white);
        p->drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    frm5_stbStatus->Panels(0).Text());
    };
    frm5_btnAktuell = Neu<vcl::TButton>(this, "frm5_btnAktuell");
    frm5_btnAktuell->hide();
    frm5_btnBeenden = Neu<vcl::TButton>(this, "frm5_btnBeenden");
    frm5_btnBeenden->setCaption(QStringLiteral("&Beenden"));
    fuss->addWidget(frm5_stbStatus, 1);
    fuss->addWidget(frm5_btnAktuell);
    fuss->addWidget(frm5_btnBeenden);
    v->addLayout(fuss);
    // Works as a single delayed start: FormShow enables it and its handler switches it off again.
    // The 250 ms give the window time to appear before the connect begins.
    frm5_tmrStart = new vcl::TTimer(this, 250);
    frm5_tmrStart->setName("frm5_tmrStart");

    frm5_tabReiter->OnDrawTab = [this](int i, QPainter* p, const QRect& r, bool aktiv) { frm5_tabReiterDrawTab(i, p, r, aktiv); };
    frm5_tmrStart->OnTimer = vcl::method(this, &TForm5::frm5_tmrStartTimer);
    frm5_btnAktuell->OnClick = vcl::method(this, &TForm5::frm5_btnAktuellClick);
    frm5_img1_Connect->OnClick = vcl::method(this, &TForm5::frm5_img1_ConnectClick);
    frm5_btn1_dbConnect->OnClick = vcl::method(this, &TForm5::frm5_img1_ConnectClick);
    frm5_btn1_OK->OnClick = vcl::method(this, &TForm5::frm5_btn1_OKClick);
    frm5_img1_DBReset->OnClick = vcl::method(this, &TForm5::frm5_img1_DBResetClick);
    frm5_img1_DBStatus->OnClick = vcl::method(this, &TForm5::frm5_img1_DBStatusClick);
    frm5_chk1_Passwort->OnClick = vcl::method(this, &TForm5::frm5_chk1_PasswortClick);
    frm5_btn3_Anfrage->OnClick = vcl::method(this, &TForm5::frm5_btn3_AnfrageClick);
    frm5_btn3_AnfrageI->OnClick = vcl::method(this, &TForm5::frm5_btn3_AnfrageIClick);
    // The key is handed on by reference, because the handler rejects a character by overwriting
    // it.
    frm5_ed3_BegriffI->OnKeyPress = [this](QObject* s, QChar& k) { frm5_ed3_BegriffIKeyPress(s, k); };
    frm1_img1_Vorlage->OnClick = vcl::method(this, &TForm5::frm1_img1_VorlageClick);
    frm5_img1_Hilfe->OnClick = vcl::method(this, &TForm5::frm5_img1_HilfeClick);
    frm5_img3_Hilfe->OnClick = vcl::method(this, &TForm5::frm5_img3_HilfeClick);
    frm5_btnBeenden->OnClick = vcl::method(this, &TForm5::frm5_btnBeendenClick);
    frm5_btn4_Aktuell->OnClick = vcl::method(this, &TForm5::frm5_btn4_AktuellClick);
    frm5_img4_IndexFirst->OnClick = vcl::method(this, &TForm5::frm5_img4_IndexFirstClick);
    frm5_img4_IndexBack->OnClick = vcl::method(this, &TForm5::frm5_img4_IndexBackClick);
    frm5_img4_IndexNext->OnClick = vcl::method(this, &TForm5::frm5_img4_IndexNextClick);
    frm5_img4_IndexLast->OnClick = vcl::method(this, &TForm5::frm5_img4_IndexLastClick);
    // Three ways lead to the same handler: this image, a click on the record counter of the device
    // view and a double click in the list. A change to the handler affects all of them.
    frm5_img5_Daten->OnClick = vcl::method(this, &TForm5::frm5_img5_DatenClick);
    frm5_lbl4_Index->OnClick = vcl::method(this, &TForm5::frm5_img5_DatenClick);
    frm5_grd5_Liste->OnDblClick = vcl::method(this, &TForm5::frm5_img5_DatenClick);
    frm5_btn5_Aktuell->OnClick = vcl::method(this, &TForm5::frm5_btn5_AktuellClick);
    frm5_grd5_Liste->OnMouseUp = [this](QObject* s, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        frm5_grd5_ListeMouseUp(s, b, m, x, y);
    };
    frm5_img5_Optionen->OnClick = vcl::method(this, &TForm5::frm5_img5_OptionenClick);
    frm5_chk5_ListeOpts->OnClickCheck = vcl::method(this, &TForm5::frm5_chk5_ListeOptsClickCheck);
    frm5_grd5_Liste->OnDrawCell = [this](int c, int r, QPainter* p, const QRect& rect, bool sel) {
        frm5_grd5_ListeDrawCell(c, r, p, rect, sel);
    };
    frm5_grd4_Daten->OnDrawCell = [this](int c, int r, QPainter* p, const QRect& rect, bool sel) {
        frm5_grd4_DatenDrawCell(c, r, p, rect, sel);
    };
    frm5_img4_Export->OnClick = vcl::method(this, &TForm5::frm5_img4_ExportClick);
    frm5_img4_HTML->OnClick = vcl::method(this, &TForm5::frm5_img4_HTMLClick);
    frm5_img5_Export->OnClick = vcl::method(this, &TForm5::frm5_img5_ExportClick);
    frm5_img5_HTML->OnClick = vcl::method(this, &TForm5::frm5_img5_HTMLClick);
    frm5_img4_Hilfe->OnClick = vcl::method(this, &TForm5::frm5_img4_HilfeClick);
    frm5_img5_Hilfe->OnClick = vcl::method(this, &TForm5::frm5_img5_HilfeClick);
}

// Loads the settings into the members first and then copies them into the fields. The members are
// what FormClose stores, and frm5_btn1_OKClick is where typed access data reaches them, so an
// entry never confirmed there is dropped when the window closes. Reading the file anew at each
// showing is also what brings back the password that FormClose clears.
void TForm5::FormShow(QObject*) {
    try {
        vcl::TIniFile ini(Form1->zIniDatei);
        // The key names need care: "Datenbank" holds the kind of database, "Database" the host and
        // "Bankname" the name of the database. Existing settings files depend on this assignment.
        zLinkDatenbank = ini.ReadString(kGeraeteAbschnitt, "Datenbank", "MySQL");
        zLinkHost = ini.ReadString(kGeraeteAbschnitt, "Database", "localhost");
        zLinkBankname = ini.ReadString(kGeraeteAbschnitt, "Bankname", "tavrin_quendra_5");
        oLinkCompress = ini.ReadBool(kGeraeteAbschnitt, "Compress", false);
        oLinkEncrypted = ini.ReadBool(kGeraeteAbschnitt, "Encrypted", false);
        zLinkBenutzer = ini.ReadString(kGeraeteAbschnitt, "Benutzer", "Kunde");
        // The password is stored encoded. The offset used here must be the same one FormClose
        // encodes with, or the stored password comes back as different text.
        zLinkPasswort = common::Codierer(common::kEntschluesseln, common::kOffsetLinkPasswort,
                                         ini.ReadString(kGeraeteAbschnitt, "Passwort", QString()));
        // Four characters is also the least that frm5_btn1_OKClick accepts, so the two password
        // fields filled below pass its length check without being retyped.
        if (zLinkPasswort.size() < 4) zLinkPasswort = QStringLiteral("7777");
        oRahmenZ = ini.ReadBool(kGeraeteAbschnitt, "RahmenZ", false);
        oRahmenS = ini.ReadBool(kGeraeteAbschnitt, "RahmenS", false);
        oZeilenGr = ini.ReadBool(kGeraeteAbschnitt, "ZeilenGr", true);

        // A stored position can point to a screen that is no longer there, so it goes through
        // vcl::AufDemSchirm before it is used.
        const QPoint p = vcl::AufDemSchirm(ini.ReadInteger(kGeraeteAbschnitt, "KoordX", 10),
                                           ini.ReadInteger(kGeraeteAbschnitt, "KoordY", 10));
        // The stored size is raised to at least 730 by 660. Without stored values the width is
        // 760, and the default height of 560 becomes 660, which matches the size set in the
        // constructor. A stored 500 by 700 opens as 730 by 700.
        setGeometry(p.x(), p.y(), std::max(ini.ReadInteger(kGeraeteAbschnitt, "KoordB", 760), 730),
                    std::max(ini.ReadInteger(kGeraeteAbschnitt, "KoordH", 560), 660));

        frm5_ed1_Hostname->setText(zLinkHost);
        frm5_ed1_Database->setText(zLinkBankname);
        frm5_chk1_Kompress->setChecked(oLinkCompress);
        frm5_chk1_Encrypt->setChecked(oLinkEncrypted);
        frm5_ed1_Benutzer->setText(zLinkBenutzer);
        frm5_ed1_Passwort1->setText(zLinkPasswort);
        frm5_ed1_Passwort2->setText(zLinkPasswort);
        // The same window object is shown again and again, so the sorting and the field names left
        // from the last showing are reset here.
        iSortR5 = 0;
        oSortAbwaerts = false;
        zGeraeteFelder.clear();
        // An opaque label paints its own background; without this the white set in the constructor
        // would not show.
        for (vcl::TLabel* l : {frm5_lb1_DBDaten, frm5_lbl4_Index, frm5_lb1_DBFelder}) l->setTransparent(false);
        frm5_tabReiter->setActivePageIndex(2);
        // Enabled as the last step, because the timer's handler connects with the settings read
        // above. If reading them throws, this line is not reached and no connect is started.
        frm5_tmrStart->setEnabled(true);
    } catch (const std::exception& e) {
        AusnahmeMeldung(e, "TForm5::FormShow()");
    }
}

// The second half of opening the window, run once it is on the screen: apply the list options read
// by FormShow, then try to connect.
void TForm5::frm5_tmrStartTimer(QObject*) {
    try {
        // Comes first so that the timer fires once per showing. A connect or a message box can
        // take longer than 250 ms, and the next tick would otherwise start the same work again.
        frm5_tmrStart->setEnabled(false);
        // The options handler is called directly, as no click has taken place yet, and its tag is
        // set beforehand so that the handler finds it.
        frm5_chk5_ListeOpts->Tag = 99;
        frm5_chk5_ListeOptsClickCheck(frm5_chk5_ListeOpts);
        frm5_btnAktuellClick(frm5_btnAktuell);
    } catch (const std::exception& e) {
        AusnahmeMeldung(e, "TForm5::frm5_tmrStartTimer()");
    }
}

// The link reads the device database; the sibling program itself need not be
// installed on this workstation, so its path does not decide the connect.
void TForm5::frm5_btnAktuellClick(QObject*) {
    // Opening the window asks for the same permission as the menu item that starts the sibling
    // program. Without it the window stays open but the automatic connect is left out.
    try {
        if (!common::Sicherheit(1, 90)) return;
        frm5_img1_ConnectClick(frm5_img1_Connect);
    } catch (const std::exception& e) {
        AusnahmeMeldung(e, "TForm5::frm5_btn1_AktuellClick()");
    }
}

// The order matters: stop the timer, close the link, write the settings, and only then clear the
// password, since clearing it earlier would store an empty one. A window that was never shown must
// not get that far, because its members were not filled by FormShow and would overwrite the stored
// settings.
void TForm5::FormClose(QObject*, vcl::CloseAction&) {
    if (!isVisible()) return;  // never shown: nothing read, nothing to store
    try {
        // A window closed within 250 ms of opening still has its start pending. Stopping the timer
        // keeps it from connecting for a window that is already gone from the screen.
        frm5_tmrStart->setEnabled(false);
        // The connection object is held by the main window, so it would stay open after this
        // window closes. It may also be null, hence the first test.
        if (Form1->lzBankB && Form1->lzBankB->Connected()) {
            Form1->lzBankB->Close();
            common::TextRTF(100, vcl::RGB(0, 128, 0), 8, QStringLiteral("Arial"), 9, frm5_rtf2_Status,
                            QStringLiteral("\tDatenbank getrennt => ") + zLinkBankname);
        }
        vcl::TIniFile ini(Form1->zIniDatei);
        ini.SetOwnerOnly(true);  // the link's password is recoverable
        // The prefix has to fit the keys KoordX, KoordY, KoordB and KoordH, from which FormShow
        // restores position and size.
        vcl::FensterLageSchreiben(ini, kGeraeteAbschnitt, *this, QStringLiteral("Koord"));
        ini.WriteString(kGeraeteAbschnitt, "Datenbank", zLinkDatenbank);
        ini.WriteString(kGeraeteAbschnitt, "Database", zLinkHost);
        ini.WriteString(kGeraeteAbschnitt, "Bankname", zLinkBankname);
        ini.WriteBool(kGeraeteAbschnitt, "Compress", oLinkCompress);
        ini.WriteBool(kGeraeteAbschnitt, "Encrypted", oLinkEncrypted);
        ini.WriteString(kGeraeteAbschnitt, "Benutzer", zLinkBenutzer);
        ini.WriteString(kGeraeteAbschnitt, "Passwort",
                        common::Codierer(common::kVerschluesseln, common::kOffsetLinkPasswort, zLinkPasswort));
        ini.WriteBool(kGeraeteAbschnitt, "RahmenZ", oRahmenZ);
        ini.WriteBool(kGeraeteAbschnitt, "RahmenS", oRahmenS);
        ini.WriteBool(kGeraeteAbschnitt, "ZeilenGr", oZeilenGr);
        // The single place where a failed save is noticed. It only warns: the window closes all
        // the same, and the next FormShow reads whatever the file then holds, so changes from this
        // session are lost in that case.
        if (!ini.UpdateFile())
            vcl::MsgBox(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden:\r\r") + ini.LastError(),
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconWarning);
        // the password stays in clear text only while the window is shown
        zLinkPasswort.clear();
        frm5_ed1_Passwort1->clear();
        frm5_ed1_Passwort2->clear();
        // Counterpart to Form5Oeffnen, which sets the tag to 1 when it opens the window.
        Tag = 0;  // (the modality stays: changed while shown, the window would stay registered as modal)
    } catch (const std::exception& e) {
        AusnahmeMeldung(e, "TForm5::FormClose()");
    }
}

// A help for layout work: with debugging on, the caption shows the current size, for example "B/H:
// 760/660". Form1 is tested because a resize can arrive while the main window's pointer is not
// set.
void TForm5::FormResize(QObject*) {
    if (Form1 && Form1->oDebug)
        setCaption(QStringLiteral("B/H: ") + QString::number(width()) + u'/' + QString::number(height()));
}

// Checks everything before it changes anything, so a rejected entry leaves the access data in use
// as it was. The new values go into the members only; the settings file receives them when
// FormClose runs.
void TForm5::frm5_btn1_OKClick(QObject*) {
    try {
        // Blanks at both ends do not count. "abc " has four characters as typed but three after
        // trimming, and is refused as too short.
        const QString p1 = frm5_ed1_Passwort1->Text().trimmed();
        const QString p2 = frm5_ed1_Passwort2->Text().trimmed();
        if (p1 != p2 || p1.size() < 4) {
            vcl::MsgBox(QStringLiteral("Das angegebene Passwort ist zu kurz bzw. falsch.\rWiederholen Sie Ihre Angaben."),
                        QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconInformation);
            return;
        }
        const QString benutzer = frm5_ed1_Benutzer->Text().trimmed();
        if (benutzer.isEmpty()) {
            vcl::MsgBox(QStringLiteral("Sie müssen erst einen Benutzernamen angeben."), QStringLiteral("Sicherheitshinweis"),
                        vcl::mbOK | vcl::mbIconInformation);
            return;
        }
        zLinkHost = frm5_ed1_Hostname->Text().trimmed();
        zLinkBankname = frm5_ed1_Database->Text().trimmed();
        oLinkCompress = frm5_chk1_Kompress->Checked();
        oLinkEncrypted = frm5_chk1_Encrypt->Checked();
        zLinkBenutzer = benutzer;
        zLinkPasswort = p1;
        // An open link still runs with the old access data, so it has to be closed and opened
        // again. Without one, a single connect is enough.
        if (oLinkAktiv)
            frm5_img1_DBResetClick(frm5_img1_DBReset);
        else
            frm5_img1_ConnectClick(frm5_img1_Connect);
    } catch (const std::exception& e) {
        AusnahmeMeldung(e, "TForm5::frm5_btn2_OKClick()");
    }
}

// A disconnect followed by a connect with the access data now in the members.
void TForm5::frm5_img1_DBResetClick(QObject*) {
    // frm5_img1_ConnectClick switches the link over: called with an open connection it
    // disconnects, otherwise it connects. The test keeps the pair in step. If the connection has
    // dropped in the meantime, an unconditional first call would connect and the second would
    // disconnect again.
    if (Form1->lzBankB && Form1->lzBankB->Connected()) frm5_img1_ConnectClick(frm5_img1_Connect);
    frm5_img1_ConnectClick(frm5_img1_Connect);
}

void TForm5::frm5_img1_DBStatusClick(QObject*) { frm5_tabReiter->setActivePageIndex(2); }

void TForm5::frm5_chk1_PasswortClick(QObject*) {
    for (vcl::TEdit* e : {frm5_ed1_Passwort1, frm5_ed1_Passwort2}) e->setPasswordChar(!frm5_chk1_Passwort->Checked());
}

// Digits, the blank and control keys pass; characters beyond ASCII pass too.
void TForm5::frm5_ed3_BegriffIKeyPress(QObject*, QChar& Key) {
    const ushort c = Key.unicode();
    if (c < 20 || c >= 128 || c == u' ' || (c >= u'0' && c <= u'9')) return;
    // An empty character written back through the reference swallows the key. "7" (code 55) has
    // already left through the return above, while "A" (code 65) meets none of its conditions and
    // ends here.
    Key = QChar();
}

void TForm5::frm1_img1_VorlageClick(QObject*) {
    try {
        // The name is fixed, so each export replaces the one before it in the temporary folder.
        const QString pfad = Form1->zTempPfad + QStringLiteral("Datenbank_Status_QD.rtf");
        QString fehler;
        // A failed save is turned into an exception, so the display below is skipped and the user
        // gets the reason instead of an old or incomplete file.
        if (!frm5_rtf2_Status->SaveToFile(pfad, &fehler)) throw std::runtime_error(fehler.toStdString());
        common::AusgabeZeigen(pfad);
    } catch (const std::exception& e) {
        AusnahmeMeldung(e, "TForm5::frm5_img2_DBStatusClick()");
    }
}

void TForm5::frm5_img1_HilfeClick(QObject*) {
    common::HilfeFunktion(1, 0, QStringLiteral("Dialog Tavrin_Quendra - Konfiguration"));
}
void TForm5::frm5_img3_HilfeClick(QObject*) {
    common::HilfeFunktion(1, 0, QStringLiteral("Dialog Tavrin_Quendra - Anfrage"));
}
// Leaves through Close(), so that FormClose also stores the settings and ends the link when the
// button is used.
void TForm5::frm5_btnBeendenClick(QObject*) { Close(); }

// The one entry point for the menu item (0) and the two images (1 and 2). If the window is already
// open, it gets the new value and comes to the front.
void Form5Oeffnen(int vorgabe) {
    if (!Form5) return;
    // The connect image's tag carries the request into the window. It is set before Show(),
    // because the start timer later passes this very component to frm5_img1_ConnectClick.
    Form5->frm5_img1_Connect->Tag = vorgabe;
    Form5->Tag = 1;
    // the main window waits while the link is open (a child window would be
    // disabled with it, so the window is made modal to it instead)
    if (!Form5->isVisible()) Form5->setWindowModality(Qt::WindowModal);
    // Qt applies a changed modality only when a window is shown, so it is set before this call and
    // left alone while the window is visible.
    Form5->Show();
    Form5->BringToFront();
}

// The images "Anfrage an Tavrin_Quendra" beside the list page's filter and the
// order text's tools; 1 searches for the order shown, 2 for the order edited.
void Form5BilderAnlegen(TForm1& f) {
    const struct {
        const char* name;
        const char* nachbar;
        int vorgabe;
    } bilder[] = {{"frm1_img1_QDAnfrage", "frm1_img1_Filter_CBox", 1}, {"frm1_img2_QDAnfrage", "frm1_img2_LinksAusZW", 2}};
    for (const auto& b : bilder) {
        // The neighbour is looked up by its object name, and the new image goes into the box
        // layout of the neighbour's parent. If the name is not found, or the parent has no layout
        // or one of another kind, `box` is null and this image is left out without a message.
        auto* nachbar = f.findChild<QWidget*>(QString::fromLatin1(b.nachbar));
        auto* box = nachbar && nachbar->parentWidget() ? qobject_cast<QBoxLayout*>(nachbar->parentWidget()->layout())
                                                       : nullptr;
        if (!box) continue;
        auto* img = KlickBild(nachbar->parentWidget(), QString::fromLatin1(b.name),
                              QStringLiteral("Anfrage an Tavrin_Quendra"), QStyle::SP_DriveNetIcon);
        // The handler runs long after this function has returned, when the table `bilder` no
        // longer exists. It therefore captures a copy of the number and not the reference `b`.
        const int vorgabe = b.vorgabe;
        img->OnClick = [vorgabe](QObject*) { Form5Oeffnen(vorgabe); };
        // Places the image directly behind its neighbour: with the neighbour at index 3 it goes to
        // 4. If the neighbour is not itself an item of this layout, indexOf returns -1 and the
        // image goes to the front at index 0.
        box->insertWidget(box->indexOf(nachbar) + 1, img);
    }
}

// Each menu item is optional, and a missing one is skipped. An item is enabled only together with
// its handler, so no enabled item is left without an action by this function.
void Form5MenuesVerbinden(TForm1& f) {
    if (auto* anfrage = f.findComponent<vcl::TMenuItem>("frm1_MenuExtern_QD_Anfrage")) {
        anfrage->OnClick = [](QObject*) { Form5Oeffnen(0); };
        anfrage->setEnabled(true);
    }
    if (auto* start = f.findComponent<vcl::TMenuItem>("frm1_MenuExtern_QD_Start")) {
        // The handler keeps a reference to the main window and reads the program path at the
        // click, so a path changed in the options takes effect without binding the menu again.
        start->OnClick = [&f](QObject*) {
            if (!common::Sicherheit(1, 90)) return;
            const QString pfad = f.zTavrinQuendra;
            // An empty path, a missing file and a path that names a folder all fail this test and
            // lead to the message below, which shows the configured path so that the user can see
            // what to correct.
            if (!pfad.trimmed().isEmpty() && QFileInfo(pfad).isFile()) {
                vcl::services().StartProgram(pfad, {}, QString());
                return;
            }
            vcl::MsgBox(QStringLiteral("Die IT-Software Tavrin_Quendra kann nicht gefunden werden!?\r\r"
                                       "Sie können die Angabe in den Optionen Allgemein\r"
                                       "(Menü Eigenschaften) einstellen.\r\r"
                                       "Programmpfad: ") +
                            pfad,
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
        };
        start->setEnabled(true);
    }
}

}  // namespace kortavel
