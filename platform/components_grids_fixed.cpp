// Fixed rows and columns of the string grid stay at the top and left while the
// other cells scroll. The scroll bars count shown, non-fixed rows and columns:
// value v puts the v-th of them right after the fixed ones, so the first
// scrolled row is never half hidden under the title row. Only visible cells
// are painted; the fixed band is painted over the scrolled cells.

#include "platform/components_grids.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace vcl {

namespace {

// One direction of the grid: its header, how many leading sections are fixed,
// their drawn length, and the length of the viewport.
struct Axis {
    const QHeaderView* h;
    int fixed;
    int band;
    int view;

    int count() const { return h->count(); }
    bool shown(int i) const { return !h->isSectionHidden(i) && h->sectionSize(i) > 0; }

    // Shown non-fixed sections before section i.
    int shownBefore(int i) const {
        i = qMin(i, count());
        if (i <= fixed) return 0;
        if (h->hiddenSectionCount() == 0) return i - fixed;
        int n = 0;
        for (int s = fixed; s < i; ++s)
            if (shown(s)) ++n;
        return n;
    }

    // Header offset for scroll value v.
    int offsetFor(int v) const {
        if (v <= 0) return 0;
        int s = -1;
        if (h->hiddenSectionCount() == 0) {
            s = fixed + v < count() ? fixed + v : -1;
        } else {
            int seen = 0;
            for (int i = fixed; i < count(); ++i) {
                if (!shown(i)) continue;
                if (seen++ == v) {
                    s = i;
                    break;
                }
            }
        }
        if (s < 0) return qMax(0, h->length() - view);
        return qMax(0, h->sectionPosition(s) - band);
    }

    // Shown non-fixed sections that fit, counted from the last one backwards.
    int fitFromEnd() const {
        const int area = view - band;
        int n = 0, used = 0;
        for (int i = count() - 1; i >= fixed; --i) {
            if (!shown(i)) continue;
            used += h->sectionSize(i);
            if (used > area) break;
            ++n;
        }
        return qMax(n, 1);
    }

    int shownNonFixed() const { return shownBefore(count()); }

    // Value that shows section i whole at the far end of the viewport.
    int valueShowingAtEnd(int i) const {
        const int area = view - band;
        int used = 0, first = i;
        for (int s = i; s >= fixed; --s) {
            if (!shown(s)) continue;
            if (used + h->sectionSize(s) > area && s != i) break;
            used += h->sectionSize(s);
            first = s;
        }
        return shownBefore(first);
    }
};

int drawnLength(const QHeaderView* h, int fixed) {
    int n = 0;
    for (int i = 0; i < qMin(fixed, h->count()); ++i)
        if (!h->isSectionHidden(i)) n += h->sectionSize(i);
    return n;
}

}  // namespace

int TStringGrid::fixedHeight() const { return drawnLength(verticalHeader(), fixedRows_); }

int TStringGrid::fixedWidth() const { return drawnLength(horizontalHeader(), fixedCols_); }

int TStringGrid::rowTop(int row) const {
    return row < fixedRows_ ? verticalHeader()->sectionPosition(row) : rowViewportPosition(row);
}

int TStringGrid::colLeft(int col) const {
    return col < fixedCols_ ? horizontalHeader()->sectionPosition(col) : columnViewportPosition(col);
}

int TStringGrid::RowAt(int y) const {
    if (y < 0) return -1;
    if (y < fixedHeight()) {
        for (int r = 0; r < qMin(fixedRows_, RowCount()); ++r) {
            const int top = verticalHeader()->sectionPosition(r);
            if (RowHeights(r) > 0 && y >= top && y < top + RowHeights(r)) return r;
        }
        return -1;
    }
    return rowAt(y);
}

int TStringGrid::ColAt(int x) const {
    if (x < 0) return -1;
    if (x < fixedWidth()) {
        for (int c = 0; c < qMin(fixedCols_, ColCount()); ++c) {
            const int left = horizontalHeader()->sectionPosition(c);
            if (ColWidths(c) > 0 && x >= left && x < left + ColWidths(c)) return c;
        }
        return -1;
    }
    return columnAt(x);
}

bool TStringGrid::MouseToCell(int x, int y, int& col, int& row) const {
    col = ColAt(x);
    row = RowAt(y);
    return col >= 0 && row >= 0;
}

QRect TStringGrid::CellRect(int col, int row) const { return visualRect(model_->index(row, col)); }

