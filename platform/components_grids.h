#pragma once
// The string grid: a table view over a compact model (per row the cells as far
// as written, each in the 8-bit form of gridzelle.h), addressed Cells(col, row). A row of height 0 is
// hidden. Fixed rows and columns are drawn in the button colour and cannot be
// selected. Owner drawing goes through OnDrawCell, called by a delegate for the
// visible cells only.

#include "platform/component.h"
#include "platform/gridzelle.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <memory>
#include <optional>
#include <vector>

namespace vcl {

class TStringGrid;

// A rectangle of cells, inclusive.
struct TGridRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TGridRect&) const = default;
};

// Compact cell storage; rows hold only as many cells as were written.
class StringGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit StringGridModel(TStringGrid* grid);

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(erste_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cols_; }
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    QString cell(int col, int row) const { return ZelleText(cellBytes(col, row)); }
    void setCell(int col, int row, const QString& text);
    // A cell in its compact form: loops over many rows decode it into a buffer
    // of their own (ZelleLesen) or hand it on to another grid unchanged.
    QByteArrayView cellBytes(int col, int row) const;
    QStringView cellView(int col, int row, QString& puffer) const { return ZelleLesen(cellBytes(col, row), puffer); }
    // The compact form itself, shared (no bytes copied) with the grid it goes to.
    QByteArray cellKompakt(int col, int row) const;
    void setCellBytes(int col, int row, const QByteArray& kompakt);
    // Column 0 of the rows 1 .. takes the cells of `spalte` (one for each row,
    // the first left for the titles, which stay) as they are, no cell moved or
    // copied (a whole list read); returns the cells it held, for the caller to
    // free where it suits. The view is not told: refreshAll once after.
    std::vector<QByteArray> ersteSpalteTauschen(std::vector<QByteArray>&& spalte);
    void setRowCount(int n);
    void setColCount(int n);
    void insertRow(int at);
    void removeRow(int at);
    void moveRow(int from, int to);
    QStringList rowCells(int row) const;
    void setRowCells(int row, const QStringList& cells);
    // Rows von .. von + folge.size() - 1 become the rows von + folge[j]: a sort
    // moves the rows themselves, no text is copied.
    void permuteRows(int von, const std::vector<int>& folge);
    void reserve(int rows) { erste_.reserve(size_t(rows)); }
    // While updating, cell writes do not notify the view; the end repaints once.
    void beginUpdate() { ++updating_; }
    void endUpdate() {
        if (updating_ > 0 && --updating_ == 0) refreshAll();
    }
    // Tells the view that every cell may have changed.
    void refreshAll();
    // Rises with every change of the rows or their cells, so that a result worked
    // out from the rows earlier is used only while it still describes them.
    quint64 stand() const { return stand_; }

private:
    void zelleSetzen(int col, int row, const QByteArray& kompakt);
    // the stored cell, or null outside the rows and the cells written
    const QByteArray* zelle(int col, int row) const;
    // the further cells of `row`, made room for
    QList<QByteArray>& weitere(int row);
    TStringGrid* grid_;
    // Column 0 on its own, so a list holding one record per row reaches its
    // text in one step and a whole list read takes its place in one; further
    // columns as far as written, for the rows up to the last that has any.
    std::vector<QByteArray> erste_;
    std::vector<QList<QByteArray>> weitere_;
    int cols_ = 0;
    int updating_ = 0;
    quint64 stand_ = 0;
};

class StringGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit StringGridDelegate(TStringGrid* grid);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The grid's own editor takes a cell's whole text (no line-edit limit).
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    TStringGrid* grid_;
};

class TStringGrid : public Component<QTableView> {
    Q_OBJECT
public:
    explicit TStringGrid(QWidget* parent = nullptr, int colCount = 5, int rowCount = 5);
    ~TStringGrid() override;

