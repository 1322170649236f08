/*
 * Paints menu items in the colours of their program area. MenueFarbenAnwenden hands one shared
 * style to the form's menus; when an item is drawn, the style finds the component behind it, asks
 * MenueRegel for the area colours by name and lets MenueZustand adjust them for selection and
 * disabling. It then draws through the base style with a changed copy of the option, so layout,
 * icons and check marks stay the base style's work. In debug mode MenueText adds the image number
 * and sizeFromContents widens the item for it.
 */
#include "orders/app/form1_menuzeichnen.h"

#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

#include "common/maincontext.h"
#include "platform/components_graphics.h"
#include "platform/components_menus.h"

namespace kortavel {

namespace {

using namespace bereich;

// Red sits in the lowest byte, so RGB(166, 202, 240) is stored as 0xF0CAA6; Farbwert is the way
// back.
QColor Farbe(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
int Farbwert(const QColor& c) { return vcl::RGB(c.red(), c.green(), c.blue()); }

// A style option carries no link to its action, so the item is found by the centre of its
// rectangle. Other widgets, and actions that are not a TMenuItem, give null.
vcl::TMenuItem* ItemAn(const QWidget* widget, const QRect& rect) {
    if (auto* menu = qobject_cast<const QMenu*>(widget)) return qobject_cast<vcl::TMenuItem*>(menu->actionAt(rect.center()));
    if (auto* bar = qobject_cast<const QMenuBar*>(widget)) return qobject_cast<vcl::TMenuItem*>(bar->actionAt(rect.center()));
    return nullptr;
}

class MenueStil : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* mi = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        vcl::TMenuItem* item = mi ? ItemAn(widget, mi->rect) : nullptr;
        // A null item also covers a null mi, so mi is not read before it is known to be set.
        // Separators and all other elements keep the base style's look.
        if (!item || (element != CE_MenuItem && element != CE_MenuBarItem) ||
            mi->menuItemType == QStyleOptionMenuItem::Separator) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        const QPalette& p = mi->palette;
        const bool markiert = mi->state & State_Selected;
        const bool gesperrt = !(mi->state & State_Enabled);
        // The active group's colours serve as defaults even for a disabled item, because
        // MenueZustand applies the grey text itself.
        const MenueFarbe f =
            MenueZustand(MenueRegel(item->Name(), Farbwert(p.color(QPalette::Active, QPalette::WindowText)),
                                    Farbwert(p.color(QPalette::Active, QPalette::Window))),
                         markiert, gesperrt, item->Tag, Farbwert(p.color(QPalette::Disabled, QPalette::Text)));
        painter->fillRect(mi->rect, Farbe(f.hintergrund));
        QStyleOptionMenuItem kopie(*mi);
        if (element == CE_MenuItem) kopie.text = MenueText(mi->text, item->ImageIndex(), item->Tag, Debug());
        // Which group and role the base style reads depends on the item's state, so all of them
        // get the same colours; a role left out could let the desktop's palette show through.
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            for (QPalette::ColorRole r : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText,
                                          QPalette::HighlightedText})
                kopie.palette.setColor(g, r, Farbe(f.text));
            kopie.palette.setColor(g, QPalette::Highlight, Farbe(f.hintergrund));
            kopie.palette.setColor(g, QPalette::Window, Farbe(f.hintergrund));
            kopie.palette.setColor(g, QPalette::Button, Farbe(f.hintergrund));
        }
        QProxyStyle::drawControl(element, &kopie, painter, widget);
    }

    // room for the image number that debug mode appends
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
        // The reserve is a fixed width for three digits, whatever the item's real image number.
        // Menu bar items get none, as their text is not extended.
        if (type == CT_MenuItem && Debug() && option)
            s.rwidth() += option->fontMetrics.horizontalAdvance(QStringLiteral(" (iSymb: 000)"));
        return s;
    }

private:
    // Asked anew on each call, so painting follows a change of oDebug; without a main context it
    // counts as off.
    static bool Debug() { return common::Main() && common::Main()->oDebug; }
};

}  // namespace

