// The main window's construction: frame (tool bar, page control, labels,
// progress bar, status bar, timer, work areas), pictures and the first lines
// of the status log. The pages and menus are built in their own files.

#include "editor/app/hauptfenster.h"
#include "editor/app/menu_kuerzel.h"
#include "editor/app/hauptfenster_bausteine.h"
#include "editor/app/hauptfenster_log.h"

#include <QApplication>
#include <QGridLayout>
#include <QPainter>

namespace pelsamo {

// Set by the constructor and null again once that window is destroyed.
TForm1* Form1 = nullptr;

namespace bau {

// Makes view fill frame up to a margin of two pixels. The frame must not have a layout yet,
// because Qt does not install a second one.
void fuellen(QWidget* frame, QWidget* view) {
    auto* layout = new QGridLayout(frame);
    layout->setContentsMargins(2, 2, 2, 2);
    view->setParent(frame);
    layout->addWidget(view, 0, 0);
    // Qt hides a widget when its parent is set, so it has to be shown again explicitly.
    view->setVisible(true);
}

QPixmap bild(Symbol s, int size) {
    // Start value for a symbol without a case of its own. There is no default branch, so a
    // compiler can warn when a new symbol is missing from the switch.
    QStyle::StandardPixmap sp = QStyle::SP_CustomBase;
    switch (s) {
    case Symbol::Hilfe: sp = QStyle::SP_DialogHelpButton; break;
    case Symbol::Optionen: sp = QStyle::SP_FileDialogListView; break;
    case Symbol::Schere: sp = QStyle::SP_DialogResetButton; break;
    case Symbol::Export: sp = QStyle::SP_DialogSaveButton; break;
    case Symbol::Editor: sp = QStyle::SP_FileDialogContentsView; break;
    case Symbol::Sichern: sp = QStyle::SP_DriveFDIcon; break;
    case Symbol::Information: sp = QStyle::SP_MessageBoxInformation; break;
    case Symbol::ListeEnde: sp = QStyle::SP_MediaSkipForward; break;
    case Symbol::Markierten: sp = QStyle::SP_ArrowRight; break;
    case Symbol::Bearbeiten: sp = QStyle::SP_FileDialogDetailedView; break;
    case Symbol::Suchen: sp = QStyle::SP_FileDialogInfoView; break;
    case Symbol::SQLSuche: sp = QStyle::SP_FileDialogStart; break;
    case Symbol::Warnung: sp = QStyle::SP_MessageBoxWarning; break;
    case Symbol::Ordner: sp = QStyle::SP_DirOpenIcon; break;
    case Symbol::Sonderzeichen: sp = QStyle::SP_MessageBoxQuestion; break;
    case Symbol::Aktualisieren: sp = QStyle::SP_BrowserReload; break;
    case Symbol::Neu: sp = QStyle::SP_FileDialogNewFolder; break;
    case Symbol::Loeschen: sp = QStyle::SP_TrashIcon; break;
    case Symbol::Verbinden: sp = QStyle::SP_DriveNetIcon; break;
    case Symbol::Reset: sp = QStyle::SP_BrowserStop; break;
    case Symbol::Profil: sp = QStyle::SP_FileIcon; break;
    case Symbol::Datenbank: sp = QStyle::SP_DriveHDIcon; break;
    case Symbol::Getrennt: sp = QStyle::SP_DialogNoButton; break;
    // These six have no standard picture assigned; they are drawn by gezeichnet and return before
    // the style is asked.
    case Symbol::Eintragen:
    case Symbol::Erster:
    case Symbol::Zurueck:
    case Symbol::Vor:
    case Symbol::Letzter:
    case Symbol::Html: return gezeichnet(s, size);
    }
    // Needs a running QApplication for its style. The look follows the desktop style, and the
    // pixmap may come out smaller than requested.
    return QApplication::style()->standardIcon(sp).pixmap(size, size);
}

}  // namespace bau

using bau::Symbol;

// Builds the window step by step, and the order counts: the tool bar takes its glyphs from the
// list made in BilderAnlegen, and RahmenAnlegen creates the tab sheets before the page functions
// run. Commands are connected after all of these.
TForm1::TForm1(QWidget* owner) : common::MainContext(4, owner) {
    // The window is registered before anything is built, so a building step that looks it up
    // through Form1 or the main context already finds it.
    Form1 = this;
    common::setMain(this);
    setObjectName("Form1");
    setCaption(kTitel);
    resize(900, 620);
    // the editor's connect symbols start at 46 of the symbol list
    iSymbolConnect = 46;

    BilderAnlegen();
    RahmenAnlegen();
    MenuAnlegen();
    SeiteKonfigAnlegen();
    SeiteStatusAnlegen();
    SeiteTabellenAnlegen();
    SeiteFieldsAnlegen();
    SeiteRecordsAnlegen();
    SeiteExportAnlegen();
    SeiteImportAnlegen();
    SeiteBenutzerAnlegen();
    BefehleVerbinden();
    frm1_tabReiter->setActivePageIndex(0);
    // The events of these panels and of the client area pass through this window's eventFilter
    // first. The panels must exist by now, so this cannot move ahead of the page functions.
    for (QObject* info : {frm1_pan4_Info, frm1_pan5_Info, frm1_pan6_Info, frm1_pan7_Info, frm1_pan8_Info})
        info->installEventFilter(this);
    ClientArea()->installEventFilter(this);
    MenuKuerzelVorrang(this);

    // The status log: two tab stops, first-line indent 10; its first lines.
    frm1_rtf1_Status->Clear();
    frm1_rtf1_Status->setTabStops({120, 180});
    frm1_rtf1_Status->setFirstIndent(10);
    frm1_rtf1_Status->setLeftIndent(0);
    LogZeile(frm1_rtf1_Status, 0, vcl::clRed, " ");
    LogZeile(frm1_rtf1_Status, 101, vcl::clRed, "\tProgramm gestartet.");
    // Set last, so while it is still false the pages, the commands or the first log lines may be
    // incomplete.
    gebaut_ = true;
}

// The database objects are released first, while the child widgets still exist; Qt deletes those
// later, in the base class destructor. Form1 is cleared if it still points here, so a window that
// has since taken its place stays registered.
TForm1::~TForm1() {
    DatenbankObjekteFreigeben();
    if (Form1 == this) Form1 = nullptr;
}

// The editor's pictures in the shared symbol list, at the indices its menus and
// painters use (the connect symbols from iSymbolConnect = 46 on).
void TForm1::BilderAnlegen() {
    // Stores a 32 pixel picture at a fixed index. The indices are not contiguous, 1 and 6 to 9 for
    // instance are not set here, and moving a picture would change what the users of that number
    // display.
    auto setze = [this](int index, Symbol s) { frm1_imgSymbole->setImage(index, bau::bild(s, 32)); };
    setze(0, Symbol::Verbinden);
    setze(2, Symbol::Information);
    setze(3, Symbol::Information);
    setze(4, Symbol::Hilfe);
    setze(5, Symbol::Ordner);
    setze(10, Symbol::Editor);
    setze(11, Symbol::Verbinden);
    setze(14, Symbol::Sichern);
    setze(15, Symbol::Export);
    setze(16, Symbol::Editor);
    setze(17, Symbol::Profil);
    setze(19, Symbol::Warnung);
    setze(20, Symbol::Optionen);
    setze(21, Symbol::Markierten);
    setze(25, Symbol::Export);
    setze(27, Symbol::Datenbank);
    setze(28, Symbol::Bearbeiten);
    setze(29, Symbol::Optionen);
    setze(30, Symbol::Suchen);
    // the dialogs' menus: write, delete, the four navigation steps, refresh
    setze(31, Symbol::Eintragen);
    setze(32, Symbol::Loeschen);
    setze(35, Symbol::Erster);
    setze(36, Symbol::Letzter);
    setze(37, Symbol::Vor);
    setze(38, Symbol::Zurueck);
    setze(39, Symbol::Aktualisieren);
    setze(40, Symbol::Hilfe);
    setze(41, Symbol::Reset);
    setze(44, Symbol::SQLSuche);
    // These two belong to iSymbolConnect: 46 + 0 is the disconnected picture and 46 + 1 the
    // connected one. Changing the start value in the constructor means moving both.
    setze(46, Symbol::Getrennt);
    setze(47, Symbol::Verbinden);
    // the query builder's direct export and HTML export
    setze(49, Symbol::Export);
    setze(50, Symbol::Html);

    frm1_imgSymboleTB = new vcl::TImageList(this, 16, 16);
    frm1_imgSymboleTB->setObjectName("frm1_imgSymboleTB");
    // Here the order gives the index, from 0 for Verbinden to 9 for Information. RahmenAnlegen
    // assigns the glyphs by counting through its button table, so both lists must keep the same
    // order and length.
    for (Symbol s : {Symbol::Verbinden, Symbol::Datenbank, Symbol::Bearbeiten, Symbol::Optionen, Symbol::Suchen,
                     Symbol::SQLSuche, Symbol::Profil, Symbol::Warnung, Symbol::Hilfe, Symbol::Information})
        frm1_imgSymboleTB->Add(bau::bild(s, 16));
}

// Creates the frame around the pages. Some widgets, such as the progress bar, the online label and
// the status bar, are merely placed and styled here and must exist already.
void TForm1::RahmenAnlegen() {
    QWidget* area = ClientArea();
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vcl::toQColor(bau::kFormGrau));
    setPalette(pal);

