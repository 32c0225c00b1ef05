#include "platform/ui/paged_print.h"

#include "platform/ui/printer.h"

#include "platform/core/rounding.h"

#include <algorithm>

namespace {

// One job of PrintPages: the place of the next line on the current page and the measures of the
// table, both in device pixels.
class TPageWriter
{
public:
    TPageWriter(TPrinter &printer, const TPrintDocument &document)
        : printer_(printer), canvas_(printer.Canvas()), document_(document)
    {
    }

    void Write();

private:
    void LayOutColumns();
    void PrintPageHead(const QStringList &head);
    void NextPage();
    void PrintHeadLine(const QString &text);
    void PrintLine(const QStringList &cells, bool ruled);
    void PrintBands();
    bool Fits(int height) const { return y_ + height <= printer_.PageHeight() - document_.Margins.Bottom; }
    int Left() const { return document_.Margins.Left; }
    int Width() const { return printer_.PageWidth() - document_.Margins.Left - document_.Margins.Right; }
    void BeforeRow() const;

    TPrinter &printer_;
    TCanvas &canvas_;
    const TPrintDocument &document_;
    int gap_ = 0;
    // The room kept right of each column's texts.
    int columnGap_ = 0;
    int lineHeight_ = 0;
    int y_ = 0;
    // Whether anything but the head is on the current page.
    bool pageHasBody_ = false;
    QStringList titles_;
    QList<int> columnLefts_;
};

void TPageWriter::Write()
{
    gap_ = printer_.PixelsPerInchY() / 10;
    BeforeRow();
    LayOutColumns();
    lineHeight_ = canvas_.TextHeight(QStringLiteral("X")) + gap_;
    y_ = document_.Margins.Top;
    PrintPageHead(document_.FirstHead);
    for (const QStringList &row : document_.Rows) {
        BeforeRow();
        if (!document_.TestPageAfterRow && pageHasBody_ && !Fits(lineHeight_))
            NextPage();
        PrintLine(row, document_.Rules == prUnderEveryLine);
        pageHasBody_ = true;
        if (document_.TestPageAfterRow && !Fits(lineHeight_))
            NextPage();
    }
    for (const QString &line : document_.Summary) {
        const TFont tableFont = canvas_.Font;
        canvas_.Font = document_.HeadFont;
        const qsizetype lines = canvas_.WrapText(line, Width()).size();
        canvas_.Font = tableFont;
        if (pageHasBody_ && !Fits(int(lines) * lineHeight_))
            NextPage();
        PrintHeadLine(line);
        pageHasBody_ = true;
    }
}

void TPageWriter::BeforeRow() const
{
    if (document_.BeforeRow)
        document_.BeforeRow();
}

void TPageWriter::LayOutColumns()
{
    QList<int> widths;
    QList<QStringList> cells;
    for (const TPrintColumn &column : document_.Columns) {
        widths.append(column.Width);
        titles_.append(column.Title);
    }
    if (document_.ColumnsFitCells)
        cells = document_.Rows;
    columnGap_ = std::max(document_.ColumnGap, PrintedTitleRoom(canvas_));
    columnLefts_ =
        FitColumns(canvas_, widths, titles_, cells, document_.TitleStyle, Left(), columnGap_, Width());
    // Still too wide in the smallest type: the columns give up room in proportion, and their
    // texts are fitted one by one.
    const int tableWidth = columnLefts_.last() - Left();
    if (tableWidth > Width())
        for (int &left : columnLefts_)
            left = Left() + int(qint64(left - Left()) * Width() / tableWidth);
}

void TPageWriter::PrintPageHead(const QStringList &head)
{
    for (const QString &line : head)
        PrintHeadLine(line);
    canvas_.Font.Style = document_.TitleStyle;
    PrintBands();
    PrintLine(titles_, document_.Rules != prNone);
    canvas_.Font.Style = {};
}

void TPageWriter::NextPage()
{
    printer_.NewPage();
    y_ = document_.Margins.Top;
    pageHasBody_ = false;
    PrintPageHead(document_.LaterHead);
}

void TPageWriter::PrintHeadLine(const QString &text)
{
    const TFont tableFont = canvas_.Font;
    canvas_.Font = document_.HeadFont;
    y_ = canvas_.TextOutWithin(Left(), y_, Width(), lineHeight_, text, document_.HeadCentred) + gap_;
    canvas_.Font = tableFont;
}

void TPageWriter::PrintBands()
{
    if (document_.Bands.isEmpty())
        return;
    const qsizetype columns = columnLefts_.size() - 1;
    for (const TPrintBand &band : document_.Bands) {
        if (band.FirstColumn < 0 || band.LastColumn < band.FirstColumn || band.LastColumn >= columns)
            continue;
        const int left = columnLefts_.at(band.FirstColumn);
        const int width = columnLefts_.at(band.LastColumn + 1) - left - columnGap_;
        canvas_.TextOutFitted(left, y_, width, band.Title, kSmallestPrintSize, taCenter);
    }
    y_ += lineHeight_;
}

void TPageWriter::PrintLine(const QStringList &cells, bool ruled)
{
    const qsizetype columns = columnLefts_.size() - 1;
    for (qsizetype column = 0; column < cells.size() && column < columns; ++column) {
        const int left = columnLefts_.at(column);
        const int width = columnLefts_.at(column + 1) - left - columnGap_;
        canvas_.TextOutFitted(left, y_, width, cells.at(column), kSmallestPrintSize,
                              document_.Columns.at(column).Alignment);
    }
    if (!ruled) {
        y_ += lineHeight_;
        return;
    }
    const int ruleY = y_ + document_.RuleDrop.value_or(lineHeight_);
    canvas_.MoveTo(columnLefts_.first(), ruleY);
    canvas_.LineTo(columnLefts_.last(), ruleY);
    y_ = ruleY + gap_;
}

} // namespace

