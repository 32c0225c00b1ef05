/*
 * Provides helpers that the analysis windows share for printing and saving their grids. They build
 * the printed head lines, turn grid rows into printable lines or string lists, make the heading of
 * a matchday page and narrow the match table to one matchday. Each function works only on the
 * grid, window or data module passed in and keeps no state of its own.
 */
#include "analysis/ui/analysis_view_output.h"

#include "data/data_module.h"
#include "platform/core/errors.h"
#include "platform/core/format.h"
#include "platform/ui/application.h"
#include "platform/ui/printer.h"
#include "platform/ui/showing_errors.h"
#include "platform/ui/string_grid.h"
#include "report/matchday_export.h"

#include <QDateTime>
#include <QWidget>

namespace tav::analysis {

namespace {

const char *const kGridProgramLine = "ΠΡΟΓΡΑΜΜΑ Tavrolin - Βάση δεδομένων ποδοσφαίρου";
const char *const kCaptionDateGap = "    ";
// The largest matchday the date lookup takes.
constexpr int kHighestLookupMatchday = 255;

} // namespace

QString GridProgramLine()
{
    return QString::fromUtf8(kGridProgramLine);
}

QString GridCaptionLine(const QString &caption)
{
    return caption + QString::fromUtf8(kCaptionDateGap) +
           FormatDateTime(QStringLiteral("dd/mm/yyyy"), QDateTime::currentDateTime());
}

// Copies columns first to last inclusive, pairing each text with its column width converted by
// ScreenWidthTenths.
TGridLine GridLineOf(const TStringGrid &grid, int row, int first, int last)
{
    TGridLine line;
    for (int col = first; col <= last; ++col)
        line.append({grid.Cells(col, row), ScreenWidthTenths(grid.ColWidths(col))});
    return line;
}

// The document is taken by value, so setting Title and the callbacks changes only this copy.
// Cancelling the print dialog prints nothing, and print errors are shown rather than thrown.
void PrintWindowGrid(QWidget &window, TGridPageDescription document)
{
    if (!ExecutePrintDialog(&window))
        return;
    document.Title = window.windowTitle();
    document.EnableWindow = [&window](bool enabled) { window.setEnabled(enabled); };
    document.BeforeRow = ProcessMessages;
    TGridPrintState state;
    ShowingErrors([&] { PrintGridPages(Printer(), document, state); });
}

// first and last are both inclusive, so first = last gives one row.
std::vector<QStringList> GridRows(const TStringGrid &grid, int first, int last)
{
    std::vector<QStringList> rows;
    for (int row = first; row <= last; ++row) {
        QStringList cells;
        for (int col = 0; col < grid.ColCount(); ++col)
            cells.append(grid.Cells(col, row));
        rows.push_back(cells);
    }
    return rows;
}

TAnalysisPageHead MatchdayPageHead(TTavrolinDM &dm, const QString &label, const QString &matchday)
{
    TAnalysisPageHead head;
    head.Onomasia = dm.Diorganvseis.FieldByName(QStringLiteral("Onomasia")).AsString();
    head.MatchdayLabel = label;
    head.MatchdayText = matchday;
    bool number = false;
    const int day = matchday.trimmed().toInt(&number);
    // The check keeps the quint8 cast below from wrapping, for example 300 to 44. Empty or
    // non-numeric text gives a heading with no date.
    if (!number || day < 0 || day > kHighestLookupMatchday)
        return head;
    try {
        QString date;
        dm.GetAgvnistikhDate(quint8(day), date);
        head.MatchdayDate = date;
    } catch (const Exception &) {
        // A date that cannot be read leaves the heading without one.
    }
    return head;
}

void RangeOnMatchday(TTavrolinDM &dm, int matchday)
{
    report::ApplyMatchdayRange(dm.Agvnes, dm.Diorganvseis.FieldByName(QStringLiteral("DNo")).Value(),
                               matchday, QVariant());
}

} // namespace tav::analysis
