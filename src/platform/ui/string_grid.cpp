/*
 * Keeps a grid of texts in a hash keyed by column and row, and shows it through a table model, a
 * selection model and a delegate that all call back into the grid. The model reads and writes
 * through Cells and SetCell, and brackets each count change with the view's begin and end calls
 * while the hash is trimmed or shifted. The selection model moves the current cell only where
 * CanSelect agrees. A column is as wide as the larger of its set width and its texts' measured
 * width; measuring is posted through fit_ and caught up when widths are read or the grid is shown.
 */
#include "platform/ui/string_grid.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Cells are kept by column and row together in one key.
quint64 CellKey(int col, int row)
{
    // The column goes in the high 32 bits and the row in the low: column 2, row 5 gives
    // 0x0000000200000005. Every caller passes non-negative indices, so both halves come back
    // intact.
    return (quint64(quint32(col)) << 32) | quint32(row);
}

int KeyCol(quint64 key)
{
    return int(key >> 32);
}

int KeyRow(quint64 key)
{
    // The low half back to the row; rows are non-negative ints, so the cast gives them back
    // unchanged.
    return int(key & 0xFFFFFFFFu);
}

// Paints each cell through the grid's PaintCell and gives the grid the first say on keys typed
// into an open editor.
class CellDelegate : public QStyledItemDelegate
{
public:
    explicit CellDelegate(TStringGrid *grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        grid_->PaintCell(painter, option, index);
    }

protected:
    bool eventFilter(QObject *editor, QEvent *event) override
    {
        // True from EditorKeyPress means the key was swallowed or sent on altered, so the editor
        // must not also get the original.
        if (event->type() == QEvent::KeyPress &&
            grid_->EditorKeyPress(editor, static_cast<QKeyEvent *>(event)))
            return true;
        return QStyledItemDelegate::eventFilter(editor, event);
    }

private:
    TStringGrid *grid_;
};

} // namespace

// The view's window on the grid's cells.
class TStringGrid::Model : public QAbstractTableModel
{
public:
    explicit Model(TStringGrid *grid) : QAbstractTableModel(grid), grid_(grid) {}

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A flat table: only the invisible root has rows. Counts are read live from the grid, so
        // every count change must go through Resize or RemoveOne.
        return parent.isValid() ? 0 : grid_->rowCount_;
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : grid_->colCount_;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // Display and edit both give the stored text; other roles give nothing, so colours and
        // fonts come from PaintCell alone.
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        return grid_->Cells(index.column(), index.row());
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        // Only editor commits are stored. Any value becomes its string, and an empty string
        // removes the cell in SetCell.
        if (role != Qt::EditRole)
            return false;
        grid_->SetCell(index.column(), index.row(), value.toString());
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // Fixed cells are enabled but neither selectable nor editable.
        if (grid_->IsFixed(index.column(), index.row()))
            return Qt::ItemIsEnabled;
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Editable only under goEditing; edit() narrows this further to the current cell.
        if (grid_->options_.Contains(goEditing))
            flags |= Qt::ItemIsEditable;
        return flags;
    }

    void CellChanged(int col, int row)
    {
        // index() takes row before column, the reverse of the grid's col, row order.
        const QModelIndex cell = index(row, col);
        emit dataChanged(cell, cell);
    }

    // Takes one row or column out of the view; moveCells shifts the texts meanwhile.
    void RemoveOne(int &count, int at, bool rows, const std::function<void()> &moveCells)
    {
        rows ? beginRemoveRows({}, at, at) : beginRemoveColumns({}, at, at);
        // The count drops between begin and end, so the view sees the old count before the change
        // and the new one after; moveCells re-keys the texts in between.
        --count;
        moveCells();
        rows ? endRemoveRows() : endRemoveColumns();
    }

    void Resize(int &count, int newCount, bool rows, const std::function<void()> &dropCells)
    {
        // Grows or shrinks to newCount inside matching notifications. With count 5 and newCount 3,
        // sections 3 to 4 go, and dropCells runs after the count is lowered, so it trims to the
        // new size. Equal counts do nothing.
        if (newCount > count) {
            rows ? beginInsertRows({}, count, newCount - 1) : beginInsertColumns({}, count, newCount - 1);
            count = newCount;
            rows ? endInsertRows() : endInsertColumns();
        } else if (newCount < count) {
            rows ? beginRemoveRows({}, newCount, count - 1) : beginRemoveColumns({}, newCount, count - 1);
            count = newCount;
            dropCells();
            rows ? endRemoveRows() : endRemoveColumns();
        }
    }

