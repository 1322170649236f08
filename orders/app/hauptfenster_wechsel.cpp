// The change timer: jobs that must wait until a click in the order list or the
// order editor has been handled.

#include <exception>

#include "orders/app/hauptfenster.h"
#include "orders/orders/liste_pflege.h"
#include "platform/services.h"

namespace kortavel {

void TForm1::frm1_tmrWechselTimer(QObject* Sender) {
    (void)Sender;
    try {
        frm1_tmrWechsel->setEnabled(false);
        const int job = frm1_tmrWechsel->Tag;
        frm1_tmrWechsel->Tag = 0;
        if (job == 0) {
            // the order of the selected list row into the editor, unless an order was opened
            // for editing since the row was selected: the load would put the other order in
            // place of the input, and a save would then store that one. An edit still
            // opening keeps its order too; the row waits until the edit is open or refused.
            if (iEingabeBeginnt > 0) {
                frm1_tmrWechsel->setEnabled(true);
                return;
            }
            const bool bearbeitet = frm1_lblEintragen->Visible() || oErstEintrag || (frm1_symNeu && frm1_symNeu->Tag == 1);
            auto* aktuell = findComponent<vcl::TButton>("frm1_btn2_Aktuell");
            if (!bearbeitet && aktuell) {
                aktuell->Tag = 0;
                aktuell->Click();
            }
            // the read after a save has run (or is not needed any more)
            zGespeichertLesen.reset();
        } else if (job == 20) {
            // page "Daten" and the sites administration
            frm1_tabReiter->setActivePageIndex(1);
            if (auto* standort = findComponent<vcl::TMenuItem>("frm1_MenuKonfig_Standort")) standort->Click();
            StandortAuswahlAuffrischen(*this);
        }
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_tmrWechselTimer()", vcl::mbOK);
    }
}

}  // namespace kortavel
