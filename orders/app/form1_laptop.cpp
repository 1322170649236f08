// The laptop-mode switch: a workstation often away from the network polls
// less often. The mode's further effects are honoured where they apply.

#include <exception>

#include "orders/app/form1.h"
#include "platform/services.h"

namespace kortavel {

// Switches laptop mode on or off with each click and brings the polling cycles, menu items, cycle
// boxes and worker timers into line with the new state. The flag is flipped first, and everything
// after it reads the flag or the two cycle members set from it. The steps run inside one try
// block, so a standard exception ends in a message box.
void TForm1::frm1_MenuRemote_LaptopClick(QObject* Sender) {
    (void)Sender;
    try {
        // The tag is taken before anything else; any value but 0 switches the mode on without the
        // explanatory message.
        int modus = frm1_MenuRemote_Laptop->takeTag();
        zAuswahlGeladen.clear();
        oLaptopMode = !oLaptopMode;
        QString befehl;
        if (!oLaptopMode) {
            iZyklusE = 30;
            iZyklusT = 30;
            // The caption names what the next click will do, hence the opposite of the state just
            // entered.
            befehl = "Laptopmodus aktivieren";
        } else {
            if (modus == 0) {
                vcl::MsgBox("Im Laptopmodus gilt folgendes:\r\r"
                            "- Auswahltexte werden nur einmalig aus der DB geladen\r"
                            "- Schreibschutz wird nur beim markieren eines Auftrages geprüft\r"
                            "- im Reiter 'Zuordnung' werden Daten nicht aus der DB geladen\r"
                            "- es werden keine Berichtsdateien lokal aktualisiert\r\r"
                            "- Eingangszyklus wird auf 120 Sek. gestellt (sonst 30 Sek.)\r"
                            "- Zyklus Termine wird auf 120 Sek. gestellt (sonst 30 Sek.)\r",
                            "Information", vcl::mbOK | vcl::mbIconInformation);
            }
            iZyklusE = 120;
            iZyklusT = 120;
            befehl = "Laptopmodus deaktivieren";
        }
        frm1_MenuRemote_Laptop->setImageIndex(oLaptopMode ? 127 : 126);
        // the sub-options keep their values while the mode is off
        frm1_MenuRemote_Auswahl->setEnabled(oLaptopMode);
        frm1_MenuRemote_Schutz->setEnabled(oLaptopMode);
        frm1_MenuRemote_Auswahl->setChecked(oNoAuswahl);
        frm1_MenuRemote_Schutz->setChecked(oNoSchutz);
        frm1_MenuRemote_Auswahl->setImageIndex(oNoAuswahl ? 49 : 48);
        frm1_MenuRemote_Schutz->setImageIndex(oNoSchutz ? 49 : 48);
        frm1_MenuRemote_Laptop->setCaption("&" + befehl);
        frm1_MenuRemote_Laptop->setHint(befehl);
        // The box is searched for the cycle as text, such as "120"; without such an entry it shows
        // its first one, while the timer below still follows the member.
        int t = frm1_cb5_Zyklus->IndexOf(QString::number(iZyklusT));
        frm1_cb5_Zyklus->setItemIndex(t >= 0 ? t : 0);
        int e = frm1_cb8_Zyklus->IndexOf(QString::number(iZyklusE));
        frm1_cb8_Zyklus->setItemIndex(e >= 0 ? e : 0);
        // The cycles are kept in seconds and the timers take milliseconds: 120 becomes 120000.
        frm1_tmrThreadE->setInterval(iZyklusE * 1000);
        frm1_tmrThreadT->setInterval(iZyklusT * 1000);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_MenuRemote_LaptopClick()", vcl::mbOK);
    }
}

}  // namespace kortavel
