// The update commands of the help menu, the update notice panel and the
// program information box.

#include <QFileInfo>
#include <exception>

#include "common/dateipipe.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_oeffner.h"
#include "orders/background/programmupdate.h"
#include "platform/inifile.h"
#include "platform/services.h"

namespace kortavel {

void TForm1::frm1_MenuHilfe_UpdtPruefenClick(QObject*) {
    try {
        // Running the event loop once after setting the caption lets the new text be painted
        // before ProgrammUpdate starts.
        frm1_lblInfoText->setCaption("Prüfe Online auf Upates...");
        vcl::ProcessMessages();
        WebStand stand;
        const bool neu = ProgrammUpdate(5, &stand);
        // Read after ProgrammUpdate, so a value set during the check counts: non-zero suppresses
        // the version box below.
        const int schonGemeldet = frm1_lblInfoText->takeTag();
        if (neu) {
            // Tag 0 takes the handler past its modus == 1 exit, so the download question appears
            // at once, as if the panel had been clicked.
            frm1_panUpdate->Tag = 0;
            frm1_panUpdateClick(frm1_panUpdate);
        } else if (schonGemeldet == 0 && stand.gelesen) {
            // what the server's version file holds against what is installed
            vcl::MsgBox(WebStandText(stand, zVersion), "Information", vcl::mbOK | vcl::mbIconInformation);
        }
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_MenuHilfe_UpdtPruefenClick()", vcl::mbOK);
    }
}

void TForm1::frm1_panUpdateClick(QObject*) {
    try {
        const int modus = frm1_panUpdate->takeTag();
        // The panel shows only while its hint has at least two characters. With modus 1 the call
        // ends after this refresh and asks nothing.
        frm1_panUpdate->setVisible(frm1_panUpdate->Hint().size() > 1);
        if (modus == 1) return;
        QString frage = "Es sind Updates verfügbar:\r\r";
        // The hint holds the update list with "!!" between the fields. Reading stops at the first
        // empty field or after 24, so fields behind a gap are not listed.
        for (int i = 1; i <= 24; ++i) {
            const QString feld = common::DateiPipe(common::kPipeLesen, i, frm1_panUpdate->Hint(), "!!");
            if (feld.isEmpty()) break;
            frage += feld + "\r";
        }
        frage += "\rWollen Sie diese Updates jetzt downloaden?";
        if (vcl::MsgBox(frage, "Sicherheitsabfrage", vcl::mbYesNo | vcl::mbIconQuestion) == vcl::idYes) {
            ProgrammUpdate(4);
        } else {
            // Emptying the hint makes the refusal last: a later call with modus 1 then computes
            // size 0 > 1 and keeps the panel hidden. After Yes the hint stays as it is.
            frm1_panUpdate->setHint(QString());
            frm1_panUpdate->setVisible(false);
        }
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_panUpdateClick()", vcl::mbOK);
    }
}

void TForm1::frm1_MenuHilfe_UpdManuellClick(QObject*) {
    vcl::MsgBox("Kopieren Sie die einzelnen Datei(en) für >" + zProgramm + "< in den Ordner\r\r=> " + zUpdatePfad +
                    "\r\rund starten Sie nach dem Download die Software neu.",
                "Information", vcl::mbOK | vcl::mbIconInformation);
    // The folder opens after the message box has been answered, so the instructions are read
    // first.
    OeffnenOderMelden(zUpdatePfad);
    vcl::ProcessMessages();
    // the download page lies beside the files the update server offers
    if (!zUpdateServer.isEmpty()) OeffnenOderMelden(zUpdateServer);
}

void TForm1::frm1_MenuHilfe_UpdAutoClick(QObject*) { ProgrammUpdate(3); }

void TForm1::frm1_MenuHilfe_InformationClick(QObject*) {
    QString datum = "unbekannt";
    bool update = false;
    // Without kunde.ini the defaults stand, and the box reports "unbekannt" and "noch nicht
    // erfolgt".
    const QString datei = vcl::findFileCaseInsensitive(zKundePfad, "kunde.ini");
    if (!datei.isEmpty() && QFileInfo(datei).isFile()) {
        vcl::TIniFile ini(datei);
        datum = ini.ReadString("Kunde", "Datum", "unbekannt");
        update = ini.ReadBool("Kunde", "Update", false);
    }
    // Both counts come from the Tags of a label and a menu item, so the box repeats what was last
    // stored there and counts nothing itself.
    const QString text = zProgramm + "   V" + zVersion + "\r\r" + "Aufträge    \t: " +
                         QString::number(frm1_lblAufGes->Tag) + "\r" + "Clienten    \t: " +
                         QString::number(frm1_MenuZusatz_Clienten->Tag) + "\r\r" + "Datum       \t: " + datum + "\r" +
                         "Update?     \t: " + (update ? "bereits erfolgt" : "noch nicht erfolgt") + "\r\r" +
                         "Eigener PC  \t: " + frm1_lblPCName->Caption() + "\r";
    vcl::MsgBox(text, "Information", vcl::mbOK | vcl::mbIconInformation);
}

}  // namespace kortavel
