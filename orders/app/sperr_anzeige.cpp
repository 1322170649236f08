/*
 * Shows a wait for a locked file in status panel 0 and with the wait cursor. SperrAnzeigeAnlegen
 * registers the callback for one window and SperrAnzeigeEntfernen withdraws it; in between the
 * callback finds the window through a file-wide pointer.
 */
#include "orders/app/sperr_anzeige.h"

#include <QApplication>

#include "orders/app/hauptfenster.h"
#include "platform/components.h"
#include "platform/sperrwarten.h"

namespace kortavel {

namespace {

TForm1* sperrFenster = nullptr;
int sperrTiefe = 0;
QString sperrVorher;

void SperrWartenZeigen(const QString& datei, bool wartet) {
    TForm1* f = sperrFenster;
    if (!f) return;
    vcl::TStatusPanel& panel = f->frm1_stbStatus->Panels(0);
    if (wartet) {
        // Only the outermost wait saves the text; a nested one would otherwise store the waiting
        // message as the text to restore.
        if (sperrTiefe++ == 0) sperrVorher = panel.Text();
        panel.setText(QStringLiteral("#Warte auf die Datei \"%1\": ein anderes Programm hält sie gesperrt ...").arg(datei));
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        if (sperrTiefe > 0 && --sperrTiefe == 0) panel.setText(sperrVorher);
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::restoreOverrideCursor();
    }
    // the window thread is busy waiting: the bar is painted now, not after the wait
    f->frm1_stbStatus->repaint();
}

}  // namespace

void SperrAnzeigeAnlegen(TForm1& f) {
    sperrFenster = &f;
    sperrTiefe = 0;
    vcl::SperrAnzeigeSetzen(SperrWartenZeigen);
}

void SperrAnzeigeEntfernen(TForm1& f) {
    // A window that is not the registered one leaves the display alone.
    if (sperrFenster != &f) return;
    vcl::SperrAnzeigeSetzen(nullptr);
    sperrFenster = nullptr;
}

}  // namespace kortavel
