/*
 * Tests a string grid widget by driving its public calls and by sending made-up Qt key and mouse
 * events, then checking cell texts, sizes, the current cell and pixels grabbed from the viewport.
 * Each fixture test gets one fresh 600 by 400 grid. The helpers turn a column and row into a
 * viewport point through CellRect and send press and release pairs to the grid or its viewport.
 * Handler tests install OnSelectCell, OnKeyDown, OnKeyPress, OnDrawCell and click callbacks and
 * record what reaches them. A subclass overrides the virtual hooks to log the order in which they
 * run.
 */
#include "platform/ui/string_grid.h"
#include "support/qstring_printer.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

class StringGridTest : public testing::Test
{
protected:
    // The fixed size leaves room for the default five by five grid, so every Centre used below
    // lies inside the viewport and the point (590, 390) misses every cell, as the MouseToCell test
    // expects.
    StringGridTest() { grid.resize(600, 400); }

    // What the cell area shows, in the coordinates of CellRect.
    QImage Picture() { return grid.viewport()->grab().toImage(); }

    QColor ColourAt(const QImage &picture, QPoint point) { return picture.pixelColor(point); }

    // CellRect is in viewport coordinates, so this point can go straight to Click and to pixel
    // lookups in Picture.
    QPoint Centre(int col, int row) { return grid.CellRect(col, row).ToQRect().center(); }

    void Key(int key, const QString &text = {})
    {
        // A typed character travels in the event's text, which is what reaches OnKeyPress in the
        // typing tests; arrow keys send none.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        // Keys go to the grid widget itself rather than its viewport, and sendEvent delivers at
        // once, so Col and Row can be checked right after.
        QApplication::sendEvent(&grid, &press);
    }

    void Click(QPoint point, bool twice = false)
    {
        const QPointF local(point);
        // QMouseEvent needs both a local and a global position; the global one is mapped from the
        // viewport, where the local point lives.
        const QPointF global(grid.viewport()->mapToGlobal(point));
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // The release reports no buttons still held, since the left one has just been let go.
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &press);
        QApplication::sendEvent(grid.viewport(), &release);
        // A double click follows the order Qt delivers: press, release, double-click, release. One
        // call with twice set therefore counts as two clicks and one double click.
        if (twice) {
            QMouseEvent dbl(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
            QApplication::sendEvent(grid.viewport(), &dbl);
            QApplication::sendEvent(grid.viewport(), &release);
        }
    }

    TStringGrid grid;
};

TEST_F(StringGridTest, StartsAsFiveByFiveWithOneFixedRowAndColumn)
{
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.DefaultColWidth(), 64);
    EXPECT_EQ(grid.DefaultRowHeight(), 24);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.Row(), 1);
}

TEST_F(StringGridTest, CellsHoldTextsAndReadEmptyOutsideTheGrid)
{
    grid.SetColCount(12);
    grid.SetRowCount(3);
    grid.SetCell(0, 0, "");
    grid.SetCell(2, 0, "Ομάδες");
    grid.SetCell(11, 2, "ΝΣ");
    EXPECT_EQ(grid.Cells(2, 0), QString::fromUtf8("Ομάδες"));
    EXPECT_EQ(grid.Cells(11, 2), QString::fromUtf8("ΝΣ"));
    EXPECT_EQ(grid.Cells(1, 1), QString());
    // The model is indexed row first, the reverse of Cells(col, row): index(0, 2) is the cell
    // Cells(2, 0).
    EXPECT_EQ(grid.model()->data(grid.model()->index(0, 2)).toString(), QString::fromUtf8("Ομάδες"));

    // Each pair is a (col, row) just past one edge of the 12 by 3 grid (negative, equal to the
    // count) or far beyond it.
    const std::pair<int, int> outside[] = {{-1, 0}, {0, -1}, {12, 0}, {0, 3}, {100, 100}};
    for (const auto &[col, row] : outside)
        EXPECT_EQ(grid.Cells(col, row), QString()) << col << "," << row;
}

