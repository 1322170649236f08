/*
 * Loads the lines of Auswertung.txt, has them counted per period slot and status, and shows the
 * result as a drawn image that can be saved as a bitmap or written as a report. FormShow restores
 * the settings and starts a timer; its single tick loads the file, checks the permission and runs
 * the first count. Counting fills lzTabellen from lzZeilen, and drawing turns lzTabellen into
 * imgBild, so a change of display only needs the second step. The combo boxes hold the current
 * choice, which Indizes copies into the fields before each count, drawing or save.
 */
#include "common/datei_zeigen.h"
#include "orders/reports/verkehrsdialog.h"

#include "orders/app/ausnahme_meldung.h"
#include "orders/app/klickbild.h"
#include "orders/reports/dialog_bausteine.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QStyle>

#include <exception>
#include <stdexcept>

#include "common/db_protokoll.h"
#include "common/hilfe.h"
#include "common/sicherheit.h"
#include "common/textrtf.h"
#include "common/zeitstempel.h"
#include "orders/app/bausteine.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_oeffner.h"
#include "orders/reports/auswertung.h"
#include "orders/reports/exportieren.h"
#include "platform/fenstereinstellungen.h"
#include "platform/inifile.h"
#include "platform/textfile.h"

namespace kortavel {

TForm18* Form18 = nullptr;

namespace {

// Section of the settings file shared by FormShow and FormClose. Both use the same key names, so a
// key renamed in one place has to be renamed in the other or the setting falls back to its
// default.
const QString kVerkehrAbschnitt = QStringLiteral("StatistikV");

}  // namespace

// Builds the whole window in code: head row, choice row, option list, graphic with progress bar,
// report box and footer. The handlers are attached at the very end, so filling the boxes here runs
// none of them.
TForm18::TForm18(QWidget* owner) : vcl::TForm(owner) {
    setObjectName("Form18");
    setCaption(QStringLiteral("Verkehrsstatistik"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setSizeGripEnabled(true);
    resize(868, 583);

    auto* v = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    frm18_lbl1 = Neu<vcl::TLabel>(this, "frm18_lbl1");
    frm18_lbl1->setCaption(QStringLiteral(" Auswertung:"));
    frm18_lblInfo = Neu<vcl::TLabel>(this, "frm18_lblInfo");
    frm18_lblInfo->setCaption(QStringLiteral("?"));
    kopf->addWidget(frm18_lbl1);
    kopf->addWidget(frm18_lblInfo, 1);
    frm18_imgAngaben = KlickBild(this, "frm18_imgAngaben", QStringLiteral("Angabenfenster ein-/ausblenden"),
                                 QStyle::SP_FileDialogDetailedView);
    frm18_imgOptionen = KlickBild(this, "frm18_imgOptionen", QStringLiteral("Einstellungen"), QStyle::SP_FileDialogInfoView);
    frm18_imgOrdner = KlickBild(this, "frm18_imgOrdner", QStringLiteral("Ablageordner"), QStyle::SP_DirOpenIcon);
    frm18_imgExport = KlickBild(this, "frm18_imgExport", QStringLiteral("Exportieren"), QStyle::SP_DialogSaveButton);
    frm18_imgRTF = KlickBild(this, "frm18_imgRTF", QStringLiteral("RTF Dokument erstellen (Vorlage)"),
                             QStyle::SP_FileDialogContentsView);
    frm18_imgHilfe = KlickBild(this, "frm18_imgHilfe", QStringLiteral("Onlinehilfe"), QStyle::SP_DialogHelpButton);
    for (QWidget* w : std::initializer_list<QWidget*>{frm18_imgAngaben, frm18_imgOptionen, frm18_imgOrdner, frm18_imgExport,
                                                      frm18_imgRTF, frm18_imgHilfe})
        kopf->addWidget(w);
    v->addLayout(kopf);

    frm18_panAngaben = Neu<vcl::TPanel>(this, "frm18_panAngaben");
    auto* angaben = new QHBoxLayout(frm18_panAngaben);
    // Adds a label and its drop-down box to the choice row. Each call appends at the right, so the
    // order of the calls, with the buttons added in between, is the order on screen.
    auto combo = [this, angaben](const char* name, const QString& titel, const QStringList& eintraege) {
        auto* l = new vcl::TLabel(frm18_panAngaben);
        l->setCaption(titel);
        auto* cb = Neu<vcl::TComboBox>(frm18_panAngaben, QString::fromLatin1(name), vcl::csDropDownList);
        cb->setItems(eintraege);
        angaben->addWidget(l);
        angaben->addWidget(cb);
        return cb;
    };
    // The item index is used directly as the status filter: 0 counts every status, 1 to 8 must
    // match the status numbers VerkehrsZaehlen derives from StatusTexte. Reordering these texts
    // would filter for the wrong status.
    frm18_pan1_cbStatus = combo("frm18_pan1_cbStatus", QStringLiteral("Status:"),
                                {QStringLiteral("[Alle Statustexte]"), QStringLiteral("Erledigt"), QStringLiteral("In Arbeit"),
                                 QStringLiteral("Offen"), QStringLiteral("Storniert"), QStringLiteral("Teilerledigt"),
                                 QStringLiteral("Wartet"), QStringLiteral("Weitergeleitet"), QStringLiteral("Gesperrt")});
    // The index is the datumArt of the statistics functions (0 hour, 1 weekday, 2 day of the
    // month, 3 week, 4 month). It is also what the settings store, so a new kind belongs at the
    // end.
    frm18_pan1_cbDatum = combo("frm18_pan1_cbDatum", QStringLiteral("Datum:"),
                               {QStringLiteral("Stunde (00...24)"), QStringLiteral("Tage (Mo...So)"),
                                QStringLiteral("Tage (1...31)"), QStringLiteral("Woche (1...53)"),
                                QStringLiteral("Monat (1...12)")});
    frm18_btnAktuell = Neu<vcl::TButton>(frm18_panAngaben, "frm18_btnAktuell");
    frm18_btnAktuell->setCaption(QStringLiteral("Werte berechnen"));
    angaben->addWidget(frm18_btnAktuell);
    // The index selects the drawing branch in VerkehrsGrafik: 1 line, 2 strokes, 3 points, and
    // bars for anything else.
    frm18_pan1_cbAnzeige = combo("frm18_pan1_cbAnzeige", QStringLiteral("Anzeige:"),
                                 {QStringLiteral("Balken"), QStringLiteral("Linie"), QStringLiteral("Striche"),
                                  QStringLiteral("Punkte")});
    frm18_pan1_cbBezug = combo("frm18_pan1_cbBezug", QStringLiteral("Bezug:"),
                               {QStringLiteral("Anzahl"), QStringLiteral("Tage (Dauer)")});
    frm18_btnAktGrafik = Neu<vcl::TButton>(frm18_panAngaben, "frm18_btnAktGrafik");
    frm18_btnAktGrafik->setCaption(QStringLiteral("&Grafik aktualisieren"));
    angaben->addWidget(frm18_btnAktGrafik);
    v->addWidget(frm18_panAngaben);

    frm18_clbOptionen = Neu<vcl::TCheckListBox>(this, "frm18_clbOptionen");
    // Item 0 is only a heading. Items 1 to 5 must keep the order of the flags array in
    // frm18_clbOptionenClickCheck, which maps them by position.
    frm18_clbOptionen->setItems({QStringLiteral("     Optionen:"), QStringLiteral("Legende einblenden"),
                                 QStringLiteral("Beschriftung einblenden"), QStringLiteral("Dunkle Hintergrundfarbe"),
                                 QStringLiteral("Autom. aktualisieren Werte"), QStringLiteral("Autom. aktualisieren Grafik")});
    frm18_clbOptionen->setFixedHeight(110);
    frm18_clbOptionen->hide();
    v->addWidget(frm18_clbOptionen);

    auto* mitte = new QHBoxLayout;
    frm18_imgGrafik = Neu<vcl::TImage>(this, "frm18_imgGrafik");
    frm18_imgGrafik->setMinimumSize(300, 200);
    // Ignored keeps the size of the picture out of the layout. The graphic is drawn to fit the
    // widget, so the widget must be free to shrink below the last picture when the window gets
    // smaller.
    frm18_imgGrafik->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    frm18_proBalken = Neu<vcl::TProgressBar>(this, "frm18_proBalken");
    frm18_proBalken->setOrientation(Qt::Vertical);
    frm18_proBalken->setTextVisible(false);
    mitte->addWidget(frm18_imgGrafik, 1);
    mitte->addWidget(frm18_proBalken);
    v->addLayout(mitte, 1);
    frm18_rtfPseudo = Neu<vcl::TRichEdit>(this, "frm18_rtfPseudo");
    frm18_rtfPseudo->setFixedHeight(120);
    frm18_rtfPseudo->hide();
    // debug mode: a click hands the report as it stands to the export
    frm18_rtfPseudo->OnMouseDown = [this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        Exportieren(common::kArtRichRtf, -1, 4, QStringLiteral("Pseudo RTF-Anzeige"), QString(), frm18_rtfPseudo);
    };
    v->addWidget(frm18_rtfPseudo);
    auto* fuss = new QHBoxLayout;
    frm18_stbStatus = Neu<vcl::TStatusBar>(this, "frm18_stbStatus", 1);
    frm18_btnBeenden = Neu<vcl::TButton>(this, "frm18_btnBeenden");
    frm18_btnBeenden->setCaption(QStringLiteral("&Beenden"));
    fuss->addWidget(frm18_stbStatus, 1);
    fuss->addWidget(frm18_btnBeenden);
    v->addLayout(fuss);
    frm18_tmrStart = new vcl::TTimer(this, 250);
    frm18_tmrStart->setName("frm18_tmrStart");

    frm18_tmrStart->OnTimer = vcl::method(this, &TForm18::frm18_tmrStartTimer);
    frm18_btnAktuell->OnClick = vcl::method(this, &TForm18::frm18_btnAktuellClick);
    frm18_btnAktGrafik->OnClick = vcl::method(this, &TForm18::frm18_btnAktGrafikClick);
    // Status and date share one handler because both change what is counted. Display and measure
    // share the other one, since they only change how finished figures are drawn.
    frm18_pan1_cbStatus->OnChange = vcl::method(this, &TForm18::frm18_pan1_cbStatusChange);
    frm18_pan1_cbDatum->OnChange = vcl::method(this, &TForm18::frm18_pan1_cbStatusChange);
    frm18_pan1_cbAnzeige->OnChange = vcl::method(this, &TForm18::frm18_pan1_cbAnzeigeChange);
    frm18_pan1_cbBezug->OnChange = vcl::method(this, &TForm18::frm18_pan1_cbAnzeigeChange);
    frm18_clbOptionen->OnClickCheck = vcl::method(this, &TForm18::frm18_clbOptionenClickCheck);
    frm18_imgOptionen->OnClick = vcl::method(this, &TForm18::frm18_imgOptionenClick);
    frm18_imgAngaben->OnClick = vcl::method(this, &TForm18::frm18_imgAngabenClick);
    frm18_imgOrdner->OnClick = vcl::method(this, &TForm18::frm18_imgOrdnerClick);
    frm18_imgHilfe->OnClick = vcl::method(this, &TForm18::frm18_imgHilfeClick);
    frm18_imgExport->OnClick = vcl::method(this, &TForm18::frm18_imgExportClick);
    frm18_imgRTF->OnClick = vcl::method(this, &TForm18::frm18_imgRTFClick);
    frm18_btnBeenden->OnClick = vcl::method(this, &TForm18::frm18_btnBeendenClick);
}

// Restores position, options and choices and drops the data of an earlier showing. Loading and
// counting are left to the timer, so the window can appear before the work and its message boxes
// begin.
void TForm18::FormShow(QObject*) {
    try {
        vcl::TIniFile ini(Form1->zIniDatei);
        int x = ini.ReadInteger(kVerkehrAbschnitt, "KoordX", 10), y = ini.ReadInteger(kVerkehrAbschnitt, "KoordY", 10);
        int b = ini.ReadInteger(kVerkehrAbschnitt, "KoordB", 400),
            h = ini.ReadInteger(kVerkehrAbschnitt, "KoordH", 400);
        oLegende = ini.ReadBool(kVerkehrAbschnitt, "Legende", true);
        oBeschrift = ini.ReadBool(kVerkehrAbschnitt, "Beschrift", true);
        oAutoGrafi = ini.ReadBool(kVerkehrAbschnitt, "AutoGrafi", true);
        oAutoWerte = ini.ReadBool(kVerkehrAbschnitt, "AutoWerte", true);
        oHGFarbe = ini.ReadBool(kVerkehrAbschnitt, "HGFarbe", false);
        iStatus = ini.ReadInteger(kVerkehrAbschnitt, "Status", 0);
        iDatum = ini.ReadInteger(kVerkehrAbschnitt, "Datum", 0);
        iAnzeige = ini.ReadInteger(kVerkehrAbschnitt, "Anzeige", 0);
        iBezug = ini.ReadInteger(kVerkehrAbschnitt, "Bezug", 0);
        lzZeilen.clear();
        lzTabellen = VerkehrsTabellen{};
        const QPoint p = vcl::AufDemSchirm(x, y);
        // Enforces a minimum size whatever was stored. With no stored values, the defaults of 400
        // by 400 become 640 by 480.
        setGeometry(p.x(), p.y(), std::max(b, 640), std::max(h, 480));
        frm18_proBalken->setBarColor(vcl::clRed);
            // A stored index outside the list, for instance from an edited settings file, selects
            // the first item instead of leaving the box empty.
            auto setzen = [](vcl::TComboBox* cb, int i) { cb->setItemIndex(i >= 0 && i < cb->ItemCount() ? i : 0); };
        setzen(frm18_pan1_cbStatus, iStatus);
        setzen(frm18_pan1_cbDatum, iDatum);
        setzen(frm18_pan1_cbAnzeige, iAnzeige);
        setzen(frm18_pan1_cbBezug, iBezug);
        frm18_rtfPseudo->setVisible(Form1->oDebug);
        frm18_tmrStart->setEnabled(true);
    } catch (const std::exception& e) {
        AusnahmeMeldung(e, QStringLiteral(" TForm18::FormShow()"));
    }
}

// Saves the window position, choices and options. The timer is stopped first so that a load still
// pending from FormShow cannot run after the dialog has closed.
void TForm18::FormClose(QObject*, vcl::CloseAction&) {
    frm18_tmrStart->setEnabled(false);
    vcl::TIniFile ini(Form1->zIniDatei);
    vcl::FensterLageSchreiben(ini, kVerkehrAbschnitt, *this, QStringLiteral("Koord"));
    // The fields may be older than the boxes when automatic updating is off, so they are read
    // again before being written.
    Indizes();
    ini.WriteInteger(kVerkehrAbschnitt, "Status", iStatus);
    ini.WriteInteger(kVerkehrAbschnitt, "Datum", iDatum);
    ini.WriteInteger(kVerkehrAbschnitt, "Anzeige", iAnzeige);
    ini.WriteInteger(kVerkehrAbschnitt, "Bezug", iBezug);
    ini.WriteBool(kVerkehrAbschnitt, "Legende", oLegende);
    ini.WriteBool(kVerkehrAbschnitt, "Beschrift", oBeschrift);
    ini.WriteBool(kVerkehrAbschnitt, "AutoGrafi", oAutoGrafi);
    ini.WriteBool(kVerkehrAbschnitt, "AutoWerte", oAutoWerte);
    ini.WriteBool(kVerkehrAbschnitt, "HGFarbe", oHGFarbe);
    lzZeilen.clear();
    Tag = 0;
}

// Draws the graphic anew at the new size rather than stretching the old one. Nothing happens
// before the first picture exists, which covers resizing while the window is being set up.
void TForm18::FormResize(QObject*) {
    if (isVisible() && !imgBild.isNull()) frm18_btnAktGrafikClick(this);
}

// Copies the four selections into the fields. A box without a selection reports -1, which becomes
// 0 here, so the fields can serve as filter and slot kind without another check for negatives.
void TForm18::Indizes() {
    iDatum = std::max(0, frm18_pan1_cbDatum->ItemIndex());
    iStatus = std::max(0, frm18_pan1_cbStatus->ItemIndex());
    iAnzeige = std::max(0, frm18_pan1_cbAnzeige->ItemIndex());
    iBezug = std::max(0, frm18_pan1_cbBezug->ItemIndex());
}

// Runs once per showing: fills the option list, loads the evaluation file, updates the status line
// and then either starts the first count or closes the dialog.
void TForm18::frm18_tmrStartTimer(QObject*) {
    try {
        // Must come first. The message boxes and ProcessMessages below keep handling events, and a
        // timer still running could enter this method a second time.
        frm18_tmrStart->setEnabled(false);
        // 99 tells the handler to copy the flags into the check boxes. Without it the call would
        // go the other way and overwrite the loaded settings with the boxes' state.
        frm18_clbOptionen->Tag = 99;
        frm18_clbOptionenClickCheck(frm18_clbOptionen);
        const QString pfad = Form1->zTempPfad + QStringLiteral("Auswertung.txt");
        {
            common::db::Sanduhr sanduhr;
            vcl::ProcessMessages();
            lzZeilen.clear();
            if (QFileInfo::exists(pfad)) {
                vcl::ReadLines(pfad, lzZeilen);
                if (Form1->oDebug)
                    vcl::MsgBox(QStringLiteral("Geladen Anzahl: ") + QString::number(lzZeilen.size()) +
                                    QStringLiteral("\r\rzFile => ") + pfad,
                                QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
            }
        }
        if (!QFileInfo::exists(pfad))
            vcl::MsgBox(QStringLiteral("Es sind keine Auswertedaten ermittelt worden.\r\r=> ") + pfad,
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
        frm18_btnAktGrafik->setEnabled(!lzZeilen.isEmpty());
        frm18_stbStatus->Panels(0).setText(QStringLiteral(" Alle ") + Form1->frm1_stbStatus->Panels(1).Text() +
                                           QStringLiteral("     Im Reiter 'Liste' ") +
                                           Form1->frm1_stbStatus->Panels(2).Text().toLower() +
                                           QStringLiteral("     Ermittelte Aufträge: ") +
                                           QString::number(AuswertungsAuftraege(lzZeilen)));
        // Only with this permission is anything computed; otherwise the dialog closes again by
        // itself. With a missing file the count still runs, finds no lines, draws empty axes and
        // shows its own message.
        if (common::Sicherheit(1, 16)) frm18_btnAktuellClick(frm18_btnAktuell);
        else Close();
    } catch (const std::exception& e) {
        AusnahmeMeldung(e, QStringLiteral("TForm18::frm18_tmrStartTimer()"));
    }
}

// Counts the loaded lines for the chosen period and status, then draws them. The drawing follows
// even if automatic graphic updates are off, because the old picture would show figures that have
// just been replaced.
void TForm18::frm18_btnAktuellClick(QObject*) {
    try {
        Indizes();
        // Cleared before the check for lines, so that the drawing in the empty case shows bare
        // axes and not the previous result.
        lzTabellen = VerkehrsTabellen{};
        if (lzZeilen.isEmpty()) {
            frm18_btnAktGrafikClick(this);
            vcl::MsgBox(QStringLiteral("Es sind keine Daten vorhanden.\r\rFühren Sie erst eine neue Auswertung durch."),
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
            frm18_btnAktGrafik->setEnabled(false);
            return;
        }
        {
            common::db::Sanduhr sanduhr;
            // Locked during the count and released on both ways out; the catch block has to do it
            // too, or one failure would leave the button dead for the rest of the showing.
            frm18_btnAktuell->setEnabled(false);
            frm18_proBalken->setMax(int(lzZeilen.size()) + 1);
            frm18_proBalken->setPosition(0);
            lzTabellen = VerkehrsZaehlen(lzZeilen, iDatum, iStatus);
            frm18_proBalken->setPosition(0);
        }
        frm18_btnAktuell->setEnabled(true);
        // Lifts the lock that frm18_pan1_cbStatusChange sets when automatic counting is off. The
        // figures now match the choice again.
        frm18_pan1_cbAnzeige->setEnabled(true);
        frm18_pan1_cbBezug->setEnabled(true);
        frm18_btnAktGrafik->setEnabled(true);
        frm18_btnAktGrafikClick(this);
        vcl::ProcessMessages();
    } catch (const std::exception& e) {
        frm18_btnAktuell->setEnabled(true);
        AusnahmeMeldung(e, QStringLiteral("TForm18::frm18_pan1_btnAktuellClick()"));
    }
}

// Draws lzTabellen with the current choices and options; nothing is counted here. The result stays
// in imgBild, which the image export saves and FormResize checks.
void TForm18::frm18_btnAktGrafikClick(QObject*) {
    try {
        Indizes();
        VerkehrsAnsicht a;
        a.datumArt = iDatum;
        a.statusFilter = iStatus;
        a.anzeige = iAnzeige;
        a.bezug = iBezug;
        a.legende = oLegende;
        a.beschrift = oBeschrift;
        a.dunkel = oHGFarbe;
        a.statusText = frm18_pan1_cbStatus->Text();
        // A widget smaller than 300 by 200, as can happen before the layout has settled, still
        // gets a picture with room for axes and legend.
        const QSize groesse = frm18_imgGrafik->size().expandedTo(QSize(300, 200));
        imgBild = VerkehrsGrafik(lzTabellen, groesse.width(), groesse.height(), a);
        frm18_imgGrafik->setPicture(QPixmap::fromImage(imgBild));
    } catch (const std::exception& e) {
        AusnahmeMeldung(e, QStringLiteral("TForm18::frm18_btnAktGrafikClick()"));
    }
}

// A new status or period makes the tables outdated. They are either counted again at once or the
// controls that would draw from them are locked until "Werte berechnen" is pressed.
void TForm18::frm18_pan1_cbStatusChange(QObject*) {
    try {
        if (oAutoWerte) {
            frm18_btnAktuellClick(frm18_btnAktuell);
            return;
        }
        // figures no longer match the choice until they are computed again
        frm18_pan1_cbAnzeige->setEnabled(false);
        frm18_pan1_cbBezug->setEnabled(false);
        frm18_btnAktGrafik->setEnabled(false);
    } catch (const std::exception& e) {
        AusnahmeMeldung(e, QStringLiteral("TForm18::frm18_pan1_cbStatusChange()"));
    }
}

// The tables hold both counts and day sums, so switching the measure or the kind of display needs
// a new drawing but no new count.
void TForm18::frm18_pan1_cbAnzeigeChange(QObject*) {
    if (oAutoGrafi) frm18_btnAktGrafikClick(this);
}

// Works in two directions. With Tag 99 the flags are written into the check boxes; otherwise the
// boxes are read into the flags, as after a click by the user.
void TForm18::frm18_clbOptionenClickCheck(QObject*) {
    try {
        const int tag = frm18_clbOptionen->Tag;
        // Reset straight away, so the request applies to this one call and the next click is read
        // as input.
        frm18_clbOptionen->Tag = 0;
        bool* flags[] = {&oLegende, &oBeschrift, &oHGFarbe, &oAutoWerte, &oAutoGrafi};
        if (tag == 99) {
            frm18_clbOptionen->setHeader(0, true);
            for (int i = 0; i < 5; ++i) frm18_clbOptionen->setChecked(i + 1, *flags[i]);
            return;
        }
        // Only the first three options change the picture, so only they trigger a drawing. The two
        // automatic options take effect with the next change of a combo box.
        const bool vorher[] = {oLegende, oBeschrift, oHGFarbe};
        for (int i = 0; i < 5; ++i) *flags[i] = frm18_clbOptionen->Checked(i + 1);
        if (vorher[0] != oLegende || vorher[1] != oBeschrift || vorher[2] != oHGFarbe) frm18_btnAktGrafikClick(this);
    } catch (const std::exception& e) {
        AusnahmeMeldung(e, QStringLiteral("TForm18::frm18_clbOptionenClickCheck)"));
    }
}

void TForm18::frm18_imgOptionenClick(QObject*) { frm18_clbOptionen->setVisible(!frm18_clbOptionen->isVisible()); }
void TForm18::frm18_imgAngabenClick(QObject*) { frm18_panAngaben->setVisible(!frm18_panAngaben->isVisible()); }
void TForm18::frm18_imgOrdnerClick(QObject*) { OeffnenOderMelden(Form1->zTempPfad); }
void TForm18::frm18_imgHilfeClick(QObject*) { common::HilfeFunktion(1, 0, QStringLiteral("Dialog Verkehrsstatistik")); }
void TForm18::frm18_btnBeendenClick(QObject*) { Close(); }

// Saves the picture as last drawn to a bitmap in the temp folder and opens it. If nothing has been
// drawn yet or the file can't be written, the exception ends up in the message below and no
// program is started.
void TForm18::frm18_imgExportClick(QObject*) {
    try {
        const QString pfad = Form1->zTempPfad + QStringLiteral("Grafik_Extern.bmp");
        {
            common::db::Sanduhr sanduhr;
            QDir().mkpath(Form1->zTempPfad);
            if (imgBild.isNull() || !imgBild.save(pfad, "BMP"))
                throw std::runtime_error(("Die Grafik kann nicht gespeichert werden: " + pfad).toStdString());
        }
        // the configured image program, else the desktop's viewer
        const QString programm = Form1->zExtGrafik.trimmed();
        // The setting must be the plain path of an executable, without arguments. An empty or
        // unusable path falls through to the viewer; a program that exists but fails to start is
        // reported instead.
        if (!programm.isEmpty() && QFileInfo(programm).isExecutable()) {
            if (!vcl::services().StartProgram(programm, {pfad}, QString()))
                throw std::runtime_error(("Das Grafikprogramm kann nicht gestartet werden!?\r\r=> " + programm +
                                          "\r\r" + pfad).toStdString());
        } else {
            common::AusgabeZeigen(pfad);
        }
    } catch (const std::exception& e) {
        AusnahmeMeldung(e, QStringLiteral("TForm18::frm18_imgExportClick()"));
    }
}

// Writes the report into frm18_rtfPseudo, which is visible only in debug mode, and passes that box
// to Exportieren with the target file name. The figures come from lzTabellen as last counted, and
// the column headings from the period box.
void TForm18::frm18_imgRTFClick(QObject*) {
    try {
        common::db::Sanduhr sanduhr;
        vcl::TRichEdit* rtf = frm18_rtfPseudo;
        rtf->Clear();
        const int datum = std::max(0, frm18_pan1_cbDatum->ItemIndex());
        const int n = VerkehrsSpalten(datum);
        const QStringList beschriftung = VerkehrsBeschriftung(datum, true);
        // Shares 300 units among the columns but never goes below 15: 7 weekdays get 42 each, 12
        // months 25, while 24 hours would get 12 and are raised to 15.
        const int w = std::max(n > 0 ? 300 / n : 15, 15);
        QList<int> stops;
        // At most 25 stops are set. The first is at 75, to leave room for the status name; 24
        // hours end at 75 + 23 * 15 = 420, and days and weeks stop at 435.
        for (int i = 0; i < std::min(n, 25); ++i) stops << 75 + i * w;
        rtf->setTabStops(stops);
        const QString arial = QStringLiteral("Arial"), klein = QStringLiteral("Small Fonts");
        // Colours are 0x00BBGGRR, so blue has its value in the high byte and red in the low one.
        constexpr int blau = 0xFF0000, navy = 0x800000, rot = 0x0000FF, gruen = 0x008000, grau = 0x808080;
        common::TextRTF(1, 0, 8, arial, -1, rtf, QStringLiteral(" "));
        common::TextRTF(1, blau, 13, arial, 0, rtf, Form1->zProgramm + QStringLiteral(" - Verkehrsstatistik"));
        common::TextRTF(2, blau, 10, arial, -1, rtf, QStringLiteral("Erstellt: ") + common::ZeitStempel(12));
        common::TextRTF(3, navy, 10, arial, -1, rtf, frm18_lblInfo->Caption().trimmed());
        // Writes one table: a heading line with the slot labels, then a line for each status from
        // 1 to 8. Row 0, the sum over all statuses, is not printed. The parameter is generic so
        // that the same code takes the counts and the day sums.
        auto tabelle = [&](const QString& kopf, int farbe, const auto& werte) {
            common::TextRTF(0, farbe, 8, arial, -1, rtf, kopf + u'\t' + beschriftung.join(u'\t'));
            for (int s = 1; s <= 8; ++s) {
                QString zeile = Form1->lzStatus.value(s);
                for (int c = 1; c <= n; ++c) zeile += u'\t' + QString::number(werte[size_t(s)][size_t(c)]);
                common::TextRTF(0, 0, 7, klein, -1, rtf, zeile);
            }
            common::TextRTF(2, 0, 8, arial, -1, rtf, QString());
        };
        tabelle(QStringLiteral("Nach Anzahl:"), rot, lzTabellen.anzahl);
        tabelle(QStringLiteral("Nach Dauer (Tage):"), gruen, lzTabellen.dauer);
        // Lists the lines left out for lack of a readable date, so a reader can explain why the
        // table adds up to less than the number of orders.
        if (lzTabellen.unlesbar > 0)
            common::TextRTF(2, rot, 8, arial, -1, rtf,
                            QStringLiteral("Zeilen ohne lesbares Datum (nicht gezählt): ") +
                                QString::number(lzTabellen.unlesbar));
        common::TextRTF(0, grau, 8, arial, -1, rtf, Form1->zProgramm + QStringLiteral(" ") + Form1->zVersion);
        Exportieren(4, 40, 0, QStringLiteral("Verkehrsstatistik - RTF-Anzeige"),
                    Form1->zTempPfad + QStringLiteral("Verkehrsstatistik.rtf"), rtf);
    } catch (const std::exception& e) {
        AusnahmeMeldung(e, QStringLiteral("TForm18::frm18_imgRTFClick()"));
    }
}

}  // namespace kortavel
