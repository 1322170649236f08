/*
 * Runs a grid of strings on QTableView: the model stores the cells as compact bytes, the delegate
 * paints and edits them, and the grid maps its calls for rows, columns, sizes and selection onto
 * the view and its headers. Cell writes go through the model, which counts changes in stand_ and
 * tells the view unless updates are held back. Presses and cursor keys are checked against the
 * fixed cells and OnSelectCell before the current cell moves. Row heights set as a whole list are
 * remembered, so the next list touches only rows that differ. An event filter on the viewport
 * handles the dragging of column borders.
 */
#include "platform/components_grids.h"
#include "platform/components_grids_ansicht.h"

#include "platform/components_graphics.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace vcl {

// ---- model

StringGridModel::StringGridModel(TStringGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

// Column 0 lives in erste_, one entry per row; column c of the others sits at c - 1 in the row's
// list in weitere_. weitere_ may have fewer rows than erste_, and a row's list may end before the
// last column. A cell that is not stored gives nullptr, which the callers turn into empty bytes.
const QByteArray* StringGridModel::zelle(int col, int row) const {
    if (row < 0 || row >= int(erste_.size()) || col < 0) return nullptr;
    if (col == 0) return &erste_[size_t(row)];
    if (size_t(row) >= weitere_.size()) return nullptr;
    const QList<QByteArray>& w = weitere_[size_t(row)];
    return col - 1 < w.size() ? &w[col - 1] : nullptr;
}

// Grows weitere_ just far enough to contain the row. Don't keep the reference across another call,
// which may move the lists.
QList<QByteArray>& StringGridModel::weitere(int row) {
    if (weitere_.size() <= size_t(row)) weitere_.resize(size_t(row) + 1);
    return weitere_[size_t(row)];
}

// A view onto the stored bytes without a copy, so it must not outlive the next change to the cell
// or the rows. cellKompakt returns a value that can be kept.
QByteArrayView StringGridModel::cellBytes(int col, int row) const {
    const QByteArray* z = zelle(col, row);
    return z ? QByteArrayView(*z) : QByteArrayView();
}

QByteArray StringGridModel::cellKompakt(int col, int row) const {
    const QByteArray* z = zelle(col, row);
    return z ? *z : QByteArray();
}

void StringGridModel::setCell(int col, int row, const QString& text) {
    if (row < 0 || row >= rowCount() || col < 0 || col >= cols_) return;
    zelleSetzen(col, row, ZelleKompakt(text));
}

void StringGridModel::setCellBytes(int col, int row, const QByteArray& kompakt) {
    if (row < 0 || row >= rowCount() || col < 0 || col >= cols_) return;
    zelleSetzen(col, row, kompakt);
}

// Swaps in a whole first column and hands back the old one. A wrong size throws before anything
// has changed. Row 0 keeps its text: it is copied into the new column before the swap, so the
// returned column holds it too. No dataChanged is sent, so a visible grid needs refreshAll() or
// the like afterwards.
std::vector<QByteArray> StringGridModel::ersteSpalteTauschen(std::vector<QByteArray>&& spalte) {
    if (spalte.size() != erste_.size()) throw std::invalid_argument("ersteSpalteTauschen: row count differs");
    ++stand_;
    if (!spalte.empty()) spalte[0] = erste_[0];
    spalte.swap(erste_);
    return std::move(spalte);
}

// The callers have checked col and row. Clearing a cell beyond column 0 that is not stored
// allocates nothing and leaves stand_ alone. While the view is not told, writing the same bytes to
// a stored cell still raises stand_, so a new stand_ doesn't prove that the content differs.
void StringGridModel::zelleSetzen(int col, int row, const QByteArray& kompakt) {
    // the old bytes are compared only to spare the view a needless repaint: a
    // whole list written while the view is not told is not read twice
    const bool melden = !updating_ && !signalsBlocked();
    if (col == 0) {
        QByteArray& erste = erste_[size_t(row)];
        if (melden && erste == kompakt) return;
        ++stand_;
        erste = kompakt;
    } else {
        if (kompakt.isEmpty() && size_t(row) >= weitere_.size()) return;
        QList<QByteArray>& w = weitere(row);
        if (col - 1 >= w.size()) {
            if (kompakt.isEmpty()) return;
            // grow geometrically, but never past the column count, so rows stay compact
            if (w.capacity() < col) w.reserve(qMin(cols_ - 1, qMax(col, int(w.size()) * 2 + 1)));
            // Column col is entry col - 1, so the list needs col entries; the skipped ones are
            // empty. With 10 columns and an empty list, writing column 4 reserves min(9, max(4,
            // 1)) = 4. Writing column 5 next then reserves min(9, max(5, 9)) = 9, enough for the
            // whole row.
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

// Takes the text from the cell editor. OnSetEditText runs after the text is in the model, so the
// handler can read it there, and it also runs when the text is unchanged.
bool StringGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    QString text = value.toString();
    setCell(index.column(), index.row(), text);
    if (grid_->OnSetEditText) grid_->OnSetEditText(index.column(), index.row(), text);
    return true;
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Fixed cells can be neither selected nor edited, even while editing is on.
    if (grid_->isFixed(index.column(), index.row())) return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (grid_->editing_) f |= Qt::ItemIsEditable;
    return f;
}

void StringGridModel::setRowCount(int n) {
    n = qMax(0, n);
    int old = rowCount();
    if (n != old) ++stand_;
    if (n > old) {
        // Doubling keeps adding rows one by one cheap: at a capacity of 100, the 101st row
        // reserves 200. weitere_ is not grown here but on the first write to a further column.
        if (erste_.capacity() < size_t(n)) erste_.reserve(qMax(size_t(n), erste_.capacity() * 2));
        beginInsertRows({}, old, n - 1);
        erste_.resize(size_t(n));
        endInsertRows();
    } else if (n < old) {
        beginRemoveRows({}, n, old - 1);
        erste_.resize(size_t(n));
        // The lists of removed rows must go too, or rows added later would show their old cells.
        if (weitere_.size() > size_t(n)) weitere_.resize(size_t(n));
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
        for (QList<QByteArray>& w : weitere_) {
            // The list starts at column 1, so n columns leave n - 1 entries: going from 5 columns
            // to 3 cuts a list of 4 to 2 and leaves a list of 2 alone.
            if (w.size() > qMax(0, n - 1)) {
                w.resize(qMax(0, n - 1));
                ++stand_;
            }
        }
        // Column 0 is lost only when no column is left. Its texts are cleared instead of removed
        // because erste_ keeps one entry per row.
        if (n == 0)
            for (QByteArray& erste : erste_) {
                if (erste.isEmpty()) continue;
                erste.clear();
                ++stand_;
            }
        endRemoveColumns();
    }
}

// A position past the end appends. When the new row lies beyond weitere_, no row behind it has a
// list there, so nothing has to shift.
void StringGridModel::insertRow(int at) {
    at = qBound(0, at, rowCount());
    ++stand_;
    beginInsertRows({}, at, at);
    erste_.insert(erste_.begin() + at, QByteArray());
    if (size_t(at) < weitere_.size()) weitere_.insert(weitere_.begin() + at, QList<QByteArray>());
    endInsertRows();
}

void StringGridModel::removeRow(int at) {
    if (at < 0 || at >= rowCount()) return;
    ++stand_;
    beginRemoveRows({}, at, at);
    erste_.erase(erste_.begin() + at);
    if (size_t(at) < weitere_.size()) weitere_.erase(weitere_.begin() + at);
    endRemoveRows();
}

// `to` is the row's index after the move: in A B C D, moving 0 to 2 takes A out and inserts it at
// 2, giving B C A D, while Qt is told 3.
void StringGridModel::moveRow(int from, int to) {
    int n = rowCount();
    if (from < 0 || from >= n || to < 0 || to >= n || from == to) return;
    // Qt names the destination as the row before which the moved row lands
    if (!beginMoveRows({}, from, from, {}, to > from ? to + 1 : to)) return;
    ++stand_;
    const auto verschieben = [&](auto& spalte) {
        auto moved = std::move(spalte[size_t(from)]);
        spalte.erase(spalte.begin() + from);
        spalte.insert(spalte.begin() + to, std::move(moved));
    };
    verschieben(erste_);
    // If both rows lie past the end of weitere_, neither has further cells and there is nothing to
    // move. Otherwise it is first grown to include the larger index, since the erase and the
    // insert need both positions to exist.
    if (size_t(qMin(from, to)) < weitere_.size()) {
        weitere(qMax(from, to));
        verschieben(weitere_);
    }
    endMoveRows();
}

// Returns the cells only as far as they are stored, so the list may be shorter than the column
// count. Column 0 is included even when empty if the row has further cells; without any, an empty
// first cell gives an empty list.
QStringList StringGridModel::rowCells(int row) const {
    QStringList cells;
    if (row < 0 || row >= rowCount()) return cells;
    const int weitereZellen = size_t(row) < weitere_.size() ? int(weitere_[size_t(row)].size()) : 0;
    const int n = weitereZellen > 0 ? 1 + weitereZellen : (erste_[size_t(row)].isEmpty() ? 0 : 1);
    cells.reserve(n);
    for (int c = 0; c < n; ++c) cells << cell(c, row);
    return cells;
}

// Replaces the whole row: cells past the column count are dropped, and columns for which `cells`
// has no entry become empty.
void StringGridModel::setRowCells(int row, const QStringList& cells) {
    if (row < 0 || row >= rowCount()) return;
    ++stand_;
    const int n = qMin(int(cells.size()), cols_);
    erste_[size_t(row)] = n > 0 ? ZelleKompakt(cells[0]) : QByteArray();
    // A row with only a first cell needs no list, but one that exists must still be cleared of its
    // old cells.
    if (n > 1 || size_t(row) < weitere_.size()) {
        QList<QByteArray>& w = weitere(row);
        w.clear();
        w.reserve(qMax(0, n - 1));
        for (int c = 1; c < n; ++c) w << ZelleKompakt(cells[c]);
    }
    if (cols_ > 0 && !updating_) emit dataChanged(index(row, 0), index(row, cols_ - 1), {Qt::DisplayRole});
}

// Row von + j receives what stood in row von + folge[j]: with von 1 and folge {2, 0, 1}, row 1
// gets old row 3, row 2 old row 1 and row 3 old row 2. folge must hold each number from 0 to n - 1
// once; this is not checked. The view is told of changed data, not of moved rows, so the current
// cell and the row heights stay at their positions.
void StringGridModel::permuteRows(int von, const std::vector<int>& folge) {
    const size_t n = folge.size();
    if (von < 0 || size_t(von) + n > erste_.size() || n == 0) return;
    ++stand_;
    const auto ordnen = [&](auto& spalte) {
        // All entries are moved out first, because writing in place would overwrite rows that are
        // still to be read.
        std::vector<std::remove_reference_t<decltype(spalte[0])>> alt(n);
        for (size_t j = 0; j < n; ++j) alt[j] = std::move(spalte[size_t(von) + j]);
        for (size_t j = 0; j < n; ++j) spalte[size_t(von) + j] = std::move(alt[size_t(folge[j])]);
    };
    ordnen(erste_);
    if (size_t(von) < weitere_.size()) {
        weitere(von + int(n) - 1);
        ordnen(weitere_);
    }
    if (cols_ > 0 && !updating_) emit dataChanged(index(von, 0), index(von + int(n) - 1, cols_ - 1), {Qt::DisplayRole});
}

// Makes the view read the cells again after writes it was not told of. No roles are named, which
// Qt takes as a change of all of them.
void StringGridModel::refreshAll() {
    if (!erste_.empty() && cols_ > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, cols_ - 1));
}

// ---- delegate

StringGridDelegate::StringGridDelegate(TStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

// With DefaultDrawing on, OnDrawCell paints over the finished cell; with it off, the handler alone
// fills it.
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
        // Clipping keeps the handler's drawing out of the neighbouring cells, and save and restore
        // keep its pen, font and clip from reaching the cells painted next.
        painter->save();
        painter->setClipRect(option.rect);
        grid_->OnDrawCell(col, row, painter, option.rect, selected);
        painter->restore();
    }
}

QWidget* StringGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
    // QLineEdit holds 32767 characters by default; a longer cell would be cut on opening the
    // editor and stored shortened.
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
    // Qt raises a section's size to this minimum, so without the 0 narrow columns, such as the 2
    // pixels a border drag allows, could not be set.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setDefaultSectionSize(defaultColWidth_);
    verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // every change of a row's height or of the rows (hiding a row resizes it)
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row) { zeileGeaendert(row); });
    // Added or removed rows shift the indexes, so the remembered heights no longer belong to the
    // same rows and the next setRowHeights must apply its whole list.
    connect(verticalHeader(), &QHeaderView::sectionCountChanged, this, [this] { alleGeaendert_ = true; });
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