TEST_F(StringGridTest, TextsBeyondTheSizeShowWhenTheGridGrowsAndShrinkingDropsThem)
{
    // Text written outside the 5 by 5 grid is kept but reads empty until both counts grow enough
    // to take in (7, 9), that is 8 columns and 10 rows.
    grid.SetCell(7, 9, "μετά");
    EXPECT_EQ(grid.Cells(7, 9), QString());
    grid.SetColCount(8);
    grid.SetRowCount(10);
    EXPECT_EQ(grid.Cells(7, 9), QString::fromUtf8("μετά"));

    grid.SetCell(1, 1, "μένει");
    // Shrinking to 2 rows drops the text of row 9, so growing back to 10 finds it empty, while (1,
    // 1), inside the kept rows, survives.
    grid.SetRowCount(2);
    grid.SetRowCount(10);
    EXPECT_EQ(grid.Cells(7, 9), QString());
    EXPECT_EQ(grid.Cells(1, 1), QString::fromUtf8("μένει"));
}

TEST_F(StringGridTest, SizesOfColumnsAndRows)
{
    grid.SetColCount(4);
    grid.SetDefaultRowHeight(20);
    grid.SetColWidth(0, 30);
    grid.SetColWidth(2, 150);
    EXPECT_EQ(grid.ColWidths(0), 30);
    EXPECT_EQ(grid.ColWidths(1), 64);
    EXPECT_EQ(grid.ColWidths(2), 150);
    // Column 9 does not exist in a 4-column grid, and its width reads 0.
    EXPECT_EQ(grid.ColWidths(9), 0);
    EXPECT_EQ(grid.RowHeights(3), 20);
    EXPECT_EQ(grid.CellRect(2, 1).Width(), 150);
    EXPECT_EQ(grid.CellRect(2, 1).Height(), 20);
    // One grid line between neighbours.
    EXPECT_EQ(grid.CellRect(3, 1).Left, grid.CellRect(2, 1).Right + 1);

    grid.SetRowCount(8); // new rows take the default height
    EXPECT_EQ(grid.RowHeights(7), 20);
    // The new default overrides the 150 set on column 2 earlier.
    grid.SetDefaultColWidth(60); // and every column the new default width
    EXPECT_EQ(grid.ColWidths(2), 60);

    // With goVertLine gone, the next column starts at the previous column's Right instead of Right
    // + 1.
    grid.SetOptions({}); // without grid lines the sizes stay
    EXPECT_EQ(grid.ColWidths(2), 60);
    EXPECT_EQ(grid.CellRect(3, 1).Left, grid.CellRect(2, 1).Right);
}

// Columns widen by themselves to the widest text of each, titles included, in the grid's font
// (bold when the window writes its texts bold); a column set wider stays so, a hidden one hidden.
TEST_F(StringGridTest, ColumnsWidenToTheirWidestTextInTheFont)
{
    grid.SetColCount(4);
    grid.SetRowCount(3);
    grid.SetTextsBold(true);
    grid.SetCell(0, 0, "ΗΜ/ΝΙΑ");
    grid.SetCell(0, 2, "23/08/2025");
    grid.SetCell(1, 0, "ΟΜΑΔΕΣ");
    grid.SetCell(1, 1, "Παναθηναϊκός Αθηνών-Ολυμπιακός Πειραιώς");
    grid.SetCell(2, 0, "Χ");
    // An explicit width of 300 and a hidden column of width 0 must survive the automatic widening.
    grid.SetColWidth(2, 300);
    grid.SetColWidth(3, 0);

    QFont bold = grid.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // Column 0's widest text is the date, not its title, so the bound uses the date measured in
    // bold.
    EXPECT_GE(grid.ColWidths(0), metrics.horizontalAdvance("23/08/2025") + 4);
    EXPECT_GE(grid.ColWidths(1), metrics.horizontalAdvance("Παναθηναϊκός Αθηνών-Ολυμπιακός Πειραιώς") + 4);
    EXPECT_GT(grid.ColWidths(1), grid.ColWidths(0));
    EXPECT_EQ(grid.ColWidths(2), 300);
    EXPECT_EQ(grid.ColWidths(3), 0);
}