    // Redraws every visible cell: owner-drawn cells may show more than their own text.
    void Repaint() { viewport()->update(); }
    // Redraws one row, all its cells: an owner-drawn row may show a written cell in others.
    void ZeileZeichnen(int row);
    // While held, the grid keeps showing what it showed and draws nothing, for a
    // list being filled again; going on draws the visible cells once: with
    // Zeichenstand only the rows in view whose drawing changed, else all of
    // them. Unlike hiding the grid, the window around it is not drawn again.
    // Holding a held grid changes nothing (components_grids_halten.cpp).
    void ZeichnenAnhalten();
    void ZeichnenFortsetzen();
    bool ZeichnenAngehalten() const { return !viewport()->updatesEnabled(); }
    // Everything besides the rows' cells, the layout and the selection that
    // owner drawing reads (its options, marks, search text), in any form that
    // compares equal exactly when it draws the same.
    std::function<QByteArray()> Zeichenstand;

    // Cells; reading outside the grid gives the empty text, writing outside is ignored.
    QString Cells(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    // All cells of a row (as stored: may be shorter than ColCount).
    QStringList RowCells(int row) const;
    void setRowCells(int row, const QStringList& cells);

    int ColCount() const { return model_->columnCount(); }
    void setColCount(int n);
    // Growing keeps every existing row; new rows are empty and of the default height.
    int RowCount() const { return model_->rowCount(); }
    void setRowCount(int n);
    void InsertRow(int at);
    void DeleteRow(int at);
    void MoveRow(int from, int to);
    void reserveRows(int n) { model_->reserve(n); }
    // Bulk cell writes between these two repaint once at the end (calls nest).
    void BeginUpdate() { model_->beginUpdate(); }
    void EndUpdate() { model_->endUpdate(); }

    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int n);
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int n);

    // Widths and heights; 0 hides the column or row.
    int ColWidths(int col) const;
    void setColWidth(int col, int width);
    int RowHeights(int row) const;
    void setRowHeight(int row, int height);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void setDefaultRowHeight(int h);
    int DefaultColWidth() const { return defaultColWidth_; }
    void setDefaultColWidth(int w);

    // Current cell.
    int Row() const;
    void setRow(int row);
    int Col() const;
    void setCol(int col);
    void setCurrent(int col, int row);
    TGridRect Selection() const;
    void setSelection(const TGridRect& r);
    // First visible scrollable row / column.
    int TopRow() const;
    void setTopRow(int row);
    int LeftCol() const;
    void setLeftCol(int col);
    int VisibleRowCount() const;

    // Cell under a point of the grid (viewport coordinates); false when none.
    bool MouseToCell(int x, int y, int& col, int& row) const;
    QRect CellRect(int col, int row) const;
    // Row / column under viewport y / x, fixed rows and columns where they are
    // drawn; -1 when none.
    int RowAt(int y) const;
    int ColAt(int x) const;
    // Brings a cell into view beside the fixed rows and columns.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // Item view hit test and cell rectangle, fixed cells where they are drawn.
    QModelIndex indexAt(const QPoint& p) const override;
    QRect visualRect(const QModelIndex& index) const override;

    // Options.
    bool RowSelect() const { return selectionBehavior() == QAbstractItemView::SelectRows; }
    void setRowSelect(bool on);
    bool Editing() const { return editing_; }
    void setEditing(bool on);
    bool GridLines() const { return showGrid(); }
    void setGridLines(bool on) { setShowGrid(on); }
    // Draw the default background and text before OnDrawCell (as the familiar grid does).
    bool DefaultDrawing = true;

    // Owner drawing of one visible cell.
    std::function<void(int col, int row, QPainter* painter, const QRect& rect, bool selected)> OnDrawCell;
    // The user is moving to a cell; set canSelect false to refuse.
    std::function<void(int col, int row, bool& canSelect)> OnSelectCell;
    // The user edited a cell (Editing on).
    std::function<void(int col, int row, const QString& value)> OnSetEditText;
    Handler OnTopLeftChanged;

    StringGridModel* model() const { return model_; }

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

    // Fixed rows and columns stay in place (components_grids_fixed.cpp).
    void paintEvent(QPaintEvent* e) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    bool allowMove(const QModelIndex& to) const;
    // Height of the fixed rows / width of the fixed columns as drawn.
    int fixedHeight() const;
    int fixedWidth() const;
    // Viewport position of a row's top / a column's left edge (fixed ones do not scroll).
    int rowTop(int row) const;
    int colLeft(int col) const;
    // Puts both headers at the offsets of the scroll bar values (the first
    // scrolled row/column right after the fixed ones); true when one moved.
    bool applyFrozenOffsets();
    QRegion frozenRegion() const;
    void paintFixedCells(QPainter& p, const QRegion& region);
    void paintFixedCell(QPainter& p, int col, int row);
    friend class StringGridModel;
    friend class StringGridDelegate;
    bool isFixed(int col, int row) const { return row < fixedRows_ || col < fixedCols_; }

    // What the viewport showed when drawing was held, and the part of it that
    // differs now; no value: all of it.
    struct Ansicht;
    std::unique_ptr<Ansicht> ansichtAufnehmen() const;
    std::optional<QRegion> ansichtGeaendert(const Ansicht& vorher, const Ansicht& jetzt) const;
    std::unique_ptr<Ansicht> gehalten_;
    // Zeichenstand as the cells in view were last drawn; none: not known
    std::optional<QByteArray> gemalterStand_;

    StringGridModel* model_;
    int fixedRows_ = 1, fixedCols_ = 1;
    int defaultRowHeight_ = 24, defaultColWidth_ = 64;
    bool editing_ = false;
    // The last press was refused (a fixed cell, or OnSelectCell said no): moving with
    // the button still down selects nothing either, so the current cell never moves
    // past OnSelectCell (a later click on that cell would then ask it nothing).
    bool druckAbgelehnt_ = false;

    // liste:
