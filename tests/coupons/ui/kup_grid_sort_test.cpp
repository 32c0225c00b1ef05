// The coupon printout's order of a grid's rows by one column, held against the passes of exchanges
// of neighbouring rows that give that order by definition: a table of cases of every kind of
// column, with blank cells, cells that hold no value of the column's kind and equal keys, then many
// small grids made at random from the same kinds of cells.

#include "coupons/ui/kup_grid_print.h"
#include "platform/core/errors.h"
#include "platform/core/format.h"
#include "platform/ui/string_grid.h"
#include "support/qstring_printer.h"

#include <QDate>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <random>

using tav::coupons::SortGridRowsByText;

namespace {

constexpr int kColumns = 12;
constexpr int kDateColumn = 2;

// The order by definition: passes of exchanges of neighbouring rows until a pass exchanges none,
// a pair with a blank cell or one that holds no value of the column's kind left as it is.
namespace exchanges {

std::optional<QDate> CellDate(const QString &text)
{
    try {
        return StrToDate(text.trimmed());
    } catch (const EConvertError &) {
        return std::nullopt;
    }
}

std::optional<int> CellInteger(const QString &text)
{
    int value = 0;
    if (!TryStrToInt(text, value))
        return std::nullopt;
    return value;
}

bool ComesAfter(const QString &upper, const QString &lower, int column)
{
    if (upper.trimmed().isEmpty() || lower.trimmed().isEmpty())
        return false;
    if (column == kDateColumn) {
        const std::optional<QDate> first = CellDate(upper);
        const std::optional<QDate> second = CellDate(lower);
        return first && second && *first > *second;
    }
    if (column >= 1 && column <= 10)
        return upper.localeAwareCompare(lower) > 0;
    const std::optional<int> first = CellInteger(upper);
    const std::optional<int> second = CellInteger(lower);
    return first && second && *first > *second;
}

void SwapRows(TStringGrid &grid, int upper, int lower)
{
    for (int col = 0; col < grid.ColCount(); ++col) {
        const QString kept = grid.Cells(col, upper);
        grid.SetCell(col, upper, grid.Cells(col, lower));
        grid.SetCell(col, lower, kept);
    }
}

void Sort(TStringGrid &grid, int fromRow, int toRow, int column)
{
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (int row = fromRow; row < toRow; ++row) {
            if (ComesAfter(grid.Cells(column, row), grid.Cells(column, row + 1), column)) {
                SwapRows(grid, row, row + 1);
                swapped = true;
            }
        }
    }
}

} // namespace exchanges

// A grid of a title row and one row per key: the column holds the keys, every other cell names its
// row and column, so that a row that moves is seen to move whole.
void Fill(TStringGrid &grid, int column, const QStringList &keys)
{
    grid.SetColCount(kColumns);
    grid.SetRowCount(int(keys.size()) + 1);
    for (int col = 0; col < kColumns; ++col)
        grid.SetCell(col, 0, QStringLiteral("title %1").arg(col));
    for (int row = 1; row <= keys.size(); ++row) {
        for (int col = 0; col < kColumns; ++col)
            grid.SetCell(col, row,
                         col == column ? keys[row - 1] : QStringLiteral("r%1c%2").arg(row).arg(col));
    }
}

QList<QStringList> Rows(const TStringGrid &grid)
{
    QList<QStringList> rows;
    for (int row = 0; row < grid.RowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < grid.ColCount(); ++col)
            cells.append(grid.Cells(col, row));
        rows.append(cells);
    }
    return rows;
}

struct TSortCase
{
    const char *name;
    int column;
    QStringList keys;
    // The rows sorted; toRow -1: the last row of the grid.
    int fromRow = 1;
    int toRow = -1;
};

class KupGridSort : public testing::Test
{
protected:
    // The grid sorted, and the same grid ordered by the exchanges.
    void ExpectTheExchangesOrder(const TSortCase &sortCase)
    {
        Fill(sorted, sortCase.column, sortCase.keys);
        Fill(exchanged, sortCase.column, sortCase.keys);
        const int toRow = sortCase.toRow < 0 ? int(sortCase.keys.size()) : sortCase.toRow;
        SortGridRowsByText(sorted, sortCase.fromRow, toRow, sortCase.column);
        exchanges::Sort(exchanged, sortCase.fromRow, toRow, sortCase.column);
        EXPECT_EQ(Rows(sorted), Rows(exchanged))
            << sortCase.name << ": " << sortCase.keys.join(" | ").toStdString();
    }

