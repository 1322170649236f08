// Holding the grid's drawing while rows change, and going on with a paint of
// only the rows in view whose drawing changed.
#include "platform/components.h"
#include "tests/support/malen.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace vcl;

namespace {

class GridHalten : public ::testing::Test {
public:
    // the grid on the first page of two, as the list beside the appointments
    QTabWidget reiter;
    TStringGrid& grid = *new TStringGrid(nullptr, 3, 40);
    TStringGrid& andere = *new TStringGrid(nullptr, 3, 40);
    QString stil = QStringLiteral("a");

protected:

    void SetUp() override {
        reiter.addTab(&grid, QStringLiteral("Liste"));
        reiter.addTab(&andere, QStringLiteral("Termine"));
        for (int r = 0; r < andere.RowCount(); ++r) andere.setCell(0, r, QStringLiteral("Termin %1").arg(r));
        andere.setDefaultRowHeight(23);
        grid.setDefaultRowHeight(17);
        grid.setRowSelect(true);
        for (int r = 0; r < grid.RowCount(); ++r) grid.setCell(0, r, QStringLiteral("Zeile %1").arg(r));
        grid.OnDrawCell = [this](int col, int row, QPainter* p, const QRect& rect, bool) {
            p->fillRect(rect, Qt::white);
            p->drawText(rect, Qt::AlignVCenter, grid.Cells(col, row) + QStringLiteral(" · ") + stil);
        };
        grid.Zeichenstand = [this] { return stil.toUtf8(); };
        reiter.resize(300, 250);
        reiter.show();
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
        // what the screen showed of the grid is gone: the other page was drawn there
        {"the other page shown and back", [](GridHalten&) {},
         [](GridHalten& t) {
             t.reiter.setCurrentIndex(1);
             QCoreApplication::processEvents();
             t.reiter.setCurrentIndex(0);
         }},
        {"hidden and shown", [](GridHalten&) {},
         [](GridHalten& t) {
             t.grid.hide();
             QCoreApplication::processEvents();
             t.grid.show();
         }},
        {"made smaller and as big again", [](GridHalten&) {},
         [](GridHalten& t) {
             t.reiter.resize(300, 120);
             QCoreApplication::processEvents();
             t.reiter.resize(300, 250);
         }},
        {"made bigger", [](GridHalten&) {}, [](GridHalten& t) { t.reiter.resize(340, 300); }},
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
