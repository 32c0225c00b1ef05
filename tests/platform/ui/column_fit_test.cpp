// Every grid's columns as wide as the window sets them and as their titles and texts need, in the
// font they are written in; runs of columns under a caption as wide as it; and a window that grows
// to show a grid wider than itself, up to its screen, before the grid scrolls.

#include "db_controls_fixture.h"

#include "platform/ui/column_bands.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/string_grid.h"
#include "support/clipped_grid_columns.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString kShortTitle = QStringLiteral("Α");
const QString kLongTitle = QStringLiteral("Φιλοξενούμενη ομάδα της αναμέτρησης");
const QString kShortValue = QStringLiteral("1");
const QString kLongValue = QStringLiteral("Αστέρας Τρίπολης - Παναθηναϊκός");

enum class TWidest
{
    SetWidth,
    Title,
    Value,
};

struct TFitCase
{
    const char *name;
    QString title;
    QString value;
    int setWidth;
    // The window writes the texts bold in its own drawing, or the grid's font is bold.
    bool writtenBold;
    bool boldFont;
    TWidest widest;
};

const TFitCase kFitCases[] = {
    {"title wider", kLongTitle, kShortValue, 30, false, false, TWidest::Title},
    {"value wider", kShortTitle, kLongValue, 30, false, false, TWidest::Value},
    {"set width wider", kShortTitle, kShortValue, 400, false, false, TWidest::SetWidth},
    {"value written bold", kShortTitle, kLongValue, 30, true, false, TWidest::Value},
    {"grid font bold", kShortTitle, kLongValue, 30, false, true, TWidest::Value},
};

QFont Bold(QFont font)
{
    font.setBold(true);
    return font;
}

// What a text needs in a cell: its width to the next whole pixel and the room the grid keeps
// around it.
int Needed(const QFont &font, const QString &text)
{
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text) - 0.01)) + kGridCellTextRoom;
}

class ColumnFitTest : public DbControlsTest
{
protected:
    void SetUp() override
    {
        DbControlsTest::SetUp();
        database_.CreateTable(
            {"Matches",
             {{"No", TFieldType::ftInteger, 0, true}, {"Pair", TFieldType::ftString, 60, false}},
             {{"", "No", ixPrimary}}});
        matches = OpenTable("Matches");
        matchSource.SetDataSet(matches.get());
    }

    void AddMatches(const QStringList &pairs)
    {
        for (const QString &pair : pairs)
            Append(*matches, {{"No", matches->RecordCount() + 1}, {"Pair", pair}});
        matches->First();
    }

    // A string grid with the case's title over its texts, written by the window's own drawing.
    static void Fill(TStringGrid &grid, const TFitCase &c)
    {
        grid.SetColCount(2);
        grid.SetRowCount(2);
        grid.SetFixedCols(0);
        grid.SetCell(1, 0, c.title);
        grid.SetCell(1, 1, c.value);
        grid.SetColWidth(1, c.setWidth);
        grid.SetTextsBold(c.writtenBold);
        if (c.boldFont)
            grid.setFont(Bold(grid.font()));
        grid.SetDefaultDrawing(false);
        grid.OnDrawCell = [&grid, bold = c.writtenBold](int col, int row, const TRect &rect, TGridDrawState,
                                                        TCanvas &canvas) {
            if (bold)
                canvas.Font.Style = {fsBold};
            canvas.TextOut(rect.Left + 2, rect.Top + 2, grid.Cells(col, row));
        };
    }

    void Fill(TDBGrid &grid, const TFitCase &c)
    {
        AddMatches({c.value});
        TColumn &pair = grid.Columns().Add();
        pair.SetFieldName("Pair");
        pair.Title.Caption = c.title;
        pair.Width = c.setWidth;
        grid.SetTextsBold(c.writtenBold);
        if (c.boldFont)
            grid.setFont(Bold(grid.font()));
        grid.SetDataSource(&matchSource);
        grid.SetDefaultDrawing(false);
        grid.OnDrawColumnCell = [&grid, bold = c.writtenBold](const TRect &rect, int dataCol, TColumn &column,
                                                              TGridDrawState state, TCanvas &canvas) {
            if (bold)
                canvas.Font.Style = {fsBold};
            grid.DefaultDrawColumnCell(rect, dataCol, column, state, canvas);
        };
    }

    static void Settle()
    {
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
    }

    std::unique_ptr<TTable> matches;
    TDataSource matchSource;
};

TEST_F(ColumnFitTest, AStringGridColumnTakesTheWidestOfItsSetWidthTitleAndTexts)
{
    for (const TFitCase &c : kFitCases) {
        SCOPED_TRACE(c.name);
        TStringGrid grid;
        Fill(grid, c);
        Settle();
        const QFont written = c.writtenBold ? Bold(grid.font()) : grid.font();
        const int expected = c.widest == TWidest::SetWidth ? c.setWidth
                             : c.widest == TWidest::Title  ? Needed(written, c.title)
                                                           : Needed(written, c.value);
        EXPECT_EQ(grid.ColWidths(1), expected);
        EXPECT_EQ(ClippedGridColumns(grid), QStringList());
    }
}

TEST_F(ColumnFitTest, ADataGridColumnTakesTheWidestOfItsSetWidthTitleAndTexts)
{
    for (const TFitCase &c : kFitCases) {
        SCOPED_TRACE(c.name);
        TDBGrid grid;
        Fill(grid, c);
        Settle();
        const QFont written = c.writtenBold ? Bold(grid.font()) : grid.font();
        const int expected = c.widest == TWidest::SetWidth ? c.setWidth
                             : c.widest == TWidest::Title  ? grid.horizontalHeader()->sectionSizeHint(0)
                                                           : Needed(written, c.value);
        EXPECT_EQ(grid.columnWidth(0), expected);
        EXPECT_EQ(ClippedGridColumns(grid), QStringList());
        matches->EmptyTable();
    }
}

