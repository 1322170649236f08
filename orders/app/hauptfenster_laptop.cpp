// The laptop-mode switch: a workstation often away from the network polls
// less often. The mode's further effects are honoured where they apply.

#include "orders/app/hauptfenster_laptop.h"

#include <QHBoxLayout>
#include <exception>

#include "orders/app/bausteine.h"
#include "orders/app/bild_daneben.h"
#include "orders/app/hauptfenster.h"
#include "platform/services.h"

namespace kortavel {

namespace {

// Creates the two laptop pictures and carries out the mode switch. A click on a picture clears the
// menu item's Tag and calls frm1_MenuRemote_LaptopClick, which flips oLaptopMode and then brings
// cycles, menu, pictures, cycle lists and timers into line with it. These names tie both halves
// together: the pictures are created under them and found by them at each switch. The handler
// toggles and does not set, so a second call restores the earlier mode.
const char* const kLaptopBilder[] = {"frm1_imgLaptop", "frm1_img1_Laptop"};

}  // namespace

void LaptopBilderAnlegen(TForm1& f) {
    auto bild = [&f](QWidget* parent, const char* name) {
        auto* img = Neu<vcl::TImage>(parent, QString::fromLatin1(name));
        // Symbol 126 and the hint below stand for the mode being off, so the pictures start out
        // right only while oLaptopMode is false; later switches update both.
        img->setImage(f.frm1_imgSymbole, 126);
        img->setStretch(true);
        img->setFixedSize(18, 18);
        img->setHint(QStringLiteral("Laptopmodus aktivieren"));
        img->setCursor(Qt::PointingHandCursor);
        img->OnClick = [&f](QObject* sender) {
            // Tag 0 makes the handler explain the mode when it is switched on; any other value
            // suppresses that message.
            f.frm1_MenuRemote_Laptop->Tag = 0;
            f.frm1_MenuRemote_LaptopClick(sender);
        };
        return img;
    };
    // beside the page tabs: on every page
    auto* ecke = new QWidget(f.frm1_tabReiter);
    auto* l = new QHBoxLayout(ecke);
    l->setContentsMargins(2, 2, 4, 2);
    l->addWidget(bild(ecke, kLaptopBilder[0]));
    f.frm1_tabReiter->setCornerWidget(ecke, Qt::TopRightCorner);
    // the list page's toolbar is the window's widest row: the line below the list has room
    DanebenSetzen(f.frm1_lbl1_InfoAkt, bild(f.frm1_tabListe, kLaptopBilder[1]));
}

void TForm1::frm1_MenuRemote_LaptopClick(QObject* Sender) {
    (void)Sender;
    try {
        int modus = frm1_MenuRemote_Laptop->takeTag();
        // Emptied in both directions, so that nothing recorded under the previous mode carries
        // over.
        zAuswahlGeladen.clear();
        oLaptopMode = !oLaptopMode;
        // Holds the text of the next possible action, not of the state: with the mode on it offers
        // to switch it off.
        QString befehl;
        if (!oLaptopMode) {
            iZyklusE = 30;
            iZyklusT = 30;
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
        for (const char* name : kLaptopBilder)
            if (auto* img = findComponent<vcl::TImage>(QString::fromLatin1(name))) {
                img->setHint(befehl);
                img->setImage(frm1_imgSymbole, oLaptopMode ? 127 : 126);
            }
        // Selects the entry that equals the new cycle: 30 is entry 0 and 120 is entry 2 in both
        // lists. A value missing from a list selects its first entry.
        int t = frm1_cb5_Zyklus->IndexOf(QString::number(iZyklusT));
        frm1_cb5_Zyklus->setItemIndex(t >= 0 ? t : 0);
        int e = frm1_cb8_Zyklus->IndexOf(QString::number(iZyklusE));
        frm1_cb8_Zyklus->setItemIndex(e >= 0 ? e : 0);
        // The cycles are in seconds and the timers in milliseconds: 120 becomes 120000.
        frm1_tmrThreadE->setInterval(iZyklusE * 1000);
        frm1_tmrThreadT->setInterval(iZyklusT * 1000);
    } catch (const std::exception& e) {
        // The handler is called from the event loop, which an exception must not reach, so it ends
        // here as a message.
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_MenuRemote_LaptopClick()", vcl::mbOK);
    }
}

}  // namespace kortavel
