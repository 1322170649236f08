// Holding the grid's drawing while rows change, and going on with a paint of
// only the rows in view whose drawing changed.
#include "platform/components.h"
#include "tests/support/malen.h"

#include <QCoreApplication>
#include <QPainter>
#include <gtest/gtest.h>

using namespace vcl;

namespace {

class GridHalten : public ::testing::Test {
public:
    TStringGrid grid{nullptr, 3, 40};
    QString stil = QStringLiteral("a");

protected:

    void SetUp() override {
        grid.setDefaultRowHeight(17);
        grid.setRowSelect(true);
        for (int r = 0; r < grid.RowCount(); ++r) grid.setCell(0, r, QStringLiteral("Zeile %1").arg(r));
        grid.OnDrawCell = [this](int col, int row, QPainter* p, const QRect& rect, bool) {
            p->fillRect(rect, Qt::white);
            p->drawText(rect, Qt::AlignVCenter, grid.Cells(col, row) + QStringLiteral(" · ") + stil);
        };
        grid.Zeichenstand = [this] { return stil.toUtf8(); };
        grid.resize(300, 250);
        grid.show();
        QCoreApplication::processEvents();
    }

    // What the screen shows of the cells equals what drawing them anew gives.
    void zeigtWasNeuGemaltWuerde() {
        QCoreApplication::processEvents();
        EXPECT_TRUE(tk::test::ZeigtWasNeuGemaltWuerde(grid.viewport()));
    }

    QRect band(int row) const { return QRect(0, grid.CellRect(0, row).top(), grid.viewport()->width(), 17); }
};

TEST_F(GridHalten, NothingChangedDrawsNothingAndAChangedRowItsBandOnly) {
    tk::test::Malregion gemalt(grid.viewport());
    grid.ZeichnenAnhalten();
    grid.setCell(0, 3, QStringLiteral("Zeile 3"));  // the same text again
    grid.ZeichnenFortsetzen();
    QCoreApplication::processEvents();
    EXPECT_TRUE(gemalt.region.isEmpty());

    grid.ZeichnenAnhalten();
    grid.setCell(0, 3, QStringLiteral("neu"));
    QCoreApplication::processEvents();
    grid.ZeichnenFortsetzen();
    QCoreApplication::processEvents();
    EXPECT_EQ(gemalt.region, QRegion(band(3)));
    zeigtWasNeuGemaltWuerde();
}

// Whatever changed before or while held is on the screen once drawing goes on.
TEST_F(GridHalten, GoingOnShowsWhatDrawingAnewShows) {
    const struct {
        const char* fall;
        std::function<void(GridHalten&)> vorher, gehalten;
    } faelle[] = {
        {"a cell written just before the hold",
         [](GridHalten& t) { t.grid.setCell(0, 5, QStringLiteral("eben")); }, [](GridHalten&) {}},
        {"a row hidden while held", [](GridHalten&) {}, [](GridHalten& t) { t.grid.setRowHeight(2, 0); }},
        {"scrolled while held", [](GridHalten&) {}, [](GridHalten& t) { t.grid.setTopRow(9); }},
        {"another current row", [](GridHalten&) {}, [](GridHalten& t) { t.grid.setCurrent(0, 7); }},
        {"the owner's view changed, not drawn yet", [](GridHalten& t) { t.stil = QStringLiteral("b"); },
         [](GridHalten&) {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        f.vorher(*this);
        grid.ZeichnenAnhalten();
        QCoreApplication::processEvents();
        f.gehalten(*this);
        QCoreApplication::processEvents();
        grid.ZeichnenFortsetzen();
        zeigtWasNeuGemaltWuerde();
    }
}

}  // namespace
