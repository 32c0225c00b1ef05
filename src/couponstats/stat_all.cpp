/*
 * Builds and handles the summary page that joins page 1's rows with one summary cell from each
 * other statistics page, matched by trimmed code. StatAllRows builds the rows, and
 * SetConsensusProposals writes a sign wherever every whole-number page value falls inside that
 * sign's range. Sorting on a numeric column puts the rows whose cell parses as a number first.
 * StatAllProposalFile writes the proposals out, and ApplyStatAllProposals reads them back and
 * scores them against the result signs.
 */
#include "couponstats/stat_all.h"

#include "couponstats/page_cells.h"
#include "platform/core/errors.h"
#include "platform/core/format.h"

namespace tav::couponstats {

namespace {

// Page 1's free column and its score.
constexpr int kPageProp0Column = 16;
constexpr int kPageScoreColumn = 17;

// Only integer text counts: "3.5" or a blank cell fails, and value is then 0.
bool WholeNumber(const QString &text, int &value)
{
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok;
}

// Bounds are inclusive; an empty list passes, but the caller skips that case.
bool AllIn(const QList<int> &values, int from, int to)
{
    for (int v : values) {
        if (v < from || v > to)
            return false;
    }
    return true;
}

// Needs the exact sign, already trimmed by the caller; either X letter selects the draw odds.
int OddsColumnOf(const QString &sign)
{
    if (sign == QStringLiteral("1"))
        return kOdd1Column;
    if (sign == QStringLiteral("X") || sign == QStringLiteral("Χ"))
        return kOddXColumn;
    if (sign == QStringLiteral("2"))
        return kOdd2Column;
    return -1;
}

} // namespace

QList<TPageColumn> StatAllBaseColumns()
{
    return CouponColumns() + QList<TPageColumn>{{QStringLiteral("Προτ0"), 35},
                                                {QStringLiteral("ΠΡΟΤ"), 35},
                                                {QStringLiteral("ΣΚΟΡ"), 35}};
}

TPageRows StatAllRows(const TPageRows &pageOne, const QList<TStatAllPage> &pages)
{
    TPageRows rows;
    for (const QStringList &from : pageOne) {
        // One cell per page follows the fixed columns; a page with no row for the code leaves its
        // cell empty.
        QStringList row(kStatAllFirstPageColumn + pages.size());
        for (int col = kCodeColumn; col <= kNumberColumn; ++col)
            row[col] = CellOf(from, col);
        row[kStatAllProp0Column] = CellOf(from, kPageProp0Column);
        row[kStatAllScoreColumn] = CellOf(from, kPageScoreColumn);
        const QString code = CellOf(from, kCodeColumn).trimmed();
        // Every page row with the same code overwrites the cell, so the last match on a page
        // stands.
        for (qsizetype p = 0; p < pages.size(); ++p) {
            for (const QStringList &pageRow : pages[p].rows) {
                if (CellOf(pageRow, kCodeColumn).trimmed() == code)
                    row[kStatAllFirstPageColumn + p] = CellOf(pageRow, pages[p].columns->summaryColumn);
            }
        }
        rows.append(row);
    }
    return rows;
}

// Tests 1, then X, then 2, each overwriting the last, so a later sign wins where ranges overlap;
// if no range holds every value, the cell keeps its earlier content. For example, values 2 and 3
// with 1 at 1–5 and X at 0–2 give "1", because 3 is outside X.
void SetConsensusProposals(TPageRows &rows, const TProposalThresholds &thresholds)
{
    for (QStringList &row : rows) {
        QList<int> values;
        // Cells that are no whole number are ignored; a row with none is skipped.
        for (qsizetype col = kStatAllFirstPageColumn; col < row.size(); ++col) {
            int value = 0;
            if (WholeNumber(row[col], value))
                values.append(value);
        }
        if (values.isEmpty())
            continue;
        if (AllIn(values, thresholds.Apo1, thresholds.Eos1))
            row[kStatAllProposalColumn] = QStringLiteral("1");
        if (AllIn(values, thresholds.ApoX, thresholds.EosX))
            row[kStatAllProposalColumn] = QStringLiteral("X");
        if (AllIn(values, thresholds.Apo2, thresholds.Eos2))
            row[kStatAllProposalColumn] = QStringLiteral("2");
    }
}

coupons::TRowSortRule StatAllSortRule(int colCount)
{
    coupons::TRowSortRule rule;
    rule.method = coupons::TRowSortMethod::RandomPivot;
    rule.numericColumns = {kOdd1Column, kOddXColumn, kOdd2Column, kNumberColumn};
    // Every page column is numeric, from kStatAllFirstPageColumn up to colCount − 1.
    for (int col = kStatAllFirstPageColumn; col < colCount; ++col)
        rule.numericColumns.append(col);
    return rule;
}

void SortStatAllRows(TPageRows &rows, int col, int colCount, const coupons::TPivotPicker &picker)
{
    const coupons::TRowSortRule rule = StatAllSortRule(colCount);
    // A non-numeric column sorts all rows together.
    if (!rule.numericColumns.contains(col)) {
        coupons::SortRows(rows, col, rule, picker);
        return;
    }
    TPageRows numbers;
    TPageRows others;
    for (const QStringList &row : rows) {
        bool ok = false;
        // The comma is swapped for a point so that "1,85" parses; rows that still fail go after
        // the sorted ones, in their earlier order.
        CellOf(row, col).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        (ok ? numbers : others).append(row);
    }
    coupons::SortRows(numbers, col, rule, picker);
    rows = numbers + others;
}

coupons::TProposalFile StatAllProposalFile(const QString &couponName, const TPageRows &rows)
{
    coupons::TProposalFile file;
    file.couponNumber = coupons::CouponNumberOf(couponName);
    for (const QStringList &row : rows) {
        const QString proposal = CellOf(row, kStatAllProposalColumn).trimmed();
        // Lines carry the code and the sign, with no extra cells; rows without a code or a
        // proposal are left out.
        if (!proposal.isEmpty() && !CellOf(row, kCodeColumn).trimmed().isEmpty())
            file.lines.append({CellOf(row, kCodeColumn), proposal, {}});
    }
    return file;
}

coupons::TProposalScore ApplyStatAllProposals(const coupons::TProposalFile &file, TPageRows &rows)
{
    // Works on a copy assigned back only at the end, so if anything throws midway, rows keep their
    // earlier content.
    TPageRows loaded = rows;
    coupons::TProposalScore score;
    for (const coupons::TProposalLine &line : file.lines) {
        const QString code = line.code.trimmed();
        for (QStringList &row : loaded) {
            if (CellOf(row, kCodeColumn).trimmed() != code)
                continue;
            row[kStatAllProposalColumn] = line.sign;
            const QString proposal = line.sign.trimmed();
            const QString result = CellOf(row, kSignColumn).trimmed();
            // The signs must be equal after trimming, so here "Χ" and "X" are different signs.
            if (!result.isEmpty() && proposal == result) {
                ++score.Hits;
                const int odds = OddsColumnOf(result);
                if (odds >= 0)
                    score.OddsSum += StrToFloat(CellOf(row, odds).trimmed());
            }
            // Matches counts rows with a result, Played those that also have a proposal, and Hits
            // those where the two agree; only rows named in the file are counted, once for each
            // line that matches them.
            if (!result.isEmpty() && !proposal.isEmpty())
                ++score.Played;
            if (!result.isEmpty())
                ++score.Matches;
        }
    }
    rows = loaded;
    return score;
}

} // namespace tav::couponstats
