// The addresses page of the configuration dialog: the address list, the input
// panel that stores or deletes one address, and the picker for the order editor.

#include <QHBoxLayout>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "common/pipefeld.h"
#include "common/db_protokoll.h"
#include "common/db_record.h"
#include "common/sicherheit.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_suchen.h"
#include "orders/config/konfigdialog.h"
#include "orders/config/konfigdialog_adressen.h"
#include "orders/config/konfigdialog_listenseiten.h"
#include "orders/reports/exportieren.h"
#include "platform/inifile.h"
#include "platform/services.h"

namespace kortavel {

using namespace adressen;

namespace {

// Builds the address page and runs its handlers around one list grid, whose column 0 holds the
// whole pipe-separated record of a row. A double click either hands the record's short form to the
// main window (picker mode) or opens it in the input panel, where it is stored or deleted through
// the database writer and the list is reloaded. Modes travel in Tag values that the next handler
// takes, so a caller sets the Tag immediately before the call. AdressenAnlegen must have run
// before the other methods, because they use the controls it creates.
const QString kAdressen = QStringLiteral("Adressen");
// Input grid: one row per address field but the last (always "0").
constexpr int kEingabeZeilen = kFelder - 1;
// Address list: the row-number column and address fields 1 to 20.
constexpr int kListenSpalten = kFelder;

void AdressHinweis(const QString& text) { vcl::MsgBox(text, kKonfigInfo, vcl::mbOK | vcl::mbIconInformation); }

}  // namespace

// Called once by the constructor after RahmenAnlegen, since the page needs frm3_tabK_Konfig as its
// parent. The local lambdas capture by reference and serve only during this call; the handlers
// stored in the controls capture `this` or plain values, because they outlive it.
void TForm3::AdressenAnlegen() {
    frm3_tabK_Adressen = new vcl::TTabSheet(frm3_tabK_Konfig, kAdressen);
    frm3_tabK_Adressen->setName(QStringLiteral("frm3_tabK_Adressen"));
    // page number 3, whichever pages were added before it
    const int index = frm3_tabK_Adressen->PageIndex();
    // Tab indexes count from 0, so index 2 is page 3. A page added at index 4 moves to 2, while
    // one added at index 1 stays there, because min(2, 1) is 1; SeitenOrdnen settles the final
    // order once the remaining pages exist.
    frm3_tabK_Konfig->tabBar()->moveTab(index, std::min(2, index));
    QWidget* seite = frm3_tabK_Adressen;

    // Returns the pointer with its own type, so that a control can be created, named and assigned
    // to its member in one expression.
    auto name = [](auto* c, const char* n) {
        c->setName(QString::fromLatin1(n));
        return c;
    };
    // Hints and captions go through fromUtf8 because they contain umlauts; the object names are
    // plain ASCII, for which fromLatin1 is enough.
    auto bild = [&](QWidget* eltern, const char* n, QStyle::StandardPixmap symbol, const char* hint,
                    void (TForm3::*h)(QObject*)) {
        auto* img = common::SeitenBild(eltern, n, symbol, QString::fromUtf8(hint));
        img->OnClick = vcl::method(this, h);
        return img;
    };
    auto knopf = [&](QWidget* eltern, const char* n, const char* caption, void (TForm3::*h)(QObject*)) {
        auto* b = name(new vcl::TButton(eltern), n);
        b->setCaption(QString::fromUtf8(caption));
        b->OnClick = vcl::method(this, h);
        return b;
    };

    // list bar: count, reload, list images, search
    frm3_lblK_Adresse1 = name(new vcl::TLabel(seite), "frm3_lblK_Adresse1");
    frm3_lblK_Adresse1->setCaption(QStringLiteral("Adressen (0):"));
    frm3_btnK_Adresse_GrdAkt = knopf(seite, "frm3_btnK_Adresse_GrdAkt", "Adressen aus DB auslesen",
                                     &TForm3::frm3_btnK_Adresse_GrdAktClick);
    frm3_imgK_Adresse_Neu = bild(seite, "frm3_imgK_Adresse_Neu", QStyle::SP_FileIcon, "Eine Adresse neu anlegen",
                                 &TForm3::frm3_imgK_Adresse_NeuClick);
    frm3_imgK_Adresse_Loesch = bild(seite, "frm3_imgK_Adresse_Loesch", QStyle::SP_TrashIcon,
                                    "Aktuelle Adresse löschen", &TForm3::frm3_imgK_Adresse_LoeschClick);
    frm3_imgK_Adresse_OK = bild(seite, "frm3_imgK_Adresse_OK", QStyle::SP_DialogApplyButton, "Adresse übernehmen",
                                &TForm3::frm3_imgK_Adresse_OKClick);
    // Stays hidden until AdressenZeigen finds the picker Tag set on this image.
    frm3_imgK_Adresse_OK->hide();
    frm3_imgK_Adresse_ListeEnde = bild(seite, "frm3_imgK_Adresse_ListeEnde", QStyle::SP_ArrowDown,
                                       "An das Ende der Liste scrollen", &TForm3::frm3_imgK_Adresse_ListeEndeClick);
    frm3_imgK_Adresse_Markierten = bild(seite, "frm3_imgK_Adresse_Markierten", QStyle::SP_ArrowRight,
                                        "Markierten Datensatz anzeigen", &TForm3::frm3_imgK_Adresse_MarkiertenClick);
    frm3_imgK_Adresse_Opt1 = bild(seite, "frm3_imgK_Adresse_Opt1", QStyle::SP_FileDialogDetailedView,
                                  "Listenoptionen", &TForm3::frm3_imgK_Adresse_Opt1Click);
    frm3_edK_Adresse_Suche = name(new vcl::TEdit(seite), "frm3_edK_Adresse_Suche");
    frm3_edK_Adresse_Suche->setMaxLength(50);
    frm3_edK_Adresse_Suche->setText(kSucheVorgabe);
    frm3_edK_Adresse_Suche->OnClick = vcl::method(this, &TForm3::frm3_edK_Adresse_SucheClick);
    // While the search field has the focus, Enter triggers the search button; leaving the field
    // takes that away again. The button is created further down, which works because the lambda
    // reads the member only when the event fires.
    frm3_edK_Adresse_Suche->OnEnter = [this](QObject*) { frm3_btnK_Adresse_Suchen->setDefault(true); };
    frm3_edK_Adresse_Suche->OnExit = [this](QObject*) { frm3_btnK_Adresse_Suchen->setDefault(false); };
    // the colouring of matching cells follows the typed text
    frm3_edK_Adresse_Suche->OnChange = [this](QObject*) {
        if (oAdrZelleFarbe) frm3_grdK_AdrListe->Repaint();
    };
    frm3_btnK_Adresse_Suchen = knopf(seite, "frm3_btnK_Adresse_Suchen", "Suchen", &TForm3::frm3_btnK_Adresse_SuchenClick);
    frm3_imgK_Adresse_OptS = bild(seite, "frm3_imgK_Adresse_OptS", QStyle::SP_FileDialogInfoView,
                                  "Optionen einstellen", &TForm3::frm3_imgK_Adresse_OptSClick);

    // the list as exported text or as an HTML page with links, through the output layer
    auto ausgabe = [&](const char* n, QStyle::StandardPixmap symbol, const char* hint, int ziel) {
        // These two images are kept in local variables rather than members; their parent widget
        // owns them. `ziel` is captured by value because the click comes long after this lambda's
        // parameter is gone.
        auto* img = common::SeitenBild(seite, n, symbol, QString::fromUtf8(hint));
        img->OnClick = [this, ziel](QObject*) {
            Exportieren(common::kArtGridPipe, ziel, 0, kAdressen, QString(), frm3_grdK_AdrListe);
        };
        return img;
    };
    auto* exportieren = ausgabe("frm3_imgK_Adresse_Export", QStyle::SP_DialogSaveButton, "Exportieren", 1);
    auto* html = ausgabe("frm3_imgK_Adresse_HMTL", QStyle::SP_FileDialogContentsView, "HTML Dokument mit Links erstellen", 30);

    auto* leiste = new QHBoxLayout;
    leiste->addWidget(frm3_lblK_Adresse1);
    leiste->addWidget(frm3_btnK_Adresse_GrdAkt);
    for (vcl::TImage* i : {frm3_imgK_Adresse_Neu, frm3_imgK_Adresse_Loesch, frm3_imgK_Adresse_OK,
                           frm3_imgK_Adresse_ListeEnde, frm3_imgK_Adresse_Markierten, frm3_imgK_Adresse_Opt1,
                           exportieren, html})
        leiste->addWidget(i);
    leiste->addStretch(1);
    leiste->addWidget(frm3_edK_Adresse_Suche);
    leiste->addWidget(frm3_btnK_Adresse_Suchen);
    leiste->addWidget(frm3_imgK_Adresse_OptS);

    // option check lists, shown by their images
    frm3_chkK_Adresse_Opt1 = name(new vcl::TCheckListBox(seite), "frm3_chkK_Adresse_Opt1");
    // Item 0 is a heading, so the options start at item 1. Their order must match the `members`
    // table in frm3_chkK_Adresse_Opt1ClickCheck, which maps item i + 1 to entry i; inserting an
    // item here without extending that table would tie ticks to the wrong option.
    frm3_chkK_Adresse_Opt1->setItems({QStringLiteral("     Optionen:"), QStringLiteral("Rahmen für jede Zeile zeichnen"),
                                      QStringLiteral("Rahmen für jede Spalte zeichnen"),
                                      QStringLiteral("Jede 2. Zeile hellgrau")});
    frm3_chkK_Adresse_OptS = name(new vcl::TCheckListBox(seite), "frm3_chkK_Adresse_OptS");
    // Same layout as the first list: heading at 0, then the two options in the order of the table
    // in frm3_chkK_Adresse_OptSClickCheck.
    frm3_chkK_Adresse_OptS->setItems({QStringLiteral("     Optionen:"),
                                      QStringLiteral("Groß-/KLeinschreibung berücksichtigen"),
                                      QStringLiteral("Felder mit enthaltenem Suchbegriff einfärben")});
    frm3_chkK_Adresse_Opt1->OnClickCheck = vcl::method(this, &TForm3::frm3_chkK_Adresse_Opt1ClickCheck);
    frm3_chkK_Adresse_OptS->OnClickCheck = vcl::method(this, &TForm3::frm3_chkK_Adresse_OptSClickCheck);
    auto* optionen = new QHBoxLayout;
    for (vcl::TCheckListBox* c : {frm3_chkK_Adresse_Opt1, frm3_chkK_Adresse_OptS}) {
        c->setFixedHeight(80);
        // Hidden at first; frm3_imgK_Adresse_Opt1Click and frm3_imgK_Adresse_OptSClick toggle
        // them, and starting a search hides the search options again.
        c->hide();
        optionen->addWidget(c);
    }

    // the list, held for the whole run
    vcl::TStringGrid* liste = frm3_grdK_AdrListe;
    // The grid already exists as a hidden child of the dialog, created with the object so that the
    // start-up loaders can fill it. Changing the parent leaves a Qt widget hidden, hence the
    // show() that follows.
    liste->setParent(seite);
    liste->show();
    liste->setColCount(kListenSpalten);
    liste->setRowSelect(true);
    // Cells are painted by AdressenListeZeichnen instead of the grid, since the cell at column 0
    // contains the complete record and not a text meant for display.
    liste->DefaultDrawing = false;
    liste->OnDrawCell = [this](int c, int r, QPainter* p, const QRect& rect, bool) { AdressenListeZeichnen(c, r, p, rect); };
    liste->OnDblClick = vcl::method(this, &TForm3::frm3_grdK_AdrListeDblClick);

    // input panel
    frm3_panK_Adresse_Eingabe = name(new vcl::TPanel(seite), "frm3_panK_Adresse_Eingabe");
    QWidget* panel = frm3_panK_Adresse_Eingabe;
    frm3_edK_Adresse_Name = name(new vcl::TEdit(panel), "frm3_edK_Adresse_Name");
    frm3_grdK_AdrDaten = name(new vcl::TStringGrid(panel, 2, kEingabeZeilen), "frm3_grdK_AdrDaten");
    // No heading row: row 0 is already the first address field. Column 0 is fixed and cannot be
    // edited, column 1 takes the values.
    frm3_grdK_AdrDaten->setFixedRows(0);
    frm3_grdK_AdrDaten->setFixedCols(1);
    frm3_grdK_AdrDaten->setColWidth(0, 120);
    frm3_grdK_AdrDaten->setColWidth(1, 500);
    frm3_grdK_AdrDaten->setEditing(true);
    frm3_grdK_AdrDaten->DefaultDrawing = false;
    frm3_grdK_AdrDaten->OnDrawCell = [this](int c, int r, QPainter* p, const QRect& rect, bool) {
        AdressenDatenZeichnen(c, r, p, rect);
    };
    // the e-mail row loses every "mailto:" as soon as it is edited
    frm3_grdK_AdrDaten->OnSelectCell = [this](int c, int r, bool&) {
        // Rows count from 0 and fields from 1, so row 12 is field 13 of the record. The text is
        // changed when the cell is selected, before typing starts, and upper or lower case does
        // not matter: "MAILTO:abc" becomes "abc".
        if (c == 1 && r == 12) {
            QString wert = frm3_grdK_AdrDaten->Cells(1, r);
            wert.remove(QStringLiteral("mailto:"), Qt::CaseInsensitive);
            frm3_grdK_AdrDaten->setCell(1, r, wert);
            if (KonfigDebug()) setCaption("ARow: " + QString::number(r) + "   Value: " + wert);
        }
    };
    frm3_btnK_Adresse_EingabeOk = knopf(panel, "frm3_btnK_Adresse_EingabeOk", "Aktuelle Adresse übern&ehmen",
                                        &TForm3::frm3_btnK_Adresse_EingabeOkClick);
    frm3_btnK_Adresse_EingabeLoe = knopf(panel, "frm3_btnK_Adresse_EingabeLoe", "&Löschen",
                                         &TForm3::frm3_btnK_Adresse_EingabeLoeClick);
    frm3_btnK_Adresse_EingabeCancel = knopf(panel, "frm3_btnK_Adresse_EingabeCancel", "&Abbrechen",
                                            &TForm3::frm3_btnK_Adresse_EingabeCancelClick);
    // The close image shares the handler of the cancel button, so both ways out of the panel
    // unlock the list.
    frm3_imgK_Adresse_EingabeNo = bild(panel, "frm3_imgK_Adresse_EingabeNo", QStyle::SP_DialogCloseButton,
                                       "Schliesst diese Anzeige", &TForm3::frm3_btnK_Adresse_EingabeCancelClick);
    frm3_imgK_Adresse_ZWKopieren = bild(panel, "frm3_imgK_Adresse_ZWKopieren", QStyle::SP_DialogSaveButton,
                                        "In Zwischenablage kopieren", &TForm3::frm3_imgK_Adresse_ZWKopierenClick);
    auto* kopf = new QHBoxLayout;
    auto* bezeichnung = new vcl::TLabel(panel);
    bezeichnung->setCaption(QStringLiteral("Bezeichnung:"));
    kopf->addWidget(bezeichnung);
    kopf->addWidget(frm3_edK_Adresse_Name, 1);
    kopf->addWidget(frm3_imgK_Adresse_ZWKopieren);
    kopf->addWidget(frm3_imgK_Adresse_EingabeNo);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(frm3_btnK_Adresse_EingabeOk);
    knoepfe->addWidget(frm3_btnK_Adresse_EingabeLoe);
    knoepfe->addWidget(frm3_btnK_Adresse_EingabeCancel);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addLayout(kopf);
    panelLayout->addWidget(frm3_grdK_AdrDaten, 1);
    panelLayout->addLayout(knoepfe);
    // The grid columns take 120 + 500 = 620 pixels, so both fit into this width next to each
    // other.
    frm3_panK_Adresse_Eingabe->setMinimumWidth(640);
    frm3_panK_Adresse_Eingabe->hide();

    auto* mitte = new QHBoxLayout;
    // With stretch 1 against 0 for the panel, the list takes the spare width, and all of it while
    // the panel is hidden.
    mitte->addWidget(liste, 1);
    mitte->addWidget(frm3_panK_Adresse_Eingabe);
    auto* raster = new QVBoxLayout(seite);
    raster->addLayout(leiste);
    raster->addLayout(optionen);
    raster->addLayout(mitte, 1);
}

// Brings the page into a defined state at a showing: options from the settings file, ticks from
// the options, then the images that fit the current mode. The picker Tag must be set before the
// dialog is shown, because it is evaluated here.
void TForm3::AdressenZeigen() {
    // Without a main window or a settings path the members keep their current values; the defaults
    // below apply to keys that are absent from the file and match the initial values in the class.
    if (Form1 && !Form1->zIniDatei.isEmpty()) {
        const vcl::TIniFile ini(Form1->zIniDatei);
        oAdrRahmenZ = ini.ReadBool(kAdressen, QStringLiteral("RahmenZ"), false);
        oAdrRahmenS = ini.ReadBool(kAdressen, QStringLiteral("RahmenS"), false);
        oAdrZeileGrau = ini.ReadBool(kAdressen, QStringLiteral("ZeileGrau"), true);
        oAdrGrossKlein = ini.ReadBool(kAdressen, QStringLiteral("GrossKlein"), false);
        oAdrZelleFarbe = ini.ReadBool(kAdressen, QStringLiteral("ZelleFarbe"), true);
    }
    // Tag 99 makes the direct call copy members to ticks. Without it the call would run the other
    // way and overwrite the options just read with the old ticks.
    frm3_chkK_Adresse_Opt1->Tag = 99;
    frm3_chkK_Adresse_Opt1ClickCheck(frm3_chkK_Adresse_Opt1);
    frm3_chkK_Adresse_OptS->Tag = 99;
    frm3_chkK_Adresse_OptSClickCheck(frm3_chkK_Adresse_OptS);

    // A text too short to name all columns is replaced by the natural order "|1|2|...|20|". That
    // has 1 + 9 * 2 + 11 * 3 = 52 characters, above the limit of 42 that 21 columns give, so the
    // default is not rebuilt at the next showing.
    if (Form1 && Form1->zFeldAdresse.size() < 2 * kListenSpalten) {
        QString folge = QStringLiteral("|");
        for (int i = 1; i <= 20; ++i) folge += QString::number(i) + u'|';
        Form1->zFeldAdresse = folge;
    }
    frm3_grdK_AdrListe->setColCount(kListenSpalten);
    frm3_grdK_AdrDaten->setCell(0, 0, frm3_grdK_AdrListe->Cells(0, 0));
    frm3_grdK_AdrDaten->setRowCount(kEingabeZeilen);

    // a picker takes an address; only the program's own opening may create or delete one
    const bool waehlen = frm3_imgK_Adresse_OK->Tag == 1;
    // Picking wins over the dialog's own Tag: AdresseWaehlen sets both to 1, and then only the
    // accept image appears. Creating and deleting rely on this, since in picker mode a double
    // click hands over the row instead of opening the panel.
    frm3_imgK_Adresse_OK->setVisible(waehlen);
    frm3_imgK_Adresse_Loesch->setVisible(Tag == 1 && !waehlen);
    frm3_imgK_Adresse_Neu->setVisible(Tag == 1 && !waehlen);
    // A panel left open when the dialog was last closed would otherwise come back with a locked
    // list.
    AdressenEingabeSchliessen();
}

// Section and key names must stay the same as those in AdressenZeigen, or an option would fall
// back to its default at the next showing.
void TForm3::AdressenSchliessen() {
    // Comes before the early return, so picker mode ends even when there is no settings file to
    // write.
    frm3_imgK_Adresse_OK->Tag = 0;
    if (!Form1 || Form1->zIniDatei.isEmpty()) return;
    vcl::TIniFile ini(Form1->zIniDatei);
    ini.WriteBool(kAdressen, QStringLiteral("RahmenZ"), oAdrRahmenZ);
    ini.WriteBool(kAdressen, QStringLiteral("RahmenS"), oAdrRahmenS);
    ini.WriteBool(kAdressen, QStringLiteral("ZeileGrau"), oAdrZeileGrau);
    ini.WriteBool(kAdressen, QStringLiteral("GrossKlein"), oAdrGrossKlein);
    ini.WriteBool(kAdressen, QStringLiteral("ZelleFarbe"), oAdrZelleFarbe);
    // A failed write is reported but does not stop the closing; the options stay in the members.
    if (!ini.UpdateFile()) vcl::MsgBox(ini.LastError(), QStringLiteral("TForm3::FormClose()"), vcl::mbOK | vcl::mbIconError);
}

// The Tags are set before ShowModal because the showing reads them. The chosen address is not
// returned: the double click handler writes it into the main window's field and closes the dialog,
// so closing without a choice leaves that field as it was.
void TForm3::AdresseWaehlen() {
    Tag = 1;
    frm3_imgK_Adresse_OK->Tag = 1;
    frm3_tabK_Konfig->Tag = 3;
    ShowModal();
    // also when the dialog was not closed through its own close
    frm3_imgK_Adresse_OK->Tag = 0;
}

// Central entry for opening a row; the new, delete and accept images end up here too. Depending on
// the picker Tag it hands the address over or fills the panel, and a list Tag of 99 continues into
// the delete question.
void TForm3::frm3_grdK_AdrListeDblClick(QObject* Sender) {
    (void)Sender;
    try {
        vcl::TStringGrid* liste = frm3_grdK_AdrListe;
        const int r = liste->Row();
        // Row 0 is the heading, so a double click there or without a selected row does nothing.
        if (r < 1 || r >= liste->RowCount()) return;
        // Taken once into a local, so a delete request cannot stick to the list and strike at the
        // next ordinary double click.
        const int tag = liste->takeTag();
        const QString record = liste->Cells(0, r);

        if (frm3_imgK_Adresse_OK->Tag == 1) {
            if (Form1) Form1->frm1_cb2_Bereich->setText(Kurzform(record));
            frm3_btnBeendenClick(nullptr);
            return;
        }

        // Row i shows field i + 1, so row 0 gets field 1 and row 12 gets field 13. Every value
        // cell is overwritten, which leaves nothing of the previously opened address.
        for (int i = 0; i < frm3_grdK_AdrDaten->RowCount(); ++i)
            frm3_grdK_AdrDaten->setCell(1, i, common::FeldRoh(record, i + 1).trimmed());
        // The list stays locked while the panel is open, so the user cannot move to another row
        // while the panel refers to this one. AdressenEingabeSchliessen unlocks it.
        liste->setEnabled(false);
        liste->Repaint();
        frm3_grdK_AdrDaten->setTopRow(0);
        frm3_grdK_AdrDaten->setCurrent(1, 0);
        // an address that is not stored yet has nothing to delete
        frm3_btnK_Adresse_EingabeLoe->setEnabled(common::FeldRoh(record, 1).trimmed() != kNeueAdresseName);
        frm3_panK_Adresse_Eingabe->show();
        // Remembers the row for frm3_btnK_Adresse_EingabeOkClick, which uses it to fetch the
        // record as it was opened.
        frm3_edK_Adresse_Name->Tag = r;
        frm3_edK_Adresse_Name->setText(common::FeldRoh(record, 1).trimmed());
        frm3_edK_Adresse_Name->SelectAll();
        frm3_edK_Adresse_Name->SetFocus();
        // Last step on purpose: the delete question shows the name field, and the deletion reads
        // the row from its Tag, so both have to be set by now.
        if (tag == 99) frm3_btnK_Adresse_EingabeLoeClick(nullptr);
    } catch (const std::exception& e) {
        Fehler("frm3_grdK_AdrListeDblClick", e);
    }
}

// The image shows only in picker mode, where the double click handler takes the selected row over
// and closes the dialog.
void TForm3::frm3_imgK_Adresse_OKClick(QObject* Sender) {
    try {
        if (frm3_grdK_AdrListe->Row() > 0)
            frm3_grdK_AdrListeDblClick(Sender);
        else
            AdressHinweis(QStringLiteral("Bitte markieren Sie erst eine gültige Adresse."));
    } catch (const std::exception& e) {
        Fehler("frm3_imgK_Adresse_OKClick", e);
    }
}

void TForm3::frm3_imgK_Adresse_NeuClick(QObject* Sender) {
    try {
        if (!common::Sicherheit(1, 41)) return;
        // The last row is the entry for new addresses that the loader appends. Opening it like any
        // other row is enough: the store step recognises the new address by the name in field 1 of
        // that row.
        frm3_grdK_AdrListe->setRow(frm3_grdK_AdrListe->RowCount() - 1);
        frm3_grdK_AdrListeDblClick(Sender);
    } catch (const std::exception& e) {
        Fehler("frm3_imgK_Adresse_NeuClick", e);
    }
}

// Does not delete by itself. It checks right and row, then opens the address in the panel with the
// list in delete mode, so the user sees the data before being asked.
void TForm3::frm3_imgK_Adresse_LoeschClick(QObject* Sender) {
    try {
        if (!common::Sicherheit(1, 42)) return;
        const int r = frm3_grdK_AdrListe->Row();
        const QString record = r >= 0 ? frm3_grdK_AdrListe->Cells(0, r) : QString();
        if (KonfigDebug()) AdressHinweis("Zeilenindex iRow: " + QString::number(r) + "\r\rInhalt zData:\r" + record);
        if (r < 1 || record.isEmpty()) {
            AdressHinweis(QStringLiteral("Bitte markieren Sie erst einen gültigen Adresseneintrag."));
            return;
        }
        // The last row is only a template for new addresses and has no stored record behind it.
        if (common::FeldRoh(record, 1).trimmed() == kNeueAdresseName) {
            AdressHinweis(
                QStringLiteral("Dieser Eintrag kann nur für neue Adressen verwendet werden.\r\r"
                               "Bitte markieren Sie erst einen gültigen Adresseneintrag."));
            return;
        }
        // Set only after the checks have passed, so a refusal leaves no delete mode on the list.
        frm3_grdK_AdrListe->Tag = 99;
        frm3_grdK_AdrListeDblClick(Sender);
    } catch (const std::exception& e) {
        Fehler("frm3_imgK_Adresse_LoeschClick", e);
    }
}

// Stores or deletes the address of the panel. Tag 99 on the button, set by
// frm3_btnK_Adresse_EingabeLoeClick after the confirmation, selects deleting; a plain click
// stores. Sequence: mode, right, record, write, then close, reload and select again.
void TForm3::frm3_btnK_Adresse_EingabeOkClick(QObject* Sender) {
    (void)Sender;
    try {
        // taken before the rights check, so that a refused delete leaves no mode behind
        const bool loeschen = frm3_btnK_Adresse_EingabeOk->takeTag() == 99;
        const int zeile = frm3_edK_Adresse_Name->Tag;
        const QString gelesen = frm3_grdK_AdrListe->Cells(0, zeile);
        // Judged by the record in the list and not by the name field, which the user has usually
        // overwritten by now.
        const bool neu = common::FeldRoh(gelesen, 1).trimmed() == kNeueAdresseName;
        // storing a new address needs right 41, changing one right 40, deleting right 42
        if (!common::Sicherheit(1, loeschen ? 42 : neu ? 41 : 40)) return;

        QString record;
        if (loeschen) {
            // the address as it was opened, whatever was typed over its key since
            record = gelesen;
        } else {
            const QString name = frm3_edK_Adresse_Name->Text().trimmed();
            // An invalid name stops before anything is written; the panel stays open with the name
            // selected for correction. Deleting skips this check because it uses the record from
            // the list.
            if (!NameGueltig(name)) {
                AdressHinweis("Die Adressbezeichnung ist nicht gültig. Bitte korrigieren Sie die Angabe.\r\r=> " +
                              name);
                frm3_edK_Adresse_Name->SelectAll();
                frm3_edK_Adresse_Name->SetFocus();
                return;
            }
            QStringList werte;
            // Row order is field order, so value i belongs to field i + 1. The name is passed
            // separately because it comes from its own edit field above the grid.
            for (int i = 0; i < frm3_grdK_AdrDaten->RowCount(); ++i) werte << frm3_grdK_AdrDaten->Cells(1, i);
            record = EingabeRecord(werte, name);
        }

        int geschrieben = 0;
        {
            common::db::Sanduhr sanduhr;
            // The first argument is the operation, 5 to delete and 1 to store, and the two named
            // columns identify the address. The surrounding braces end the life of `sanduhr`
            // before the result is handled.
            geschrieben = common::DB_RecordFunktion(loeschen ? 5 : 1, 0, 1, QStringLiteral("adressen"),
                                                    QStringLiteral("|01_Name|02_Zusatz|"), record,
                                                    Form1 ? Form1->frm1_rtf1_Status : nullptr);
        }
        // A failed write keeps the panel open with what was typed; the writer said why.
        if (geschrieben != 1) {
            frm3_edK_Adresse_Name->SetFocus();
            return;
        }
        // Unlocks the list before it is reloaded. The panel is closed only at this point, after
        // the write succeeded.
        AdressenEingabeSchliessen();
        frm3_btnK_Adresse_GrdAktClick(nullptr);
        if (!loeschen) {
            // mark the stored address again
            QStringList zeilen;
            // The reload may have put the address on another row, so the old row number is no use;
            // it is searched by fields 1 and 2, the same pair that identifies it in the database
            // call.
            for (int i = 0; i < frm3_grdK_AdrListe->RowCount(); ++i) zeilen << frm3_grdK_AdrListe->Cells(0, i);
            // Starts at 1 to skip the heading. If no row matches, the selection stays where the
            // reload left it.
            for (int i = 1; i < zeilen.size(); ++i)
                if (common::FeldRoh(zeilen[i], 1) == common::FeldRoh(record, 1) &&
                    common::FeldRoh(zeilen[i], 2) == common::FeldRoh(record, 2)) {
                    frm3_grdK_AdrListe->setRow(i);
                    break;
                }
        }
        frm3_grdK_AdrListe->Repaint();
    } catch (const std::exception& e) {
        Fehler("frm3_btnK_Adresse_EingabeOkClick", e);
    }
}

// Reached from the panel's button or directly from the double click handler with Tag 99. Right 42
// is checked here before the question and again in the store handler, which is a handler of its
// own and decides the right by mode.
void TForm3::frm3_btnK_Adresse_EingabeLoeClick(QObject* Sender) {
    (void)Sender;
    try {
        if (!common::Sicherheit(1, 42)) return;
        // mbDefButton2 makes No the preselected answer, so pressing Enter by reflex deletes
        // nothing.
        const int antwort = vcl::MsgBox(
            "Wollen Sie wiklich die aktuelle Adresse löschen!?\r\r=> " + frm3_edK_Adresse_Name->Text(),
            QStringLiteral("Adresse löschen"), vcl::mbYesNo | vcl::mbIconError | vcl::mbDefButton2);
        if (antwort != vcl::idYes) return;
        frm3_btnK_Adresse_EingabeOk->Tag = 99;
        frm3_btnK_Adresse_EingabeOkClick(frm3_btnK_Adresse_EingabeOk);
        vcl::ProcessMessages();
        frm3_grdK_AdrListe->Repaint();
    } catch (const std::exception& e) {
        Fehler("frm3_btnK_Adresse_EingabeLoeClick", e);
    }
}

void TForm3::frm3_btnK_Adresse_EingabeCancelClick(QObject* Sender) {
    (void)Sender;
    try {
        // Has to come before SetFocus, because a disabled widget does not accept the focus. Typed
        // values are dropped; the next opened row overwrites them.
        AdressenEingabeSchliessen();
        frm3_grdK_AdrListe->SetFocus();
    } catch (const std::exception& e) {
        Fehler("frm3_btnK_Adresse_EingabeCancelClick", e);
    }
}

// Common end for cancel, a successful write and a new showing of the dialog. It only unlocks the
// list and hides the panel; Tags and field contents stay untouched.
void TForm3::AdressenEingabeSchliessen() {
    frm3_grdK_AdrListe->setEnabled(true);
    frm3_grdK_AdrListe->Repaint();
    frm3_panK_Adresse_Eingabe->hide();
}

void TForm3::frm3_edK_Adresse_SucheClick(QObject* Sender) {
    (void)Sender;
    frm3_btnK_Adresse_Suchen->setCaption(QStringLiteral("Suchen"));
    frm3_btnK_Adresse_Suchen->setDefault(true);
    // Selects the prompt text so that the first typed character replaces it; a real search term is
    // left unselected for editing.
    if (frm3_edK_Adresse_Suche->Text().contains(kSucheVorgabe)) frm3_edK_Adresse_Suche->SelectAll();
}

void TForm3::frm3_btnK_Adresse_SuchenClick(QObject* Sender) {
    (void)Sender;
    try {
        vcl::TStringGrid* liste = frm3_grdK_AdrListe;
        liste->Repaint();
        frm3_chkK_Adresse_OptS->hide();
        const QString begriff = frm3_edK_Adresse_Suche->Text();
        // The prompt text counts as no input, otherwise the search would look for the prompt
        // itself.
        if (begriff.isEmpty() || begriff == kSucheVorgabe) {
            AdressHinweis(QStringLiteral("Bitte geben Sie erst einen Suchbegriff an!"));
            frm3_btnK_Adresse_Suchen->setCaption(QStringLiteral("Suchen"));
            frm3_edK_Adresse_Suche->SetFocus();
            return;
        }
        SuchenControl(common::kSucheGitter, 0, begriff, liste, frm3_btnK_Adresse_Suchen, oAdrGrossKlein);
        vcl::ProcessMessages();
        liste->Repaint();
    } catch (const std::exception& e) {
        Fehler("frm3_btnK_Adresse_SuchenClick", e);
    }
}

void TForm3::frm3_imgK_Adresse_Opt1Click(QObject* Sender) {
    (void)Sender;
    frm3_chkK_Adresse_Opt1->setVisible(!frm3_chkK_Adresse_Opt1->Visible());
}

void TForm3::frm3_imgK_Adresse_OptSClick(QObject* Sender) {
    (void)Sender;
    frm3_chkK_Adresse_OptS->setVisible(!frm3_chkK_Adresse_OptS->Visible());
}

// Works in both directions. With Tag 99 the members go into the ticks, as AdressenZeigen needs; a
// user's click arrives without it and the ticks go into the members. Taking the Tag resets the
// direction for the next click.
void TForm3::frm3_chkK_Adresse_Opt1ClickCheck(QObject* Sender) {
    (void)Sender;
    try {
        vcl::TCheckListBox* c = frm3_chkK_Adresse_Opt1;
        bool* members[] = {&oAdrRahmenZ, &oAdrRahmenS, &oAdrZeileGrau};
        if (c->takeTag() == 99) {
            c->setHeader(0, true);
            // Item i + 1 belongs to entry i because item 0 is the heading: item 3, the grey rows,
            // is members[2], oAdrZeileGrau.
            for (int i = 0; i < 3; ++i) c->setChecked(i + 1, *members[i]);
            return;
        }
        for (int i = 0; i < 3; ++i) *members[i] = c->Checked(i + 1);
        frm3_grdK_AdrListe->Repaint();
    } catch (const std::exception& e) {
        Fehler("frm3_chkK_Adresse_Opt1ClickCheck", e);
    }
}

void TForm3::frm3_chkK_Adresse_OptSClickCheck(QObject* Sender) {
    (void)Sender;
    try {
        vcl::TCheckListBox* c = frm3_chkK_Adresse_OptS;
        // Order of the items in frm3_chkK_Adresse_OptS: item 1 is the case rule handed to the
        // search, item 2 the colouring of matching cells.
        bool* members[] = {&oAdrGrossKlein, &oAdrZelleFarbe};
        if (c->takeTag() == 99) {
            c->setHeader(0, true);
            for (int i = 0; i < 2; ++i) c->setChecked(i + 1, *members[i]);
            return;
        }
        for (int i = 0; i < 2; ++i) *members[i] = c->Checked(i + 1);
        frm3_grdK_AdrListe->Repaint();
    } catch (const std::exception& e) {
        Fehler("frm3_chkK_Adresse_OptSClickCheck", e);
    }
}

void TForm3::frm3_imgK_Adresse_ListeEndeClick(QObject* Sender) {
    (void)Sender;
    try {
        vcl::TStringGrid* liste = frm3_grdK_AdrListe;
        if (liste->RowCount() <= 1) return;
        const int letzte = liste->RowCount() - 1;
        const int oben = liste->TopRow();
        const int sichtbar = liste->VisibleRowCount();
        // The visible rows are oben to oben + sichtbar - 1; if the last row is among them, a
        // message replaces the scrolling.
        if (letzte >= oben && letzte < oben + sichtbar) {
            AdressHinweis(QStringLiteral("Der letzte Eintrag ist bereits sichtbar.\rFunktion daher nicht notwendig."));
            return;
        }
        // Puts the last row at the bottom edge: with last row 100 and 10 visible rows the top
        // becomes 91, showing 91 to 100. The inner max covers a grid too low to show a full row,
        // the outer one keeps the heading row 0 from becoming the top row.
        liste->setTopRow(std::max(1, letzte + 1 - std::max(1, sichtbar)));
    } catch (const std::exception& e) {
        Fehler("frm3_imgK_Adresse_ListeEndeClick", e);
    }
}

void TForm3::frm3_imgK_Adresse_MarkiertenClick(QObject* Sender) {
    (void)Sender;
    try {
        vcl::TStringGrid* liste = frm3_grdK_AdrListe;
        const int r = liste->Row();
        if (liste->RowCount() < 2 || r < 1) return;
        const int oben = liste->TopRow();
        // With top row 20 and 10 visible rows, rows 20 to 29 count as visible; row 30 is outside
        // and becomes the new top row.
        if (r < oben || r >= oben + liste->VisibleRowCount())
            liste->setTopRow(r);
        else
            AdressHinweis(
                QStringLiteral("Die markierte Adresse ist bereits sichtbar.\rFunktion daher nicht notwendig."));
    } catch (const std::exception& e) {
        Fehler("frm3_imgK_Adresse_MarkiertenClick", e);
    }
}

// Copies the values as they stand in the input grid, including edits not stored yet, in field
// order and separated by semicolons. The name field above the grid is not read.
void TForm3::frm3_imgK_Adresse_ZWKopierenClick(QObject* Sender) {
    (void)Sender;
    try {
        QStringList werte;
        for (int i = 0; i < frm3_grdK_AdrDaten->RowCount(); ++i) werte << frm3_grdK_AdrDaten->Cells(1, i);
        vcl::services().SetClipboardText(werte.join(u';'));
        AdressHinweis(QStringLiteral("Aktuelle Adresse in Zwischenablage kopiert."));
    } catch (const std::exception& e) {
        Fehler("frm3_imgK_Adresse_ZWKopierenClick", e);
    }
}

}  // namespace kortavel
