/*
 * Paints menu items in colours a caller's rule picks, through one proxy style set on the form's
 * menus. When a menu draws an item, the style finds the item from its rectangle, hands the rule
 * its state and the menu's palette colours, fills the background and lets the underlying style
 * draw from a changed copy of the option. Measuring goes through the same style, so extra text and
 * separator lines get their room. Menus keep their measured sizes, so a second function makes them
 * measure again.
 */
#include "platform/menufarben.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

#include <algorithm>

#include "platform/components_graphics.h"
#include "platform/components_menus.h"

namespace vcl {

namespace {

// A separator's height when the program draws it: its lines 3 and 4 pixels below the top.
constexpr int kTrennerHoehe = 8;

// Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255. Farbwert packs the
// other way and drops alpha.
QColor Farbe(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
int Farbwert(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// The style option carries no action, so the item is looked up at the middle of its rectangle. A
// plain QAction, a null widget or a widget of another kind gives null.
TMenuItem* ItemAn(const QWidget* widget, const QRect& rect) {
    if (auto* menu = qobject_cast<const QMenu*>(widget)) return qobject_cast<TMenuItem*>(menu->actionAt(rect.center()));
    if (auto* bar = qobject_cast<const QMenuBar*>(widget)) return qobject_cast<TMenuItem*>(bar->actionAt(rect.center()));
    return nullptr;
}

class MenueStil : public QProxyStyle {
public:
    MenueStil(MenueFarbRegel regel, bool trenner, MenueTextRegel textRegel, MenueTextPlatz platz)
        : regel_(std::move(regel)), trenner_(trenner), textRegel_(std::move(textRegel)), platz_(std::move(platz)) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* mi = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        TMenuItem* item = mi ? ItemAn(widget, mi->rect) : nullptr;
        const bool trenner = mi && mi->menuItemType == QStyleOptionMenuItem::Separator;
        // a separator made without an item of its own has the menu's colours
        const bool freierTrenner = trenner && trenner_ && !item && element == CE_MenuItem;
        // Whatever the rule cannot decide goes on unchanged: other controls, actions that are no
        // TMenuItem, and separators when their colouring is off.
        if ((!item && !freierTrenner) || (element != CE_MenuItem && element != CE_MenuBarItem) ||
            (trenner && !trenner_)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        const QPalette& p = mi->palette;
        MenueLage lage;
        lage.markiert = (mi->state & State_Selected) && !trenner;
        lage.gesperrt = !(mi->state & State_Enabled);
        // Taken from fixed palette groups, not the item's current one, so the rule gets the same
        // base colours whether the item is enabled or not.
        lage.menueText = Farbwert(p.color(QPalette::Active, QPalette::WindowText));
        lage.fenster = Farbwert(p.color(QPalette::Active, QPalette::Window));
        lage.grauText = Farbwert(p.color(QPalette::Disabled, QPalette::Text));
        // Only a separator can come here without an item; the rule takes a reference, so it must
        // not be called then.
        const MenueFarbe f = item ? regel_(*item, lage) : MenueFarbe{lage.menueText, lage.fenster};
        painter->fillRect(mi->rect, Farbe(f.hintergrund));
        if (trenner) {
            // a grey line over a white one, right of the picture column
            const QRect r = mi->rect.adjusted(22, 2, -1, -2);
            // With the item's top at 100, r starts at 102, the grey line lies at 103 and the white
            // one at 104.
            const int y = r.top() + 1;
            painter->setPen(QColor(224, 224, 224));
            painter->drawLine(r.left(), y, r.right(), y);
            painter->setPen(Qt::white);
            painter->drawLine(r.left(), y + 1, r.right(), y + 1);
            return;
        }
        // The option is const and belongs to the caller, so changes go into a copy. The item is
        // not null from here on, as separators have returned.
        QStyleOptionMenuItem kopie(*mi);
        if (textRegel_ && element == CE_MenuItem) kopie.text = textRegel_(*item, mi->text);
        // The underlying style picks group and role by the item's state; setting them all keeps
        // the rule's colours in each state.
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            for (QPalette::ColorRole r :
                 {QPalette::Text, QPalette::WindowText, QPalette::ButtonText, QPalette::HighlightedText})
                kopie.palette.setColor(g, r, Farbe(f.text));
            kopie.palette.setColor(g, QPalette::Highlight, Farbe(f.hintergrund));
            kopie.palette.setColor(g, QPalette::Window, Farbe(f.hintergrund));
            kopie.palette.setColor(g, QPalette::Button, Farbe(f.hintergrund));
        }
        if (f.bild != -2) {
            // the rule's picture stands where a check mark would
            const TImageList* liste = item->Images();
            // An index of -1 or an item without an image list leaves the picture column empty.
            kopie.icon = liste && f.bild >= 0 ? liste->GetIcon(f.bild) : QIcon();
            kopie.checkType = QStyleOptionMenuItem::NotCheckable;
            kopie.checked = false;
        }
        QProxyStyle::drawControl(element, &kopie, painter, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
        // room for the two lines between the margins
        const auto* mi = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        // A height of 5 becomes 8, while 11 stays.
        if (type == CT_MenuItem && trenner_ && mi && mi->menuItemType == QStyleOptionMenuItem::Separator)
            s.setHeight(std::max(s.height(), kTrennerHoehe));
        // Asked at each measuring, so the added width follows the current text; menu bar entries
        // are not widened.
        if (type == CT_MenuItem && platz_ && option) {
            const QString zusatz = platz_();
            if (!zusatz.isEmpty()) s.rwidth() += option->fontMetrics.horizontalAdvance(zusatz);
        }
        return s;
    }

private:
    MenueFarbRegel regel_;
    bool trenner_;
    MenueTextRegel textRegel_;
    MenueTextPlatz platz_;
};

}  // namespace

void MenueFarbenAnwenden(QWidget* form, MenueFarbRegel regel, bool trennerFaerben, MenueTextRegel textRegel,
                         MenueTextPlatz platz) {
    auto* stil = new MenueStil(std::move(regel), trennerFaerben, std::move(textRegel), std::move(platz));
    // QWidget::setStyle takes no ownership, so the form must hold the style that all its menus
    // share.
    stil->setParent(form);
    for (QMenuBar* bar : form->findChildren<QMenuBar*>()) bar->setStyle(stil);
    for (TMenuItem* item : form->findChildren<TMenuItem*>())
        if (QMenu* menu = item->subMenu()) menu->setStyle(stil);
    for (TPopupMenu* menu : form->findChildren<TPopupMenu*>()) menu->setStyle(stil);
}

void MenuesNeuMessen(QWidget* form) {
    QList<QMenu*> menues;
    for (TMenuItem* item : form->findChildren<TMenuItem*>())
        if (QMenu* menu = item->subMenu()) menues << menu;
    for (TPopupMenu* menu : form->findChildren<TPopupMenu*>()) menues << menu;
    for (QMenu* menu : menues) {
        // a menu measures its items anew after a change of style
        QEvent stil(QEvent::StyleChange);
        // sendEvent delivers before it returns, so an event on the stack is enough.
        QCoreApplication::sendEvent(menu, &stil);
    }
}

}  // namespace vcl
