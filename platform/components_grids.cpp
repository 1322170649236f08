#include "platform/components_grids.h"

#include "platform/components_graphics.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <limits>

namespace vcl {

// ---- model

StringGridModel::StringGridModel(TStringGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

const QByteArray* StringGridModel::zelle(int col, int row) const {
    if (row < 0 || row >= int(rows_.size()) || col < 0) return nullptr;
    const GridZeile& r = rows_[size_t(row)];
    if (col == 0) return &r.erste;
    return col - 1 < r.weitere.size() ? &r.weitere[col - 1] : nullptr;
}

QByteArrayView StringGridModel::cellBytes(int col, int row) const {
    const QByteArray* z = zelle(col, row);
    return z ? QByteArrayView(*z) : QByteArrayView();
}

QByteArray StringGridModel::cellKompakt(int col, int row) const {
    const QByteArray* z = zelle(col, row);
    return z ? *z : QByteArray();
}

void StringGridModel::setCell(int col, int row, const QString& text) {
    if (row < 0 || row >= int(rows_.size()) || col < 0 || col >= cols_) return;
    zelleSetzen(col, row, ZelleKompakt(text));
}

void StringGridModel::setCellBytes(int col, int row, const QByteArray& kompakt) {
    if (row < 0 || row >= int(rows_.size()) || col < 0 || col >= cols_) return;
    zelleSetzen(col, row, kompakt);
}

void StringGridModel::ersteSpalteUebernehmen(int ab, std::vector<QByteArray>&& zellen) {
    if (ab < 0) return;
    ++stand_;
    const size_t n = std::min(zellen.size(), rows_.size() > size_t(ab) ? rows_.size() - size_t(ab) : 0);
    for (size_t k = 0; k < n; ++k) rows_[size_t(ab) + k].erste = std::move(zellen[k]);
    zellen.clear();
}

void StringGridModel::zelleSetzen(int col, int row, const QByteArray& kompakt) {
    GridZeile& r = rows_[size_t(row)];
    // the old bytes are compared only to spare the view a needless repaint: a
    // whole list written while the view is not told is not read twice
    const bool melden = !updating_ && !signalsBlocked();
    if (col == 0) {
        if (melden && r.erste == kompakt) return;
        ++stand_;
        r.erste = kompakt;
    } else {
        QList<QByteArray>& w = r.weitere;
        if (col - 1 >= w.size()) {
            if (kompakt.isEmpty()) return;
            // grow geometrically, but never past the column count, so rows stay compact
            if (w.capacity() < col) w.reserve(qMin(cols_ - 1, qMax(col, int(w.size()) * 2 + 1)));
            w.resize(col);
        } else if (melden && w[col - 1] == kompakt) {
            return;
        }
        ++stand_;
        w[col - 1] = kompakt;
    }
    if (!melden) return;
    QModelIndex i = index(row, col);
    emit dataChanged(i, i, {Qt::DisplayRole});
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return cell(index.column(), index.row());
        case Qt::BackgroundRole:
            if (grid_->isFixed(index.column(), index.row())) return toQColor(clBtnFace);
            return {};
        default: return {};
    }
}

bool StringGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    QString text = value.toString();
    setCell(index.column(), index.row(), text);
    if (grid_->OnSetEditText) grid_->OnSetEditText(index.column(), index.row(), text);
    return true;
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    if (grid_->isFixed(index.column(), index.row())) return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (grid_->editing_) f |= Qt::ItemIsEditable;
    return f;
}

void StringGridModel::setRowCount(int n) {
    n = qMax(0, n);
    int old = int(rows_.size());
    if (n != old) ++stand_;
    if (n > old) {
        if (rows_.capacity() < size_t(n)) rows_.reserve(qMax(size_t(n), rows_.capacity() * 2));
        beginInsertRows({}, old, n - 1);
        rows_.resize(size_t(n));
        endInsertRows();
    } else if (n < old) {
        beginRemoveRows({}, n, old - 1);
        rows_.resize(size_t(n));
        endRemoveRows();
    }
}

