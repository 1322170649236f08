// The evaluation dialog: components, settings, input checks and calendars.

#include "orders/reports/dialog_bausteine.h"

#include "orders/app/klickbild.h"
#include "orders/reports/auswertungsdialog.h"

#include <QCalendarWidget>
#include <QLocale>
#include <QCursor>
#include <QFileInfo>
#include <QGridLayout>
#include <QPainter>
#include <QStyle>

#include <exception>

#include "common/dateipipe.h"
#include "common/db_protokoll.h"
#include "common/hilfe.h"
#include "common/zeitstempel.h"
#include "orders/app/bausteine.h"
#include "orders/app/hauptfenster.h"
#include "orders/config/konfigdialog.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/listengitter_zeichnen.h"
#include "orders/orders/statustexte.h"
#include "orders/reports/listenzeichner.h"
#include "platform/datetime.h"
#include "platform/inifile.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"

namespace kortavel {

// Builds the evaluation dialog in code and moves its settings round a loop: the ini section fills
// the members, the members fill the controls, and on closing the controls go back to the members
// and from there to the ini file. FormShow starts the loop, frm12_btnAktuellClick does the step
// from members to controls and FormClose does the way back. The input checks colour pairs of
// fields and leave their result on the widgets, where Rot reads it. One calendar serves both date
// fields, with iKalenderTag naming the field it was opened for. The main window Form1 must exist
// before the dialog is shown, since the ini path, the list files and the popup menu come from it.
TForm12* Form12 = nullptr;

namespace {

const QString kAuswertungAbschnitt = QStringLiteral("Auswertung");

// The event handlers end their exceptions here, because Qt does not support exceptions that leave
// an event handler. The handler name becomes the title, as in "TForm12::frm12_btnAktuellClick()".
void AuswertungFehler(const std::exception& e, const char* handler) {
    vcl::MsgBox(QString::fromStdString(e.what()), QStringLiteral("TForm12::") + QString::fromLatin1(handler) + "()",
                vcl::mbOK);
}

// Red background and white text marks an input that blocks the run.
void Markieren(QWidget* w, bool rot) {
    // Set before the branch on the widget type, so that edits and combo boxes both carry the mark.
    // Rot reads this property and not the colour, so the colours may change without touching the
    // test.
    w->setProperty("rot", rot);
    if (auto* ed = qobject_cast<vcl::TEdit*>(w)) {
        ed->setColor(rot ? vcl::clRed : vcl::clWhite);
        ed->setFontColor(rot ? vcl::clWhite : vcl::clRed);
        return;
    }
    // A widget that is not a TEdit is coloured by style sheet, and the selector QComboBox limits
    // this to combo boxes: another kind of widget would get the mark but no colour.
    w->setStyleSheet(rot ? QStringLiteral("QComboBox { background: red; color: white; }")
                         : QStringLiteral("QComboBox { background: white; color: red; }"));
}

double Kommazahl(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0;
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok ? d : 0;
}

// Lines of a selection list file, trimmed, without empty ones.
QStringList ListenDatei(const QString& pfad) {
    QStringList zeilen, ergebnis;
    vcl::ReadLines(pfad, zeilen);
    for (const QString& z : zeilen)
        if (!z.trimmed().isEmpty()) ergebnis << z.trimmed();
    // Only blank lines are dropped, so an entry that stands twice in the file also stands twice in
    // the list, side by side after sorting.
    ergebnis.sort(Qt::CaseInsensitive);
    return ergebnis;
}

constexpr int kEinzeilig = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;

// The frame of the selected item, one pixel narrower than the item.
void RoterRahmen(QPainter* p, const QRect& r) {
    p->setPen(vcl::toQColor(vcl::clRed));
    // Without this the rectangle could be filled with a brush set earlier and cover the text,
    // since the frame is drawn last.
    p->setBrush(Qt::NoBrush);
    // An outline drawn with a one pixel pen is one pixel wider and higher than its rectangle. For
    // an item of 100 x 20 the rectangle becomes 98 x 19 and the frame covers 99 x 20 pixels.
    p->drawRect(r.adjusted(0, 0, -2, -1));
}

// Gives the index of the first entry equal to the text, ignoring case, or -1. The callers treat -1
// differently: the times fall back to the whole day, while the message type and the category pass
// it on as the selection.
int KomboEintrag(const vcl::TComboBox* cb, const QString& text) {
    for (int i = 0; i < cb->ItemCount(); ++i)
        if (cb->Item(i).compare(text, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

}  // namespace

QStringList TForm12::UhrzeitenVon() {
    QStringList l;
    // Two entries per hour: i = 17 gives hour 17 / 2 = 8 and, being odd, "08:30". The last one, i
    // = 47, is "23:30".
    for (int i = 0; i < 48; ++i)
        l << QString::asprintf("%2.2d", i / 2) + (i % 2 ? QStringLiteral(":30") : QStringLiteral(":00"));
    return l;
}

QStringList TForm12::UhrzeitenBis() {
    // Dropping "00:00" and adding "23:59" keeps 48 entries, each later than the start time at the
    // same index: index 0 pairs "00:00" with "00:30", index 47 pairs "23:30" with "23:59". The
    // last entry is therefore the end of the day.
    QStringList l = UhrzeitenVon().mid(1);
    l << QStringLiteral("23:59");
    return l;
}

// Format 'f' without decimals writes all digits. The default format of QString::number would turn
// 999999999999999 into "1e+15", which could neither be edited digit by digit nor saved exactly.
QString TForm12::ZahlText(double wert) { return QString::number(wert, 'f', 0); }

// Creates the controls and connects their handlers, but loads no settings. The time lists are
// filled by FormShow, the message types, categories and places by frm12_btnAktuellClick, so the
// texts set here only stand until the first show.
TForm12::TForm12(QWidget* owner) : vcl::TForm(owner) {
    setObjectName("Form12");
    setCaption(QStringLiteral("Auswertung"));
    auto* g = new QGridLayout(this);
    int zeile = 0;
    auto label = [this](const char* name, const QString& text) {
        auto* l = Neu<vcl::TLabel>(this, QString::fromLatin1(name));
        l->setCaption(text);
        return l;
    };
    // Puts its widgets into the next free grid row, and a null pointer leaves its cell empty.
    // Controls over the full width are added directly and must advance `zeile` themselves, or the
    // next row would land on top of them.
    auto reihe = [&](QWidget* links, QWidget* rechts, QWidget* zusatz = nullptr) {
        if (links) g->addWidget(links, zeile, 0);
        if (rechts) g->addWidget(rechts, zeile, 1);
        if (zusatz) g->addWidget(zusatz, zeile, 2);
        ++zeile;
    };

    frm12_lblDatum1 = label("frm12_lblDatum1", QStringLiteral("Datum von:"));
    frm12_lblDatum2 = label("frm12_lblDatum2", QStringLiteral("Datum bis:"));
    frm12_edDatum1 = Neu<vcl::TEdit>(this, "frm12_edDatum1");
    frm12_edDatum2 = Neu<vcl::TEdit>(this, "frm12_edDatum2");
    for (vcl::TEdit* ed : {frm12_edDatum1, frm12_edDatum2}) {
        // Read-only stops typing but not setText, so the dates change only through code such as
        // the calendar and the settings. This keeps free text out of the date fields.
        ed->setReadOnly(true);
        ed->setText(QStringLiteral("01.01.2007"));
    }
    frm12_imgAuswahl = KlickBild(this, "frm12_imgAuswahl", QStringLiteral("Vorgegebene Zeitbereiche auswählen"),
                                 QStyle::SP_FileDialogListView);
    frm12_imgKalender1 = KlickBild(this, "frm12_imgKalender1", QStringLiteral("Datum auswählen"), QStyle::SP_ArrowDown);
    frm12_imgKalender2 = KlickBild(this, "frm12_imgKalender2", QStringLiteral("Datum auswählen"), QStyle::SP_ArrowDown);
    auto* datum1 = new QWidget(this);
    auto* h1 = new QHBoxLayout(datum1);
    h1->setContentsMargins(0, 0, 0, 0);
    h1->addWidget(frm12_edDatum1);
    h1->addWidget(frm12_imgKalender1);
    h1->addWidget(frm12_imgAuswahl);
    auto* datum2 = new QWidget(this);
    auto* h2 = new QHBoxLayout(datum2);
    h2->setContentsMargins(0, 0, 0, 0);
    h2->addWidget(frm12_edDatum2);
    h2->addWidget(frm12_imgKalender2);
    reihe(frm12_lblDatum1, datum1);
    reihe(frm12_lblDatum2, datum2);
    // The one calendar for both dates. It has a grid row of its own below them and stays hidden
    // until one of the two arrows opens it.
    frm12_kalKalender = Neu<QCalendarWidget>(this, "frm12_kalKalender");
    frm12_kalKalender->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    frm12_kalKalender->setLocale(QLocale(QLocale::German, QLocale::Germany));  // month and day names
    // ISO weeks begin on Monday, so the first column has to agree with the week numbers shown
    // beside it.
    frm12_kalKalender->setFirstDayOfWeek(Qt::Monday);
    frm12_kalKalender->hide();
    g->addWidget(frm12_kalKalender, zeile++, 1);

    frm12_cbUhr1 = Neu<vcl::TComboBox>(this, "frm12_cbUhr1", vcl::csDropDownList);
    frm12_cbUhr2 = Neu<vcl::TComboBox>(this, "frm12_cbUhr2", vcl::csDropDownList);
    reihe(label("frm12_lblUhr1", QStringLiteral("Uhrzeit von:")), frm12_cbUhr1);
    reihe(label("frm12_lblUhr2", QStringLiteral("Uhrzeit bis:")), frm12_cbUhr2);
    frm12_edNummer1 = Neu<vcl::TEdit>(this, "frm12_edNummer1");
    frm12_edNummer2 = Neu<vcl::TEdit>(this, "frm12_edNummer2");
    frm12_edNummer1->setText(QStringLiteral("0"));
    frm12_edNummer2->setText(QStringLiteral("999999999999999"));
    // Both number fields share one check and one key filter, because the check compares them and
    // colours both. The limit of 15 digits fits the largest default, fifteen nines, and stays
    // within what a double holds exactly. The handlers are attached after the default texts, so
    // setting those runs no check.
    for (vcl::TEdit* ed : {frm12_edNummer1, frm12_edNummer2}) {
        ed->setMaxLength(15);
        ed->OnChange = vcl::method(this, &TForm12::frm12_edNummer1Change);
        ed->OnKeyPress = [this](QObject* s, QChar& k) { frm12_edNummer1KeyPress(s, k); };
    }
    reihe(label("frm12_lblNummer1", QStringLiteral("Auftr.Nr. von:")), frm12_edNummer1);
    reihe(label("frm12_lblNummer2", QStringLiteral("Auftr.Nr. bis:")), frm12_edNummer2);

    frm12_cbStatus = Neu<vcl::TComboBox>(this, "frm12_cbStatus", vcl::csDropDownList);
    // The settings keep the index of the entry, not its text. Inserting or reordering entries
    // would change the meaning of a saved status; index 0 is the entry for all states.
    frm12_cbStatus->setItems({QStringLiteral("<Alle Statustexte auswerten>"), QStringLiteral("Erledigt"),
                              QStringLiteral("In Arbeit"), QStringLiteral("Offen"), QStringLiteral("Storniert"),
                              QStringLiteral("Teilerledigt"), QStringLiteral("Wartet"), QStringLiteral("Weitergeleitet"),
                              QStringLiteral("Gesperrt")});
    reihe(label("frm12_lblStatus", QStringLiteral("Status:")), frm12_cbStatus);
    frm12_edBetrifft = Neu<vcl::TEdit>(this, "frm12_edBetrifft");
    frm12_edAuftragTxt = Neu<vcl::TEdit>(this, "frm12_edAuftragTxt");
    frm12_edBetrifft->setMaxLength(25);
    frm12_edAuftragTxt->setMaxLength(25);
    reihe(label("frm12_lblBetrifft", QStringLiteral("Betrifft:")), frm12_edBetrifft);
    reihe(label("frm12_lblAuftragTxt", QStringLiteral("Auftragstext:")), frm12_edAuftragTxt);
    frm12_cbMeldeart = Neu<vcl::TComboBox>(this, "frm12_cbMeldeart", vcl::csDropDownList);
    frm12_cbKategorie = Neu<vcl::TComboBox>(this, "frm12_cbKategorie", vcl::csDropDownList);
    // Unlike the two lists above, this one accepts typed text, so a place that is missing from the
    // list can still be entered. That is why it is set and read as text and not by index.
    frm12_cbStandort = Neu<vcl::TComboBox>(this, "frm12_cbStandort", vcl::csDropDown);
    reihe(label("frm12_lblMeldeart", QStringLiteral("Meldungsart:")), frm12_cbMeldeart);
    reihe(label("frm12_lblKategorie", QStringLiteral("Kategorie:")), frm12_cbKategorie);
    reihe(label("frm12_lblStandort", QStringLiteral("Standort:")), frm12_cbStandort);

    frm12_chkAusgeblendet = Neu<vcl::TCheckBox>(this, "frm12_chkAusgeblendet");
    frm12_chkAusgeblendet->setCaption(QStringLiteral("Auch ausgeblendete Aufträge auswerten"));
    g->addWidget(frm12_chkAusgeblendet, zeile++, 0, 1, 3);
    frm12_chkZeitKonvert = Neu<vcl::TCheckBox>(this, "frm12_chkZeitKonvert");
    frm12_chkZeitKonvert->setCaption(QStringLiteral("Zeitangaben konvertieren:"));
    frm12_cbZeitKonvert = Neu<vcl::TComboBox>(this, "frm12_cbZeitKonvert", vcl::csDropDownList);
    // The index is what gets saved as ZeitKonvID: 0 for hours and minutes, 1 for minutes.
    frm12_cbZeitKonvert->setItems({QStringLiteral("...in Stunden:Minuten"), QStringLiteral("...in Minuten")});
    frm12_cbZeitKonvert->setEnabled(false);
    reihe(frm12_chkZeitKonvert, frm12_cbZeitKonvert);
    frm12_chkZeitSummen = Neu<vcl::TCheckBox>(this, "frm12_chkZeitSummen");
    frm12_chkZeitSummen->setCaption(QStringLiteral("Summenzeile anhängen"));
    frm12_chkZeitSummen->setEnabled(false);
    reihe(nullptr, frm12_chkZeitSummen);
    frm12_chkZeitKonvert->OnClick = vcl::method(this, &TForm12::frm12_chkZeitKonvertClick);
    // Both boxes share the handler, but it looks only at the conversion box. A click on the sum
    // box just sets the same enabled states again.
    frm12_chkZeitSummen->OnClick = vcl::method(this, &TForm12::frm12_chkZeitKonvertClick);

    frm12_cbErgebnis = Neu<vcl::TComboBox>(this, "frm12_cbErgebnis", vcl::csDropDownList);
    // The entries come from a shared function, and their index is the result kind kept in
    // iErgebnis. FormShow accepts 0 to 6.
    frm12_cbErgebnis->setItems(AuswertungsErgebnisArten());
    reihe(label("frm12_lblErgebnis", QStringLiteral("Ergebnis als:")), frm12_cbErgebnis);

    frm12_lblAuswertung = label("frm12_lblAuswertung", QStringLiteral("Informationsanzeige"));
    g->addWidget(frm12_lblAuswertung, zeile++, 0, 1, 3);
    // one column per field of the records, so that every output of the grid shows them all
    frm12_grdListe = Neu<vcl::TStringGrid>(this, "frm12_grdListe", feld::Anzahl, 2);
    frm12_grdListe->setFixedCols(0);
    frm12_grdListe->setFixedRows(1);
    frm12_grdListe->hide();
    g->addWidget(frm12_grdListe, zeile++, 0, 1, 3);
    frm12_proBalken = Neu<vcl::TProgressBar>(this, "frm12_proBalken");
    frm12_proBalken->hide();
    g->addWidget(frm12_proBalken, zeile++, 0, 1, 3);

    auto* knoepfe = new QHBoxLayout;
    frm12_btnStarten = Neu<vcl::TButton>(this, "frm12_btnStarten");
    frm12_btnStarten->setCaption(QStringLiteral("Auswertung &starten"));
    frm12_btnStarten->setDefault(true);
    frm12_btnStandard = Neu<vcl::TButton>(this, "frm12_btnStandard");
    frm12_btnStandard->setCaption(QStringLiteral("S&tandardvorgaben"));
    frm12_btnBeenden = Neu<vcl::TButton>(this, "frm12_btnBeenden");
    frm12_btnBeenden->setCaption(QStringLiteral("&Beenden"));
    frm12_btnAktuell = Neu<vcl::TButton>(this, "frm12_btnAktuell");
    frm12_btnAktuell->setCaption(QStringLiteral("Aktuell"));
    frm12_btnAktuell->hide();
    frm12_img_Hilfe = KlickBild(this, "frm12_img_Hilfe", QStringLiteral("Onlinehilfe"), QStyle::SP_DialogHelpButton);
    knoepfe->addWidget(frm12_img_Hilfe);
    // the main window's SQL search: it tests its own right and starts the editor on the order table
    auto* sqlSuche = KlickBild(this, "frm12_imgSQLSuche", QStringLiteral("Direkte SQL Suche..."), QStyle::SP_FileDialogStart);
    sqlSuche->OnClick = [](QObject* s) {
        // Form1 is looked up at the time of the click, not when the dialog is built.
        if (Form1) Form1->frm1_MenuDB_SQLSucheClick(s);
    };
    knoepfe->addWidget(sqlSuche);
    knoepfe->addStretch(1);
    knoepfe->addWidget(frm12_btnStandard);
    knoepfe->addWidget(frm12_btnStarten);
    knoepfe->addWidget(frm12_btnBeenden);
    g->addLayout(knoepfe, zeile++, 0, 1, 3);
    frm12_stbStatus = Neu<vcl::TStatusBar>(this, "frm12_stbStatus", 1);
    g->addWidget(frm12_stbStatus, zeile++, 0, 1, 3);

    frm12_btnStarten->OnClick = vcl::method(this, &TForm12::frm12_btnStartenClick);
    frm12_btnStandard->OnClick = vcl::method(this, &TForm12::frm12_btnStandardClick);
    frm12_btnBeenden->OnClick = vcl::method(this, &TForm12::frm12_btnBeendenClick);
    frm12_btnAktuell->OnClick = vcl::method(this, &TForm12::frm12_btnAktuellClick);
    frm12_img_Hilfe->OnClick = vcl::method(this, &TForm12::frm12_img_HilfeClick);
    frm12_imgAuswahl->OnClick = vcl::method(this, &TForm12::frm12_imgAuswahlClick);
    frm12_lblDatum1->OnClick = vcl::method(this, &TForm12::frm12_imgAuswahlClick);
    frm12_lblDatum2->OnClick = vcl::method(this, &TForm12::frm12_imgAuswahlClick);
    frm12_imgKalender1->OnClick = vcl::method(this, &TForm12::frm12_imgKalender1Click);
    frm12_imgKalender2->OnClick = vcl::method(this, &TForm12::frm12_imgKalender2Click);
    // The signal `clicked` comes from a mouse click on a day only. The setSelectedDate calls that
    // prepare the calendar do not raise it, so opening the calendar does not already count as a
    // choice.
    connect(frm12_kalKalender, &QCalendarWidget::clicked, this, [this] { frm12_kalKalenderClick(frm12_kalKalender); });
    frm12_cbUhr1->OnChange = vcl::method(this, &TForm12::frm12_cbUhr1Change);
    // the check colours both lists, so a change of either runs it
    frm12_cbUhr2->OnChange = vcl::method(this, &TForm12::frm12_cbUhr1Change);
    ListeSelbstZeichnen(frm12_cbErgebnis, [this](int i, QPainter* p, const QRect& r, bool s) {
        frm12_cbErgebnisDrawItem(i, p, r, s);
    });
    ListeSelbstZeichnen(frm12_cbStatus, [this](int i, QPainter* p, const QRect& r, bool s) {
        frm12_cbStatusDrawItem(i, p, r, s);
    });
    ListeSelbstZeichnen(frm12_cbMeldeart, [this](int i, QPainter* p, const QRect& r, bool s) {
        frm12_cbMeldeartDrawItem(i, p, r, s);
    });
}

// Changes only the members, not the controls; missing keys get the defaults given here. Ranges are
// not tested here: FormShow corrects iErgebnis, and frm12_btnAktuellClick corrects iStatus and
// iZeitKonvID.
void TForm12::EinstellungenLesen() {
    vcl::TIniFile ini(Form1->zIniDatei);
    iKoordX = ini.ReadInteger(kAuswertungAbschnitt, "KoordX", 10);
    iKoordY = ini.ReadInteger(kAuswertungAbschnitt, "KoordY", 10);
    zDatumVon = ini.ReadString(kAuswertungAbschnitt, "DatumVon", "01.01.2007");
    zDatumBis = ini.ReadString(kAuswertungAbschnitt, "DatumBis", common::ZeitStempel(2, "!!"));
    zUhrVon = ini.ReadString(kAuswertungAbschnitt, "UhrVon", "00:00");
    zUhrBis = ini.ReadString(kAuswertungAbschnitt, "UhrBis", "23:59");
    // The order numbers are stored as text, because 999999999999999 is far beyond a 32 bit integer
    // (2147483647).
    dNummerVon = Kommazahl(ini.ReadString(kAuswertungAbschnitt, "NummerVon", "0"));
    dNummerBis = Kommazahl(ini.ReadString(kAuswertungAbschnitt, "NummerBis", "999999999999999"));
    iStatus = ini.ReadInteger(kAuswertungAbschnitt, "Status", 0);
    zBetrifft = ini.ReadString(kAuswertungAbschnitt, "Betrifft", "");
    zAuftrText = ini.ReadString(kAuswertungAbschnitt, "AuftrText", "");
    zMeldungsart = ini.ReadString(kAuswertungAbschnitt, "Meldungsart", "");
    zKategorie = ini.ReadString(kAuswertungAbschnitt, "Kategorie", "");
    zStandort = ini.ReadString(kAuswertungAbschnitt, "Standort", "");
    oAlleAuftr = ini.ReadBool(kAuswertungAbschnitt, "AlleAuftr", false);
    iErgebnis = ini.ReadInteger(kAuswertungAbschnitt, "Ergebnis", 2);
    oZeitKonvert = ini.ReadBool(kAuswertungAbschnitt, "ZeitKonvert", true);
    iZeitKonvID = ini.ReadInteger(kAuswertungAbschnitt, "ZeitKonvID", 1);
    oZeitSummen = ini.ReadBool(kAuswertungAbschnitt, "ZeitSummen", true);
}

// Takes the inputs as they stand, including those marked red; a caller that must not run with them
// has to ask Rot first.
void TForm12::EinstellungenAusDialog() {
    zDatumVon = frm12_edDatum1->Text().trimmed();
    zDatumBis = frm12_edDatum2->Text().trimmed();
    zUhrVon = frm12_cbUhr1->Text();
    zUhrBis = frm12_cbUhr2->Text();
    dNummerVon = Kommazahl(frm12_edNummer1->Text());
    dNummerBis = Kommazahl(frm12_edNummer2->Text());
    // Without a selection the index is -1, which becomes 0 and so means all states.
    iStatus = std::max(0, frm12_cbStatus->ItemIndex());
    zBetrifft = frm12_edBetrifft->Text();
    zAuftrText = frm12_edAuftragTxt->Text();
    zMeldungsart = frm12_cbMeldeart->Text();
    zKategorie = frm12_cbKategorie->Text();
    zStandort = frm12_cbStandort->Text().trimmed();
    oAlleAuftr = frm12_chkAusgeblendet->Checked();
    oZeitKonvert = frm12_chkZeitKonvert->Checked();
    iZeitKonvID = frm12_cbZeitKonvert->ItemIndex();
    oZeitSummen = frm12_chkZeitSummen->Checked();
    iErgebnis = frm12_cbErgebnis->ItemIndex();
}

void TForm12::FormShow(QObject*) {
    EinstellungenLesen();
    // The time lists must be filled before frm12_btnAktuellClick runs at the end, since it looks
    // up the saved times in them.
    frm12_cbUhr1->setItems(UhrzeitenVon());
    frm12_cbUhr2->setItems(UhrzeitenBis());
    frm12_cbUhr1->setItemIndex(0);
    frm12_cbUhr2->setItemIndex(frm12_cbUhr2->ItemCount() - 1);
    move(iKoordX, iKoordY);
    frm12_stbStatus->Panels(0).setText(
        QStringLiteral(" Alle ") + Form1->frm1_stbStatus->Panels(1).Text() + QStringLiteral("     Im Reiter 'Liste' ") +
        Form1->frm1_stbStatus->Panels(2).Text().toLower());
    if (iErgebnis < 0 || iErgebnis > 6) iErgebnis = 0;
    // A tag of 1 on the menu item preselects kind 6 for this show. It is set after the saved value
    // was read and so overrides it, while FormClose leaves kind 6 out of the ini file, so the
    // user's own choice comes back next time.
    if (auto* normal = Form1->findComponent<vcl::TMenuItem>("frm1_MenuAuswertungNormal"))
        if (normal->takeTag() == 1) iErgebnis = 6;
    frm12_cbErgebnis->setItemIndex(iErgebnis);
    frm12_grdListe->setVisible(Form1->oDebug);
    // Has to come last: it copies the members into the controls, so every correction to them must
    // be done by then.
    frm12_btnAktuellClick(frm12_btnAktuell);
}

// Reloads the selection lists and writes the members into the controls. It never reads the
// controls first, so input that has not reached the members is replaced; callers must save what
// they want to keep, as frm12_btnStandardClick does with the dates.
void TForm12::frm12_btnAktuellClick(QObject*) {
    try {
        // Lives until the end of the try block, so it is already gone when the catch branch shows
        // its message.
        common::db::Sanduhr sanduhr;
        auto liste = [](vcl::TComboBox* cb, const QStringList& eintraege) {
            cb->Clear();
            // The blank first entry stands for no restriction. The index 0 set below for an empty
            // setting relies on it.
            cb->Add(QString());
            for (const QString& e : eintraege) cb->Add(e);
        };
        liste(frm12_cbMeldeart, ListenDatei(Form1->zKonfigPfad + "Meldungsart.dat"));
        liste(frm12_cbKategorie, ListenDatei(Form1->zKonfigPfad + "Kategorien.dat"));
        QStringList orte;
        if (Form3)
            if (auto* g = Form3->findComponent<vcl::TStringGrid>("frm3_grdK_Orte_Daten"))
                for (int r = 1; r < g->RowCount(); ++r) {
                    const QString ort = common::DateiPipe(common::kPipeLesen, 1, g->Cells(0, r), "!!");
                    // Duplicates are compared with case: "Halle" and "halle" would both stay and
                    // then sort next to each other.
                    if (!ort.isEmpty() && !orte.contains(ort)) orte << ort;
                }
        orte.sort(Qt::CaseInsensitive);
        frm12_cbStandort->Clear();
        for (const QString& o : orte) frm12_cbStandort->Add(o);

        frm12_edDatum1->setText(zDatumVon);
        frm12_edDatum2->setText(zDatumBis);
        const int von = KomboEintrag(frm12_cbUhr1, zUhrVon), bis = KomboEintrag(frm12_cbUhr2, zUhrBis);
        // A saved time that is not in the list, such as "08:15", falls back to the first start or
        // the last end time, which together span the whole day.
        frm12_cbUhr1->setItemIndex(von >= 0 ? von : 0);
        frm12_cbUhr2->setItemIndex(bis >= 0 ? bis : frm12_cbUhr2->ItemCount() - 1);
        frm12_edNummer1->setText(ZahlText(dNummerVon));
        frm12_edNummer2->setText(ZahlText(dNummerBis));
        // The nine entries allow 0 to 8. The member is corrected too, so that it agrees with the
        // list.
        if (iStatus < 0 || iStatus >= frm12_cbStatus->ItemCount()) iStatus = 0;
        frm12_cbStatus->setItemIndex(iStatus);
        frm12_edBetrifft->setText(zBetrifft);
        frm12_edAuftragTxt->setText(zAuftrText);
        // An empty setting selects the blank entry. A saved text that the file does not contain
        // gives -1 and not the blank entry.
        frm12_cbMeldeart->setItemIndex(zMeldungsart.isEmpty() ? 0 : KomboEintrag(frm12_cbMeldeart, zMeldungsart));
        frm12_cbKategorie->setItemIndex(zKategorie.isEmpty() ? 0 : KomboEintrag(frm12_cbKategorie, zKategorie));
        frm12_cbStandort->setText(zStandort);
        if (iZeitKonvID < 0 || iZeitKonvID > 1) iZeitKonvID = 1;
        frm12_chkAusgeblendet->setChecked(oAlleAuftr);
        frm12_chkZeitKonvert->setChecked(oZeitKonvert);
        frm12_chkZeitSummen->setChecked(oZeitSummen);
        frm12_cbZeitKonvert->setItemIndex(iZeitKonvID);
        // Set directly, so that the enabled states do not depend on whether setChecked raises
        // OnClick.
        frm12_cbZeitKonvert->setEnabled(oZeitKonvert);
        frm12_chkZeitSummen->setEnabled(oZeitKonvert);
        // The checks compare pairs, so they run once more when all fields are filled. With the
        // upper number still at 100, a new lower number 500 would count as wrong; once the upper
        // one is 900, this call clears both marks.
        frm12_cbUhr1Change(frm12_cbUhr1);
        frm12_edNummer1Change(frm12_edNummer1);
    } catch (const std::exception& e) {
        AuswertungFehler(e, "frm12_btnAktuellClick");
    }
}

void TForm12::frm12_btnStandardClick(QObject*) {
    try {
        // Resets the members and lets frm12_btnAktuellClick carry them into the controls, so the
        // marks are renewed along the way.
        zUhrVon = "00:00";
        zUhrBis = "23:59";
        dNummerVon = 0;
        dNummerBis = 999999999999999.0;
        iStatus = 0;
        zBetrifft.clear();
        zAuftrText.clear();
        zMeldungsart.clear();
        zKategorie.clear();
        zStandort.clear();
        oAlleAuftr = false;
        oZeitKonvert = true;
        iZeitKonvID = 1;
        // the dates stand as the user set them
        zDatumVon = frm12_edDatum1->Text();
        zDatumBis = frm12_edDatum2->Text();
        frm12_btnAktuellClick(frm12_btnAktuell);
        vcl::MsgBox(QStringLiteral("Alle Vorgaben bis auf Datum von-bis zurückgesetzt."), QStringLiteral("Information"),
                    vcl::mbOK | vcl::mbIconInformation);
    } catch (const std::exception& e) {
        AuswertungFehler(e, "frm12_btnStandardClick");
    }
}

void TForm12::FormClose(QObject*, vcl::CloseAction&) {
    // The controls are read first, because what follows writes the members only.
    EinstellungenAusDialog();
    vcl::TIniFile ini(Form1->zIniDatei);
    ini.WriteInteger(kAuswertungAbschnitt, "KoordX", x());
    ini.WriteInteger(kAuswertungAbschnitt, "KoordY", y());
    ini.WriteString(kAuswertungAbschnitt, "DatumVon", zDatumVon);
    ini.WriteString(kAuswertungAbschnitt, "DatumBis", zDatumBis);
    ini.WriteString(kAuswertungAbschnitt, "UhrVon", zUhrVon);
    ini.WriteString(kAuswertungAbschnitt, "UhrBis", zUhrBis);
    // Written with all digits, so that Kommazahl reads back exactly the same number.
    ini.WriteString(kAuswertungAbschnitt, "NummerVon", ZahlText(dNummerVon));
    ini.WriteString(kAuswertungAbschnitt, "NummerBis", ZahlText(dNummerBis));
    ini.WriteInteger(kAuswertungAbschnitt, "Status", iStatus);
    ini.WriteString(kAuswertungAbschnitt, "Betrifft", zBetrifft);
    ini.WriteString(kAuswertungAbschnitt, "AuftrText", zAuftrText);
    ini.WriteString(kAuswertungAbschnitt, "Meldungsart", zMeldungsart);
    ini.WriteString(kAuswertungAbschnitt, "Kategorie", zKategorie);
    ini.WriteString(kAuswertungAbschnitt, "Standort", zStandort);
    ini.WriteBool(kAuswertungAbschnitt, "AlleAuftr", oAlleAuftr);
    // Kind 6 is preselected through the menu item, and the key keeps its earlier value so that
    // this does not become the default.
    if (iErgebnis != 6) ini.WriteInteger(kAuswertungAbschnitt, "Ergebnis", iErgebnis);
    ini.WriteBool(kAuswertungAbschnitt, "ZeitKonvert", oZeitKonvert);
    ini.WriteInteger(kAuswertungAbschnitt, "ZeitKonvID", iZeitKonvID);
    ini.WriteBool(kAuswertungAbschnitt, "ZeitSummen", oZeitSummen);
    Tag = 0;
}

void TForm12::frm12_btnBeendenClick(QObject*) { Close(); }

// Format and sum line depend on the conversion, so both are locked without it. They keep their
// values while locked.
void TForm12::frm12_chkZeitKonvertClick(QObject*) {
    oZeitKonvert = frm12_chkZeitKonvert->Checked();
    frm12_cbZeitKonvert->setEnabled(oZeitKonvert);
    frm12_chkZeitSummen->setEnabled(oZeitKonvert);
}

// A widget that was never checked has no such property; the empty value reads as false and counts
// as not marked.
bool TForm12::Rot(QWidget* w) const { return w->property("rot").toBool(); }

// Within one day the from time must lie before the to time; over several days any
// pair of times spans a window. Times are compared as times, so half an hour passes.
void TForm12::frm12_cbUhr1Change(QObject*) {
    try {
        // An empty or unreadable text gives an invalid time. The comparison below then leaves it
        // out, and the missing selection alone marks the list.
        const QTime von = QTime::fromString(frm12_cbUhr1->Text(), "HH:mm");
        const QTime bis = QTime::fromString(frm12_cbUhr2->Text(), "HH:mm");
        QDate d1, d2;
        // If either date cannot be read, the stricter rule for one day applies. The order matters:
        // d1 and d2 are compared only after both were read.
        const bool einTag = !vcl::TryStrToDate(frm12_edDatum1->Text(), d1) ||
                            !vcl::TryStrToDate(frm12_edDatum2->Text(), d2) || d1 == d2;
        // On one day 08:30 to 08:00 is wrong, and so is 08:00 to 08:00, because the window would
        // have no length. Both lists turn red, as either of them can be the one to correct.
        const bool falsch = einTag && von.isValid() && bis.isValid() && von >= bis;
        Markieren(frm12_cbUhr1, falsch || frm12_cbUhr1->ItemIndex() < 0);
        Markieren(frm12_cbUhr2, falsch || frm12_cbUhr2->ItemIndex() < 0);
    } catch (const std::exception& e) {
        AuswertungFehler(e, "frm12_cbUhr1Change");
    }
}

void TForm12::frm12_edNummer1Change(QObject*) {
    try {
        const double von = Kommazahl(frm12_edNummer1->Text()), bis = Kommazahl(frm12_edNummer2->Text());
        Markieren(frm12_edNummer1, von > bis);
        // The upper number must also not be 0, which includes an empty field. So 200 to 100 marks
        // both fields, while 0 to 0 marks only the upper one.
        Markieren(frm12_edNummer2, !(bis >= von && bis != 0));
    } catch (const std::exception& e) {
        AuswertungFehler(e, "frm12_edNummer1Change");
    }
}

void TForm12::frm12_edNummer1KeyPress(QObject*, QChar& Key) {
    // Codes below 20 pass, among them backspace (8) and enter (13); from there on only the digits
    // do, so neither a sign nor a decimal point can be typed. Setting the key to the null
    // character is the VCL way to swallow it.
    if (Key.unicode() >= 20 && (Key < u'0' || Key > u'9')) Key = QChar();
}

void TForm12::frm12_imgAuswahlClick(QObject*) {
    if (auto* pop = Form1->findChild<vcl::TPopupMenu*>("frm1_popAuswahl")) {
        // The popup belongs to the main window and serves several targets; 12 names this dialog
        // and must be set before the menu opens. If the popup has not been made yet, the click
        // does nothing.
        pop->Tag = 12;
        pop->Popup(QCursor::pos().x(), QCursor::pos().y());
    }
}

void TForm12::frm12_imgKalender1Click(QObject*) {
    try {
        QDate d;
        if (!vcl::TryStrToDate(frm12_edDatum1->Text(), d)) d = vcl::Now().date();
        // Both arrows are locked while the calendar is open, since iKalenderTag can name only one
        // field. The click on a day unlocks them again.
        frm12_imgKalender1->setEnabled(false);
        frm12_imgKalender2->setEnabled(false);
        iKalenderTag = 1;
        // Must come before the selection, because the calendar moves an earlier date up to its
        // minimum. Opening it for the end date may have left a later minimum: with 15.03. still
        // set, a start date of 01.02. could not be selected.
        frm12_kalKalender->setMinimumDate(QDate(2007, 1, 1));
        frm12_kalKalender->setSelectedDate(d);
        frm12_kalKalender->show();
    } catch (const std::exception& e) {
        AuswertungFehler(e, "frm12_imgKalender1Click");
    }
}

void TForm12::frm12_imgKalender2Click(QObject*) {
    try {
        QDate von, bis;
        if (!vcl::TryStrToDate(frm12_edDatum1->Text(), von)) von = QDate(2007, 1, 1);
        // An unreadable end date, or one before the start, opens the calendar on the start date.
        if (!vcl::TryStrToDate(frm12_edDatum2->Text(), bis) || bis < von) bis = von;
        frm12_imgKalender1->setEnabled(false);
        frm12_imgKalender2->setEnabled(false);
        iKalenderTag = 2;
        // The start date is the lower limit, so an end date before it cannot be picked here.
        frm12_kalKalender->setMinimumDate(von);
        frm12_kalKalender->setSelectedDate(bis);
        frm12_kalKalender->show();
    } catch (const std::exception& e) {
        AuswertungFehler(e, "frm12_imgKalender2Click");
    }
}

void TForm12::frm12_kalKalenderClick(QObject*) {
    try {
        const QString datum = vcl::FormatDateTime("dd.mm.yyyy", QDateTime(frm12_kalKalender->selectedDate(), QTime()));
        // The tag was set when the calendar was opened; a value other than 2 means the start date.
        if (iKalenderTag == 2) frm12_edDatum2->setText(datum);
        else frm12_edDatum1->setText(datum);
        QDate von, bis;
        // A start date chosen after the end date pulls the end date along: with 10.05. as the new
        // start and 01.05. as the end, both become 10.05.
        if (vcl::TryStrToDate(frm12_edDatum1->Text(), von) && vcl::TryStrToDate(frm12_edDatum2->Text(), bis) && bis < von)
            frm12_edDatum2->setText(frm12_edDatum1->Text());
        frm12_imgKalender1->setEnabled(true);
        frm12_imgKalender2->setEnabled(true);
        frm12_kalKalender->hide();
        // The new date can turn a span of several days into a single day or the reverse, which
        // changes whether the two times are allowed.
        frm12_cbUhr1Change(frm12_cbUhr1);
    } catch (const std::exception& e) {
        AuswertungFehler(e, "frm12_kalKalenderClick");
    }
}

void TForm12::frm12_img_HilfeClick(QObject*) { common::HilfeFunktion(1, 0, QStringLiteral("Dialog Auswertung")); }

void TForm12::frm12_cbErgebnisDrawItem(int Index, QPainter* Canvas, const QRect& Rect, bool Selected) {
    try {
        if (!Canvas || Index < 0 || Index >= frm12_cbErgebnis->ItemCount()) return;
        const QString item = frm12_cbErgebnis->Item(Index);
        Canvas->fillRect(Rect, vcl::toQColor(0xEEFFFF));
        // the number in silver, the kind beside it
        Canvas->setPen(vcl::toQColor(vcl::clSilver));
        // The first two characters of an entry hold its number, the rest its name. Drawing them at
        // fixed offsets of 5 and 35 pixels lines the names up whatever the width of the number.
        Canvas->drawText(Rect.adjusted(5, 0, 0, 0), kEinzeilig, item.left(2).trimmed());
        Canvas->setPen(vcl::toQColor(frm12_cbErgebnis->isEnabled() ? vcl::clBlue : vcl::clSilver));
        Canvas->drawText(Rect.adjusted(35, 0, 0, 0), kEinzeilig, item.mid(2).trimmed());
        if (Selected) RoterRahmen(Canvas, Rect);
    } catch (const std::exception& e) {
        AuswertungFehler(e, "frm12_cbErgebnisDrawItem");
    }
}

void TForm12::frm12_cbStatusDrawItem(int Index, QPainter* Canvas, const QRect& Rect, bool Selected) {
    try {
        if (!Canvas || Index < 0 || Index >= frm12_cbStatus->ItemCount()) return;
        const QString item = frm12_cbStatus->Item(Index);
        // Looked up by text and not by Index, because the list starts with the entry for all
        // states: "In Arbeit" has index 2 here but position 1.
        const int pos = StatusTexte(kStatusPosition, 0, item);
        // These colours stay for an entry whose position lies outside 0 to 7.
        int grund = 0xEEEEEE, schrift = vcl::clBlack;
        if (pos >= 0 && pos <= 7) {
            grund = StatusTexte(kStatusHintergrund, 0, item);
            // white on the dark states "In Arbeit", "Offen", "Wartet", "Gesperrt"
            if (pos == 1 || pos == 2 || pos == 5 || pos == 7) schrift = vcl::clWhite;
        }
        Canvas->fillRect(Rect, vcl::toQColor(grund));
        Canvas->setPen(vcl::toQColor(schrift));
        Canvas->drawText(Rect, kEinzeilig, item);
        // the state colours leave no room for a highlight: the chosen item is framed as in the other lists
        if (Selected) RoterRahmen(Canvas, Rect);
    } catch (const std::exception& e) {
        AuswertungFehler(e, "frm12_cbStatusDrawItem");
    }
}

void TForm12::frm12_cbMeldeartDrawItem(int Index, QPainter* Canvas, const QRect& Rect, bool Selected) {
    try {
        if (!Canvas || Index < 0 || Index >= frm12_cbMeldeart->ItemCount()) return;
        const QString item = frm12_cbMeldeart->Item(Index);
        const bool an = frm12_cbMeldeart->isEnabled();
        Canvas->fillRect(Rect, vcl::toQColor(an ? 0xEEFFEE : 0xEEEEEE));
        const int bild = MeldungsartBild(item);
        // Without a picture only the text is drawn. It starts at the same offset of 30 pixels, so
        // the entries stay aligned.
        if (bild >= 0 && Form1 && Form1->frm1_imgSymboleS) {
            vcl::TImageList* bilder = Form1->frm1_imgSymboleS;
            // Centres the picture in the row: with a row of 20 and a picture of 16 pixels it
            // starts 2 pixels below the top edge.
            bilder->Draw(Canvas, Rect.left() + 2, Rect.top() + (Rect.height() - bilder->Height()) / 2, bild);
        }
        Canvas->setPen(vcl::toQColor(an ? vcl::clGreen : vcl::clGray));
        Canvas->drawText(Rect.adjusted(30, 0, 0, 0), kEinzeilig, item);
        if (Selected) RoterRahmen(Canvas, Rect);
    } catch (const std::exception& e) {
        AuswertungFehler(e, "frm12_cbMeldeartDrawItem");
    }
}

}  // namespace kortavel