TEST_F(ColumnFitTest, TheCheckSeesATextWrittenBoldThatTheGridMeasuredPlain)
{
    TStringGrid grid;
    TFitCase undeclared = kFitCases[3];
    Fill(grid, undeclared);
    grid.SetTextsBold(false);
    Settle();
    EXPECT_EQ(grid.ColWidths(1), Needed(grid.font(), kLongValue));
    ASSERT_EQ(ClippedGridColumns(grid).size(), 1);
    EXPECT_TRUE(ClippedGridColumns(grid).constFirst().contains('"' + kLongValue + "\" bold"))
        << ClippedGridColumns(grid).constFirst().toStdString();
}

TEST_F(ColumnFitTest, AColumnNarrowsAgainWhenItsWidestTextGoesAndHidesAtWidthZero)
{
    TStringGrid grid;
    Fill(grid, kFitCases[1]);
    Settle();
    grid.SetCell(1, 1, kShortValue);
    Settle();
    EXPECT_EQ(grid.ColWidths(1), 30);
    grid.SetColWidth(1, 0);
    EXPECT_EQ(grid.ColWidths(1), 0);
    EXPECT_TRUE(grid.isColumnHidden(1));
    EXPECT_EQ(grid.ColWidthAsSet(1), 0);
}

// A row of captions over a grid's columns widens the columns of each run it spans, shared out, so
// that every caption shows whole; a caption that fits changes nothing.
TEST_F(ColumnFitTest, ColumnsUnderACaptionWidenTogetherToIt)
{
    QWidget window;
    auto *grid = new TStringGrid(&window);
    grid->SetColCount(4);
    grid->SetRowCount(1);
    grid->SetFixedRows(0);
    grid->SetFixedCols(0);
    grid->SetDefaultColWidth(20);
    auto *bands = new TColumnBands(grid, &window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(bands);
    layout->addWidget(grid);
    bands->SetBands({{"Ημίχρονο - Τελικό αποτέλεσμα", 0, 2}, {"Χ", 3, 3}});
    window.show();
    Settle();
    EXPECT_EQ(ClippedBands(*bands), QStringList());
    EXPECT_LE(std::abs(grid->ColWidths(0) - grid->ColWidths(2)), 1) << "shared out";
    EXPECT_EQ(grid->ColWidths(3), 20);

    QFont larger = bands->font();
    larger.setPointSize(larger.pointSize() * 2);
    bands->setFont(larger);
    Settle();
    EXPECT_EQ(ClippedBands(*bands), QStringList());
}

// A window grows to show the whole of a grid that became wider than itself; beyond the room of
// its screen it stops there and the grid scrolls. A grid that does not widen with its window
// scrolls at the window's size.
TEST_F(ColumnFitTest, AWindowGrowsToItsGridUpToTheScreenThenTheGridScrolls)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int room = std::min(screen.width(), 1366);
    struct TGrowCase
    {
        const char *name;
        int columns;
        bool laidOut;
    };
    for (const TGrowCase &c :
         {TGrowCase{"within the screen", 3, true}, TGrowCase{"beyond the screen", 60, true},
          TGrowCase{"grid placed by hand", 3, false}}) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto *grid = new TStringGrid(&window);
        if (c.laidOut)
            (new QVBoxLayout(&window))->addWidget(grid);
        else
            grid->setGeometry(0, 0, 200, 150);
        grid->SetColCount(c.columns);
        grid->SetDefaultColWidth(100);
        window.resize(200, 200);
        window.show();
        Settle();
        ASSERT_GT(grid->horizontalHeader()->length(), 200);
        for (int col = 0; col < c.columns; ++col)
            grid->SetCell(col, 1, kLongValue);
        Settle();
        const bool wholeGridFits = grid->horizontalHeader()->length() + 50 < room;
        if (!c.laidOut) {
            EXPECT_EQ(window.width(), 200);
        } else if (wholeGridFits) {
            EXPECT_GT(window.width(), grid->horizontalHeader()->length());
            EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << "the whole grid shows";
        } else {
            EXPECT_EQ(window.frameGeometry().width(), room);
            EXPECT_GE(window.frameGeometry().left(), screen.left());
            EXPECT_GT(grid->horizontalScrollBar()->maximum(), 0) << "the grid scrolls";
        }
    }
}

TEST_F(ColumnFitTest, AMaximisedWindowKeepsItsSize)
{
    QWidget window;
    auto *grid = new TStringGrid(&window);
    (new QVBoxLayout(&window))->addWidget(grid);
    grid->SetColCount(60);
    window.showMaximized();
    Settle();
    const QSize size = window.size();
    grid->SetCell(1, 1, kLongValue);
    Settle();
    EXPECT_EQ(window.size(), size);
}

// A long list measures the rows it shows, not every record, and widens a column when a wider text
// scrolls into view.
TEST_F(ColumnFitTest, ALongListWidensAColumnAsAWiderTextComesIntoView)
{
    QStringList pairs;
    for (int i = 0; i < 400; ++i)
        pairs.append(QStringLiteral("Ομάδα %1").arg(i));
    pairs.append(kLongValue);
    AddMatches(pairs);
    TDBGrid grid;
    grid.Columns().Add().SetFieldName("Pair");
    grid.Columns()[0].Width = 30;
    grid.SetDataSource(&matchSource);
    grid.resize(300, 200);
    grid.show();
    Settle();
    EXPECT_LT(grid.columnWidth(0), Needed(grid.font(), kLongValue));
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    Settle();
    EXPECT_EQ(grid.columnWidth(0), Needed(grid.font(), kLongValue));
}

} // namespace
