// The start-up sequencer: runs once, 250 ms after the main window was first
// shown. It brings the grids, option lists and dialogs into their start state,
// asks for the log-in, connects and then carries out the start options
// (page, table, record, search, query builder).

#include "editor/app/hauptfenster.h"
#include "editor/app/hauptfenster_log.h"
#include "editor/app/hauptfenster_startablauf.h"
#include "editor/app/forms.h"

#include "platform/components.h"

#include <QCoreApplication>
#include <exception>

namespace pelsamo {

namespace {

// Runs a component's handler the way a click or change would.
void Ausloesen(const vcl::Handler& handler, QObject* sender) {
    if (handler) handler(sender);
}

void Markierung(vcl::TRichEdit* log, int farbe, const QString& text) {
    LogZeile(log, 0, farbe, " ");
    LogZeile(log, 100, farbe, text);
}

}  // namespace

void TForm1::frm1_tmrConnectTimer(QObject*) {
    try {
        frm1_tmrConnect->setEnabled(false);
        StartGitterKoepfe();
        StartSeitenVorbereiten();

        const StartAblauf ablauf = StartAblaufPlanen(lzStart, oPasswortSchutz, oStartMaxi, oStartProg);
        auto hat = [&ablauf](StartSchritt s) { return ablauf.schritte.contains(s); };

        if (hat(StartSchritt::Anmelden) && !StartAnmelden()) return;
        if (hat(StartSchritt::Maximieren)) setWindowState(windowState() | Qt::WindowMaximized);
        vcl::ProcessMessages();
        if (hat(StartSchritt::ProfilLaden)) StartProfilLaden();
        if (hat(StartSchritt::Verbinden)) frm1_btn2_dbConnectClick(this);
        vcl::ProcessMessages();
        // from now on a change of the access data shows the reconnect hint
        frm1_lbl2_Hinweis->Tag = 0;

        if (hat(StartSchritt::SeiteZeigen)) {
            vcl::ProcessMessages();
            if (oDebug)
                vcl::MsgBox("Startparameter CMD -showtab:\r\r=> " + QString::number(ablauf.seite), QString());
            frm1_tabReiter->setActivePageIndex(ablauf.seite);
            Markierung(frm1_rtf1_Status, kGrau, "\tStart Reiter gewechselt => " + QString::number(ablauf.seite));
        }
        if (hat(StartSchritt::TabelleOeffnen)) StartTabelleOeffnen(ablauf.tabelle);
        if (hat(StartSchritt::DatensatzZeigen)) StartDatensatzZeigen(ablauf.datensatz);
        if (hat(StartSchritt::SucheOeffnen)) StartSucheOeffnen(ablauf.suche);
        if (hat(StartSchritt::AbfrageOeffnen)) StartAbfrageOeffnen(ablauf.suchdatei);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromLocal8Bit(e.what()), "TForm1::frm1_tmrConnectTimer()");
    }
}

void TForm1::StartGitterKoepfe() {
    static const int felder[] = {40, 200, 70, 70, 70, 70, 60, 50, 100, 0, 90, 40};
    if (frm1_grd7_Fields->ColCount() < 12) frm1_grd7_Fields->setColCount(12);
    for (int c = 0; c < 12; ++c) frm1_grd7_Fields->setColWidth(c, felder[c]);
    // the names of the fields each row holds; the number column is titled when drawn and exported
    frm1_grd7_Fields->setCell(0, 0,
                              "|Bezeichnung|Feld Typ|Feld Len.|Feld Index|Feld No.|IsIndex?|"
                              "Größe|Kollation|MIME-Typ|Auto_Increment|NULL|");

    static const int benutzer[] = {40, 200, 150, 0, 0};
    if (frm1_grd8_Benutzer->ColCount() < 5) frm1_grd8_Benutzer->setColCount(5);
    for (int c = 0; c < 5; ++c) frm1_grd8_Benutzer->setColWidth(c, benutzer[c]);
    // the names of the fields the rows hold, as the records grid has them: the
    // number column is titled when drawn and exported, the password never read
    frm1_grd8_Benutzer->setCell(0, 0, "|Benutzername|Host|");
}

