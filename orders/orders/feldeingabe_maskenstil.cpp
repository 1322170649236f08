/*
 * Picks the colours for a field's input mask and paints them onto the selection box and its note.
 * The choice is kept apart from the painting, so the mask rule needs no widgets. The box's style
 * must be set before painting, since its inner line edit exists only while it is editable.
 */
#include "orders/orders/feldeingabe_maskenstil.h"

#include <QLineEdit>
#include <QPalette>

#include "platform/components_graphics.h"
#include "platform/components_stdctrls.h"

namespace kortavel {

namespace {

constexpr int kMaskeHellgruen = 0xEEFFEE;  // 238,255,238
constexpr int kGraugruen = 0xC0DCC0;  // 192,220,192
constexpr int kHellrosa = 0xFEEEFE;   // 254,238,254

}  // namespace

MaskenStil MaskenStilFuer(int maske) {
    if (maske >= 1 && maske <= 10) return {kHellrosa, vcl::clRed, kHellrosa, vcl::clRed};
    return {kMaskeHellgruen, vcl::clRed, kGraugruen, vcl::clGreen};
}

void MaskenStilAnwenden(const MaskenStil& stil, vcl::TComboBox* liste, vcl::TLabel* hinweis) {
    if (liste) {
        QPalette p = liste->palette();
        for (const QPalette::ColorRole grund : {QPalette::Base, QPalette::Button, QPalette::Window})
            p.setColor(grund, vcl::toQColor(stil.liste));
        for (const QPalette::ColorRole schrift : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
            p.setColor(schrift, vcl::toQColor(stil.listeSchrift));
        liste->setPalette(p);
        // A selection-only box (mask 10) has no line edit, hence the null check.
        if (QLineEdit* zeile = liste->lineEdit()) zeile->setPalette(p);
    }
    if (hinweis) {
        // A transparent label would not show the background colour set next.
        hinweis->setTransparent(false);
        hinweis->setColor(stil.hinweis);
        hinweis->setFontColor(stil.hinweisSchrift);
    }
}

}  // namespace kortavel
