#pragma once
// Menus painted in the colours of their items: each program decides an item's
// text and background colour (and, if it wishes, its picture) from the item's
// component name and state in a pure function; the style here only applies it.

#include <QString>

#include <functional>

class QWidget;

namespace vcl {

class TMenuItem;

// MenueFarbe::bild for "the item's own picture, drawn the platform's way".
inline constexpr int kEigenesBild = -2;

struct MenueFarbe {
    int text;         // 0x00BBGGRR
    int hintergrund;  // 0x00BBGGRR
    int bild = -2;    // -2: the item's own picture; otherwise this one of its image list (-1 none)
};

// What the rule is told besides the item: its state and the menu's own colours.
struct MenueLage {
    bool markiert = false;  // under the mouse or keyboard
    bool gesperrt = false;
    int menueText = 0;
    int fenster = 0;
    int grauText = 0;  // disabled text
};

using MenueFarbRegel = std::function<MenueFarbe(const TMenuItem& item, const MenueLage& lage)>;
// The text drawn for an item (given the text it would show), for example with a suffix.
using MenueTextRegel = std::function<QString(const TMenuItem& item, const QString& text)>;
// The widest text a MenueTextRegel may add; every item gets room for it (empty: none).
using MenueTextPlatz = std::function<QString()>;

// Installs the painting style on every menu of `form` made so far (main menu,
// sub-menus, pop-up menus); `form` owns the style. With `trennerFaerben`
// separators take their item's background (a separator without an item of its
// own the menu's) and a grey line over a white one;
// otherwise they are drawn as the platform draws them.
// `textRegel` and `platz`, when given, change an item's text and widen every item.
void MenueFarbenAnwenden(QWidget* form, MenueFarbRegel regel, bool trennerFaerben = false,
                         MenueTextRegel textRegel = {}, MenueTextPlatz platz = {});

// Measures the items of every menu of `form` again when next shown: a menu keeps
// the sizes of its first showing, so a MenueTextPlatz that changed (a suffix that
// appeared or went) would otherwise cut or pad its texts.
void MenuesNeuMessen(QWidget* form);

}  // namespace vcl
