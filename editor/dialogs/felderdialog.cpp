// The field administration dialog: loading a column's properties from the
// fields page, stepping through the columns, and the ALTER TABLE commands.

#include "editor/dialogs/felderdialog.h"

#include "common/pipefeld.h"
#include "common/db_befehle.h"
#include "common/db_fehlerlage.h"
#include "common/zeitstempel.h"
#include "common/sicherheit.h"
#include "editor/app/dialogzeiger.h"
#include "editor/app/hauptfenster.h"
#include "editor/app/hauptsperre.h"
#include "editor/app/hauptfenster_bausteine.h"
#include "editor/data/db_spalten.h"
#include "editor/dialogs/knopfspalte.h"
#include "editor/dialogs/listendialog.h"
#include "editor/dialogs/optionshaken.h"
#include "editor/dialogs/satzdialoge.h"
#include "editor/dialogs/startabwarten.h"
#include "platform/db.h"
#include "platform/fenstereinstellungen.h"
#include "platform/inifile.h"
#include "platform/sqltext.h"

#include <QMap>
#include <QPainter>

namespace pelsamo {

// Null until a dialog exists. The constructor registers the form through Anmelden under this
// pointer, and FeldDialogOeffnen opens the dialog by way of it.
TForm5* Form5 = nullptr;

namespace {

// FormShow reads the dialog's own settings from this ini section and FormClose writes them back
// there. Both must use the same name, or saved settings would not be found at the next opening.
const QString kFelderSektion = QStringLiteral("FieldVerw");
// Grid rows that the commands read by number. A row number is also the position of the field in
// the column's pipe record, because Angezeigt fetches field r for row r. A changed number here
// therefore moves both the entry that is read and the loaded value it is compared with.
enum Zeile { kName = 1, kTyp = 2, kLaenge = 3, kKollation = 8, kAuto = 10, kNull = 11 };

// Trims and ignores case, so " null " counts as NULL allowed, as do "1" and "-1". Everything else,
// an empty cell or "0" included, means NOT NULL.
bool NullErlaubt(const QString& wert) {
    const QString w = wert.trimmed().toUpper();
    return w == QLatin1String("NULL") || w == QLatin1String("1") || w == QLatin1String("-1");
}

// Takes the same two number spellings as NullErlaubt but no word: a cell holding "auto_increment"
// gives false here.
bool AutoWert(const QString& wert) { return wert.trimmed() == QLatin1String("1") || wert.trimmed() == QLatin1String("-1"); }

// What row `zeile` shows of a column's record from the fields page.
QString Angezeigt(const QString& record, int zeile) { return common::FeldGetrimmt(record, zeile).trimmed(); }

// The server's own spelling of a collation it knows; empty when it knows none of that name.
QString ServerKollation(const QString& name) {
    // The name is looked up in the server's catalogue, and the stored spelling goes into the later
    // ALTER TABLE in place of what the user typed.
    if (!Form1 || !Form1->lzBank || name.isEmpty()) return QString();
    vcl::TSQLQuery q(Form1->lzBank);
    q.setSQL("SELECT COLLATION_NAME FROM information_schema.COLLATIONS WHERE COLLATION_NAME = " +
             vcl::SqlValue(Form1->lzBank, name));
    // A failed query gives the same empty result as an unknown name, so the caller refuses the
    // entry in both cases.
    if (!q.Open() || q.Eof()) return QString();
    return q.Field(0);
}

// How many rows of `tabelle` hold NULL in `spalte`; -1 when that cannot be read.
qint64 NullZeilen(const QString& tabelle, const QString& spalte) {
    // Without a connection the count is unknown, which must stay distinct from 0, a column without
    // NULL. The one caller names a reason to the user only for counts above 0.
    if (!Form1 || !Form1->lzBank) return -1;
    vcl::TSQLQuery q(Form1->lzBank);
    q.setSQL("SELECT COUNT(*) FROM " + vcl::SqlIdent(tabelle) + " WHERE " + vcl::SqlIdent(spalte) + " IS NULL");
    if (!q.Open() || q.Eof()) return -1;
    return q.Field(0).toLongLong();
}

}  // namespace

// Translates the type names of the fields page into SQL types. An unknown name gives an empty
// string, which frm5_imgFeldOkClick takes as the sign to refuse the entry. The length matters for
// the two string types alone.
QString SqlTypFuer(const QString& typName, int laenge) {
    const QString t = typName.trimmed().toUpper();
    // A length outside 1 to 65535 becomes 255. STRING with 80 gives VARCHAR(80), while STRING with
    // 0 (an empty or non-numeric length cell) or with 70000 gives VARCHAR(255).
    const int n = laenge > 0 && laenge <= 65535 ? laenge : 255;
    if (t == "STRING" || t == "WIDESTRING") return QStringLiteral("VARCHAR(%1)").arg(n);
    if (t == "MEMO" || t == "VARIANT") return QStringLiteral("TEXT");
    if (t == "INTEGER") return QStringLiteral("INT");
    if (t == "SMALLINT") return QStringLiteral("SMALLINT");
    if (t == "WORD") return QStringLiteral("SMALLINT UNSIGNED");
    if (t == "BOOL") return QStringLiteral("TINYINT(1)");
    if (t == "FLOAT") return QStringLiteral("DOUBLE");
    // These four names are the same in SQL, so the upper-cased entry itself is returned.
    if (t == "DATE" || t == "DATETIME" || t == "TIME" || t == "TIMESTAMP") return t;
    if (t == "GRAPHIC") return QStringLiteral("LONGBLOB");
    return QString();
}

// Builds the controls first and connects the handlers afterwards, since the bindings use the
// member pointers set here. No column is loaded yet: that waits for FormShow and the start timer.
// Several labels made here also hold state that the commands read back from their captions.
TForm5::TForm5(QWidget* owner) : vcl::TForm(owner) {
    Anmelden(this, Form5, "Form5");
    setCaption("Felder (Fields)");
    resize(700, 520);
    using bau::Symbol;
    // Holds the complete pipe record of the loaded column. frm5_imgFeldOkClick compares the grid
    // with it to find what the user changed, so it is needed even while it is invisible.
    frm5_lblOriginal = bau::label(this, "frm5_lblOriginal", QString(), 10, 0, 660);
    frm5_lblOriginal->setVisible(false);
    frm5_lblTitel = bau::titel(this, "frm5_lblTitel", QString(), 60, 16, 530);
    frm5_panNavi = bau::neu<vcl::TPanel>(this, "frm5_panNavi", 60, 40, 170, 24);
    const NaviBilder navi = NaviReiheBauen(frm5_panNavi, {{{"frm5_imgFeldStart", "Erstes Feld/Field   (F5)"},
                                                          {"frm5_imgFeldZurueck", "Ein Feld zurück   (F6)"},
                                                          {"frm5_imgFeldLoeschen", "Field/Feld löschen   (F4)"},
                                                          {"frm5_imgFeldRefresh", "Feld/Field aktualisieren  (F9)"},
                                                          {"frm5_imgFeldOk", "Feld/Field eintragen   (F3)"},
                                                          {"frm5_imgFeldVor", "Ein Feld vor   (F7)"},
                                                          {"frm5_imgFeldEnde", "Letztes Feld/Field   F8"}}});
    frm5_imgFeldStart = navi.start;
    frm5_imgFeldZurueck = navi.zurueck;
    frm5_imgFeldLoeschen = navi.loeschen;
    frm5_imgFeldRefresh = navi.refresh;
    frm5_imgFeldOk = navi.ok;
    frm5_imgFeldVor = navi.vor;
    frm5_imgFeldEnde = navi.ende;
    frm5_lblIndex = bau::label(this, "frm5_lblIndex", "Feld: 0 von 0", 240, 41, 160);
    frm5_lblIndex->setFontColor(vcl::clGreen);
    frm5_imgSchloss = bau::icon(this, "frm5_imgSchloss", "Erstes Feld/Field ist Indexfeld und daher geschützt.", 400,
                                40, bau::bild(Symbol::Warnung));
    frm5_imgSchloss->setVisible(false);
    // The caption is the dialog's current position, a row number of the fields page kept as text.
    // Navigation, Geschuetzt and the loading of a column all read it; "-1" stands for no column
    // yet.
    frm5_lblRow = bau::label(this, "frm5_lblRow", "-1", 450, 41, 60);
    frm5_lblRow->setFontColor(vcl::clRed);

    frm5_imgOptionen = bau::icon(this, "frm5_imgOptionen", "Optionen für die Tabelle", 10, 70, bau::bild(Symbol::Optionen));
    frm5_imgSchere = bau::icon(this, "frm5_imgSchere", "Anzeige löschen", 10, 96, bau::bild(Symbol::Schere));
    frm5_imgZWKopieren = bau::icon(this, "frm5_imgZWKopieren", "In ZW kopieren", 10, 122, bau::bild(Symbol::Editor));
    frm5_imgZWEinfuegen = bau::icon(this, "frm5_imgZWEinfuegen", "Aus ZW einfügen", 10, 148, bau::bild(Symbol::Neu));
    frm5_imgZWClipboard = bau::icon(this, "frm5_imgZWClipboard", "Zwischenablage", 10, 174, bau::bild(Symbol::Information));
    frm5_imgExport = bau::icon(this, "frm5_imgExport", "Exportieren", 10, 200, bau::bild(Symbol::Export));
    frm5_imgHilfe = bau::icon(this, "frm5_imgHilfe", "Online Hilfe", 10, 226, bau::bild(Symbol::Hilfe));
    frm5_grdDaten = ListenGitter(this, "frm5_grdDaten", 2, QRect(60, 70, 530, 320));
    frm5_grdDaten->setColWidth(0, 200);
    frm5_grdDaten->setColWidth(1, 500);
    frm5_grdDaten->setCell(1, 0, "Feldinhalt/Feldwert");
    frm5_clbOptionen = bau::optionen(this, "frm5_clbOptionen", ListenOptionen(), 40, 70, 280);
    SchutzHinweis(this, "frm5_imgWarnung", "frm5_lblWarnung", 60, 400, frm5_imgWarnung, frm5_lblWarnung);
    frm5_imgSchloss->setCursor(Qt::ArrowCursor);  // a notice, no command

    const int bx = 600, bw = 92;
    frm5_btnAktuell = bau::button(this, "frm5_btnAktuell", "A&ktuell", bx, 70, bw);
    frm5_btnAendern = bau::button(this, "frm5_btnAendern", "&Feld (Field)  ändern", bx, 100, bw, 30);
    frm5_btnNeuVorne = bau::button(this, "frm5_btnNeuVorne", "Feld (Field) vorne &neu", bx, 132, bw, 30);
    frm5_btnNeuMitte = bau::button(this, "frm5_btnNeuMitte", "Feld (Field) nach Feld &x", bx, 164, bw, 30);
    frm5_btnNeuHinten = bau::button(this, "frm5_btnNeuHinten", "Feld (Field) hinten &neu", bx, 196, bw, 30);
    frm5_popFields = new vcl::TPopupMenu(this);
    frm5_popFields->setName("frm5_popFields");
    // Keeps the name of the column picked in the popup menu, which becomes the AFTER part of a new
    // column's statement.
    frm5_lblPopField = bau::label(this, "frm5_lblPopField", QString(), bx, 420, bw);
    frm5_lblPopField->setColor(vcl::clYellow);
    frm5_lblPopField->setVisible(false);
    frm5_btnPopField = bau::button(this, "frm5_btnPopField", "PopMenü Field", bx, 440, bw);
    frm5_btnPopField->setVisible(false);
    frm5_btnPrimary = bau::button(this, "frm5_btnPrimary", "Feld als &Primary Key", bx, 230, bw);
    frm5_btnUnique = bau::button(this, "frm5_btnUnique", "Feld als &Unique", bx, 260, bw);
    frm5_btnIndex = bau::button(this, "frm5_btnIndex", "Auf Feld &Index legen", bx, 290, bw);
    frm5_btnIndexLoeschen = bau::button(this, "frm5_btnIndexLoeschen", "Index auf Feld lö&schen", bx, 320, bw);
    frm5_btnBeenden = bau::button(this, "frm5_btnBeenden", "&Beenden", bx, 380, bw);
    // The four entry buttons start grey. frm5_imgSchereClick releases the buttons for a new
    // column, and loading a column or a successful command turns all four grey again.
    for (vcl::TButton* b : {frm5_btnAendern, frm5_btnNeuVorne, frm5_btnNeuMitte, frm5_btnNeuHinten}) b->setEnabled(false);
    KnopfSpalteBinden(this, {frm5_lblTitel, frm5_grdDaten, frm5_lblWarnung},
                      {frm5_btnAktuell, frm5_btnAendern, frm5_btnNeuVorne, frm5_btnNeuMitte, frm5_btnNeuHinten,
                       frm5_lblPopField, frm5_btnPopField, frm5_btnPrimary, frm5_btnUnique, frm5_btnIndex,
                       frm5_btnIndexLoeschen, frm5_btnBeenden});
    // The interval is 250 ms. FormShow switches the timer on, and its handler switches it off
    // again, so it fires once for each showing of the dialog.
    frm5_tmrStart = new vcl::TTimer(this, 250);
    frm5_tmrStart->setName("frm5_tmrStart");
    StartAbwarten(this, frm5_tmrStart);

    using vcl::method;
    frm5_tmrStart->OnTimer = method(this, &TForm5::frm5_tmrStartTimer);
    frm5_btnAktuell->OnClick = method(this, &TForm5::frm5_btnAktuellClick);
    frm5_imgFeldStart->OnClick = method(this, &TForm5::frm5_imgFeldStartClick);
    frm5_imgFeldZurueck->OnClick = method(this, &TForm5::frm5_imgFeldZurueckClick);
    frm5_imgFeldVor->OnClick = method(this, &TForm5::frm5_imgFeldVorClick);
    frm5_imgFeldEnde->OnClick = method(this, &TForm5::frm5_imgFeldEndeClick);
    frm5_imgFeldRefresh->OnClick = method(this, &TForm5::frm5_imgFeldRefreshClick);
    frm5_imgFeldOk->OnClick = method(this, &TForm5::frm5_imgFeldOkClick);
    frm5_btnAendern->OnClick = method(this, &TForm5::frm5_btnAendernClick);
    frm5_btnNeuVorne->OnClick = method(this, &TForm5::frm5_btnNeuVorneClick);
    frm5_btnNeuHinten->OnClick = method(this, &TForm5::frm5_btnNeuHintenClick);
    frm5_btnNeuMitte->OnClick = method(this, &TForm5::frm5_btnNeuMitteClick);
    frm5_btnPopField->OnClick = method(this, &TForm5::frm5_btnPopFieldClick);
    frm5_imgFeldLoeschen->OnClick = method(this, &TForm5::frm5_imgFeldLoeschenClick);
    frm5_btnIndex->OnClick = method(this, &TForm5::frm5_btnIndexClick);
    frm5_btnPrimary->OnClick = method(this, &TForm5::frm5_btnPrimaryClick);
    frm5_btnUnique->OnClick = method(this, &TForm5::frm5_btnUniqueClick);
    frm5_btnIndexLoeschen->OnClick = method(this, &TForm5::frm5_btnIndexLoeschenClick);
    frm5_imgSchere->OnClick = method(this, &TForm5::frm5_imgSchereClick);
    frm5_imgOptionen->OnClick = method(this, &TForm5::frm5_imgOptionenClick);
    frm5_clbOptionen->OnClickCheck = method(this, &TForm5::frm5_clbOptionenClickCheck);
    frm5_btnBeenden->OnClick = method(this, &TForm5::frm5_btnBeendenClick);
    frm5_grdDaten->OnDrawCell = [this](int c, int r, QPainter* p, const QRect& rect, bool sel) {
        frm5_grdDatenDrawCell(c, r, p, rect, sel);
    };
    // Only values, and not the properties the server sets (index, number, flags, size).
    frm5_grdDaten->OnSelectCell = [](int c, int r, bool& can) { can = c == 1 && (r < 4 || r > 7); };
    EingabeAnlegen();
}

// The handlers with a try block end here. An exception must not leave an event handler, because Qt
// does not support exceptions passing through its event loop. The box carries the handler's name
// as its title.
void TForm5::Fehler(const char* handler, const std::exception& e) {
    vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm5::%1()").arg(QLatin1String(handler)));
}

// Empty without a main window. FormShow then keeps its defaults, and FormClose returns before
// writing anything.
QString TForm5::IniDatei() const { return Form1 ? Form1->zIniDatei : QString(); }
// The table name comes from the second pipe field of the title label's hint, not from the visible
// caption. Whoever changes that hint changes the table that the ALTER TABLE commands address.
QString TForm5::Tabelle() const { return common::FeldGetrimmt(frm5_lblTitel->Hint(), 2).trimmed(); }
// Protection needs both the switch oIndex1 and position 1. At "2", or with the switch off, the
// column may be changed and dropped. The answer follows the row label, so it changes with
// navigation.
bool TForm5::Geschuetzt() const { return Form1 && Form1->oIndex1 && ZahlOderMinusEins(frm5_lblRow->Caption()) == 1; }

// Reads the settings before starting the timer, because the timer's handler already applies them
// to the option list and to the first loading of a column. FormClose is the counterpart: it writes
// the same keys and releases the main window.
void TForm5::FormShow(QObject*) {
    try {
        // Position and size for a first start; they stay in force when there is no ini file.
        QRect lage(5, 5, 700, 520);
        if (!IniDatei().isEmpty()) {
            const vcl::TIniFile ini(IniDatei());
            // This switch lies in the section "Datensatz", not in the dialog's own. Its present
            // value is the default, so a missing key leaves it unchanged.
            if (Form1) Form1->oIndex1 = ini.ReadBool("Datensatz", "Index1", Form1->oIndex1);
            lage = vcl::FensterLageLesen(ini, kFelderSektion, lage);
            vcl::GitterAnsichtLesen(ini, kFelderSektion, oRahmenSFieldVerw, oRahmenZFieldVerw, oZeileOddFieldVerw);
            oZeileTopFieldVerw = ini.ReadBool(kFelderSektion, "ZeileTop", true);
            oAutoEndeFieldVerw = ini.ReadBool(kFelderSektion, "AutoEnde", false);
        }
        setGeometry(vcl::FensterImSchirm(lage, 600, 480));
        // The main window is locked while the dialog is open. FormClose must release it on each
        // way out.
        HauptfensterSperren(Form1, true);
        setCaption("Felder (Fields)");
        // The labels and buttons that carry internal state are shown in debug mode alone. Hidden
        // or not, they work the same.
        const bool debug = Form1 && Form1->oDebug;
        frm5_lblOriginal->setVisible(debug);
        frm5_btnAktuell->setVisible(debug);
        frm5_lblRow->setVisible(debug);
        frm5_lblPopField->setVisible(debug);
        frm5_btnPopField->setVisible(debug);
        frm5_tmrStart->setEnabled(true);
    } catch (const std::exception& e) {
        Fehler("FormShow", e);
    }
}

// Second half of the opening: takes the row titles from the fields page and then loads the column
// whose number stands in frm5_lblRow.
void TForm5::frm5_tmrStartTimer(QObject*) {
    try {
        frm5_tmrStart->setEnabled(false);
        if (!Form1) return;
        const vcl::TStringGrid* quelle = Form1->frm1_grd7_Fields;
        const QString kopf = quelle->Cells(0, 0);
        // One grid row for each column of the fields page, and at least one row below the heading.
        // With 12 source columns the rows run from 0 to 11, so row 11 (kNull) just exists.
        frm5_grdDaten->setRowCount(qMax(2, quelle->ColCount()));
        // row r shows field r of a column's record, which the title of column r names
        for (int r = 1; r < frm5_grdDaten->RowCount(); ++r)
            frm5_grdDaten->setCell(0, r, common::FeldGetrimmt(kopf, r).trimmed());
        frm5_clbOptionen->Tag = 1;
        // This call does more than match the check boxes: it ends in frm5_btnAktuellClick, which
        // loads the column.
        frm5_clbOptionenClickCheck(frm5_clbOptionen);
    } catch (const std::exception& e) {
        Fehler("frm5_tmrStartTimer", e);
    }
}

// The one place where a column is loaded; navigation, refresh, option changes and the start timer
// all end here. It overwrites the values in the grid, so entries not yet sent to the server are
// lost. An invalid position leaves the display as it was.
void TForm5::frm5_btnAktuellClick(QObject*) {
    try {
        if (!Form1) return;
        const vcl::TStringGrid* quelle = Form1->frm1_grd7_Fields;
        const int k = ZahlOderMinusEins(frm5_lblRow->Caption());
        // The heading row does not count: a page grid of 6 rows holds 5 columns, and position 5
        // shows "Feld: 5 von 5".
        const int m = quelle->RowCount() - 1;
        if (!SeitenZeileGueltig(k, m)) return;
        frm5_btnAktuell->Tag = 0;
        const QString record = quelle->Cells(0, k);
        frm5_lblIndex->setCaption(QStringLiteral("Feld: %1 von %2").arg(k).arg(m));
        frm5_clbOptionen->setVisible(false);
        // The loaded record is kept before the user can edit the grid, so that a later comparison
        // sees the state the entries started from.
        frm5_lblOriginal->setCaption(record);
        // The name under which the server knows the column. The name cell may be edited
        // afterwards, so CHANGE, DROP and the index commands address the column by this copy.
        zOriginalName = common::FeldGetrimmt(record, 1).trimmed();
        for (int r = 1; r < frm5_grdDaten->RowCount(); ++r) frm5_grdDaten->setCell(1, r, Angezeigt(record, r));
        if (oZeileTopFieldVerw) frm5_grdDaten->setTopRow(1);
        // Decided anew at each loading: stepping from column 1 to column 2 lifts the protection,
        // stepping back restores it.
        const bool schutz = Geschuetzt();
        for (QWidget* w : std::initializer_list<QWidget*>{frm5_imgSchloss, frm5_imgWarnung, frm5_lblWarnung})
            w->setVisible(schutz);
        // With the protection on, the grid itself is disabled as well, so no value can be edited.
        // The navigation pictures stay usable, or the user could not leave the protected column.
        for (QWidget* w : std::initializer_list<QWidget*>{frm5_imgSchere, frm5_imgZWEinfuegen, frm5_btnPrimary, frm5_btnUnique,
                                                          frm5_btnIndex, frm5_btnIndexLoeschen, frm5_grdDaten})
            w->setEnabled(!schutz);
        // The grid now equals the loaded record, so there is nothing to enter.
        for (vcl::TButton* b : {frm5_btnAendern, frm5_btnNeuVorne, frm5_btnNeuMitte, frm5_btnNeuHinten}) b->setEnabled(false);
        // Puts the cursor on the name. Under protection the grid is disabled and the cursor is
        // left alone.
        if (!schutz) frm5_grdDaten->setCurrent(1, 1);
        frm5_grdDaten->viewport()->update();
    } catch (const std::exception& e) {
        Fehler("frm5_btnAktuellClick", e);
    }
}

// The label has to be set first, because frm5_btnAktuellClick takes its row from there and not
// from a parameter.
void TForm5::Navigieren(int zeile) {
    frm5_lblRow->setCaption(QString::number(zeile));
    frm5_btnAktuellClick(frm5_btnAktuell);
}

void TForm5::frm5_imgFeldStartClick(QObject*) { Navigieren(1); }
void TForm5::frm5_imgFeldZurueckClick(QObject*) {
    Navigieren(
        ZeileZurueck(ZahlOderMinusEins(frm5_lblRow->Caption()), Form1 ? Form1->frm1_grd7_Fields->RowCount() : 0));
}
void TForm5::frm5_imgFeldVorClick(QObject*) {
    Navigieren(ZeileVor(ZahlOderMinusEins(frm5_lblRow->Caption()), Form1 ? Form1->frm1_grd7_Fields->RowCount() : 0));
}
// The last row number is the row count less the heading: 6 rows give position 5.
void TForm5::frm5_imgFeldEndeClick(QObject*) { Navigieren(Form1 ? Form1->frm1_grd7_Fields->RowCount() - 1 : 0); }
void TForm5::frm5_imgFeldRefreshClick(QObject*) {
    frm5_btnAktuellClick(frm5_btnAktuell);
    vcl::MsgBox(QStringLiteral("Datensatz aktualisiert (refresht)."), QString());
}

// The two tags tell frm5_imgFeldOkClick what to do. On frm5_btnAendern, 1 means a new column and 0
// a change. On frm5_imgFeldOk, 0 means at the end, 1 in front and 2 after the picked column; for a
// change the position has no effect.
void TForm5::frm5_btnAendernClick(QObject* Sender) {
    frm5_btnAendern->Tag = 0;
    frm5_imgFeldOk->Tag = 0;
    frm5_imgFeldOkClick(Sender);
}

// A new first column would push the protected first column aside; it is refused while the protection is on.
void TForm5::frm5_btnNeuVorneClick(QObject* Sender) {
    // New column, position 1: the statement gets FIRST.
    frm5_btnAendern->Tag = 1;
    frm5_imgFeldOk->Tag = 1;
    frm5_imgFeldOkClick(Sender);
}

// New column, position 0: the statement carries no position, and the server appends the column at
// the end.
void TForm5::frm5_btnNeuHintenClick(QObject* Sender) {
    frm5_btnAendern->Tag = 1;
    frm5_imgFeldOk->Tag = 0;
    frm5_imgFeldOkClick(Sender);
}

// Builds a menu of the table's columns and returns. The work goes on in frm5_btnPopFieldClick once
// the user picks an entry.
void TForm5::frm5_btnNeuMitteClick(QObject*) {
    try {
        delete frm5_popFields;  // the menu has no way to drop its items
        frm5_popFields = new vcl::TPopupMenu(this);
        frm5_popFields->setName("frm5_popFields");
        const QStringList liste = Form1 ? Form1->frm1_lb7_Felder->Items() : QStringList();
        if (liste.isEmpty()) {
            vcl::MsgBox(QStringLiteral("Felddaten konnte nicht ermittelt werden!?"), QString());
            return;
        }
        const auto klick = vcl::method(this, &TForm5::frm5_btnPopFieldClick);
        // The first list item holds the column names as pipe fields. An empty field is skipped and
        // does not end the loop, so names after a gap still reach the menu.
        for (int i = 1; i <= 998; ++i) {
            const QString name = common::FeldGetrimmt(liste[0], i).trimmed();
            if (name.isEmpty()) continue;
            vcl::TMenuItem* m = frm5_popFields->Add(name, QStringLiteral("Field%1").arg(i));
            // The tag marks a real column. The handler ignores items with a tag below 1, which is
            // how "Abbruch" can share it without starting a command.
            m->Tag = i;
            m->OnClick = klick;
        }
        frm5_popFields->Add(QStringLiteral("-"), QStringLiteral("Trenn1"))->setSeparator(true);
        frm5_popFields->Add(QStringLiteral("Abbruch"), QStringLiteral("Abbruch"))->OnClick = klick;
        const QPoint p = Form1->frm1_tabReiter->mapToGlobal(frm5_btnNeuMitte->pos() + QPoint(10, 10));
        frm5_popFields->Popup(p.x(), p.y());
    } catch (const std::exception& e) {
        Fehler("frm5_btnNeuMitteClick", e);
    }
}

// Continues what frm5_btnNeuMitteClick began. The cast gives null for a sender that is no menu
// item, and the handler then does nothing.
void TForm5::frm5_btnPopFieldClick(QObject* Sender) {
    auto* m = qobject_cast<vcl::TMenuItem*>(Sender);
    if (!m || m->Tag < 1) return;
    // Must happen before frm5_imgFeldOkClick runs, which reads the name from this label and gives
    // up when it is empty.
    frm5_lblPopField->setCaption(m->Caption());
    frm5_btnAendern->Tag = 1;
    frm5_imgFeldOk->Tag = 2;
    frm5_imgFeldOkClick(Sender);
}

void TForm5::NachErfolg() {
    // the keyboard leaves a button that goes grey for the field's values, not for
    // the next button (a Return after the box would have asked for a primary key)
    bool hatteTastatur = false;
    for (vcl::TButton* b : {frm5_btnAendern, frm5_btnNeuVorne, frm5_btnNeuMitte, frm5_btnNeuHinten}) {
        // Asked before the button is disabled, because Qt takes the focus away from a widget that
        // goes grey and the answer would be lost.
        hatteTastatur = hatteTastatur || b->hasFocus();
        b->setEnabled(false);
    }
    if (hatteTastatur) frm5_grdDaten->setFocus();
    // The mark 99 makes FormClose reload the fields page. It has to be set before the automatic
    // closing on the next line.
    frm5_btnBeenden->Tag = 99;
    if (oAutoEndeFieldVerw) frm5_btnBeendenClick(frm5_btnBeenden);
}

// Runs one ALTER TABLE and reports the outcome. There are three: it ran and the table is as asked
// (true), it ran but pruefen found a deviation (false), or the server refused it (false). Because
// false can also mean a changed table, callers that must know more let pruefen set a flag of their
// own. pruefen is called only after a statement that ran, begruenden only after a refused one.
bool TForm5::Aendern(const QString& sql, const QString& erfolg, const QString& fehlschlag,
                     const std::function<Befund()>& pruefen, const std::function<QString()>& begruenden) {
    if (Form1 && Form1->oDebug) vcl::MsgBox("zMaske:\r\r" + sql, QString());
    const bool ok = common::DB_TabelleFunktionenKern(common::db::Programm::Editor, 1, Tabelle(), sql,
                                                     Form1 ? Form1->frm1_rtf1_Status : nullptr);
    // success is told only of a table that came out as asked
    const Befund befund = ok && pruefen ? pruefen() : Befund{};
    // Told as a failure although the table has changed, so the buttons stay as they are and
    // NachErfolg is not called.
    if (!befund.abweichung.isEmpty()) {
        frm5_stbStatus->Panels(0).setText(" " + common::ZeitStempelEditor(12) + ": " + fehlschlag + " " + befund.abweichung);
        vcl::MsgBox(fehlschlag + "\r\r" + befund.abweichung, QString(), vcl::mbOK | vcl::mbIconWarning);
        // the statement ran: the fields page shows the table as it now is
        frm5_btnBeenden->Tag = 99;
        return false;
    }
    // why the server refused it (a CHECK the rows or the new type break, values that do not fit):
    // German words first, the server's own text after them
    const vcl::TSQLQuery* q = Form1 ? Form1->lzQuery : nullptr;
    // The server's text is copied before begruenden is called, since that may query the database
    // itself.
    const QString server = !ok && q ? q->LastError() : QString();
    // The caller's own explanation comes first, with the server's text in brackets after it.
    // Without one, ServerGrund words the reason from the error number and text.
    QString grund = !ok && begruenden ? begruenden() : QString();
    if (!grund.isEmpty() && !server.isEmpty()) grund += "\r(" + server + ")";
    if (grund.isEmpty() && !server.isEmpty()) grund = common::db::ServerGrund(q->LastErrorNumber(), server);
    // After a success the only thing left to add is a remark from pruefen, for example on a
    // default value the server set by itself. It turns the plain box into one with an information
    // icon.
    if (ok) grund = befund.zusatz;
    // the result replaces whatever the status bar said before (a refused key, an earlier result)
    frm5_stbStatus->Panels(0).setText(" " + common::ZeitStempelEditor(12) + ": " + (ok ? erfolg : fehlschlag) +
                                      (grund.isEmpty() ? QString() : " " + QString(grund).replace(u'\r', u' ')));
    if (ok)
        vcl::MsgBox(erfolg + (grund.isEmpty() ? QString() : "\r\r" + grund), QString(),
                    grund.isEmpty() ? vcl::mbOK : vcl::mbOK | vcl::mbIconInformation);
    else
        vcl::MsgBox(fehlschlag + (grund.isEmpty() ? QString() : "\r\r" + grund) + kStatusReiterHinweis, QString());
    // Comes after the message, as it may close the dialog when the automatic ending is on.
    if (ok) NachErfolg();
    return ok;
}

// A new name or collation alone keeps the rest of the definition the server
// holds. A change of type, NULL or auto-increment restates the column as SHOW
// CREATE TABLE gives it with only what the user changed; a new column is built
// from the entries, a text column unless another type is chosen.
void TForm5::frm5_imgFeldOkClick(QObject*) {
    try {
        // Reads the mode the buttons have set. The method then goes from cheap to costly: checks
        // of the entries, the question to the user, reading the column from the server, and last
        // one of three ways to write: Umbenennen, the restating Aendern, or ADD for a new column.
        const bool neu = frm5_btnAendern->takeTag() == 1;
        const int lage = frm5_imgFeldOk->takeTag();
        if (!common::SicherheitEditor(1, neu ? 20 : 21) || !Form1) return;
        const QString tabelle = Tabelle();
        const QString name = frm5_grdDaten->Cells(1, kName).trimmed();
        const QString typ = frm5_grdDaten->Cells(1, kTyp).trimmed();
        if (name.isEmpty()) {
            vcl::MsgBox(QStringLiteral("Bitte geben Sie erst eine Feldbezeichnung an."), QString());
            return;
        }
        // Blocks changes to the protected column only. A new column may still be added from here,
        // except in front, which the next check refuses.
        if (!neu && Geschuetzt()) {
            vcl::MsgBox(QStringLiteral("Erstes Feld/Field ist Indexfeld und daher geschützt."), QString());
            return;
        }
        if (neu && lage == 1 && Form1->oIndex1) {
            vcl::MsgBox(QStringLiteral("Erstes Feld/Field ist Indexfeld und daher geschützt.\r\r") +
                            "Ein neues Feld kann daher nicht vor dem ersten Feld eingefügt werden.",
                        QString());
            return;
        }
        const QString nach = frm5_lblPopField->Caption().trimmed();
        // Without a picked column there is no name for AFTER, so nothing is sent.
        if (neu && lage == 2 && nach.isEmpty()) return;
        const QString aufgabe = !neu        ? QStringLiteral("ändern")
                                : lage == 1 ? QStringLiteral("vorne NEU eintragen")
                                : lage == 2 ? " neu EINFÜGEN (nach Feld >" + nach + "<)"
                                            : QStringLiteral("hinten NEU eintragen");
        // The record as loaded, not the server's present state: a change is what the user altered
        // since loading.
        const QString geladen = frm5_lblOriginal->Caption();
        // Compares without regard to case or outer blanks. "memo" against a loaded "Memo" is no
        // change, and the column's type stays untouched.
        auto geaendert = [&](int zeile) {
            return frm5_grdDaten->Cells(1, zeile).trimmed().compare(Angezeigt(geladen, zeile), Qt::CaseInsensitive) != 0;
        };
        // An empty or non-numeric cell gives 0, which SqlTypFuer turns into 255 for string types.
        const int laenge = frm5_grdDaten->Cells(1, kLaenge).trimmed().toInt();
        // An empty cell asks for no collation. For an existing column, an entry equal to the
        // loaded one does not count as a request either.
        const QString kollationWahl = frm5_grdDaten->Cells(1, kKollation).trimmed();
        // what the user asks for is made or refused, never passed over
        const bool kollationGefragt = !kollationWahl.isEmpty() && (neu || geaendert(kKollation));
        QString kollation = kollationGefragt ? ServerKollation(kollationWahl) : QString();
        if (kollationGefragt && kollation.isEmpty()) {
            vcl::MsgBox("Die Kollation >" + kollationWahl + "< ist dem Datenbankserver nicht bekannt.\r\r" +
                            "Das Feld wurde nicht eingetragen.",
                        QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconWarning);
            return;
        }
        // The length belongs to the SQL type, so altering it alone asks for a new type: String
        // from 50 to 80 becomes VARCHAR(80). For a new column an empty type is allowed and becomes
        // TEXT further down.
        const bool typGefragt = neu ? !typ.isEmpty() : geaendert(kTyp) || geaendert(kLaenge);
        if (typGefragt && SqlTypFuer(typ, laenge).isEmpty()) {
            vcl::MsgBox("Der Feldtyp >" + typ + "< ist dem Datenbankserver nicht bekannt.\r\r" +
                            "Das Feld wurde nicht eingetragen.",
                        QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconWarning);
            return;
        }

        if (vcl::MsgBox("Wollen Sie das aktuelle Feld " + aufgabe + "?\r\r" + name + "  (Typ: " + typ + ")",
                        QStringLiteral("Sicherheitsabfrage"), vcl::mbYesNo | vcl::mbIconQuestion) != vcl::idYes)
            return;

        // a new name alone: the column keeps its definition as the server holds it
        if (!neu && !typGefragt && !kollationGefragt && !geaendert(kNull) && !geaendert(kAuto)) {
            // Also reached when nothing was changed at all; the column is then renamed to its own
            // name.
            Umbenennen(tabelle, name);
            return;
        }
        // d describes the column for the checks and builds a new one. For an existing column the
        // statement comes from gespeichert and aenderung, where a member left unset means that the
        // stored part is kept.
        SpaltenDef d;
        std::optional<QString> gespeichert;  // the column as SHOW CREATE TABLE gives it
        DefinitionAenderung aenderung;
        if (neu) {
            d.typ = SqlTypFuer(typ, laenge);
            // Empty here means that no type was entered, since an unknown one was refused above.
            if (d.typ.isEmpty()) d.typ = QStringLiteral("TEXT");
            // Order of choice: the collation asked for, then the program's standard one if
            // KollationErlaubt accepts it, then latin1_german1_ci.
            if (kollation.isEmpty()) kollation = KollationErlaubt(Form1->zKollation) ? Form1->zKollation : QStringLiteral("latin1_german1_ci");
            d.nullErlaubt = NullErlaubt(frm5_grdDaten->Cells(1, kNull));
            if (AutoWert(frm5_grdDaten->Cells(1, kAuto))) d.extra = QStringLiteral("auto_increment");
        } else {
            QString grund;
            const auto spalten = SpaltenLesen(tabelle, &grund);
            bool gefunden = false;
            // When reading failed the loop runs over an empty list, and the check after it reports
            // the failure. Names are compared without case, as MySQL treats column names.
            for (const SpaltenDef& s : spalten ? *spalten : std::vector<SpaltenDef>{})
                if (s.name.compare(zOriginalName, Qt::CaseInsensitive) == 0) {
                    d = s;
                    gefunden = true;
                }
            // A failed reading is told apart from a missing column: the first shows the reason,
            // the second says that the column is gone.
            if (!spalten) {
                vcl::MsgBox("Das Feld >" + zOriginalName + "< kann nicht gelesen werden.\r\r" + grund, QString());
                return;
            }
            if (!gefunden) {
                vcl::MsgBox("Das Feld >" + zOriginalName + "< ist in der Tabelle >" + tabelle +
                                "< nicht (mehr) vorhanden.\r\rDas Feld wurde nicht eingetragen.",
                            QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconWarning);
                return;
            }
            // Read in addition to the list, because the list serves the checks while this text is
            // what gets restated to the server.
            gespeichert = GespeicherteDefinition(tabelle, zOriginalName);
            if (!gespeichert) {
                vcl::MsgBox("Das Feld >" + zOriginalName + "< kann nicht gelesen werden.\r\rDas Feld wurde nicht eingetragen.",
                            QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconWarning);
                return;
            }
            // a generated column keeps its expression: without it the server would make it a plain column
            if (IstBerechnet(d) && d.ausdruck.isEmpty()) {
                vcl::MsgBox("Das Feld >" + zOriginalName + "< wird vom Server berechnet (generierte Spalte), " +
                                "sein Ausdruck kann aber nicht gelesen werden.\r\rDas Feld wurde nicht eingetragen.",
                            QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconWarning);
                return;
            }
            // Set in both: d lets the checks below judge the column by its new type, aenderung
            // carries the type into the statement.
            if (typGefragt) d.typ = aenderung.typ = SqlTypFuer(typ, laenge);
            if (geaendert(kNull)) aenderung.nullErlaubt = NullErlaubt(frm5_grdDaten->Cells(1, kNull));
            if (geaendert(kAuto)) aenderung.autoWert = AutoWert(frm5_grdDaten->Cells(1, kAuto));
            // Looks at the entry itself and not at whether it changed, because a generated column
            // cannot count in any case.
            if (IstBerechnet(d) && AutoWert(frm5_grdDaten->Cells(1, kAuto))) {
                vcl::MsgBox("Das Feld >" + zOriginalName + "< wird vom Server berechnet (generierte Spalte) und " +
                                "kann nicht selbst zählen (auto_increment).\r\rDas Feld wurde nicht eingetragen.",
                            QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconWarning);
                return;
            }
        }
        d.name = name;
        // Tested after a requested type has been put into d. Changing a text column to Integer
        // together with a new collation is therefore refused, and the message names the new type.
        if (!neu && kollationGefragt && !IstZeichenSpalte(d)) {
            vcl::MsgBox("Die Kollation >" + kollation + "< gilt nur für Textfelder; das Feld >" + name +
                            "< ist vom Typ " + d.typ + ".\r\rDas Feld wurde nicht eingetragen.",
                        QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconWarning);
            return;
        }
        // a new collation (and name) alone: the rest stays as the server holds it (a CHECK ...)
        if (!neu && !typGefragt && !geaendert(kNull) && !geaendert(kAuto)) {
            Umbenennen(tabelle, name, kollation);
            return;
        }
        if (!neu) {
            // Reached when type, NULL or auto-increment changed; a new name and collation travel
            // along in the same statement.
            Aendern(tabelle, name, *gespeichert, aenderung, IstZeichenSpalte(d) ? kollation : QString());
            return;
        }
        // With position 2, a name Ort, type String, length 80 and picked column PLZ, this gives
        // ADD Ort VARCHAR(80) with the rest of the definition, then AFTER PLZ.
        QString sql = "ALTER TABLE " + vcl::SqlIdent(tabelle) + " ADD " + vcl::SqlIdent(name) + " " +
                      SpaltenDefinition(d, kollation);
        if (lage == 1) sql += QStringLiteral(" FIRST");
        if (lage == 2) sql += " AFTER " + vcl::SqlIdent(nach);
        // No check is passed along, so for a new column the server's acceptance alone counts as
        // success.
        Aendern(sql, QStringLiteral("Eintragen des Feldes (Field) erfolgreich."),
                QStringLiteral("Eintragen des Feldes (Fields) NICHT erfolgreich."));
    } catch (const std::exception& e) {
        Fehler("frm5_imgFeldOkClick", e);
    }
}

// Changes the name, and the collation if one is given, and leaves the rest of the definition
// alone. It reads the stored definition, works out how it should look afterwards, runs the
// statement and has Aendern compare the two.
void TForm5::Umbenennen(const QString& tabelle, const QString& name, const QString& kollation) {
    // Read anew from the server just before the statement, so a column that has vanished since
    // loading is noticed here.
    const std::optional<QString> vorher = GespeicherteDefinition(tabelle, zOriginalName);
    if (!vorher) {
        vcl::MsgBox("Das Feld >" + zOriginalName + "< ist in der Tabelle >" + tabelle +
                        "< nicht (mehr) vorhanden.\r\rDas Feld wurde nicht eingetragen.",
                    QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconWarning);
        return;
    }
    // the server may leave out a collation that is the table's default: both
    // sides are compared with the new collation written out
    std::function<QString(const QString&)> angleichen;
    // Stays empty for a plain rename; both sides are then compared as the server gives them.
    if (!kollation.isEmpty())
        angleichen = [&kollation](const QString& definition) { return DefinitionMitKollation(definition, kollation); };
    const QString erwartet = DefinitionUmbenannt(angleichen ? angleichen(*vorher) : *vorher, zOriginalName, name);
    // Set inside pruefen and read after Aendern returns. It records that a column of the new name
    // can be read, even if its definition differs from the expected one.
    bool umbenannt = false;
    const auto pruefen = [&]() -> Befund {
        std::optional<QString> nachher;
        const bool gleich = DefinitionWieErwartet(tabelle, name, erwartet, &nachher, angleichen);
        umbenannt = nachher.has_value();
        if (gleich) return {};
        return {"Die Definition des Feldes >" + name + "< hat sich beim " +
               (kollation.isEmpty() ? QStringLiteral("Umbenennen") : QStringLiteral("Ändern der Kollation")) +
               " geändert:\r\rvorher:\t" + *vorher + "\rnachher:\t" +
               (nachher ? *nachher : QStringLiteral("(nicht lesbar)")), {}};
    };
    // CHANGE replaces the whole definition, and whatever it leaves out is lost. That is why the
    // collation form spells out the complete expected text instead of naming the collation alone.
    const QString sql = kollation.isEmpty()
                            ? UmbenennenSql(Form1->lzBank, tabelle, zOriginalName, name, *vorher)
                            : "ALTER TABLE " + vcl::SqlIdent(tabelle) + " CHANGE " + vcl::SqlIdent(zOriginalName) + " " +
                                  vcl::SqlIdent(name) + " " + erwartet;
    const bool ok = Aendern(sql,
                            QStringLiteral("Eintragen des Feldes (Field) erfolgreich."),
                            QStringLiteral("Eintragen des Feldes (Fields) NICHT erfolgreich."), pruefen);
    // The dialog follows the server's name even after a reported deviation. Had PLZ become Ort
    // with a changed definition, the next command for PLZ would meet no such column.
    if (ok || umbenannt) zOriginalName = name;
}

// A change of type, NULL or auto-increment restates the column as SHOW CREATE
// TABLE gives it with only what the user changed, and is compared afterwards:
// what the server made of it otherwise is no success.
void TForm5::Aendern(const QString& tabelle, const QString& name, const QString& vorher,
                     const DefinitionAenderung& aenderung, const QString& kollation) {
    std::function<QString(const QString&)> angleichen;
    if (!kollation.isEmpty())
        angleichen = [&kollation](const QString& definition) { return DefinitionMitKollation(definition, kollation); };
    // The changes go into the old text first, then the new name, and a new collation last, so that
    // it is applied to the new type.
    QString erwartet = DefinitionUmbenannt(DefinitionGeaendert(vorher, aenderung), zOriginalName, name);
    if (angleichen) erwartet = angleichen(erwartet);
    bool geschrieben = false;
    const auto pruefen = [&]() -> Befund {
        // Looks for the new name, since a statement that ran has already renamed the column.
        const std::optional<QString> nachher = GespeicherteDefinition(tabelle, name);
        geschrieben = nachher.has_value();
        const QString gelesen = nachher ? (angleichen ? angleichen(*nachher) : *nachher) : QString();
        // Equal definitions end the check. After that a default added by the server still passes
        // as a success with a remark, and what remains is reported as a deviation.
        if (nachher && DefinitionGleich(erwartet, gelesen)) return {};
        // what was asked is there, and the server gave the column a default of its own
        if (const QString vorgabe = nachher ? VorgabeVomServer(erwartet, gelesen) : QString(); !vorgabe.isEmpty())
            return {{}, "Der Datenbankserver hat dem Feld >" + name + "< dabei von sich aus einen Vorgabewert gegeben (" +
                            vorgabe + "): ein neuer Datensatz ohne Wert für das Feld erhält ihn.\r\rverlangt:\t" +
                            erwartet + "\rnachher:\t" + *nachher};
        return {"Die Definition des Feldes >" + name + "< ist nicht die verlangte:\r\rvorher:\t" + vorher +
                    "\rverlangt:\t" + erwartet + "\rnachher:\t" + (nachher ? *nachher : QStringLiteral("(nicht lesbar)")),
                {}};
    };
    // NOT NULL on a column that holds NULL: the server names only a value it would have to cut
    const auto begruenden = [&]() -> QString {
        // Only a switch to NOT NULL can fail for this reason. With NULL unchanged or newly allowed
        // the result is empty, and Aendern falls back on the server's message.
        if (!aenderung.nullErlaubt || *aenderung.nullErlaubt) return {};
        // Counts under the old name, because after a refused statement the column still bears it.
        const qint64 n = NullZeilen(tabelle, zOriginalName);
        // Covers both no NULL found (0) and a count that could not be read (-1); in neither case
        // may the user be told that NULL values are the cause.
        if (n <= 0) return {};
        return "Das Feld >" + zOriginalName + "< enthält in " +
               (n == 1 ? QStringLiteral("einem Datensatz") : QStringLiteral("%L1 Datensätzen").arg(n)) +
               " NULL (keinen Wert); ein Feld mit NOT NULL kann das nicht halten. Bitte geben Sie " +
               (n == 1 ? QStringLiteral("diesem Datensatz") : QStringLiteral("diesen Datensätzen")) +
               " erst einen Wert, oder lassen Sie NULL zu. Nichts wurde geändert.";
    };
    // The complete definition goes along, as CHANGE would drop the parts not named.
    const QString sql = "ALTER TABLE " + vcl::SqlIdent(tabelle) + " CHANGE " + vcl::SqlIdent(zOriginalName) + " " +
                        vcl::SqlIdent(name) + " " + erwartet;
    // The call has to stand on the left: it runs the check that sets geschrieben, which is looked
    // at only when the call returned false.
    if (Aendern(sql, QStringLiteral("Eintragen des Feldes (Field) erfolgreich."),
                QStringLiteral("Eintragen des Feldes (Fields) NICHT erfolgreich."), pruefen, begruenden) ||
        geschrieben)
        zOriginalName = name;
}

// Drops the column named by zOriginalName; an edited name cell has no influence. The question has
// "No" as its default button, so a stray Return deletes nothing.
void TForm5::frm5_imgFeldLoeschenClick(QObject*) {
    try {
        if (!common::SicherheitEditor(1, 22) || !Form1) return;
        if (Geschuetzt()) {
            vcl::MsgBox(QStringLiteral("Erstes Feld/Field ist Indexfeld und daher geschützt."), QString());
            return;
        }
        if (vcl::MsgBox("Wollen Sie das aktuelle Feld wirklich löschen!?\r\r" + zOriginalName,
                        QStringLiteral("Sicherheitsabfrage"),
                        vcl::mbYesNo | vcl::mbIconWarning | vcl::mbDefButton2) != vcl::idYes)
            return;
        Aendern("ALTER TABLE " + vcl::SqlIdent(Tabelle()) + " DROP " + vcl::SqlIdent(zOriginalName),
                QStringLiteral("Löschen des Feldes (Fields) erfolgreich."),
                QStringLiteral("Löschen des Feldes (Fields) NICHT erfolgreich."));
    } catch (const std::exception& e) {
        Fehler("frm5_imgFeldLoeschenClick", e);
    }
}

namespace {

// Common question before the index and key commands. "No" is the default button, and anything but
// "Yes" counts as a refusal.
bool Frage(const QString& text, const QString& name) {
    return vcl::MsgBox(text + "Feld: " + name, QStringLiteral("Sicherheitsabfrage"),
                       vcl::mbYesNo | vcl::mbIconWarning | vcl::mbDefButton2) == vcl::idYes;
}

const QString kDefFehler = QStringLiteral("Definition des Feldes (Field) NICHT erfolgreich.");

}  // namespace

// Adds an index without a name, for which the server chooses one. That is why
// frm5_btnIndexLoeschenClick has to look the names up before it can drop them.
void TForm5::frm5_btnIndexClick(QObject*) {
    try {
        if (!common::SicherheitEditor(1, 25) || Geschuetzt()) return;
        if (!Frage("Wollen Sie das aktuelle Feld wirklich als Index definieren!?\r\r", zOriginalName)) return;
        Aendern("ALTER TABLE " + vcl::SqlIdent(Tabelle()) + " ADD INDEX (" + vcl::SqlIdent(zOriginalName) + ")",
                QStringLiteral("Definition des Feldes (Field) als Index erfolgreich."), kDefFehler);
    } catch (const std::exception& e) {
        Fehler("frm5_btnIndexClick", e);
    }
}

// The old primary key is dropped only where the table has one.
void TForm5::frm5_btnPrimaryClick(QObject*) {
    try {
        if (!common::SicherheitEditor(1, 23) || Geschuetzt()) return;
        if (!Frage("Wollen Sie das aktuelle Feld wirklich als Primary Key definieren!?\r\r", zOriginalName)) return;
        const QString t = Tabelle();
        // Dropping and adding stand in one statement: if the server refuses the new key, for
        // instance because of duplicate values, the old one remains.
        Aendern("ALTER TABLE " + vcl::SqlIdent(t) + (HatPrimaerschluessel(t) ? " DROP PRIMARY KEY," : "") +
                    " ADD PRIMARY KEY (" + vcl::SqlIdent(zOriginalName) + ")",
                QStringLiteral("Definition des Feldes (Field) als Primary Key erfolgreich."), kDefFehler);
    } catch (const std::exception& e) {
        Fehler("frm5_btnPrimaryClick", e);
    }
}

void TForm5::frm5_btnUniqueClick(QObject*) {
    try {
        if (!common::SicherheitEditor(1, 24) || Geschuetzt()) return;
        if (!Frage("Wollen Sie das aktuelle Feld wirklich als Unique definieren!?\r\r", zOriginalName)) return;
        // The server refuses this while the column holds duplicate values; Aendern then shows its
        // reason.
        Aendern("ALTER TABLE " + vcl::SqlIdent(Tabelle()) + " ADD UNIQUE (" + vcl::SqlIdent(zOriginalName) + ")",
                QStringLiteral("Definition des Feldes (Field) als Unique erfolgreich."), kDefFehler);
    } catch (const std::exception& e) {
        Fehler("frm5_btnUniqueClick", e);
    }
}

// Drops the indexes that lie on this column alone. An index over several columns also serves the
// others and is left as it is, and so is the primary key.
void TForm5::frm5_btnIndexLoeschenClick(QObject*) {
    try {
        if (!common::SicherheitEditor(1, 25) || Geschuetzt() || !Form1 || !Form1->lzBank) return;
        const QString t = Tabelle();
        vcl::TSQLQuery q(Form1->lzBank);
        q.setSQL("SHOW INDEX FROM " + vcl::SqlIdent(t));
        // SHOW INDEX gives one row for each column of an index, so the rows are gathered under the
        // index name. With a on (Ort) and b on (Ort, PLZ) the map holds a: Ort and b: Ort, PLZ;
        // for column Ort only a is offered for dropping.
        QMap<QString, QStringList> indizes;
        if (q.Open())
            for (; !q.Eof(); q.Next()) indizes[q.FieldByName("Key_name")] << q.FieldByName("Column_name");
        q.Close();
        // Unique indexes on this single column are collected too, since SHOW INDEX lists them like
        // the others. The question names them all before anything is dropped.
        QStringList eigene;
        for (auto it = indizes.cbegin(); it != indizes.cend(); ++it)
            if (it.key() != QLatin1String("PRIMARY") && it.value().size() == 1 &&
                it.value().first().compare(zOriginalName, Qt::CaseInsensitive) == 0)
                eigene << it.key();
        if (eigene.isEmpty()) {
            vcl::MsgBox("Auf dem Feld >" + zOriginalName + "< liegt kein eigener Index.", QString());
            return;
        }
        if (!Frage("Wollen Sie die Indizes >" + eigene.join(", ") + "< wirklich löschen!?\r\r", zOriginalName)) return;
        QStringList teile;
        // The parts are joined by commas into one statement: two indexes give DROP INDEX a, DROP
        // INDEX b.
        for (const QString& k : eigene) teile << " DROP INDEX " + vcl::SqlIdent(k);
        Aendern("ALTER TABLE " + vcl::SqlIdent(t) + teile.join(','),
                QStringLiteral("Löschen des Index erfolgreich."), QStringLiteral("Löschen des Index NICHT erfolgreich."));
    } catch (const std::exception& e) {
        Fehler("frm5_btnIndexLoeschenClick", e);
    }
}

// The template of a new column: a text column in the standard collation.
void TForm5::frm5_imgSchereClick(QObject*) {
    for (int r = 1; r < frm5_grdDaten->RowCount(); ++r) frm5_grdDaten->setCell(1, r, QString());
    // The row counts are tested because the grid has as many rows as the fields page has columns,
    // which can be as few as two. "Memo" leads to TEXT in SqlTypFuer.
    if (frm5_grdDaten->RowCount() > kTyp) frm5_grdDaten->setCell(1, kTyp, QStringLiteral("Memo"));
    if (frm5_grdDaten->RowCount() > kKollation && Form1) frm5_grdDaten->setCell(1, kKollation, Form1->zKollation);
    // "-1" is one of the spellings that NullErlaubt reads as NULL allowed.
    if (frm5_grdDaten->RowCount() > kNull) frm5_grdDaten->setCell(1, kNull, QStringLiteral("-1"));
    frm5_grdDaten->setCurrent(1, 1);
    // Stays grey while the first column is protected, in line with the refusal in
    // frm5_imgFeldOkClick.
    frm5_btnNeuVorne->setEnabled(!(Form1 && Form1->oIndex1));
    frm5_btnNeuHinten->setEnabled(true);
    frm5_btnNeuMitte->setEnabled(true);
    frm5_grdDaten->setFocus();
    // Lets pending events, such as the change of focus, finish before the input panel opens on the
    // name cell.
    vcl::ProcessMessages();
    // the name is what a new column needs first
    frm5_grdDatenGetEditText(1, 1);
}

void TForm5::frm5_imgOptionenClick(QObject*) { OptionenUmschalten(frm5_clbOptionen); }

void TForm5::frm5_clbOptionenClickCheck(QObject*) {
    // Takes the place of oIndex1 when there is no main window, so that the switches after it keep
    // their positions in the list.
    bool dummy = true;
    OptionenAbgleichen(frm5_clbOptionen, {&oRahmenSFieldVerw, &oRahmenZFieldVerw, &oZeileOddFieldVerw,
                                          &oZeileTopFieldVerw, Form1 ? &Form1->oIndex1 : &dummy, &oAutoEndeFieldVerw}, 1);
    // The protection may have changed with the index switch, so the column is loaded again. This
    // also hides the option list and discards unsent entries in the grid.
    frm5_btnAktuellClick(frm5_btnAktuell);
}

void TForm5::frm5_btnBeendenClick(QObject*) { Close(); }

// The row decides the colour: the name is red, type and length are maroon, rows 4 to 7 are grey
// because they cannot be selected, and the rest is black.
void TForm5::frm5_grdDatenDrawCell(int ACol, int ARow, QPainter* p, const QRect& rect, bool selected) {
    ListenZelleZeichnen(frm5_grdDaten, ACol, ARow, p, rect, selected,
                        {oRahmenSFieldVerw, oRahmenZFieldVerw, oZeileOddFieldVerw},
                        ARow == 1 ? vcl::clRed : ARow <= 3 ? vcl::clMaroon : ARow <= 7 ? vcl::clGray : vcl::clBlack,
                        false);
}

// Undoes what FormShow set up, in a fixed order: stop the timer, drop an open input, release the
// main window, refresh the fields page, and save the settings last.
void TForm5::FormClose(QObject*, vcl::CloseAction&) {
    try {
        // The dialog can be closed within the 250 ms before the timer fires; it must not load a
        // column into a closed dialog.
        frm5_tmrStart->setEnabled(false);
        // An input still open is cancelled, not committed.
        if (frm5_panEingabe->Visible()) frm5_imgP_CancelClick(frm5_imgP_Cancel);
        frm5_clbOptionen->setVisible(false);
        // Stands before the return for a missing ini file, or the main window would stay locked in
        // that case.
        HauptfensterSperren(Form1, false);
        // whichever way the dialog is left, the fields page shows the table as it now is
        if (frm5_btnBeenden->takeTag() == 99 && Form1) Form1->frm1_btn7_AktuellClick(Form1->frm1_btn7_Aktuell);
        if (IniDatei().isEmpty()) return;
        vcl::TIniFile ini(IniDatei());
        // Goes back to the section "Datensatz", from which FormShow read it.
        if (Form1) ini.WriteBool("Datensatz", "Index1", Form1->oIndex1);
        // Position and size are kept only if the user has this switched on in the main window; the
        // other settings are written regardless.
        if (Form1 && Form1->oKoordinaten) vcl::FensterLageSchreiben(ini, kFelderSektion, *this);
        vcl::GitterAnsichtSchreiben(ini, kFelderSektion, oRahmenSFieldVerw, oRahmenZFieldVerw, oZeileOddFieldVerw);
        ini.WriteBool(kFelderSektion, "ZeileTop", oZeileTopFieldVerw);
        ini.WriteBool(kFelderSektion, "AutoEnde", oAutoEndeFieldVerw);
        // A failed save is reported with the file's name and reason, but does not keep the dialog
        // open.
        if (!ini.UpdateFile())
            vcl::MsgBox("Die Einstellungen der Felderverwaltung können nicht gespeichert werden!?\r\r=> " +
                            IniDatei() + "\r\r" + ini.LastError(),
                        "Einstellungen nicht gespeichert", vcl::mbIconWarning);
    } catch (const std::exception& e) {
        Fehler("FormClose", e);
    }
}

// Names the two labels that carry the dialog's input: the title, whose hint Tabelle reads, and the
// row label, from which the start timer's loading takes its position. The result is that of
// TabellenDialogOeffnen.
bool FeldDialogOeffnen(const QString& datenbank, const QString& tabelle, int zeile, bool debug) {
    return TabellenDialogOeffnen(Form5, &TForm5::frm5_lblTitel, &TForm5::frm5_lblRow, datenbank, tabelle, zeile, debug);
}

}  // namespace pelsamo