void StringGridModel::setColCount(int n) {
    n = qMax(0, n);
    if (n > cols_) {
        beginInsertColumns({}, cols_, n - 1);
        cols_ = n;
        endInsertColumns();
    } else if (n < cols_) {
        beginRemoveColumns({}, n, cols_ - 1);
        cols_ = n;
        // only cells dropped change what the rows hold
        for (GridZeile& r : rows_) {
            if (r.weitere.size() > qMax(0, n - 1)) {
                r.weitere.resize(qMax(0, n - 1));
                ++stand_;
            }
            if (n == 0 && !r.erste.isEmpty()) {
                r.erste.clear();
                ++stand_;
            }
        }
        endRemoveColumns();
    }
}

void StringGridModel::insertRow(int at) {
    at = qBound(0, at, int(rows_.size()));
    ++stand_;
    beginInsertRows({}, at, at);
    rows_.insert(rows_.begin() + at, GridZeile());
    endInsertRows();
}

void StringGridModel::removeRow(int at) {
    if (at < 0 || at >= int(rows_.size())) return;
    ++stand_;
    beginRemoveRows({}, at, at);
    rows_.erase(rows_.begin() + at);
    endRemoveRows();
}

void StringGridModel::moveRow(int from, int to) {
    int n = int(rows_.size());
    if (from < 0 || from >= n || to < 0 || to >= n || from == to) return;
    // Qt names the destination as the row before which the moved row lands
    if (!beginMoveRows({}, from, from, {}, to > from ? to + 1 : to)) return;
    ++stand_;
    GridZeile moved = std::move(rows_[size_t(from)]);
    rows_.erase(rows_.begin() + from);
    rows_.insert(rows_.begin() + to, std::move(moved));
    endMoveRows();
}

QStringList StringGridModel::rowCells(int row) const {
    QStringList cells;
    if (row < 0 || row >= int(rows_.size())) return cells;
    const GridZeile& r = rows_[size_t(row)];
    const int n = r.anzahl();
    cells.reserve(n);
    for (int c = 0; c < n; ++c) cells << cell(c, row);
    return cells;
}

void StringGridModel::setRowCells(int row, const QStringList& cells) {
    if (row < 0 || row >= int(rows_.size())) return;
    ++stand_;
    GridZeile& r = rows_[size_t(row)];
    const int n = qMin(int(cells.size()), cols_);
    r.erste = n > 0 ? ZelleKompakt(cells[0]) : QByteArray();
    r.weitere.clear();
    r.weitere.reserve(qMax(0, n - 1));
    for (int c = 1; c < n; ++c) r.weitere << ZelleKompakt(cells[c]);
    if (cols_ > 0 && !updating_) emit dataChanged(index(row, 0), index(row, cols_ - 1), {Qt::DisplayRole});
}

void StringGridModel::permuteRows(int von, const std::vector<int>& folge) {
    const size_t n = folge.size();
    if (von < 0 || size_t(von) + n > rows_.size() || n == 0) return;
    ++stand_;
    std::vector<GridZeile> alt(n);
    for (size_t j = 0; j < n; ++j) alt[j] = std::move(rows_[size_t(von) + j]);
    for (size_t j = 0; j < n; ++j) rows_[size_t(von) + j] = std::move(alt[size_t(folge[j])]);
    if (cols_ > 0 && !updating_) emit dataChanged(index(von, 0), index(von + int(n) - 1, cols_ - 1), {Qt::DisplayRole});
}

void StringGridModel::refreshAll() {
    if (!rows_.empty() && cols_ > 0) emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, cols_ - 1));
}

// ---- delegate

StringGridDelegate::StringGridDelegate(TStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

void StringGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int col = index.column(), row = index.row();
    const bool selected = option.state & QStyle::State_Selected;
    if (grid_->DefaultDrawing) {
        if (grid_->isFixed(col, row)) {
            painter->fillRect(option.rect, toQColor(clBtnFace));
            painter->setPen(toQColor(clGray));
            painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
            painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
            painter->setPen(toQColor(clWindowText));
            painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              grid_->model_->cell(col, row));
        } else {
            QStyledItemDelegate::paint(painter, option, index);
        }
    }
    if (grid_->OnDrawCell) {
        painter->save();
        painter->setClipRect(option.rect);
        grid_->OnDrawCell(col, row, painter, option.rect, selected);
        painter->restore();
    }
}

