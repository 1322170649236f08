// Construction of the main window: its components with their names and the
// layout of panels, pages, start-up panel and status bar.

#include <QHBoxLayout>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

#include "common/clienten.h"
#include "common/gridfunktionen.h"
#include "common/sicherheit.h"
#include "orders/app/bausteine.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_debugmodus.h"
#include "orders/app/hauptfenster_oeffner.h"
#include "orders/app/hauptfenster_statusleiste.h"
#include "orders/background/eingang_seite.h"
#include "orders/orders/datengitter.h"
#include "orders/reports/geraetefenster.h"
#include "orders/app/sperr_anzeige.h"
#include "platform/db.h"

namespace kortavel {

// Builds the main window in code, without a form file, and gives it up again. The constructor
// registers the window in this pointer and with common::setMain, creates the components, and only
// then attaches menus, pages and views that need those components. KomponentenAnlegen lays out the
// frame and calls DatenbankPanelAnlegen and SeitenAnlegen for the larger parts. Some controls
// already exist when their turn comes and are merely moved to their new parent. The destructor
// frees the database objects and withdraws both registrations.
TForm1* Form1 = nullptr;

namespace {

// A layout constructed with a widget installs itself there and belongs to it, so callers only add
// to the result. Qt accepts one layout per widget; call this once for each.
QVBoxLayout* Senkrecht(QWidget* w, int rand = 4) {
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(rand, rand, rand, rand);
    l->setSpacing(4);
    return l;
}

// The counterpart for rows, under the same rule of one layout per widget, with slightly wider gaps
// between neighbours.
QHBoxLayout* Waagerecht(QWidget* w, int rand = 4) {
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(rand, rand, rand, rand);
    l->setSpacing(6);
    return l;
}

// For captions that stay as they are: the label gets no object name, so it cannot be looked up by
// one later.
vcl::TLabel* Beschriftung(QWidget* parent, const QString& text) {
    auto* l = new vcl::TLabel(parent);
    l->setCaption(text);
    return l;
}

// Writes the fields of a title record into row 0 of a grid, from column 1 on.
void TitelZeile(vcl::TStringGrid* grid, const QString& titel) {
    // The records begin with '|', so field 0 is empty and the field number equals the column
    // number: "|Nr.|Mitarbeiter|" puts "Nr." into column 1 and "Mitarbeiter" into column 2. The
    // loop ends at the shorter of grid and record, so surplus fields are ignored. Padding such as
    // in "M " is trimmed.
    QStringList felder = titel.split('|');
    for (int c = 1; c < grid->ColCount() && c < felder.size(); ++c) grid->setCell(c, 0, felder[c].trimmed());
}

}  // namespace

TForm1::TForm1(QWidget* owner) : common::MainContext(7, owner) {
    setObjectName("Form1");
    setCaption("Tavrin_Kortavel 4");
    resize(1024, 740);
    // Both registrations come before the construction steps, so that code reached from those steps
    // already finds the window.
    Form1 = this;
    common::setMain(this);
    // Has to run before the other steps: they work on the panels, pages and labels it creates.
    // EingangSeiteAnlegen, for example, extends a page that SeitenAnlegen makes within this call.
    KomponentenAnlegen();
    MenuesAnlegen();
    StartKomponentenAnlegen();
    EingangSeiteAnlegen(*this);
    ListeGitterVerbinden();
    AuftragBefehleAnlegen();
    Form5BilderAnlegen(*this);
    OeffnerAnlegen(*this);
    HintergrundSeitenAnlegen();
    DebugAnsichtAnlegen(*this);
    SperrAnzeigeAnlegen(*this);
    // on a narrow or scaled screen the window goes down to the screen's room and its content scrolls
    ClientRollbar();
}

TForm1::~TForm1() {
    // Runs first, while the window's members and database objects are all still there.
    SperrAnzeigeEntfernen(*this);
    DatenbankObjekteFreigeben();
    // Only the window that is still registered clears the shared state; if another one has taken
    // its place, that registration and its lookups stay untouched.
    if (common::Main() == this) {
        common::setMain(nullptr);
        // the lookups read this window's members
        common::setSpaltenFolgeQuelle({});
        common::setRechteListe({});
        common::setClientWerte({});
    }
    if (Form1 == this) Form1 = nullptr;
}

// Builds three rows from top to bottom: connection and user, the main area, the status panel. The
// middle one alone has a stretch factor, so it takes the height the others leave. Labels, progress
// bar and database controls that are only given a parent here must exist beforehand.
void TForm1::KomponentenAnlegen() {
    QWidget* client = ClientArea();
    auto* haupt = Senkrecht(client, 2);

    // Top row: the database panel (collapsed: the connection line) and the user panel.
    auto* oben = new QHBoxLayout;
    oben->setSpacing(4);
    // The database panel floats over the window when expanded; a stand-in of its
    // collapsed size keeps its place in the top row.
    auto* platzDBank = new QWidget(client);
    platzDBank->setFixedSize(400, 27);
    DatenbankPanelAnlegen(client);
    frm1_panBenutzer = Neu<vcl::TPanel>(client, "frm1_panBenutzer");
    frm1_panBenutzer->setFixedHeight(27);
    {
        auto* l = Waagerecht(frm1_panBenutzer, 2);
        // The computer and online labels exist already and are only moved in here; the user label
        // between them is new.
        frm1_lblPCName->setParent(frm1_panBenutzer);
        frm1_lblOnline->setParent(frm1_panBenutzer);
        frm1_lblBenutzer = Neu<vcl::TLabel>(frm1_panBenutzer, "frm1_lblBenutzer");
        frm1_lblBenutzer->setFontColor(vcl::clNavy);
        l->addWidget(frm1_lblPCName);
        l->addSpacing(20);
        l->addWidget(frm1_lblBenutzer);
        l->addStretch(1);
        l->addWidget(frm1_lblOnline);
        // long names and dates are cut rather than widening the window past a small screen
        for (vcl::TLabel* t : {frm1_lblPCName, frm1_lblBenutzer, frm1_lblOnline}) t->setMinimumWidth(1);
    }
    oben->addWidget(platzDBank);
    oben->addWidget(frm1_panBenutzer, 1);
    haupt->addLayout(oben);

    // Main row: the vertical progress bar and the main panel.
    auto* mitte = new QHBoxLayout;
    mitte->setSpacing(4);
    // The bar exists before the layout does, so it needs its new parent and its upright form here.
    frm1_proBalken->setParent(client);
    frm1_proBalken->setOrientation(Qt::Vertical);
    frm1_proBalken->setTextVisible(false);
    frm1_proBalken->setFixedWidth(12);
    mitte->addWidget(frm1_proBalken);
    frm1_panHaupt = Neu<vcl::TPanel>(client, "frm1_panHaupt");
    mitte->addWidget(frm1_panHaupt, 1);
    haupt->addLayout(mitte, 1);

    frm1_panStatus = Neu<vcl::TPanel>(client, "frm1_panStatus");
    frm1_panStatus->setFixedHeight(26);
    haupt->addWidget(frm1_panStatus);

    // The main panel: data panel | splitter | page panel.
    auto* hauptLayout = Waagerecht(frm1_panHaupt, 0);
    frm1_splHaupt = new QSplitter(Qt::Horizontal, frm1_panHaupt);
    frm1_splHaupt->setObjectName("frm1_splHaupt");
    // Dragging the splitter can narrow a side down to its minimum width but not make it vanish.
    frm1_splHaupt->setChildrenCollapsible(false);
    hauptLayout->addWidget(frm1_splHaupt);
    frm1_panDaten = Neu<vcl::TPanel>(frm1_splHaupt, "frm1_panDaten");
    frm1_panDaten->setMinimumWidth(275);
    frm1_panReiter = Neu<vcl::TPanel>(frm1_splHaupt, "frm1_panReiter");
    frm1_splHaupt->addWidget(frm1_panDaten);
    frm1_splHaupt->addWidget(frm1_panReiter);
    // When the window grows, the extra width goes to the page panel; the data panel keeps the
    // width it has.
    frm1_splHaupt->setStretchFactor(0, 0);
    frm1_splHaupt->setStretchFactor(1, 1);

    // Left data panel: order number, displayed order, lock, last orders.
    {
        auto* l = Senkrecht(frm1_panDaten);
        frm1_panAuftragNr = Neu<vcl::TPanel>(frm1_panDaten, "frm1_panAuftragNr");
        frm1_panAuftragNr->setFixedHeight(30);
        auto* nr = Waagerecht(frm1_panAuftragNr, 3);
        frm1_lblAuftragNr = Neu<vcl::TLabel>(frm1_panAuftragNr, "frm1_lblAuftragNr");
        frm1_pan1_Schloss = Neu<vcl::TPanel>(frm1_panAuftragNr, "frm1_pan1_Schloss");
        frm1_pan1_Schloss->setFixedSize(24, 24);
        nr->addWidget(frm1_lblAuftragNr, 1);
        nr->addWidget(frm1_pan1_Schloss);
        l->addWidget(frm1_panAuftragNr);
        frm1_lbl1_SchutzInfo = Neu<vcl::TLabel>(frm1_panDaten, "frm1_lbl1_SchutzInfo");
        // a lock text names user and computer: it wraps in the narrow panel instead of being cut
        frm1_lbl1_SchutzInfo->setWordWrap(true);
        {
            // Ignored keeps a long text from demanding width, so the label takes what the panel
            // offers. Height-for-width then lets the layout give the wrapped text as many lines as
            // that width requires.
            QSizePolicy p(QSizePolicy::Ignored, QSizePolicy::Minimum);
            p.setHeightForWidth(true);
            frm1_lbl1_SchutzInfo->setSizePolicy(p);
        }
        l->addWidget(frm1_lbl1_SchutzInfo);
        // A title column and a value column. The first is fixed, so it keeps its place when the
        // grid scrolls sideways.
        frm1_grdAuftrag = Neu<vcl::TStringGrid>(frm1_panDaten, "frm1_grdAuftrag", 2, 36);
        frm1_grdAuftrag->setFixedCols(1);
        frm1_grdAuftrag->setColWidth(0, kTitelBreiteAnzeige);
        frm1_grdAuftrag->setColWidth(1, 400);
        l->addWidget(frm1_grdAuftrag, 1);
        frm1_panLastAuf = Neu<vcl::TPanel>(frm1_panDaten, "frm1_panLastAuf");
        frm1_panLastAuf->setFixedHeight(110);
        auto* last = Senkrecht(frm1_panLastAuf, 3);
        last->addWidget(Beschriftung(frm1_panLastAuf, "Zuletzt bearbeitete Aufträge:"));
        frm1_lbLastAuf = Neu<vcl::TListBox>(frm1_panLastAuf, "frm1_lbLastAuf");
        last->addWidget(frm1_lbLastAuf, 1);
        l->addWidget(frm1_panLastAuf);
        // the update notice covers the data panel when updates are offered
        frm1_panUpdate = Neu<vcl::TPanel>(frm1_panDaten, "frm1_panUpdate");
        frm1_panUpdate->setCaption("Neue Programmversion verfügbar");
        // The notice is in no layout, so it takes no room from the controls it covers, and nothing
        // but its own geometry decides its place.
        frm1_panUpdate->hide();
    }

    // Needs frm1_panReiter, which receives the page control.
    SeitenAnlegen();

    // Start-up panel, centred over the window until the start-up has finished.
    frm1_panInfoTafel = Neu<vcl::TPanel>(UeberlagerFlaeche(), "frm1_panInfoTafel");
    frm1_panInfoTafel->setFrameShape(QFrame::Box);
    // A fixed size, because this panel is in no layout; InfoTafelZentrieren computes the position
    // from it.
    frm1_panInfoTafel->resize(440, 130);
    {
        auto* l = Senkrecht(frm1_panInfoTafel, 10);
        frm1_panInfoProg = Neu<vcl::TPanel>(frm1_panInfoTafel, "frm1_panInfoProg");
        frm1_panInfoProg->setColor(vcl::clNavy);
        frm1_panInfoProg->setFontColor(vcl::clWhite);
        frm1_panInfoProg->setFixedHeight(44);
        // The heading grows from the font in use and not from a fixed size, so it follows the
        // system setting: 9 points become 13.
        QFont f = frm1_panInfoProg->font();
        f.setPointSize(f.pointSize() + 4);
        f.setBold(true);
        frm1_panInfoProg->setFont(f);
        frm1_lblInfoText = Neu<vcl::TLabel>(frm1_panInfoTafel, "frm1_lblInfoText");
        frm1_lblInfoText->setCaption("Programmstart - Bitte warten...");
        frm1_lblInfoText->setAlignment(Qt::AlignCenter);
        l->addWidget(frm1_panInfoProg);
        l->addWidget(frm1_lblInfoText, 1);
    }
    // Stacking order decides what is seen where siblings overlap, so the panel is brought to the
    // top once it is filled.
    frm1_panInfoTafel->raise();

    // Hidden and in no layout, this edit serves as a text object only and takes no room in the
    // window.
    frm1_rtfPseudo = Neu<vcl::TRichEdit>(client, "frm1_rtfPseudo");
    frm1_rtfPseudo->hide();

    // Status bar with its seven panels.
    static const struct {
        const char* text;
        int breite;
    } panels[7] = {{"Allgemeine Information", 500}, {"Aufträge: 0", 102}, {"Aktuell: 0", 102}, {"Clienten: init", 102},
                   {"0", 75},                       {"7", 21},           {"Statusmeldungen", 100}};
    // The count comes first, because the loop below addresses the panels by index.
    frm1_stbStatus->setPanelCount(7);
    for (int i = 0; i < 7; ++i) {
        frm1_stbStatus->Panels(i).setText(QString::fromUtf8(panels[i].text));
        frm1_stbStatus->Panels(i).setWidth(panels[i].breite);
    }
    // Replaces the width of 100 that the table gave the last panel with the one the status bar
    // code determines.
    frm1_stbStatus->Panels(6).setWidth(MeldungsPanelBreite());
    // the text panel takes what the fixed panels leave, so that they all fit the window
    frm1_stbStatus->OnResize = [this](QObject*) { TextPanelAnpassen(frm1_stbStatus); };

    // Timers, all off until the window is shown.
    frm1_tmrStart = new vcl::TTimer(this, 500);
    frm1_tmrStart->setName("frm1_tmrStart");
    frm1_tmrStart->OnTimer = vcl::method(this, &TForm1::frm1_tmrStartTimer);
    frm1_tmrWechsel = new vcl::TTimer(this, 350);
    frm1_tmrWechsel->setName("frm1_tmrWechsel");
    frm1_tmrThreadC = new vcl::TTimer(this, common::kClientAuffrischenMs);
    frm1_tmrThreadC->setName("frm1_tmrThreadC");
    // The interval of 5000 ms is a starting value for this timer and the next;
    // frm1_MenuRemote_LaptopClick replaces it with the cycle of 30 or 120 seconds.
    frm1_tmrThreadE = new vcl::TTimer(this, 5000);
    frm1_tmrThreadE->setName("frm1_tmrThreadE");
    frm1_tmrThreadT = new vcl::TTimer(this, 5000);
    frm1_tmrThreadT->setName("frm1_tmrThreadT");
}

// Moves the existing connection controls into the panel, adds the missing ones, binds the commands
// and finally arranges everything. The position is set by hand throughout, as the panel has no
// layout and floats over the window.
void TForm1::DatenbankPanelAnlegen(QWidget* client) {
    frm1_panDBank->setParent(client);
    frm1_panDBank->setGeometry(2, 2, 400, 27);
    frm1_panDBank->setColor(vcl::clBtnFace);

    // Gives an image its parent, picture, hint and hand cursor, and returns it, so that a newly
    // created one can be set up and kept in a single expression.
    auto bild = [this](vcl::TImage* img, QStyle::StandardPixmap symbol, const QString& hint) {
        img->setParent(frm1_panDBank);
        // SP_CustomBase serves as the mark for "no standard picture"; such an image keeps what it
        // has.
        if (symbol != QStyle::SP_CustomBase) img->setPicture(style()->standardPixmap(symbol));
        img->setStretch(true);
        img->setHint(hint);
        img->setCursor(Qt::PointingHandCursor);
        return img;
    };
    frm1_imgDBEinblenden = Neu<vcl::TImage>(frm1_panDBank, "frm1_imgDBEinblenden");
    frm1_imgDBLoesch = Neu<vcl::TImage>(frm1_panDBank, "frm1_imgDBLoesch");
    frm1_imgDB_Optionen = Neu<vcl::TImage>(frm1_panDBank, "frm1_imgDB_Optionen");
    frm1_imgDBSichern = Neu<vcl::TImage>(frm1_panDBank, "frm1_imgDBSichern");
    frm1_img2_DBStatus = Neu<vcl::TImage>(frm1_panDBank, "frm1_img2_DBStatus");
    // the connect symbol's picture is set by every connect
    bild(frm1_img2_Connect, QStyle::SP_CustomBase, "Datenbankverbindung aufbauen/trennen");
    bild(frm1_img2_DBReset, QStyle::SP_BrowserReload, "DB Connect reseten");
    bild(frm1_imgDBEinblenden, QStyle::SP_TitleBarUnshadeButton, "Erweitertes Panel ein-/ausblenden");
    bild(frm1_imgDBLoesch, QStyle::SP_DialogResetButton, "Anzeige löschen");
    bild(frm1_imgDB_Optionen, QStyle::SP_FileDialogDetailedView, "Optionen einstellen");
    bild(frm1_imgDBSichern, QStyle::SP_DialogSaveButton, "Statusanzeige sichern");
    bild(frm1_img2_DBStatus, QStyle::SP_MessageBoxInformation, "Status Datenbank");
    frm1_img2_DBReset->hide();  // shown while connected
    // beside the table list of the open panel: the log as a document, the database editor
    auto* dbStatus = bild(Neu<vcl::TImage>(frm1_panDBank, "frm1_imgDB_Status"), QStyle::SP_FileDialogInfoView,
                          "Status Datenbank");
    auto* pelsamo = bild(Neu<vcl::TImage>(frm1_panDBank, "frm1_imgPelsamo"), QStyle::SP_ComputerIcon,
                         "Konfiguration (Velmora Pelsamo)");

    // connection line: symbol, information label, panel commands
    frm1_img2_Connect->setGeometry(2, 2, 23, 23);
    frm1_lbl1_Info->setParent(frm1_panDBank);
    frm1_lbl1_Info->setGeometry(28, 2, 210, 23);
    int x = 240;
    for (vcl::TImage* img : {frm1_img2_DBReset, frm1_imgDBEinblenden, frm1_imgDBLoesch, frm1_imgDB_Optionen,
                             frm1_imgDBSichern, frm1_img2_DBStatus}) {
        img->setGeometry(x, 2, 23, 23);
        x += 25;
    }

    // expanded view: status log, table list, option list, connect button
    frm1_rtf1_Status->setParent(frm1_panDBank);
    frm1_lbl2_Tabellen->setParent(frm1_panDBank);
    frm1_lb2_Tabellen->setParent(frm1_panDBank);
    frm1_chkDB_Opts = Neu<vcl::TCheckListBox>(frm1_panDBank, "frm1_chkDB_Opts");
    frm1_btn1_dbConnect->setParent(frm1_panDBank);
    frm1_btn1_dbConnect->setCaption("Datenbank  &verbinden");
    frm1_btn1_dbConnect->setHint("DB Connect");
    frm1_btn2_dbConnect->setParent(frm1_panDBank);
    frm1_btn2_dbConnect->setCaption("DB Connect2");
    frm1_btn2_dbConnect->setHint("DB Connect2");
    // This button and the option list below start hidden, and DatenbankPanelAnordnen does not
    // bring them back: it sets the list's geometry but leaves the visibility of both alone.
    frm1_btn2_dbConnect->hide();
    frm1_chkDB_Opts->hide();
    frm1_MenuDB_DBConnect->setText("DB &Connect");

    // Symbol, button and menu entry share one handler, so a connect takes the same path from each
    // of them.
    frm1_img2_Connect->OnClick = vcl::method(this, &TForm1::frm1_btn1_dbConnectClick);
    frm1_btn1_dbConnect->OnClick = vcl::method(this, &TForm1::frm1_btn1_dbConnectClick);
    frm1_MenuDB_DBConnect->OnClick = vcl::method(this, &TForm1::frm1_btn1_dbConnectClick);
    frm1_btn2_dbConnect->OnClick = vcl::method(this, &TForm1::frm1_btn2_dbConnectClick);
    frm1_imgDBEinblenden->OnClick = vcl::method(this, &TForm1::frm1_imgDBEinblendenClick);
    frm1_imgDBLoesch->OnClick = vcl::method(this, &TForm1::frm1_imgDBLoeschClick);
    frm1_imgDB_Optionen->OnClick = vcl::method(this, &TForm1::frm1_imgDB_OptionenClick);
    frm1_imgDBSichern->OnClick = vcl::method(this, &TForm1::frm1_imgDBSichernClick);
    frm1_img2_DBReset->OnClick = vcl::method(this, &TForm1::frm1_MenuDB_DBResetClick);
    // The status document can be reached from the connection line, from the open panel and by a
    // double click on the log.
    for (vcl::TImage* img : {frm1_img2_DBStatus, dbStatus})
        img->OnClick = vcl::method(this, &TForm1::frm1_MenuDB_StatusClick);
    frm1_rtf1_Status->OnDblClick = vcl::method(this, &TForm1::frm1_MenuDB_StatusClick);
    pelsamo->OnClick = vcl::method(this, &TForm1::frm1_MenuDB_KonfigClick);
    // Comes after the two images without members have been created, since it finds them by name.
    // At the initial height of 27 it hides the controls of the expanded view.
    DatenbankPanelAnordnen();
    frm1_panDBank->raise();
}

// Places the lower controls from the panel's bottom edge, so it has to run again after each change
// of the panel's size. The height is also the state: there is no separate flag for open and
// collapsed.
void TForm1::DatenbankPanelAnordnen() {
    const int b = frm1_panDBank->width();
    const int h = frm1_panDBank->height();
    // The collapsed panel is 27 high, so anything above 30 counts as open.
    const bool offen = h > 30;
    // The log takes the height that remains after 30 above and 150 below: in a panel 400 high it
    // gets 220 and ends at 250. The table list then runs from 325 to 390, leaving a margin of 10.
    frm1_rtf1_Status->setGeometry(10, 30, b - 20, h - 180);
    frm1_lbl2_Tabellen->setGeometry(10, h - 98, 200, 20);
    frm1_lb2_Tabellen->setGeometry(10, h - 75, b - 20, 65);
    frm1_btn1_dbConnect->setGeometry(b - 210, h - 104, 200, 26);
    // The height is kept between 60 and 400: a panel 200 high gives 60 and not 20, one 700 high
    // gives 400 and not 520. The list lies over the right part of the log.
    frm1_chkDB_Opts->setGeometry(b - 290, 30, 280, qMax(60, qMin(400, h - 180)));
    // These two have no member variable, so their object names are the only way to them; renaming
    // them in DatenbankPanelAnlegen means renaming them here.
    auto* dbStatus = findComponent<QWidget>("frm1_imgDB_Status");
    auto* pelsamo = findComponent<QWidget>("frm1_imgPelsamo");
    dbStatus->setGeometry(215, h - 100, 23, 23);
    pelsamo->setGeometry(240, h - 100, 23, 23);
    // The element type is spelled out because the controls have different classes and a common one
    // would not be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{frm1_rtf1_Status, frm1_lbl2_Tabellen, frm1_lb2_Tabellen,
                                                      frm1_btn1_dbConnect, dbStatus, pelsamo})
        w->setVisible(offen);
}

