/*
 * Lets a function supplied by the caller paint a QComboBox. A delegate calls it for the rows of
 * the open list, and an event filter calls it for the closed box after the style has drawn frame
 * and arrow. Both objects get the box as parent, so Qt deletes them with it.
 */
#include "orders/reports/listenzeichner.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace kortavel {

namespace {

// The items of the open list.
class EintragMaler : public QStyledItemDelegate {
public:
    EintragMaler(QObject* owner, EintragZeichnen zeichnen) : QStyledItemDelegate(owner), zeichnen_(std::move(zeichnen)) {}

    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        // The handler may change pen, font or clipping; save and restore keep that away from the
        // next row.
        p->save();
        p->setFont(o.font);
        zeichnen_(i.row(), p, o.rect, o.state.testFlag(QStyle::State_Selected));
        p->restore();
    }

private:
    EintragZeichnen zeichnen_;
};

// The closed box: frame and arrow from the style, the chosen item from the handler.
class KastenMaler : public QObject {
public:
    KastenMaler(QComboBox* box, EintragZeichnen zeichnen) : QObject(box), box_(box), zeichnen_(std::move(zeichnen)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // False lets other events reach the box as usual. A handled paint returns true below,
        // otherwise QComboBox would paint over the result.
        if (o != box_ || e->type() != QEvent::Paint) return false;
        QStylePainter p(box_);
        QStyleOptionComboBox opt;
        opt.initFrom(box_);
        opt.editable = false;
        opt.frame = box_->hasFrame();
        opt.subControls = QStyle::SC_All;
        if (box_->view()->isVisible()) opt.state |= QStyle::State_On;
        p.drawComplexControl(QStyle::CC_ComboBox, opt);
        const int i = box_->currentIndex();
        // Index -1 means nothing is chosen, and just the empty box is drawn.
        if (i >= 0) {
            const QRect feld =
                box_->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box_);
            p.save();
            p.setClipRect(feld);
            zeichnen_(i, &p, feld, box_->hasFocus());
            p.restore();
        }
        return true;
    }

private:
    QComboBox* box_;
    EintragZeichnen zeichnen_;
};

}  // namespace

void ListeSelbstZeichnen(QComboBox* box, EintragZeichnen zeichnen) {
    box->setItemDelegate(new EintragMaler(box, zeichnen));
    box->installEventFilter(new KastenMaler(box, std::move(zeichnen)));
    box->update();
}

}  // namespace kortavel