// A width of 0 or less hides the column, for which ColWidths then reports 0; a later positive
// width shows it again.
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
    // Turns the header's updates on again on each way out, but only if they were on before. Its
    // signals stay active throughout, so zeileGeaendert notes the row, unlike in hoehenAnwenden.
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

// Without a current cell this is the first row below the fixed ones, limited to the last row: with
// one fixed row it is 1, but 0 if the grid has only that row. An empty grid also gives 0. Col()
// works the same way.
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

// Positions outside the grid are ignored, and the cell that is already current returns before
// OnSelectCell is asked.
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
    // The selection model is called directly and doesn't know the view's selection behaviour, so
    // whole rows have to be requested here.
    if (RowSelect()) how |= QItemSelectionModel::Rows;
    selectionModel()->setCurrentIndex(model_->index(row, col), how);
}

// Gives the smallest rectangle around all selected ranges, or the current cell when nothing is
// selected. The start values lose every comparison, so the first range sets all four edges.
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

// Corners outside the grid are clamped to its edge. Unlike setCurrent, this doesn't ask
// OnSelectCell.
void TStringGrid::setSelection(const TGridRect& r) {
    if (RowCount() == 0 || ColCount() == 0) return;
    auto clampCol = [this](int c) { return qBound(0, c, ColCount() - 1); };
    auto clampRow = [this](int v) { return qBound(0, v, RowCount() - 1); };
    QModelIndex tl = model_->index(clampRow(r.Top), clampCol(r.Left));
    QModelIndex br = model_->index(clampRow(r.Bottom), clampCol(r.Right));
    // NoUpdate moves only the current cell, leaving the selection to the next call.
    selectionModel()->setCurrentIndex(tl, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(tl, br), QItemSelectionModel::ClearAndSelect);
}

