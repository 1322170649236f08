// The record dialog: loading a row of the records page, stepping through the
// loaded rows, writing and deleting the row, the clipboard rows and the options.

#include "editor/dialogs/datensatzdialog.h"

#include "common/pipefeld.h"
#include "common/wertweg.h"
#include "common/db_befehle.h"
#include "common/db_fehlerlage.h"
#include "common/db_protokoll.h"
#include "common/sicherheit.h"
#include "common/textrtf.h"
#include "common/zeitstempel.h"
#include "editor/app/dialogzeiger.h"
#include "editor/app/hauptfenster.h"
#include "editor/app/hauptsperre.h"
#include "editor/app/hauptfenster_bausteine.h"
#include "editor/data/datensatz_bytes.h"
#include "editor/data/datensatz_stand.h"
#include "editor/data/datensatz_werte.h"
#include "editor/data/db_spalten.h"
#include "editor/data/speicherform.h"
#include "editor/data/datensatz_herkunft.h"
#include "platform/gridzelle.h"
#include "editor/dialogs/knopfspalte.h"
#include "editor/dialogs/listendialog.h"
#include "editor/dialogs/optionshaken.h"
#include "editor/dialogs/satzdialoge.h"
#include "editor/dialogs/startabwarten.h"
#include "editor/dialogs/zwzeilen.h"
#include "platform/fenstereinstellungen.h"
#include "platform/inifile.h"
#include "platform/sqltext.h"

#include <QPainter>

