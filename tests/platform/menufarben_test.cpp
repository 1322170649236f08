// The shared menu style paints what the program's rule decides: item
// backgrounds, separators in their item's colour (or left to the platform),
// the rule's picture instead of a check mark.

#include "platform/components_graphics.h"
#include "platform/components_menus.h"
#include "platform/menufarben.h"

#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

constexpr int kRot = vcl::RGB(255, 0, 0), kGruen = vcl::RGB(0, 160, 0), kGelb = vcl::RGB(255, 255, 0);

// Red for "Rot" names, green when selected, yellow when disabled; the check picture 1 for checked items.
vcl::MenueFarbe Regel(const vcl::TMenuItem& item, const vcl::MenueLage& lage) {
    vcl::MenueFarbe f{vcl::clBlack, item.Name().contains("Rot") ? kRot : lage.fenster};
    if (lage.markiert) f.hintergrund = kGruen;
    if (lage.gesperrt) f.hintergrund = kGelb;
    if (item.isChecked()) f.bild = 1;
    return f;
}

struct Menue {
    QWidget form;
    vcl::TImageList* bilder = new vcl::TImageList(&form);
    vcl::TMenuItem* haupt = new vcl::TMenuItem(&form, "Haupt", "m_Haupt");
    vcl::TMenuItem *rot, *trenn, *grau, *aus, *geprueft;

    Menue() {
        QPixmap blau(16, 16);
        blau.fill(Qt::blue);
        bilder->setImage(1, blau);
        haupt->setImages(bilder);
        rot = haupt->Add("Eins", "m_Rot_Eins");
        trenn = new vcl::TMenuItem(&form, "-", "m_Rot_Trenn");
        trenn->setSeparator(true);
        haupt->Add(trenn);
        grau = haupt->Add("Zwei", "m_Zwei");
        aus = haupt->Add("Drei", "m_Rot_Drei");
        aus->setEnabled(false);
        geprueft = haupt->Add("Vier", "m_Vier");
        geprueft->setCheckable(true);
        geprueft->setChecked(true);
    }
    QImage bild(QMenu* m) {
        m->adjustSize();
        return m->grab().toImage();
    }
    // a point inside the item's rectangle, clear of picture and text
    static QPoint frei(QMenu* m, QAction* a) {
        const QRect r = m->actionGeometry(a);
        return {r.right() - 3, r.top() + 2};
    }
};

QColor farbe(int c) { return vcl::toQColor(c); }

TEST(MenueStil, PaintsTheRulesBackgroundsAndSeparators) {
    for (const bool trennerFaerben : {true, false}) {
        SCOPED_TRACE(trennerFaerben ? "separators painted" : "separators left alone");
        Menue m;
        vcl::MenueFarbenAnwenden(&m.form, Regel, trennerFaerben);
        QMenu* menu = m.haupt->subMenu();
        ASSERT_NE(menu, nullptr);
        const QImage b = m.bild(menu);
        const int fenster = vcl::RGB(menu->palette().color(QPalette::Window).red(),
                                     menu->palette().color(QPalette::Window).green(),
                                     menu->palette().color(QPalette::Window).blue());
        EXPECT_EQ(b.pixelColor(Menue::frei(menu, m.rot)), farbe(kRot));
        EXPECT_EQ(b.pixelColor(Menue::frei(menu, m.grau)), farbe(fenster));
        EXPECT_EQ(b.pixelColor(Menue::frei(menu, m.aus)), farbe(kGelb));

        const QRect t = menu->actionGeometry(m.trenn);
        if (trennerFaerben) {
            EXPECT_EQ(b.pixelColor(t.left() + 5, t.top() + t.height() / 2), farbe(kRot));
            // the grey line over the white one, right of the picture column
            int grau = 0, weiss = 0;
            for (int y = t.top(); y <= t.bottom(); ++y) {
                grau += b.pixelColor(t.left() + 40, y) == QColor(224, 224, 224);
                weiss += b.pixelColor(t.left() + 40, y) == QColor(Qt::white);
            }
            EXPECT_EQ(grau, 1);
            EXPECT_EQ(weiss, 1);
        } else {
            EXPECT_NE(b.pixelColor(t.left() + 5, t.top() + t.height() / 2), farbe(kRot));
        }
    }
}

TEST(MenueStil, TheRulesPictureStandsForTheCheckMark) {
    Menue m;
    vcl::MenueFarbenAnwenden(&m.form, Regel);
    QMenu* menu = m.haupt->subMenu();
    const QImage b = m.bild(menu);
    const QRect r = menu->actionGeometry(m.geprueft);
    int blau = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x < r.left() + 40; ++x) blau += b.pixelColor(x, y) == QColor(Qt::blue);
    EXPECT_GT(blau, 100);
}

}  // namespace
