// The start timer and the end of a run. Phase 1 connects; its other jobs
// (configuration, log-in, order list, workers) join it step by step; closing
// stores the settings.

#include <QApplication>
#include <exception>

#include "orders/app/form1.h"
#include "platform/services.h"

namespace kortavel {

void TForm1::frm1_tmrStartTimer(QObject* Sender) {
    (void)Sender;
    try {
        frm1_tmrStart->setEnabled(false);
        vcl::ProcessMessages();
        int job = frm1_tmrStart->Tag;
        frm1_tmrStart->Tag = 0;
        if (job == 0) {
            // phase 1: connect (a failure is reported by the connect command and
            // leaves panel 5 at "1"); then phase 2 half a second later
            frm1_tabReiter->setActivePageIndex(0);
            frm1_lblInfoText->setCaption("Starte DB Connect...");
            vcl::ProcessMessages();
            frm1_btn2_dbConnectClick(nullptr);
            vcl::ProcessMessages();
            frm1_tmrStart->setInterval(500);
            frm1_tmrStart->Tag = 1;
            frm1_tmrStart->setEnabled(true);
        } else if (job == 1) {
            // phase 2: the window is ready for use
            frm1_tabReiter->setActivePageIndex(0);
            frm1_panInfoTafel->hide();
            setCaption(zProgramm);
            unsetCursor();
            setEnabled(true);
        }
        // closing steps of every job
        frm1_grdAuftrag->Repaint();
        frm1_grd2_Auftrag->Repaint();
        frm1_grd2_AuftragO->Repaint();
        vcl::ProcessMessages();
        frm1_stbStatus->Repaint();
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_tmrStartTimer()", vcl::mbOK);
    }
}

void TForm1::FormClose(QObject* Sender, vcl::CloseAction& Action) {
    (void)Sender;
    (void)Action;
    // a window that never finished its first showing has no settings to store
    if (!m_gezeigt || zIniDatei.isEmpty()) return;
    try {
        frm1_tmrStart->setEnabled(false);
        frm1_lblInfoText->setCaption("Sichere INI Werte...");
        vcl::ProcessMessages();
        QString fehler;
        if (!SettingsSchreiben(&fehler)) {
            // a read-only or unreachable file is reported and left as it is
            vcl::MsgBox("Die Einstellungen konnten nicht gespeichert werden:\r" + zIniDatei + "\r\r" + fehler,
                        "TForm1::FormClose()", vcl::mbOK);
        }
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::FormClose()", vcl::mbOK);
    }
}

void TForm1::frm1_MenuDatei_BeendenClick(QObject* Sender) {
    (void)Sender;
    Close();
}

}  // namespace kortavel
