/*
 * Lays out a dialog's buttons and their left neighbours through an event filter owned by the
 * dialog. The constructor notes the widest designed button and arranges at once; each Resize or
 * Show of the dialog then arranges again.
 */
#include "editor/dialogs/knopfspalte.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace pelsamo {

namespace {

constexpr int kRand = 10;

class KnopfSpalte : public QObject {
public:
    KnopfSpalte(QWidget* dialog, const QList<QWidget*>& links, const QList<QWidget*>& knoepfe)
        : QObject(dialog), dialog_(dialog) {
        for (QWidget* w : links) links_ << w;
        for (QWidget* b : knoepfe) {
            knoepfe_ << b;
            breite_ = qMax(breite_, b->width());
        }
        dialog->installEventFilter(this);
        anordnen();
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == dialog_ && (e->type() == QEvent::Resize || e->type() == QEvent::Show)) anordnen();
        return false;
    }

private:
    void anordnen() {
        // captions change their font with the style: measure each time
        int b = breite_;
        for (const auto& k : knoepfe_)
            if (k) b = qMax(b, k->sizeHint().width());
        // In a dialog 400 wide with b = 90, x is 300, and a widget starting at 10 becomes 280
        // wide.
        const int x = dialog_->width() - kRand - b;
        for (const auto& k : knoepfe_)
            if (k) k->setGeometry(x, k->y(), b, k->height());
        for (const auto& w : links_)
            if (w) w->resize(qMax(40, x - kRand - w->x()), w->height());
    }

    QWidget* dialog_;
    // QPointer turns null when its widget is deleted, hence the checks in anordnen.
    QList<QPointer<QWidget>> links_;
    QList<QPointer<QWidget>> knoepfe_;
    int breite_ = 0;
};

}  // namespace

void KnopfSpalteBinden(QWidget* dialog, const QList<QWidget*>& links, const QList<QWidget*>& knoepfe) {
    new KnopfSpalte(dialog, links, knoepfe);
}

}  // namespace pelsamo
