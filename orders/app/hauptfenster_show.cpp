// The first showing of the main window: identity, folders, settings, lists and
// database objects are set up here, then the start timer takes over.

#include <QSplitter>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <exception>

#include "common/dateipipe.h"
#include "common/gridfunktionen.h"
#include "common/programstart.h"
#include "platform/fenstereinstellungen.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftragstext_maus.h"
#include "orders/orders/liste_funktionen.h"
#include "orders/orders/statustexte.h"
#include "orders/reports/berichtfunktionen.h"
#include "platform/inifile.h"
#include "platform/services.h"
#include "platform/textfile.h"

namespace kortavel {

namespace standard {
const QString FeldAuftrL = "|1|3|9|2|4|5|8|18|6|7|10|11|12|19|15|16|13|14|17|20|21|22|23|24|25|26|27|28|29|30|";
// Every column readable: the assignment, acceptor, end, sender and barcode
// columns were once a few pixels wide and showed nothing.
const QString BAuftrag = "|126|273|153|86|45|160|130|166|100|150|164|126|70|150|84|96|90|121|170|100|100|100|150|90|80|80|80|"
                         "150|200|50|";
const QString TAuftrag =
    "|Auftragnummer|Auftrag|Datum/Zeit|Status|Prio|Zugeordnet|Annahme durch|Standort|Betrifft|Auftragsende|"
    "Gemeldet durch|Meldungsart|Zeitaufwand|Absender|Kategorie|Termin|Barcode|Räumlichkeiten|Eskalation|"
    "Auftragstext|Zuständig|Ausfallzeiten|Mailadressen|Inventarnr.|Reserve 2|Reserve 3|Reserve 4|"
    "Bisherige Mitarbeiter|Historie|Leseflag|Datum_Änderung|Uhrzeit_Änderung|Datum_Erzeugt|Uhrzeit_Erzeugt|SCHUTZ||||||";
const QString FeldAdresse = "|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|21|";
const QString BAdressen = "|100|100|100|100|100|100|100|100|100|100|100|100|100|100|100|100|100|0|100|100|100|0|0|";
// One field per row of the edit grid, in the fields' own order.
const QString FeldAuftrD = "|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|21|22|23|24|25|26|27|28|29|30|";
}  // namespace standard

namespace {

// "|1|2|...|n-1|"
QString Folge(int n) {
    QString r = "|";
    for (int i = 1; i < n; ++i) r += QString::number(i) + "|";
    return r;
}

}  // namespace

void TForm1::OrdnerAbleiten(const QString& programmPfad) {
    // "/./" segments and backslashes of an old path are cleaned away
    zProgrammPfad = common::NormaliseFolder(QDir::cleanPath(QString(programmPfad).replace('\\', '/')));
    zTempPfad = zProgrammPfad + "Temp/";
    // the program's own exports for its viewers and hand-overs: written without a sync
    vcl::MarkScratchFolder(zTempPfad);
    zKundePfad = zProgrammPfad + "Kunde/";
    zUpdatePfad = zProgrammPfad + "Update/";
    zAuftraegePfad = zKundePfad + "Aufträge/";
    zBerichtePfad = zKundePfad + "Berichte/";
    zHTMLPfad = zKundePfad + "HTML/";
    zKonfigPfad = zKundePfad + "Konfiguration/";
    zMessagesPfad = zKundePfad + "Messages/";
    zVorlagenPfad = zKundePfad + "Vorlagen/";
    // the user folders sit beside the program's installation folder; without that
    // folder word they go below the program folder, not below whatever folder
    // the program was started from
    int pos = zProgrammPfad.toLower().indexOf("tavrin_kortavel");
    zUserPfad = (pos >= 0 ? zProgrammPfad.left(pos) : zProgrammPfad) + "User/";
    zIniDatei = vcl::findFileCaseInsensitive(zKundePfad, "kunde.ini");
}

QRect TForm1::FensterGrenzen(const QRect& gespeichert, const QSize& desktop) {
    return vcl::FensterImSchirm(gespeichert, 990, 700, desktop);
}

void TForm1::FilterBoxFuellen() {
    frm1_cb1_Filter->Clear();
    for (int i = 1; i <= 26; ++i) {
        QString eintrag = common::DateiPipe(common::kPipeLesen, i, zFilterCombo).trimmed();
        if (eintrag.isEmpty()) break;
        frm1_cb1_Filter->Add(eintrag);
    }
    frm1_cb1_Filter->setText(zFilterText);
    int alt = frm1_cb1_Filter->IndexOf(kKeinFilter);
    if (alt >= 0) frm1_cb1_Filter->Delete(alt);
    frm1_cb1_Filter->Insert(0, kKeinFilter);
    frm1_cb1_Filter->setText(zFilterText);
    // setting an unchanged text leaves the cursor at the end, which hides the start in the narrow box
    if (QLineEdit* zeile = frm1_cb1_Filter->lineEdit()) zeile->setCursorPosition(0);
}

QString TForm1::ListenBreitenLesbar(const QString& breiten) {
    QString ergebnis = breiten;
    const int felder = int(breiten.count(u'|')) - 1;
    for (int n = 1; n <= felder; ++n) {
        bool zahl = false;
        const int breite = common::DateiPipe(common::kPipeLesen, n, breiten).trimmed().toInt(&zahl);
        // 0 hides a column on purpose; a sliver too narrow to read only hides it by accident;
        // any readable width is the user's choice
        if (!zahl || breite <= 0 || breite >= kMindestSpaltenBreite) continue;
        const int standard = common::DateiPipe(common::kPipeLesen, n, standard::BAuftrag).trimmed().toInt();
        ergebnis = common::DateiPipe(common::kPipeErsetzen, n, ergebnis,
                                     QString::number(qMax(standard, kMindestSpaltenBreite)));
    }
    return ergebnis;
}

void TForm1::ListeTitelSetzen() {
    // the same layout as phase 1 applies later: the title record into cell (0,0),
    // each column's width taken from its field through the grid's column order list
    for (vcl::TStringGrid* grid : {frm1_grd1_Liste, frm1_grd8_Liste})
        common::FeldDaten(12, 0, zTAuftrag, zBAuftrag, QString(), grid);
}

void TForm1::FormShow(QObject* Sender) {
    (void)Sender;
    // the show event comes again after the window was hidden; the start-up runs once
    if (m_gezeigt) return;
    m_gezeigt = true;
    try {
        // 1-3: identity and debug mode
        QString kommandozeile = zKommandozeile.isEmpty() ? common::CommandLine(QCoreApplication::arguments())
                                                         : zKommandozeile;
        kommandozeile = kommandozeile.toLower();
        zVersion = "1.30.1209";
        zProgramm = "Tavrin_Kortavel 4";
        zHilfeThemen = "Hilfethemen_TK4.txt";
        oDebug = vcl::services().DebuggerAttached() || kommandozeile.contains(" -debug");

        // the computer name this copy announces itself under
        frm1_lblPCName->setCaption(vcl::services().ComputerName().toLower());

        // 5-8: folders and the settings file
        zExeName = common::ExeName();
        OrdnerAbleiten(common::ProgramFolder());

        setCursor(Qt::WaitCursor);
        vcl::ProcessMessages();

        // 10-12: database objects, thread icons, lists
        DatenbankObjekteAnlegen();
        frm1_imgSymboleS->ensureCount(10);
        bmpThread[2] = frm1_imgSymboleS->GetBitmap(9);
        bmpThread[0] = frm1_imgSymboleS->GetBitmap(3);
        bmpThread[1] = frm1_imgSymboleS->GetBitmap(1);
        bmpThread[3] = frm1_imgSymboleS->GetBitmap(7);
        lzUndo.clear();
        lzStatus = StatusListe();
        lzBenutzer.clear();
        lzBenutzer.reserve(250);

        // the shared grid helpers find each grid's column order through this window
        common::setSpaltenFolgeQuelle([this](const vcl::TStringGrid* grid) {
            // the incoming-orders grid is drawn by the list's routine, so its columns follow the same list
            if (grid == frm1_grd1_Liste || grid == frm1_grd8_Liste) return zFeldAuftrL;
            if (grid == frm1_grd2_Auftrag) return zFeldAuftrD;
            return QString();
        });

        // compiled layout defaults, which the settings file may replace
        zFeldAuftrL = standard::FeldAuftrL;
        zBAuftrag = standard::BAuftrag;
        zTAuftrag = standard::TAuftrag;
        zFeldAdresse = standard::FeldAdresse;
        zBAdressen = standard::BAdressen;
        zFeldAuftrD = standard::FeldAuftrD;

        // 14-16: the settings file (scrambled values and the access word are handled there)
        QRect gespeichert = SettingsLesen();
        zBAuftrag = ListenBreitenLesbar(zBAuftrag);

        // window bounds
        QRect grenzen = FensterGrenzen(gespeichert, vcl::services().ScreenSize());
        move(grenzen.topLeft());
        resize(grenzen.size());

        // 18-19: panels
        vcl::ProcessMessages();
        frm1_panUpdate->setGeometry(frm1_panDaten->rect());
        frm1_pan1_Filter->setTop(10);
        InfoTafelZentrieren(grenzen.width(), grenzen.height());
        frm1_panInfoProg->setCaption(zProgramm + "   V" + zVersion);

        // status show flags (read with the settings)
        oStatusZeigen[0] = false;

        // filter box
        FilterBoxFuellen();

        // order text colour
        int farbe = frm1_cb3_Farben->IndexOf(zAufTxtFarb);
        if (farbe < 0) {
            zAufTxtFarb = "clOlive";
            farbe = frm1_cb3_Farben->IndexOf(zAufTxtFarb);
        }
        frm1_cb3_Farben->setItemIndex(farbe);

        // reminder lead and history limit
        int lead = frm1_cb5_Termin->IndexOf(QString::number(iInfoZeit) + " Min");
        frm1_cb5_Termin->setItemIndex(lead >= 0 ? lead : 0);
        frm1_lbl6_HistoMax->setCaption("Maximale Anzahl von Einträgen: " + QString::number(iMaxZeilen));
        frm1_lbl6_HistoMax->Tag = iMaxZeilen;

        // paragraph layout of the two order text editors
        QList<int> tabs;
        for (int t = 80; t <= 800; t += 80) tabs << t;
        for (vcl::TRichEdit* rtf : {frm1_rtf2_Auftrag, frm1_rtf3_Auftrag}) {
            rtf->setAlignment(Qt::AlignLeft);
            rtf->setFirstIndent(10);
            rtf->setTabStops(tabs);
        }

        // fallback order lists when the stored ones are too short for the grids
        if (zFeldAuftrL.size() < 2 * frm1_grd1_Liste->ColCount()) zFeldAuftrL = Folge(frm1_grd1_Liste->ColCount());
        if (zFeldAuftrD.size() < 2 * frm1_grd2_Auftrag->RowCount()) zFeldAuftrD = Folge(frm1_grd2_Auftrag->RowCount());
        ListeTitelSetzen();

        // 26-27
        frm1_proBalken->setBarColor(vcl::clRed);
        vcl::ProcessMessages();
        zUngelesen = "|";

        // apply the stored laptop mode silently
        oLaptopMode = !oLaptopMode;
        frm1_MenuRemote_Laptop->Tag = 1;
        frm1_MenuRemote_LaptopClick(frm1_MenuRemote_Laptop);

        frm1_rtf9_Journal->setSelColor(vcl::clBlack);
        frm1_lbl1_FilterHG->setTransparent(false);
        frm1_splHaupt->setSizes({iSplitH, qMax(1, frm1_splHaupt->width() - iSplitH)});
        // the stored height, but never less than the splitter's minimum or the rows of its grid need
        if (auto* teiler = findChild<QSplitter*>(QStringLiteral("frm1_spl2_Auftrag"))) {
            const int oben = qMax(qMax(kMinDatenOben, iSplitA), frm1_pan2_Oben->minimumSizeHint().height());
            teiler->setSizes({oben, qMax(1, teiler->height() - oben)});
        }

        BerichtFunktionen(3, 1, "Programmstart (Version: " + zVersion + ")");

        // the start timer continues; the hourglass stays until the start-up ends
        frm1_tmrStart->setInterval(500);
        frm1_tmrStart->Tag = 0;
        frm1_tmrStart->setEnabled(true);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::FormShow()", vcl::mbOK);
    }
}

}  // namespace kortavel