private:
    TStringGrid *grid_;
};

// Keeps the selection to the current cell (or its row) and asks the grid before the current
// cell moves, whoever moves it.
class TStringGrid::SelectionModel : public QItemSelectionModel
{
public:
    SelectionModel(TStringGrid *grid, Model *model) : QItemSelectionModel(model, grid), grid_(grid) {}

    using QItemSelectionModel::select;

    void setCurrentIndex(const QModelIndex &index, QItemSelectionModel::SelectionFlags) override
    {
        // A move to another valid cell needs the grid's consent; clearing, or the same cell,
        // passes. The flags passed in are ignored, because Place picks its own.
        if (index.isValid() && index != currentIndex() && !grid_->CanSelect(index.column(), index.row()))
            return;
        Place(index);
    }

    void select(const QItemSelection &selection, QItemSelectionModel::SelectionFlags command) override
    {
        // The view's own selecting (clicks, drags, keyboard ranges) changes nothing; only calls
        // made while Place runs get through, so the selection follows the current cell.
        if (placing_)
            QItemSelectionModel::select(selection, command);
    }

    // Moves the current cell without asking.
    void Place(const QModelIndex &index)
    {
        // placing_ lets the base class's select calls, made from within setCurrentIndex, past the
        // override.
        placing_ = true;
        if (index.isValid()) {
            QItemSelectionModel::SelectionFlags flags = ClearAndSelect;
            if (grid_->options_.Contains(goRowSelect))
                flags |= Rows;
            QItemSelectionModel::setCurrentIndex(index, flags);
        } else {
            // An invalid index, as in a grid whose titles fill it, clears both the current cell
            // and the selection.
            clear();
        }
        placing_ = false;
    }

private:
    TStringGrid *grid_;
    bool placing_ = false;
};