QWidget* StringGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* zeile = qobject_cast<QLineEdit*>(w)) zeile->setMaxLength(std::numeric_limits<int>::max());
    return w;
}

// ---- grid

TStringGrid::TStringGrid(QWidget* parent, int colCount, int rowCount)
    : Component<QTableView>(parent), model_(new StringGridModel(this)) {
    setModel(model_);
    setItemDelegate(new StringGridDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setDefaultSectionSize(defaultColWidth_);
    verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // every change of a row's height or of the rows (hiding a row resizes it)
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this] { ++kopfStand_; });
    connect(verticalHeader(), &QHeaderView::sectionCountChanged, this, [this] { ++kopfStand_; });
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // whole rows and columns per step, as the familiar grid scrolls
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    model_->setColCount(colCount);
    model_->setRowCount(rowCount);
    auto topLeft = [this] {
        if (OnTopLeftChanged) OnTopLeftChanged(this);
    };
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, topLeft);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, topLeft);
}

QString TStringGrid::Cells(int col, int row) const { return model_->cell(col, row); }

void TStringGrid::setCell(int col, int row, const QString& text) { model_->setCell(col, row, text); }

QStringList TStringGrid::RowCells(int row) const {
    return row >= 0 && row < RowCount() ? model_->rowCells(row) : QStringList();
}

void TStringGrid::setRowCells(int row, const QStringList& cells) { model_->setRowCells(row, cells); }

void TStringGrid::setColCount(int n) { model_->setColCount(n); }

void TStringGrid::setRowCount(int n) { model_->setRowCount(n); }

void TStringGrid::InsertRow(int at) { model_->insertRow(at); }

void TStringGrid::DeleteRow(int at) { model_->removeRow(at); }

void TStringGrid::MoveRow(int from, int to) { model_->moveRow(from, to); }

void TStringGrid::setFixedRows(int n) {
    fixedRows_ = qMax(0, n);
    updateGeometries();
    viewport()->update();
}

void TStringGrid::setFixedCols(int n) {
    fixedCols_ = qMax(0, n);
    updateGeometries();
    viewport()->update();
}

int TStringGrid::ColWidths(int col) const {
    if (col < 0 || col >= ColCount() || horizontalHeader()->isSectionHidden(col)) return 0;
    return horizontalHeader()->sectionSize(col);
}

void TStringGrid::setColWidth(int col, int width) {
    if (col < 0 || col >= ColCount()) return;
    QHeaderView* h = horizontalHeader();
    if (width <= 0) {
        h->setSectionHidden(col, true);
        return;
    }
    if (h->isSectionHidden(col)) h->setSectionHidden(col, false);
    if (h->sectionSize(col) != width) h->resizeSection(col, width);
}

int TStringGrid::RowHeights(int row) const {
    if (row < 0 || row >= RowCount() || verticalHeader()->isSectionHidden(row)) return 0;
    return verticalHeader()->sectionSize(row);
}

void TStringGrid::setRowHeight(int row, int height) {
    if (row < 0 || row >= RowCount()) return;
    QHeaderView* h = verticalHeader();
    // the row header is never shown; with its updates off a resize skips the header's
    // own repaint arithmetic, which costs O(rows) per call (the table repaints by itself)
    const bool quiet = h->updatesEnabled();
    if (quiet) h->setUpdatesEnabled(false);
    struct Restore {
        QHeaderView* h;
        bool on;
        ~Restore() {
            if (on) h->setUpdatesEnabled(true);
        }
    } restore{h, quiet};
    if (height <= 0) {
        if (!h->isSectionHidden(row)) h->setSectionHidden(row, true);
        return;
    }
    if (h->isSectionHidden(row)) h->setSectionHidden(row, false);
    if (h->sectionSize(row) != height) h->resizeSection(row, height);
}

void TStringGrid::setDefaultRowHeight(int h) {
    defaultRowHeight_ = qMax(1, h);
    verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
}

void TStringGrid::setDefaultColWidth(int w) {
    defaultColWidth_ = qMax(1, w);
    horizontalHeader()->setDefaultSectionSize(defaultColWidth_);
}

int TStringGrid::Row() const {
    QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : qMin(fixedRows_, qMax(0, RowCount() - 1));
}

