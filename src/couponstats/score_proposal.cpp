/*
 * Compares, tallies and exchanges the proposals of score pages. Signs are compared trimmed, with
 * the Greek capital Chi read as the Latin X, so either letter counts as the draw. TallyScoreRows
 * counts results, proposals and hits, adding up the winning odds of each hit, and the two summary
 * texts format that tally. ScoreProposalFile writes numbered rows that have a proposal into a
 * proposal file, and ApplyScoreProposal copies such a file's signs and extra cells back onto the
 * rows with the same number.
 */
#include "couponstats/score_proposal.h"

#include "couponstats/page_cells.h"
#include "platform/core/format.h"

#include <algorithm>

namespace tav::couponstats {

namespace {

// Only a whole trimmed "Χ" is mapped, so " Χ " and "X" compare equal while "1" and "2" pass
// unchanged.
QString OneSign(const QString &sign)
{
    const QString trimmed = sign.trimmed();
    return trimmed == QStringLiteral("Χ") ? QStringLiteral("X") : trimmed;
}

// A zero whole gives 0 instead of dividing by zero; for example, part 7.5 of 5 gives 150.
double PercentOf(double part, int whole)
{
    return whole == 0 ? 0 : 100 * part / whole;
}

} // namespace

bool SameScoreSign(const QString &a, const QString &b)
{
    return OneSign(a) == OneSign(b);
}

int WinningOddsColumn(const QString &sign)
{
    // Only the first character after trimming decides, so "1-0" maps to the odds of 1; empty or
    // other text gives -1, which callers test for.
    const QString first = sign.trimmed().left(1);
    if (first == QStringLiteral("1"))
        return kOdd1Column;
    if (first == QStringLiteral("2"))
        return kOdd2Column;
    if (first == QStringLiteral("X") || first == QStringLiteral("Χ"))
        return kOddXColumn;
    return -1;
}

coupons::TProposalFile ScoreProposalFile(const QString &couponName, const TPageRows &rows)
{
    coupons::TProposalFile file;
    file.couponNumber = coupons::CouponNumberOf(couponName);
    for (const QStringList &row : rows) {
        const QString number = CellOf(row, kScoreFirstNumberColumn).trimmed();
        const QString proposal = CellOf(row, kScoreProposalColumn).trimmed();
        // A row without a number or a proposal is left out of the file.
        if (number.isEmpty() || proposal.isEmpty())
            continue;
        file.lines.append({number,
                           proposal,
                           {CellOf(row, kScoreHomeScoredColumn), CellOf(row, kScoreHomeSumColumn),
                            CellOf(row, kScoreTwoTwoColumn)}});
    }
    return file;
}

TScoreTally TallyScoreRows(const TPageRows &rows, const QList<int> &indexes, int proposalColumn)
{
    TScoreTally tally;
    // Each index must lie within rows; only the listed rows are counted.
    for (int r : indexes) {
        const QStringList &row = rows[r];
        const QString proposal = CellOf(row, proposalColumn).trimmed();
        const QString sign = CellOf(row, kScoreSignColumn).trimmed();
        // A row without a result counts nowhere, even when it has a proposal.
        if (sign.isEmpty())
            continue;
        ++tally.results;
        if (proposal.isEmpty())
            continue;
        ++tally.proposed;
        // For example, result "Χ" and proposal "X" are a hit, and the cell in kOddXColumn is added
        // to the odds.
        if (SameScoreSign(sign, proposal)) {
            ++tally.hits;
            const int oddsColumn = WinningOddsColumn(sign);
            if (oddsColumn >= 0)
                tally.odds += StrToFloat(CellOf(row, oddsColumn).trimmed());
        }
    }
    return tally;
}

QString ScoreSummaryText(const TScoreTally &tally)
{
    // Hits are shown out of all results, and the percentage is the odds over the results: odds
    // 12.50 over 10 results print "12.50  125.00%".
    return QStringLiteral("Αγώνες :") + IntToStr(tally.results) + QStringLiteral("  Επιτυχίες ") +
           IntToStr(tally.hits) + QStringLiteral(" από ") + IntToStr(tally.results) +
           QStringLiteral(" Αποδοση :") +
           Format(QStringLiteral("%.2f  %.2f"), {tally.odds, PercentOf(tally.odds, tally.results)}) +
           QStringLiteral("%  ");
}

QString LoadSummaryText(const TScoreTally &tally)
{
    // Unlike ScoreSummaryText, hits are shown out of the proposed rows, with no percentage.
    return QStringLiteral("Αγώνες :") + IntToStr(tally.results) + QStringLiteral("  Επιτυχίες ") +
           IntToStr(tally.hits) + QStringLiteral(" από ") + IntToStr(tally.proposed) +
           QStringLiteral(" Αποδοση :") + Format(QStringLiteral("%.2f"), {tally.odds});
}

QList<int> ApplyScoreProposal(TPageRows &rows, const coupons::TProposalFile &proposal)
{
    QList<int> received;
    for (const coupons::TProposalLine &line : proposal.lines) {
        const QString number = line.code.trimmed();
        // Every row whose trimmed number matches takes the line, not just the first.
        for (qsizetype r = 0; r < rows.size(); ++r) {
            QStringList &row = rows[r];
            if (CellOf(row, kScoreNumberColumn).trimmed() != number)
                continue;
            // Pads short rows so the writes below stay within range.
            while (row.size() < kScoreFirstPageExtraColumn + kScoreFirstPageExtraCount)
                row.append(QString());
            row[kScoreFirstPageProposalColumn] = line.sign;
            for (int i = 0; i < kScoreFirstPageExtraCount; ++i)
                row[kScoreFirstPageExtraColumn + i] = line.extra.value(i);
            if (!received.contains(int(r)))
                received.append(int(r));
        }
    }
    // Returns each touched row index once, in ascending order.
    std::sort(received.begin(), received.end());
    return received;
}

} // namespace tav::couponstats
