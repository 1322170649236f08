// The pieces the editor's dialogs share: stepping through a page's rows, the
// click on a column title, and the option check list.

#include <gtest/gtest.h>

#include "editor/dialogs/listendialog.h"
#include "editor/dialogs/optionshaken.h"
#include "editor/dialogs/titelklick.h"

namespace pelsamo {
namespace {

TEST(ListenDialog, SteppingWrapsRoundAtBothEndsOfThePage) {
    // a page of 4 grid rows: the title and rows 1..3
    struct Fall {
        int k, zurueck, vor;
    };
    const Fall faelle[] = {{1, 3, 2}, {2, 1, 3}, {3, 2, 1}};
    for (const Fall& f : faelle) {
        EXPECT_EQ(ZeileZurueck(f.k, 4), f.zurueck) << f.k;
        EXPECT_EQ(ZeileVor(f.k, 4), f.vor) << f.k;
    }
}

TEST(ListenDialog, TitleClickNeedsTheLeftButtonOnATitleAwayFromTheBorders) {
    vcl::TStringGrid g(nullptr, 4, 3);
    g.resize(400, 200);
    for (int c = 0; c < 4; ++c) g.setColWidth(c, 80);
    g.show();
    const QRect titel = g.CellRect(2, 0);
    const int y = titel.center().y();
    const int links = titel.left();
    // `rand` pixels from either border count as a column resize
    struct Fall {
        int x, rand, spalte;
    };
    const Fall faelle[] = {{links + 10, 4, 2}, {links + 4, 4, 2}, {links + 3, 4, -1}, {links + 4, 5, -1},
                           {links + 5, 5, 2},  {links + 76, 4, 2}, {links + 77, 4, -1}, {links + 76, 5, -1}};
    for (const Fall& f : faelle) EXPECT_EQ(TitelSpalte(&g, Qt::LeftButton, f.x, y, f.rand), f.spalte) << f.x - links;

    EXPECT_EQ(TitelSpalte(&g, Qt::RightButton, links + 10, y, 4), -1);
    EXPECT_EQ(TitelSpalte(&g, Qt::LeftButton, links + 10, g.CellRect(2, 1).center().y(), 4), -1);  // a data row
    EXPECT_EQ(TitelSpalte(&g, Qt::LeftButton, g.CellRect(0, 0).left() + 10, y, 4), -1);           // the number column
    // a release the grid marked with Tag 1 is swallowed once
    g.Tag = 1;
    EXPECT_EQ(TitelSpalte(&g, Qt::LeftButton, links + 10, y, 4), -1);
    EXPECT_EQ(TitelSpalte(&g, Qt::LeftButton, links + 10, y, 4), 2);
}

TEST(ListenDialog, SortOrderTurnsOnTheSameColumnAndStartsAscendingOnAnother) {
    int spalte = 0;
    bool absteigend = true;
    SortierungWechseln(3, spalte, absteigend);
    EXPECT_EQ(spalte, 3);
    EXPECT_FALSE(absteigend);
    SortierungWechseln(3, spalte, absteigend);
    EXPECT_TRUE(absteigend);
    SortierungWechseln(1, spalte, absteigend);
    EXPECT_EQ(spalte, 1);
    EXPECT_FALSE(absteigend);
}

TEST(ListenDialog, OptionListShowsTheFlagsWithTag1AndOtherwiseSetsThem) {
    vcl::TCheckListBox l;
    l.setItems({"Optionen:", "a", "b", "c"});
    bool a = true, b = false, c = true;
    l.Tag = 1;
    EXPECT_TRUE(OptionenAbgleichen(&l, {&a, &b, &c}, 1));
    EXPECT_EQ(l.Tag, 0);
    EXPECT_TRUE(l.Checked(1));
    EXPECT_FALSE(l.Checked(2));
    EXPECT_TRUE(l.Checked(3));

    l.setChecked(1, false);
    l.setChecked(2, true);
    EXPECT_FALSE(OptionenAbgleichen(&l, {&a, &b, &c}, 1));
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
    EXPECT_TRUE(c);
}

}  // namespace
}  // namespace pelsamo
