// The three worker timers. Each tick switches its timer off, runs one pass with
// its busy marker set and switches the timer on again at the pass's end. The
// client pass counts the presence files for the status bar; the passes of the
// incoming orders and the appointments have nothing to do yet.

#include "common/clienten.h"
#include "orders/app/form1.h"

namespace kortavel {

namespace {

// One pass: marker on, work, marker off (also after a failure), timer on again.
template <class Arbeit>
void Durchlauf(vcl::TTimer* timer, int& marke, Arbeit arbeit) {
    timer->setEnabled(false);
    marke = 1;
    try {
        arbeit();
    } catch (...) {
        marke = 0;
        timer->setEnabled(true);
        throw;
    }
    marke = 0;
    timer->setEnabled(true);
}

}  // namespace

void TForm1::frm1_tmrThreadCTimer(QObject* Sender) {
    (void)Sender;
    Durchlauf(frm1_tmrThreadC, frm1_MenuZusatz_ClientUpdate->Tag, [this] {
        bool zahl = false;
        int clienten = common::Clienten(2).toInt(&zahl);
        if (!zahl) return;
        frm1_MenuZusatz_Clienten->Tag = clienten;
        frm1_stbStatus->Panels(3).setText("Clienten: " + QString::number(clienten));
    });
}

void TForm1::frm1_tmrThreadETimer(QObject* Sender) {
    (void)Sender;
    // no pass while the user stopped the reception or a pass still runs
    if (frm1_chk8_Stopp->Checked() || frm1_img8_Thread->Tag == 1) return;
    Durchlauf(frm1_tmrThreadE, frm1_img8_Thread->Tag, [] {});
}

void TForm1::frm1_tmrThreadTTimer(QObject* Sender) {
    (void)Sender;
    if (frm1_chk5_Stopp->Checked() || frm1_img5_Thread->Tag == 1) return;
    Durchlauf(frm1_tmrThreadT, frm1_img5_Thread->Tag, [this] { TerminePruefen(); });
}

}  // namespace kortavel