    // Tool bar: one button per main function, picture and caption.
    frm1_tlbSymbole = bau::neu<vcl::TPanel>(area, "frm1_tlbSymbole", 0, 0, 900, 42);
    frm1_tlbSymbole->setColor(bau::kFormGrau);
    frm1_tlbSymbole->setFrameStyle(QFrame::NoFrame);
    // The member pointer lets one loop both create a button and store it in its own field of the
    // form.
    struct Knopf {
        vcl::TSpeedButton* TForm1::*member;
        const char* name;
        const char* caption;
        const char* hint;
    };
    static const Knopf knoepfe[] = {
        {&TForm1::frm1_symDBConnect, "frm1_symDBConnect", "Verbinden", "Datenbank verbinden oder trennen"},
        {&TForm1::frm1_symDBKonfig, "frm1_symDBKonfig", "Zugang", "Zugangsdaten der Datenbank"},
        {&TForm1::frm1_symTables, "frm1_symTables", "Tables", "Tabellenfunktionen"},
        {&TForm1::frm1_symFields, "frm1_symFields", "Fields", "Feldfunktionen"},
        {&TForm1::frm1_symRecords, "frm1_symRecords", "Records", "Datenfunktionen"},
        {&TForm1::frm1_symSQLSuche, "frm1_symSQLSuche", "SQL Suche", "SQL Suche"},
        {&TForm1::frm1_symOptionen, "frm1_symOptionen", "Optionen", "Optionen Allgemein"},
        {&TForm1::frm1_symSchutz, "frm1_symSchutz", "Schutz", "Zugriffsschutz"},
        {&TForm1::frm1_symHilfe, "frm1_symHilfe", "Hilfe", "Inhaltsverzeichnis der Hilfe"},
        {&TForm1::frm1_symDebug, "frm1_symDebug", "Debug", "Debugmodus"},
    };
    // Each button is 86 wide plus a gap of 2, hence the step of 88. The tenth starts at 6 + 9 * 88
    // = 798 and ends at 884, within the bar's width of 900.
    int x = 6;
    int bildNr = 0;
    for (const Knopf& k : knoepfe) {
        auto* b = bau::neu<vcl::TSpeedButton>(frm1_tlbSymbole, k.name, x, 3, 86, 36);
        b->setCaption(k.caption);
        b->setHint(k.hint);
        // The picture number runs along with the table row, so a button inserted in the middle
        // needs its picture at the same place in frm1_imgSymboleTB.
        b->setGlyph(frm1_imgSymboleTB, bildNr++);
        this->*(k.member) = b;
        x += 88;
    }
    // The hidden button is the last in the row, so it leaves no gap between the others.
    frm1_symDebug->setVisible(false);

