#pragma once
// Colours of the main window's menu items: each area of the program has its
// own (orders green, configuration and database blue-grey, employees yellow,
// extras and debug khaki, help orange), chosen by the item's component name
// and then adjusted for its state. The decision is a pure function; the
// shared menu style (platform/menufarben.h) paints it.

#include "platform/menufarben.h"

#include <QString>

#include <iterator>

#include "platform/components_graphics.h"

class QWidget;

namespace kortavel {

// The areas' colours (0x00BBGGRR), shared by the menus and the tool bar.
namespace bereich {
inline constexpr int kGruen = vcl::RGB(0, 128, 0), kGruenH = vcl::RGB(238, 255, 238);
inline constexpr int kGrau = vcl::RGB(96, 96, 96), kBlauH = vcl::RGB(238, 238, 254);
inline constexpr int kOliv = vcl::RGB(128, 128, 0), kGelbH = vcl::RGB(255, 255, 238);
inline constexpr int kKhakiH = vcl::RGB(239, 239, 222);
inline constexpr int kOrange = vcl::RGB(208, 128, 64), kOrangeH = vcl::RGB(255, 244, 208);
}  // namespace bereich

// One line of an area colour table.
struct BereichsRegel {
    const char* teil;  // part of the component name, compared with its case
    int text, hintergrund;
};
// The first line whose part occurs in `name`; null when none does.
const BereichsRegel* ErsteRegel(const QString& name, const BereichsRegel* anfang, const BereichsRegel* ende);
template <std::size_t N>
const BereichsRegel* ErsteRegel(const QString& name, const BereichsRegel (&regeln)[N]) {
    return ErsteRegel(name, std::begin(regeln), std::end(regeln));
}

using vcl::MenueFarbe;

// The first matching substring of the component name decides; none: the
// given default colours (menu text, window).
MenueFarbe MenueRegel(const QString& name, int menueText, int fenster);
// State on top of the rule: a selected item is navy on light blue; a disabled
// one has grey text, and a disabled title (Tag 9996 or more) a light grey background.
MenueFarbe MenueZustand(MenueFarbe regel, bool markiert, bool gesperrt, int tag, int grauText);

// The ticked check box of the common image list.
inline constexpr int kBildHaken = 17;
// The picture of an item: a ticked one shows the check box instead of its own
// picture, an unticked one its own; other items keep what the platform draws.
int MenueBild(int bild, bool abhakbar, bool geprueft);

// The text drawn for an item: in debug mode every item but the titles of the
// menu bar (Tag 9999 or more) shows its image number.
QString MenueText(const QString& text, int bild, int tag, bool debug);

// Installs the painting style on every menu of `form` (main menu, sub-menus and pop-ups)
// made so far; `form` owns the style.
void MenueFarbenAnwenden(QWidget* form);

}  // namespace kortavel
