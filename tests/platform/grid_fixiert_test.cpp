// The string grid's fixed rows and columns stay at the top and left while the
// cells of a long list scroll beneath them, for drawing and for hit tests.
#include "platform/components.h"

#include <QCoreApplication>
#include <QImage>
#include <QScrollBar>
#include <QSet>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

using namespace vcl;

namespace {

struct Gezeichnet {
    int col, row;
    QRect rect;
};

class FixedGrid : public ::testing::Test {
protected:
    TStringGrid grid{nullptr, 8, 100001};
    std::vector<Gezeichnet> gezeichnet;

    void SetUp() override {
        grid.setDefaultRowHeight(17);
        grid.setDefaultColWidth(60);
        // titles left of column 2 only, so that its cells show their bare colour
        grid.setCell(0, 0, "Nr.");
        grid.setCell(1, 0, "Titel");
        grid.resize(300, 200);
        grid.show();
        QCoreApplication::processEvents();
        grid.OnDrawCell = [this](int col, int row, QPainter*, const QRect& rect, bool) {
            gezeichnet.push_back({col, row, rect});
        };
    }

    // Paints the visible cells once and returns the picture of the viewport.
    QImage malen() {
        QCoreApplication::processEvents();
        gezeichnet.clear();
        QImage img(grid.viewport()->size(), QImage::Format_ARGB32);
        img.fill(Qt::black);
        grid.viewport()->render(&img);
        return img;
    }

    const Gezeichnet* zelle(int col, int row) const {
        for (const Gezeichnet& g : gezeichnet)
            if (g.col == col && g.row == row) return &g;
        return nullptr;
    }
};

TEST_F(FixedGrid, TitleRowStaysOnTopWhileTheRowsScroll) {
    grid.setTopRow(5000);
    EXPECT_EQ(grid.TopRow(), 5000);

    // hit tests: the title row keeps its place, the scrolled row lies right below it
    int col = -1, row = -1;
    ASSERT_TRUE(grid.MouseToCell(130, 5, col, row));
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 2);
    ASSERT_TRUE(grid.MouseToCell(130, 17 + 5, col, row));
    EXPECT_EQ(row, 5000);
    EXPECT_EQ(grid.CellRect(2, 0).top(), 0);
    EXPECT_EQ(grid.CellRect(2, 5000).top(), 17);

    const QImage bild = malen();
    const Gezeichnet* titel = zelle(2, 0);
    ASSERT_NE(titel, nullptr);
    EXPECT_EQ(titel->rect.top(), 0);
    ASSERT_NE(zelle(2, 5000), nullptr);
    EXPECT_EQ(zelle(2, 5000)->rect.top(), 17);
    // the row scrolled under the title is not drawn, and only what shows is drawn at all
    EXPECT_EQ(zelle(2, 4999), nullptr);
    EXPECT_LT(gezeichnet.size(), 100u);
    // the title is painted in the fixed colour over the scrolled rows
    EXPECT_EQ(bild.pixelColor(130, 8), toQColor(clBtnFace));
    EXPECT_NE(bild.pixelColor(130, 17 + 8), toQColor(clBtnFace));

    // a press on the title does not make it the current row
    grid.setRow(5001);
    QModelIndex unter = grid.indexAt(QPoint(130, 5));
    EXPECT_EQ(unter.row(), 0);
    EXPECT_EQ(grid.Row(), 5001);
}

