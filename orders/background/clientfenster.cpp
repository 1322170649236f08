/*
 * Builds and runs a dialog with two pages: one lists the client workstations read from a folder,
 * the other copies update files into user folders and collects a report from the users' kunde.ini
 * files. FormShow loads the settings and starts a short timer whose handler fills the lists; from
 * then on a minute timer repeats the client refresh. Several handlers are also called directly,
 * and a Tag set on the control just before tells them who is calling. zUpdateQuelle links the
 * steps of the update page. Paths and program name come from the main window Form1, which may be
 * null.
 */
#include "orders/background/clientfenster.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <exception>

#include "common/clienten.h"
#include "common/dateipipe.h"
#include "common/hilfe.h"
#include "common/sicherheit.h"
#include "common/textrtf.h"
#include "common/zeitstempel.h"
#include "orders/app/ausnahme_meldung.h"
#include "orders/app/bausteine.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_oeffner.h"
#include "orders/app/klickbild.h"
#include "orders/background/clientwerkzeug.h"
#include "orders/reports/exportieren.h"
#include "platform/fenstereinstellungen.h"
#include "platform/inifile.h"
#include "platform/services.h"
#include "platform/textfile.h"

namespace kortavel {

// Starts as null, and the constructor does not set it: creating the window and storing its address
// here are two separate steps.
TForm16* Form16 = nullptr;

namespace {

// The header row as one record, in the same pipe-separated form as the client rows. The drawing
// handler shows field n + 1 in column n, so column 1 gets "Client-PC". The order here must
// therefore match the records and the colour table in frm16_grd1_ClientDrawCell.
const QString kClientTitel = QStringLiteral(
    "|Nr.|Client-PC|Aktiver Benutzer|Akt. Mitarbeiter|Aufträge|Online seit|Version|Programmpfad|Updatepfad||");

// Program name with blanks turned into underscores, as used for the program folder below a user's
// folder: "A B 4" becomes "A_B_4". QString::replace works in place, so it runs on a copy and
// leaves Form1->zProgramm as it is.
QString ClientTitelT() {
    return Form1 ? QString(Form1->zProgramm).replace(' ', '_') : QStringLiteral("Tavrin_Kortavel_4");
}

// Lets callers append a name directly: "D:/Updates" becomes "D:/Updates/", while a path already
// ending in a slash of either kind stays unchanged. An empty path stays empty, because a lone "/"
// would mean the root folder.
QString OrdnerMitTrenner(QString pfad) {
    if (!pfad.isEmpty() && !pfad.endsWith('/') && !pfad.endsWith('\\')) pfad += '/';
    return pfad;
}

}  // namespace

// Creates both pages and connects the handlers but loads no data; that waits for FormShow. The
// member pointers have no initial value, so a handler that uses one must not run before the line
// that sets it.
TForm16::TForm16(QWidget* owner) : vcl::TForm(owner) {
    setObjectName("Form16");
    setCaption(QStringLiteral("Cliententool"));
    setSizeGripEnabled(true);
    setMinimumSize(700, 400);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 6, 6, 2);
    frm16_tabReiter = Neu<vcl::TPageControl>(this, "frm16_tabReiter");
    frm16_tabReiter->setStyleSheet(QStringLiteral("QTabBar::tab { height: 22px; min-width: 90px; }"));
    frm16_tabReiter->OnDrawTab = [this](int i, QPainter* p, const QRect& r, bool aktiv) {
        frm16_tabReiterDrawTab(i, p, r, aktiv);
    };
    v->addWidget(frm16_tabReiter, 1);

    // ---- page "User"
    auto* user = new vcl::TTabSheet(frm16_tabReiter, QStringLiteral("User"));
    user->setObjectName("frm16_tabUser");
    auto* uv = new QVBoxLayout(user);
    auto* kopf = new QHBoxLayout;
    auto* titel = Neu<vcl::TLabel>(user, "frm16_lbl1_1");
    titel->setCaption(QStringLiteral("Clientenanzeige:"));
    kopf->addWidget(titel);
    kopf->addStretch(1);
    auto* hilfe =
        KlickBild(user, "frm16_img1_Hilfe", QStringLiteral("Aktuelle Hilfe"), QStyle::SP_DialogHelpButton, 22);
    hilfe->OnClick = [](QObject*) { common::HilfeFunktion(1, 0, QStringLiteral("Dialog Clienten")); };
    auto* exp = KlickBild(user, "frm16_img1_Export", QStringLiteral("Exportieren"), QStyle::SP_DialogSaveButton, 22);
    exp->OnClick = [this](QObject*) { Exportieren(1, 1, 0, QStringLiteral("Clienten"), QString(), frm16_grd1_Client); };
    auto* html = KlickBild(user, "frm16_img1_HTML", QStringLiteral("HTML Dokument mit Links erstellen"),
                           QStyle::SP_FileDialogContentsView, 22);
    html->OnClick = [this](QObject*) { Exportieren(1, 30, 0, QStringLiteral("Clienten"), QString(), frm16_grd1_Client); };
    auto* ordner =
        KlickBild(user, "frm16_img1_Ordner", QStringLiteral("Clientenordner anzeigen"), QStyle::SP_DirOpenIcon, 22);
    ordner->OnClick = [](QObject*) {
        if (Form1) OeffnenOderMelden(Form1->zKonfigPfad);
    };
    ordner->hide();  // shown in debug mode
    for (QWidget* w : {static_cast<QWidget*>(hilfe), static_cast<QWidget*>(exp), static_cast<QWidget*>(html),
                       static_cast<QWidget*>(ordner)})
        kopf->addWidget(w);
    uv->addLayout(kopf);