public:
    // Heights of rows 0 .. heights.size()-1 in one pass (0 hides a row), with one
    // layout update at the end instead of one per row; rows beyond keep theirs.
    void setRowHeights(const std::vector<int>& heights);
    // The heights the last setRowHeights gave every row, set again on the rows
    // whose height changed since; false when they are not known (rows came or
    // went, many changed): the caller sets them all.
    bool ZeilenHoehenErneuern();
    // Changes with every setRowHeights, on every grid a value of its own: the
    // heights a caller set stand while it is the same (and ZeilenHoehenErneuern
    // holds).
    quint64 HoehenStand() const { return hoehenStand_; }

private:
    // The heights the last setRowHeights gave every row, and the rows whose
    // height changed since (past a few of them, or once rows come or go, every
    // row counts as changed): the heights of a list read again are set only
    // where they differ, without a pass over the rows' sections.
    void zeileGeaendert(int row);
    // Runs `arbeit(setzen)` with the header quiet; setzen(row, height) sets a
    // row's height and says whether it changed, arbeit whether any did.
    template <typename Arbeit>
    void hoehenAnwenden(const Arbeit& arbeit);
    std::vector<int> hoehen_;
    std::vector<int> geaenderteZeilen_;
    bool alleGeaendert_ = true;
    quint64 hoehenStand_ = 0;

    // gitter:
public:
    // The wheel turned down / up over the grid; leaving `handled` false lets the grid scroll as usual.
    using WheelHandler = std::function<void(QObject* sender, Qt::KeyboardModifiers shift, const QPoint& pos, bool& handled)>;
    WheelHandler OnMouseWheelDown;
    WheelHandler OnMouseWheelUp;
    // True while OnMouseUp handles the release that ends a double click.
    bool DoubleClickRelease() const { return doubleClickRelease_; }
    // True while OnDblClick handles a double click that did not land on the current
    // row (a title, empty space, a row that could not become current) or landed on
    // another of its cells than the current one; a double click on a row's fixed
    // cells makes that row current first.
    bool DoubleClickBeside() const { return doubleClickBeside_; }
    // The user resizes a column by dragging its right border within the fixed rows.
    bool ColSizing() const { return colSizer_ != nullptr; }
    void setColSizing(bool on);
    // Column whose right border lies within 3 pixels of viewport x (-1 none).
    int ColBorderAt(int x) const;

protected:
    void wheelEvent(QWheelEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool doubleClickRelease_ = false;
    bool doubleClickBeside_ = false;
    QObject* colSizer_ = nullptr;
};

}  // namespace vcl