TEST_F(FixedGrid, FixedColumnStaysLeftAndScrollingGoesByWholeRowsAndColumns) {
    grid.setLeftCol(3);
    grid.setTopRow(100);
    EXPECT_EQ(grid.LeftCol(), 3);
    EXPECT_EQ(grid.CellRect(3, 100).left(), 60);
    EXPECT_EQ(grid.CellRect(0, 100).left(), 0);
    int col = -1, row = -1;
    ASSERT_TRUE(grid.MouseToCell(10, 17 + 5, col, row));
    EXPECT_EQ(col, 0);
    EXPECT_EQ(row, 100);

    const QImage bild = malen();
    ASSERT_NE(zelle(0, 100), nullptr);
    EXPECT_EQ(zelle(0, 100)->rect.left(), 0);
    ASSERT_NE(zelle(0, 0), nullptr);  // the corner
    EXPECT_EQ(zelle(1, 100), nullptr);
    EXPECT_EQ(bild.pixelColor(10, 17 + 8), toQColor(clBtnFace));

    // one step of the scroll bar is one row: the next row sits right below the title
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->value() + 1);
    EXPECT_EQ(grid.TopRow(), 101);
    EXPECT_EQ(grid.CellRect(3, 101).top(), 17);
    // making a row current above the top brings it right below the title again
    grid.setRow(50);
    EXPECT_EQ(grid.TopRow(), 50);
    // and one below the bottom becomes the last whole row
    grid.setRow(50 + grid.VisibleRowCount() + 5);
    const QRect unten = grid.CellRect(3, grid.Row());
    EXPECT_LE(unten.bottom(), grid.viewport()->height());
    EXPECT_GT(unten.bottom() + 17, grid.viewport()->height());
    EXPECT_GE(grid.CellRect(3, grid.TopRow()).top(), 17);
}

TEST_F(FixedGrid, HiddenRowsAreSkippedWhenScrolling) {
    // a list filter leaves every thousandth row
    std::vector<int> hoehen(size_t(grid.RowCount()), 17);
    for (int r = 1; r < grid.RowCount(); ++r)
        if (r % 1000 != 0) hoehen[size_t(r)] = 0;
    grid.setRowHeights(hoehen);
    grid.setTopRow(5000);
    EXPECT_EQ(grid.TopRow(), 5000);
    EXPECT_EQ(grid.CellRect(1, 6000).top(), 34);
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->value() + 1);
    EXPECT_EQ(grid.TopRow(), 6000);
    malen();
    QSet<int> zeilen;
    for (const Gezeichnet& g : gezeichnet) zeilen.insert(g.row);
    EXPECT_TRUE(zeilen.contains(0));
    EXPECT_TRUE(zeilen.contains(6000));
    EXPECT_FALSE(zeilen.contains(5000));
    // scrolled to the end the last row is whole and the title still on top
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    EXPECT_LE(grid.CellRect(1, 100000).bottom(), grid.viewport()->height());
    EXPECT_EQ(grid.CellRect(1, 0).top(), 0);
}

}  // namespace

// A grid without fixed rows scrolls back up to its first row by its scroll bar.
TEST(GridOhneTitel, ScrollsBackToTheFirstRow) {
    TStringGrid grid(nullptr, 2, 30);
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    grid.setDefaultRowHeight(19);
    grid.resize(300, 200);
    grid.show();
    QCoreApplication::processEvents();
    grid.setRow(7);
    grid.setTopRow(7);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.TopRow(), 7);
    grid.verticalScrollBar()->setValue(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.TopRow(), 0);
    grid.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.TopRow(), 1);
}

// The same heights given again leave the rows alone, but only while no row's
// height changed since: whatever changed a row in between, the heights given
// are what the rows have afterwards.
TEST(GridZeilenhoehen, TheSameHeightsAgainStillWinOverEveryChangeInBetween) {
    TStringGrid grid(nullptr, 2, 6);
    grid.setDefaultRowHeight(17);
    const std::vector<int> hoehen{17, 17, 0, 17, 0, 17};
    auto zeilen = [&] {
        std::vector<int> h;
        for (int r = 0; r < grid.RowCount(); ++r) h.push_back(grid.RowHeights(r));
        return h;
    };
    const struct {
        const char* fall;
        std::function<void()> aendern;
    } faelle[] = {
        {"nothing", [] {}},
        {"a hidden row shown", [&] { grid.setRowHeight(2, 17); }},
        {"a shown row hidden", [&] { grid.setRowHeight(1, 0); }},
        {"a row resized", [&] { grid.setRowHeight(3, 30); }},
        {"rows removed and added", [&] { grid.setRowCount(3); grid.setRowCount(6); }},
        {"a row inserted", [&] { grid.InsertRow(1); grid.DeleteRow(6); }},
        {"all rows hidden one by one", [&] { for (int r = 0; r < 6; ++r) grid.setRowHeight(r, 0); }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        grid.setRowHeights(hoehen);
        ASSERT_EQ(zeilen(), hoehen);
        f.aendern();
        grid.setRowHeights(hoehen);
        EXPECT_EQ(zeilen(), hoehen);
    }
}