TStringGrid::TStringGrid(QWidget *parent)
    : TGridView(parent), model_(new Model(this)), color_(palette().color(QPalette::Base)),
      fixedColor_(palette().color(QPalette::Button))
{
    setModel(model_);
    // The view's default selection model is replaced and then deleted here, because
    // setSelectionModel does not delete the old one.
    QItemSelectionModel *defaultSelection = selectionModel();
    selection_ = new SelectionModel(this, model_);
    setSelectionModel(selection_);
    delete defaultSelection;
    setItemDelegate(new CellDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    // The headers stay hidden and only store sizes. A minimum of 0 lets sections be as narrow as
    // set, and Fixed keeps them at the sizes the grid gives.
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        header->hide();
        header->setMinimumSectionSize(0);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    ApplyOptions();
    // One set width and one unmeasured mark (-1) per column from the start.
    setWidths_.fill(defaultColWidth_, colCount_);
    neededWidths_.fill(-1, colCount_);
    SetDefaultColWidth(defaultColWidth_);
    SetDefaultRowHeight(defaultRowHeight_);
    // The first cell past the titles becomes current without asking OnSelectCell.
    EnsureCurrentCell();
}

TStringGrid::~TStringGrid() = default;

int TStringGrid::GridLine() const
{
    // The grid line is drawn inside each section, so setters add this pixel to a cell's size and
    // readers take it off again.
    return showGrid() ? 1 : 0;
}

void TStringGrid::SetColCount(int count)
{
    const int oldColCount = colCount_;
    count = std::max(count, 0);
    // Resize trims texts beyond the new width; Resized then brings the fixed counts, widths and
    // current cell into line.
    model_->Resize(colCount_, count, false, [&] { DropCellsBeyond(colCount_, rowCount_); });
    Resized(oldColCount, rowCount_);
}

void TStringGrid::SetRowCount(int count)
{
    const int oldRowCount = rowCount_;
    count = std::max(count, 0);
    model_->Resize(rowCount_, count, true, [&] { DropCellsBeyond(colCount_, rowCount_); });
    Resized(colCount_, oldRowCount);
}

void TStringGrid::Resized(int oldColCount, int oldRowCount)
{
    // Fixed counts are cut back to the new size.
    fixedCols_ = std::min(fixedCols_, colCount_);
    fixedRows_ = std::min(fixedRows_, rowCount_);
    // New columns start at the default width and are measured; rows that went may have held the
    // widest texts, and new rows show the texts written into them before.
    setWidths_.resize(colCount_, defaultColWidth_);
    neededWidths_.resize(colCount_, -1);
    if (rowCount_ < oldRowCount) {
        RemeasureColumn();
    } else {
        // Only columns already measured (>= 0) take in the new rows at once; an unmeasured column
        // is measured whole at the next fit. A before of -1 makes any width count as growth.
        for (int col = 0; col < colCount_; ++col)
            for (int row = oldRowCount; row < rowCount_ && neededWidths_[col] >= 0; ++row)
                TextWidthChanged(col, -1, TextWidthOf(col, row));
        // New columns start unmeasured, so a fit is posted for them.
        if (colCount_ > oldColCount)
            ScheduleFit();
    }
    EnsureCurrentCell();
    // SizeChanged, empty here, is called only when a count actually changed.
    if (oldColCount != colCount_ || oldRowCount != rowCount_)
        SizeChanged(oldColCount, oldRowCount);
}

void TStringGrid::DeleteRow(int row)
{
    // Rows out of range are ignored.
    if (row < 0 || row >= rowCount_)
        return;
    const int oldRowCount = rowCount_;
    model_->RemoveOne(rowCount_, row, true, [&] {
        // Texts are re-keyed into a new hash: the row's own texts go and later rows move up one.
        // Deleting row 2 moves (1,5) to (1,4) and keeps (1,1).
        QHash<quint64, QString> moved;
        for (auto cell = cells_.cbegin(); cell != cells_.cend(); ++cell) {
            const int cellRow = KeyRow(cell.key());
            if (cellRow != row)
                moved.insert(CellKey(KeyCol(cell.key()), cellRow > row ? cellRow - 1 : cellRow),
                             cell.value());
        }
        cells_.swap(moved);
    });
    // Resized sees fewer rows, so the columns are measured again.
    Resized(colCount_, oldRowCount);
}

void TStringGrid::DeleteColumn(int col)
{
    if (col < 0 || col >= colCount_)
        return;
    const int oldColCount = colCount_;
    // The column's width entries go first, so later columns keep their own set and measured widths
    // at their new index.
    setWidths_.removeAt(col);
    neededWidths_.removeAt(col);
    model_->RemoveOne(colCount_, col, false, [&] {
        // Same re-keying as for rows: deleting column 1 moves (3,0) to (2,0) and drops (1,0).
        QHash<quint64, QString> moved;
        for (auto cell = cells_.cbegin(); cell != cells_.cend(); ++cell) {
            const int cellCol = KeyCol(cell.key());
            if (cellCol != col)
                moved.insert(CellKey(cellCol > col ? cellCol - 1 : cellCol, KeyRow(cell.key())),
                             cell.value());
        }
        cells_.swap(moved);
    });
    Resized(oldColCount, rowCount_);
}

// Empty hooks: one is called after a count changes, the other after a shown cell's text changes.
void TStringGrid::SizeChanged(int, int) {}

void TStringGrid::CellTextChanged(int, int) {}

void TStringGrid::SetFixedCols(int count)
{
    // Clamped to the grid's size; titles that now cover the current cell move it to the first cell
    // after them.
    fixedCols_ = std::clamp(count, 0, colCount_);
    viewport()->update();
    EnsureCurrentCell();
}

void TStringGrid::SetFixedRows(int count)
{
    fixedRows_ = std::clamp(count, 0, rowCount_);
    viewport()->update();
    EnsureCurrentCell();
}

void TStringGrid::DropCellsBeyond(int colCount, int rowCount)
{
    // Drops texts outside the given size: with 3 columns and 4 rows, (2,3) stays while (3,0) and
    // (0,4) go.
    cells_.removeIf([&](const QHash<quint64, QString>::iterator &cell) {
        return KeyCol(cell.key()) >= colCount || KeyRow(cell.key()) >= rowCount;
    });
}

QString TStringGrid::Cells(int col, int row) const
{
    // Outside the grid reads as empty, even where a text is stored, such as one written before
    // rows were added.
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_)
        return {};
    return cells_.value(CellKey(col, row));
}