    TStringGrid sorted;
    TStringGrid exchanged;
};

TEST_F(KupGridSort, GivesTheOrderOfTheExchangesOfNeighbouringRows)
{
    const QList<TSortCase> cases{
        {"dates across the end of a month",
         2,
         {"31/03/2004", "01/04/2004", "30/03/2004", "01/04/2004", "02/04/2004"}},
        {"equal dates keep their order",
         2,
         {"02/03/2004", "01/03/2004", "02/03/2004", "01/03/2004", "02/03/2004"}},
        {"a blank date stops rows passing",
         2,
         {"05/03/2004", "", "01/03/2004", "03/03/2004", "  ", "02/03/2004"}},
        {"a date that is no date stops rows passing",
         2,
         {"10/03/2004", "31/02/2004", "04/03/2004", "ΧΧ", "01/03/2004", "05/03/2004", "2004-03-02"}},
        {"one day written two ways", 2, {"5/3/2004", "06/03/2004", "05/03/2004", " 04/03/2004 ", "5/3/2004"}},
        {"dates reversed",
         2,
         {"06/03/2004", "05/03/2004", "04/03/2004", "03/03/2004", "02/03/2004", "01/03/2004"}},
        {"competitions as text", 1, {"ΙΤΑ", "ΑΓΓ", "", "ΓΕΡ", "ΑΓΓ", "αγγ", "Αγγ", "ΙΣΠ"}},
        {"teams with accents and case",
         4,
         {"ΟΛΥΜΠΙΑΚΟΣ", "Άρης", "ΑΕΚ", "παοκ", "αεκ", "ΑΕΚ", "ARSENAL", "arsenal"}},
        {"texts with blanks around", 5, {" Β", "Β", "   ", "Α ", "Α", "B", "10", "9"}},
        {"odds as text", 8, {"3,40", "1", "10,5", "2,1", "1", "", "2,10"}},
        {"signs as text", 10, {"2", "X", "1", "", "X", "1", "2"}},
        {"codes as whole numbers", 0, {"10", "9", "", "2", "x", "1", "-3", "+4", " 7", "$1F", "07"}},
        {"row numbers equal in value", 11, {"3", "03", "1", "2", "1", "2,5", "2"}},
        {"every cell blank", 2, {"", " ", "", "  "}},
        {"one row", 2, {"01/03/2004"}},
        {"part of the grid", 2, {"06/03/2004", "05/03/2004", "04/03/2004", "03/03/2004", "02/03/2004"}, 2, 4},
        {"from the title row", 2, {"06/03/2004", "05/03/2004", "04/03/2004"}, 0},
        {"to beyond the last row", 4, {"Γ", "Β", "Α"}, 1, 40},
        {"a column beyond the grid", 12, {"Γ", "Β", "Α"}},
    };
    for (const TSortCase &sortCase : cases)
        ExpectTheExchangesOrder(sortCase);
}

// Grids of up to nine rows, their keys drawn from cells of every sort a column meets: repeated
// values, blanks, values of another kind.
TEST_F(KupGridSort, GivesTheOrderOfTheExchangesOnRandomGrids)
{
    const QStringList dates{"01/03/2004", "02/03/2004", "28/02/2004", "01/04/2004", "1/3/2004",
                            "",           " ",          "31/02/2004", "ΑΕΚ",        "02/03/2004"};
    const QStringList texts{"ΑΕΚ", "αεκ", "Άρης", "ΑΡΗΣ", "", " ", "1", "10", "2", "ΠΑΟΚ", " ΑΕΚ"};
    const QStringList numbers{"1", "2", "10", "-1", "01", "", " ", "x", "1,5", "$A", "2"};
    const QList<std::pair<int, QStringList>> columns{{2, dates}, {4, texts}, {0, numbers}, {11, numbers}};
    std::mt19937 random(20040305);
    for (const auto &[column, values] : columns) {
        std::uniform_int_distribution<int> size(0, 9);
        std::uniform_int_distribution<int> pick(0, int(values.size()) - 1);
        for (int grid = 0; grid < 300; ++grid) {
            QStringList keys;
            for (int row = size(random); row > 0; --row)
                keys.append(values[pick(random)]);
            ExpectTheExchangesOrder({"random", column, keys});
            if (HasFailure())
                return;
        }
    }
}

} // namespace