int TStringGrid::Col() const {
    QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : qMin(fixedCols_, qMax(0, ColCount() - 1));
}

void TStringGrid::setRow(int row) { setCurrent(Col(), row); }

void TStringGrid::setCol(int col) { setCurrent(col, Row()); }

void TStringGrid::setCurrent(int col, int row) {
    if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount()) return;
    QModelIndex cur = currentIndex();
    if (cur.isValid() && cur.row() == row && cur.column() == col) return;
    if (OnSelectCell) {
        bool can = true;
        OnSelectCell(col, row, can);
        if (!can) return;
    }
    QItemSelectionModel::SelectionFlags how = QItemSelectionModel::ClearAndSelect;
    if (RowSelect()) how |= QItemSelectionModel::Rows;
    selectionModel()->setCurrentIndex(model_->index(row, col), how);
}

TGridRect TStringGrid::Selection() const {
    const QItemSelection sel = selectionModel()->selection();
    if (sel.isEmpty()) return {Col(), Row(), Col(), Row()};
    TGridRect r{INT_MAX, INT_MAX, -1, -1};
    for (const QItemSelectionRange& range : sel) {
        r.Left = qMin(r.Left, range.left());
        r.Top = qMin(r.Top, range.top());
        r.Right = qMax(r.Right, range.right());
        r.Bottom = qMax(r.Bottom, range.bottom());
    }
    return r;
}

void TStringGrid::setSelection(const TGridRect& r) {
    if (RowCount() == 0 || ColCount() == 0) return;
    auto clampCol = [this](int c) { return qBound(0, c, ColCount() - 1); };
    auto clampRow = [this](int v) { return qBound(0, v, RowCount() - 1); };
    QModelIndex tl = model_->index(clampRow(r.Top), clampCol(r.Left));
    QModelIndex br = model_->index(clampRow(r.Bottom), clampCol(r.Right));
    selectionModel()->setCurrentIndex(tl, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(tl, br), QItemSelectionModel::ClearAndSelect);
}

void TStringGrid::setRowSelect(bool on) {
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void TStringGrid::setEditing(bool on) {
    editing_ = on;
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed
                       : QAbstractItemView::NoEditTriggers);
}

QItemSelectionModel::SelectionFlags TStringGrid::selectionCommand(const QModelIndex& index, const QEvent* event) const {
    if (index.isValid() && isFixed(index.column(), index.row())) return QItemSelectionModel::NoUpdate;
    return QTableView::selectionCommand(index, event);
}

void TStringGrid::mousePressEvent(QMouseEvent* e) {
    QModelIndex i = indexAt(e->position().toPoint());
    if (i.isValid() && (isFixed(i.column(), i.row()) || !allowMove(i))) {
        // fixed cells and refused cells do not become current; the handlers still see the press
        if (OnMouseDown) OnMouseDown(this, e->button(), e->modifiers(), int(e->position().x()), int(e->position().y()));
        e->accept();
        return;
    }
    Component<QTableView>::mousePressEvent(e);
}

QModelIndex TStringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    QModelIndex next = QTableView::moveCursor(action, modifiers);
    if (!next.isValid() || next == currentIndex()) return next;
    if (isFixed(next.column(), next.row()) || !allowMove(next)) return currentIndex();
    return next;
}

bool TStringGrid::allowMove(const QModelIndex& to) const {
    QModelIndex cur = currentIndex();
    if (!OnSelectCell || (cur.isValid() && cur == to)) return true;
    bool can = true;
    OnSelectCell(to.column(), to.row(), can);
    return can;
}

}  // namespace vcl

