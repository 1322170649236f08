/*
 * Exercises a two-way transfer between bool flags and the ticks of a check list: a Tag equal to
 * the passed number shows the flags and is reset to 0, so the next call stores the ticks.
 */
#include "editor/dialogs/optionshaken.h"

#include <gtest/gtest.h>

#include "platform/components_stdctrls.h"

namespace {

struct Liste {
    vcl::TCheckListBox box;
    Liste() {
        // Row 0 serves as the header, so flag i belongs to row i + 1.
        for (const char* t : {"Optionen", "Rahmen Spalten", "Rahmen Zeilen", "Zeilen abwechselnd"})
            box.Add(QString::fromLatin1(t));
    }
};

TEST(OptionenAbgleichen, Tag99ShowsTheFlagsUnderAHeaderAndIsTakenOnce) {
    Liste l;
    bool a = true, b = false, c = true;
    l.box.Tag = 99;
    EXPECT_TRUE(pelsamo::OptionenAbgleichen(&l.box, {&a, &b, &c}, 99));
    EXPECT_TRUE(l.box.Header(0));
    EXPECT_TRUE(l.box.Checked(1));
    EXPECT_FALSE(l.box.Checked(2));
    EXPECT_TRUE(l.box.Checked(3));
    EXPECT_EQ(l.box.Tag, 0);
    EXPECT_TRUE(a && !b && c);  // showing changes no flag

    // the next click (no tag) takes the ticks over, in item order
    l.box.setChecked(1, false);
    l.box.setChecked(2, true);
    EXPECT_FALSE(pelsamo::OptionenAbgleichen(&l.box, {&a, &b, &c}, 99));
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
    EXPECT_TRUE(c);
}

}  // namespace