TEST_F(StringGridTest, MouseToCellFindsTheCellUnderAPoint)
{
    int col = 0;
    int row = 0;
    // MouseToCell takes viewport coordinates, as CellRect gives them, and writes through its
    // reference parameters. A point one pixel inside the corner maps back to (3, 2), and a miss
    // gives -1 for both.
    const TRect cell = grid.CellRect(3, 2);
    grid.MouseToCell(cell.Left + 1, cell.Top + 1, col, row);
    EXPECT_EQ(col, 3);
    EXPECT_EQ(row, 2);
    grid.MouseToCell(590, 390, col, row);
    EXPECT_EQ(col, -1);
    EXPECT_EQ(row, -1);
}

TEST_F(StringGridTest, SelectCellMayRefuseAMoveFromCodeKeysOrMouse)
{
    QList<std::pair<int, int>> asked;
    // Every proposed current cell is recorded, and any cell in column 2 is refused by returning
    // false.
    grid.OnSelectCell = [&](int col, int row) {
        asked.append({col, row});
        return col != 2;
    };
    EXPECT_FALSE(grid.FocusCell(2, 3));
    EXPECT_TRUE(grid.FocusCell(3, 3));
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_EQ(grid.Row(), 3);

    // Left from column 3 proposes column 2 and is refused. Up proposes (3, 2) and is accepted.
    Key(Qt::Key_Left); // onto column 2: refused
    EXPECT_EQ(grid.Col(), 3);
    Key(Qt::Key_Up);
    EXPECT_EQ(grid.Row(), 2);

    // The click on (2, 4) is refused, so the current cell stays (3, 2). The click on (4, 4) moves
    // both column and row.
    Click(Centre(2, 4));
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_EQ(grid.Row(), 2);
    Click(Centre(4, 4));
    EXPECT_EQ(grid.Col(), 4);
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_TRUE(asked.contains(std::pair(2, 4)));

    // Title cells never become current, and nobody is asked about them.
    asked.clear();
    // Fixed cells are turned down before OnSelectCell is asked, which the empty record confirms.
    EXPECT_FALSE(grid.FocusCell(0, 2));
    EXPECT_FALSE(grid.SetRow(0));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(grid.SetRow(1));
    EXPECT_EQ(grid.Row(), 1);
}

TEST_F(StringGridTest, OnlyTheCurrentCellIsEdited)
{
    // goEditing must be among the options for an editor to open, and the handler lets only column
    // 3 become current.
    grid.SetOptions({goVertLine, goHorzLine, goEditing});
    grid.OnSelectCell = [](int col, int) { return col == 3; };
    ASSERT_TRUE(grid.FocusCell(3, 2));
    // A double click on a refused cell opens no editor there. The one on the current column opens
    // an editor at model index(2, 3), which is row first.
    Click(Centre(2, 2), true);
    EXPECT_EQ(grid.indexWidget(grid.model()->index(2, 2)), nullptr);
    Click(Centre(3, 2), true);
    EXPECT_NE(grid.indexWidget(grid.model()->index(2, 3)), nullptr);
    EXPECT_TRUE(grid.model()->flags(grid.model()->index(2, 3)).testFlag(Qt::ItemIsEditable));
    // A title cell is never editable, even in the accepted column.
    EXPECT_FALSE(grid.model()->flags(grid.model()->index(0, 3)).testFlag(Qt::ItemIsEditable));
    // What the editor commits lands in the cell.
    grid.model()->setData(grid.model()->index(2, 3), "1X", Qt::EditRole);
    EXPECT_EQ(grid.Cells(3, 2), QString("1X"));
}

