// The employee dialog: its components and the rules every page shares.
#include "orders/config/mitarbeiterdialog.h"

#include <QHBoxLayout>
#include <QPixmap>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_oeffner.h"
#include "orders/config/mitarbeiterdialog_intern.h"
#include "orders/orders/mitarbeitertabelle.h"
#include "platform/rollflaeche.h"
#include "platform/components_extctrls.h"
#include "platform/services.h"

namespace kortavel {

// Keeps the order of the value and the first spelling of a repeated name. The names Lager, lager
// and <unbekannt> therefore give Lager alone.
QStringList ZuordnungNamen(const QString& wert) {
    QStringList namen;
    for (const QString& name : MitarbeiterNamen(wert)) {
        // a placeholder such as "<unbekannt>" names nobody
        if (name.contains(QStringLiteral("unbekannt"), Qt::CaseInsensitive)) continue;
        if (NamenIndex(namen, name) < 0) namen.append(name);
    }
    return namen;
}

// Puts a list of names back into one text, joined by " / ". An empty list gives an empty text, and
// a single name stands without a separator.
QString ZuordnungWert(const QStringList& namen) { return namen.join(QStringLiteral(" / ")); }

// Compares whole names without regard to case and returns the first match, or -1. ZuordnungNamen
// relies on the -1 to recognise a name it has not taken yet.
int NamenIndex(const QStringList& namen, const QString& name) {
    for (int i = 0; i < namen.size(); ++i)
        if (namen.at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Translates the mode number into the settings of the dialog. A case sets just what differs; the
// other members keep the defaults of DialogModus. Modes 2 and 6 and modes 3 and 7 share a case and
// are told apart after the switch.
DialogModus ModusVon(int modus) {
    DialogModus m;
    // The caption for viewing applies to the known modes except 0, which replaces it. An unknown
    // mode clears it.
    m.eingabeCaption = QStringLiteral("Anzeige");
    switch (modus) {
    case 0:
        m.okCaption = QStringLiteral("Liste");
        m.eingabeCaption = QStringLiteral("Eingabe");
        m.eingabeBild = 61;
        m.verwalten = true;
        m.zuordnen = true;
        m.recht = 8;
        break;
    case 1:
        m.okCaption = QStringLiteral("Liste");
        m.ersteSeite = 3;
        m.recht = 14;
        break;
    case 2:
    case 6:
        m.okCaption = QStringLiteral("Zuordnen");
        m.zuordnen = true;
        break;
    case 3:
    case 7:
        m.okCaption = QStringLiteral("Annahme");
        m.zuordnen = true;
        break;
    case 4:
        m.okCaption = QStringLiteral("Liste");
        m.okAktiv = false;
        m.ersteSeite = 2;
        break;
    case 5:
        m.okCaption = QStringLiteral("Liste");
        break;
    case 8:
        m.okCaption = QStringLiteral("Zurück");
        break;
    default:
        m.okCaption = QString::number(modus) + QStringLiteral("???");
        m.eingabeCaption.clear();
        break;
    }
    // Modes 2 and 3 get the target field 6 and 7, which are also the numbers of the two modes
    // sharing their cases. Modes 6 and 7 set the option flag instead and leave the target field at
    // its default.
    if (modus == 2 || modus == 3) m.zielFeld = modus + 4;
    if (modus == 6 || modus == 7) m.option = true;
    return m;
}

namespace form10 {

// Built once and shared by later calls. Field n has its title at index n - 1: "Per Email" is at
// index 14 and is field 15. The order has to agree with kBreiten and with the field numbers in
// IstFlag.
const QStringList& Titel() {
    static const QStringList titel = {
        "Gruppe/Team", "Name",        "Abteilung",  "Funktion",      "Standort",     "Telefon",
        "Fax",         "Mobil",       "PSA",        "Email",         "Arbeitszeit",  "Eintrittsdatum",
        "Austrittsdatum", "Bemerkung", "Per Email", "Drucken",      "Info an PC",   "PC",
        "Mit Sound",   "Sounddatei",  "HTML Ausgabe", "HTML Datei",  "AuftragNr. von", "AuftragNr. bis"};
    return titel;
}

// Entry 0 is the fixed first column and entry n is field n, so this table has one entry more than
// Titel(). The width 0 at 17 and 18 hides "Info an PC" and "PC" in the list, the same two fields
// the input grid hides.
const int kBreiten[kFelder + 1] = {35,  200, 150, 150, 100, 100, 75,  75, 75, 50, 100, 75, 100,
                                   100, 100, 65,  65,  0,   0,   65,  100, 65, 100, 135, 135};

// These field numbers count from 1 and stand for "Per Email", "Drucken", "Info an PC", "Mit Sound"
// and "HTML Ausgabe". Inserting a title before one of them would shift the numbers.
bool IstFlag(int n) { return n == 15 || n == 16 || n == 17 || n == 19 || n == 21; }

// Any whole number other than 0 counts as set, so "1" and " -1 " are set, while "0", an empty text
// and a word such as "ja" are not.
bool FlagGesetzt(const QString& wert) {
    bool ok = false;
    const int v = wert.trimmed().toInt(&ok);
    return ok && v != 0;
}

// The same test ZuordnungNamen uses to leave out placeholders; the word may stand anywhere in the
// name and in any case.
bool IstGrundeintrag(const QString& name) { return name.contains(QStringLiteral("unbekannt"), Qt::CaseInsensitive); }

vcl::TButton* Knopf(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
    auto* b = new vcl::TButton(parent);
    b->setName(QString::fromLatin1(name));
    b->setCaption(caption);
    b->setHint(hint);
    // Without this a focused button could take over the default role in a dialog, and Enter would
    // press it instead of frm10_btnOK or, during a search, frm10_btn1_Suchen.
    b->setAutoDefault(false);
    // a button may give up its usual width down to its text, so that the dialog fits a small screen
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(QString(caption).remove(u'&')) + 16);
    return b;
}

// Entry 0 becomes a heading, so the first option passed in has index 1. The click handlers of the
// three pages have to count from there. The list starts hidden and is switched by the options
// button of its page.
vcl::TCheckListBox* OptionenListe(QWidget* parent, const char* name, const QStringList& eintraege) {
    auto* l = new vcl::TCheckListBox(parent);
    l->setName(QString::fromLatin1(name));
    l->setItems(QStringList{QStringLiteral("     Optionen:")} + eintraege);
    l->setHeader(0, true);
    l->setMaximumWidth(260);
    l->hide();
    return l;
}

}  // namespace form10

using namespace form10;

// Builds the frame first: progress bar, pages and buttons side by side, with the status bar below.
// The page methods come after that, because they put their controls onto the sheets created here.
TForm10::TForm10(QWidget* owner) : vcl::TForm(owner) {
    setObjectName("Form10");
    setCaption(QStringLiteral("Mitarbeiterverwaltung"));
    resize(900, 600);
    auto* fenster = new QVBoxLayout(this);
    auto* haupt = new QHBoxLayout;
    fenster->addLayout(haupt, 1);
    // the status bar names the configuration folder; a click opens it
    auto* status = new vcl::TStatusBar(this, 1);
    status->setName(QStringLiteral("frm10_stbStatus"));
    status->setFixedHeight(20);
    status->setCursor(Qt::PointingHandCursor);
    // The path is looked up at the moment of the click, so a folder set after the dialog was built
    // is used. Without a main window or a path the click does nothing.
    status->OnClick = [](QObject*) {
        if (Form1 && !Form1->zKonfigPfad.isEmpty()) OeffnenOderMelden(Form1->zKonfigPfad);
    };
    fenster->addWidget(status);
    frm10_proBalken = new vcl::TProgressBar(this);
    frm10_proBalken->setName("frm10_proBalken");
    frm10_proBalken->setOrientation(Qt::Vertical);
    frm10_proBalken->setTextVisible(false);
    frm10_proBalken->setBarColor(vcl::clRed);
    frm10_proBalken->setFixedWidth(12);
    haupt->addWidget(frm10_proBalken);

    frm10_tabReiter = new vcl::TPageControl(this);
    frm10_tabReiter->setName("frm10_tabReiter");
    haupt->addWidget(frm10_tabReiter, 1);
    // The order of creation gives the page numbers: Liste is 0, Eingabe 1, Userordner 2 and
    // Statistik 3. Code that addresses a page by number depends on this order.
    frm10_tabListe = new vcl::TTabSheet(frm10_tabReiter, QStringLiteral("Liste"));
    frm10_tabListe->setName("frm10_tabListe");
    frm10_tabEingabe = new vcl::TTabSheet(frm10_tabReiter, QStringLiteral("Eingabe"));
    frm10_tabEingabe->setName("frm10_tabEingabe");
    frm10_tabUser = new vcl::TTabSheet(frm10_tabReiter, QStringLiteral("Userordner"));
    frm10_tabUser->setName("frm10_tabUser");
    frm10_tabStatistik = new vcl::TTabSheet(frm10_tabReiter, QStringLiteral("Statistik"));
    frm10_tabStatistik->setName("frm10_tabStatistik");

    auto* knoepfe = new QVBoxLayout;
    frm10_btnOK = new vcl::TButton(this);
    frm10_btnOK->setName("frm10_btnOK");
    frm10_btnOK->setCaption(QStringLiteral("&OK"));
    // frm10_btnOK answers Enter in the normal state. The search field on the list page takes this
    // role away while it has the focus and gives it back afterwards.
    frm10_btnOK->setDefault(true);
    frm10_btnOK->OnClick = vcl::method(this, &TForm10::frm10_btnOKClick);
    frm10_btnAbbrechen = new vcl::TButton(this);
    frm10_btnAbbrechen->setName("frm10_btnAbbrechen");
    frm10_btnAbbrechen->setCaption(QStringLiteral("&Beenden"));
    frm10_btnAbbrechen->setAutoDefault(false);
    frm10_btnAbbrechen->OnClick = vcl::method(this, &TForm10::frm10_btnAbbrechenClick);
    knoepfe->addWidget(frm10_btnOK);
    knoepfe->addWidget(frm10_btnAbbrechen);
    knoepfe->addStretch(1);
    haupt->addLayout(knoepfe);

    // The two timers have their own handlers and different intervals, 250 for the start and 100
    // for the input page.
    frm10_tmrStart = new vcl::TTimer(this, 250);
    frm10_tmrStart->setName("frm10_tmrStart");
    frm10_tmrStart->OnTimer = vcl::method(this, &TForm10::frm10_tmrStartTimer);
    frm10_tmrEingabe = new vcl::TTimer(this, 100);
    frm10_tmrEingabe->setName("frm10_tmrEingabe");
    frm10_tmrEingabe->OnTimer = vcl::method(this, &TForm10::frm10_tmrEingabeTimer);

    // The sheets, the buttons and the timers exist by now, so the pages can connect to them. The
    // handlers set inside read the members when they run, not when they are set.
    SeiteListeAnlegen();
    SeiteEingabeAnlegen();
    SeiteUserAnlegen();
    SeiteStatistikAnlegen();
    AusgabeBilderAnlegen(*this);
    // a screen smaller than the controls need scrolls them
    vcl::InhaltRollbar(this);
}

// The page has two halves: groups and assigned employees on the left, search line, count, list and
// debug controls on the right. Several handlers use controls that are created further down; this
// works because they run on user actions, after the page is complete.
void TForm10::SeiteListeAnlegen() {
    auto* zeile = new QHBoxLayout(frm10_tabListe);

    // group list and assigned employees, beside the list in the modes that assign
    auto* links = new QVBoxLayout;
    links->setContentsMargins(0, 0, 0, 0);
    // the splitter between the groups and the assigned employees keeps the groups at least 90 high
    auto* teiler = new QSplitter(Qt::Vertical, frm10_tabListe);
    teiler->setObjectName(QStringLiteral("frm10_splSplitter"));
    // Neither half can be dragged shut, so the group choice and the assigned names both stay
    // reachable.
    teiler->setChildrenCollapsible(false);
    frm10_panGruppe = new vcl::TPanel(frm10_tabListe);
    frm10_panGruppe->setName("frm10_panGruppe");
    auto* gruppe = new QVBoxLayout(frm10_panGruppe);
    frm10_cb1_Gruppen = new vcl::TComboBox(frm10_panGruppe);
    frm10_cb1_Gruppen->setName("frm10_cb1_Gruppen");
    frm10_cb1_Gruppen->setSorted(true);
    // Text typed into the box is not added to its entries by Enter, so the choices remain the ones
    // the program put in.
    frm10_cb1_Gruppen->setInsertPolicy(QComboBox::NoInsert);
    frm10_cb1_Gruppen->OnChange = vcl::method(this, &TForm10::frm10_cb1_GruppenChange);
    frm10_cb1_Gruppen->OnDblClick = vcl::method(this, &TForm10::frm10_cb1_GruppenDblClick);
    gruppe->addWidget(frm10_cb1_Gruppen);
    gruppe->addStretch(1);
    frm10_panGruppe->setMinimumHeight(kMinGruppe);
    teiler->addWidget(frm10_panGruppe);

    frm10_panSplitter = new vcl::TPanel(frm10_tabListe);
    frm10_panSplitter->setName("frm10_panSplitter");
    auto* zuordnung = new QVBoxLayout(frm10_panSplitter);
    frm10_lbl1_Zuordnungen = new vcl::TLabel(frm10_panSplitter);
    frm10_lbl1_Zuordnungen->setName("frm10_lbl1_Zuordnungen");
    frm10_lbl1_Zuordnungen->setCaption(QStringLiteral("Zugeordnete Mitarbeiter (0):"));
    zuordnung->addWidget(frm10_lbl1_Zuordnungen);
    frm10_lb1_Mitarbeiter = new vcl::TListBox(frm10_panSplitter);
    frm10_lb1_Mitarbeiter->setName("frm10_lb1_Mitarbeiter");
    frm10_lb1_Mitarbeiter->OnDblClick = vcl::method(this, &TForm10::frm10_lb1_MitarbeiterDblClick);
    zuordnung->addWidget(frm10_lb1_Mitarbeiter, 1);
    auto* bilder = new QHBoxLayout;
    frm10_img1_ListeEinfuegen = Knopf(frm10_panSplitter, "frm10_img1_ListeEinfuegen", "+", "Aktuellen Mitarbeiter zuordnen");
    frm10_img1_ListeAlleEin = Knopf(frm10_panSplitter, "frm10_img1_ListeAlleEin", "++", "Alle Mitarbeiter zuordnen");
    frm10_img1_ListeEntfernen =
        Knopf(frm10_panSplitter, "frm10_img1_ListeEntfernen", "-", "Mitarbeiter aus Zuordnung entfernen");
    frm10_img1_ListeLeeren =
        Knopf(frm10_panSplitter, "frm10_img1_ListeLeeren", "--", "Alle Mitarbeiter aus der Zuordnung entfernen");
    frm10_img1_ListeEinfuegen->OnClick = vcl::method(this, &TForm10::frm10_img1_ListeEinfuegenClick);
    frm10_img1_ListeAlleEin->OnClick = vcl::method(this, &TForm10::frm10_img1_ListeAlleEinClick);
    frm10_img1_ListeEntfernen->OnClick = vcl::method(this, &TForm10::frm10_img1_ListeEntfernenClick);
    frm10_img1_ListeLeeren->OnClick = vcl::method(this, &TForm10::frm10_img1_ListeLeerenClick);
    // The order in this list is the order of the buttons from left to right.
    for (auto* b : {frm10_img1_ListeEinfuegen, frm10_img1_ListeAlleEin, frm10_img1_ListeEntfernen, frm10_img1_ListeLeeren})
        bilder->addWidget(b);
    zuordnung->addLayout(bilder);
    frm10_btn1_AktuellZ = Knopf(frm10_panSplitter, "frm10_btn1_AktuellZ", QStringLiteral("Aktuell"),
                                QStringLiteral("Zugeordnete Mitarbeiter neu einlesen"));
    frm10_btn1_AktuellZ->OnClick = vcl::method(this, &TForm10::frm10_btn1_AktuellZClick);
    // Hidden at first but already in the layout, so it can be shown later without rearranging the
    // panel.
    frm10_btn1_AktuellZ->hide();
    zuordnung->addWidget(frm10_btn1_AktuellZ);
    teiler->addWidget(frm10_panSplitter);
    // When the window grows, the extra height goes to the assigned employees, the second half of
    // the splitter, and not to the group box.
    teiler->setStretchFactor(1, 1);
    links->addWidget(teiler, 1);
    // Records the height of the upper half as the user drags the handle. The lower bound
    // kMinGruppe also covers an empty size list, where value(0) gives 0. In debug mode the number
    // appears in the title bar.
    QObject::connect(teiler, &QSplitter::splitterMoved, this, [this, teiler](int, int) {
        lzEinst.splitter = std::max(kMinGruppe, teiler->sizes().value(0));
        if (Form1 && Form1->oDebug) setCaption("Splitter iSplit: " + QString::number(lzEinst.splitter));
    });
    auto* linksRahmen = new QWidget(frm10_tabListe);
    linksRahmen->setObjectName("frm10_panLinks");
    linksRahmen->setLayout(links);
    // 205 wide where there is room; on a small or scaled screen it gives way before the list's commands
    linksRahmen->setMinimumWidth(150);
    linksRahmen->setMaximumWidth(205);
    zeile->addWidget(linksRahmen);

    auto* rechts = new QVBoxLayout;
    auto* kopf = new QHBoxLayout;
    kopf->addStretch(1);
    frm10_ed1_Suche = new vcl::TEdit(frm10_tabListe);
    frm10_ed1_Suche->setName("frm10_ed1_Suche");
    // room for a name however narrow the window or the mode's extra controls make the row
    frm10_ed1_Suche->setMinimumWidth(frm10_ed1_Suche->fontMetrics().horizontalAdvance(QStringLiteral("Mustermann, Max")) + 12);
    // An empty search text disables the button. The list is redrawn at each change because
    // ListeZeichnen draws its cells itself and would otherwise keep the look of the former text.
    frm10_ed1_Suche->OnChange = [this](QObject*) {
        frm10_btn1_Suchen->setEnabled(!frm10_ed1_Suche->Text().isEmpty());
        frm10_grd1_Liste->Repaint();
    };
    // While the search field has the focus, Enter starts the search instead of closing with OK.
    // The old default is cleared before the new one is set, and OnExit does the reverse in the
    // same manner.
    frm10_ed1_Suche->OnEnter = [this](QObject*) {
        frm10_btnOK->setDefault(false);
        frm10_btn1_Suchen->setDefault(true);
    };
    frm10_ed1_Suche->OnExit = [this](QObject*) {
        frm10_btn1_Suchen->setDefault(false);
        frm10_btnOK->setDefault(true);
    };
    kopf->addWidget(frm10_ed1_Suche);
    frm10_btn1_Suchen = Knopf(frm10_tabListe, "frm10_btn1_Suchen", QStringLiteral("&Suchen"), QString());
    // Matches the empty search field at the start; from then on OnChange keeps the state up to
    // date.
    frm10_btn1_Suchen->setEnabled(false);
    frm10_btn1_Suchen->OnClick = vcl::method(this, &TForm10::frm10_btn1_SuchenClick);
    kopf->addWidget(frm10_btn1_Suchen);
    frm10_chk1_GrKlein = new vcl::TCheckBox(frm10_tabListe);
    frm10_chk1_GrKlein->setName("frm10_chk1_GrKlein");
    frm10_chk1_GrKlein->setCaption(QStringLiteral("Gross-/&Klein"));
    // The choice goes into lzEinst, and the list is redrawn so that it follows the new setting at
    // once.
    frm10_chk1_GrKlein->OnClick = [this](QObject*) {
        lzEinst.grossKl = frm10_chk1_GrKlein->Checked();
        frm10_grd1_Liste->Repaint();
    };
    kopf->addWidget(frm10_chk1_GrKlein);
    frm10_img1_PoolNr = Knopf(frm10_tabListe, "frm10_img1_PoolNr", QStringLiteral("Pool"),
                              QStringLiteral("Aktuelle Auftragsnummern anzeigen"));
    frm10_img1_PoolNr->OnClick = vcl::method(this, &TForm10::frm10_img1_PoolNrClick);
    kopf->addWidget(frm10_img1_PoolNr);
    frm10_img1_Optionen =
        Knopf(frm10_tabListe, "frm10_img1_Optionen", QStringLiteral("Einstellungen"), QStringLiteral("Einstellungen"));
    // frm10_clb1_Optionen is created further down in this method. The handler captures the dialog
    // and not the control, so it finds the finished list when clicked.
    frm10_img1_Optionen->OnClick = [this](QObject*) { frm10_clb1_Optionen->setVisible(!frm10_clb1_Optionen->Visible()); };
    kopf->addWidget(frm10_img1_Optionen);
    rechts->addLayout(kopf);
    // the count heads the list on a line of its own: beside the search controls there
    // was no room for it on any screen
    frm10_lbl1_Info = new vcl::TLabel(frm10_tabListe);
    frm10_lbl1_Info->setName("frm10_lbl1_Info");
    frm10_lbl1_Info->setCaption(QStringLiteral("Mitarbeiterdaten (0):"));
    rechts->addWidget(frm10_lbl1_Info);

    auto* gitter = new QHBoxLayout;
    // Column n shows field n and column 0 is the fixed one on the left. The grid starts with the
    // title row and one empty row beneath it.
    frm10_grd1_Liste = new vcl::TStringGrid(frm10_tabListe, kFelder + 1, 2);
    frm10_grd1_Liste->setName("frm10_grd1_Liste");
    frm10_grd1_Liste->setFixedRows(1);
    frm10_grd1_Liste->setFixedCols(1);
    frm10_grd1_Liste->setRowSelect(true);
    // With the default drawing off, what appears in a cell is the work of ListeZeichnen, including
    // the titles and the selection.
    frm10_grd1_Liste->DefaultDrawing = false;
    frm10_grd1_Liste->setDefaultRowHeight(20);
    // A width of 0 hides a column but keeps its number, so field and column numbers stay equal
    // across the whole grid.
    for (int c = 0; c <= kFelder; ++c) frm10_grd1_Liste->setColWidth(c, kBreiten[c]);
    frm10_grd1_Liste->OnDrawCell = [this](int c, int r, QPainter* p, const QRect& rect, bool sel) {
        ListeZeichnen(c, r, p, rect, sel);
    };
    // The handler receives "can" by reference and may refuse the change of row through it.
    frm10_grd1_Liste->OnSelectCell = [this](int c, int r, bool& can) { frm10_grd1_ListeSelectCell(c, r, can); };
    frm10_grd1_Liste->OnDblClick = vcl::method(this, &TForm10::frm10_grd1_ListeDblClick);
    // a click on a title from column 3 on redraws the list
    frm10_grd1_Liste->OnMouseUp = [this](QObject*, Qt::MouseButton taste, Qt::KeyboardModifiers, int x, int y) {
        int spalte = -1, zeile = -1;
        if (taste == Qt::LeftButton && frm10_grd1_Liste->MouseToCell(x, y, spalte, zeile) && zeile == 0 && spalte >= 3)
            frm10_grd1_Liste->Repaint();
    };
    gitter->addWidget(frm10_grd1_Liste, 1);
    // The four options have the indexes 1 to 4 after the heading, in the order given here.
    frm10_clb1_Optionen = OptionenListe(frm10_tabListe, "frm10_clb1_Optionen",
                                        {QStringLiteral("Gruppen/Teams einfärben"), QStringLiteral("Rahmen für jede Zeile zeichnen"),
                                         QStringLiteral("Rahmen für jede Spalte zeichnen"),
                                         QStringLiteral("Mit Doppelklick autom. eintragen")});
    frm10_clb1_Optionen->OnClickCheck = vcl::method(this, &TForm10::frm10_clb1_OptionenClickCheck);
    gitter->addWidget(frm10_clb1_Optionen);
    rechts->addLayout(gitter, 1);

    // below the list, in debug mode only
    auto* debug = new QHBoxLayout;
    frm10_btn1_Aktuell = Knopf(frm10_tabListe, "frm10_btn1_Aktuell", QStringLiteral("Aktualisieren"),
                               QStringLiteral("Mitarbeiterliste neu einlesen"));
    frm10_btn1_Aktuell->OnClick = vcl::method(this, &TForm10::frm10_btn1_AktuellClick);
    frm10_btn1_Gruppen = Knopf(frm10_tabListe, "frm10_btn1_Gruppen", QStringLiteral("Gruppenauswahl"),
                               QStringLiteral("Gruppen/Teams neu einlesen"));
    frm10_btn1_Gruppen->OnClick = vcl::method(this, &TForm10::frm10_btn1_GruppenClick);
    frm10_clb1_Farben = new vcl::TComboBox(frm10_tabListe, vcl::csDropDownList);
    frm10_clb1_Farben->setName("frm10_clb1_Farben");
    frm10_clb1_Farben->setHint(QStringLiteral("Farben der Gruppen/Teams"));
    // the standard and extended colours: the first twenty of the named colours
    for (const QString& farbe : vcl::colorNames().mid(0, 20)) {
        frm10_clb1_Farben->Add(farbe);
        QPixmap probe(16, 12);
        probe.fill(vcl::toQColor(vcl::colorFromName(farbe)));
        frm10_clb1_Farben->setItemIcon(frm10_clb1_Farben->ItemCount() - 1, probe);
    }
    // The list type is written out because the three controls have different classes, from which
    // the compiler could not find a common pointer type. The controls are hidden but remain in the
    // layout for later use.
    for (QWidget* w : std::initializer_list<QWidget*>{frm10_btn1_Aktuell, frm10_btn1_Gruppen, frm10_clb1_Farben}) {
        w->hide();
        debug->addWidget(w);
    }
    debug->addStretch(1);
    rechts->addLayout(debug);
    // Read-only and hidden at the start, with a fixed height so that it takes no more than 80
    // pixels from the list when it is shown.
    frm10_rtfPseudo = new vcl::TRichEdit(frm10_tabListe);
    frm10_rtfPseudo->setName("frm10_rtfPseudo");
    frm10_rtfPseudo->setReadOnly(true);
    frm10_rtfPseudo->setFixedHeight(80);
    frm10_rtfPseudo->hide();
    rechts->addWidget(frm10_rtfPseudo);
    zeile->addLayout(rechts, 1);
}

// From top to bottom the page has the command line, the hidden panel for entering a value, and the
// grid with its options. The panel lies between the two, so showing it pushes the grid down
// instead of covering it.
void TForm10::SeiteEingabeAnlegen() {
    auto* spalte = new QVBoxLayout(frm10_tabEingabe);
    auto* kopf = new QHBoxLayout;
    frm10_lbl2_Info = new vcl::TLabel(frm10_tabEingabe);
    frm10_lbl2_Info->setName("frm10_lbl2_Info");
    kopf->addWidget(frm10_lbl2_Info, 1);
    // This label is not put into the layout and stays hidden at first.
    frm10_lbl2_iInd = new vcl::TLabel(frm10_tabEingabe);
    frm10_lbl2_iInd->setName("frm10_lbl2_iInd");
    frm10_lbl2_iInd->hide();
    frm10_btn2_Eintragen = Knopf(frm10_tabEingabe, "frm10_btn2_Eintragen", QStringLiteral("&Eintragen"),
                                 QStringLiteral("Mitarbeiterdaten eintragen"));
    frm10_btn2_Eintragen->OnClick = vcl::method(this, &TForm10::frm10_btn2_EintragenClick);
    frm10_img2_Abbruch = Knopf(frm10_tabEingabe, "frm10_img2_Abbruch", QStringLiteral("Abbrechen"),
                               QStringLiteral("Eingabe abbrechen"));
    frm10_img2_Abbruch->OnClick = vcl::method(this, &TForm10::frm10_img2_AbbruchClick);
    frm10_img2_Neu = Knopf(frm10_tabEingabe, "frm10_img2_Neu", QStringLiteral("Neu"),
                           QStringLiteral("Neuen Mitarbeiter anlegen"));
    frm10_img2_Neu->OnClick = vcl::method(this, &TForm10::frm10_img2_NeuClick);
    frm10_img2_Kopieren = Knopf(frm10_tabEingabe, "frm10_img2_Kopieren", QStringLiteral("Kopieren"),
                                QStringLiteral("Aktuellen Mitarbeiter kopieren"));
    frm10_img2_Kopieren->OnClick = vcl::method(this, &TForm10::frm10_img2_KopierenClick);
    frm10_img2_Loeschen = Knopf(frm10_tabEingabe, "frm10_img2_Loeschen", QStringLiteral("Löschen"),
                                QStringLiteral("Aktuellen Mitarbeiter löschen"));
    frm10_img2_Loeschen->OnClick = vcl::method(this, &TForm10::frm10_img2_LoeschenClick);
    frm10_img2_Optionen =
        Knopf(frm10_tabEingabe, "frm10_img2_Optionen", QStringLiteral("Einstellungen"), QStringLiteral("Einstellungen"));
    frm10_img2_Optionen->OnClick = [this](QObject*) { frm10_clb2_Optionen->setVisible(!frm10_clb2_Optionen->Visible()); };
    frm10_btn2_Aktuell = Knopf(frm10_tabEingabe, "frm10_btn2_Aktuell", QStringLiteral("Aktuell"),
                               QStringLiteral("Markierten Mitarbeiter neu laden"));
    frm10_btn2_Aktuell->OnClick = vcl::method(this, &TForm10::frm10_btn2_AktuellClick);
    // Hidden before it goes into the layout, so the row of commands closes up around it.
    frm10_btn2_Aktuell->hide();
    for (auto* b : {frm10_btn2_Eintragen, frm10_img2_Abbruch, frm10_img2_Neu, frm10_img2_Kopieren, frm10_img2_Loeschen,
                    frm10_img2_Optionen, frm10_btn2_Aktuell})
        kopf->addWidget(b);
    spalte->addLayout(kopf);

    // The panel holds both a combo box and a check box for the value, with a shared OK and
    // Abbrechen. It is hidden until a value is to be entered.
    frm10_pan2_Bereich = new vcl::TPanel(frm10_tabEingabe);
    frm10_pan2_Bereich->setName("frm10_pan2_Bereich");
    auto* bereich = new QHBoxLayout(frm10_pan2_Bereich);
    frm10_cb2_Bereich = new vcl::TComboBox(frm10_pan2_Bereich);
    frm10_cb2_Bereich->setName("frm10_cb2_Bereich");
    frm10_cb2_Bereich->setInsertPolicy(QComboBox::NoInsert);
    frm10_chk2_Bereich = new vcl::TCheckBox(frm10_pan2_Bereich);
    frm10_chk2_Bereich->setName("frm10_chk2_Bereich");
    // ticking the box takes its value at once
    frm10_chk2_Bereich->OnClick = vcl::method(this, &TForm10::frm10_btn2_BereichOKClick);
    frm10_lbl2_Hinweis = new vcl::TLabel(frm10_pan2_Bereich);
    frm10_lbl2_Hinweis->setName("frm10_lbl2_Hinweis");
    frm10_lbl2_Hinweis->setCaption(QStringLiteral(" Mit Komma können Sie mehrere Gruppen angeben, z.B. EDV, Hardware"));
    frm10_btn2_BereichOK = Knopf(frm10_pan2_Bereich, "frm10_btn2_BereichOK", QStringLiteral("OK"),
                                 QStringLiteral("Eingabe übernehmen"));
    frm10_btn2_BereichOK->OnClick = vcl::method(this, &TForm10::frm10_btn2_BereichOKClick);
    frm10_btn2_BereichCancel = Knopf(frm10_pan2_Bereich, "frm10_btn2_BereichCancel", QStringLiteral("Abbrechen"),
                                     QStringLiteral("Eingabe abbrechen"));
    frm10_btn2_BereichCancel->OnClick = vcl::method(this, &TForm10::frm10_btn2_BereichCancelClick);
    bereich->addWidget(frm10_cb2_Bereich, 1);
    bereich->addWidget(frm10_chk2_Bereich, 1);
    bereich->addWidget(frm10_lbl2_Hinweis);
    bereich->addWidget(frm10_btn2_BereichOK);
    bereich->addWidget(frm10_btn2_BereichCancel);
    frm10_pan2_Bereich->hide();
    spalte->addWidget(frm10_pan2_Bereich);

    auto* gitter = new QHBoxLayout;
    // Here the table is turned compared with the list: one row per field, the title in the fixed
    // column 0 and the value in column 1. Rows count from 0, so row r belongs to field r + 1.
    frm10_grd2_Eingabe = new vcl::TStringGrid(frm10_tabEingabe, 2, kFelder);
    frm10_grd2_Eingabe->setName("frm10_grd2_Eingabe");
    // There is no title row, so the first row is already a field, "Gruppe/Team".
    frm10_grd2_Eingabe->setFixedRows(0);
    frm10_grd2_Eingabe->setFixedCols(1);
    frm10_grd2_Eingabe->DefaultDrawing = false;
    frm10_grd2_Eingabe->setDefaultRowHeight(20);
    frm10_grd2_Eingabe->setColWidth(0, 135);
    frm10_grd2_Eingabe->setColWidth(1, 500);
    // "Info an PC" and "PC" are kept, not edited here
    frm10_grd2_Eingabe->setRowHeight(16, 0);
    frm10_grd2_Eingabe->setRowHeight(17, 0);
    frm10_grd2_Eingabe->OnDrawCell = [this](int c, int r, QPainter* p, const QRect& rect, bool sel) {
        EingabeZeichnen(c, r, p, rect, sel);
    };
    // As on the list page, the handler can refuse the selection through the reference it is given.
    frm10_grd2_Eingabe->OnSelectCell = [this](int c, int r, bool& can) { frm10_grd2_EingabeSelectCell(c, r, can); };
    gitter->addWidget(frm10_grd2_Eingabe, 1);
    frm10_clb2_Optionen =
        OptionenListe(frm10_tabEingabe, "frm10_clb2_Optionen", {QStringLiteral("Abfrage beim Eintragen")});
    frm10_clb2_Optionen->OnClickCheck = vcl::method(this, &TForm10::frm10_clb2_OptionenClickCheck);
    gitter->addWidget(frm10_clb2_Optionen);
    spalte->addLayout(gitter, 1);
    // Comes last because it sets the state of the finished page: at the start nothing has been
    // edited.
    EingabeBearbeitet(false);
}

// The info label is clickable as well as the button beside it; both have handlers of their own.
// The list underneath takes the remaining height.
void TForm10::SeiteUserAnlegen() {
    auto* spalte = new QVBoxLayout(frm10_tabUser);
    auto* kopf = new QHBoxLayout;
    frm10_lbl3_Info = new vcl::TLabel(frm10_tabUser);
    frm10_lbl3_Info->setName("frm10_lbl3_Info");
    frm10_lbl3_Info->setCaption(QStringLiteral("Aktueller Userordner:"));
    frm10_lbl3_Info->OnClick = vcl::method(this, &TForm10::frm10_lbl3_InfoClick);
    kopf->addWidget(frm10_lbl3_Info, 1);
    frm10_img3_Ordner =
        Knopf(frm10_tabUser, "frm10_img3_Ordner", QStringLiteral("Ordner"), QStringLiteral("Userordner anzeigen"));
    frm10_img3_Ordner->OnClick = vcl::method(this, &TForm10::frm10_img3_OrdnerClick);
    kopf->addWidget(frm10_img3_Ordner);
    // Held in a local variable, since no other method needs the button; its parent sheet owns and
    // deletes it. The handler passes the dialog itself on to the network path settings.
    auto* netz = Knopf(frm10_tabUser, "frm10_img3_OptNetz", QStringLiteral("Netzwerk"),
                       QStringLiteral("Netzwerkpfade einstellen"));
    netz->OnClick = [this](QObject*) { NetzwerkpfadeEinstellen(*this); };
    kopf->addWidget(netz);
    spalte->addLayout(kopf);
    frm10_dlb3_Ordner = new vcl::TListBox(frm10_tabUser);
    frm10_dlb3_Ordner->setName("frm10_dlb3_Ordner");
    spalte->addWidget(frm10_dlb3_Ordner, 1);
}

// The page shows its result in a grid it draws itself, with the two counts and the refresh button
// above it. The captions start at 0 so that they are true before the first evaluation.
void TForm10::SeiteStatistikAnlegen() {
    auto* spalte = new QVBoxLayout(frm10_tabStatistik);
    auto* kopf = new QHBoxLayout;
    frm10_lbl4_Info = new vcl::TLabel(frm10_tabStatistik);
    frm10_lbl4_Info->setName("frm10_lbl4_Info");
    frm10_lbl4_Info->setCaption(QStringLiteral("Mitarbeiter: 0"));
    frm10_lbl4_Anzahl = new vcl::TLabel(frm10_tabStatistik);
    frm10_lbl4_Anzahl->setName("frm10_lbl4_Anzahl");
    frm10_lbl4_Anzahl->setCaption(QStringLiteral("Ermittelte Aufträge: 0"));
    kopf->addWidget(frm10_lbl4_Info);
    kopf->addWidget(frm10_lbl4_Anzahl);
    kopf->addStretch(1);
    frm10_btn4_Aktuell = Knopf(frm10_tabStatistik, "frm10_btn4_Aktuell", QStringLiteral("Aktualisieren"), QString());
    frm10_btn4_Aktuell->OnClick = vcl::method(this, &TForm10::frm10_btn4_AktuellClick);
    kopf->addWidget(frm10_btn4_Aktuell);
    frm10_img4_Optionen =
        Knopf(frm10_tabStatistik, "frm10_img4_Optionen", QStringLiteral("Einstellungen"), QStringLiteral("Einstellungen"));
    frm10_img4_Optionen->OnClick = [this](QObject*) { frm10_clb4_Optionen->setVisible(!frm10_clb4_Optionen->Visible()); };
    kopf->addWidget(frm10_img4_Optionen);
    spalte->addLayout(kopf);
    auto* gitter = new QHBoxLayout;
    // Nine columns with a title row and one empty row to begin with. No column is fixed, so the
    // first one scrolls with the others.
    frm10_grd4_Statistik = new vcl::TStringGrid(frm10_tabStatistik, 9, 2);
    frm10_grd4_Statistik->setName("frm10_grd4_Statistik");
    frm10_grd4_Statistik->setFixedRows(1);
    frm10_grd4_Statistik->setFixedCols(0);
    frm10_grd4_Statistik->DefaultDrawing = false;
    frm10_grd4_Statistik->setDefaultRowHeight(20);
    // The first column is 200 wide and the other eight are 90 each, 920 in all, so in the starting
    // window of 900 the grid has to scroll sideways.
    frm10_grd4_Statistik->setColWidth(0, 200);
    for (int c = 1; c < 9; ++c) frm10_grd4_Statistik->setColWidth(c, 90);
    frm10_grd4_Statistik->OnDrawCell = [this](int c, int r, QPainter* p, const QRect& rect, bool sel) {
        StatistikZeichnen(c, r, p, rect, sel);
    };
    // A double click in the statistics does the same as the OK button, so the two cannot drift
    // apart.
    frm10_grd4_Statistik->OnDblClick = vcl::method(this, &TForm10::frm10_btnOKClick);
    gitter->addWidget(frm10_grd4_Statistik, 1);
    // The six options have the indexes 1 to 6 after the heading. Inserting one in between would
    // change the numbers that frm10_clb4_OptionenClickCheck has to deal with.
    frm10_clb4_Optionen = OptionenListe(
        frm10_tabStatistik, "frm10_clb4_Optionen",
        {QStringLiteral("Zeilen unterschiedlich einfärben"), QStringLiteral("Zeilen nach Status einfärben"),
         QStringLiteral("Rahmen für jede Zeile zeichnen"), QStringLiteral("Rahmen für jede Spalte zeichnen"),
         QStringLiteral("Mit ausgeblendeten Aufträgen"), QStringLiteral("Feld 'Zugeordnet' einbeziehen")});
    frm10_clb4_Optionen->OnClickCheck = vcl::method(this, &TForm10::frm10_clb4_OptionenClickCheck);
    gitter->addWidget(frm10_clb4_Optionen);
    spalte->addLayout(gitter, 1);
}

// Reports an exception caught in a handler, with the place as the title, for example
// "TForm10::frm10_btnOKClick()". The message text is read as UTF-8, so umlauts in it come out
// right when it was written that way.
void TForm10::Fehler(const char* handler, const std::exception& e) {
    vcl::MsgBox(QString::fromUtf8(e.what()), "TForm10::" + QString::fromLatin1(handler) + "()",
                vcl::mbOK | vcl::mbIconError);
}

}  // namespace kortavel