    // Nine columns match the nine titles in kClientTitel. Two rows are the header and one data
    // row, the least the grid ever shows after a refresh.
    frm16_grd1_Client = Neu<vcl::TStringGrid>(user, "frm16_grd1_Client", 9, 2);
    frm16_grd1_Client->setFixedRows(1);
    frm16_grd1_Client->setFixedCols(1);
    frm16_grd1_Client->setDefaultColWidth(100);
    frm16_grd1_Client->setDefaultRowHeight(18);
    frm16_grd1_Client->setRowSelect(true);
    // The cells are painted by the handler below, since only column 0 holds a value: the complete
    // record of its row. Text written to another column would not appear.
    frm16_grd1_Client->DefaultDrawing = false;
    frm16_grd1_Client->setCell(0, 0, kClientTitel);
    frm16_grd1_Client->OnDrawCell = [this](int c, int r, QPainter* p, const QRect& rect, bool markiert) {
        frm16_grd1_ClientDrawCell(c, r, p, rect, markiert);
    };
    uv->addWidget(frm16_grd1_Client, 1);

    auto* fuss = new QHBoxLayout;
    frm16_btn1_Aktuell = Neu<vcl::TButton>(user, "frm16_btn1_Aktuell");
    frm16_btn1_Aktuell->setCaption(QStringLiteral("A&ktualisieren"));
    frm16_btn1_Aktuell->OnClick = vcl::method(this, &TForm16::frm16_btn1_AktuellClick);
    frm16_chk1_AutoCheck = Neu<vcl::TCheckBox>(user, "frm16_chk1_AutoCheck");
    frm16_chk1_AutoCheck->setCaption(QStringLiteral("Autom. aktualisieren alle 5 Minute(n)"));
    frm16_trb1_Minuten = Neu<vcl::TTrackBar>(user, "frm16_trb1_Minuten");
    frm16_trb1_Minuten->setMin(1);
    frm16_trb1_Minuten->setMax(15);
    frm16_trb1_Minuten->setPageSize(5);
    frm16_trb1_Minuten->setFixedWidth(180);
    frm16_trb1_Minuten->setHint(QStringLiteral("Abfragezyklus in Minuten"));
    // Connected after the range is set. The handler writes to frm16_tmrMinuten, which is created
    // only near the end of the constructor, so a change event raised by setMin or setMax would
    // reach a pointer without a value.
    frm16_trb1_Minuten->OnChange = vcl::method(this, &TForm16::frm16_trb1_MinutenChange);
    frm16_lbl1_Anzahl = Neu<vcl::TLabel>(user, "frm16_lbl1_Anzahl");
    frm16_lbl1_Anzahl->setCaption(QStringLiteral("Clienten aktuell: 0"));
    fuss->addWidget(frm16_btn1_Aktuell);
    fuss->addWidget(frm16_chk1_AutoCheck);
    fuss->addWidget(frm16_trb1_Minuten);
    fuss->addStretch(1);
    fuss->addWidget(frm16_lbl1_Anzahl);
    uv->addLayout(fuss);

    // ---- page "Update"
    auto* upd = new vcl::TTabSheet(frm16_tabReiter, QStringLiteral("Update"));
    upd->setObjectName("frm16_tabUpdate");
    auto* h = new QHBoxLayout(upd);
    auto* links = new QVBoxLayout;
    auto* info = Neu<vcl::TLabel>(upd, "frm16_bll2_Info");
    info->setCaption(QStringLiteral("Update Dateien:"));
    links->addWidget(info);
    frm16_flb2_Update = Neu<vcl::TListBox>(upd, "frm16_flb2_Update");
    links->addWidget(frm16_flb2_Update, 1);
    auto* schritte = new QHBoxLayout;
    auto* s1 = Neu<vcl::TLabel>(upd, "frm16_lbl2_Step1");
    s1->setCaption(QStringLiteral("1."));
    auto* kopieren =
        KlickBild(upd, "frm16_img2_Kopieren", QStringLiteral("Quelldateien auswählen"), QStyle::SP_DriveHDIcon, 22);
    kopieren->OnClick = vcl::method(this, &TForm16::frm16_img2_KopierenClick);
    auto* s2 = Neu<vcl::TLabel>(upd, "frm16_lbl2_Step2");
    s2->setCaption(QStringLiteral("2."));
    frm16_btn2_Updaten = Neu<vcl::TButton>(upd, "frm16_btn2_Updaten");
    frm16_btn2_Updaten->setCaption(QStringLiteral("Update starten"));
    QFont fett = frm16_btn2_Updaten->font();
    fett.setBold(true);
    frm16_btn2_Updaten->setFont(fett);
    // Stays locked until a file list has been read; frm16_img2_AktuellClick then decides by the
    // number of files.
    frm16_btn2_Updaten->setEnabled(false);
    frm16_btn2_Updaten->OnClick = vcl::method(this, &TForm16::frm16_btn2_UpdatenClick);
    // The casts give the list one element type. A braced list of labels, images and buttons has no
    // common type that the loop could deduce.
    for (QWidget* w : {static_cast<QWidget*>(s1), static_cast<QWidget*>(kopieren), static_cast<QWidget*>(s2),
                       static_cast<QWidget*>(frm16_btn2_Updaten)})
        schritte->addWidget(w);
    links->addLayout(schritte);
    frm16_lbl2_Akt1 = Neu<vcl::TLabel>(upd, "frm16_lbl2_Akt1");
    frm16_lbl2_Akt1->setCaption(QStringLiteral(" Letzte Aktualisierung: "));
    frm16_lbl2_Akt1->setFontColor(vcl::clNavy);
    links->addWidget(frm16_lbl2_Akt1);
    frm16_lbl2_1 = Neu<vcl::TLabel>(upd, "frm16_lbl2_1");
    frm16_lbl2_1->setCaption(QStringLiteral("Userordner:"));
    frm16_lbl2_1->setFontColor(vcl::clRed);
    links->addWidget(frm16_lbl2_1);
    frm16_flb2_User = Neu<vcl::TListBox>(upd, "frm16_flb2_User");
    links->addWidget(frm16_flb2_User, 1);
    h->addLayout(links, 1);

    frm16_proBalken = Neu<vcl::TProgressBar>(upd, "frm16_proBalken");
    frm16_proBalken->setOrientation(Qt::Vertical);
    h->addWidget(frm16_proBalken);