// The import source table, the option lists showing the stored settings, the
// configuration dialog's option tree and the users file.
void TForm1::StartSeitenVorbereiten() {
    Ausloesen(frm1_cb4_Software->OnChange, frm1_cb4_Software);
    for (vcl::TCheckListBox* liste : {frm1_clb1_Optionen, frm1_clb4_Optionen, frm1_clb5_Optionen, frm1_clb6_Optionen,
                                      frm1_clb7_Optionen, frm1_clb8_Optionen, frm1_clb6_OptSuchen}) {
        if (!liste->OnClickCheck) continue;
        liste->Tag = 99;
        liste->OnClickCheck(liste);
    }
    if (!Form3) return;
    if (auto* optionen = Form3->findChild<vcl::TButton*>("frm3_btnK_Optionen_Aktuell"))
        Ausloesen(optionen->OnClick, optionen);
    if (auto* benutzer = Form3->findChild<vcl::TButton*>("frm3_btnK_Benutzer_Aktuell")) {
        benutzer->Tag = 99;
        Ausloesen(benutzer->OnClick, benutzer);
    }
}

bool TForm1::StartAnmelden() {
    frm1_MenuZusatz_SchutzClick(frm1_MenuZusatz_Schutz);
    // the login dialog marks a failed log-in with 98 and closes the window
    if (frm1_MenuDatei_Beenden->Tag != 98) return true;
    // The program ends even when the window closed before the main loop ran
    // (closing the last window quits only a running loop).
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    return false;
}

void TForm1::StartProfilLaden() {
    frm1_img2_ProfilLaden->Tag = 1;
    Ausloesen(frm1_img2_ProfilLaden->OnClick, frm1_img2_ProfilLaden);
    vcl::ProcessMessages();
}

void TForm1::StartTabelleOeffnen(const QString& tabelle) {
    vcl::ProcessMessages();
    int index = -1;
    for (int i = 0; i < frm1_lb2_Tabellen->Count(); ++i) {
        if (QString::compare(frm1_lb2_Tabellen->Item(i), tabelle, Qt::CaseInsensitive) == 0) {
            index = i;
            break;
        }
    }
    if (oDebug)
        vcl::MsgBox("Startparameter CMD -table:\r\rTabelle: " + tabelle + "  Index: " + QString::number(index) +
                        "\r\rCMD:\r" + zCmdLine,
                    QString());
    if (index < 0) {
        Markierung(frm1_rtf1_Status, kRot, "\tTabelle laden - NICHT GEFUNDEN => " + tabelle);
        return;
    }
    Markierung(frm1_rtf1_Status, kGrau, "\tTabelle laden - OK (" + QString::number(index) + ") => " + tabelle);
    frm1_lb2_Tabellen->setItemIndex(index);
    frm1_lb2_TabellenDblClick(frm1_lb2_Tabellen);
}

void TForm1::StartDatensatzZeigen(const QString& wert) {
    vcl::ProcessMessages();
    const QString tabelle = frm1_cb6_Tabelle->Text();
    if (oDebug)
        vcl::MsgBox("Startparameter CMD -record:\r\rTabelle: " + tabelle + "  zText: " + wert + "\r\rCMD:\r" + zCmdLine,
                    QString());
    Markierung(frm1_rtf1_Status, kGrau, "\tRecord anzeigen in Tabelle " + tabelle + " => " + wert);
    frm1_ed6_Suche->setText(wert);
    frm1_btn6_SuchenClick(frm1_btn6_Suchen);
    vcl::ProcessMessages();
    frm1_img6_BearbeitenClick(frm1_img6_Bearbeiten);
    vcl::ProcessMessages();
}

// The search dialog starts with the value (not the Records page's search
// field) and searches at once; it is shown without waiting.
void TForm1::StartSucheOeffnen(const QString& wert) {
    vcl::ProcessMessages();
    const QString tabelle = frm1_cb6_Tabelle->Text();
    Markierung(frm1_rtf1_Status, kGrau, "\tSuchen in Tabelle " + tabelle + " => " + wert);
    auto* suche = Form6 ? Form6->findChild<vcl::TEdit*>("frm6_edSuchen") : nullptr;
    if (!suche) return;
    suche->setText(wert);
    suche->Tag = 1;
    vcl::ProcessMessages();
    Form6->Tag = 1;
    Form6->show();
}

void TForm1::StartAbfrageOeffnen(bool suchdatei) {
    if (Form7 && Form7->frm7_btn1_SuchFile) Form7->frm7_btn1_SuchFile->Tag = suchdatei ? 1 : 0;
    frm1_MenuBearbeiten_SQLSucheClick(this);
}

}  // namespace pelsamo
