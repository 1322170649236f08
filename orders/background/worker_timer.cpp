// The three worker timers. Each tick switches its timer off, runs one pass with
// its busy marker set and switches the timer on again at the pass's end. The
// client pass counts the presence files for the status bar; the incoming pass
// polls on a thread of its own with a connection of its own and merges the
// orders it found on the window thread; the appointment pass announces the due
// appointments on the window thread, with its picture and stamp on the page.

#include <QApplication>
#include <QPointer>
#include <exception>
#include <thread>

#include "common/clienten.h"
#include "common/db_lesen.h"
#include "common/zeitstempel.h"
#include "orders/app/hauptfenster.h"
#include "orders/background/eingang_seite.h"
#include "orders/background/termine_vorlage.h"
#include "platform/db.h"
#include "platform/eingabeschleuse.h"
#include "platform/services.h"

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
        // our own presence file stays fresh while this copy runs
        common::ClientDateiAuffrischen();
        int clienten = common::Clienten(2).toInt(&zahl);
        if (!zahl) return;
        frm1_MenuZusatz_Clienten->Tag = clienten;
        frm1_stbStatus->Panels(3).setText("Clienten: " + QString::number(clienten));
    });
}

namespace {

// The finishing step of the incoming pass: idle icon, marker free, timer on
// (not while the window closes: the close waits for passes, it does not start them).
void EingangFertig(TForm1& f) {
    f.frm1_img8_Thread->setPicture(f.bmpThread[2]);
    f.frm1_img8_Thread->Tag = 0;
    if (!f.frm1_panThreadInfo->Visible()) f.frm1_tmrThreadE->setEnabled(true);
}

// Back on the window thread with what the worker read: the pool, then the merge.
void EingangNachLesen(TForm1& f, const EingangAnfrage& a, const EingangErgebnis& e) {
    EingangSeite& s = Eingang(f);
    bool fehlschlag = !e.gelesen;
    try {
        s.Uebernehmen(a, e);
    } catch (const std::exception& e) {
        fehlschlag = true;
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_btn8_AktuellClick()", vcl::mbOK);
    }
    s.Beenden(fehlschlag);
    // not while typed keys and clicks wait for their target: the move rewrites and scrolls
    // the list under a click that waits; the pool keeps its orders for the next pass
    const bool eingabeWartet = f.lzSchleuse && f.lzSchleuse->wartet();
    if (!f.frm1_chk8_Stopp->Checked() && f.oAutoMove && !eingabeWartet) s.frm1_btn8_VerarbeitenClick(0);
    EingangFertig(f);
    if (fehlschlag) f.frm1_img8_Thread->setPicture(f.bmpThread[0]);
}

}  // namespace

void TForm1::frm1_tmrThreadETimer(QObject* Sender) {
    (void)Sender;
    // no pass while the user stopped the reception or a pass still runs
    if (frm1_chk8_Stopp->Checked() || frm1_img8_Thread->Tag == 1) return;
    EingangSeite& s = Eingang(*this);
    bool begonnen = false;
    try {
        frm1_tmrThreadE->setEnabled(false);
        frm1_img8_Thread->Tag = 1;
        frm1_img8_Thread->setPicture(bmpThread[1]);
        s.frm1_lbl8_Thread->setCaption("Letzter Thread: " + common::ZeitStempel(12));

        begonnen = true;
        if (!s.Beginnen(1)) {
            // no connection: the pass ends quietly
            s.Beenden(false);
            EingangFertig(*this);
            return;
        }
        const EingangAnfrage a = s.Vorbereiten();
        std::shared_ptr<vcl::TSQLConnection> bank = s.PassVerbindung();
        QPointer<TForm1> form(this);
        std::thread([bank, a, form] {
            EingangErgebnis e;
            if (bank->Connected() || bank->Open())
                e = EingangLesen(*bank, a.sql);
            else
                e.fehler = bank->LastError();
            // the window thread takes the snapshot; a window gone meanwhile drops it
            QMetaObject::invokeMethod(
                qApp,
                [form, a, e = std::move(e)] {
                    if (form) EingangNachLesen(*form, a, e);
                },
                Qt::QueuedConnection);
        }).detach();
    } catch (const std::exception& e) {
        if (begonnen) s.Beenden(true);
        frm1_img8_Thread->Tag = 0;
        frm1_img8_Thread->setPicture(bmpThread[0]);
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_tmrThreadETimer()", vcl::mbOK);
    }
}

void TForm1::frm1_tmrThreadTTimer(QObject* Sender) {
    (void)Sender;
    if (frm1_img5_Thread->Tag == 1) return;
    // a stopped check: the pass ends at once and leaves the idle picture
    if (frm1_chk5_Stopp->Checked()) {
        frm1_img5_Thread->setPicture(bmpThread[2]);
        return;
    }
    bool gescheitert = false;
    try {
        Durchlauf(frm1_tmrThreadT, frm1_img5_Thread->Tag, [this, &gescheitert] {
            frm1_img5_Thread->setPicture(bmpThread[3]);
            if (auto* l = findComponent<vcl::TLabel>(QStringLiteral("frm1_lbl5_Thread")))
                l->setCaption("Letzter Thread: " + common::ZeitStempel(12));
            gescheitert = !TerminScan(*this);
        });
    } catch (const std::exception& e) {
        gescheitert = true;
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_tmrThreadTTimer()", vcl::mbOK);
    }
    frm1_img5_Thread->setPicture(bmpThread[gescheitert ? 0 : 2]);
}

}  // namespace kortavel