void TForm1::SeitenAnlegen() {
    auto* l = Senkrecht(frm1_panReiter, 0);
    frm1_tabReiter = Neu<vcl::TPageControl>(frm1_panReiter, "frm1_tabReiter");
    l->addWidget(frm1_tabReiter);

    auto seite = [this](const QString& name, const QString& caption) {
        auto* s = new vcl::TTabSheet(frm1_tabReiter, caption);
        s->setObjectName(name);
        return s;
    };
    // The order of these calls gives the page index on which SeitenThema relies. Mind the names:
    // frm1_tabAuftrag is the page captioned "Daten", while the page captioned "Auftrag" is
    // frm1_tabText.
    frm1_tabListe = seite("frm1_tabListe", "Liste   F9");
    frm1_tabAuftrag = seite("frm1_tabAuftrag", "Daten   F10");
    frm1_tabText = seite("frm1_tabText", "Auftrag  F11");
    frm1_tabZugeordnet = seite("frm1_tabZugeordnet", "Zuordnung");
    frm1_tabTermine = seite("frm1_tabTermine", "Termine  F12");
    frm1_tabHistorie = seite("frm1_tabHistorie", "Historie");
    frm1_tabEingang = seite("frm1_tabEingang", "Eingang");
    frm1_tabJournal = seite("frm1_tabJournal", "Journal");

    // "Liste": the order list with its toolbar, filter panel and status panel.
    ListenSeiteAnlegen();

    // "Auftrag": the order text.
    {
        auto* v = Senkrecht(frm1_tabText);
        frm1_pan3_Beschreibung = Neu<vcl::TPanel>(frm1_tabText, "frm1_pan3_Beschreibung");
        frm1_pan3_Beschreibung->setFixedHeight(34);
        auto* h = Waagerecht(frm1_pan3_Beschreibung, 3);
        // As a drop-down list it allows a choice from the entries but no typed text.
        frm1_cb3_Farben = Neu<vcl::TComboBox>(frm1_pan3_Beschreibung, "frm1_cb3_Farben", vcl::csDropDownList);
        frm1_cb3_Farben->setItems({"clBackground", "clBlack", "clGray", "clHotlight", "clHighlight", "clOlive",
                                   "clMaroon", "clSkyBlue", "clTeal"});
        frm1_cb3_Farben->setDropDownCount(25);
        h->addWidget(Beschriftung(frm1_pan3_Beschreibung, "Textfarbe für aktuelle Eingabe:"));
        h->addWidget(frm1_cb3_Farben);
        v->addWidget(frm1_pan3_Beschreibung);
        frm1_pan3_Auftrag = Neu<vcl::TPanel>(frm1_tabText, "frm1_pan3_Auftrag");
        auto* a = Senkrecht(frm1_pan3_Auftrag, 2);
        frm1_rtf3_Auftrag = Neu<vcl::TRichEdit>(frm1_pan3_Auftrag, "frm1_rtf3_Auftrag");
        a->addWidget(frm1_rtf3_Auftrag);
        v->addWidget(frm1_pan3_Auftrag, 1);
    }

    // "Daten": the order being edited, field by field (hauptfenster_layout_daten.cpp).
    DatenSeiteAnlegen();

    // "Zuordnung": employees assigned to the order.
    {
        auto* v = Senkrecht(frm1_tabZugeordnet);
        // Two rows: the titles and one empty line for data. Column 0 gets no title, since
        // TitelZeile starts at column 1.
        frm1_grd4_Zuordnung = Neu<vcl::TStringGrid>(frm1_tabZugeordnet, "frm1_grd4_Zuordnung", 7, 2);
        frm1_grd4_Zuordnung->setFixedCols(0);
        TitelZeile(frm1_grd4_Zuordnung, "|Nr.|Mitarbeiter|Feld|Gruppe|Abteilung|Standort||");
        v->addWidget(frm1_grd4_Zuordnung, 1);
    }

    // "Termine": appointments.
    {
        auto* v = Senkrecht(frm1_tabTermine);
        auto* h = new QHBoxLayout;
        frm1_cb5_Termin = Neu<vcl::TComboBox>(frm1_tabTermine, "frm1_cb5_Termin", vcl::csDropDownList);
        frm1_cb5_Termin->setItems({"0 Min", "1 Min", "5 Min", "10 Min", "15 Min", "30 Min", "45 Min", "60 Min"});
        frm1_cb5_Zyklus = Neu<vcl::TComboBox>(frm1_tabTermine, "frm1_cb5_Zyklus", vcl::csDropDownList);
        // Must contain 30 and 120: the laptop switch looks up its cycle here by text and falls
        // back to the first entry when it finds none.
        frm1_cb5_Zyklus->setItems({"30", "60", "120", "600"});
        h->addWidget(Beschriftung(frm1_tabTermine, "Erinnerung vorher:"));
        h->addWidget(frm1_cb5_Termin);
        h->addSpacing(20);
        h->addWidget(Beschriftung(frm1_tabTermine, "Zyklus (Sek.):"));
        h->addWidget(frm1_cb5_Zyklus);
        h->addStretch(1);
        v->addLayout(h);
        // The titles reach up to column 11, the last of the twelve; TitelZeile writes no further.
        frm1_grd5_Termine = Neu<vcl::TStringGrid>(frm1_tabTermine, "frm1_grd5_Termine", 12, 2);
        frm1_grd5_Termine->setFixedCols(0);
        TitelZeile(frm1_grd5_Termine, "|Nr.|Status|Termin|Tage|Rythmus|M |S |Auftrag Datum|Auftrag Nr.|Betrifft|"
                                      "Auftragstext|Erinnerte Termine|");
        v->addWidget(frm1_grd5_Termine, 1);
    }

    // "Historie": the order's history.
    {
        auto* v = Senkrecht(frm1_tabHistorie);
        auto* h = new QHBoxLayout;
        frm1_lbl6_HistoMax = Neu<vcl::TLabel>(frm1_tabHistorie, "frm1_lbl6_HistoMax");
        frm1_lbl6_Zeit = Neu<vcl::TLabel>(frm1_tabHistorie, "frm1_lbl6_Zeit");
        h->addWidget(frm1_lbl6_HistoMax);
        h->addStretch(1);
        h->addWidget(frm1_lbl6_Zeit);
        v->addLayout(h);
        frm1_mem6_Historie = Neu<vcl::TMemo>(frm1_tabHistorie, "frm1_mem6_Historie");
        // The history can be read, selected and copied, but not changed by typing.
        frm1_mem6_Historie->setReadOnly(true);
        v->addWidget(frm1_mem6_Historie, 1);
    }

    // "Eingang": incoming orders of other workstations.
    {
        auto* v = Senkrecht(frm1_tabEingang);
        auto* h = new QHBoxLayout;
        frm1_cb8_Zyklus = Neu<vcl::TComboBox>(frm1_tabEingang, "frm1_cb8_Zyklus", vcl::csDropDownList);
        // Differs from the list of the appointments page by the entry 300. Here too 30 and 120
        // must remain for the laptop switch.
        frm1_cb8_Zyklus->setItems({"30", "60", "120", "300", "600"});
        frm1_ed8_ZeitEnde = Neu<vcl::TEdit>(frm1_tabEingang, "frm1_ed8_ZeitEnde");
        // Shows a time that the program fills in; the user cannot edit it.
        frm1_ed8_ZeitEnde->setReadOnly(true);
        frm1_ed8_ZeitEnde->setFixedWidth(150);
        h->addWidget(Beschriftung(frm1_tabEingang, "Zyklus (Sek.):"));
        h->addWidget(frm1_cb8_Zyklus);
        h->addSpacing(20);
        h->addWidget(Beschriftung(frm1_tabEingang, "Letzte Abfrage bis:"));
        h->addWidget(frm1_ed8_ZeitEnde);
        h->addStretch(1);
        v->addLayout(h);
        frm1_mem8_SQL = Neu<vcl::TMemo>(frm1_tabEingang, "frm1_mem8_SQL");
        frm1_mem8_SQL->setReadOnly(true);
        frm1_mem8_SQL->setFixedHeight(60);
        v->addWidget(frm1_mem8_SQL);
        frm1_grd8_Liste = Neu<vcl::TStringGrid>(frm1_tabEingang, "frm1_grd8_Liste", 31, 2);
        frm1_grd8_Liste->setFixedCols(0);
        // A click marks the whole line, since a row stands for one order and the single cell does
        // not matter.
        frm1_grd8_Liste->setRowSelect(true);
        v->addWidget(frm1_grd8_Liste, 1);
    }

    // "Journal": what happened during this run.
    {
        auto* v = Senkrecht(frm1_tabJournal);
        frm1_pan9_Journal = Neu<vcl::TPanel>(frm1_tabJournal, "frm1_pan9_Journal");
        auto* j = Senkrecht(frm1_pan9_Journal, 2);
        frm1_rtf9_Journal = Neu<vcl::TRichEdit>(frm1_pan9_Journal, "frm1_rtf9_Journal");
        frm1_rtf9_Journal->setReadOnly(true);
        j->addWidget(frm1_rtf9_Journal);
        v->addWidget(frm1_pan9_Journal, 1);
    }
}

