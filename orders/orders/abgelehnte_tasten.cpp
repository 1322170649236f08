#include "orders/orders/abgelehnte_tasten.h"

#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "platform/components_grids.h"
#include "platform/eingabeschleuse.h"
#include "platform/services.h"

namespace kortavel {

namespace {

// The order last refused, and the keys its box answers for: those typed before
// the box was answered. They waited in the window's queue meanwhile, numbered up
// to `bis`; a key typed after the answer is a new attempt, told by a box of its own.
struct Abgelehnt {
    QPointer<QObject> in;
    QString record;
    quint64 bis = 0;
    bool jedeOrder = false;  // whatever order is shown now
    // what the refused keys typed, not told yet, and the order they were typed into
    QString getippt, nummer;
    QString gemeldet;  // the text of the notice that told the keys refused last
};

Abgelehnt& LetzteAblehnung() {
    static Abgelehnt a;
    return a;
}

const QString kNichtUebernommen = QStringLiteral("Eingabe nicht übernommen");

// Once the keys refused with the box have all come (they wait in the window's queue
// until it was answered), a notice names what they typed: the user can type it again
// once the order can be edited. The notice before it goes; a new refusal brings a new one.
void AbgelehntMelden(TForm1& f) {
    Abgelehnt& a = LetzteAblehnung();
    if (a.getippt.isEmpty()) return;
    if (f.lzSchleuse && f.lzSchleuse->wartet()) {
        QTimer::singleShot(20, &f, [&f] { AbgelehntMelden(f); });
        return;
    }
    if (!a.gemeldet.isEmpty()) vcl::services().CloseNotice(a.gemeldet);
    a.gemeldet = QStringLiteral("Der Auftrag >") + a.nummer +
                 QStringLiteral("< konnte nicht bearbeitet werden; Ihre Eingabe\rwurde daher nicht übernommen:\r\r") +
                 a.getippt +
                 QStringLiteral("\r\rBitte geben Sie sie erneut ein, sobald der Auftrag bearbeitet werden kann.");
    a.getippt.clear();
    // it asks the user to act: Return or Esc closes it once it could be read, as at a box
    vcl::services().Notice(a.gemeldet, kNichtUebernommen, vcl::mbOK | vcl::mbIconWarning | vcl::mbHaeltTastatur);
}

// Letters reaching a grid of the page "Daten" after a refused click on a field's
// value: the grids take no letters, so they would vanish.
class DatenGitterTasten : public QObject {
public:
    DatenGitterTasten(TForm1& f, vcl::TStringGrid* grid) : QObject(grid), m_f(f), m_grid(grid) {
        setObjectName(kName);
    }
    static constexpr const char* kName = "abgelehnte_tasten";

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<const QKeyEvent*>(e);
        if (k->text().isEmpty() || !k->text().at(0).isPrint() ||
            (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        if (TasteDerAblehnung(m_f, m_grid->Cells(1, 0))) {
            AbgelehntMerken(m_f, k, false);
            return true;
        }
        // a blank typed on under a box while an input was opening was text for it, never
        // a press on the grid
        return k->text() == QLatin1String(" ") && m_f.lzSchleuse && m_f.lzSchleuse->stelltZu();
    }

private:
    TForm1& m_f;
    vcl::TStringGrid* m_grid;
};

}  // namespace

void AblehnungMerken(TForm1& f, const QString& record) {
    Abgelehnt& a = LetzteAblehnung();
    a.in = &f;
    a.record = record;
    a.bis = f.lzSchleuse ? f.lzSchleuse->letzteWartende() : 0;
}

bool TasteDerAblehnung(TForm1& f, const QString& record) {
    const Abgelehnt& a = LetzteAblehnung();
    const quint64 taste = f.lzSchleuse ? f.lzSchleuse->inZustellung() : 0;
    return !f.frm1_lblEintragen->Visible() && !record.isEmpty() && a.in == &f && (record == a.record || a.jedeOrder) &&
           taste != 0 && taste <= a.bis;
}

void AblehnungVergessen() {
    Abgelehnt& a = LetzteAblehnung();
    a.record.clear();
    a.jedeOrder = false;
    a.bis = 0;
}

void AbgelehntMerken(TForm1& f, const QKeyEvent* k, bool enter) {
    Abgelehnt& a = LetzteAblehnung();
    const QString nummer = common::FeldRoh(a.record, feld::Auftragnummer);
    if (!a.getippt.isEmpty() && nummer != a.nummer) AbgelehntMelden(f);
    a.nummer = nummer;
    const bool vorher = !a.getippt.isEmpty();
    // a refused line break is shown, not only made: alone it would read as nothing
    if (enter)
        a.getippt += QStringLiteral("\u21B5\r");
    else
        for (const QChar c : k->text())
            if (c.isPrint()) a.getippt += c;
    if (!vorher && !a.getippt.isEmpty()) QTimer::singleShot(0, &f, [&f] { AbgelehntMelden(f); });
}

void TippenAbgelehntLassen() { LetzteAblehnung().jedeOrder = true; }

void AbgelehntHinweisSchliessen() {
    Abgelehnt& a = LetzteAblehnung();
    if (a.gemeldet.isEmpty()) return;
    vcl::services().CloseNotice(a.gemeldet);
    a.gemeldet.clear();
}

void DatenGitterTastenVerbinden(TForm1& f) {
    for (vcl::TStringGrid* grid : {f.frm1_grd2_Auftrag, f.frm1_grd2_AuftragO}) {
        if (!grid) continue;
        if (grid->findChild<QObject*>(QString::fromLatin1(DatenGitterTasten::kName), Qt::FindDirectChildrenOnly)) continue;
        grid->installEventFilter(new DatenGitterTasten(f, grid));
    }
}

}  // namespace kortavel
