/*
 * Row operations the statistics pages share, each driven by a TPageColumnSet: blank rows, check
 * bytes, dropping rows by difference bounds, carrying rows to the next page, proposals,
 * renumbering, proposal files and filter codes. Cells are read through CellOf but written by
 * direct index, so each column written must exist in the row.
 */
#include "couponstats/page_rows.h"

#include "couponstats/page_cells.h"
#include "platform/core/errors.h"
#include "platform/core/format.h"

namespace tav::couponstats {

QStringList BlankRow(const TPageColumnSet &set)
{
    // Holds one empty string per column of the set.
    return QStringList(set.columns.size());
}

QByteArray ChecksOf(const TPageRows &rows)
{
    QByteArray checks;
    for (const QStringList &row : rows)
        checks.append(CellOf(row, kCheckColumn).trimmed() == QStringLiteral("1") ? 1 : 0);
    return checks;
}

bool BoundsDrop(const QStringList &row, const TPageColumnSet &set, const TDifferenceBounds &bounds)
{
    const QString difference = CellOf(row, set.differenceColumn);
    // Keeps the row when it has no difference or when no bound at all is set.
    if (IsBlankText(difference) ||
        (IsBlankText(bounds.ap1) && IsBlankText(bounds.ap2) && IsBlankText(bounds.apX)))
        return false;
    const double d = StrToFloat(difference.trimmed());
    const QString proposal = CellOf(row, set.proposalColumn).trimmed();
    const auto below = [&](const QString &bound) {
        return !IsBlankText(bound) && d < StrToFloat(bound.trimmed());
    };
    const auto above = [&](const QString &bound) {
        return !IsBlankText(bound) && d > StrToFloat(bound.trimmed());
    };
    // A bound only drops the proposal it belongs to. With difference 0.5 and ap1 1.0, a row
    // proposing 1 drops; with ap2 1.0, a row proposing 2 stays.
    return (proposal == QStringLiteral("1") && below(bounds.ap1)) ||
           (proposal == QStringLiteral("2") && above(bounds.ap2)) ||
           (proposal == QStringLiteral("X") && below(bounds.apX));
}

TPageRows CopyCheckedRows(const TPageRows &source, const QByteArray &sourceChecks, int rowFrom, int rowTo,
                          const TDifferenceBounds &bounds, const TPageColumnSet &sourceSet,
                          const TPageColumnSet &set)
{
    TPageRows rows;
    // Stops at the shorter of the rows and their checks; a row beyond the checks counts as
    // unchecked.
    for (qsizetype r = 0; r < source.size() && r < sourceChecks.size(); ++r) {
        if (sourceChecks[r] != 1)
            continue;
        const QStringList &from = source[r];
        const int number = StrToInt(CellOf(from, sourceSet.numberColumn).trimmed());
        // The source's A/A number, not the row's position, is matched against rowFrom to rowTo,
        // both included.
        if (number < rowFrom || number > rowTo || BoundsDrop(from, sourceSet, bounds))
            continue;
        QStringList row = BlankRow(set);
        // Only the carried columns are copied; every other cell stays blank, and the new row
        // starts checked on the next page.
        for (int col : set.carriedColumns)
            row[col] = CellOf(from, col);
        row[kCheckColumn] = QStringLiteral("1");
        rows.append(row);
    }
    return rows;
}

TPageRows FilterRows(const TPageRows &rows, const QByteArray &checks, const TDifferenceBounds &bounds,
                     const TPageColumnSet &set)
{
    TPageRows kept;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (r < checks.size() && checks[r] == 1 && !BoundsDrop(rows[r], set, bounds))
            kept.append(rows[r]);
    }
    return kept;
}

void ProposeRows(TPageRows &rows, const TProposalThresholds &thresholds, const TPageColumnSet &set)
{
    for (QStringList &row : rows) {
        const QString home = CellOf(row, set.homeColumn);
        const QString away = CellOf(row, set.awayColumn);
        // A row the statistic found nothing for has nothing to propose.
        if (IsBlankText(home) || IsBlankText(away)) {
            // A blank side clears the proposal, so an older proposal never stays beside missing
            // values.
            row[set.proposalColumn].clear();
            continue;
        }
        // Home 2.5 and away 1.0 give 1.5, which ProposalFor turns into a sign by the thresholds.
        const double d = StrToFloat(home.trimmed()) - StrToFloat(away.trimmed());
        row[set.proposalColumn] = ProposalFor(d, thresholds);
    }
}

TDifferenceBand DifferenceBandOf(const QString &cell, const TProposalThresholds &thresholds)
{
    if (IsBlankText(cell))
        return TDifferenceBand::None;
    double d = 0;
    try {
        d = StrToFloat(cell.trimmed());
    } catch (const EConvertError &) {
        return TDifferenceBand::None;
    }
    // Two is tested first, so a difference inside both ranges counts as Two; text that fails to
    // convert counts as None.
    if (thresholds.Apo2 <= d && d <= thresholds.Eos2)
        return TDifferenceBand::Two;
    if (thresholds.ApoX <= d && d <= thresholds.EosX)
        return TDifferenceBand::X;
    return TDifferenceBand::Other;
}

void Renumber(TPageRows &rows, int column)
{
    // A grid not yet laid out for its page has rows shorter than the number column: nothing to number.
    for (qsizetype r = 0; r < rows.size(); ++r)
        if (column < rows[r].size())
            rows[r][column] = QString::number(r + 1);
}

coupons::TProposalFile ProposalFileOf(const QString &couponName, const TPageRows &rows,
                                      const TPageColumnSet &set)
{
    coupons::TProposalFile file;
    file.couponNumber = coupons::CouponNumberOf(couponName);
    for (const QStringList &row : rows) {
        const QString proposal = CellOf(row, set.proposalColumn).trimmed();
        // Rows without a proposal or a code stay out of the file.
        if (proposal.isEmpty() || IsBlankText(CellOf(row, set.codeColumn)))
            continue;
        coupons::TProposalLine line{CellOf(row, set.codeColumn), proposal, {}};
        for (int col : set.saveFields)
            line.extra.append(CellOf(row, col));
        file.lines.append(line);
    }
    return file;
}

QString FilterCodeFor(int kind, const QString &n, bool allMatches, bool firstPage)
{
    static const QStringList codes = {QStringLiteral("B"),  QStringLiteral("Φ"),  QStringLiteral("Π"),
                                      QStringLiteral("δτ"), QStringLiteral("DT"), QStringLiteral("EB"),
                                      QStringLiteral("DO"), QStringLiteral("ΔΟ"), QStringLiteral("SG"),
                                      QStringLiteral("sg"), QStringLiteral("PG")};
    if (!KindHasStatistic(kind))
        return QString();
    // Kind 5 on the first page takes its own code; the other kinds index the eleven-entry list.
    QString code = firstPage && kind == 5 ? QStringLiteral("ΕΒ") : codes[kind];
    if (!allMatches)
        return code + n;
    // With n 6, kind 0 gives B6; with all matches it gives BA, while kind 3 gives δτ alone.
    return kind <= 2 ? code + QStringLiteral("A") : code;
}

bool KindHasStatistic(int kind)
{
    return kind >= 0 && kind <= 10;
}

} // namespace tav::couponstats