// Creates two independent connections with one query each. The unique_ptr members own the objects;
// lzBank, lzBankB, lzQuery and lzQueryB are plain pointers to them and must not be deleted. They
// are valid from here until DatenbankObjekteFreigeben.
void TForm1::DatenbankObjekteAnlegen() {
    m_bank = std::make_unique<vcl::TSQLConnection>();
    m_bankB = std::make_unique<vcl::TSQLConnection>();
    // Every character an order holds arrives whole (a table converted to
    // utf8mb4 included); a latin1 column refuses one it cannot store, and the
    // save names those first.
    m_bank->Unicode = true;
    // A query is bound to its connection on creation, so the connections have to exist first.
    m_query = std::make_unique<vcl::TSQLQuery>(m_bank.get());
    m_queryB = std::make_unique<vcl::TSQLQuery>(m_bankB.get());
    lzBank = m_bank.get();
    lzBankB = m_bankB.get();
    lzQuery = m_query.get();
    lzQueryB = m_queryB.get();
}

void TForm1::DatenbankObjekteFreigeben() {
    // The plain pointers go first, so that none of them ever refers to a freed object.
    lzQuery = lzQueryB = nullptr;
    lzBank = lzBankB = nullptr;
    // Queries go before the connections they were created with, as they refer to them. Resetting
    // an empty pointer does nothing, so a second call, or one without objects, has no effect.
    m_query.reset();
    m_queryB.reset();
    m_bank.reset();
    m_bankB.reset();
}

// Takes the size of the area to centre in. For 1024 by 740 and the panel's 440 by 130 this gives
// 512 - 220 = 292 and 370 - 65 = 305. An area narrower than the panel gives a negative position,
// so that both sides are cut alike.
void TForm1::InfoTafelZentrieren(int breite, int hoehe) {
    // halves rounded toward zero, as integer division does
    frm1_panInfoTafel->move(breite / 2 - frm1_panInfoTafel->width() / 2, hoehe / 2 - frm1_panInfoTafel->height() / 2);
    // Widgets created since the panel was built would otherwise lie above it.
    frm1_panInfoTafel->raise();
}

}  // namespace kortavel

// the window's header has no source of the same name
#include "moc_hauptfenster.cpp"
