/*
 * Builds the two column layouts of the score pages, each once in a function-local static filled by
 * a lambda, so every later call returns the same object. ScorePageColumns describes the full score
 * grid: headers and widths, which columns sort as numbers, and which hold the home, away,
 * difference and proposal values or are carried, editable or saved. ScoreFirstPageColumns
 * describes the shorter first page and names its number, code and competition columns. Both lists
 * open with the same seven fixed columns; AppendColumns then adds groups of headers that share one
 * width.
 */
#include "couponstats/score_columns.h"

namespace tav::couponstats {

namespace {

// "A/A", "HGpts", "AGpts" and the G of "ΓG", "ΦG", "ΔG" are Latin letters: the users know the
// columns by these very texts.
QList<TPageColumn> ScoreGridColumns()
{
    // Column 0 has an empty header; the six after it are the same in both layouts, only wider on
    // the first page.
    QList<TPageColumn> columns{{QString(), 20},
                               {QStringLiteral("A/A"), 30},
                               {QStringLiteral("ΚΩΔ"), 30},
                               {QStringLiteral("ΔΙΟΡ"), 30},
                               {QStringLiteral("ΗΜ/ΝΙΑ"), 65},
                               {QStringLiteral("ΓΗΠΕΔΟΥΧΟΣ"), 125},
                               {QStringLiteral("ΦΙΛΟΞΕΝΟΥΜΕΝΗ"), 125}};
    // The odds land at indexes 7 to 9, which the numeric sort rules below name by number.
    AppendColumns(columns, {u"ΑΠ1", u"ΑΠΧ", u"ΑΠ2"}, 35);
    AppendColumns(columns, {u"Σ"}, 20);
    AppendColumns(columns, {u"ΣΚΟΡ"}, 30);
    AppendColumns(columns, {u"ΑΓ."}, 20);
    AppendColumns(columns, {u"ΓΥ", u"ΓΚ"}, 25);
    AppendColumns(columns, {u"ΔΤ-Γ"}, 30);
    AppendColumns(columns, {u"ΦΥ", u"ΦΚ"}, 25);
    AppendColumns(columns, {u"ΔΤ-Φ"}, 30);
    AppendColumns(columns, {u"ΔΒ"}, 25);
    AppendColumns(columns, {u"ΓG", u"ΦG", u"ΔG"}, 30);
    AppendColumns(columns, {u"HGpts", u"AGpts"}, 25);
    // These 21 score headers fill indexes 25 to 45, so with ΠΡ appended after them the grid has 47
    // columns.
    AppendColumns(columns,
                  {u"0-0", u"1-1", u"2-2", u"3-3", u"4-4", u"1-0", u"2-0", u"2-1", u"3-1", u"3-2", u"4-1",
                   u"4-2", u"4-3", u"0-1", u"0-2", u"1-2", u"1-3", u"2-3", u"1-4", u"2-4", u"3-4"},
                  25);
    AppendColumns(columns, {u"ΠΡ"}, 25);
    return columns;
}

QList<TPageColumn> FirstColumns()
{
    QList<TPageColumn> columns{{QString(), 20},
                               {QStringLiteral("A/A"), 30},
                               {QStringLiteral("ΚΩΔ"), 35},
                               {QStringLiteral("ΔΙΟΡ"), 35},
                               {QStringLiteral("ΗΜ/ΝΙΑ"), 75},
                               {QStringLiteral("ΓΗΠΕΔΟΥΧΟΣ"), 150},
                               {QStringLiteral("ΦΙΛΟΞΕΝΟΥΜΕΝΗ"), 150}};
    AppendColumns(columns, {u"ΑΠ1", u"ΑΠΧ", u"ΑΠ2"}, 35);
    // The first page ends here with 13 columns, ΠΡΟΤ at index 12.
    AppendColumns(columns, {u"ΣΗΜ", u"ΣΚΟΡ", u"ΠΡΟΤ"}, 30);
    return columns;
}

} // namespace

const TPageColumnSet &ScorePageColumns()
{
    // A static local is initialised once even with concurrent first calls, so the lambda runs a
    // single time.
    static const TPageColumnSet set = [] {
        TPageColumnSet s;
        s.columns = ScoreGridColumns();
        // The row number, the odds and the goal statistics order by size whatever their sign.
        s.sortRule.numericColumns =
            QList<int>{ScNumber} + ColumnRange(7, 9) + ColumnRange(ScHomeMatches, ScGoalsDifference);
        // Applies to every numeric column, the row number and odds included.
        s.sortRule.absoluteValues = true;
        s.homeColumn = ScHomeDifference;
        s.awayColumn = ScAwayDifference;
        s.differenceColumn = ScDifference;
        s.proposalColumn = ScProposal;
        // Carries every column from 0 through kScoreColumns − 1.
        s.carriedColumns = ColumnRange(0, kScoreColumns - 1);
        // Only the proposal can be edited by hand; the computed cells cannot.
        s.editableColumns = {ScProposal};
        s.saveFields = {ScHomeScored, ScHomeGoals};
        s.firstPrintedColumn = ScNumber;
        return s;
    }();
    return set;
}

const TPageColumnSet &ScoreFirstPageColumns()
{
    static const TPageColumnSet set = [] {
        TPageColumnSet s;
        s.columns = FirstColumns();
        // Indexes 7 to 9 are the odds here too, because both layouts share their first ten
        // columns.
        s.sortRule.numericColumns = {ScNumber, 7, 8, 9};
        s.sortRule.absoluteValues = true;
        // The home, away and difference columns are not set for the first page, so they keep
        // TPageColumnSet's defaults.
        s.proposalColumn = kScoreFirstPageProposal;
        s.carriedColumns = ColumnRange(0, kScoreFirstPageColumns - 1);
        s.numberColumn = ScNumber;
        s.codeColumn = ScCode;
        s.diorgColumn = ScDiorg;
        return s;
    }();
    return set;
}

} // namespace tav::couponstats
