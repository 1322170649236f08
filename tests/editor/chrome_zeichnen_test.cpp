// The main window as painted: menu items and separators in their area's
// colours, page tabs with their pictures.

#include "editor/app/chrome.h"

#include "tests/editor/chrome_farben.h"
#include "tests/editor/editor_fixture.h"

#include "platform/components.h"

#include <QImage>
#include <QMenu>
#include <QTabBar>

#include <gtest/gtest.h>

using namespace tk::test;
using namespace pelsamo;

namespace {

class EditorChromeGemalt : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        starten().frm1_tmrConnect->setEnabled(false);
    }
};

TEST_F(EditorChromeGemalt, MenuItemsAndSeparatorsInTheirAreasColour) {
    const struct {
        vcl::TMenuItem* TForm1::*menu;
        const char* item;
        int hintergrund;
    } faelle[] = {
        {&TForm1::frm1_MenuDB, "frm1_MenuDB_AusDBExp", kHellgruen},
        {&TForm1::frm1_MenuDB, "frm1_MenuDB_Tabellen", kHellblau},
        {&TForm1::frm1_MenuDB, "frm1_MenuDB_Trenn5", kHellgelb},  // a separator takes its area's colour
        {&TForm1::frm1_MenuDB, "frm1_MenuDB_DBReset", kHellgelb},  // disabled: the background stays
        {&TForm1::frm1_MenuDatei, "frm1_MenuDatei_Trenn10", kFormGrau},
        {&TForm1::frm1_MenuDatei, "frm1_MenuDatei_ProfilLaden", kHellgelb},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.item);
        QMenu* menu = ((*form).*(f.menu))->subMenu();
        ASSERT_NE(menu, nullptr);
        auto* item = form->findChild<vcl::TMenuItem*>(QLatin1String(f.item));
        ASSERT_NE(item, nullptr);
        menu->adjustSize();
        const QImage bild = menu->grab().toImage();
        const QRect r = menu->actionGeometry(item);
        // clear of picture, text and lines: the right end of the item
        EXPECT_EQ(bild.pixelColor(r.right() - 3, r.top() + 1), vcl::toQColor(f.hintergrund));
    }
}

TEST_F(EditorChromeGemalt, PageTabsShowTheirPicturesInTheirColour) {
    vcl::TPageControl* reiter = form->frm1_tabReiter;
    reiter->resize(1200, reiter->height());
    QTabBar* leiste = reiter->tabBar();
    const QImage bild = leiste->grab().toImage();
    for (int i = 0; i < reiter->PageCount(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_GE(reiter->Pages(i)->ImageIndex(), 0);
        const QRect r = leiste->tabRect(i);
        const QColor grund = vcl::toQColor(ReiterTab(i, false).hintergrund);
        EXPECT_EQ(bild.pixelColor(r.right() - 3, r.top() + 3), grund);
        // the picture at the tab's left: many pixels not of the background
        int gemalt = 0;
        for (int y = r.top() + 2; y < r.bottom() - 1; ++y)
            for (int x = r.left() + 6; x < r.left() + 22; ++x) gemalt += bild.pixelColor(x, y) != grund;
        EXPECT_GT(gemalt, 20);
    }
}

}  // namespace