// The range excludes ende. Order matters: when a name contains several substrings, the earliest
// row wins.
const BereichsRegel* ErsteRegel(const QString& name, const BereichsRegel* anfang, const BereichsRegel* ende) {
    for (const BereichsRegel* r = anfang; r != ende; ++r)
        if (name.contains(QLatin1String(r->teil), Qt::CaseSensitive)) return r;
    return nullptr;
}

MenueFarbe MenueRegel(const QString& name, int menueText, int fenster) {
    // Comparison is case-sensitive, so "enuHilfe" leaves out its first letter to catch both
    // frm1_menuHilfe_Online and frm1_MenuHilfe_Status. A name such as frm1_MenuDatei_Beenden
    // matches no row and keeps the defaults.
    static const BereichsRegel regeln[] = {
        {"frm1_MenuAuftr", kGruen, kGruenH},  {"frm1_MenuDB_", kGrau, kBlauH},     {"MenuAnalyse", kGruen, kGruenH},
        {"MenuAuswertung", kGruen, kGruenH},  {"MenuStatistik", kGruen, kGruenH},  {"MenuBearbeiten", kGruen, kGruenH},
        {"MenuBericht", kGruen, kGruenH},     {"MenuVorlage", kGruen, kGruenH},    {"MenuListeA_", kGruen, kGruenH},
        {"MenuStatus", kGruen, kGruenH},      {"popStat", kGruen, kGruenH},        {"frm1_MenuKonfig", kGrau, kBlauH},
        {"frm1_MenuAdress", kGrau, kBlauH},   {"Mitarbeiter", kOliv, kGelbH},      {"frm1_MenuVorlag", kGruen, kGruenH},
        {"frm1_MenuLink", kGruen, kGruenH},   {"MenuDebug", kGrau, kKhakiH},       {"MenuZusatz", kGrau, kKhakiH},
        {"enuHilfe", kOrange, kOrangeH},
    };
    if (const BereichsRegel* r = ErsteRegel(name, regeln)) return {r->text, r->hintergrund};
    return {menueText, fenster};
}

MenueFarbe MenueZustand(MenueFarbe f, bool markiert, bool gesperrt, int tag, int grauText) {
    if (markiert) f = {vcl::RGB(0, 0, 128), vcl::RGB(166, 202, 240)};
    // Comes after the selection so that grey text wins: a selected, disabled item with Tag 0 is
    // grey on light blue, one with Tag 9996 grey on light grey.
    if (gesperrt) {
        f.text = grauText;
        if (tag >= 9996) f.hintergrund = vcl::RGB(238, 238, 238);
    }
    return f;
}

QString MenueText(const QString& text, int bild, int tag, bool debug) {
    if (!debug || tag >= 9999) return text;
    // the shortcut, when there is one, stays after the tab
    const int tab = text.indexOf(u'\t');
    const QString zusatz = QStringLiteral(" (iSymb: ") + QString::number(bild) + u')';
    // With image 48, "Speichern", tab, "F6" becomes "Speichern (iSymb: 48)", tab, "F6"; mid(tab)
    // brings the tab along.
    return tab < 0 ? text + zusatz : text.left(tab) + zusatz + text.mid(tab);
}

void MenueFarbenAnwenden(QWidget* form) {
    auto* stil = new MenueStil;
    // setStyle does not take ownership, so the form as parent keeps the shared style alive and
    // deletes it.
    stil->setParent(form);
    for (QMenuBar* bar : form->findChildren<QMenuBar*>()) bar->setStyle(stil);
    for (vcl::TMenuItem* item : form->findChildren<vcl::TMenuItem*>())
        if (QMenu* menu = item->subMenu()) menu->setStyle(stil);
    for (vcl::TPopupMenu* pop : form->findChildren<vcl::TPopupMenu*>()) pop->setStyle(stil);
}

}  // namespace kortavel
