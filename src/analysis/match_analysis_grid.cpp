/*
 * Marks and sorts the rows of the match analysis, each held as a list of cell texts.
 * AnalysisCellMark ranks a form or extra percentage cell against the other two cells of its group,
 * or flags the odds cells of a favourite that won; IsMarkedColumn tells which columns can carry a
 * mark. SortGridByColumn sorts a text column as runs split by blank cells and any other column by
 * number. Blank figures are filled with 1000 for the sort. Afterwards it renumbers the row-number
 * cells and clears cells reading 1000 from the coupon number through the odds columns.
 */
#include "analysis/match_analysis_grid.h"

#include "analysis/match_analysis.h"
#include "platform/core/format.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tav::analysis {

namespace {

// Written into blank figure cells before a figure sort, so they sort as one large number.
const QString kBlankFigure = QStringLiteral("1000");
// Two odds closer than this count as equal, so a sign whose odds match the lowest within rounding
// counts as the favourite.
constexpr double kSameOdds = 0.0001;

// Rows may be shorter than the grid; a missing cell reads as empty.
QString RowCell(const QStringList &row, int column)
{
    return column < row.size() ? row[column] : QString();
}

bool Blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// Blank or unparsable text reads as 0, here and in Figure.
int WholeNumber(const QString &text)
{
    return StrToIntDef(text.trimmed(), 0);
}

double Figure(const QString &text)
{
    return StrToFloatDef(text.trimmed(), 0);
}

// The sign of the result that marks the group's first, second and third cell.
const std::array<QString, 3> kSigns{QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("2")};

// The rank of each of three figures of an unplayed match, in the first order that holds.
TAnalysisMark UnplayedMark(int a, int x, int b, int place)
{
    using M = TAnalysisMark;
    std::array<M, 3> marks{M::None, M::None, M::None};
    // Example: 50, 20, 30 fails the first order and meets the second, giving First, Third, Second.
    // Equal figures pass only where an order uses >=. An order such as x equal to b and both above
    // a matches no branch, so every place stays None.
    if (a >= x && x >= b)
        marks = {M::First, M::Second, M::Third};
    else if (a >= b && b > x)
        marks = {M::First, M::Third, M::Second};
    else if (x > a && a > b)
        marks = {M::Second, M::First, M::Third};
    else if (x > b && b > a)
        marks = {M::Third, M::First, M::Second};
    else if (b > x && x > a)
        marks = {M::Third, M::Second, M::First};
    else if (b > a && a > x)
        marks = {M::Second, M::Third, M::First};
    return marks[place];
}

TAnalysisMark PercentMark(const QStringList &row, int first, int column)
{
    // place is 0, 1 or 2 for the 1, X or 2 cell of the group that begins at first.
    const int place = column - first;
    const int a = WholeNumber(RowCell(row, first));
    const int x = WholeNumber(RowCell(row, first + 1));
    const int b = WholeNumber(RowCell(row, first + 2));
    const QString sign = RowCell(row, macSign);
    // A question-mark sign is an unplayed match, and all three of its cells get ranks.
    if (sign == QStringLiteral("?"))
        return UnplayedMark(a, x, b, place);
    // A played match marks only the cell of its result's sign, and nothing when the group is
    // blank.
    if (Blank(RowCell(row, first)) || sign != kSigns[place])
        return TAnalysisMark::None;
    const int value = place == 0 ? a : place == 1 ? x : b;
    // The max test comes first, so a value tied for highest is First even when it is also the
    // lowest. Example: sign X with 40, 35, 25 gives 35, neither max nor min, so Second.
    if (value == std::max({a, x, b}))
        return TAnalysisMark::First;
    if (value == std::min({a, x, b}))
        return TAnalysisMark::Third;
    return TAnalysisMark::Second;
}

TAnalysisMark OddsMark(const QStringList &row, int column)
{
    std::array<double, 3> odds{};
    for (int i = 0; i < 3; ++i) {
        // One blank odds cell leaves all six odds-related cells unmarked.
        if (Blank(RowCell(row, macOdds1 + i)))
            return TAnalysisMark::None;
        odds[i] = Figure(RowCell(row, macOdds1 + i));
    }
    // The modulo maps both the odds percentage columns and the odds columns onto places 0 to 2, so
    // both cells of the result's sign are flagged together.
    const int place = (column - macOdds1Percent) % 3;
    const double lowest = *std::min_element(odds.begin(), odds.end());
    if (RowCell(row, macSign) == kSigns[place] && std::fabs(odds[place] - lowest) < kSameOdds)
        return TAnalysisMark::FavouriteWon;
    return TAnalysisMark::None;
}

bool IsTextColumn(int column)
{
    return column == macCategoryCode || column == macSign;
}

// Stable sorts of the runs between rows with a blank text: such a row is never compared, so it
// stays where it is and parts the rows on either side.
void SortTexts(QList<QStringList> &rows, int column, QChar kind)
{
    const auto before = [column, kind](const QStringList &left, const QStringList &right) {
        // With kind 'a' texts go in ascending case-sensitive order; any other kind sorts them
        // descending.
        const int order = QString::compare(RowCell(left, column), RowCell(right, column), Qt::CaseSensitive);
        return kind == QLatin1Char('a') ? order < 0 : order > 0;
    };
    auto start = rows.begin();
    while (start != rows.end()) {
        auto end = std::find_if(start, rows.end(),
                                [column](const QStringList &row) { return Blank(RowCell(row, column)); });
        std::stable_sort(start, end, before);
        // Steps past the blank row so it never joins the next run.
        start = end == rows.end() ? end : end + 1;
    }
}

void SortFigures(QList<QStringList> &rows, int column, QChar kind)
{
    // Pads each row up to the column so that left[column] in the comparison is always in range.
    for (QStringList &row : rows) {
        while (row.size() <= column)
            row.append(QString());
        if (Blank(row[column]))
            row[column] = kBlankFigure;
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [column, kind](const QStringList &left, const QStringList &right) {
                         const double a = Figure(left[column]);
                         const double b = Figure(right[column]);
                         // With kind 'a' the largest figure comes first, so the filled blanks
                         // lead; any other kind sorts smallest first.
                         return kind == QLatin1Char('a') ? a > b : a < b;
                     });
}

} // namespace