    auto* rechts = new QVBoxLayout;
    auto* bilder = new QHBoxLayout;
    // Name, hint and picture of the buttons above the logbook. The names are more than labels: the
    // handlers are attached further down by looking them up.
    const struct {
        const char* name;
        const char* hint;
        QStyle::StandardPixmap bild;
    } knoepfe[] = {
        {"frm16_img2_Hilfe", "Aktuelle Hilfe", QStyle::SP_DialogHelpButton},
        {"frm16_img2_Anleitung", "Anleitung Netzwerk im PDF Dokument", QStyle::SP_FileIcon},
        {"frm16_img2_OrdnerUpdate", "Updateordner anzeigen", QStyle::SP_DirOpenIcon},
        {"frm16_img2_Aktuell", "Updateliste aktualisieren", QStyle::SP_BrowserReload},
        {"frm16_img2_Textfile", "Updateliste (update_tk4.txt)", QStyle::SP_FileDialogDetailedView},
        {"frm16_img2_OrdnerUser", "Userordner anzeigen", QStyle::SP_DirHomeIcon},
        {"frm16_img2_AktuellU", "Userliste aktualisieren", QStyle::SP_BrowserReload},
        {"frm16_img2_INILesen", "Kunde.ini der User auslesen", QStyle::SP_FileDialogInfoView},
        {"frm16_img2_INILesenNetz", "Kunde.ini der User auslesen (nur Rubrik Netzwerk)", QStyle::SP_DriveNetIcon},
        {"frm16_img2_Export", "HTML Dokument mit Links erstellen", QStyle::SP_DialogSaveButton},
    };
    for (const auto& k : knoepfe) {
        auto* img = KlickBild(upd, QString::fromLatin1(k.name), QString::fromUtf8(k.hint), k.bild, 22);
        bilder->addWidget(img);
    }
    bilder->addStretch(1);
    rechts->addLayout(bilder);
    auto* logTitel = Neu<vcl::TLabel>(upd, "frm16_lbl2_lbl0");
    logTitel->setCaption(QStringLiteral("Logbuch:"));
    rechts->addWidget(logTitel);
    frm16_lb2_Logbuch = Neu<vcl::TListBox>(upd, "frm16_lb2_Logbuch");
    rechts->addWidget(frm16_lb2_Logbuch, 1);
    frm16_lbl2_Akt2 = Neu<vcl::TLabel>(upd, "frm16_lbl2_Akt2");
    frm16_lbl2_Akt2->setCaption(QStringLiteral(" Letzte Aktualisierung: "));
    frm16_lbl2_Akt2->setFontColor(vcl::clMaroon);
    rechts->addWidget(frm16_lbl2_Akt2);
    // Never shown to the user: frm16_img2_INILesenClick fills it as a buffer for the formatted
    // report and hands it to Exportieren.
    frm16_rtf2_Pseudo = Neu<vcl::TRichEdit>(upd, "frm16_rtf2_Pseudo");
    frm16_rtf2_Pseudo->hide();
    h->addLayout(rechts, 2);

    // Finds a button by its object name. findChild returns null for an unknown name and the
    // results are used without a test, so the names below must match the table above letter for
    // letter.
    auto bild = [this](const char* name) { return findChild<vcl::TImage*>(QString::fromLatin1(name)); };
    frm16_img2_Aktuell = bild("frm16_img2_Aktuell");
    frm16_img2_INILesen = bild("frm16_img2_INILesen");
    frm16_img2_Aktuell->OnClick = vcl::method(this, &TForm16::frm16_img2_AktuellClick);
    bild("frm16_img2_AktuellU")->OnClick = vcl::method(this, &TForm16::frm16_img2_AktuellUClick);
    frm16_img2_INILesen->OnClick = vcl::method(this, &TForm16::frm16_img2_INILesenClick);
    // Shares the handler of the neighbouring button; Tag 1 limits the report to one section. The
    // tag sits on frm16_img2_INILesen, not on the button clicked, because that is where the
    // handler looks.
    bild("frm16_img2_INILesenNetz")->OnClick = [this](QObject*) {
        frm16_img2_INILesen->Tag = 1;
        frm16_img2_INILesenClick(frm16_img2_INILesen);
    };
    bild("frm16_img2_Hilfe")->OnClick = [](QObject*) {
        common::HilfeFunktion(1, 0, QStringLiteral("Dialog Clienten Updates"));
    };
    bild("frm16_img2_Anleitung")->OnClick = [](QObject*) {
        common::HilfeFunktion(2, 1, QString(), QStringLiteral("Anleitung_Netzwerk_Kortavel_4.pdf"));
    };
    // Form1 is tested at the moment of the click, not when the handler is connected, so the dialog
    // can be built before the main window exists. The path is read just as late and follows later
    // changes.
    bild("frm16_img2_OrdnerUpdate")->OnClick = [](QObject*) {
        if (Form1) OeffnenOderMelden(Form1->zUpdatePfad);
    };
    bild("frm16_img2_OrdnerUser")->OnClick = [](QObject*) {
        if (Form1) OeffnenOderMelden(Form1->zUserPfad);
    };
    bild("frm16_img2_Textfile")->OnClick = [](QObject*) {
        if (Form1) OeffnenOderMelden(Form1->zProgrammPfad + "update_tk4.txt");
    };
    bild("frm16_img2_Export")->OnClick = [this](QObject*) {
        Exportieren(6, 20, 0, QString(), QString(), frm16_lb2_Logbuch);
    };

    frm16_stbStatus = Neu<vcl::TStatusBar>(this, "frm16_stbStatus", 1);
    v->addWidget(frm16_stbStatus);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    frm16_btnBeenden = Neu<vcl::TButton>(this, "frm16_btnBeenden");
    frm16_btnBeenden->setCaption(QStringLiteral("&Beenden"));
    frm16_btnBeenden->OnClick = [this](QObject*) { setModalResult(vcl::mrCancel); };
    unten->addWidget(frm16_btnBeenden);
    v->addLayout(unten);