void PrintPages(TPrinter &printer, const TPrintDocument &document)
{
    printer.SetTitle(document.Title);
    printer.BeginDoc();
    try {
        TPageWriter(printer, document).Write();
    } catch (...) {
        printer.Abort();
        throw;
    }
    printer.EndDoc();
}

// --- Grid pages ---

namespace {

int Rounded(double value)
{
    return int(Round(value));
}

// Where a grid page starts and when the next line no longer fits.
int PageTop(TGridLayout layout)
{
    return layout == glCrossTable ? 5 : 0;
}

bool PageFull(TPrinter &printer, const TGridPrintState &state, TGridLayout layout)
{
    const int next = layout == glCrossTable ? state.PrnLineHeight / 4 : state.PrnLineHeight;
    return printer.PageHeight() < state.PrnY + next;
}

bool BlankSecondCell(const TGridLine &cells)
{
    return cells.size() < 2 || cells.at(1).Text.isEmpty();
}

// The rows a job prints, First up to End (not included): the state's range, ended early by the
// first row with a blank second cell when the document asks for it.
struct TPrintedRows
{
    qsizetype First = 0;
    qsizetype End = 0;
};

TPrintedRows PrintedRows(const TGridPageDescription &document, const TGridPrintState &state)
{
    const qsizetype first = state.PrnFromRow < 0 ? 0 : state.PrnFromRow;
    const qsizetype last = state.PrnToRow < 0 ? document.Rows.size() - 1
                                              : std::min<qsizetype>(state.PrnToRow, document.Rows.size() - 1);
    qsizetype end = first;
    while (end <= last && !(document.EndAtBlankSecondCell && BlankSecondCell(document.Rows.at(end))))
        ++end;
    return {first, end};
}

// How wide the line of cells is on paper before any narrowing, in device pixels.
int LineWidth(const TGridPrintState &state, const TGridLine &cells)
{
    int width = 0;
    for (const TGridCell &cell : cells)
        width += Rounded(state.PrnPixelsX * (cell.Tenths * 0.1));
    return width;
}

// Narrows the columns and the type of the header and the rows in one proportion when the widest
// line would pass the page's right edge. A grid so wide that its type would have to go below
// kSmallestPrintSize keeps its widths: narrowed that far, its texts could no longer be read.
// Answers whether every column is on the page.
bool FitLinesToPage(TPrinter &printer, TGridPrintState &state, const TGridPageDescription &document,
                    const TPrintedRows &rows)
{
    int widest = 0;
    for (const TGridLine &line : document.Header)
        widest = std::max(widest, LineWidth(state, line));
    for (qsizetype row = rows.First; row < rows.End; ++row)
        widest = std::max(widest, LineWidth(state, document.Rows.at(row)));
    state.PrnScale = 1.0;
    TFont &type = printer.Canvas().Font;
    const double scale = double(printer.PageWidth()) / std::max(widest, 1);
    if (scale >= 1.0)
        return true;
    if (type.Size * scale < kSmallestPrintSize)
        return false;
    state.PrnScale = scale;
    type.Size = std::max(kSmallestPrintSize, int(type.Size * scale));
    return true;
}

// The places of the cells a run of columns takes from every line, in their order.
using TColumnRun = QList<qsizetype>;

// The line whose cells are the grid's columns: the one with the most cells. A header line of
// fewer cells holds titles over groups of columns.
const TGridLine &ColumnLine(const TGridPageDescription &document, const TPrintedRows &rows)
{
    const TGridLine *columns = nullptr;
    const auto consider = [&columns](const TGridLine &line) {
        if (!columns || line.size() > columns->size())
            columns = &line;
    };
    for (const TGridLine &line : document.Header)
        consider(line);
    for (qsizetype row = rows.First; row < rows.End; ++row)
        consider(document.Rows.at(row));
    static const TGridLine none;
    return columns ? *columns : none;
}

// How wide each column is on paper at its widest, in device pixels.
QList<int> ColumnWidths(const TGridPrintState &state, const TGridPageDescription &document,
                        const TPrintedRows &rows, qsizetype columns)
{
    QList<int> widths(columns);
    const auto widen = [&](const TGridLine &line) {
        for (qsizetype cell = 0; cell < line.size(); ++cell)
            widths[cell] = std::max(widths[cell], Rounded(state.PrnPixelsX * (line.at(cell).Tenths * 0.1)));
    };
    for (const TGridLine &line : document.Header)
        if (line.size() == columns)
            widen(line);
    for (qsizetype row = rows.First; row < rows.End; ++row)
        widen(document.Rows.at(row));
    return widths;
}

// Splits the columns into runs that fit across the page, each led by the fixed columns; a run
// always takes one column at least. Fixed columns that would leave no room for the widest other
// column are not repeated, as the runs would then not fit the page either.
QList<TColumnRun> ColumnRuns(const QList<int> &widths, qsizetype fixed, int pageWidth)
{
    fixed = std::clamp<qsizetype>(fixed, 0, widths.size());
    int fixedWidth = 0;
    for (qsizetype column = 0; column < fixed; ++column)
        fixedWidth += widths.at(column);
    int widestOther = 0;
    for (qsizetype column = fixed; column < widths.size(); ++column)
        widestOther = std::max(widestOther, widths.at(column));
    if (fixedWidth + widestOther > pageWidth) {
        fixed = 0;
        fixedWidth = 0;
    }
    QList<TColumnRun> runs;
    qsizetype next = fixed;
    while (next < widths.size()) {
        TColumnRun run;
        for (qsizetype column = 0; column < fixed; ++column)
            run.append(column);
        int right = fixedWidth;
        do {
            right += widths.at(next);
            run.append(next++);
        } while (next < widths.size() && right + widths.at(next) <= pageWidth);
        runs.append(run);
    }
    return runs;
}

TGridLine RunLine(const TGridLine &line, const TColumnRun &run)
{
    TGridLine cells;
    for (const qsizetype column : run)
        if (column < line.size())
            cells.append(line.at(column));
    return cells;
}

// A header line of titles over groups of columns, for a run: a title whose first column is in a
// stretch of the run's adjoining columns stays over its columns, cut at the stretch's end, and the
// room of the others is left empty. Going by the first column alone keeps the titles that are a
// little wider than their columns. lefts holds where each column starts and where the last ends,
// in tenths of an inch.
TGridLine GroupRunLine(const TGridLine &line, const QList<int> &lefts, const TColumnRun &run)
{
    TGridLine cells;
    for (qsizetype first = 0; first < run.size();) {
        qsizetype last = first;
        while (last + 1 < run.size() && run.at(last + 1) == run.at(last) + 1)
            ++last;
        const int start = lefts.at(run.at(first));
        const int end = lefts.at(run.at(last) + 1);
        int at = start;
        int left = 0;
        for (const TGridCell &cell : line) {
            if (left >= start && left < end) {
                if (left > at)
                    cells.append({QString(), left - at});
                cells.append({cell.Text, std::min(cell.Tenths, end - left)});
                at = left + cells.last().Tenths;
            }
            left += cell.Tenths;
        }
        if (end > at)
            cells.append({QString(), end - at});
        first = last + 1;
    }
    return cells;
}

// The document with only the run's columns in its header and rows; the rows keep their places,
// and the cells given to BeforeCell keep theirs in the whole line.
TGridPageDescription RunDocument(const TGridPageDescription &document, const TGridLine &columns,
                                 const TColumnRun &run)
{
    QList<int> lefts{0};
    for (const TGridCell &cell : columns)
        lefts.append(lefts.last() + cell.Tenths);
    TGridPageDescription part = document;
    for (TGridLine &line : part.Header)
        line = line.size() < columns.size() ? GroupRunLine(line, lefts, run) : RunLine(line, run);
    for (TGridLine &line : part.Rows)
        line = RunLine(line, run);
    if (document.BeforeCell) {
        part.BeforeCell = [beforeCell = document.BeforeCell, run](qsizetype row, qsizetype cell,
                                                                  TCanvas &canvas) {
            beforeCell(row, run.at(cell), canvas);
        };
    }
    return part;
}

void PrintHead(TPrinter &printer, TGridPrintState &state, const TGridPageDescription &document,
               const QStringList &head)
{
    for (const QString &line : head)
        PrintCentredLine(printer, state, document, line);
    PrintColumnHeader(printer, state, document);
}

// Gives the window back however the job ends.
class TWindowOutOfUse
{
public:
    explicit TWindowOutOfUse(const std::function<void(bool)> &enable) : enable_(enable)
    {
        if (enable_)
            enable_(false);
    }
    ~TWindowOutOfUse()
    {
        if (enable_)
            enable_(true);
    }
    TWindowOutOfUse(const TWindowOutOfUse &) = delete;
    TWindowOutOfUse &operator=(const TWindowOutOfUse &) = delete;

private:
    const std::function<void(bool)> &enable_;
};

void StartLaterPage(TPrinter &printer, TGridPrintState &state, const TGridPageDescription &document)
{
    state.PrnY = PageTop(document.Layout);
    printer.NewPage();
    PrintHead(printer, state, document, document.LaterHead);
}

// Prints the rows on pages of their own, and the summary after them when they are the last.
void PrintRows(TPrinter &printer, const TGridPageDescription &document, TGridPrintState &state,
               const TPrintedRows &rows, bool last)
{
    for (qsizetype row = rows.First; row < rows.End && !printer.Aborted(); ++row) {
        const TGridLine &cells = document.Rows.at(row);
        const TGridLineKind kind = document.TitleRows.contains(row) ? lkTitles : lkCells;
        if (document.BeforeRow)
            document.BeforeRow();
        if (document.BeforeCell) {
            PrintColumns(printer, state, document.Layout, cells, kind,
                         [&](qsizetype cell, TCanvas &canvas) { document.BeforeCell(row, cell, canvas); });
        } else {
            PrintColumns(printer, state, document.Layout, cells, kind);
        }
        // A run of columns that fills its page at its last row leaves the next page to the next run.
        if (PageFull(printer, state, document.Layout) && (last || row + 1 < rows.End))
            StartLaterPage(printer, state, document);
    }
    if (!last || document.Summary.isEmpty() || printer.Aborted())
        return;
    PrintCentredLine(printer, state, document, QString());
    for (const QString &line : document.Summary) {
        if (PageFull(printer, state, document.Layout))
            StartLaterPage(printer, state, document);
        PrintCentredLine(printer, state, document, line);
    }
}

void PrintGridJob(TPrinter &printer, const TGridPageDescription &document, TGridPrintState &state)
{
    TCanvas &canvas = printer.Canvas();
    if (document.BeforeRow)
        document.BeforeRow();
    state.PrnLineHeight = canvas.TextHeight(QStringLiteral("X")) + state.PrnGap;
    // Lines keep their pitch and pages their rows whatever narrowing the type takes.
    const TPrintedRows rows = PrintedRows(document, state);
    if (FitLinesToPage(printer, state, document, rows)) {
        PrintHead(printer, state, document, document.FirstHead);
        PrintRows(printer, document, state, rows, true);
        return;
    }
    const TGridLine &columns = ColumnLine(document, rows);
    const QList<TColumnRun> runs = ColumnRuns(ColumnWidths(state, document, rows, columns.size()),
                                              document.FixedColumns, printer.PageWidth());
    for (qsizetype index = 0; index < runs.size() && !printer.Aborted(); ++index) {
        const TGridPageDescription part = RunDocument(document, columns, runs.at(index));
        if (index == 0) {
            PrintHead(printer, state, part, part.FirstHead);
        } else {
            StartLaterPage(printer, state, part);
        }
        PrintRows(printer, part, state, rows, index + 1 == runs.size());
    }
}

} // namespace

