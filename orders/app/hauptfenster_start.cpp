// The start timer: phase 1 brings the program up to the point where orders can
// be shown (update, forced settings, connection, configuration, log-in, rights,
// client registration, titles and layouts); phase 2, half a second later, shows
// the window with its orders and switches the workers on. Afterwards the timer
// runs the one-shot jobs that other handlers request through its Tag.

#include <QFile>
#include <exception>

#include "common/clienten.h"
#include "common/dateipipe.h"
#include "common/pipefeld.h"
#include "common/db_lesen.h"
#include "common/db_protokoll.h"
#include "common/serverzeit.h"
#include "common/gridfunktionen.h"
#include "common/sicherheit.h"
#include "common/textrtf.h"
#include "common/zeitstempel.h"
#include "orders/app/hauptfenster_vorlagen.h"
#include "orders/app/adressbreiten.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/verbindungsstatus.h"
#include "orders/app/forms.h"
#include "orders/background/eingang_abfrage.h"
#include "orders/background/programmupdate.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/datenzeilen.h"
#include "orders/orders/liste_funktionen.h"
#include "orders/orders/mitarbeitertabelle.h"
#include "orders/reports/berichtfunktionen.h"
#include "orders/reports/extern_uebergabe.h"
#include "platform/inifile.h"
#include "platform/services.h"
#include "platform/sqltext.h"
#include "platform/codec.h"
#include "platform/textfile.h"