    frm1_tabReiter = bau::neu<vcl::TPageControl>(area, "frm1_tabReiter", 8, 46, 845, 474);
    // Takes the sheet pointer by reference so that the form's member is filled. Without automatic
    // background filling, the area colour set below would not be painted.
    auto seite = [this](vcl::TTabSheet*& sheet, const char* name, const char* caption) {
        sheet = new vcl::TTabSheet(frm1_tabReiter, QString::fromUtf8(caption));
        sheet->setObjectName(QLatin1String(name));
        sheet->setAutoFillBackground(true);
    };
    // The order of these calls fixes the page numbers, from 0 for Konfiguration to 7 for DB
    // Benutzer. The start page in the constructor and the colour table below depend on it.
    seite(frm1_tabKonfig, "frm1_tabKonfig", "Konfiguration");
    seite(frm1_tabStatus, "frm1_tabStatus", "Status");
    seite(frm1_tabTabellen, "frm1_tabTabellen", "Tables");
    seite(frm1_tabFields, "frm1_tabFields", "Fields");
    seite(frm1_tabRecords, "frm1_tabRecords", "Records");
    seite(frm1_tabExport, "frm1_tabExport", "Aus DB exportieren");
    seite(frm1_tabImport, "frm1_tabImport", "In DB importieren");
    seite(frm1_tabBenutzer, "frm1_tabBenutzer", "DB Benutzer");
    // The areas' colours: access data light yellow, tables light blue, export and import light green.
    const int farben[kSeitenAnzahl] = {bau::kHellgelb,  bau::kHellgelb,   bau::kHellblau,   bau::kHellblau,
                                       bau::kHellblau,  bau::kHellgruen,  bau::kHellgruen,  bau::kHellgelb};
    // Colours are matched by page number: 0, 1 and 7 are yellow, 2 to 4 blue, 5 and 6 green. A new
    // page needs its entry at the same position, and kSeitenAnzahl has to agree with the pages
    // created.
    for (int i = 0; i < kSeitenAnzahl; ++i) {
        QWidget* sheet = frm1_tabReiter->Pages(i);
        QPalette p = sheet->palette();
        p.setColor(QPalette::Window, vcl::toQColor(farben[i]));
        sheet->setPalette(p);
    }