void TStringGrid::setRowSelect(bool on) {
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

// Editing needs both parts: the triggers open the editor, and editing_ makes flags() report the
// cells as editable.
void TStringGrid::setEditing(bool on) {
    editing_ = on;
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed
                       : QAbstractItemView::NoEditTriggers);
}

// NoUpdate leaves the selection standing when the mouse acts on a fixed cell, where the view's own
// choice could clear it.
QItemSelectionModel::SelectionFlags TStringGrid::selectionCommand(const QModelIndex& index, const QEvent* event) const {
    if (index.isValid() && isFixed(index.column(), index.row())) return QItemSelectionModel::NoUpdate;
    return QTableView::selectionCommand(index, event);
}

void TStringGrid::mousePressEvent(QMouseEvent* e) {
    QModelIndex i = indexAt(e->position().toPoint());
    // Decided anew at each press and kept for mouseMoveEvent. A press beside all cells has no
    // valid index and goes on to the base class.
    druckAbgelehnt_ = i.isValid() && (isFixed(i.column(), i.row()) || !allowMove(i));
    if (druckAbgelehnt_) {
        // fixed cells and refused cells do not become current; the handlers still see the press
        if (OnMouseDown) OnMouseDown(this, e->button(), e->modifiers(), int(e->position().x()), int(e->position().y()));
        e->accept();
        return;
    }
    Component<QTableView>::mousePressEvent(e);
}

