// Menu colours: the first matching part of the component name decides, then the state.
#include "orders/app/hauptfenster_menuzeichnen.h"
#include "platform/components_graphics.h"

#include <gtest/gtest.h>

namespace {

using namespace kortavel;

constexpr int kText = 0x111111, kFenster = vcl::RGB(239, 239, 239), kGrauText = 0x777777;

TEST(MenueFarben, FirstMatchingPartDecides) {
    const int gruen = vcl::RGB(0, 128, 0), gruenH = vcl::RGB(238, 255, 238);
    const struct {
        const char* name;
        int text, hintergrund;
    } faelle[] = {
        {"frm1_MenuAuftrag_Neu", gruen, gruenH},
        {"frm1_MenuAuftrag_MitarbeiterNo", gruen, gruenH},  // rule 1 before "Mitarbeiter"
        {"frm1_MenuMitarbeiterStatistik", vcl::RGB(128, 128, 0), vcl::RGB(255, 255, 238)},
        {"frm1_MenuDB_Status", kText, vcl::RGB(238, 238, 254)},
        {"frm1_MenuKonfig_Felder", kText, vcl::RGB(238, 238, 254)},
        {"frm1_MenuVorlage_Ordner2", gruen, gruenH},
        {"frm1_MenuStatusA_Gesperrt", gruen, gruenH},
        {"frm1_MenuDebugPoolE", kText, vcl::RGB(239, 239, 222)},
        {"frm1_MenuZusatz_Clienten", kText, vcl::RGB(239, 239, 222)},
        // the titles of those areas, too: grey text would read as a disabled title
        {"frm1_MenuKonfig", kText, vcl::RGB(238, 238, 254)},
        {"frm1_MenuZusatz", kText, vcl::RGB(239, 239, 222)},
        {"frm1_menuHilfe_Online", vcl::RGB(208, 128, 64), vcl::RGB(255, 244, 208)},
        {"frm1_MenuHilfe_Reiter", vcl::RGB(208, 128, 64), vcl::RGB(255, 244, 208)},
        {"frm1_MenuRemote_Laptop", kText, kFenster},
        {"frm1_MenuOrdnerKunde", kText, kFenster},
        {"frm1_menuauftrag_klein", kText, kFenster},  // parts are compared with their case
    };
    for (const auto& f : faelle) {
        const MenueFarbe m = MenueRegel(QString::fromLatin1(f.name), kText, kFenster);
        EXPECT_EQ(m.text, f.text) << f.name;
        EXPECT_EQ(m.hintergrund, f.hintergrund) << f.name;
    }
}

TEST(MenueFarben, StateOnTopOfTheRule) {
    const MenueFarbe liste = MenueRegel("frm1_MenuListeA_Komplett", kText, kFenster);
    // a disabled sub-item keeps its background, a disabled title turns light grey
    EXPECT_EQ(MenueZustand(liste, false, true, 0, kGrauText).hintergrund, liste.hintergrund);
    EXPECT_EQ(MenueZustand(liste, false, true, 0, kGrauText).text, kGrauText);
    EXPECT_EQ(MenueZustand(liste, false, true, 9999, kGrauText).hintergrund, vcl::RGB(238, 238, 238));
    const MenueFarbe markiert = MenueZustand(liste, true, false, 0, kGrauText);
    EXPECT_EQ(markiert.text, vcl::RGB(0, 0, 128));
    EXPECT_EQ(markiert.hintergrund, vcl::RGB(166, 202, 240));
    EXPECT_EQ(MenueZustand(liste, false, false, 0, kGrauText).text, liste.text);
}

}  // namespace

#include "orders/app/hauptfenster_bilder.h"

namespace {

TEST(EigeneBilder, DrawnWithTransparentBackground) {
    const QList<int> liste = kortavel::GezeichneteBilder();
    for (int i : {17, 70, 126, 127, 48, 49, 107, 113}) EXPECT_TRUE(liste.contains(i)) << i;
    for (int i : liste) {
        const QImage bild = kortavel::BildZeichnen(i).toImage();
        ASSERT_EQ(bild.size(), QSize(16, 16)) << i;
        EXPECT_EQ(bild.pixelColor(0, 0).alpha(), 0) << i;  // the corner is transparent
        int gemalt = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) gemalt += bild.pixelColor(x, y).alpha() > 0;
        EXPECT_GT(gemalt, 10) << i;
    }
    EXPECT_TRUE(kortavel::BildZeichnen(200).isNull());
}

}  // namespace

namespace {

TEST(MenueFarben, TickedItemsShowTheCheckBoxPicture) {
    const struct {
        int bild;
        bool abhakbar, geprueft;
        int erwartet;
    } faelle[] = {
        {48, true, true, kBildHaken},   // ticked: the check box instead of its own picture
        {48, true, false, 48},          // unticked: its own picture, no platform check mark
        {-1, true, false, -1},
        {107, false, false, vcl::kEigenesBild},  // plain items stay as the platform draws them
    };
    for (const auto& f : faelle)
        EXPECT_EQ(MenueBild(f.bild, f.abhakbar, f.geprueft), f.erwartet) << f.bild << f.abhakbar << f.geprueft;
}

}  // namespace