TEST_F(StringGridTest, ClickDoubleClickAndKeyEvents)
{
    int clicks = 0;
    int doubleClicks = 0;
    grid.OnClick = [&] { ++clicks; };
    grid.OnDblClick = [&] { ++doubleClicks; };
    Click(Centre(2, 2), true);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(doubleClicks, 1);

    // OnKeyDown gets the key by reference, and setting it to 0 swallows Down, so Row stays at 2
    // from the click. Right still moves the column from 2 to 3.
    grid.OnKeyDown = [](int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Down)
            key = 0;
    };
    Key(Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 2);
    Key(Qt::Key_Right);
    EXPECT_EQ(grid.Col(), 3);

    // Typing starts the editor: a swallowed key does not, a replaced one types the replacement.
    QString typed;
    grid.SetOptions({goEditing});
    // OnKeyPress also gets the key by reference: a null QChar swallows it, and another character
    // replaces it. typed keeps the originals, "xa".
    grid.OnKeyPress = [&](QChar &key) {
        typed += key;
        if (key == 'x')
            key = QChar();
        if (key == 'a')
            key = 'b';
    };
    // This is the current cell (3, 2), where the editor should appear.
    const QModelIndex current = grid.model()->index(grid.Row(), grid.Col());
    Key(Qt::Key_X, "x");
    // The swallowed 'x' opens no editor. The 'a' replaced by 'b' opens one holding "b".
    EXPECT_EQ(grid.indexWidget(current), nullptr);
    Key(Qt::Key_A, "a");
    EXPECT_EQ(typed, QString("xa"));
    auto *editor = qobject_cast<QLineEdit *>(grid.indexWidget(current));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QString("b"));
}

TEST_F(StringGridTest, DefaultDrawingFillsCellsByKind)
{
    // Default drawing fills fixed cells with FixedColor and the others with Color. The current
    // cell (1, 1) shows the palette highlight although the grid has no focus.
    grid.SetFixedColor(clSilver);
    grid.SetColor(clWhite);
    const QImage picture = Picture();
    EXPECT_EQ(ColourAt(picture, Centre(0, 2)), clSilver);
    EXPECT_EQ(ColourAt(picture, Centre(2, 0)), clSilver);
    EXPECT_EQ(ColourAt(picture, Centre(2, 2)), clWhite);
    // The current cell of a grid without focus is highlighted.
    EXPECT_EQ(ColourAt(picture, Centre(1, 1)), grid.palette().color(QPalette::Highlight));
}

TEST_F(StringGridTest, OwnerDrawingPaintsWithTheCanvas)
{
    grid.SetCell(2, 2, "WWWWWW");
    QList<TGridDrawState> statesOfCurrent;
    grid.OnDrawCell = [&](int col, int row, const TRect &rect, TGridDrawState state, TCanvas &canvas) {
        if (col == 1 && row == 1)
            statesOfCurrent.append(state);
        // Fixed cells of the title row are repainted aqua over whatever the default drawing did.
        if (row == 0 && state.Contains(gdFixed)) {
            canvas.Brush.Color = clAqua;
            canvas.FillRect(rect);
        }
        if (col == 2 && row == 2) {
            canvas.Brush.Color = ColorFromNumber(0x99F19B); // RGB(155, 241, 153)
            canvas.Font.Style = {fsBold};
            canvas.Font.Color = clBlue;
            canvas.FillRect(rect);
            canvas.TextOut(rect.Left + 2, rect.Top + 2, grid.Cells(col, row));
        }
    };
    const QImage picture = Picture();
    EXPECT_EQ(ColourAt(picture, Centre(3, 0)), clAqua);
    const TRect cell = grid.CellRect(2, 2);
    // The sample is taken near the bottom-right corner, away from where the text starts, so it
    // reads the fill colour.
    EXPECT_EQ(ColourAt(picture, QPoint(cell.Right - 2, cell.Bottom - 2)), QColor(155, 241, 153));
    int bluePixels = 0;
    // More than 10 blue pixels inside the cell shows the bold blue text was drawn.
    for (int y = cell.Top; y < cell.Bottom; ++y) {
        for (int x = cell.Left; x < cell.Right; ++x)
            bluePixels += ColourAt(picture, QPoint(x, y)) == clBlue ? 1 : 0;
    }
    EXPECT_GT(bluePixels, 10);
    // Text that runs past its cell is cut at the cell's edge.
    EXPECT_EQ(ColourAt(picture, Centre(3, 2)), clWhite);
    ASSERT_FALSE(statesOfCurrent.isEmpty());
    // The last paint of the current cell carries exactly gdSelected in its state.
    EXPECT_EQ(statesOfCurrent.last(), TGridDrawState{gdSelected});
}