    // Ticks once a minute whatever interval is chosen. The handler counts the ticks in the timer's
    // Tag and compares them with iMinuten.
    frm16_tmrMinuten = new vcl::TTimer(this, 60000);
    frm16_tmrMinuten->setName("frm16_tmrMinuten");
    frm16_tmrMinuten->OnTimer = vcl::method(this, &TForm16::frm16_tmrMinutenTimer);
    // A single delayed start, armed by FormShow; its handler switches it off again.
    frm16_tmrStart = new vcl::TTimer(this, 250);
    frm16_tmrStart->setName("frm16_tmrStart");
    frm16_tmrStart->OnTimer = vcl::method(this, &TForm16::frm16_tmrStartTimer);
    // the check box's handler runs when the program sets it, too
    frm16_chk1_AutoCheck->OnClick = vcl::method(this, &TForm16::frm16_chk1_AutoCheckClick);
}

// Restores position and settings from the ini file, then leaves the slower reading of folders to
// frm16_tmrStart. Without the main window there is no ini path, so nothing is restored and the
// lists stay empty.
void TForm16::FormShow(QObject*) {
    if (!Form1) return;
    const vcl::TIniFile ini(Form1->zIniDatei);
    int x = ini.ReadInteger("Clienten", "KoordX", 10), y = ini.ReadInteger("Clienten", "KoordY", 10);
    int b = ini.ReadInteger("Clienten", "KoordB", 600), hh = ini.ReadInteger("Clienten", "KoordH", 400);
    iMinuten = ini.ReadInteger("Clienten", "Minuten", 5);
    oAutoCheck = ini.ReadBool("Clienten", "AutoCheck", true);
    zUpdateQuelle = ini.ReadString("Clienten", "QuellOrdner", Form1->zUpdatePfad);
    const QSize schirm = vcl::services().ScreenSize();
    // A position off the screen, for instance one saved on a larger monitor, goes back to 1. Width
    // and height are raised to the minimum size: the default width of 600 ends up as 700.
    if (x < 1 || x > schirm.width()) x = 1;
    if (y < 1 || y > schirm.height()) y = 1;
    setGeometry(x, y, qMax(700, b), qMax(400, hh));
    if (zUpdateQuelle.isEmpty()) zUpdateQuelle = Form1->zUpdatePfad;
    // Must come before the slider and the check box are set, since their handlers use iMinuten for
    // the caption. Stored values outside 1 to 15, the slider's range, become 5.
    if (iMinuten <= 0 || iMinuten > 15) iMinuten = 5;
    frm16_trb1_Minuten->setPosition(iMinuten);
    frm16_chk1_AutoCheck->setChecked(oAutoCheck);
    // the modal showing keeps the opener from input; disabling the main window
    // would disable this dialog too, which it owns
    frm16_tabReiter->setActivePageIndex(frm16_tabReiter->Tag);
    // Filling the lists 250 ms later lets the window appear first instead of waiting for the
    // folders to be read.
    frm16_tmrStart->setEnabled(true);
}

// Section and key names must stay the same as those read in FormShow. The prefix "Koord" belongs
// to the keys KoordX, KoordY, KoordB and KoordH there.
void TForm16::FormClose(QObject*, vcl::CloseAction&) {
    if (Form1) {
        vcl::TIniFile ini(Form1->zIniDatei);
        vcl::FensterLageSchreiben(ini, QStringLiteral("Clienten"), *this, QStringLiteral("Koord"));
        ini.WriteInteger("Clienten", "Minuten", iMinuten);
        ini.WriteBool("Clienten", "AutoCheck", oAutoCheck);
        ini.WriteString("Clienten", "QuellOrdner", zUpdateQuelle);
        ini.UpdateFile();
    }
}

// First fill of both pages, run once per showing. It calls the click handlers themselves, with
// tags that choose how they behave, so first fill and later refresh share one path.
void TForm16::frm16_tmrStartTimer(QObject*) {
    // Qt does not support exceptions leaving an event handler, so the handlers that do real work
    // catch them and report them with their own name.
    try {
        // Switched off before the work starts. The refresh below processes events, and a timer
        // still running could fire again in the middle of it.
        frm16_tmrStart->setEnabled(false);
        // Tag 0 makes the first refresh ask for the same right as a click by hand.
        frm16_btn1_Aktuell->Tag = 0;
        frm16_btn1_AktuellClick(frm16_btn1_Aktuell);
        // Brings timer, slider and caption in line with the check box, also when its state did not
        // change on loading.
        frm16_chk1_AutoCheckClick(frm16_chk1_AutoCheck);
        frm16_btn2_Updaten->setEnabled(Form1 && Form1->oDebug);
        // Tag 2 suppresses both message boxes, so an absent or empty source folder does not
        // disturb the opening of the dialog.
        frm16_img2_Aktuell->Tag = 2;
        frm16_img2_AktuellClick(frm16_img2_Aktuell);
        frm16_img2_AktuellUClick(nullptr);
    } catch (const std::exception& e) {
        AusnahmeMeldung(e, "TForm16::frm16_tmrStartTimer()");
    }
}

