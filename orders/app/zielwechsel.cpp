// The window between two targets: a row clicked in the list is loaded by the
// change timer, a field clicked on the page "Daten" gets its input from the
// input timer (after the start timer has finished an input still open). Keys and clicks that come meanwhile wait in the window's queue;
// the first of them that does not only move through the list finishes the move
// at once, then they go on in the order typed.

#include "orders/app/hauptfenster.h"
#include "platform/eingabeschleuse.h"

namespace kortavel {

namespace {

// Moving through the list by keys or the mouse goes on while a clicked row waits to load.
bool NurInDerListe(const TForm1& f, const QWidget* ziel, int taste) {
    const QWidget* liste = f.frm1_grd1_Liste;
    if (!liste || !ziel || (ziel != liste && !liste->isAncestorOf(ziel))) return false;
    switch (taste) {
        case 0:  // a click
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Left:
        case Qt::Key_Right:
            return true;
        default:
            return false;
    }
}

bool ZeileWartet(const TForm1& f) {
    return f.frm1_tmrWechsel && f.frm1_tmrWechsel->Enabled() && f.frm1_tmrWechsel->Tag == 0;
}

}  // namespace

void TForm1::EingabeSchleuseAnlegen() {
    if (lzSchleuse) return;
    lzSchleuse = new vcl::Eingabeschleuse(this);
    lzSchleuse->ausstehendAnmelden({
        [this](const QWidget* ziel, int, int taste) { return ZeileWartet(*this) && !NurInDerListe(*this, ziel, taste); },
        [this] { ZeilenwechselAbschliessen(); },
    });
    // a field clicked: its input opens when the input timer comes
    lzSchleuse->ausstehendAnmelden({
        [this](const QWidget*, int, int) { return frm1_tmrEingabe && frm1_tmrEingabe->Enabled(); },
        [this] { frm1_tmrEingabe->Fire(); },
    });
    // a field clicked while another's input was open: that one is finished first, then the click comes back
    lzSchleuse->ausstehendAnmelden({
        [this](const QWidget*, int, int) { return frm1_tmrStart && frm1_tmrStart->Enabled() && frm1_tmrStart->Tag == 20; },
        [this] { frm1_tmrStart->Fire(); },
    });
}

void TForm1::ZeilenwechselAbschliessen() {
    if (ZeileWartet(*this) && iEingabeBeginnt == 0) frm1_tmrWechsel->Fire();
}

}  // namespace kortavel