TEST_F(StringGridTest, WithoutDefaultDrawingOnlyTheHandlerPaints)
{
    // With default drawing off, the grid paints no fill or text. The handler's FillRect uses the
    // brush already set to Color, so only (3, 3) turns yellow.
    grid.SetDefaultDrawing(false);
    grid.SetColor(clYellow);
    grid.SetCell(2, 2, "X");
    grid.OnDrawCell = [](int col, int row, const TRect &rect, TGridDrawState, TCanvas &canvas) {
        if (col == 3 && row == 3)
            canvas.FillRect(rect); // with the brush the grid handed over
    };
    const QImage picture = Picture();
    EXPECT_EQ(ColourAt(picture, Centre(3, 3)), clYellow);
    EXPECT_NE(ColourAt(picture, Centre(2, 3)), clYellow);
}

TEST_F(StringGridTest, RowSelectHighlightsTheWholeRow)
{
    // Row select highlights every non-fixed cell of the current row; the title in column 0 stays
    // unhighlighted.
    grid.SetOptions({goVertLine, goHorzLine, goRowSelect});
    ASSERT_TRUE(grid.FocusCell(2, 3));
    const QImage picture = Picture();
    const QColor highlight = grid.palette().color(QPalette::Highlight);
    EXPECT_EQ(ColourAt(picture, Centre(1, 3)), highlight);
    EXPECT_EQ(ColourAt(picture, Centre(4, 3)), highlight);
    EXPECT_NE(ColourAt(picture, Centre(4, 2)), highlight);
    EXPECT_NE(ColourAt(picture, Centre(0, 3)), highlight);
}

TEST_F(StringGridTest, FixedCountsFollowTheGridSize)
{
    // Two fixed rows push the current row from 1 to 2. A single row then clamps FixedRows to 1 and
    // leaves no selectable row, so Row reads -1.
    grid.SetFixedRows(2);
    EXPECT_EQ(grid.Row(), 2); // the current cell left the titles
    grid.SetRowCount(1);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.Row(), -1);
    grid.SetRowCount(4);
    grid.SetFixedRows(1);
    EXPECT_EQ(grid.Row(), 1);
    // With no fixed columns, column 0 can become current.
    grid.SetFixedCols(0);
    EXPECT_TRUE(grid.FocusCell(0, 2));
}

} // namespace

TEST_F(StringGridTest, SizeZeroHidesARowOrColumn)
{
    // A size of 0 hides the row or column in the underlying view.
    grid.SetRowHeight(2, 0);
    grid.SetColWidth(3, 0);
    EXPECT_EQ(grid.RowHeights(2), 0);
    EXPECT_EQ(grid.ColWidths(3), 0);
    EXPECT_TRUE(grid.isRowHidden(2));
    EXPECT_TRUE(grid.isColumnHidden(3));
    // The arrow keys pass over them.
    ASSERT_TRUE(grid.FocusCell(2, 1));
    // Down from row 1 skips the hidden row 2 to reach 3, and Right from 2 skips 3 to reach 4.
    Key(Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 3);
    Key(Qt::Key_Right);
    EXPECT_EQ(grid.Col(), 4);
    grid.SetRowHeight(2, 30);
    grid.SetColWidth(3, 40);
    EXPECT_EQ(grid.RowHeights(2), 30);
    EXPECT_EQ(grid.ColWidths(3), 40);
    EXPECT_FALSE(grid.isRowHidden(2));
}

TEST_F(StringGridTest, DeletingMovesTheCellsAndSizesAfterIt)
{
    // Each cell holds "col,row" so moved cells can be traced.
    for (int col = 0; col < 5; ++col)
        for (int row = 0; row < 5; ++row)
            grid.SetCell(col, row, QString("%1,%2").arg(col).arg(row));
    grid.SetRowHeight(3, 40);
    grid.SetColWidth(4, 90);
    // Rows 3 and 4 move up one, taking their heights with them, so row 3's 40 is now at row 2. Row
    // 4 now lies outside the 4-row grid and reads empty.
    grid.DeleteRow(2);
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Cells(1, 2), "1,3");
    EXPECT_EQ(grid.Cells(1, 3), "1,4");
    EXPECT_EQ(grid.Cells(1, 4), "");
    EXPECT_EQ(grid.RowHeights(2), 40);
    // Columns 2 to 4 move left one, so column 4's width of 90 is now at column 3.
    grid.DeleteColumn(1);
    EXPECT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(grid.Cells(1, 0), "2,0");
    EXPECT_EQ(grid.Cells(3, 1), "4,1");
    EXPECT_EQ(grid.ColWidths(3), 90);
}

