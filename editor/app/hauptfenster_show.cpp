// The main window's lifecycle: the first show loads folders, settings, start
// options and connection objects and starts the start-up timer; closing writes
// the settings and releases the connections.

#include "editor/app/hauptfenster.h"
#include "editor/app/forms.h"

#include "common/dateipipe.h"
#include "common/db_protokoll.h"
#include "common/programstart.h"
#include "platform/fenstereinstellungen.h"
#include "common/zeitstempel.h"
#include "platform/db.h"
#include "platform/inifile.h"
#include "platform/signalende.h"
#include "platform/textfile.h"

#include <QApplication>
#include <QDir>
#include <QWindow>
#include <exception>
#include <optional>
#include <utility>

namespace pelsamo {

namespace {

// `name` inside `parent` as it is spelled on disk (any case), else as given; ends with "/".
QString UnterOrdner(const QString& parent, const QString& name) {
    const QDir dir(parent);
    if (!dir.exists(name)) {
        for (const QString& entry : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (QString::compare(entry, name, Qt::CaseInsensitive) == 0) return parent + entry + u'/';
    }
    return parent + name + u'/';
}

void Meldung(const char* handler, const std::exception& e) {
    vcl::MsgBox(QString::fromLocal8Bit(e.what()), QStringLiteral("TForm1::") + QLatin1String(handler) + "()");
}

}  // namespace

QRect FensterGrenzen(int x, int y, int b, int h, const QSize& desktop) {
    return vcl::FensterImSchirm(QRect(x, y, b, h), 600, 400, desktop);
}

void TForm1::OrdnerSetzen() {
    zProgrammPfad = common::ProgramFolder();
    zExeName = common::ExeName();
    zKundePfad = UnterOrdner(zProgrammPfad, "Kunde");
    zBackupPfad = zKundePfad + "Backup/";
    zBerichtePfad = zKundePfad + "Berichte/";
    zKonfigPfad = zKundePfad + "Konfiguration/";
    zTempPfad = zProgrammPfad + "Temp/";
    // the program's own exports for its viewers and hand-overs: written without a sync
    vcl::MarkScratchFolder(zTempPfad);
    zProfilPfad = zKundePfad + "Profile/";
    zIniDatei = vcl::findFileCaseInsensitive(zKundePfad, kIniName);
    zHilfeThemen = vcl::findFileCaseInsensitive(zProgrammPfad, "Hilfethemen_pelsamo.txt");
}

void TForm1::DatenbankObjekteAnlegen() {
    DatenbankObjekteFreigeben();
    lzBenutzer.clear();
    lzImportQuellen.clear();
    // The editor opens tables of any character set: it shows and keeps every
    // character, and a latin1 column refuses one it cannot hold. Both connections
    // speak alike, so a name the second one lists (a database "dbäł") is the name
    // the first one opens.
    auto verbindung = [](const char* name) {
        auto* bank = new vcl::TSQLConnection;
        bank->ConnectionName = QString::fromLatin1(name);
        bank->Unicode = true;
        return bank;
    };
    lzBank = verbindung("lzBank");
    lzBankB = verbindung("lzBankB");
    lzQuery = new vcl::TSQLQuery(lzBank);
    lzQueryB = new vcl::TSQLQuery(lzBankB);
}

void TForm1::DatenbankObjekteFreigeben() {
    delete lzQuery;
    delete lzQueryB;
    lzQuery = lzQueryB = nullptr;
    delete lzBank;
    delete lzBankB;
    lzBank = lzBankB = nullptr;
}

void TForm1::FensterPlatzieren() {
    setGeometry(FensterGrenzen(iStartX, iStartY, iStartB, iStartH, vcl::services().ScreenSize()));
}

void TForm1::FormShow(QObject*) {
    if (shown_) return;
    shown_ = true;
    try {
        zProgramm = kProgramm;
        zVersion = kVersion;
        zBenutzerAktuell = "|Kunde|" + zStandardPasswort + "|||";
        oDebug = vcl::services().DebuggerAttached();
        OrdnerSetzen();
        DatenbankObjekteAnlegen();
        EinstellungenLesen();
        // the option list lives in the configuration folder in use
        if (Form3) Form3->zOptionenDatei = vcl::findFileCaseInsensitive(zKonfigPfad, "Optionen_Pelsamo.dat");
        StartParameterAnwenden();
        FensterPlatzieren();
        frm1_pan4_DateiImport->setHeight(270);

        ZugangsdatenAnzeigen();
        frm1_btn2_OK->setEnabled(false);

        const int kollation = frm1_cb3_Kollation->IndexOf(zKollation);
        frm1_cb3_Kollation->setItemIndex(zKollation.isEmpty() || kollation < 0 ? 1 : kollation);
        const int trenner = frm1_cb5_Trenner->IndexOf(zImportTrenn);
        frm1_cb5_Trenner->setItemIndex(trenner < 0 ? 0 : trenner);
        FilterHinweiseZeigen();
        frm1_chk7_Sortiert->setChecked(oSortieren);

        frm1_tabReiter->setActivePageIndex(0);

        frm1_lblBenutzer->setCaption(
            "Benutzer: " + common::DateiPipe(common::kPipeLesen, 1, zBenutzerAktuell).trimmed() + " (ID: " +
            QString::number(iBenutzerID + 1) + ")");
        frm1_lblOnline->setCaption("Online seit: " + common::ZeitStempelEditor(12));
        frm1_stbStatus->Panels(3).setText("Version " + zVersion);
        iProBalkenSchritt = 0;

        // the debug command inverts the flag back and shows or hides the debug helpers
        oDebug = !oDebug;
        frm1_MenuZusatz_DebugClick(this);

        frm1_tmrConnect->setEnabled(true);
    } catch (const std::exception& e) {
        Meldung("FormShow", e);
    }
}

void TForm1::FormClose(QObject*, vcl::CloseAction&) {
    std::optional<common::db::Sanduhr> sanduhr;  // kept over the error box
    try {
        frm1_tmrConnect->setEnabled(false);
        setEnabled(false);
        sanduhr.emplace();
        vcl::ProcessMessages();
        // only a window that was shown has settings to keep
        if (shown_) EinstellungenSchreiben();
        lzBenutzer.clear();
        lzImportQuellen.clear();
        for (vcl::TSQLConnection* bank : {lzBank, lzBankB}) {
            if (bank && bank->Connected()) {
                bank->Close();
                vcl::ProcessMessages();
            }
        }
        DatenbankObjekteFreigeben();
    } catch (const std::exception& e) {
        Meldung("FormClose", e);
    }
}

void TForm1::FormCloseQuery(QObject*, bool& CanClose) {
    // a window never shown has nothing to ask about; a failed log-in ends the program as it is
    if (!shown_ || frm1_MenuDatei_Beenden->Tag == 98 || common::AutoCloseSchliesst() || vcl::SignalEnde()) return;
    if (std::exchange(beendenBestaetigt_, false)) return;
    CanClose = vcl::MsgBox("Wollen Sie das Programm >" + zProgramm + "< wirklich beenden?", "Sicherheitsabfrage",
                           vcl::mbYesNo) == vcl::idYes;
}

void TForm1::frm1_MenuDatei_BeendenClick(QObject*) {
    // only for the main window itself, not while a dialog is in front
    QWidget* aktiv = QApplication::activeWindow();
    if (aktiv && aktiv != this) return;
    // the close asks, as Alt+F4 and the close box do
    Close();
}

void TForm1::frm1_MenuZusatz_DebugClick(QObject*) {
    oDebug = !oDebug;
    frm1_MenuZusatz_Debug->setChecked(oDebug);
    for (QWidget* w : std::initializer_list<QWidget*>{
             frm1_rtfPseudo, frm1_memPseudo, frm1_symDebug, frm1_lbDBDaten, frm1_lbl4_Datei, frm1_lbl4_Ordner,
             frm1_lbl4_Pfad, frm1_lbl4_Tabelle, frm1_btn4_Dateien, frm1_btn4_EineDatei, frm1_lb6_Felder,
             frm1_lb7_Felder, frm1_lbl7_Tabelle})
        w->setVisible(oDebug);
    // the information panels show their hints in debug mode only (see eventFilter)
    frm1_grd6_Inhalt->viewport()->update();
    frm1_grd7_Fields->viewport()->update();
    frm1_grd8_Benutzer->viewport()->update();
    if (!oDebug) setCaption(kTitel);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // the client area reaches its new size after the window: lay the pages out then
    if (event->type() == QEvent::Resize && watched == ClientArea()) FormResize(this);
    if (event->type() == QEvent::ToolTip && !oDebug) {
        for (QObject* info : {frm1_pan4_Info, frm1_pan5_Info, frm1_pan6_Info, frm1_pan7_Info, frm1_pan8_Info})
            if (watched == info) return true;
    }
    return common::MainContext::eventFilter(watched, event);
}

}  // namespace pelsamo