void TStringGrid::mouseMoveEvent(QMouseEvent* e) {
    // After a refused press, a move with the button down is no drag selection: the
    // view would make the cell under the pointer current without asking OnSelectCell.
    // Such a move also comes when a release that waited in the window's queue is
    // handed on after the pointer went on to the next click.
    if (druckAbgelehnt_ && (e->buttons() & Qt::LeftButton)) {
        if (OnMouseMove) OnMouseMove(this, e->modifiers(), int(e->position().x()), int(e->position().y()));
        e->accept();
        return;
    }
    Component<QTableView>::mouseMoveEvent(e);
}

// Returning the current index keeps the cursor in place, so a key that leads to a fixed or refused
// cell does nothing; it doesn't skip to the next permitted cell.
QModelIndex TStringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    QModelIndex next = QTableView::moveCursor(action, modifiers);
    if (!next.isValid() || next == currentIndex()) return next;
    if (isFixed(next.column(), next.row()) || !allowMove(next)) return currentIndex();
    return next;
}

// Without a handler, or when the target is already current, the move is allowed without asking.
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

// Collects rows whose height changed after the last whole list. A row may be listed twice, which
// costs little, as setting a height that already stands does nothing. The 65th entry sets
// alleGeaendert_ instead, and from then on nothing more is collected.
void TStringGrid::zeileGeaendert(int row) {
    // more rows than a user changes by hand between two status views
    constexpr size_t kEinzelnHoechstens = 64;
    if (alleGeaendert_) return;
    if (geaenderteZeilen_.size() < kEinzelnHoechstens)
        geaenderteZeilen_.push_back(row);
    else
        alleGeaendert_ = true;
}

