/*
 * Checks that stored window bounds are brought back onto the desktop, and that bounds and grid
 * view settings survive a round trip through an ini file, with defaults where nothing was stored.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QWidget>

#include "platform/fenstereinstellungen.h"
#include "platform/inifile.h"
#include "tests/support/scripted_services.h"

namespace {

struct Schirm {
    tk::test::ScriptedServices svc;
    Schirm() {
        svc.screenSize = QSize(1600, 900);
        // Hands out a pointer to a member, so the destructor has to clear it before svc goes.
        vcl::setServices(&svc);
    }
    ~Schirm() { vcl::setServices(nullptr); }
};

TEST(FensterEinstellungen, BoundsOffTheDesktopOrTooSmallComeBackUsable) {
    Schirm schirm;
    struct Fall {
        QRect gespeichert, erwartet;
    };
    const Fall faelle[] = {
        {{40, 50, 800, 600}, {40, 50, 800, 600}},     // as stored
        {{0, 50, 800, 600}, {1, 50, 800, 600}},       // left of the desktop
        {{1601, 900, 800, 600}, {1, 252, 800, 600}},  // right of it; on the bottom edge, moved up until it shows
        {{40, 901, 800, 600}, {40, 1, 800, 600}},     // below it
        {{40, -3, 200, 100}, {40, 1, 500, 400}},      // above it, and smaller than the least size
    };
    // 500 and 400 are the least width and height: 200x100 grows to 500x400, while 800x600 keeps
    // its size.
    for (const Fall& f : faelle) EXPECT_EQ(vcl::FensterImSchirm(f.gespeichert, 500, 400), f.erwartet) << f.gespeichert.x();
}

TEST(FensterEinstellungen, StoredBoundsAndGridViewComeBackAndMissingKeysTakeTheDefaults) {
    QTemporaryDir dir;
    const QString datei = dir.filePath("test.ini");
    {
        QWidget w;
        w.setGeometry(30, 40, 640, 480);
        vcl::TIniFile ini(datei);
        vcl::FensterLageSchreiben(ini, "Dialog", w);
        vcl::FensterLageSchreiben(ini, "Statistik", w, "Koord");  // the keys other windows use
        vcl::GitterAnsichtSchreiben(ini, "Dialog", false, true, false);
        ASSERT_TRUE(ini.UpdateFile());
    }
    // A second object on the same path, so the values come from the file and not from the writer's
    // memory.
    const vcl::TIniFile ini(datei);
    EXPECT_EQ(vcl::FensterLageLesen(ini, "Dialog", QRect(5, 5, 700, 500)), QRect(30, 40, 640, 480));
    // Read key by key to pin the names: B holds the width 640, H the height 480.
    EXPECT_EQ(QRect(ini.ReadInteger("Statistik", "KoordX", 0), ini.ReadInteger("Statistik", "KoordY", 0),
                    ini.ReadInteger("Statistik", "KoordB", 0), ini.ReadInteger("Statistik", "KoordH", 0)),
              QRect(30, 40, 640, 480));
    // Each flag starts as the opposite of its stored value, so one left untouched fails.
    bool s = true, z = false, odd = true;
    vcl::GitterAnsichtLesen(ini, "Dialog", s, z, odd);
    EXPECT_FALSE(s);
    EXPECT_TRUE(z);
    EXPECT_FALSE(odd);

    EXPECT_EQ(vcl::FensterLageLesen(ini, "Leer", QRect(5, 5, 700, 500)), QRect(5, 5, 700, 500));
    // Again the opposite of the expected defaults, for a section never written.
    s = false, z = true, odd = false;
    vcl::GitterAnsichtLesen(ini, "Leer", s, z, odd);
    EXPECT_TRUE(s);
    EXPECT_FALSE(z);
    EXPECT_TRUE(odd);
}

}  // namespace