namespace kortavel {

namespace {

// The option lists of the pages, shown from the members at start.
const char* const kOptionsListen[] = {"frm1_chkDB_Opts",    "frm1_clbOptionen",   "frm1_clbOptSuche",
                                      "frm1_clb1_OptListe", "frm1_clb2_OptDaten", "frm1_clb3_OptText",
                                      "frm1_clb4_Optionen", "frm1_clb5_Optionen", "frm1_clb6_OptText",
                                      "frm1_clb8_Optionen", "frm1_clb9_OptText"};

// Length of the last-orders list.
constexpr int kLetzteAuftraegeMax = 25;

}  // namespace

bool TForm1::AnmeldungZeigen(bool passwortSchutz, bool immerSchutz) { return passwortSchutz || immerSchutz; }

void TForm1::frm1_tmrStartTimer(QObject* Sender) {
    (void)Sender;
    common::db::Sanduhr sanduhr;
    try {
        frm1_tmrStart->setEnabled(false);
        vcl::ProcessMessages();
        const int job = frm1_tmrStart->Tag;
        frm1_tmrStart->Tag = 0;
        if (job == 20) {
            sanduhr.aus();
            StartJobFeldauswahl();
            return;
        }
        if (job == 0) StartPhase1();
        if (job == 1) StartPhase2();
        // closing steps of every other job
        frm1_grdAuftrag->Repaint();
        frm1_grd2_Auftrag->Repaint();
        frm1_grd2_AuftragO->Repaint();
        sanduhr.aus();
        vcl::ProcessMessages();
        frm1_stbStatus->Repaint();
    } catch (const std::exception& e) {
        sanduhr.aus();
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_tmrStartTimer()", vcl::mbOK);
    }
}

void TForm1::StartPhase1() {
    auto fortschritt = [this](const QString& text) {
        frm1_lblInfoText->setCaption(text);
        vcl::ProcessMessages();
    };

    // 1-2: page "Liste", then the program update unless it is switched off
    frm1_tabReiter->setActivePageIndex(0);
    if (!oNoUpdate) {
        ProgrammUpdate(1);
        vcl::ProcessMessages();
        // the web check needs an update server in the settings
        if (oUpdateWeb && !zUpdateServer.isEmpty()) {
            fortschritt("Prüfe Online auf Upates...");
            ProgrammUpdate(5);
        }
        // the notice shows only when the web check left a list of updates
        frm1_panUpdate->Tag = 1;
        frm1_panUpdateClick(frm1_panUpdate);
        frm1_lblInfoText->setCaption("Prüfe Updateordner...");
    }

    // a forced settings update is applied once
    EinstellungsUpdateAnwenden();

    // connect; a failure leaves status panel 5 at "1" and is reported by the command
    setCursor(Qt::WaitCursor);
    fortschritt("Starte DB Connect...");
    frm1_btn2_dbConnectClick(nullptr);
    // the list's memory is mapped while the configuration loads and the user logs in
    if (DatenbankVerbunden(*this) && !oLaptopMode) ListenSpeicherVorbereiten(lzBank);
    vcl::ProcessMessages();
    fortschritt("Aktualisiere Konfiguration...");

    // the configuration dialog loads options, users, addresses, layouts and sites
    zStandortListe.clear();
    if (Form3) {
        Form3->frm3_btnK_Optionen_AktuellClick(nullptr);
        BenutzerListeLaden();
        Form3->frm3_btnK_Adresse_GrdAktClick(nullptr);
        Form3->frm3_btnK_Tabelle->Tag = 999;
        Form3->frm3_btnK_TabelleClick(nullptr);
        Form3->frm3_btnK_Orte_AktuellClick(nullptr);
    }

    // log-in, also in debug mode; a cancelled log-in closes the window (Tag 98)
    if (AnmeldungZeigen(oPasswortSchutz, common::Sicherheit(0, 67))) {
        vcl::ProcessMessages();
        AnmeldungStarten();
        if (frm1_MenuDatei_Beenden->Tag == 98) return;
    }

    // the template menus
    fortschritt("Lade Vorlagen...");
    Vorlagen(1, 0, QString(), QString());

    // the option lists show the stored values
    for (const char* name : kOptionsListen) {
        auto* liste = findComponent<vcl::TCheckListBox>(QString::fromUtf8(name));
        if (!liste) continue;
        liste->Tag = 99;
        if (liste->OnClickCheck) liste->OnClickCheck(liste);
        liste->Tag = 0;
    }
    if (auto* liste = findComponent<vcl::TCheckListBox>("frm1_clb8_Optionen")) liste->setWidth(235);

    // controls by right
    frm1_chk5_Stopp->setEnabled(common::Sicherheit(0, 94));
    frm1_btn5_Meldung->setEnabled(common::Sicherheit(0, 1));
    frm1_chk8_Stopp->setEnabled(common::Sicherheit(0, 95));
    frm1_chk8_Step->setEnabled(common::Sicherheit(0, 1));
    frm1_btn8_Verarbeiten->setEnabled(common::Sicherheit(0, 1));

    // time choices of the appointment panel
    if (auto* uhrzeit = findComponent<vcl::TComboBox>("frm1_cb2_Uhrzeit")) {
        for (const QString& zeit : UhrzeitListe()) uhrzeit->Add(zeit);
        uhrzeit->setItemIndex(uhrzeit->IndexOf("12:00"));
    }

    // this copy announces itself and counts the running copies
    fortschritt("Prüfe Clienten...");
    const QString online = common::ZeitStempel(12);
    frm1_lblOnline->setCaption("Online seit: " + online);
    frm1_lblOnline->setHint(online);
    common::Clienten(1);
    bool zahl = false;
    int clienten = common::Clienten(2).toInt(&zahl);
    if (!zahl) clienten = 1;
    frm1_MenuZusatz_Clienten->Tag = clienten;
    frm1_stbStatus->Panels(3).setText("Clienten: " + QString::number(clienten));
    frm1_stbStatus->Repaint();

    // titles and layouts from the settings file
    frm1_lblInfoText->setCaption("Lade Titel/Tabellen...");
    zSpaltenNamen = feld::SpaltenNamen;  // until the database tells them
    {
        const vcl::TIniFile ini(zIniDatei);
        zTAdressen = ini.ReadString("Datenbank", "TAdressen", "");
        zTAuftrag = ini.ReadString("Datenbank", "TAuftrag", "");
        zBAuftrag = ini.ReadString("Datenbank", "BAuftrag", "");
        zFAuftrag = ini.ReadString("Datenbank", "FAuftrag", "");
        zLAuftrag = ini.ReadString("Datenbank", "LAuftrag", "");
        zFeldAuftrL = ini.ReadString("Datenbank", "FeldAuftrL", "");
        zFeldAuftrD = ini.ReadString("Datenbank", "FeldAuftrD", "");
    }

    // with a connection (not in laptop mode) the database has the last word
    if (DatenbankVerbunden(*this) && !oLaptopMode) {
        auto spalten = [this](const QString& tabelle) {
            QString namen = common::DB_TabelleLesen(42, 0, "SELECT * FROM " + vcl::SqlIdent(tabelle), "|",
                                                     frm1_rtf1_Status);
            return common::IstLeseFehler(namen) ? QString() : namen;
        };
        const QString auftraege = spalten("auftraege");
        if (!auftraege.isEmpty()) zSpaltenNamen = auftraege;
        const QString adressen = spalten("adressen");
        if (!adressen.isEmpty()) zTAdressen = adressen;
        if (!auftraege.isEmpty()) zTAuftrag = auftraege;
        vcl::TStringGrid* adressListe = Form3 ? Form3->frm3_grdK_AdrListe : nullptr;
        zTAdressen = common::FeldDaten(0, 0, "", "Adressen_Titel", "", adressListe);
        zTAuftrag = common::FeldDaten(0, 0, "", "Auftrag_Titel", "", frm1_grd1_Liste);
        zFAuftrag = common::FeldDaten(0, 0, "", "Auftrag_Filter", "", frm1_grd1_Liste);
        zLAuftrag = common::FeldDaten(0, 0, "", "Auftrag_MaxLen", "", frm1_grd1_Liste);
        if (AdressBreitenAusFeldern(zBAdressen)) {
            const QString felder = common::FeldDaten(0, 0, "", "Adressen_Breite", "", adressListe);
            // an unread row keeps the default; what is empty gets it back below
            if (!felder.isEmpty() || zBAdressen.size() < 20) zBAdressen = felder;
        }
    }

    // 14-16: defaults for what is still empty, then every grid gets its layout
    LayoutsVervollstaendigen();
    zBAuftrag = ListenBreitenLesbar(zBAuftrag);
    StandardLayoutsAnwenden();

    // employees
    fortschritt("Lade Mitarbeiterdaten...");
    MitarbeiterQuellenInstallieren();
    MitarbeiterListeLaden();

    // filter field list
    fortschritt("Aktualisiere Filter (Auftragsliste)...");
    FilterBereicheFuellen();
    if (iFilterBer == -1) iFilterBer = 0;
    frm1_cb1_FilterBer->setItemIndex(iFilterBer);
    frm1_cb1_FilterBerChange(frm1_cb1_FilterBer);

    // 19-20
    frm1_grd2_AuftragO->setCell(0, 0, zTAuftrag);
    frm1_grd2_Auftrag->setCell(0, 0, zTAuftrag);
    frm1_tmrStart->setInterval(500);
    frm1_tmrStart->Tag = 1;
    frm1_tmrStart->setEnabled(true);
}

void TForm1::StartPhase2() {
    auto fortschritt = [this](const QString& text) {
        frm1_lblInfoText->setCaption(text);
        vcl::ProcessMessages();
    };
    auto journal = [this](int leerzeilen, const QString& text) {
        common::TextRTF(leerzeilen, vcl::clGreen, 8, "Arial", -1, frm1_rtf9_Journal, common::ZeitStempel(12) + text);
    };

    // 1-4: report and Journal lines
    BerichtFunktionen(3, 1, "Programm gestartet (Pfad: " + zProgrammPfad + ")");
    journal(1, "\tProgramm " + zProgramm + " gestartet.");
    frm1_tabReiter->setActivePageIndex(0);
    vcl::ProcessMessages();
    if (oDebug) journal(0, "\tProgramm " + zProgramm + " Startphase: Auftragsdaten laden...");

    // 5-6: the debug flag reaches the controls; the window as configured
    vcl::ProcessMessages();
    frm1_MenuDebugmodus->Tag = 99;
    frm1_MenuDebugmodus->Click();
    frm1_MenuDebugmodus->Tag = 0;
    if (oMaximiert) showMaximized();

    // the order grids
    fortschritt("Visuelle Elemente...");
    for (vcl::TStringGrid* grid : {frm1_grdAuftrag, frm1_grd2_Auftrag, frm1_grd2_AuftragO}) grid->setColWidth(1, 1000);
    frm1_grdAuftrag->setRowHeight(frm1_grdAuftrag->RowCount() - 1, 0);
    DatenZeilenZeigen(frm1_grd2_Auftrag, zFeldAuftrD);

    // the customer logo
    if (auto* logo = findComponent<vcl::TImage>("frm1_imgLogo")) {
        logo->Tag = 99;
        if (logo->OnClick) logo->OnClick(logo);
        logo->Tag = 0;
    }
    vcl::ProcessMessages();

    // edit locks a run of this workstation left behind, before the list shows them
    if (DatenbankVerbunden(*this)) HinterlasseneSperrenFreigeben();
    // a transfer file a killed run was writing is made whole before the other system reads it
    UebergabeOrdnerPflegen(zIniDatei);

    // 9-10: employees and their orders, the last-orders list
    fortschritt("Lade Mitarbeiter-/Auftragsdaten...");
    frm1_btn1_Aktuell->Tag = 1;
    frm1_lblMdtInfoClick(frm1_lblMdtInfo);
    fortschritt("Lade Liste letzte Aufträge...");
    LetzteAuftraegeLaden();

    // the window is ready
    frm1_panInfoTafel->hide();
    setCaption(zProgramm);
    unsetCursor();
    setEnabled(true);
    vcl::ProcessMessages();
    if (auto* symbole = findChild<QWidget*>("frm1_tlbSymbole")) symbole->update();
    frm1_tabReiter->Repaint();
    vcl::ProcessMessages();

    // 12-13: the incoming-orders window starts now; the workers begin
    frm1_ed8_ZeitEnde->setText(EingangZeitText(common::ServerZeitOderJetzt(lzBank)));
    frm1_tmrThreadC->setEnabled(true);
    frm1_tmrThreadE->setEnabled(true);
    frm1_tmrThreadT->setEnabled(true);
}

void TForm1::StartJobFeldauswahl() {
    // the field panel takes over its value without moving on by itself; a value
    // refused as too long stays in its input, and the field clicked does not open over it
    if (!FeldEingabeUebernehmen()) return;
    vcl::ProcessMessages();
    const int zeile = frm1_grd2_Auftrag->Tag;
    vcl::ProcessMessages();
    bool waehlbar = true;
    if (frm1_grd2_Auftrag->OnSelectCell) frm1_grd2_Auftrag->OnSelectCell(1, zeile, waehlbar);
}

void TForm1::LetzteAuftraegeLaden() {
    const QString datei = vcl::findFileCaseInsensitive(zKundePfad, "Letzte_Aufträge.txt");
    if (!QFile::exists(datei)) return;
    QStringList zeilen;
    if (!vcl::ReadLines(datei, zeilen)) return;
    // the list holds 25 entries, newest first; a longer file keeps only its newest
    if (zeilen.size() > kLetzteAuftraegeMax) zeilen.resize(kLetzteAuftraegeMax);
    // entries stay in their one-line form (a title's line break as bytes 143/144), as the
    // list shows and saves them: reading them as line breaks made rows several lines high
    frm1_lbLastAuf->setItems(zeilen);
}

bool TForm1::LetzteAuftraegeSpeichern(QString* fehler) {
    const QString datei = vcl::findFileCaseInsensitive(zKundePfad, "Letzte_Aufträge.txt");
    // one order per line: a title's stored line break stays inside its entry
    QString text;
    for (const QString& z : frm1_lbLastAuf->Items()) text += common::ZeilenumbruecheAbgelegt(z) + QStringLiteral("\r\n");
    // the program's own list, read back by it alone: entries holding characters Windows-1252
    // lacks keep them in UTF-8 with a byte-order mark, which the reading takes as such
    return vcl::WriteOwnTextFileAtomic(datei, text, fehler);
}

}  // namespace kortavel
