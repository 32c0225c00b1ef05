/*
 * Orders and prints the rows of a coupon grid. Sorting turns each cell of the chosen column into a
 * key, lets ExchangeOrder work out where each row goes, and then rewrites only the rows that move.
 * Printing copies the chosen columns into a page description with head, titles and rows. It then
 * translates the caller's range of grid rows into rows of that description and hands the job to
 * PrintGridPages, copying the printer measures back into the caller's state. PrintKupGridAsked
 * first asks for the range and the printer.
 */
#include "coupons/ui/kup_grid_print.h"

#include "coupons/row_sort.h"
#include "coupons/ui/print_range_dlg.h"
#include "platform/core/errors.h"
#include "platform/core/format.h"
#include "platform/core/rounding.h"
#include "platform/ui/application.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/printer.h"
#include "platform/ui/showing_errors.h"
#include "platform/ui/string_grid.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace tav::coupons {

namespace {

const char *const kCredit = "Tavrolin - Ανάλυση ποδοσφαιρικών αποτελεσμάτων";
constexpr int kSortDateColumn = 2;

std::optional<QDate> CellDate(const QString &text)
{
    try {
        // Trimmed so that padding around a date does not fail the conversion. A conversion error
        // means no key rather than a raised error.
        return StrToDate(text.trimmed());
    } catch (const EConvertError &) {
        return std::nullopt;
    }
}

std::optional<int> CellInteger(const QString &text)
{
    int value = 0;
    // A failed conversion gives no key instead of 0, so a non-number is never ordered as if it
    // were zero.
    if (!TryStrToInt(text, value))
        return std::nullopt;
    return value;
}

// What a cell of the column is ordered by: its date, its text or its whole number.
using TSortKey = std::variant<QDate, QString, int>;

// The cell's key; none for a blank cell or one that does not hold the column's kind of value.
std::optional<TSortKey> CellKey(const QString &text, int column)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    if (column == kSortDateColumn) {
        const std::optional<QDate> date = CellDate(text);
        return date ? std::optional<TSortKey>(*date) : std::nullopt;
    }
    // Column 2 and blank cells have already returned, so this covers columns 1 and 3 to 10, whose
    // key is the untrimmed text.
    if (column >= 1 && column <= 10)
        return text;
    const std::optional<int> value = CellInteger(text);
    return value ? std::optional<TSortKey>(*value) : std::nullopt;
}

// Whether the upper row's key comes after the lower row's; both are of the one column.
bool ComesAfter(const TSortKey &upper, const TSortKey &lower)
{
    if (const auto *text = std::get_if<QString>(&upper))
        return text->localeAwareCompare(std::get<QString>(lower)) > 0;
    // Both keys come from one column and so hold the same alternative. The variant comparison
    // therefore compares the two dates or the two numbers themselves.
    return upper > lower;
}

QStringList RowTexts(const TStringGrid &grid, int row)
{
    QStringList texts;
    // Every column is read, so a moved row carries all of its cells.
    for (int col = 0; col < grid.ColCount(); ++col)
        texts.append(grid.Cells(col, row));
    return texts;
}

} // namespace

void SortGridRowsByText(TStringGrid &grid, int fromRow, int toRow, int column)
{
    // Rows outside the grid have blank cells, which stay where they are.
    const int first = std::max(fromRow, 0);
    // For example, fromRow -3 and toRow 0 give first 0 and last 0, which is fewer than two rows
    // and so returns with nothing to order.
    const int last = std::min(toRow, grid.RowCount() - 1);
    if (first >= last)
        return;
    std::vector<std::optional<TSortKey>> keys;
    for (int row = first; row <= last; ++row)
        keys.push_back(CellKey(grid.Cells(column, row), column));

    // order[i] is the range index of the row that ends up at position i. For example, {1, 0, 2}
    // swaps the first two rows.
    const std::vector<qsizetype> order = ExchangeOrder(keys, ComesAfter);

    // Every row that moves is written once, whole.
    QList<std::pair<int, QStringList>> moved;
    // All source texts are read before any write, so a row that is both a source and a target is
    // copied before it is overwritten.
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] != qsizetype(i))
            moved.append({first + int(i), RowTexts(grid, first + int(order[i]))});
    }
    for (const auto &[row, texts] : std::as_const(moved)) {
        for (int col = 0; col < texts.size(); ++col)
            grid.SetCell(col, row, texts.at(col));
    }
}