// Reads the client records, writes one per grid row and passes the count on to the main window.
// Live records come first, stale ones after them. With 3 live and 2 stale records the grid gets 6
// rows including the header, and the label reads "Clienten Aktuell: 3   (veraltet: 2)".
void TForm16::frm16_btn1_AktuellClick(QObject*) {
    try {
        // Timer and button are both off while the refresh runs, because ProcessMessages below
        // handles waiting events and either of them could otherwise start a second refresh inside
        // this one.
        frm16_tmrMinuten->setEnabled(false);
        // The right is checked only for tag 0; the minute timer sets 1 and gets past without a
        // question. A click sets no tag of its own, so the scheme relies on takeTag leaving 0
        // behind.
        if (frm16_btn1_Aktuell->takeTag() == 0 && !common::Sicherheit(1, 70)) return;
        frm16_btn1_Aktuell->setEnabled(false);
        const ClientListe liste =
            ClientDateienLesen(Form1 ? Form1->zKonfigPfad : QString(), QDateTime::currentDateTime());
        vcl::ProcessMessages();
        QStringList zeilen = liste.zeilen;
        iVeraltet = int(liste.veraltet.size());
        // Taken before the stale records are appended, so the count covers live clients only.
        const int anzahl = int(zeilen.size());
        // stale files follow the live ones, marked in the computer column
        for (const QString& z : liste.veraltet) {
            // Changes only field 1 of the record and keeps the rest: "|PC1|..." becomes "|PC1
            // (veraltet)|...".
            const QString pc = common::DateiPipe(common::kPipeLesen, 1, z);
            zeilen << common::DateiPipe(common::kPipeErsetzen, 1, z, pc + " (veraltet)");
        }
        // Keeps at least one data row below the header. The eight question marks fill the columns
        // after the number.
        if (zeilen.isEmpty()) zeilen << QStringLiteral("|?|?|?|?|?|?|?|?|");
        frm16_grd1_Client->setRowCount(int(zeilen.size()) + 1);
        // Row 0 is the header, so record n - 1 of the list goes to row n, and n is also the number
        // handed to ClientRecord.
        for (int n = 1; n <= int(zeilen.size()); ++n)
            frm16_grd1_Client->setCell(0, n, ClientRecord(n, zeilen.at(n - 1)));
        frm16_grd1_Client->Repaint();
        // The count shown never falls below 1: an empty folder still gives "Clienten Aktuell: 1",
        // although the grid then holds only the placeholder row.
        const int gezaehlt = qMax(1, anzahl);
        if (Form1) {
            Form1->frm1_MenuZusatz_Clienten->Tag = gezaehlt;
            Form1->frm1_stbStatus->Panels(3).setText(" Clienten: " + QString::number(gezaehlt));
            Form1->frm1_stbStatus->Repaint();
        }
        QString text = "Clienten Aktuell: " + QString::number(gezaehlt);
        if (iVeraltet > 0) text += "   (veraltet: " + QString::number(iVeraltet) + ")";
        frm16_lbl1_Anzahl->setCaption(text);
        frm16_stbStatus->Panels(0).setText(" Letzte Aktualisierung: " + common::ZeitStempel(12));
        // The minute count starts again after every completed refresh, so a refresh by hand also
        // puts off the next automatic one.
        frm16_tmrMinuten->Tag = 0;
        frm16_tmrMinuten->setEnabled(oAutoCheck);
        frm16_btn1_Aktuell->setEnabled(true);
    } catch (const std::exception& e) {
        frm16_btn1_Aktuell->setEnabled(true);
        AusnahmeMeldung(e, "TForm16::frm16_btnAktuelClick()");
    }
}

// Takes over the state of the box for timer and slider. It runs on a click, on setChecked and
// directly from the start timer, so it must give the same result when called repeatedly.
void TForm16::frm16_chk1_AutoCheckClick(QObject*) {
    oAutoCheck = frm16_chk1_AutoCheck->Checked();
    frm16_tmrMinuten->setEnabled(oAutoCheck);
    frm16_trb1_Minuten->setEnabled(oAutoCheck);
    frm16_tmrMinuten->Tag = 0;
    frm16_chk1_AutoCheck->setCaption("Autom. aktualisieren alle " + QString::number(iMinuten) + " Minute(n)");
}

// Clears the ticks counted so far, so the new interval counts from now. After 4 ticks of 5, a
// change to 3 means three more ticks rather than a refresh at the very next one.
void TForm16::frm16_trb1_MinutenChange(QObject*) {
    iMinuten = frm16_trb1_Minuten->Position();
    frm16_chk1_AutoCheck->setCaption("Autom. aktualisieren alle " + QString::number(iMinuten) + " Minute(n)");
    frm16_tmrMinuten->Tag = 0;
}

// Counts one tick and refreshes once iMinuten is reached: with 5, four ticks only count and the
// fifth refreshes. The refresh sets the count back to 0.
void TForm16::frm16_tmrMinutenTimer(QObject*) {
    ++frm16_tmrMinuten->Tag;
    if (Form1 && Form1->oDebug)
        setCaption("Timer Minute Akt: " + QString::number(frm16_tmrMinuten->Tag) +
                   "  Grenzminute: " + QString::number(iMinuten));
    if (frm16_tmrMinuten->Tag >= iMinuten) {
        // Marks the call as automatic, which skips the check of the right.
        frm16_btn1_Aktuell->Tag = 1;
        frm16_btn1_AktuellClick(frm16_btn1_Aktuell);
    }
}