namespace pelsamo {

TForm2* Form2 = nullptr;

namespace {

const QString kDatensatzSektion = QStringLiteral("Datensatz");
const QString kErfolg = QStringLiteral("Eintragen des Datensatzes (Record) erfolgreich.");
const QString kFehlschlag = QStringLiteral("Eintragen des Datensatzes (Record) NICHT erfolgreich.");
// Abgelehnt adds this only when a cell was marked; otherwise the message would speak of a yellow
// value that is not there.
const QString kNichtGeschriebenHinweis =
    QStringLiteral("\r\rDer abgelehnte Wert bleibt gelb hinterlegt stehen und wird erst nach einer neuen Eingabe "
                   "wieder eingetragen; F9 zeigt den gespeicherten Wert.");
const QString kUnveraendert = QStringLiteral("Keine Änderung am Datensatz (Record), nichts eingetragen.");

}  // namespace

// Builds the whole window in code: controls first, then the handlers, which need the controls to
// exist. No record is loaded here; that waits for FormShow and the start timer.
TForm2::TForm2(QWidget* owner) : vcl::TForm(owner) {
    Anmelden(this, Form2, "Form2");
    setCaption("Datensatz (Record)");
    resize(700, 500);
    using bau::Symbol;
    frm2_lblTitel = bau::titel(this, "frm2_lblTitel", QString(), 60, 6, 530);
    frm2_panNavi = bau::neu<vcl::TPanel>(this, "frm2_panNavi", 60, 30, 170, 24);
    const NaviBilder navi = NaviReiheBauen(frm2_panNavi, {{{"frm2_imgDBStart", "Erster Datensatz/Record   (F5)"},
                                                          {"frm2_imgDBZurueck", "Einen Datensatz zurück   (F6)"},
                                                          {"frm2_imgDBLoeschen", "Datensatz/Record löschen   (F4)"},
                                                          {"frm2_imgDBRefresh", "Datensatz/Record aktualisieren  (F9)"},
                                                          {"frm2_imgDBOk", "Datensatz/Record eintragen   (F3)"},
                                                          {"frm2_imgDBVor", "Einen Datensatz vor   (F7)"},
                                                          {"frm2_imgDBEnde", "Letzter Datensatz/Record   F8"}}});
    // The row of icons comes back as one struct; its pointers are copied into the members because
    // the handlers are bound through those further down.
    frm2_imgDBStart = navi.start;
    frm2_imgDBZurueck = navi.zurueck;
    frm2_imgDBLoeschen = navi.loeschen;
    frm2_imgDBRefresh = navi.refresh;
    frm2_imgDBOk = navi.ok;
    frm2_imgDBVor = navi.vor;
    frm2_imgDBEnde = navi.ende;
    frm2_lblIndex = bau::label(this, "frm2_lblIndex", "Index: 0 von 0", 240, 31, 200);
    frm2_lblIndex->setFontColor(vcl::clGreen);
    frm2_lblRow = bau::label(this, "frm2_lblRow", "-1", 450, 31, 60);
    frm2_lblRow->setFontColor(vcl::clRed);
    frm2_lblRow->setHint("Row aus Form1");

    frm2_imgOptionen = bau::icon(this, "frm2_imgOptionen", "Optionen für die Tabelle", 10, 60, bau::bild(Symbol::Optionen));
    frm2_imgZWKopieren = bau::icon(this, "frm2_imgZWKopieren", "In ZW kopieren", 10, 86, bau::bild(Symbol::Editor));
    frm2_imgZWEinfuegen = bau::icon(this, "frm2_imgZWEinfuegen", "Aus ZW einfügen", 10, 112, bau::bild(Symbol::Neu));
    frm2_imgSchere = bau::icon(this, "frm2_imgSchere", "Anzeige löschen", 10, 138, bau::bild(Symbol::Schere));
    frm2_imgZWClipboard = bau::icon(this, "frm2_imgZWClipboard", "Zwischenablage", 10, 164, bau::bild(Symbol::Information));
    frm2_imgExport = bau::icon(this, "frm2_imgExport", "Exportieren", 10, 190, bau::bild(Symbol::Export));
    frm2_imgHilfe = bau::icon(this, "frm2_imgHilfe", "Online Hilfe", 10, 216, bau::bild(Symbol::Hilfe));

    // Row 0 holds the headings, so field i of the record stands in grid row i + 1. The lists
    // zGeladen and zNull count from 0, and so do the column lists; code that goes between them and
    // the grid has to use r - 1. Column 1 is the value, the others describe the field.
    frm2_grdDaten = ListenGitter(this, "frm2_grdDaten", 6, QRect(60, 60, 530, 320));
    static const int breiten[] = {125, 250, 100, 70, 70, 70};
    static const char* koepfe[] = {"Bezeichnung", "Feldinhalt", "Feld Typ", "Feld Len.", "Feld Index", "Feld No."};
    for (int c = 0; c < 6; ++c) {
        frm2_grdDaten->setColWidth(c, breiten[c]);
        frm2_grdDaten->setCell(c, 0, QString::fromUtf8(koepfe[c]));
    }
    frm2_clbOptionen = bau::optionen(this, "frm2_clbOptionen",
                                     ListenOptionen() << "Jede Änderung sofort in DB eintragen"
                                                      << "Sicherheitsabfragen bei Änderungen"
                                                      << "Informationsmeldungen anzeigen",
                                     40, 60, 280);
    SchutzHinweis(this, "frm2_imgWarnung", "frm2_lblWarnung", 60, 390, frm2_imgWarnung, frm2_lblWarnung);

    frm2_btnAktuell = bau::button(this, "frm2_btnAktuell", "A&ktuell", 600, 60, 90);
    frm2_btnAendern = bau::button(this, "frm2_btnAendern", "Datensatz in &DB ändern", 600, 100, 90, 40);
    frm2_btnNeu = bau::button(this, "frm2_btnNeu", "Datensatz in DB &neu", 600, 146, 90, 40);
    frm2_btnBeenden = bau::button(this, "frm2_btnBeenden", "&Beenden", 600, 340, 90);
    // Both write buttons begin disabled. Loading a row disables them again, and a successful paste
    // enables them.
    frm2_btnAendern->setEnabled(false);
    frm2_btnNeu->setEnabled(false);
    KnopfSpalteBinden(this, {frm2_lblTitel, frm2_grdDaten, frm2_lblWarnung},
                      {frm2_btnAktuell, frm2_btnAendern, frm2_btnNeu, frm2_btnBeenden});
    frm2_stbStatus = new vcl::TStatusBar(this, 1);
    frm2_stbStatus->setObjectName("frm2_stbStatus");
    frm2_stbStatus->setGeometry(0, 476, 700, 22);
    frm2_tmrStart = new vcl::TTimer(this, 250);
    frm2_tmrStart->setName("frm2_tmrStart");
    StartAbwarten(this, frm2_tmrStart);

    using vcl::method;
    frm2_tmrStart->OnTimer = method(this, &TForm2::frm2_tmrStartTimer);
    frm2_btnAktuell->OnClick = method(this, &TForm2::frm2_btnAktuellClick);
    frm2_imgDBStart->OnClick = method(this, &TForm2::frm2_imgDBStartClick);
    frm2_imgDBZurueck->OnClick = method(this, &TForm2::frm2_imgDBZurueckClick);
    frm2_imgDBVor->OnClick = method(this, &TForm2::frm2_imgDBVorClick);
    frm2_imgDBEnde->OnClick = method(this, &TForm2::frm2_imgDBEndeClick);
    frm2_imgDBRefresh->OnClick = method(this, &TForm2::frm2_imgDBRefreshClick);
    // The icon and the button share one handler. A press with no value changed is harmless: the
    // handler then sets the kUnveraendert status and writes nothing.
    frm2_imgDBOk->OnClick = frm2_btnAendern->OnClick = method(this, &TForm2::frm2_btnAendernClick);
    frm2_btnNeu->OnClick = method(this, &TForm2::frm2_btnNeuClick);
    frm2_imgDBLoeschen->OnClick = method(this, &TForm2::frm2_imgDBLoeschenClick);
    frm2_btnBeenden->OnClick = method(this, &TForm2::frm2_btnBeendenClick);
    frm2_imgZWKopieren->OnClick = method(this, &TForm2::frm2_imgZWKopierenClick);
    frm2_imgZWEinfuegen->OnClick = method(this, &TForm2::frm2_imgZWEinfuegenClick);
    frm2_imgSchere->OnClick = method(this, &TForm2::frm2_imgSchereClick);
    frm2_imgOptionen->OnClick = method(this, &TForm2::frm2_imgOptionenClick);
    frm2_clbOptionen->OnClickCheck = method(this, &TForm2::frm2_clbOptionenClickCheck);
    frm2_grdDaten->OnDrawCell = [this](int c, int r, QPainter* p, const QRect& rect, bool sel) {
        frm2_grdDatenDrawCell(c, r, p, rect, sel);
    };
    // Only the values can be chosen; a protected key not at all.
    frm2_grdDaten->OnSelectCell = [this](int c, int r, bool& can) {
        // Asked anew at each selection, so switching the key protection takes effect without
        // rebuilding the grid. With protection on, cell (1, 1) is refused and (1, 2) is allowed.
        can = c == 1 && !(r == 1 && Form1 && Form1->oIndex1);
    };
    EingabeAnlegen();
}

// The handlers catch their exceptions and end here, since an exception must not pass through Qt's
// event loop. The text of the exception is read as UTF-8.
void TForm2::Fehler(const char* handler, const std::exception& e) {
    vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm2::%1()").arg(QLatin1String(handler)));
}

QString TForm2::IniDatei() const { return Form1 ? Form1->zIniDatei : QString(); }

// The hint of the title label carries a delimited text whose second field is the table. The
// caption may be replaced by a note on the origin of the rows, so the name is not taken from
// there.
QString TForm2::Tabelle() const { return common::FeldGetrimmt(frm2_lblTitel->Hint(), 2).trimmed(); }

// Restores position and options, locks the main window and starts the timer. The record itself is
// loaded by frm2_tmrStartTimer.
void TForm2::FormShow(QObject*) {
    try {
        QRect lage(5, 5, 700, 500);
        if (!IniDatei().isEmpty()) {
            const vcl::TIniFile ini(IniDatei());
            lage = vcl::FensterLageLesen(ini, kDatensatzSektion, lage);
            vcl::GitterAnsichtLesen(ini, kDatensatzSektion, oRahmenSDatensatz, oRahmenZDatensatz, oZeileOddDatensatz);
            oZeileTopDatensatz = ini.ReadBool(kDatensatzSektion, "ZeileTop", true);
            // The key protection belongs to the main window and not to this dialog, so its present
            // value is the preset, and what is read here changes it there too.
            if (Form1) Form1->oIndex1 = ini.ReadBool(kDatensatzSektion, "Index1", Form1->oIndex1);
            oAutoEndeDatensatz = ini.ReadBool(kDatensatzSektion, "AutoEnde", false);
            oAutoSicherDatensatz = ini.ReadBool(kDatensatzSektion, "AutoSicher", true);
            oMitAbfrageDatensatz = ini.ReadBool(kDatensatzSektion, "MitAbfrage", false);
            oInfoZeigenDatensatz = ini.ReadBool(kDatensatzSektion, "InfoZeigen", false);
        }
        setGeometry(vcl::FensterImSchirm(lage, 600, 400));
        // FormClose takes this lock off again; every way of closing has to pass through there.
        HauptfensterSperren(Form1, true);
        frm2_stbStatus->Panels(0).setText(QString());
        setCaption("Datensatz (Record)");
        const bool debug = Form1 && Form1->oDebug;
        // Only the display depends on debug mode. The hidden label keeps working: its caption
        // holds the number of the row to load, which navigation, loading and the key check read.
        frm2_btnAktuell->setVisible(debug);
        frm2_lblRow->setVisible(debug);
        // Stays false until frm2_btnAktuellClick has filled the grid; the refresh refuses to ask
        // the server before that.
        geladen_ = false;
        frm2_tmrStart->setEnabled(true);
    } catch (const std::exception& e) {
        Fehler("FormShow", e);
    }
}

// Lays out one grid row per field from the field lists of the records page, loads the chosen
// record through frm2_btnAktuellClick and then brings the options in line. The load has to come
// after the layout, because it only fills rows that exist.
void TForm2::frm2_tmrStartTimer(QObject*) {
    try {
        frm2_tmrStart->setEnabled(false);
        if (!Form1) return;
        const vcl::TStringGrid* quelle = Form1->frm1_grd6_Inhalt;
        // Column 0 of the records page holds the whole record and is not a field: 5 columns there
        // give n = 4 fields, and with the heading 5 rows here. qMax keeps an empty source grid
        // from giving a negative count.
        const int n = qMax(0, quelle->ColCount() - 1);
        QStringList listen = Form1->frm1_lb6_Felder->Items();
        if (listen.size() < 5) listen = {"|?|", "||", "||", "||", "||"};
        frm2_grdDaten->setRowCount(n + 1);
        for (int r = 1; r <= n; ++r) {
            frm2_grdDaten->setCell(0, r, common::FeldGetrimmt(listen[0], r).trimmed());
            frm2_grdDaten->setCell(1, r, QString());
            frm2_grdDaten->setCell(2, r, common::FeldGetrimmt(listen[1], r).trimmed());
            frm2_grdDaten->setCell(3, r, FeldLaengeText(common::FeldGetrimmt(listen[2], r),
                                                        common::FeldGetrimmt(listen.value(7), r)));
            frm2_grdDaten->setCell(4, r, common::FeldGetrimmt(listen[4], r).trimmed());
            frm2_grdDaten->setCell(5, r, common::FeldGetrimmt(listen[3], r).trimmed());
        }
        // rows of no one table (a join, computed columns) are not the chosen table's
        const DatensatzHerkunft& h = Form1->lzHerkunft6;
        // Only the caption is changed. The hint has to stay, because Tabelle() reads the table
        // name from it.
        if (h.tabelle.isEmpty() && !h.grund.isEmpty())
            frm2_lblTitel->setCaption(common::FeldGetrimmt(frm2_lblTitel->Hint(), 1).trimmed() + " : (" +
                                      (h.nurLesen ? QStringLiteral("nur lesen, ") : QStringLiteral("keine einzelne Tabelle, ")) +
                                      h.grund + ")");
        frm2_btnAktuellClick(frm2_btnAktuell);
        // Called directly once, so that the option list and the protection warning match the
        // settings read in FormShow before the user clicks anything.
        frm2_clbOptionen->Tag = 1;
        frm2_clbOptionenClickCheck(frm2_clbOptionen);
    } catch (const std::exception& e) {
        Fehler("frm2_tmrStartTimer", e);
    }
}

// Loads the record whose number stands in frm2_lblRow: it takes the record text from the records
// page, splits it into values, fills the grid and resets all that is remembered about edits.
// Navigation, the start timer and the reading back after a write all go through here, so typed
// values that were not written are replaced.
void TForm2::frm2_btnAktuellClick(QObject*) {
    try {
        if (!Form1) return;
        const vcl::TStringGrid* quelle = Form1->frm1_grd6_Inhalt;
        // Row 0 of the source is its heading, so m is both the last valid row and the record count
        // shown. A number that fails the check leaves the grid as it is.
        const int k = ZahlOderMinusEins(frm2_lblRow->Caption());
        const int m = quelle->RowCount() - 1;
        if (!SeitenZeileGueltig(k, m)) return;
        frm2_btnAktuell->Tag = 0;
        // the records page may still hold the rows of a table dropped meanwhile
        QString fehler;
        // The test asks the server, so it can fail for two reasons: an empty fehler means the
        // table is gone, a filled one means the question itself failed. The message below keeps
        // the two apart.
        if (!TabelleDa(Tabelle(), &fehler)) {
            geladen_ = false;
            for (int r = 1; r < frm2_grdDaten->RowCount(); ++r) frm2_grdDaten->setCell(1, r, QString());
            // The loaded values, the null flags, the marks and the trails all refer to the same
            // grid rows, so they are emptied together with the cells.
            zGeladen.clear();
            zNull.clear();
            zNichtGeschrieben.clear();
            zSpur.clear();
            zSchluesselWert.clear();
            frm2_btnAendern->setEnabled(false);
            frm2_btnNeu->setEnabled(false);
            frm2_lblIndex->setCaption(QStringLiteral("Index: 0 von 0"));
            // a table the server could not be asked about is no table gone
            vcl::MsgBox(fehler.isEmpty() ? "Die Tabelle >" + Tabelle() + "< ist in der Datenbank nicht (mehr) vorhanden.\r\r" +
                                               "Der Datensatz kann daher nicht angezeigt werden."
                                         : "Der Datensatz kann nicht angezeigt werden: " +
                                               common::db::VerbindungLageSatz(0, fehler) + ".\r\rGrund: " + fehler,
                        QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconWarning);
            return;
        }
        // a row holding a large value takes a moment into the grid
        common::db::Sanduhr sanduhr;
        const QString record = quelle->Cells(0, k);
        frm2_lblIndex->setCaption(QStringLiteral("Index: %1 von %2").arg(k).arg(m));
        frm2_clbOptionen->setVisible(false);
        if (Form1->oDebug) setCaption(QStringLiteral("iTag: 0   iRow: %1  Inhalt zData: ").arg(k) + WertHinweis(record));
        geladen_ = false;
        frm2_stbStatus->Panels(0).setText(QString());
        // every value exactly as stored: a change is told by comparing with these
        const DatensatzHerkunft& h = Form1->lzHerkunft6;
        // The column names from the origin of the rows come first. If their number does not fit
        // the grid, say 3 names for 4 fields, positions would no longer match, and the labels
        // shown in column 0 are used instead.
        QStringList namen = h.spalten;
        if (namen.size() != frm2_grdDaten->RowCount() - 1) {
            namen.clear();
            for (int r = 1; r < frm2_grdDaten->RowCount(); ++r) namen << frm2_grdDaten->Cells(0, r);
        }
        // No result means the record could not be split with certainty. The values are then taken
        // by position for display only, and zeileExakt_ being false makes ZeileExaktGeladen refuse
        // a change or deletion.
        const std::optional<QStringList> werte = DatensatzWerte(namen, record);
        zeileExakt_ = werte.has_value();
        zGeladen.clear();
        zNull.clear();
        zNichtGeschrieben.clear();
        zSpur.clear();
        // the carried values; the grid shows each as the screen does (NULL, bytes and zero dates apart)
        for (int r = 1; r < frm2_grdDaten->RowCount(); ++r) {
            // zGeladen keeps the carried form and the cell the form for the screen. Comparisons go
            // from the carried form to the display, never back, because the display alone does not
            // tell a NULL from a text that looks like it.
            zGeladen << (werte ? werte->value(r - 1) : common::PipeFeld(record, r).toString());
            zNull << common::WertIstNull(zGeladen.last());
            frm2_grdDaten->setCell(1, r, common::WertAnzeige(zGeladen.last()));
        }
        // The first field serves as the key. Its value is kept from the load and not read from the
        // cell, so the row can still be found after the user has edited the key.
        zSchluesselName = frm2_grdDaten->RowCount() > 1 ? frm2_grdDaten->Cells(0, 1) : QString();
        zSchluesselWert = zGeladen.value(0);
        if (oZeileTopDatensatz) frm2_grdDaten->setTopRow(1);
        // What has just been loaded has no change to write.
        frm2_btnAendern->setEnabled(false);
        frm2_btnNeu->setEnabled(false);
        // With the key protected, row 1 cannot be selected, so the cursor begins on row 2 if there
        // is one.
        if (frm2_grdDaten->RowCount() > 1) frm2_grdDaten->setCurrent(1, Form1->oIndex1 && frm2_grdDaten->RowCount() > 2 ? 2 : 1);
        // Set last, so an exception on the way leaves the record counted as not loaded.
        geladen_ = true;
    } catch (const std::exception& e) {
        Fehler("frm2_btnAktuellClick", e);
    }
}

// True for a column the server computes. Grid row r is column r - 1, which holds only while the
// number of columns equals the number of field rows; otherwise no field counts as computed.
bool TForm2::Berechnet(int zeile) const {
    const DatensatzHerkunft* h = Form1 ? &Form1->lzHerkunft6 : nullptr;
    return h && h->spalten.size() == frm2_grdDaten->RowCount() - 1 && h->Berechnet(zeile - 1);
}

// Both the flag and the text have to say NULL. If the user types the very text shown for NULL, the
// flag tells it apart; if the cell was overwritten, the text does. A row beyond the list counts as
// not NULL.
bool TForm2::IstNull(int zeile) const {
    return zNull.value(zeile - 1) && frm2_grdDaten->Cells(1, zeile) == common::kNullAnzeige;
}

// Looks for the trail of the characters in a fixed order: one recorded for exactly this text, then
// the loaded value if the cell still shows it, then unknown. The comparison of the text makes a
// trail from an earlier input drop out by itself. A loaded NULL has no stored characters and is
// left out.
ZeichenSpur TForm2::SpurVon(int zeile, const QString& text) const {
    if (const auto s = zSpur.constFind(zeile); s != zSpur.cend() && s->text == text) return *s;
    const QString geladen = zGeladen.value(zeile - 1);
    if (!common::WertIstNull(geladen) && text == common::WertAnzeige(geladen)) return ZeichenSpur::Geladen(text);
    return ZeichenSpur::Unbekannt(text);
}

// Compares the state and not the history: a value changed and typed back counts as unchanged. The
// null state is compared as well, since a text that looks like the NULL display is still a change
// from a NULL.
bool TForm2::Unveraendert(int zeile) const {
    const QString geladen = zGeladen.value(zeile - 1);
    return IstNull(zeile) == common::WertIstNull(geladen) &&
           frm2_grdDaten->Cells(1, zeile) == common::WertAnzeige(geladen);
}

// The label is the only way the number reaches the loader, so it has to be set first. The loader
// checks the range.
void TForm2::Navigieren(int zeile) {
    frm2_lblRow->setCaption(QString::number(zeile));
    frm2_btnAktuellClick(frm2_btnAktuell);
}

void TForm2::frm2_imgDBStartClick(QObject*) { Navigieren(1); }

void TForm2::frm2_imgDBZurueckClick(QObject*) {
    Navigieren(
        ZeileZurueck(ZahlOderMinusEins(frm2_lblRow->Caption()), Form1 ? Form1->frm1_grd6_Inhalt->RowCount() : 0));
}

void TForm2::frm2_imgDBVorClick(QObject*) {
    Navigieren(ZeileVor(ZahlOderMinusEins(frm2_lblRow->Caption()), Form1 ? Form1->frm1_grd6_Inhalt->RowCount() : 0));
}

// With 11 rows in the source, heading included, the last record is row 10.
void TForm2::frm2_imgDBEndeClick(QObject*) { Navigieren(Form1 ? Form1->frm1_grd6_Inhalt->RowCount() - 1 : 0); }

// The row as the server holds it now: a change another program made shows, and the
// next write starts from it. Rows of no one table are shown as the page read them.
void TForm2::frm2_imgDBRefreshClick(QObject*) {
    try {
        const DatensatzHerkunft* h = Form1 ? &Form1->lzHerkunft6 : nullptr;
        // The tests run in a fixed order and the first that applies gives the reason. The later
        // ones rely on the earlier ones: past the second, h is not null and names one table whose
        // columns fit the grid. An empty grund means the row can be looked up by its key.
        QString grund;
        if (h && h->nurLesen)
            grund = h->grund;
        else if (!h || h->tabelle.isEmpty() || h->spalten.size() != frm2_grdDaten->RowCount() - 1)
            grund = QStringLiteral("die angezeigten Datensätze stammen nicht aus genau einer Tabelle");
        else if (!geladen_ || !zeileExakt_)
            grund = QStringLiteral("er ist in der Tabelle nicht eindeutig wiederzufinden");
        else if (!h->felder.empty() && SchluesselGerundet(h->felder.front()))
            grund = "das erste Feld >" + zSchluesselName + "< ist eine Gleitkommazahl (FLOAT), deren Wert der Server gerundet zeigt";
        else if (!IstEindeutigerSchluessel(h->tabelle, h->spalten.first()))
            grund = "das erste Feld >" + zSchluesselName + "< ist kein eindeutiger Schlüssel der Tabelle";
        if (grund.isEmpty()) {
            common::db::Sanduhr sanduhr;
            // On success ZeileVomServer has already replaced the record on the page and reloaded
            // the grid, so only the message is left to do.
            if (ZeileVomServer(h->tabelle, h->spalten,
                               SchluesselWo(Form1->lzBank, h->spalten.first(),
                                            h->felder.empty() ? vcl::TFieldInfo() : h->felder.front(), zSchluesselWert))) {
                sanduhr.aus();
                vcl::MsgBox(QStringLiteral("Datensatz aktualisiert (refresht)."), QString());
                return;
            }
            grund = "der Datensatz >" + zSchluesselName + "=" + common::WertAnzeige(zSchluesselWert) +
                    "< ist in der Tabelle >" + h->tabelle + "< nicht (mehr) vorhanden";
        }
        // Whatever stood in the way, the record is loaded again from the page, so the cells match
        // what the message says.
        frm2_btnAktuellClick(frm2_btnAktuell);
        vcl::MsgBox("Der Datensatz kann nicht neu vom Server gelesen werden: " + grund +
                        ".\r\rEr zeigt wieder die Werte, wie die Seite 'Records' sie gelesen hat.",
                    QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconWarning);
    } catch (const std::exception& e) {
        Fehler("frm2_imgDBRefreshClick", e);
    }
}

// A row whose values could not be told apart has no reliable key: it is
// neither changed nor deleted.
bool TForm2::ZeileExaktGeladen(const char* was) {
    if (zeileExakt_) return true;
    NichtWiederzufinden(was);
    return false;
}

// The word passed in completes the German sentence: "geändert" gives "nicht geändert werden". It
// is decoded as UTF-8 because of the umlauts.
void TForm2::NichtWiederzufinden(const char* was) {
    vcl::MsgBox("Der Datensatz ist in der Tabelle >" + Tabelle() +
                    "< nicht eindeutig wiederzufinden.\r\rDer Datensatz kann daher nicht " +
                    QString::fromUtf8(was) + " werden.",
                QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconWarning);
}

// Form1 must not be null; the write and delete handlers test it before they call. The rounded
// number is checked first, because even a unique FLOAT key cannot be found by the value shown.
bool TForm2::SchluesselTauglich(const QString& tabelle, const QString& spalte, const char* was) {
    const std::vector<vcl::TFieldInfo>& felder = Form1->lzHerkunft6.felder;
    QString grund;
    if (!felder.empty() && SchluesselGerundet(felder.front()))
        grund = "Das erste Feld >" + zSchluesselName + "< ist eine Gleitkommazahl (FLOAT): der Server zeigt ihren " +
                "Wert gerundet, und kein angegebener Wert ist dem gespeicherten gleich. Der Datensatz ist über " +
                "dieses Feld in der Tabelle >" + tabelle + "< nicht wiederzufinden.";
    else if (!IstEindeutigerSchluessel(tabelle, spalte))
        grund = "Das erste Feld >" + zSchluesselName + "< ist kein eindeutiger Schlüssel der Tabelle >" + tabelle + "<.";
    if (grund.isEmpty()) return true;
    vcl::MsgBox(grund + "\r\rDer Datensatz kann daher nicht " + QString::fromUtf8(was) + " werden.",
                QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconWarning);
    return false;
}

// Names the table to write to from the origin of the rows and not from the title. The two output
// values are set only when it returns true; then spalten has one entry per field row, so spalten[r
// - 1] belongs to grid row r.
bool TForm2::ZielTabelle(const char* was, QString& tabelle, QStringList& spalten) {
    const DatensatzHerkunft* h = Form1 ? &Form1->lzHerkunft6 : nullptr;
    if (h && !h->tabelle.isEmpty() && h->spalten.size() == frm2_grdDaten->RowCount() - 1) {
        tabelle = h->tabelle;
        spalten = h->spalten;
        return true;
    }
    vcl::MsgBox(HerkunftAbgelehnt(h ? *h : DatensatzHerkunft()) + ".\r\rDer Datensatz kann daher nicht " +
                    QString::fromUtf8(was) + " werden.",
                QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconWarning);
    return false;
}

// The row is found by its key: a key that stands in more than one row shown
// (a join, several versions of a row) names rows the user cannot tell apart.
bool TForm2::ZeileEindeutigGezeigt(const char* was) {
    // The chosen row k is counted without comparing, so the count includes it in any case. If k is
    // 2 and the same key also stands in row 5, gleich becomes 2 and the action is refused. The
    // comparison uses the carried values, not their display.
    const vcl::TStringGrid* quelle = Form1->frm1_grd6_Inhalt;
    const int k = ZahlOderMinusEins(frm2_lblRow->Caption());
    int gleich = 0;
    for (int r = 1; r < quelle->RowCount(); ++r)
        if (r == k || common::PipeFeld(quelle->Cells(0, r), 1) == zSchluesselWert) ++gleich;
    if (gleich <= 1) return true;
    vcl::MsgBox("Der Schlüssel >" + zSchluesselName + "=" + common::WertAnzeige(zSchluesselWert) + "< steht " +
                    QString::number(gleich) + "-mal in den angezeigten Datensätzen: der gewählte Datensatz ist " +
                    "über ihn nicht von den anderen zu unterscheiden.\r\rDer Datensatz kann daher nicht " +
                    QString::fromUtf8(was) + " werden.",
                QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconWarning);
    return false;
}

// A statement that ran without error but touched no row is a failure too, as when the WHERE clause
// finds nothing. The start value -1 makes a count that was never filled in fail as well. Callers
// tell the cases apart by the error text of Form1->lzQuery.
bool TForm2::Ausfuehren(const QString& tabelle, const QString& sql) {
    qint64 betroffen = -1;
    const bool ok = common::DB_TabelleFunktionenKern(common::db::Programm::Editor, 1, tabelle, sql,
                                                     Form1 ? Form1->frm1_rtf1_Status : nullptr, &betroffen);
    return ok && betroffen >= 1;
}

// Values go in escaped and names quoted. A change sets only the columns whose
// shown value differs from the row as loaded, and finds the row by the key
// value as it was loaded, so an edited key is written, not searched for.
void TForm2::frm2_btnAendernClick(QObject*) {
    try {
        // Tag 1 is set by frm2_btnNeuClick just before its call and turns this run into an insert;
        // otherwise it is a change.
        const bool neu = frm2_btnAendern->takeTag() == 1;
        if (!common::SicherheitEditor(1, neu ? 30 : 31) || !Form1) return;
        const int n = frm2_grdDaten->RowCount() - 1;
        if (n < 1) return;
        // no earlier result stands beside this write
        frm2_stbStatus->Panels(0).setText(QString());
        const int s = Form1->oIndex1 ? 2 : 1;
        QString tabelle;
        QStringList spalten;
        if (!ZielTabelle(neu ? "eingetragen" : "geändert", tabelle, spalten)) return;
        const vcl::TSQLConnection* c = Form1->lzBank;
        // These three checks guard the search for an existing row. An insert searches for none and
        // skips them.
        if (!neu && !ZeileExaktGeladen("geändert")) return;
        if (!neu && !SchluesselTauglich(tabelle, spalten.first(), "geändert")) return;
        if (!neu && !ZeileEindeutigGezeigt("geändert")) return;
        // a large value takes seconds to check, write and read back: the hourglass says so
        common::db::Sanduhr sanduhr;
        const std::vector<vcl::TFieldInfo>& felder = Form1->lzHerkunft6.felder;
        const QString zeileWo =
            SchluesselWo(c, spalten.first(), felder.empty() ? vcl::TFieldInfo() : felder.front(), zSchluesselWert);
        // a set the server reads by its table is written in its own bytes: what the user left
        // as it was keeps the bytes the row holds (a copy too)
        QList<int> eigene;
        // These are column positions from 0, while zeilen further down holds grid rows from 1;
        // hence r - 1 in each lookup.
        for (int i = 0; i < n && size_t(i) < felder.size(); ++i)
            if (SpalteEigeneBytes(felder[size_t(i)]) && !Berechnet(i + 1)) eigene << i;
        const ZeileBytes gespeichert =
            GespeicherteBytes(Form1->lzBank, tabelle, zeileWo, spalten, felder, zGeladen, eigene);
        // The key as shown fits more than one stored row, so an UPDATE might hit the wrong one. An
        // insert may go on, but it then has no single row whose bytes it could keep.
        if (!neu && gespeichert.zeilen > 1) {
            sanduhr.aus();
            NichtWiederzufinden("geändert");
            return;
        }
        QStringList namen, werte, setzen, getippt, eingaben, wieGelesen, gelesen;
        std::vector<vcl::TFieldInfo> geschrieben;
        QList<int> zeilen;  // the grid row of each written value
        QString fehler;
        // Stops after the first field with an error, so the message names one cause.
        for (int r = 1; r <= n && fehler.isEmpty(); ++r) {
            const QString angezeigt = frm2_grdDaten->Cells(1, r);
            const QString geladen = zGeladen.value(r - 1);
            const bool unveraendert = Unveraendert(r);
            const vcl::TFieldInfo spalte = size_t(r - 1) < felder.size() ? felder[size_t(r - 1)] : vcl::TFieldInfo();
            // a value the user left alone is not written back, so nothing of it can be lost on the way;
            // a new row leaves out what the server numbers or computes itself
            if (Berechnet(r)) {
                // only a value given some other way than typing (the field opens no input) reaches here
                if (!unveraendert) {
                    // Enters the row before the loop ends, because the refusal below marks
                    // zeilen.last().
                    zeilen << r;
                    fehler = "Das Feld >" + spalten[r - 1] + "< wird vom Server berechnet (generierte Spalte): " +
                             "ein eingegebener Wert kann dort nicht gespeichert werden.";
                }
                continue;
            }
            // An insert passes this and the next line: it needs the unchanged values too, while a
            // change writes only what differs.
            if (!neu && unveraendert) continue;
            // A value refused earlier and not touched since is left out; otherwise it would make
            // each later change of the other fields fail again.
            if (!neu && NichtGeschrieben(r)) continue;
            // An insert leaves the number to the server if the field is untouched, or if it is the
            // first field and the key is protected (r = 1 is below s = 2). A number typed into an
            // unprotected field is written.
            if (neu && spalte.AutoIncrement && (unveraendert || r < s)) continue;
            const QString name = vcl::SqlIdent(spalten[r - 1]);
            QString wert;
            // NULL goes in as a bare keyword; passed through the conversion below, its display
            // text would be taken for an ordinary input.
            if (IstNull(r)) {
                wert = QStringLiteral("NULL");
            } else if (unveraendert && common::WertIstBytes(geladen)) {
                wert = common::WertSql(c, geladen);  // a copied byte value stays as it was read
            } else {
                // whether an emptied value is NULL depends on the declared type (an ENUM's empty
                // member, JSON, the server's UUID and INET kinds, which the client sees as text)
                const QString typ = angezeigt.trimmed().isEmpty()
                                        ? SpaltenTyp(Form1->lzBank, tabelle, spalten[r - 1])
                                        : QString();
                // typ is filled only for a blank input, so the server is asked for the declared
                // type only where the answer matters.
                wert = EingabeFuerServer(c, angezeigt, spalte, spalten[r - 1], fehler, typ);
                // Text left as it was is not tested, since it came from this column. For new text
                // the characters the column cannot hold are found before writing, so the message
                // can list them.
                if (!unveraendert && fehler.isEmpty() && common::SpalteText(spalte)) {
                    const QString fremd = FremdeZeichen(Form1->lzBank, tabelle, spalten[r - 1], angezeigt);
                    if (!fremd.isEmpty())
                        fehler = "Das Feld >" + spalten[r - 1] + "< kann diese Zeichen nicht speichern: " + fremd;
                }
                if (fehler.isEmpty() && wert != QLatin1String("NULL") && eigene.contains(r - 1)) {
                    // Stored bytes are used only if exactly one row was found; otherwise the end
                    // iterator stands for "none" and a null pointer is passed on.
                    const auto g = gespeichert.zeilen == 1 ? gespeichert.bytes.find(r - 1) : gespeichert.bytes.end();
                    // the input's trail: every character the user left keeps its own stored bytes
                    const ZeichenSpur spur = SpurVon(r, angezeigt);
                    wert = EigeneBytesWert(Form1->lzBank, spalte, spalten[r - 1],
                                           g != gespeichert.bytes.end() ? &g->second : nullptr, angezeigt, fehler,
                                           spur.Bekannt() ? &spur.herkunft : nullptr);
                }
            }
            // From here on the lists grow together, one entry per written field. The same position
            // in getippt, eingaben, zeilen, geschrieben and gelesen means the same field, and the
            // error handling below relies on that.
            namen << name;
            werte << wert;
            setzen << name + "=" + wert;
            getippt << spalten[r - 1];
            eingaben << angezeigt;
            zeilen << r;
            // a change lands only on the value it was made on
            if (!neu) wieGelesen << WieGelesenBedingung(c, spalten[r - 1], spalte, geladen);
            gelesen << geladen;
            geschrieben.push_back(spalte);
        }
        if (!fehler.isEmpty()) {
            sanduhr.aus();
            // The loop ended at the failing field, and its row was added even so, which makes
            // zeilen.last() the cell to mark. An insert marks nothing, because a mark only keeps a
            // value out of later changes.
            Abgelehnt(fehler, !neu && NichtGeschriebenMarkieren({zeilen.last()}));
            return;
        }
        // Only a change can end here. An insert without columns goes on as "() VALUES ()", which
        // MySQL accepts and fills with the defaults.
        if (!neu && setzen.isEmpty()) {
            frm2_stbStatus->Panels(0).setText(" " + common::ZeitStempelEditor(12) + ": " + kUnveraendert);
            return;
        }
        // the bytes the row held when they were read: written over only as they were
        if (!neu && gespeichert.zeilen == 1 && !gespeichert.bedingung.isEmpty()) wieGelesen << gespeichert.bedingung;
        // The conditions on the values as read make the UPDATE find no row if another program has
        // changed one of them meanwhile. For a change wieGelesen cannot be empty: each entry in
        // setzen added one, and an empty setzen has returned above, so the AND always has
        // something after it.
        QString sql;
        if (neu)
            sql = "INSERT INTO " + vcl::SqlIdent(tabelle) + " (" + namen.join(',') + ") VALUES (" + werte.join(',') + ")";
        else
            sql = "UPDATE " + vcl::SqlIdent(tabelle) + " SET " + setzen.join(", ") + " WHERE " + zeileWo + " AND " +
                  wieGelesen.join(" AND ") + " LIMIT 1";
        // the key the row carries after the write
        QString schluesselDanach = zeileWo;
        // If the exact bytes of the key are known, they narrow the condition, so that the reading
        // back finds the very row that was written.
        if (const auto k = gespeichert.zeilen == 1 ? gespeichert.genau.find(0) : gespeichert.genau.end();
            k != gespeichert.genau.end())
            schluesselDanach += " AND " + k->second;
        // A changed key moves the row: after 7 has become 9, a search for 7 would find nothing.
        // NULL needs IS NULL, as a comparison with = is never true for it, and a key kept in its
        // own bytes is compared by bytes.
        if (!neu && getippt.contains(spalten.first())) {
            const QString k = werte[getippt.indexOf(spalten.first())];
            const QString name = vcl::SqlIdent(spalten.first());
            schluesselDanach = k == QLatin1String("NULL") ? name + " IS NULL"
                               : eigene.contains(0) ? "CAST(" + name + " AS BINARY) = CAST(" + k + " AS BINARY)"
                                                    : name + " = " + k;
        }
        // asked only for a write that can go: every refusal comes first
        if (oMitAbfrageDatensatz) sanduhr.aus();
        // Answering no leaves the typed values in the cells, unwritten.
        if (oMitAbfrageDatensatz &&
            vcl::MsgBox("Wollen Sie den aktuellen Datensatz " + QString(neu ? "NEU eintragen" : "ändern") + "?\r\r" +
                            zSchluesselName + "=" + common::WertAnzeige(zSchluesselWert),
                        QStringLiteral("Sicherheitsabfrage"), vcl::mbYesNo | vcl::mbIconQuestion) != vcl::idYes)
            return;
        if (Form1->oDebug) {
            sanduhr.aus();
            vcl::MsgBox("Trage Datensatz/Record ein:\r\rzMaske:\r\r" + common::LogZeileGekuerzt(sql) +
                            "\r\rAufgabe iTag: " + QString::number(neu),
                        QString());
        }
        const bool ok = Ausfuehren(tabelle, sql);
        if (!ok) {
            const vcl::TSQLQuery* q = Form1->lzQuery;
            // An error text means the server refused the statement. Without one the statement ran
            // and matched no row, which leads to the "not found" reason and the search for changed
            // columns below.
            const bool gemeldet = q && !q->LastError().isEmpty();
            QList<bool> bytes;
            for (const vcl::TFieldInfo& f : geschrieben) bytes << common::SpalteBytes(f);
            QString grund =
                gemeldet ? WriteFehlerText(Form1->lzBank, tabelle, q->LastErrorNumber(), q->LastError(), getippt,
                                           eingaben, bytes)
                         : "Der Datensatz >" + zSchluesselName + "=" + common::WertAnzeige(zSchluesselWert) +
                               "< wurde in der Tabelle >" + tabelle + "< nicht gefunden.";
            // the refused value, or every value of a refused row
            const qsizetype i = gemeldet ? WriteFehlerSpalte(tabelle, q->LastError(), getippt) : -1;
            // i is a position among the written columns and not a grid row: if the error names the
            // third written column, i is 2 and zeilen[2] is its cell. If no column can be made
            // out, all written cells are taken.
            QList<int> abgelehnt = i >= 0 ? QList<int>{zeilen[i]} : zeilen;
            // no row changed while the row is there: another program changed a written value since it was read
            const std::optional<QList<int>> anders =
                !neu && !gemeldet ? GeaenderteSpalten(Form1->lzBank, tabelle, zeileWo, getippt, geschrieben, gelesen)
                                  : std::nullopt;
            // The entries are again positions among the written columns. With no result or an
            // empty one, the reason stays that the row was not found.
            if (anders && !anders->isEmpty()) {
                QStringList felder;
                abgelehnt.clear();
                for (const int k : *anders) {
                    felder << getippt[k];
                    abgelehnt << zeilen[k];
                }
                grund = GeaendertText(felder);
            }
            const bool markiert = !neu && NichtGeschriebenMarkieren(abgelehnt);
            sanduhr.aus();
            Abgelehnt(grund, markiert);
            return;
        }
        // the records page and this dialog show the row as the server now holds it:
        // stepping back to it shows what was written, and the next change starts from here
        if (!neu) ZeileNachlesen(tabelle, spalten, schluesselDanach);
        sanduhr.aus();
        if (oInfoZeigenDatensatz || Form1->oDebug) vcl::MsgBox(kErfolg, QString());
        frm2_stbStatus->Panels(0).setText(" " + common::ZeitStempelEditor(12) + ": " + kErfolg);
        frm2_btnAendern->setEnabled(false);
        frm2_btnNeu->setEnabled(false);
        // FormClose takes 99 as the sign to reload the records page. It has to be set before the
        // automatic close in the next line.
        frm2_btnBeenden->Tag = 99;
        if (oAutoEndeDatensatz) frm2_btnBeendenClick(frm2_btnBeenden);
    } catch (const std::exception& e) {
        Fehler("frm2_btnAendernClick", e);
    }
}

// A mark counts only while the cell still shows the refused text. A new input thus ends it without
// having to delete the entry.
bool TForm2::NichtGeschrieben(int zeile) const {
    const auto i = zNichtGeschrieben.constFind(zeile);
    return i != zNichtGeschrieben.cend() && i->text == frm2_grdDaten->Cells(1, zeile);
}

// Remembers the refused cells with text and null state. Cells equal to the loaded value are passed
// over, since they have nothing waiting to be written. The result tells whether any cell was
// marked, which decides about the extra hint in the message.
bool TForm2::NichtGeschriebenMarkieren(const QList<int>& zeilen) {
    bool markiert = false;
    for (const int r : zeilen) {
        if (Unveraendert(r)) continue;
        zNichtGeschrieben.insert(r, {frm2_grdDaten->Cells(1, r), IstNull(r)});
        markiert = true;
    }
    frm2_grdDaten->viewport()->update();
    return markiert;
}

void TForm2::Abgelehnt(const QString& grund, bool markiert) {
    frm2_stbStatus->Panels(0).setText(" " + common::ZeitStempelEditor(12) + ": " + kFehlschlag + " " + grund);
    vcl::MsgBox(kFehlschlag + "\r\r" + grund + (markiert ? kNichtGeschriebenHinweis : QString()) + kStatusReiterHinweis,
                QString(), vcl::mbOK | vcl::mbIconWarning);
}

// Reads one row by the condition, puts it in place of the record on the records page and loads the
// dialog from there, so that both show the same. On false neither has been changed. Form1 must not
// be null.
bool TForm2::ZeileVomServer(const QString& tabelle, const QStringList& spalten, const QString& bedingung) {
    vcl::TStringGrid* quelle = Form1->frm1_grd6_Inhalt;
    const int k = ZahlOderMinusEins(frm2_lblRow->Caption());
    if (k < 1 || k >= quelle->RowCount() || !Form1->lzBank) return false;
    QStringList namen;
    // The columns are asked for in the order of spalten, because the values are later matched to
    // the grid rows by position alone.
    for (const QString& sp : spalten) namen << vcl::SqlIdent(sp);
    vcl::TSQLQuery q(Form1->lzBank);
    q.setSQL("SELECT " + namen.join(", ") + " FROM " + vcl::SqlIdent(tabelle) + " WHERE " + bedingung + " LIMIT 1");
    // An answer with another number of fields would shift the values against the rows, so it
    // counts as not read.
    if (!q.Open() || q.Eof() || q.FieldCount() != spalten.size()) return false;
    quelle->model()->setCellBytes(0, k, common::ZeileGetragen(q, 0, common::DatumSpalten(q)));
    q.Close();
    // the field under the mouse stays where it was: the next double click edits what the user sees there
    const int oben = frm2_grdDaten->TopRow(), zeile = frm2_grdDaten->Row(), spalte = frm2_grdDaten->Col();
    frm2_btnAktuellClick(frm2_btnAktuell);
    // The cursor comes before the top row, because moving it may scroll the grid.
    if (zeile < frm2_grdDaten->RowCount()) frm2_grdDaten->setCurrent(spalte, zeile);
    frm2_grdDaten->setTopRow(qMin(oben, frm2_grdDaten->RowCount() - 1));
    return true;
}

void TForm2::ZeileNachlesen(const QString& tabelle, const QStringList& spalten, const QString& bedingung) {
    // a refused value stays in its cell, marked, until it is given again or F9 reads the row;
    // it keeps the value it was typed over, so given again it is checked against that one
    QHash<int, Zurueckgewiesen> behalten;
    QHash<int, QString> basis;
    QHash<int, ZeichenSpur> spuren;
    // Collected before the reading, because the reload empties zNichtGeschrieben and zSpur and
    // replaces zGeladen.
    for (auto i = zNichtGeschrieben.cbegin(); i != zNichtGeschrieben.cend(); ++i)
        if (NichtGeschrieben(i.key())) {
            behalten.insert(i.key(), *i);
            basis.insert(i.key(), zGeladen.value(i.key() - 1));
            if (const auto s = zSpur.constFind(i.key()); s != zSpur.cend()) spuren.insert(i.key(), *s);
        }
    if (ZeileVomServer(tabelle, spalten, bedingung)) {
        for (auto i = behalten.cbegin(); i != behalten.cend(); ++i) {
            const int r = i.key();
            // The grid was filled anew, so each kept row is checked against its present size
            // before anything is put back.
            if (r >= frm2_grdDaten->RowCount() || r - 1 >= zNull.size()) continue;
            frm2_grdDaten->setCell(1, r, i->text);
            zNull[r - 1] = i->null;
            zGeladen[r - 1] = basis.value(r);
            zNichtGeschrieben.insert(r, *i);
            if (spuren.contains(r)) zSpur.insert(r, spuren.value(r));
        }
        frm2_grdDaten->viewport()->update();
        return;
    }
    // the row could not be read again: the written values stand for it
    for (int r = 1; r < frm2_grdDaten->RowCount() && r <= zGeladen.size(); ++r)
        if (!Unveraendert(r) && !NichtGeschrieben(r)) {
            // The cell holds the display form, so it is brought into the carried form that the
            // other entries of zGeladen have. From then on it counts as unchanged. Refused cells
            // are passed over, so they still differ from what was loaded.
            zGeladen[r - 1] = IstNull(r) ? common::WertNull() : common::PipeWertGeschuetzt(frm2_grdDaten->Cells(1, r));
            zSpur.remove(r);  // it stands for itself now
        }
    // The key may have been among the written values; the next change or deletion has to search
    // for the new one.
    zSchluesselWert = zGeladen.value(0);
}

// Tag 1 makes the change handler insert instead. It has to be set directly before the call, as
// that handler reads it first.
void TForm2::frm2_btnNeuClick(QObject* Sender) {
    frm2_btnAendern->Tag = 1;
    frm2_btnAendernClick(Sender);
}

// Goes through the same key checks as a change, then asks, deletes by the key as loaded and leaves
// the page to be refreshed on closing.
void TForm2::frm2_imgDBLoeschenClick(QObject*) {
    try {
        if (!common::SicherheitEditor(1, 32) || !Form1) return;
        QString tabelle;
        QStringList spalten;
        if (!ZielTabelle("gelöscht", tabelle, spalten)) return;
        // what cannot run is refused before the question
        if (!ZeileExaktGeladen("gelöscht")) return;
        if (!SchluesselTauglich(tabelle, spalten.first(), "gelöscht")) return;
        if (!ZeileEindeutigGezeigt("gelöscht")) return;
        const std::vector<vcl::TFieldInfo>& felder = Form1->lzHerkunft6.felder;
        QString wo = SchluesselWo(Form1->lzBank, spalten.first(), felder.empty() ? vcl::TFieldInfo() : felder.front(),
                                  zSchluesselWert);
        // a key of a set read by the server's table: the one row that reads as shown, by the bytes of its key
        if (!felder.empty() && SpalteEigeneBytes(felder.front())) {
            QList<int> eigene;
            for (int i = 0; i < spalten.size() && size_t(i) < felder.size(); ++i)
                if (SpalteEigeneBytes(felder[size_t(i)])) eigene << i;
            const ZeileBytes k = GespeicherteBytes(Form1->lzBank, tabelle, wo, spalten, felder, zGeladen, eigene);
            if (k.zeilen > 1) {
                NichtWiederzufinden("gelöscht");
                return;
            }
            // Position 0 is the key column; its exact condition is added only if there is one.
            if (k.genau.count(0)) wo += " AND " + k.genau.at(0);
        }
        // The second button, No, is the default, so pressing Enter by habit does not delete.
        if (vcl::MsgBox("Wollen Sie den aktuellen Datensatz wirklich löschen!?\r\r" + zSchluesselName + "=" +
                            common::WertAnzeige(zSchluesselWert),
                        QStringLiteral("Sicherheitsabfrage"),
                        vcl::mbYesNo | vcl::mbIconWarning | vcl::mbDefButton2) != vcl::idYes)
            return;
        const QString sql = "DELETE FROM " + vcl::SqlIdent(tabelle) + " WHERE " + wo + " LIMIT 1";
        if (Form1->oDebug) vcl::MsgBox("Lösche Datensatz...\r\r" + sql, QString());
        const bool ok = Ausfuehren(tabelle, sql);
        if (!ok) {
            // the server's reason (a row other rows refer to, a trigger, a right), or the row gone
            const vcl::TSQLQuery* q = Form1->lzQuery;
            const QString grund =
                q && !q->LastError().isEmpty()
                    ? WriteFehlerText(Form1->lzBank, tabelle, q->LastErrorNumber(), q->LastError(), {}, {}, {})
                    : "Der Datensatz >" + zSchluesselName + "=" + common::WertAnzeige(zSchluesselWert) +
                          "< wurde in der Tabelle >" + tabelle + "< nicht gefunden.";
            vcl::MsgBox("Löschen des Datensatzes (Record) NICHT erfolgreich.\r\r" + grund + kStatusReiterHinweis,
                        QString());
            return;
        }
        vcl::MsgBox(QStringLiteral("Löschen des Datensatzes (Record) erfolgreich."), QString());
        frm2_btnAendern->setEnabled(false);
        frm2_btnNeu->setEnabled(false);
        // The dialog still shows the deleted record; Tag 99 makes FormClose reload the page, so
        // that it disappears there.
        frm2_btnBeenden->Tag = 99;
        if (oAutoEndeDatensatz) frm2_btnBeendenClick(frm2_btnBeenden);
    } catch (const std::exception& e) {
        Fehler("frm2_imgDBLoeschenClick", e);
    }
}

void TForm2::frm2_btnBeendenClick(QObject*) { Close(); }

void TForm2::frm2_imgZWKopierenClick(QObject*) {
    try {
        // The callback tells for each row whether it is NULL, since the text of the cell alone
        // does not settle that.
        vcl::services().SetClipboardText(ZeilenText(frm2_grdDaten, [this](int r) { return IstNull(r); }));
        vcl::MsgBox(QStringLiteral("Aktuelle Daten (Record) in Zwischenablage kopiert."), QString());
    } catch (const std::exception& e) {
        Fehler("frm2_imgZWKopierenClick", e);
    }
}

void TForm2::frm2_imgZWEinfuegenClick(QObject*) {
    try {
        const QString text = vcl::services().ClipboardText();
        const bool schutz = Form1 && Form1->oIndex1;
        // To be called for each row that receives a value. The refused mark and the trail belong
        // to the text that was replaced, so both go, and the null flag takes the state of the new
        // value.
        const auto gesetzt = [this](int r, bool null) {
            if (r - 1 < zNull.size()) zNull[r - 1] = null;
            zNichtGeschrieben.remove(r);
            zSpur.remove(r);
        };
        // Pasting sets cells without a selection, so the rules for the protected key and the
        // computed fields have to be applied here again.
        const auto darf = [this, schutz](int r) { return !(r == 1 && schutz) && !Berechnet(r); };
        if (!ZeilenEinfuegen(frm2_grdDaten, text, darf, gesetzt)) {
            vcl::MsgBox("Keine passenden Daten in Zwischenablage verfügbar.\r\rEinfügen daher nicht möglich.\r\r=>\r" +
                            text,
                        QString());
            return;
        }
        // The pasted values are in the cells but not yet in the database; writing them takes one
        // of these two buttons.
        frm2_btnAendern->setEnabled(true);
        frm2_btnNeu->setEnabled(true);
    } catch (const std::exception& e) {
        Fehler("frm2_imgZWEinfuegenClick", e);
    }
}

// Empties the cells but keeps zGeladen, so each field that had content now counts as changed.
// Nothing is written by this.
void TForm2::frm2_imgSchereClick(QObject*) {
    const bool schutz = Form1 && Form1->oIndex1;
    for (int r = schutz ? 2 : 1; r < frm2_grdDaten->RowCount(); ++r) {
        if (Berechnet(r)) continue;  // the server's value stays shown
        frm2_grdDaten->setCell(1, r, QString());
        // An emptied cell is an empty text and not NULL; which of the two the server gets is
        // decided only when writing.
        if (r - 1 < zNull.size()) zNull[r - 1] = false;
        zNichtGeschrieben.remove(r);
        zSpur.remove(r);
    }
    // Moves the cursor to the first field that may be edited; row 1 cannot be selected under
    // protection.
    if (frm2_grdDaten->RowCount() > 1) frm2_grdDaten->setCurrent(1, schutz && frm2_grdDaten->RowCount() > 2 ? 2 : 1);
}

void TForm2::frm2_imgOptionenClick(QObject*) { OptionenUmschalten(frm2_clbOptionen); }

void TForm2::frm2_clbOptionenClickCheck(QObject*) {
    bool dummy = true;
    // Without a main window the protection has no variable of its own; the local one, preset to
    // true, takes its place, so the list below never holds a null pointer.
    bool* index1 = Form1 ? &Form1->oIndex1 : &dummy;
    // The pointers have to stand in the order of the entries in the option list. The last three
    // belong to the three entries the constructor adds, from writing each change at once to the
    // information messages.
    if (!OptionenAbgleichen(frm2_clbOptionen, {&oRahmenSDatensatz, &oRahmenZDatensatz, &oZeileOddDatensatz,
                                               &oZeileTopDatensatz, index1, &oAutoEndeDatensatz,
                                               &oAutoSicherDatensatz, &oMitAbfrageDatensatz, &oInfoZeigenDatensatz}, 1))
        frm2_grdDaten->viewport()->update();
    const bool schutz = *index1;
    // Set on each call, so the warning follows the protection however it was switched.
    frm2_imgWarnung->setVisible(schutz);
    frm2_lblWarnung->setVisible(schutz);
}

void TForm2::frm2_grdDatenDrawCell(int ACol, int ARow, QPainter* p, const QRect& rect, bool selected) {
    const bool schutz = Form1 && Form1->oIndex1;
    // a computed field is shown grey: it can be read, not changed
    const bool berechnet = ARow > 0 && Berechnet(ARow);
    // The value column is red, columns 0, 2 and 3 are maroon, and 4 and 5 grey; a computed field
    // is grey throughout. The refused mark and the NULL display apply to column 1 only.
    ListenZelleZeichnen(frm2_grdDaten, ACol, ARow, p, rect, selected,
                        {oRahmenSDatensatz, oRahmenZDatensatz, oZeileOddDatensatz},
                        ACol == 1 && !berechnet ? vcl::clRed : ACol <= 3 && !berechnet ? vcl::clMaroon : vcl::clGray,
                        (ARow == 1 && schutz) || berechnet,
                        ACol == 1 && NichtGeschrieben(ARow), ACol == 1 && ARow > 0 && IstNull(ARow));
}

void TForm2::FormClose(QObject*, vcl::CloseAction&) {
    try {
        // Closing may come before the first tick, and the start must not run afterwards.
        frm2_tmrStart->setEnabled(false);
        // An input still open is ended as with its cancel icon.
        if (frm2_panEingabe->Visible()) frm2_imgP_CancelClick(frm2_imgP_Cancel);
        frm2_clbOptionen->setVisible(false);
        // Stands before the early return below, so the main window is released even without a
        // settings file.
        HauptfensterSperren(Form1, false);
        // whichever way the dialog is left, the records page shows what was written
        if (frm2_btnBeenden->takeTag() == 99 && Form1) Form1->frm1_btn6_AktuellClick(Form1->frm1_btn6_Aktuell);
        if (IniDatei().isEmpty()) return;
        vcl::TIniFile ini(IniDatei());
        // The position is saved only if the main window has that option on; the other settings are
        // saved regardless.
        if (Form1 && Form1->oKoordinaten) vcl::FensterLageSchreiben(ini, kDatensatzSektion, *this);
        vcl::GitterAnsichtSchreiben(ini, kDatensatzSektion, oRahmenSDatensatz, oRahmenZDatensatz, oZeileOddDatensatz);
        ini.WriteBool(kDatensatzSektion, "ZeileTop", oZeileTopDatensatz);
        if (Form1) ini.WriteBool(kDatensatzSektion, "Index1", Form1->oIndex1);
        ini.WriteBool(kDatensatzSektion, "AutoEnde", oAutoEndeDatensatz);
        ini.WriteBool(kDatensatzSektion, "AutoSicher", oAutoSicherDatensatz);
        ini.WriteBool(kDatensatzSektion, "MitAbfrage", oMitAbfrageDatensatz);
        ini.WriteBool(kDatensatzSektion, "InfoZeigen", oInfoZeigenDatensatz);
        if (!ini.UpdateFile())
            vcl::MsgBox("Die Einstellungen des Datensatz-Dialogs können nicht gespeichert werden!?\r\r=> " +
                            IniDatei() + "\r\r" + ini.LastError(),
                        "Einstellungen nicht gespeichert", vcl::mbIconWarning);
    } catch (const std::exception& e) {
        Fehler("FormClose", e);
    }
}

// The title and the row label are the dialog's only input, and the helper reaches them through the
// member pointers: the table is later read from the title's hint, the row number from the label's
// caption.
bool DatensatzDialogOeffnen(const QString& datenbank, const QString& tabelle, int zeile, bool debug) {
    return TabellenDialogOeffnen(Form2, &TForm2::frm2_lblTitel, &TForm2::frm2_lblRow, datenbank, tabelle, zeile, debug);
}

}  // namespace pelsamo
