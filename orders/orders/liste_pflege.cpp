// The edit image of the field entry panel: leads to where the clicked field's
// selection list is maintained.

#include "orders/orders/liste_pflege.h"

#include <exception>

#include "common/sicherheit.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/editor_start.h"
#include "orders/config/konfigdialog.h"
#include "orders/orders/auftragsrecord.h"
#include "platform/inifile.h"
#include "platform/services.h"

namespace kortavel {

void TForm1::frm1_img2_BereichEditClick(QObject*) {
    try {
        if (!common::Sicherheit(1, 30)) return;
        const int feldNr = iEingabeFeld;
        if (feldNr == feld::Standort) {
            // the change timer opens the sites administration once this click is done
            frm1_tmrWechsel->Tag = 20;
            frm1_tmrWechsel->setEnabled(true);
            return;
        }
        if (feldNr == feld::GemeldetDurch) {
            // the reporter comes from the address book; the panel takes it over on OK
            if (Form3) Form3->AdresseWaehlen();
            return;
        }
        const QString n = QString::number(feldNr);
        vcl::MsgBox("Die Auswahltexte bearbeiten Sie mit dem Pelsamo in der Tabelle 'Auswahltexte'.\r\r"
                    "Sie bearbeiten hier im " + zProgramm + " aktuell das Auftragsfeld Nr. " + n + ".\r\r" +
                        "Sie müssen im Editor also den Tabelleneintrag 'auswahltext_" + n + "' und dort\r" +
                        "den Inhalt der Spalte '02_Inhalt' bearbeiten.\r\r" +
                        "Die einzelnen Einträge werden jeweils mit Return (Ascii 13) getrennt.",
                    QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
        frm1_btn2_BereichCancelClick(nullptr);
        const QString editor = EditorDatei(zProgrammPfad);
        if (editor.isEmpty()) {
            // without the editor beside the program the hint above would lead nowhere
            vcl::MsgBox("Der Datenbankeditor wurde im Programmordner nicht gefunden:\r" + zProgrammPfad +
                            "Velmora_Pelsamo",
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconWarning);
            return;
        }
        // a start that fails says nothing: the editor reports its own trouble
        vcl::services().StartProgram(editor, {QStringLiteral("-table=\"auswahltexte\"")}, zProgrammPfad);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_imgBereichEditClick()"));
    }
}

void StandortAuswahlAuffrischen(TForm1& f) {
    if (!f.frm1_pan2_Bereich->Visible() || f.iEingabeFeld != feld::Standort) return;
    f.frm1_lbl2_Index->Tag = f.iEingabeFeld;
    const QString getippt = f.frm1_cb2_Bereich->Text();
    const bool tippbar = f.frm1_cb2_Bereich->Tag == 1;
    // the list changed: in laptop mode too it is read once more
    f.zAuswahlGeladen.remove(QStringLiteral("|auswahltext_8|"));
    f.frm1_tmrEingabe->Tag = 1;
    f.frm1_tmrEingabeTimer(f.frm1_tmrEingabe);
    if (tippbar && f.frm1_cb2_Bereich->Tag == 1) f.frm1_cb2_Bereich->setText(getippt);
}

}  // namespace kortavel