// Paints one cell. The text comes from the record in column 0 of the row, cut at field ACol + 1;
// background and pen depend on whether the window is disabled, the cell is fixed, or it is a data
// cell.
void TForm16::frm16_grd1_ClientDrawCell(int ACol, int ARow, QPainter* Canvas, const QRect& Rect, bool Selected) {
    // Text colour by column, 0 to 8. Column 0 is always drawn as a fixed cell, so its entry only
    // keeps index and column equal.
    static const int farben[] = {vcl::clGray, vcl::RGB(255, 0, 0), vcl::RGB(128, 0, 0), vcl::RGB(128, 0, 0),
                                 vcl::RGB(128, 128, 0), vcl::RGB(0, 0, 128), vcl::RGB(0, 0, 255), vcl::RGB(0, 128, 0),
                                 vcl::RGB(0, 128, 0)};
    // The colour numbers hold red in the lowest byte, the reverse of Qt's usual order: 0x000080
    // gives red 128, green 0, blue 0.
    auto qfarbe = [](int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); };
    const QString record = frm16_grd1_Client->Cells(0, ARow);
    QString text = " " + common::DateiPipe(common::kPipeLesen, ACol + 1, record).trimmed();
    const bool fix = ARow == 0 || ACol == 0;
    QColor hinten, vorn;
    if (!isEnabled()) {
        hinten = qfarbe(vcl::RGB(238, 238, 238));
        vorn = Qt::gray;
    } else if (fix) {
        hinten = qfarbe(vcl::RGB(239, 239, 222));
        vorn = ARow == 0 ? qfarbe(vcl::RGB(96, 96, 96)) : qfarbe(vcl::RGB(128, 128, 128));
    } else {
        // Even rows are light grey and odd ones white, so the first data row, row 1, is white.
        hinten = ARow % 2 == 0 ? qfarbe(vcl::RGB(238, 238, 238)) : QColor(Qt::white);
        // The test keeps the index inside the nine entries; a further column would be drawn with
        // colour 0, black.
        vorn = qfarbe(ACol < 9 ? farben[ACol] : 0);
    }
    // In debug mode the number column also shows the raw record, so a field in the wrong place can
    // be traced to its source.
    if (Form1 && Form1->oDebug && ACol == 0 && ARow > 0) text += "  => " + record;
    Canvas->fillRect(Rect, hinten);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    Canvas->setFont(f);
    Canvas->setPen(vorn);
    Canvas->drawText(Rect.adjusted(1, -1, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text);
    if (fix) {
        Canvas->setPen(qfarbe(vcl::RGB(128, 128, 0)));
        Canvas->drawLine(Rect.bottomLeft(), Rect.bottomRight());
        Canvas->drawLine(Rect.topRight(), Rect.bottomRight());
    } else if (Selected) {
        Canvas->setPen(Qt::red);
        // With a thin pen drawRect reaches one pixel beyond the width and height given, so the
        // frame is made one pixel smaller to stay inside the cell.
        Canvas->drawRect(Rect.adjusted(0, 0, -1, -1));
    }
}

// Appends lines to the logbook and scrolls to the last one. ProcessMessages makes them visible
// during a long loop, but it also lets other clicks through; that is why the callers lock the
// close button first and loop over copies of the user list.
void TForm16::Protokoll(const QStringList& zeilen) {
    for (const QString& z : zeilen) frm16_lb2_Logbuch->Add(z);
    if (frm16_lb2_Logbuch->Count() > 0) frm16_lb2_Logbuch->setTopIndex(frm16_lb2_Logbuch->Count() - 1);
    vcl::ProcessMessages();
}

// Reads the file anew on each call, so an edit made through the button for the text file takes
// effect with the next copy run. Without the main window the list is empty.
QStringList TForm16::UpdateListe() const {
    QStringList zeilen;
    if (Form1) vcl::ReadLines(Form1->zProgrammPfad + "update_tk4.txt", zeilen);
    return zeilen;
}

// Lists the files of zUpdateQuelle and unlocks the update button if there are some. If the folder
// does not exist, zUpdateQuelle falls back to the default folder and the list stays empty; the
// next call then reads that folder.
void TForm16::frm16_img2_AktuellClick(QObject*) {
    try {
        const int t = frm16_img2_Aktuell->takeTag();
        if (!Form1) return;
        const QDir quelle(zUpdateQuelle);
        // The test for an empty path is needed because QDir takes an empty path as the current
        // directory, which would be listed as if it were the source.
        if (!zUpdateQuelle.isEmpty() && quelle.exists()) {
            frm16_flb2_Update->setItems(quelle.entryList(QDir::Files, QDir::Name));
            const int n = frm16_flb2_Update->Count();
            frm16_img2_Aktuell->setEnabled(true);
            frm16_btn2_Updaten->setEnabled(n > 0);
            frm16_lbl2_Akt1->setCaption("Letzte Aktualisierung: " + common::ZeitStempel(12));
            frm16_stbStatus->Panels(0).setText(" Letzte Aktualisierung: " + common::ZeitStempel(12) +
                                               "     Quellordner für Updatedateien: " + zUpdateQuelle);
            // Only the call after copying, tag 1, explains an empty folder; a click by hand just
            // shows the empty list.
            if (t == 1 && n == 0)
                vcl::MsgBox("Es wurden keine Updatedateien gefunden.\r=> " + Form1->zUpdatePfad + "\r\r" +
                                "Geben Sie über das Symbol 'Ordner+rotes Fragenzeichen' einen\r"
                                "anderen Ordner an, in dem die Updatedateien liegen (z.B. USB Stick)",
                            "Information", vcl::mbOK | vcl::mbIconInformation);
        } else {
            // Only a click by hand reports the absent folder; the calls with tag 1 and 2 change
            // over to the default folder without a message.
            if (t == 0)
                vcl::MsgBox("Quellpfad für Updatedateien nicht gefunden.\r\r=> " + zUpdateQuelle, "Sicherheitshinweis",
                            vcl::mbOK | vcl::mbIconInformation);
            zUpdateQuelle = Form1->zUpdatePfad;
            frm16_flb2_Update->Clear();
            frm16_btn2_Updaten->setEnabled(false);
        }
    } catch (const std::exception& e) {
        AusnahmeMeldung(e, "TForm16::frm16_img2_AktuellClick()");
    }
}