void TStringGrid::SetCell(int col, int row, const QString &text)
{
    // Negative indices are ignored, but cells beyond the current size are stored and appear once
    // the grid grows to them.
    if (col < 0 || row < 0)
        return;
    const bool shown = col < colCount_ && row < rowCount_;
    // In a measured column, the old width is taken first, to tell whether its widest text was
    // replaced.
    const bool measured = shown && neededWidths_[col] >= 0;
    const int before = measured ? TextWidthOf(col, row) : -1;
    // An empty text removes the key, so the hash holds only non-empty cells.
    if (text.isEmpty())
        cells_.remove(CellKey(col, row));
    else
        cells_.insert(CellKey(col, row), text);
    // Texts outside the grid touch neither the view nor the widths.
    if (shown) {
        model_->CellChanged(col, row);
        CellTextChanged(col, row);
        if (measured)
            TextWidthChanged(col, before, TextWidthOf(col, row));
    }
}

int TStringGrid::TextWidthOf(int col, int row)
{
    // Cells for which UprightCell is set and true share one width; the others are measured on
    // ShownText.
    return UprightCell && UprightCell(col, row) ? textWidths_.UprightWidth()
                                                : textWidths_.Width(ShownText(col, row));
}

// A wider text widens its column at once; the column's widest text replaced by a narrower one has
// the column measured again.
void TStringGrid::TextWidthChanged(int col, int before, int after)
{
    // needed is the widest text plus kGridCellTextRoom. Taking the room as 6 and needed as 60: a
    // text of 70 raises needed to 76 and posts a fit; 54 replaced by 30 (54+6 >= 60) was the
    // widest, so the column is measured again; 40 replaced by 30 changes nothing.
    int &needed = neededWidths_[col];
    if (after + kGridCellTextRoom > needed) {
        needed = after + kGridCellTextRoom;
        ScheduleFit();
    } else if (after < before && before + kGridCellTextRoom >= needed) {
        RemeasureColumn(col);
    }
}

void TStringGrid::SetDefaultColWidth(int width)
{
    // Negative becomes 0. Every column's set width is reset to the default, so widths set per
    // column are lost.
    defaultColWidth_ = std::max(width, 0);
    horizontalHeader()->setDefaultSectionSize(defaultColWidth_ + GridLine());
    setWidths_.fill(defaultColWidth_);
    ApplyColWidths();
}

void TStringGrid::SetDefaultRowHeight(int height)
{
    defaultRowHeight_ = std::max(height, 0);
    verticalHeader()->setDefaultSectionSize(defaultRowHeight_ + GridLine());
    // Each row takes the new height, rows hidden before included; a default of 0 hides them all.
    for (int row = 0; row < rowCount_; ++row)
        SetRowHeight(row, defaultRowHeight_);
}

int TStringGrid::ColWidths(int col) const
{
    // Hidden or out-of-range columns read 0.
    if (col < 0 || col >= colCount_ || isColumnHidden(col))
        return 0;
    // Measuring is a const act of the grid: it only catches up with the texts it holds.
    if (fit_.Pending())
        const_cast<TStringGrid *>(this)->FitColumns();
    // The section size less the grid line gives the cell's own width.
    return columnWidth(col) - GridLine();
}

void TStringGrid::SetColWidth(int col, int width)
{
    if (col < 0 || col >= colCount_)
        return;
    // A width of 0 or less hides the column and is stored as 0, which FitColumns and
    // ApplyColWidths read as hidden.
    setWidths_[col] = std::max(width, 0);
    setColumnHidden(col, width <= 0);
    // Shown at once at the larger of the asked and measured widths; the posted fit may still widen
    // it.
    if (width > 0)
        horizontalHeader()->resizeSection(col, std::max(width, neededWidths_[col]) + GridLine());
    // A column shown again is measured, and runs under a caption share out again what they lack.
    ScheduleFit();
}

void TStringGrid::SetTextsBold(bool bold)
{
    // Without a change nothing is measured; bold texts are wider, so measuring starts over.
    if (bold == textsBold_)
        return;
    textsBold_ = bold;
    RemeasureColumn();
}

QString TStringGrid::ShownText(int col, int row) const
{
    // The text measured is the stored text here.
    return Cells(col, row);
}