// liste:
namespace vcl {

void TStringGrid::setRowHeights(const std::vector<int>& heights) {
    QHeaderView* h = verticalHeader();
    const int n = qMin(int(heights.size()), RowCount());
    const bool alle = int(heights.size()) == RowCount();
    if (alle && hoehenStand_ == kopfStand_ && hoehen_ == heights) return;
    // the view learns about each resized row through the header's signals and
    // queues it; for a whole list one geometry update at the end does the same
    const bool blockiert = h->blockSignals(true);
    const bool aktiv = h->updatesEnabled();
    h->setUpdatesEnabled(false);
    for (int row = 0; row < n; ++row) {
        const int height = heights[size_t(row)];
        if (height <= 0) {
            if (!h->isSectionHidden(row)) h->setSectionHidden(row, true);
            continue;
        }
        if (h->isSectionHidden(row)) h->setSectionHidden(row, false);
        if (h->sectionSize(row) != height) h->resizeSection(row, height);
    }
    h->setUpdatesEnabled(aktiv);
    h->blockSignals(blockiert);
    if (alle) {
        hoehen_ = heights;
        hoehenStand_ = kopfStand_;
    } else {
        hoehen_.clear();
    }
    updateGeometries();
    viewport()->update();
}

// gitter: wheel handlers, the release of a double click and column sizing.

namespace {

// Drags a column border within the fixed rows; everything else passes through.
class ColSizer : public QObject {
public:
    explicit ColSizer(TStringGrid* grid) : QObject(grid), grid_(grid) { grid->viewport()->installEventFilter(this); }
    ~ColSizer() override {
        if (cursorSet_) grid_->viewport()->unsetCursor();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != grid_->viewport()) return false;
        switch (event->type()) {
            case QEvent::MouseButtonPress: {
                auto* e = static_cast<QMouseEvent*>(event);
                const QPoint p = e->position().toPoint();
                const int col = e->button() == Qt::LeftButton && inFixedRows(p.y()) ? grid_->ColBorderAt(p.x()) : -1;
                if (col < 0) return false;
                dragCol_ = col;
                startX_ = p.x();
                startWidth_ = grid_->ColWidths(col);
                return true;
            }
            case QEvent::MouseMove: {
                auto* e = static_cast<QMouseEvent*>(event);
                const QPoint p = e->position().toPoint();
                if (dragCol_ >= 0) {
                    grid_->setColWidth(dragCol_, qMax(2, startWidth_ + p.x() - startX_));
                    return true;
                }
                const bool border = inFixedRows(p.y()) && grid_->ColBorderAt(p.x()) >= 0;
                if (border != cursorSet_) {
                    if (border)
                        grid_->viewport()->setCursor(Qt::SplitHCursor);
                    else
                        grid_->viewport()->unsetCursor();
                    cursorSet_ = border;
                }
                return false;
            }
            case QEvent::MouseButtonRelease:
                if (dragCol_ < 0) return false;
                dragCol_ = -1;
                return true;
            default: return false;
        }
    }

private:
    bool inFixedRows(int y) const {
        const int row = grid_->RowAt(y);
        return row >= 0 && row < grid_->FixedRows();
    }

    TStringGrid* grid_;
    int dragCol_ = -1;
    int startX_ = 0;
    int startWidth_ = 0;
    bool cursorSet_ = false;
};

}  // namespace

void TStringGrid::setColSizing(bool on) {
    if (on == ColSizing()) return;
    if (on) {
        colSizer_ = new ColSizer(this);
    } else {
        delete colSizer_;
        colSizer_ = nullptr;
    }
}

int TStringGrid::ColBorderAt(int x) const {
    int col = ColAt(x);
    if (col < 0) return -1;
    const int left = colLeft(col);
    if (left + columnWidth(col) - x <= 3) return col;
    if (x - left > 3) return -1;
    // the left edge of this column is the right border of the previous shown one
    for (--col; col >= 0; --col)
        if (!horizontalHeader()->isSectionHidden(col) && columnWidth(col) > 0) return col;
    return -1;
}

void TStringGrid::wheelEvent(QWheelEvent* e) {
    const int dy = e->angleDelta().y();
    const WheelHandler& handler = dy < 0 ? OnMouseWheelDown : OnMouseWheelUp;
    if (dy != 0 && handler) {
        bool handled = false;
        handler(this, e->modifiers(), e->position().toPoint(), handled);
        if (handled) {
            e->accept();
            return;
        }
    }
    Component<QTableView>::wheelEvent(e);
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    doubleClickRelease_ = true;
    Component<QTableView>::mouseDoubleClickEvent(e);
}

void TStringGrid::mouseReleaseEvent(QMouseEvent* e) {
    Component<QTableView>::mouseReleaseEvent(e);
    doubleClickRelease_ = false;
}

}  // namespace vcl