// Lists the subfolders of the user path, one per user, as "[user1]". The brackets are for display
// only: code that builds paths from these entries has to strip them again.
void TForm16::frm16_img2_AktuellUClick(QObject*) {
    try {
        if (!Form1) return;
        QStringList liste;
        for (const QString& u : QDir(Form1->zUserPfad).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            liste << "[" + u + "]";
        frm16_flb2_User->setItems(liste);
        frm16_lbl2_1->setCaption("Userordner: " + Form1->zUserPfad);
        frm16_lbl2_Akt2->setCaption("Letzte Aktualisierung: " + common::ZeitStempel(1));
    } catch (const std::exception& e) {
        AusnahmeMeldung(e, "TForm16::frm16_img2_AktuellUClick()");
    }
}

// Step 1 of an update: asks for a source folder, has its files copied to the main window's update
// path and then refreshes the file list. The chosen folder stays in zUpdateQuelle, where step 2
// takes the files from and FormClose saves it.
void TForm16::frm16_img2_KopierenClick(QObject*) {
    try {
        if (!Form1) return;
        vcl::MsgBox("Bitte wählen Sie den Ordner aus, von dem die Updatedateien\r"
                    "jetzt kopiert werden sollen, z.B. von einem USB Laufwerk.",
                    "Sicherheitshinweis", vcl::mbOK | vcl::mbIconInformation);
        // From here on each way out, including the catch block, must unlock the close button
        // again, or the user could not leave through it.
        frm16_btnBeenden->setEnabled(false);
        QString ordner = vcl::services().FolderName("Bitte geben Sie den Quellordner an:", zUpdateQuelle);
        if (ordner.isEmpty()) {
            frm16_btnBeenden->setEnabled(true);
            return;
        }
        ordner = OrdnerMitTrenner(ordner);
        if (Form1->oDebug) vcl::MsgBox("Quelle: " + ordner + "\r\rzZiel: " + Form1->zUpdatePfad, "Information");
        // Stored before the check for the list file, so the choice is kept even if the copy is
        // then refused.
        zUpdateQuelle = ordner;
        if (!QFileInfo::exists(Form1->zProgrammPfad + "update_tk4.txt")) {
            vcl::MsgBox("Kann notwendige Updatedatei nicht finden!?", "Sicherheitshinweis",
                        vcl::mbOK | vcl::mbIconWarning);
            frm16_btnBeenden->setEnabled(true);
            return;
        }
        frm16_flb2_Update->Clear();
        const VerteilErgebnis e = QuelldateienHolen(zUpdateQuelle, Form1->zUpdatePfad, UpdateListe());
        Protokoll(e.log);
        frm16_btn2_Updaten->setEnabled(true);
        Protokoll({" ", "Starten Sie den Updatevorgang für alle User mit dem Button 'Updaten'."});
        if (e.fehlgeschlagen > 0)
            vcl::MsgBox(QString::number(e.fehlgeschlagen) + " Datei(en) konnten nicht kopiert werden (siehe Logbuch).",
                        "Sicherheitshinweis", vcl::mbOK | vcl::mbIconWarning);
        // This call has the last word on the update button: it replaces the state set above by one
        // that depends on the files found, and tag 1 lets it explain an empty folder.
        frm16_img2_Aktuell->Tag = 1;
        frm16_img2_AktuellClick(frm16_img2_Aktuell);
        frm16_btnBeenden->setEnabled(true);
    } catch (const std::exception& e) {
        frm16_btnBeenden->setEnabled(true);
        AusnahmeMeldung(e, "TForm16::frm16_img2_KopierenClick()");
    }
}

// Step 2: copies the listed files from zUpdateQuelle to the users, after checking the right and
// that both lists have entries. A failed file is counted and the loop goes on with the next user;
// an exception ends the whole run.
void TForm16::frm16_btn2_UpdatenClick(QObject*) {
    try {
        if (!Form1 || !common::Sicherheit(1, 71)) return;
        if (frm16_flb2_Update->Count() == 0) {
            vcl::MsgBox("Keine Dateien zum Updaten vorhanden.\r\r"
                        "Benutzen Sie im Menü Hilfe die Funktion 'Autom. Update'.\r\r"
                        "Quellordner: " +
                            zUpdateQuelle,
                        "Sicherheitshinweis", vcl::mbOK | vcl::mbIconWarning);
            return;
        }
        if (frm16_flb2_User->Count() == 0) {
            vcl::MsgBox("Keine Userordner zum Updaten vorhanden.\r\r"
                        "Benutzen Sie die Reiter 'Daten' und 'Userordner',\r"
                        "um welche anzulegen.\r\r"
                        "Userordner: " +
                            Form1->zUserPfad,
                        "Sicherheitshinweis", vcl::mbOK | vcl::mbIconWarning);
            return;
        }
        frm16_btnBeenden->setEnabled(false);
        QStringList user;
        // A copy of the names without brackets. The loop does not depend on the list box, which a
        // click handled during the logging could refill.
        for (const QString& eintrag : frm16_flb2_User->Items()) user << QString(eintrag).remove('[').remove(']').trimmed();
        frm16_proBalken->setMax(int(user.size()));
        frm16_lb2_Logbuch->Clear();
        VerteilErgebnis gesamt;
        for (int i = 0; i < int(user.size()); ++i) {
            frm16_proBalken->setPosition(i + 1);
            frm16_flb2_User->setItemIndex(i);
            frm16_lbl2_Akt1->setCaption(" Update Ordner: " + user.at(i));
            // Called with a single user per pass rather than the whole list, so that progress bar,
            // selection and logbook move on after each user. With 3 users the bar goes 1, 2, 3.
            const VerteilErgebnis e = UpdatesVerteilen(zUpdateQuelle, frm16_flb2_Update->Items(), Form1->zUserPfad,
                                                       {user.at(i)}, ClientTitelT(), UpdateListe());
            Protokoll(e.log);
            gesamt.kopiert += e.kopiert;
            gesamt.fehlgeschlagen += e.fehlgeschlagen;
        }
        // An index of -1 removes the selection left by the loop.
        frm16_flb2_User->setItemIndex(-1);
        frm16_proBalken->setPosition(0);
        frm16_lbl2_Akt1->setCaption(QStringLiteral(" Letzte Aktualisierung: "));
        frm16_btnBeenden->setEnabled(true);
        if (gesamt.fehlgeschlagen > 0) {
            vcl::MsgBox(QString::number(gesamt.fehlgeschlagen) +
                            " Datei(en) konnten nicht kopiert werden (siehe Logbuch).\r\r"
                            "Die übrigen Updates werden jeweils nach einem Neustart der Software\rautomatisch eingespielt.",
                        Form1->zProgramm, vcl::mbOK | vcl::mbIconWarning);
        } else {
            vcl::MsgBox("Die Updates werden jeweils nach einem Neustart der Software\rautomatisch eingespielt.",
                        Form1->zProgramm);
        }
    } catch (const std::exception& e) {
        frm16_btnBeenden->setEnabled(true);
        AusnahmeMeldung(e, "TForm16::frm16_btn2_UpdatenClick()");
    }
}

// Goes through the user folders, finds each kunde.ini, writes its settings into the hidden rich
// text buffer and exports that buffer at the end. The logbook notes for each user whether the file
// was there; a user without one is skipped and the run continues.
void TForm16::frm16_img2_INILesenClick(QObject*) {
    try {
        const int t = frm16_img2_INILesen->takeTag();
        if (!Form1) return;
        QString frage = QStringLiteral("Wollen Sie jetzt von allen Usern die Kunde.ini auslesen?");
        if (t == 1) frage += QStringLiteral("\r\rEs wird nur die Rubrik [Netzwerk] ausgelesen.");
        // Asked before the logbook and the buffer are cleared, so answering no leaves the previous
        // results in place.
        if (vcl::MsgBox(frage, "Sicherheitsabfrage", vcl::mbYesNo | vcl::mbIconQuestion) != vcl::idYes) return;
        if (frm16_flb2_User->Count() == 0) {
            vcl::MsgBox("Keine Userordner zum Updaten vorhanden.\r\r"
                        "Benutzen Sie die Reiter 'Daten' und 'Userordner', um welche anzulegen.",
                        Form1->zProgramm);
            return;
        }
        frm16_btnBeenden->setEnabled(false);
        frm16_lb2_Logbuch->Clear();
        frm16_rtf2_Pseudo->Clear();
        const QString root = OrdnerMitTrenner(Form1->zUserPfad), titel = ClientTitelT();
        const QStringList eintraege = frm16_flb2_User->Items();
        frm16_proBalken->setMax(int(eintraege.size()));
        for (int i = 0; i < int(eintraege.size()); ++i) {
            const QString u = QString(eintraege.at(i)).remove('[').remove(']').trimmed();
            frm16_proBalken->setPosition(i + 1);
            frm16_lbl2_Akt1->setCaption(" Lese Ordner: " + u);
            // Two folder layouts are possible: the program folder directly below the user's
            // folder, or one level deeper. The direct one is tried first, and the second only if
            // that gave no regular file. The search ignores case, so "Kunde.ini" is found as well.
            QString k = vcl::findFileCaseInsensitive(root + u + "/" + titel + "/Kunde/", "kunde.ini");
            if (k.isEmpty() || !QFileInfo(k).isFile())
                k = vcl::findFileCaseInsensitive(root + u + "/Tavrin/" + titel + "/Kunde/", "kunde.ini");
            // Gives the log line a full path even when both searches found nothing, so "NOT OK"
            // shows where a file was expected.
            if (k.isEmpty()) k = root + u + "/Tavrin/" + titel + "/Kunde/kunde.ini";
            const bool da = QFileInfo(k).isFile();
            Protokoll({"", "USER: " + u, QString(da ? "" : "NOT ") + "OK: " + k});
            if (!da) continue;
            QStringList zeilen;
            vcl::ReadLines(k, zeilen);
            common::TextRTF(1, vcl::clBlue, 8, "Arial", 0, frm16_rtf2_Pseudo, QString());
            common::TextRTF(0, vcl::clBlue, 8, "Arial", 0, frm16_rtf2_Pseudo,
                            common::ZeitStempel(12) + "\tUSER => " + k + " (" + QString::number(zeilen.size()) + ")");
            // passwords and scrambled keys never reach the report
            for (const QString& z : EinstellungenBericht(zeilen, t == 1))
                common::TextRTF(0, vcl::clBlack, 7, "Small Fonts", 9, frm16_rtf2_Pseudo, z);
            common::TextRTF(0, vcl::clBlue, 8, "Arial", 9, frm16_rtf2_Pseudo, QString());
        }
        frm16_proBalken->setPosition(0);
        // Runs once after the loop, so the export holds the users one after another in a single
        // document.
        Exportieren(4, 40, 0, QString(), QString(), frm16_rtf2_Pseudo);
        frm16_btnBeenden->setEnabled(true);
    } catch (const std::exception& e) {
        frm16_btnBeenden->setEnabled(true);
        AusnahmeMeldung(e, "TForm16::frm16_img2_INILesenClick()");
    }
}

// Paints one tab: background, optional picture, caption. The layout comes from
// ClientReiterZeichnung, which gets the tab index, the rectangle and whether the image list can be
// used.
void TForm16::frm16_tabReiterDrawTab(int TabIndex, QPainter* Canvas, const QRect& Rect, bool) {
    try {
        vcl::TTabSheet* seite = frm16_tabReiter->Pages(TabIndex);
        if (!seite) return;
        vcl::TImageList* bilder = Form1 ? Form1->frm1_imgSymbole : nullptr;
        // More than 47 pictures means that index 47 exists. The flag is false when there is no
        // main window or no image list.
        const ClientReiter z = ClientReiterZeichnung(TabIndex, Rect, bilder && bilder->Count() > 47);
        Canvas->fillRect(Rect, Form1 ? Form1->palette().color(QPalette::Window) : palette().color(QPalette::Window));
        // A negative index means a tab without a picture. The list is not tested for null again
        // here, so ClientReiterZeichnung must return a negative index whenever the flag was false.
        if (z.bild >= 0) {
            Canvas->setRenderHint(QPainter::SmoothPixmapTransform);
            Canvas->drawPixmap(z.bildFlaeche, bilder->GetBitmap(z.bild));
        }
        QFont schrift(QStringLiteral("Arial"));
        schrift.setPointSize(8);
        Canvas->setFont(schrift);
        Canvas->setPen(vcl::toQColor(vcl::clNavy));
        Canvas->drawText(z.text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, seite->Caption());
    } catch (const std::exception& e) {
        AusnahmeMeldung(e, "TForm16::frm16_tabReiterDrawTab()");
    }
}

}  // namespace kortavel