void TStringGrid::RemeasureColumn(int col)
{
    // A negative column marks every column unmeasured; an index past the list is ignored, but a
    // fit is still posted.
    if (col < 0)
        neededWidths_.fill(-1);
    else if (col < neededWidths_.size())
        neededWidths_[col] = -1;
    ScheduleFit();
}

void TStringGrid::ScheduleFit()
{
    // Posting marks fit_ pending; ColWidths and showEvent run FitColumns when they find it
    // pending.
    fit_.Post();
}

void TStringGrid::ColumnRunsChanged()
{
    // The runs under captions changed, so widths are applied again at the next fit.
    ScheduleFit();
}

void TStringGrid::FitColumns()
{
    // Marked done before measuring, so a ColWidths call reached during the fit does not fit again.
    fit_.Done();
    // Texts are measured in the grid's font, in bold when they are drawn bold.
    QFont font = this->font();
    if (textsBold_)
        font.setBold(true);
    textWidths_.SetFont(font, *this);
    // Only shown columns not yet measured are measured over every row; measured columns keep the
    // widths their texts' changes gave them.
    for (int col = 0; col < colCount_; ++col)
        if (setWidths_[col] > 0 && neededWidths_[col] < 0)
            neededWidths_[col] =
                FittedColumnWidth(rowCount_, [this, col](int row) { return TextWidthOf(col, row); });
    ApplyColWidths();
}

// Every shown column as wide as it is set and as its texts need, runs under captions widened to
// them; a grid that became wider asks its window for room.
void TStringGrid::ApplyColWidths()
{
    // Hidden columns count 0, and a shown one takes the larger of its set and needed widths: set
    // 64, needed 90 gives 90. Runs under captions may widen these further.
    QList<int> widths;
    for (int col = 0; col < colCount_; ++col)
        widths.append(setWidths_[col] <= 0 ? 0 : std::max(setWidths_[col], neededWidths_[col]));
    WidenColumnRuns(widths, ColumnRuns());
    bool wider = false;
    for (int col = 0; col < colCount_; ++col) {
        setColumnHidden(col, widths[col] <= 0);
        const int section = widths[col] + GridLine();
        // Only sections whose size differs are resized; wider records whether any of them grew.
        if (widths[col] > 0 && columnWidth(col) != section) {
            wider = wider || section > columnWidth(col);
            horizontalHeader()->resizeSection(col, section);
        }
    }
    // A hidden grid does not ask; showEvent asks when it is shown.
    if (wider && isVisible())
        GrowWindowForGrid(*this);
}

int TStringGrid::RowHeights(int row) const
{
    // Hidden or out-of-range rows read 0, and the grid line is taken off the section.
    if (row < 0 || row >= rowCount_ || isRowHidden(row))
        return 0;
    return rowHeight(row) - GridLine();
}

void TStringGrid::SetRowHeight(int row, int height)
{
    if (row < 0 || row >= rowCount_)
        return;
    // A height of 0 or less hides the row and leaves its section size as it was.
    setRowHidden(row, height <= 0);
    if (height > 0)
        verticalHeader()->resizeSection(row, height + GridLine());
}

int TStringGrid::Col() const
{
    const QModelIndex current = currentIndex();
    // -1 when no cell is current, as in a grid whose titles fill it.
    return current.isValid() ? current.column() : -1;
}

int TStringGrid::Row() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

bool TStringGrid::SetCol(int col)
{
    // Keeps the row; false when the cell is out of range or refused.
    return FocusCell(col, Row());
}

bool TStringGrid::SetRow(int row)
{
    return FocusCell(Col(), row);
}

bool TStringGrid::FocusCell(int col, int row)
{
    const QModelIndex cell = model_->index(row, col);
    if (!cell.isValid())
        return false;
    // The selection model may refuse through CanSelect, so success is read back from the current
    // index.
    selection_->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
    return currentIndex() == cell;
}

bool TStringGrid::CanSelect(int col, int row)
{
    // Out-of-range and title cells are refused before OnSelectCell is asked.
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_ || IsFixed(col, row))
        return false;
    return SelectCell(col, row);
}

bool TStringGrid::SelectCell(int col, int row)
{
    // Without a handler every cell can be selected.
    return !OnSelectCell || OnSelectCell(col, row);
}