// hoehen_ holds the last complete list, and geaenderteZeilen_ the rows resized since. If both
// still fit the grid, only those rows and the entries that differ from hoehen_ are set; otherwise
// every given height is. A list that doesn't match the row count is applied as far as it goes but
// not remembered, so the next call starts from scratch.
void TStringGrid::setRowHeights(const std::vector<int>& heights) {
    const int n = qMin(int(heights.size()), RowCount());
    const bool alle = int(heights.size()) == RowCount();
    // the heights set last still stand but for the rows changed since
    const bool bekannt = alle && !alleGeaendert_ && hoehen_.size() == heights.size();
    if (!bekannt) hoehen_.clear();
    hoehenAnwenden([&](const auto& setzen) {
        if (!bekannt) {
            for (int row = 0; row < n; ++row) setzen(row, heights[size_t(row)]);
            return true;
        }
        bool geaendert = false;
        // These rows need their own pass: if a row was set to 20, was then resized to 40 and the
        // new list says 20 again, the comparison with hoehen_ finds no difference.
        for (int row : geaenderteZeilen_)
            if (row >= 0 && row < n) geaendert = setzen(row, heights[size_t(row)]) || geaendert;
        for (int row = 0; row < n; ++row)
            if (heights[size_t(row)] != hoehen_[size_t(row)]) {
                geaendert = setzen(row, heights[size_t(row)]) || geaendert;
                hoehen_[size_t(row)] = heights[size_t(row)];
            }
        return geaendert;
    });
    alleGeaendert_ = !alle;
    if (alle && !bekannt) hoehen_ = heights;
    static quint64 naechsterStand = 0;
    // The counter is shared by all grids and rises on each call, even if no height changed, so two
    // calls don't leave the same number behind.
    hoehenStand_ = ++naechsterStand;
}

// Puts rows resized since the last setRowHeights back to their remembered heights. False means
// that there is no list matching the present rows, so the caller has to supply the heights again.
bool TStringGrid::ZeilenHoehenErneuern() {
    if (alleGeaendert_ || int(hoehen_.size()) != RowCount()) return false;
    if (geaenderteZeilen_.empty()) return true;
    hoehenAnwenden([&](const auto& setzen) {
        bool geaendert = false;
        for (int row : geaenderteZeilen_)
            if (row >= 0 && size_t(row) < hoehen_.size()) geaendert = setzen(row, hoehen_[size_t(row)]) || geaendert;
        return geaendert;
    });
    return true;
}

// Runs `arbeit` with a function that sets one row's height and tells whether the section changed;
// `arbeit` in turn returns whether anything did. With the header's signals blocked, zeileGeaendert
// adds nothing to geaenderteZeilen_ while `arbeit` walks through it. The view hears nothing
// either, hence the geometry update and repaint at the end.
template <typename Arbeit>
void TStringGrid::hoehenAnwenden(const Arbeit& arbeit) {
    QHeaderView* h = verticalHeader();
    // the view learns about each resized row through the header's signals and
    // queues it; for a whole list one geometry update at the end does the same
    const bool blockiert = h->blockSignals(true);
    const bool aktiv = h->updatesEnabled();
    h->setUpdatesEnabled(false);
    // whether the row's section changed
    const auto setzen = [h](int row, int height) {
        if (height <= 0) {
            if (h->isSectionHidden(row)) return false;
            h->setSectionHidden(row, true);
            return true;
        }
        if (h->isSectionHidden(row)) {
            h->setSectionHidden(row, false);
            if (h->sectionSize(row) != height) h->resizeSection(row, height);
            return true;
        }
        if (h->sectionSize(row) == height) return false;
        h->resizeSection(row, height);
        return true;
    };
    const bool geaendert = arbeit(setzen);
    h->setUpdatesEnabled(aktiv);
    h->blockSignals(blockiert);
    // The listed rows have their intended heights again, so collecting starts over, even when
    // nothing had to be changed.
    geaenderteZeilen_.clear();
    if (!geaendert) return;
    updateGeometries();
    viewport()->update();
}