QModelIndex TStringGrid::indexAt(const QPoint& p) const {
    int col = -1, row = -1;
    if (!MouseToCell(p.x(), p.y(), col, row)) return {};
    return model_->index(row, col);
}

QRect TStringGrid::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || !isFixed(index.column(), index.row())) return QTableView::visualRect(index);
    const int col = index.column(), row = index.row();
    if (RowHeights(row) == 0 || ColWidths(col) == 0) return {};
    const int grid = showGrid() ? 1 : 0;
    return QRect(colLeft(col), rowTop(row), columnWidth(col) - grid, rowHeight(row) - grid);
}

int TStringGrid::TopRow() const {
    const int r = RowAt(fixedHeight());
    return r < 0 ? fixedRows_ : qMax(r, fixedRows_);
}

void TStringGrid::setTopRow(int row) {
    if (row < 0 || row >= RowCount() || ColCount() == 0) return;
    executeDelayedItemsLayout();
    const Axis rows{verticalHeader(), fixedRows_, fixedHeight(), viewport()->height()};
    verticalScrollBar()->setValue(rows.shownBefore(row));
}

int TStringGrid::LeftCol() const {
    const int c = ColAt(fixedWidth());
    return c < 0 ? fixedCols_ : qMax(c, fixedCols_);
}

void TStringGrid::setLeftCol(int col) {
    if (col < 0 || col >= ColCount() || RowCount() == 0) return;
    executeDelayedItemsLayout();
    const Axis cols{horizontalHeader(), fixedCols_, fixedWidth(), viewport()->width()};
    horizontalScrollBar()->setValue(cols.shownBefore(col));
}

int TStringGrid::VisibleRowCount() const {
    const int first = RowAt(fixedHeight());
    if (first < 0) return 0;
    int last = rowAt(viewport()->height() - 1);
    if (last < 0) last = RowCount() - 1;
    int n = 0;
    for (int r = first; r <= last; ++r)
        if (!verticalHeader()->isSectionHidden(r)) ++n;
    return n;
}

void TStringGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid()) return;
    executeDelayedItemsLayout();
    const int row = index.row(), col = index.column();
    const Axis rows{verticalHeader(), fixedRows_, fixedHeight(), viewport()->height()};
    if (row >= fixedRows_ && rows.shown(row)) {
        const int top = rowTop(row), bottom = top + rowHeight(row);
        int v = verticalScrollBar()->value();
        switch (hint) {
            case PositionAtTop: v = rows.shownBefore(row); break;
            case PositionAtBottom: v = rows.valueShowingAtEnd(row); break;
            case PositionAtCenter: v = qMax(0, rows.valueShowingAtEnd(row) - rows.fitFromEnd() / 2); break;
            default:
                if (top < rows.band)
                    v = rows.shownBefore(row);
                else if (bottom > rows.view)
                    v = rows.valueShowingAtEnd(row);
        }
        verticalScrollBar()->setValue(v);
    }
    const Axis cols{horizontalHeader(), fixedCols_, fixedWidth(), viewport()->width()};
    if (col >= fixedCols_ && cols.shown(col)) {
        const int left = colLeft(col), right = left + columnWidth(col);
        if (left < cols.band)
            horizontalScrollBar()->setValue(cols.shownBefore(col));
        else if (right > cols.view)
            horizontalScrollBar()->setValue(cols.valueShowingAtEnd(col));
    }
}

void TStringGrid::updateGeometries() {
    Component<QTableView>::updateGeometries();
    // the ranges count the shown non-fixed sections and what fits beside the fixed ones
    const Axis rows{verticalHeader(), fixedRows_, fixedHeight(), viewport()->height()};
    const int fitRows = rows.fitFromEnd();
    verticalScrollBar()->setRange(0, qMax(0, rows.shownNonFixed() - fitRows));
    verticalScrollBar()->setPageStep(fitRows);
    const Axis cols{horizontalHeader(), fixedCols_, fixedWidth(), viewport()->width()};
    const int fitCols = cols.fitFromEnd();
    horizontalScrollBar()->setRange(0, qMax(0, cols.shownNonFixed() - fitCols));
    horizontalScrollBar()->setPageStep(fitCols);
    if (applyFrozenOffsets()) viewport()->update();
}

void TStringGrid::scrollContentsBy(int dx, int dy) {
    const QRegion before = frozenRegion();
    const int x = horizontalOffset(), y = verticalOffset();
    Component<QTableView>::scrollContentsBy(dx, dy);
    // the table moved the pixels by its own offsets; where ours differ paint all,
    // else the fixed band where it was moved to and where it belongs
    if (applyFrozenOffsets())
        viewport()->update();
    else if (!before.isEmpty() || !frozenRegion().isEmpty())
        viewport()->update(before.translated(x - horizontalOffset(), y - verticalOffset()) + frozenRegion());
}