bool IsMarkedColumn(int column)
{
    return (column >= macForm1 && column <= macForm2) || (column >= macOdds1Percent && column <= macOdds2) ||
           (column >= macExtra1 && column <= macExtra2);
}

TAnalysisMark AnalysisCellMark(const QStringList &row, int column)
{
    if (column >= macForm1 && column <= macForm2)
        return PercentMark(row, macForm1, column);
    if (column >= macExtra1 && column <= macExtra2)
        return PercentMark(row, macExtra1, column);
    if (column >= macOdds1Percent && column <= macOdds2)
        return OddsMark(row, column);
    return TAnalysisMark::None;
}

bool IsSortColumn(int column)
{
    return column == macCategoryCode || (column >= macForm1 && column <= macExtra2);
}

QChar SortKindOf(int column)
{
    // The coupon number and the odds percentages get 'd', which SortFigures sorts smallest first;
    // every other column gets 'a'.
    return column >= macCouponNumber && column <= macOdds2Percent ? QLatin1Char('d') : QLatin1Char('a');
}

void SortGridByColumn(QList<QStringList> &rows, int column, QChar kind)
{
    if (IsTextColumn(column))
        SortTexts(rows, column, kind);
    else
        SortFigures(rows, column, kind);
    // After either sort the row-number cell is rewritten as 1 to n in the new order, padding short
    // rows first.
    for (int index = 0; index < rows.size(); ++index) {
        QStringList &row = rows[index];
        while (row.size() <= macRowNumber)
            row.append(QString());
        row[macRowNumber] = QString::number(index + 1);
        for (int c = macCouponNumber; c <= macOdds2; ++c)
            if (row[c].trimmed() == kBlankFigure)
                row[c].clear();
    }
}

} // namespace tav::analysis