void PrintKupGrid(TStringGrid &grid, const TKupGridPrint &print, TGridPrintState &state)
{
    // The screen width in pixels is multiplied by the factor and rounded; for example, 100 pixels
    // at 0.104 give 10 tenths.
    const auto tenths = [&](int col) { return int(Round(grid.ColWidths(col) * print.WidthFactor)); };
    const auto cellText = [&](int col, int row) {
        return print.CellText ? print.CellText(col, row) : grid.Cells(col, row);
    };
    // Without a caller's test, a row counts while its column 1 is not empty.
    const auto rowTest = [&](int row) {
        return print.RowTest ? print.RowTest(row) : !grid.Cells(1, row).isEmpty();
    };

    QList<int> columns = print.PrintedColumns;
    // With no explicit list, the first print.Columns grid columns are printed in order.
    if (columns.isEmpty()) {
        for (int col = 0; col < print.Columns; ++col)
            columns.append(col);
    }

    TGridPageDescription document;
    document.Title = print.Caption;
    document.FirstHead = {print.Caption + QStringLiteral("    ") +
                              FormatDateTime(QStringLiteral("dd/mm/yyyy"), QDate::currentDate()),
                          QString::fromUtf8(kCredit), QString()};
    document.LaterHead = document.FirstHead;
    document.Layout = print.Layout;
    TGridLine titles;
    // A printed column without an entry in print.Titles takes its title from row 0 of the grid.
    for (qsizetype i = 0; i < columns.size(); ++i)
        titles.append({i < print.Titles.size() ? print.Titles.at(i) : grid.Cells(columns.at(i), 0),
                       tenths(columns.at(i))});
    document.Header = {titles};
    // The grid's fixed columns among the first printed ones lead every run of columns.
    while (document.FixedColumns < columns.size() && columns.at(document.FixedColumns) < grid.FixedCols())
        ++document.FixedColumns;
    // A negative start means the first data row, row 1.
    const int first = state.PrnFromRow < 0 ? 1 : state.PrnFromRow;
    // Rows before the start still go into the document, so document row n is always grid row n+1.
    // The loop stops at the first row from the start on that fails the row test, which ends the
    // printout.
    for (int row = 1; row < grid.RowCount(); ++row) {
        if (row >= first && !rowTest(row))
            break;
        TGridLine cells;
        for (int col : std::as_const(columns))
            cells.append({cellText(col, row), tenths(col)});
        document.Rows.append(cells);
    }
    if (print.Window)
        document.EnableWindow = [window = print.Window](bool enabled) { window->setEnabled(enabled); };
    // Events are processed before each printed row so the application keeps repainting during a
    // long job.
    document.BeforeRow = [] { ProcessMessages(); };
    if (print.BeforeCell) {
        // The document's rows are the grid's from row 1 on.
        document.BeforeCell = [&](qsizetype row, qsizetype cell, TCanvas &canvas) {
            // columns.at(cell) turns the document's cell index back into the grid column it came
            // from.
            print.BeforeCell(columns.at(cell), int(row) + 1, canvas);
        };
    }

    // The job runs on a copy whose range is in document rows. For example, grid rows 5 to 9 become
    // 4 to 8, a start of -1 becomes 0, and an end of -1 stays -1.
    TGridPrintState rows = state;
    rows.PrnFromRow = first - 1;
    rows.PrnToRow = state.PrnToRow < 0 ? -1 : state.PrnToRow - 1;
    PrintGridPages(Printer(), document, rows);
    // Only the printer measures are copied back; the caller's range stays in grid rows.
    state.PrnPixelsX = rows.PrnPixelsX;
    state.PrnGap = rows.PrnGap;
    state.PrnLineHeight = rows.PrnLineHeight;
    state.PrnY = rows.PrnY;
}

void PrintKupGridAsked(TStringGrid &grid, const TKupGridPrint &print, TGridPrintState &state)
{
    TPrintRangeDlg &range = *PrintRangeDlg();
    // Each run is prefilled with 1 to the grid's row count, with "all" unchecked.
    range.Edit1->setText(QStringLiteral("1"));
    range.Edit2->setText(IntToStr(grid.RowCount()));
    range.ChkAll->setChecked(false);
    RunModal(range);
    // A non-number in either edit aborts before the printer dialog appears. That error, like a
    // printer error during the job, is shown rather than raised.
    ShowingErrors([&] {
        if (range.ChkAll->isChecked()) {
            state.PrnFromRow = -1;
            state.PrnToRow = -1;
        } else {
            state.PrnFromRow = StrToInt(range.Edit1->text());
            state.PrnToRow = StrToInt(range.Edit2->text());
        }
        // The grid is printed only when the printer dialog is confirmed.
        if (ExecutePrintDialog(print.Window))
            PrintKupGrid(grid, print, state);
    });
}

} // namespace tav::coupons