    // Vertical progress bar beside the pages.
    frm1_proBalken->setGeometry(859, 70, 16, 448);
    frm1_proBalken->setOrientation(Qt::Vertical);
    frm1_proBalken->setTextVisible(false);
    frm1_proBalken->setPosition(0);

    frm1_lblBenutzer = bau::label(area, "frm1_lblBenutzer", "Benutzer:", 12, 524, 300);
    frm1_lblBenutzer->setFontColor(vcl::clNavy);
    frm1_lblBenutzer->setCursor(Qt::PointingHandCursor);
    frm1_lblOnline->setGeometry(330, 527, 320, 18);
    frm1_lblOnline->setCaption("Online seit:");
    frm1_lblOnline->setFontColor(vcl::clNavy);
    frm1_lblOnline->setCursor(Qt::PointingHandCursor);
    // The order program's computer-name label has no place in the editor.
    frm1_lblPCName->setVisible(false);
    frm1_panDBank->setGeometry(660, 527, 12, 12);
    frm1_panDBank->setVisible(false);
    frm1_lbDBDaten = bau::label(area, "frm1_lbDBDaten", "", 680, 524, 200);
    frm1_lbDBDaten->setVisible(false);

    // Status bar: information, database, connection LED, version.
    static const struct { const char* text; int width; } panels[] = {
        {" Informationen", 350}, {"Datenbank", 250}, {"LED", 25}, {"Version", 75}};
    // The bound must match the four rows of the table above, since the same index is used for
    // both.
    for (int i = 0; i < 4; ++i) {
        frm1_stbStatus->Panels(i).setText(QString::fromLatin1(panels[i].text));
        frm1_stbStatus->Panels(i).setWidth(panels[i].width);
    }

    frm1_tmrConnect = new vcl::TTimer(this, 250);
    frm1_tmrConnect->setObjectName("frm1_tmrConnect");
    frm1_tmrConnect->OnTimer = vcl::method(this, &TForm1::frm1_tmrConnectTimer);

    // Both menus are created empty here; they get a name and an owner but no entries.
    frm1_popAuswahlDate = new vcl::TPopupMenu(this);
    frm1_popAuswahlDate->setObjectName("frm1_popAuswahlDate");
    frm1_popAuswahlTime = new vcl::TPopupMenu(this);
    frm1_popAuswahlTime->setObjectName("frm1_popAuswahlTime");

    // Hidden work areas.
    frm1_memHTML = bau::neu<vcl::TMemo>(area, "frm1_memHTML", 0, 0, 100, 40);
    frm1_memHTML->setVisible(false);
    frm1_rtfPseudo = bau::neu<vcl::TRichEdit>(area, "frm1_rtfPseudo", 0, 0, 100, 40);
    frm1_rtfPseudo->setVisible(false);
    frm1_memPseudo = bau::neu<vcl::TMemo>(area, "frm1_memPseudo", 0, 0, 100, 40);
    frm1_memPseudo->setVisible(false);
}

}  // namespace pelsamo

// hauptfenster.h has no hauptfenster.cpp of its own: its meta-object code is built here.
#include "moc_hauptfenster.cpp"
