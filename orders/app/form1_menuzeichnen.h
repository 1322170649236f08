#pragma once
// Colours of the main window's menu items: each area of the program has its
// own (orders green, configuration and database blue-grey, employees yellow,
// extras and debug khaki, help orange), chosen by the item's component name
// and then adjusted for its state. The decision is a pure function; the style
// that paints it is thin.

#include <QString>

class QWidget;

namespace kortavel {

struct MenueFarbe {
    int text;         // 0x00BBGGRR
    int hintergrund;  // 0x00BBGGRR
};

// The first matching substring of the component name decides; none: the
// given default colours (menu text, window).
MenueFarbe MenueRegel(const QString& name, int menueText, int fenster);
// State on top of the rule: a selected item is navy on light blue; a disabled
// one has grey text, and a disabled title (Tag 9996 or more) a light grey background.
MenueFarbe MenueZustand(MenueFarbe regel, bool markiert, bool gesperrt, int tag, int grauText);

// The text drawn for an item: in debug mode every item but the titles of the
// menu bar (Tag 9999 or more) shows its image number.
QString MenueText(const QString& text, int bild, int tag, bool debug);

// Installs the painting style on every menu of `form` (main menu, sub-menus and pop-ups)
// made so far; `form` owns the style.
void MenueFarbenAnwenden(QWidget* form);

}  // namespace kortavel
