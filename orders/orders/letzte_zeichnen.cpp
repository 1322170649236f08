#include "orders/orders/letzte_zeichnen.h"

#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>

#include "common/dateipipe.h"
#include "platform/components.h"

namespace kortavel {

namespace {

// x offsets of the parts 2 and 3 from the one before
constexpr int kAbstand2 = 125, kAbstand3 = 205;

// A part as drawn: a title's line break, as typed or as the list file keeps it
// (bytes 143/144), is a blank in the entry's one line.
QString EinZeilig(QString text) {
    for (QChar& c : text)
        if (c == u'\n' || c == u'\r' || c == QChar(0x8F) || c == QChar(0x90)) c = u' ';
    return text;
}

class LetzteZeichner : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // every entry is one line high, whatever its title holds
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        o.text = EinZeilig(index.data().toString());  // the display text has breaks as line separators
        const QStyle* stil = option.widget ? option.widget->style() : QApplication::style();
        return stil->sizeFromContents(QStyle::CT_ItemViewItem, &o, QSize(), option.widget);
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect r = option.rect;
        p->save();
        p->fillRect(r, Qt::white);
        const bool aktiv = option.state.testFlag(QStyle::State_Enabled);
        const QStringList teile = LetzteTeile(index.data().toString());
        const struct {
            const char* schrift;
            QColor farbe;
            int x;
        } spalten[] = {{"Courier New", QColor(128, 0, 0), r.left()},
                       {"Courier New", QColor(0, 0, 128), r.left() + kAbstand2},
                       {"Arial", QColor(255, 0, 0), r.left() + kAbstand2 + kAbstand3}};
        for (int i = 0; i < 3; ++i) {
            QFont f = option.font;
            f.setFamily(QString::fromLatin1(spalten[i].schrift));
            p->setFont(f);
            p->setPen(aktiv ? spalten[i].farbe : QColor(192, 192, 192));
            const QRect feld(spalten[i].x, r.top(), r.right() - spalten[i].x, r.height());
            p->drawText(feld, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, EinZeilig(teile[i]));
        }
        if (option.state.testFlag(QStyle::State_Selected)) {
            p->setPen(QColor(255, 0, 0));
            p->setBrush(Qt::NoBrush);
            p->drawRect(r.adjusted(0, 0, -2, -1));
        }
        p->restore();
    }
};

}  // namespace

QStringList LetzteTeile(const QString& eintrag) {
    QString text = eintrag;
    text.replace(QStringLiteral("   "), QStringLiteral("|"));
    text = u'|' + text + u'|';
    QStringList teile;
    for (int n = 1; n <= 3; ++n) teile << common::DateiPipe(common::kPipeLesen, n, text).trimmed();
    return teile;
}

void LetzteZeichnerSetzen(vcl::TListBox* liste) {
    if (liste) liste->setItemDelegate(new LetzteZeichner(liste));
}

}  // namespace kortavel
