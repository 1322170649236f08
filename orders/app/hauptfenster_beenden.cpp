// The end of a run: the close question, the shutdown that stops the workers
// and stores layouts, settings and the last-orders list and removes this copy's
// presence file, and the window's minimum size.

#include <QApplication>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QScreen>
#include <QThread>
#include <algorithm>
#include <exception>

#include "common/clienten.h"
#include "common/db_protokoll.h"
#include "common/gridfunktionen.h"
#include "common/textrtf.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/forms.h"
#include "orders/reports/berichtfunktionen.h"
#include "platform/fenstereinstellungen.h"
#include "platform/services.h"
#include "platform/signalende.h"
#include "platform/smtp.h"

namespace kortavel {

namespace {

// Ticks a stop box, or unticks it, as the program: its click handler sees Tag 1.
void StoppBox(vcl::TCheckBox* box, bool an) {
    box->Tag = 1;
    // a change of state runs the handler by itself; only an unchanged box needs the click
    if (box->Checked() == an)
        box->Click();
    else
        box->setChecked(an);
    box->Tag = 0;
}

}  // namespace

void TForm1::frm1_MenuDatei_BeendenClick(QObject* Sender) {
    (void)Sender;
    Close();
}

void TForm1::FormCloseQuery(QObject* Sender, bool& CanClose) {
    (void)Sender;
    auto timer = [this](bool an) {
        frm1_tmrThreadC->setEnabled(an);
        frm1_tmrThreadE->setEnabled(an);
        frm1_tmrThreadT->setEnabled(an);
    };
    try {
        if (oStopTer) StoppBox(frm1_chk5_Stopp, true);
        if (oStopEin) StoppBox(frm1_chk8_Stopp, true);
        timer(false);
        frm1_chk8_Step->setChecked(false);
        frm1_chk8_Debug->setChecked(false);

        // a cancelled log-in closes without a question
        if (frm1_MenuDatei_Beenden->Tag == 98) {
            vcl::ProcessMessages();
            CanClose = true;
            return;
        }
        int antwort;
        if (vcl::SignalEnde()) {
            // ended on a signal: nobody is there to answer; an open edit is given up
            antwort = vcl::idYes;
        } else if (frm1_lblEintragen->Visible()) {
            antwort = vcl::MsgBox("Es wurden Daten geändert und noch nicht mit 'Eintragen (F6)' übernommen!"
                                  "\r\rWollen Sie wirklich beenden?\r\r"
                                  "Die aktuellen Auftragsdaten gehen dann unwiderruflich verloren!",
                                  "Sicherheitsabfrage", vcl::mbYesNo | vcl::mbIconError);
        } else {
            antwort = vcl::MsgBox("Wollen Sie wirklich " + zProgramm +
                                      " beenden!?\r\rSie erhalten dann aktuell keine Aufträge mehr!",
                                  "Sicherheitsabfrage (CloseQuery)", vcl::mbYesNo | vcl::mbIconWarning);
        }
        if (antwort == vcl::idYes) {
            // Yes gives the input up: the edit ends as Esc ends it, so the order's
            // lock does not outlive the program and keep the others out
            if (frm1_lblEintragen->Visible()) {
                frm1_lblAbbruch->Tag = 2;
                oFreigabeStill = true;
                frm1_lblAbbruchClick(frm1_lblAbbruch);
                oFreigabeStill = false;
            }
            // no lock of ours outlives the program unseen: one that cannot be released is named
            if (OffeneSperrenVorDemEnde()) {
                CanClose = true;
                return;
            }
        }
        // staying: both stop boxes are released, whatever they showed before
        StoppBox(frm1_chk5_Stopp, false);
        StoppBox(frm1_chk8_Stopp, false);
        vcl::ProcessMessages();
        timer(true);
        CanClose = false;
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::FormQueryClose()", vcl::mbOK);
        CanClose = false;
    }
}

bool TForm1::AufWorkerWarten(int grenzeMs) {
    const struct {
        const char* text;
        const char* name;
        int* marke;
    } worker[] = {
        {"Beende Thread Eingang. Bitte warten Sie...", "Eingang", &frm1_img8_Thread->Tag},
        {"Beende Thread Clients...", "Clients", &frm1_MenuZusatz_ClientUpdate->Tag},
        {"Beende Thread Termine...", "Termine", &frm1_img5_Thread->Tag},
    };
    // one time limit for all three: a pass that never ends must not keep the program alive
    QElapsedTimer uhr;
    uhr.start();
    bool alle = true;
    for (const auto& w : worker) {
        frm1_panThreadInfo->setCaption(QString::fromUtf8(w.text));
        while (*w.marke == 1 && uhr.elapsed() < grenzeMs) {
            vcl::ProcessMessages();
            QThread::msleep(5);
        }
        if (*w.marke == 1) {
            alle = false;
            *w.marke = 0;
            common::TextRTF(101, vcl::clRed, 8, "Arial", -1, frm1_rtf1_Status,
                            QString("\tThread %1 nach %2 Sek. nicht beendet - Programm wird trotzdem beendet.")
                                .arg(QString::fromUtf8(w.name))
                                .arg(grenzeMs / 1000.0, 0, 'f', 1));
        }
    }
    // silent mails still on their way get what is left of the time
    if (vcl::MailsUnterwegs() > 0) {
        frm1_panThreadInfo->setCaption(QStringLiteral("Beende Mailversand. Bitte warten Sie..."));
        if (!vcl::MailsAbwarten(int(std::max<qint64>(0, grenzeMs - uhr.elapsed())))) {
            alle = false;
            common::TextRTF(101, vcl::clRed, 8, "Arial", -1, frm1_rtf1_Status,
                            QStringLiteral("\tMailversand nicht beendet - Programm wird trotzdem beendet."));
        }
    }
    return alle;
}

void TForm1::FormClose(QObject* Sender, vcl::CloseAction& Action) {
    (void)Sender;
    (void)Action;
    // a window that never finished its first showing has nothing to store
    if (!m_gezeigt || zIniDatei.isEmpty()) return;
    auto info = [this](const QString& text) {
        frm1_lblInfoText->setCaption(text);
        vcl::ProcessMessages();
    };
    try {
        // 2-3
        frm1_tmrStart->setEnabled(false);
        if (auto* eingabe = findChild<vcl::TTimer*>("frm1_tmrEingabe")) eingabe->setEnabled(false);
        frm1_tmrWechsel->setEnabled(false);
        BerichtFunktionen(3, 1, "Programm beendet (Pfad: " + zProgrammPfad + ")");

        // 4-7: the window tells what it does and takes no input
        vcl::ProcessMessages();
        frm1_panInfoTafel->setCaption("Programmende - Bitte warten...");
        frm1_panInfoTafel->show();
        frm1_panInfoTafel->raise();
        info("Beende Threads.");
        setEnabled(false);
        common::db::Sanduhr sanduhr;
        vcl::ProcessMessages();
        for (vcl::TTabSheet* seite : {frm1_tabListe, frm1_tabAuftrag, frm1_tabText, frm1_tabZugeordnet,
                                      frm1_tabTermine, frm1_tabHistorie, frm1_tabJournal, frm1_tabEingang})
            seite->setEnabled(false);
        frm1_tabReiter->Repaint();
        menuBar()->setEnabled(false);
        vcl::ProcessMessages();
        frm1_panThreadInfo->setWidth(vcl::services().ScreenSize().width());
        frm1_panThreadInfo->show();
        frm1_panThreadInfo->raise();

        // running passes end first (the worker timers are off since the close question)
        AufWorkerWarten(iWarteGrenze);

        // column widths
        info("Sichere Feld-/Tabellendaten...");
        auto breiten = [](const QString& wert, vcl::TStringGrid* grid) {
            return grid ? common::FeldDaten(21, 0, "", wert, "", grid) : wert;
        };
        if (Form3) zBAdressen = breiten(zBAdressen, Form3->frm3_grdK_AdrListe);
        zBAuftrag = breiten(zBAuftrag, frm1_grd1_Liste);
        if (Form16) zBClienten = breiten(zBClienten, Form16->findChild<vcl::TStringGrid*>("frm16_grd1_Client"));
        zBZuordnung = breiten(zBZuordnung, frm1_grd4_Zuordnung);

        // 10-12: each store is tried on its own, so that one failure loses nothing else
        QStringList fehler;
        QString grund;
        info("Sichere INI Werte...");
        if (!SettingsSchreiben(&grund)) fehler << "Die Einstellungen konnten nicht gespeichert werden:\r" + zIniDatei + "\r" + grund;
        info("Sichere Liste letzte Aufträge...");
        if (!LetzteAuftraegeSpeichern(&grund)) fehler << "Die Liste letzte Aufträge konnte nicht gespeichert werden:\r" + grund;
        info("Lösche Clientinformationen.");
        if (!common::ClientDateiLoeschen())
            fehler << "Die Clientdatei konnte nicht gelöscht werden:\r" + zKonfigPfad +
                          common::ClientDateiName(frm1_lblPCName->Caption());
        frm1_panThreadInfo->setCaption("Alle Prozesse abgeschlossen.");
        sanduhr.aus();
        vcl::ProcessMessages();
        if (!fehler.isEmpty()) vcl::MsgBox(fehler.join("\r\r"), "TForm1::FormClose()", vcl::mbOK);

        lzBenutzer.clear();
        lzStatus.clear();
        for (QPixmap& bild : bmpThread) bild = QPixmap();
        DatenbankObjekteFreigeben();
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::FormClose()", vcl::mbOK);
    }
}

void TForm1::FormResize(QObject* Sender) {
    (void)Sender;
    try {
        // the client area keeps at least 800 x 500, or what a smaller screen has room
        // for beside the menu and status bars; the panels follow through their layouts
        QWidget* client = ClientSicht();
        const QSize innen = vcl::SchirmInnen(vcl::services().ScreenSize());
        const int dx = qMax(0, qMin(800, innen.width() - (width() - client->width())) - client->width());
        const int dy = qMax(0, qMin(500, innen.height() - (height() - client->height())) - client->height());
        if (dx > 0 || dy > 0) resize(width() + dx, height() + dy);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::FormResize()", vcl::mbOK);
    }
}

}  // namespace kortavel