bool TStringGrid::applyFrozenOffsets() {
    const Axis rows{verticalHeader(), fixedRows_, fixedHeight(), viewport()->height()};
    const Axis cols{horizontalHeader(), fixedCols_, fixedWidth(), viewport()->width()};
    const int y = rows.offsetFor(verticalScrollBar()->value());
    const int x = cols.offsetFor(horizontalScrollBar()->value());
    bool moved = false;
    if (verticalHeader()->offset() != y) {
        verticalHeader()->setOffset(y);
        moved = true;
    }
    if (horizontalHeader()->offset() != x) {
        horizontalHeader()->setOffset(x);
        moved = true;
    }
    return moved;
}

QRegion TStringGrid::frozenRegion() const {
    QRegion r;
    const int w = viewport()->width(), h = viewport()->height();
    if (verticalOffset() > 0 && fixedHeight() > 0) r += QRect(0, 0, w, fixedHeight());
    if (horizontalOffset() > 0 && fixedWidth() > 0) r += QRect(0, 0, fixedWidth(), h);
    return r;
}

void TStringGrid::paintEvent(QPaintEvent* e) {
    // drawn while held (the window around it was): what it showed at the hold is gone
    if (ZeichnenAngehalten()) gehalten_.reset();
    if (Zeichenstand) {
        // the view the cells in view were drawn in; parts drawn in another leave it unknown
        QByteArray stand = Zeichenstand();
        if (e->region().contains(viewport()->rect()))
            gemalterStand_ = std::move(stand);
        else if (stand != gemalterStand_)
            gemalterStand_.reset();
    }
    const QRegion frozen = frozenRegion();
    if (frozen.isEmpty()) {
        Component<QTableView>::paintEvent(e);
        return;
    }
    // the scrolled cells first, without those under the fixed band
    const QRegion scrolled = e->region() - frozen;
    if (!scrolled.isEmpty()) {
        QPaintEvent inner(scrolled);
        Component<QTableView>::paintEvent(&inner);
    }
    const QRegion band = e->region() & frozen;
    if (band.isEmpty()) return;
    QPainter p(viewport());
    p.setClipRegion(band);
    paintFixedCells(p, band);
}

void TStringGrid::paintFixedCells(QPainter& p, const QRegion& band) {
    const QRect area = band.boundingRect();
    const int fixedR = qMin(fixedRows_, RowCount()), fixedC = qMin(fixedCols_, ColCount());
    auto each = [](int first, int last, int count, auto&& f) {
        if (first < 0) return;
        if (last < 0) last = count - 1;
        for (int i = first; i <= last; ++i) f(i);
    };
    // fixed rows over the scrolled columns
    if (verticalOffset() > 0) {
        each(ColAt(qMax(area.left(), fixedWidth())), ColAt(area.right()), ColCount(), [&](int c) {
            if (c < fixedC || ColWidths(c) == 0) return;
            for (int r = 0; r < fixedR; ++r) paintFixedCell(p, c, r);
        });
    }
    // fixed columns over the scrolled rows, then the corner
    if (horizontalOffset() > 0) {
        each(RowAt(qMax(area.top(), fixedHeight())), RowAt(area.bottom()), RowCount(), [&](int r) {
            if (r < fixedR || RowHeights(r) == 0) return;
            for (int c = 0; c < fixedC; ++c) paintFixedCell(p, c, r);
        });
    }
    for (int r = 0; r < fixedR; ++r)
        for (int c = 0; c < fixedC; ++c) paintFixedCell(p, c, r);
}

void TStringGrid::paintFixedCell(QPainter& p, int col, int row) {
    if (RowHeights(row) == 0 || ColWidths(col) == 0) return;
    const QRect cell(colLeft(col), rowTop(row), columnWidth(col), rowHeight(row));
    // cover what scrolled beneath
    p.fillRect(cell, palette().brush(QPalette::Base));
    QStyleOptionViewItem opt;
    initViewItemOption(&opt);
    opt.rect = visualRect(model_->index(row, col));
    opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    p.save();
    itemDelegate()->paint(&p, opt, model_->index(row, col));
    p.restore();
    if (showGrid()) {
        const QColor line = QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &opt, this)));
        p.setPen(line);
        p.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
        p.drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
    }
}

}  // namespace vcl