// gitter: wheel handlers, the release of a double click and column sizing.

namespace {

// Drags a column border within the fixed rows; everything else passes through.
class ColSizer : public QObject {
public:
    // The filter sits on the viewport and so sees mouse events before the grid's own handlers.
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
                // The press ends here: the grid neither selects a cell nor runs OnMouseDown. The
                // release that ends the drag is kept back in the same way.
                return true;
            }
            case QEvent::MouseMove: {
                auto* e = static_cast<QMouseEvent*>(event);
                const QPoint p = e->position().toPoint();
                if (dragCol_ >= 0) {
                    // Measured from the start of the drag: a column 80 wide gripped at x 100
                    // becomes 110 wide at x 130. At x 10 the sum is -10 and the width stays at 2,
                    // because 0 would hide the column in the middle of the drag.
                    grid_->setColWidth(dragCol_, qMax(2, startWidth_ + p.x() - startX_));
                    return true;
                }
                const bool border = inFixedRows(p.y()) && grid_->ColBorderAt(p.x()) >= 0;
                // The cursor is touched only when the pointer reaches or leaves a border, and the
                // move itself still goes on to the grid.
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
        // Qt drops a deleted object from the event filters, so nothing needs to be uninstalled.
        delete colSizer_;
        colSizer_ = nullptr;
    }
}

// Finds the column whose right border lies near x. For a column from 100 with width 50, x from 147
// gives this column, x from 100 to 103 the previous shown one, and x between them -1. The right
// border is tested first, so a column only 2 wide gives itself and can be dragged wider again.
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

// The sign of the vertical turn picks the handler. If it leaves `handled` false, the view scrolls
// as usual; a purely horizontal turn asks neither handler.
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
    const QModelIndex i = indexAt(e->position().toPoint());
    // A row's fixed cells (its number) belong to the row, but a press there moves
    // nothing: the double click makes the row current before its handler reads Row().
    if (i.isValid() && i.row() >= fixedRows_ && i.column() < fixedCols_ && i.row() != Row()) {
        // Keeps the current column unless that is a fixed one; then the first shown column after
        // the fixed ones is used. If there is none, col stays below fixedCols_ and the row is not
        // changed.
        int col = Col();
        for (int c = fixedCols_; col < fixedCols_ && c < ColCount(); ++c)
            if (!horizontalHeader()->isSectionHidden(c) && columnWidth(c) > 0) col = c;
        if (col >= fixedCols_) setCurrent(col, i.row());
    }
    // the view's own handling may still make the cell under the pointer current
    QTableView::mouseDoubleClickEvent(e);
    // Looked up again because the handling above may have moved the cells under the pointer.
    // doubleClickBeside_ tells code called from OnDblClick that the pointer is not on the current
    // cell, as after a refused move; the fixed cells of the current row count as on it. It is set
    // only while the handler runs.
    const QModelIndex jetzt = indexAt(e->position().toPoint());
    doubleClickBeside_ = !(jetzt.isValid() && jetzt.row() == Row() && jetzt.row() >= fixedRows_ &&
                           (jetzt.column() < fixedCols_ || jetzt.column() == Col()));
    if (OnDblClick) OnDblClick(this);
    doubleClickBeside_ = false;
}

void TStringGrid::mouseReleaseEvent(QMouseEvent* e) {
    Component<QTableView>::mouseReleaseEvent(e);
    // Cleared last, so that code run during the base class's handling can still tell that this
    // release belongs to a double click.
    doubleClickRelease_ = false;
}

}  // namespace vcl