// The first cell after the titles is current from the start, without asking, as long as the
// current cell is missing or has become a title cell.
void TStringGrid::EnsureCurrentCell()
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && !IsFixed(current.column(), current.row()))
        return;
    // With the titles filling the grid this index is invalid, which clears the current cell.
    selection_->Place(model_->index(fixedRows_, fixedCols_));
}

void TStringGrid::SetOptions(TGridOptions options)
{
    // Heights are read without the grid line first, so they survive the line coming or going.
    QList<int> heights;
    for (int row = 0; row < rowCount_; ++row)
        heights.append(RowHeights(row));
    options_ = options;
    ApplyOptions();
    // The grid line belongs to the section, so sizes are set again when it comes or goes.
    horizontalHeader()->setDefaultSectionSize(defaultColWidth_ + GridLine());
    verticalHeader()->setDefaultSectionSize(defaultRowHeight_ + GridLine());
    // Column widths are rebuilt from the set and needed widths, which carry no grid line.
    ApplyColWidths();
    for (int row = 0; row < rowCount_; ++row)
        SetRowHeight(row, heights[row]);
    // Placing the current cell again makes a change of goRowSelect show in the selection at once.
    selection_->Place(currentIndex());
    viewport()->update();
}

void TStringGrid::ApplyOptions()
{
    // The view draws both grid directions or none, so either option turns lines on.
    setShowGrid(options_.Contains(goVertLine) || options_.Contains(goHorzLine));
    setSelectionBehavior(options_.Contains(goRowSelect) ? SelectRows : SelectItems);
    // Under goEditing the editor opens on a double click, the edit key or any typed key.
    setEditTriggers(options_.Contains(goEditing) ? (DoubleClicked | EditKeyPressed | AnyKeyPressed)
                                                 : NoEditTriggers);
    setTabKeyNavigation(options_.Contains(goTabs));
}

void TStringGrid::SetDefaultDrawing(bool on)
{
    defaultDrawing_ = on;
    viewport()->update();
}

void TStringGrid::SetColor(const QColor &color)
{
    color_ = color;
    viewport()->update();
}

void TStringGrid::SetFixedColor(const QColor &color)
{
    fixedColor_ = color;
    viewport()->update();
}

void TStringGrid::MouseToCell(int x, int y, int &col, int &row) const
{
    const QModelIndex cell = indexAt(QPoint(x, y));
    col = cell.isValid() ? cell.column() : -1;
    row = cell.isValid() ? cell.row() : -1;
}

TRect TStringGrid::CellRect(int col, int row) const
{
    // In viewport coordinates; a cell outside the grid gives an empty rectangle.
    return TRect::FromQRect(visualRect(model_->index(row, col)));
}

void TStringGrid::PaintCell(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    const int col = index.column();
    const int row = index.row();
    TGridDrawState state;
    // Fixed cells never draw as selected or focused.
    if (IsFixed(col, row)) {
        state.Include(gdFixed);
    } else {
        // The current cell counts as selected even when the selection model holds nothing.
        if (index == currentIndex() || selectionModel()->isSelected(index))
            state.Include(gdSelected);
        if (index == currentIndex() && hasFocus())
            state.Include(gdFocused);
    }
    // The focused cell shows as a normal cell; selected cells of a grid without focus, and the
    // rest of a selected row, show highlighted.
    const bool highlighted = state.Contains(gdSelected) && !state.Contains(gdFocused);

    painter->save();
    painter->setClipRect(option.rect);
    TCanvas canvas(painter);
    canvas.Font = TFont::FromQFont(font(), palette().color(QPalette::Text), logicalDpiY());
    canvas.Brush.Color = state.Contains(gdFixed) ? fixedColor_ : color_;
    if (highlighted) {
        canvas.Brush.Color = palette().color(QPalette::Highlight);
        canvas.Font.Color = palette().color(QPalette::HighlightedText);
    }
    const TRect rect = TRect::FromQRect(option.rect);
    // Without default drawing the background is left to DrawCell and its handler.
    if (defaultDrawing_)
        canvas.FillRect(rect);
    // Painting is a const act of the view; a derived grid's drawing changes nothing of the grid.
    const_cast<TStringGrid *>(this)->DrawCell(col, row, rect, state, canvas);
    painter->restore();
}