int ScreenWidthTenths(int screenPixels)
{
    return Rounded(screenPixels * 0.104);
}

void PrintCentredLine(TPrinter &printer, TGridPrintState &state, const TGridPageDescription &document,
                      const QString &text)
{
    TCanvas &canvas = printer.Canvas();
    const TFont kept = canvas.Font;
    if (document.HeadFont) {
        canvas.Font = *document.HeadFont;
    } else {
        canvas.Font.Size = 12;
    }
    const int width = canvas.TextWidth(text);
    if (width <= printer.PageWidth())
        canvas.TextOut(printer.PageWidth() / 2 - width / 2, state.PrnY, text);
    else
        canvas.TextOutFitted(0, state.PrnY, printer.PageWidth(), text, kSmallestPrintSize, taCenter);
    state.PrnY += state.PrnLineHeight + (document.Layout == glCrossTable ? state.PrnGap / 8 : state.PrnGap);
    canvas.Font = kept;
}

void PrintColumns(TPrinter &printer, TGridPrintState &state, TGridLayout layout, const TGridLine &cells,
                  TGridLineKind kind, const std::function<void(qsizetype cell, TCanvas &canvas)> &beforeCell)
{
    TCanvas &canvas = printer.Canvas();
    const TBrush brush = canvas.Brush;
    const int top = state.PrnY;
    const int bottom = state.PrnY + state.PrnLineHeight;
    // Where the cells would end on paper as wide as on screen, and where they end narrowed.
    int unscaledRight = 0;
    const auto narrowed = [&state](int x) { return int(x * state.PrnScale); };
    int x = 0;
    for (qsizetype index = 0; index < cells.size(); ++index) {
        const TGridCell &cell = cells.at(index);
        if (beforeCell)
            beforeCell(index, canvas);
        unscaledRight += Rounded(state.PrnPixelsX * (cell.Tenths * 0.1));
        const int right = narrowed(unscaledRight);
        canvas.FillRect({x, top, right, bottom});
        const int room = kind == lkTitles ? PrintedTitleRoom(canvas) : 0;
        const int textRight = std::min(right, printer.PageWidth()) - room;
        if (textRight > x)
            canvas.TextOutFitted(x, top, textRight - x, cell.Text, kSmallestPrintSize);
        if (layout == glCrossTable || layout == glRuledCells) {
            canvas.MoveTo(x, top);
            canvas.LineTo(x, bottom);
        }
        x = right;
    }
    canvas.Brush = brush;
    if (layout != glPlain) {
        const int ruleY = state.PrnY + Rounded(state.PrnGap * 1.5);
        canvas.MoveTo(0, ruleY);
        canvas.LineTo(x, ruleY);
    }
    if (layout == glCrossTable)
        state.PrnY += Rounded(state.PrnGap * 2.5);
    else if (layout == glRuledRowsClear)
        state.PrnY += std::max(state.PrnLineHeight, 2 * state.PrnGap);
    else
        state.PrnY += 2 * state.PrnGap;
}

void PrintColumnHeader(TPrinter &printer, TGridPrintState &state, const TGridPageDescription &document)
{
    TCanvas &canvas = printer.Canvas();
    canvas.Font.Style = {fsBold, fsUnderline};
    for (const TGridLine &line : document.Header)
        PrintColumns(printer, state, document.Layout, line, lkTitles);
    canvas.Font.Style = {};
}

void PrintGridPages(TPrinter &printer, const TGridPageDescription &document, TGridPrintState &state)
{
    const TWindowOutOfUse outOfUse(document.EnableWindow);
    state.PrnPixelsX = printer.PixelsPerInchX();
    state.PrnGap = printer.PixelsPerInchY() / 10;
    state.PrnY = PageTop(document.Layout);
    state.PrnScale = 1.0;
    printer.SetTitle(document.Title);
    printer.BeginDoc();
    try {
        PrintGridJob(printer, document, state);
    } catch (...) {
        printer.Abort();
        throw;
    }
    if (!printer.Aborted())
        printer.EndDoc();
}