// A grid that records what reaches its hooks.
class HookedGrid : public TStringGrid
{
public:
    QStringList Seen;
    bool RefuseColumn3 = false;

protected:
    // Only cell (1, 1) is logged to keep the record short; the base call keeps the default
    // drawing.
    void DrawCell(int col, int row, const TRect &rect, TGridDrawState state, TCanvas &canvas) override
    {
        if (col == 1 && row == 1)
            Seen.append("draw");
        TStringGrid::DrawCell(col, row, rect, state, canvas);
    }
    bool SelectCell(int col, int row) override
    {
        // Column 3 is refused before the base is consulted, and every other cell defers to the
        // base answer.
        return !(RefuseColumn3 && col == 3) && TStringGrid::SelectCell(col, row);
    }
    void KeyDown(int &key, Qt::KeyboardModifiers shift) override
    {
        Seen.append(QString("down %1").arg(key));
        TStringGrid::KeyDown(key, shift);
    }
    void KeyPress(QChar &key) override
    {
        Seen.append(QString("press ") + key);
        TStringGrid::KeyPress(key);
    }
    void KeyUp(int key, Qt::KeyboardModifiers shift) override
    {
        Seen.append(QString("up %1").arg(key));
        TStringGrid::KeyUp(key, shift);
    }
    // This hook gets the counts from before the change.
    void SizeChanged(int oldColCount, int oldRowCount) override
    {
        Seen.append(QString("size %1 %2").arg(oldColCount).arg(oldRowCount));
    }
    void CellTextChanged(int col, int row) override { Seen.append(QString("cell %1 %2").arg(col).arg(row)); }
};

TEST(StringGridHooks, DerivedGridsSeeDrawingSelectionKeysAndSizes)
{
    HookedGrid grid;
    grid.resize(400, 300);
    grid.SetRowCount(6);
    grid.SetColCount(4);
    grid.SetRowCount(6);
    grid.DeleteRow(5);
    grid.SetCell(1, 1, "x");
    // Each change logs the old counts: 5x5 to 6 rows gives "size 5 5", 4 columns gives "size 5 6",
    // DeleteRow gives "size 4 6". The repeated SetRowCount(6) changes nothing and logs nothing.
    EXPECT_EQ(grid.Seen, QStringList({"size 5 5", "size 5 6", "size 4 6", "cell 1 1"}));
    grid.Seen.clear();
    // Grabbing the viewport forces a paint, which runs DrawCell.
    grid.viewport()->grab();
    EXPECT_TRUE(grid.Seen.contains("draw"));
    grid.RefuseColumn3 = true;
    EXPECT_FALSE(grid.FocusCell(3, 1));
    EXPECT_TRUE(grid.FocusCell(2, 1));
    grid.Seen.clear();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(&grid, &press);
    QApplication::sendEvent(&grid, &release);
    // A press and release with text run KeyDown, KeyPress and KeyUp in that order.
    EXPECT_EQ(grid.Seen,
              QStringList({QString("down %1").arg(Qt::Key_A), "press a", QString("up %1").arg(Qt::Key_A)}));
}

// A grid lays out its scroll bars while it is seen: one that grew while hidden after it had been
// shown reaches its new rows when it is shown again.
TEST(GridView, AGridThatGrewWhileHiddenReachesItsNewRowsWhenShownAgain)
{
    TStringGrid grid;
    grid.resize(300, 200);
    grid.show();
    // Five rows fit in 200 pixels, so there is no scroll range at first. A hundred rows added
    // while hidden must produce one once the grid is shown again.
    EXPECT_EQ(grid.verticalScrollBar()->maximum(), 0);
    grid.hide();
    grid.SetRowCount(100);
    grid.show();
    EXPECT_GT(grid.verticalScrollBar()->maximum(), 0);
    // After scrolling to the bottom, the last row lies wholly inside the viewport.
    grid.scrollToBottom();
    const int last = grid.rowViewportPosition(99);
    EXPECT_GE(last, 0);
    EXPECT_LE(last + grid.rowHeight(99), grid.viewport()->height());
}