void TStringGrid::DrawCell(int col, int row, const TRect &rect, TGridDrawState state, TCanvas &canvas)
{
    // The text sits 2 pixels in from the top-left corner; with default drawing off, OnDrawCell
    // draws the whole cell.
    if (defaultDrawing_)
        canvas.TextOut(rect.Left + 2, rect.Top + 2, Cells(col, row));
    if (OnDrawCell)
        OnDrawCell(col, row, rect, state, canvas);
}

bool TStringGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // Only the current cell is edited, so a cell that refused to become current stays read-only.
    if (index != currentIndex())
        return false;
    return TGridView::edit(index, trigger, event);
}

void TStringGrid::KeyDown(int &key, Qt::KeyboardModifiers shift)
{
    // The handler may change key; 0 makes keyPressEvent swallow it.
    if (OnKeyDown)
        OnKeyDown(key, shift);
}

void TStringGrid::KeyPress(QChar &key)
{
    if (OnKeyPress)
        OnKeyPress(key);
}

void TStringGrid::KeyUp(int key, Qt::KeyboardModifiers shift)
{
    if (OnKeyUp)
        OnKeyUp(key, shift);
}

void TStringGrid::keyReleaseEvent(QKeyEvent *event)
{
    TGridView::keyReleaseEvent(event);
    // Auto-repeated releases are skipped, so a held key gives one KeyUp.
    if (!event->isAutoRepeat())
        KeyUp(event->key(), event->modifiers());
}

void TStringGrid::keyPressEvent(QKeyEvent *event)
{
    int key = event->key();
    KeyDown(key, event->modifiers());
    // OnKeyDown set the key to 0: the event is eaten and the view never sees it.
    if (key == 0) {
        event->accept();
        return;
    }
    if (!event->text().isEmpty()) {
        const QChar typed = event->text().at(0);
        QChar character = typed;
        KeyPress(character);
        // OnKeyPress cleared the character, which swallows the key.
        if (character.isNull()) {
            event->accept();
            return;
        }
        // A changed character goes on as a new event with the same key code and only the text
        // replaced.
        if (character != typed) {
            QKeyEvent replaced(event->type(), event->key(), event->modifiers(), QString(character));
            // passingKeyOn_ tells EditorKeyPress that OnKeyPress has already run, so a key the
            // view forwards into an editor it has just opened is not filtered twice.
            const QScopedValueRollback passing(passingKeyOn_, true);
            TGridView::keyPressEvent(&replaced);
            return;
        }
    }
    const QScopedValueRollback passing(passingKeyOn_, true);
    TGridView::keyPressEvent(event);
}

bool TStringGrid::EditorKeyPress(QObject *editor, QKeyEvent *event)
{
    // Keys without text, such as arrows, pass untouched.
    if (event->text().isEmpty() || passingKeyOn_)
        return false;
    const QChar typed = event->text().at(0);
    QChar character = typed;
    KeyPress(character);
    if (character.isNull())
        return true;
    if (character == typed)
        return false;
    QKeyEvent replaced(event->type(), event->key(), event->modifiers(), QString(character));
    // The altered key goes straight to the editor, and the original is dropped.
    QCoreApplication::sendEvent(editor, &replaced);
    return true;
}

void TStringGrid::mouseReleaseEvent(QMouseEvent *event)
{
    TGridView::mouseReleaseEvent(event);
    // OnClick comes after the view has handled the release, so the current cell has already moved.
    if (event->button() == Qt::LeftButton && OnClick)
        OnClick();
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    TGridView::mouseDoubleClickEvent(event);
    // OnDblClick comes after the view's handling, which may already have opened an editor.
    if (event->button() == Qt::LeftButton && OnDblClick)
        OnDblClick();
}

void TStringGrid::changeEvent(QEvent *event)
{
    TGridView::changeEvent(event);
    // A new font changes every text's width.
    if (event->type() == QEvent::FontChange)
        RemeasureColumn();
}

void TStringGrid::showEvent(QShowEvent *event)
{
    TGridView::showEvent(event);
    // Widths posted while the grid was hidden are fitted as it is shown, then the window is asked
    // for room.
    if (fit_.Pending())
        FitColumns();
    GrowWindowForGrid(*this);
}
