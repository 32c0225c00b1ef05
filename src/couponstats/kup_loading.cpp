/*
 * Turns a coupon file into first-page grid rows. The records are read and filled down, and their
 * odds are rewritten with the decimal comma. Withdrawn matches are dropped, and so are those
 * outside the optional filter. Each kept row is laid out in the page kind's columns with a running
 * number. Proposal files then fill the proposal columns of rows with matching codes, and the check
 * flags can be set from whether a row has a proposal.
 */
#include "couponstats/kup_loading.h"

#include "coupons/kup_file.h"
#include "couponstats/score_columns.h"
#include "platform/core/errors.h"
#include "platform/core/format.h"

#include <tuple>

namespace tav::couponstats {

namespace {

// Page-row columns for the proposal sign and its copy, the special page's score, and the points
// pages' goal cells.
constexpr int kProposalColumn = 12;
constexpr int kProposalCopyColumn = 16;
constexpr int kScoreColumn = 17;
constexpr int kHomeGoalsColumn = 42;
constexpr int kAwayGoalsColumn = 43;
constexpr int kHalfTimeColumn = 44;
// An odd cell holds at most this many characters.
constexpr int kOddWidth = 8;

// The odd written with the decimal comma, at most as long as its field.
QString CommaOdd(const QString &odd)
{
    // Example: "1.85" becomes "1,85". A text longer than eight characters is cut to its first
    // eight.
    QString text = odd;
    text.replace(QChar('.'), QChar(','));
    return text.left(kOddWidth);
}

double OddValue(const QString &odd)
{
    // A blank odd counts as 1.0. Any other text goes to StrToFloat, and LoadKupRows catches its
    // EConvertError.
    return odd.trimmed().isEmpty() ? 1.0 : StrToFloat(odd.trimmed());
}

bool Withdrawn(const coupons::TKupRow &row, TFirstPageKind kind)
{
    // Compared against the comma form, so the odds must already have passed through CommaOdd.
    const QString none = QStringLiteral("1,00");
    const bool anyNone = kind == TFirstPageKind::OverUnder || kind == TFirstPageKind::Score;
    // On the special and points pages a 1 is withdrawn at "1,01". On over/under and score pages it
    // is withdrawn at "1,00". X or 2 at "1,00" is withdrawn on every page.
    const QString odd1 = anyNone ? none : QStringLiteral("1,01");
    return row.Odd1.trimmed() == odd1 || row.OddX.trimmed() == none || row.Odd2.trimmed() == none;
}

bool Taken(const coupons::TKupRow &row, const TKupLoadFilter &filter)
{
    // Both bounds of each range are included.
    const auto within = [](double value, double from, double to) { return from <= value && value <= to; };
    // A code that is not a number makes StrToInt fail here, which ends the load.
    const int code = StrToInt(row.Code.trimmed());
    return row.MatchDate >= filter.dateFrom && row.MatchDate <= filter.dateTo && code >= filter.codeFrom &&
           code <= filter.codeTo && within(OddValue(row.Odd1), filter.odd1From, filter.odd1To) &&
           within(OddValue(row.Odd2), filter.odd2From, filter.odd2To) &&
           within(OddValue(row.OddX), filter.oddXFrom, filter.oddXTo) &&
           (!filter.competitionTaken || filter.competitionTaken(row.Diorg.trimmed()));
}

QString OddCell(const QString &odd)
{
    // A blank odd is shown as "1". Any other odd keeps its text.
    return odd.trimmed().isEmpty() ? QStringLiteral("1") : odd;
}

// The part of a score before its first "-" and after it, when the score is long enough to hold both.
std::pair<QString, QString> ScoreParts(const QString &score)
{
    // Example: "2-1" gives "2" and "1", and "10-0" gives "10" and "0". A score shorter than three
    // characters gives two empty parts, and one without "-" gives the whole score and an empty
    // part.
    if (score.size() < 3)
        return {};
    const qsizetype dash = score.indexOf(QChar('-'));
    if (dash < 0)
        return {score, QString()};
    return {score.left(dash), score.mid(dash + 1)};
}

QStringList ScoreGridRow(const coupons::TKupRow &row, int number)
{
    // The score page has its own width and column order, given by the Sc constants.
    QStringList cells(kScoreFirstPageColumns);
    cells[kCheckColumn] = QStringLiteral("1");
    cells[ScNumber] = QString::number(number);
    cells[ScCode] = row.Code;
    cells[ScDiorg] = row.Diorg;
    cells[ScDate] = FormatDateTime(QStringLiteral("dd/mm/yyyy"), row.MatchDate);
    cells[ScHomeTeam] = row.Home;
    cells[ScAwayTeam] = row.Away;
    cells[kOdd1Column] = OddCell(row.Odd1);
    cells[kOddXColumn] = OddCell(row.OddX);
    cells[kOdd2Column] = OddCell(row.Odd2);
    cells[ScSign] = row.Sign;
    cells[ScScore] = row.Score;
    return cells;
}

QStringList GridRow(const coupons::TKupRow &row, int number, TFirstPageKind kind)
{
    if (kind == TFirstPageKind::Score)
        return ScoreGridRow(row, number);
    // The points and over/under pages get 45 cells, through the half-time column 44. The special
    // page gets the width of FirstPageColumns.
    const bool points = kind != TFirstPageKind::Special;
    QStringList cells(points ? kHalfTimeColumn + 1 : FirstPageColumns().columns.size());
    cells[kCheckColumn] = QStringLiteral("1");
    cells[kCodeColumn] = row.Code;
    cells[kDiorgColumn] = row.Diorg;
    // Columns 3 to 6 hold the date, time, home team and away team.
    cells[3] = FormatDateTime(QStringLiteral("dd/mm/yyyy"), row.MatchDate);
    cells[4] = row.TimeText;
    cells[5] = row.Home;
    cells[6] = row.Away;
    cells[kOdd1Column] = OddCell(row.Odd1);
    cells[kOddXColumn] = OddCell(row.OddX);
    cells[kOdd2Column] = OddCell(row.Odd2);
    cells[kSignColumn] = row.Sign;
    cells[kNumberColumn] = QString::number(number);
    if (!points) {
        // The special page keeps the score whole in column 17 and has no goal cells.
        cells[kScoreColumn] = row.Score;
        return cells;
    }
    // The score's home and away parts go into 42 and 43, and only the home part of the half-time
    // score goes into 44.
    std::tie(cells[kHomeGoalsColumn], cells[kAwayGoalsColumn]) = ScoreParts(row.Score);
    cells[kHalfTimeColumn] = ScoreParts(row.HT).first;
    return cells;
}

} // namespace

TKupLoadResult LoadKupRows(const QString &path, const TKupLoadFilter *filter, TFirstPageKind kind)
{
    coupons::TKupReadResult read = coupons::ReadKupRecords(path);
    QList<coupons::TKupRow> records;
    for (const coupons::TKupRecord &record : read.records)
        records.append(record.Row);
    // Filling down happens before the checks, so a blank competition or time has already taken the
    // one from the record above when the filter tests it.
    coupons::FillDownKupRows(records);

    TKupLoadResult result;
    result.failed = read.failed;
    result.refusal = read.refusal;
    for (coupons::TKupRow &row : records) {
        row.Odd1 = CommaOdd(row.Odd1);
        row.OddX = CommaOdd(row.OddX);
        row.Odd2 = CommaOdd(row.Odd2);
        try {
            // A null filter takes every match that is not withdrawn.
            if (Withdrawn(row, kind) || (filter && !Taken(row, *filter)))
                continue;
        } catch (const EConvertError &) {
            // A code or an odd that is no number: the file is not a coupon to its end.
            result.failed = true;
            // The rows loaded so far are kept, and failed tells the caller the file did not load
            // to its end.
            break;
        }
        // The number is the count of rows kept so far plus one, so the numbers stay consecutive
        // past skipped matches.
        result.rows.append(GridRow(row, int(result.rows.size()) + 1, kind));
    }
    return result;
}

void LoadProposalRows(TPageRows &rows, const coupons::TProposalFile &proposal)
{
    for (const coupons::TProposalLine &line : proposal.lines) {
        // Each line is matched against every row, so all rows with that code are filled. A later
        // line with the same code overwrites an earlier one.
        for (QStringList &row : rows) {
            // Cells are indexed directly, so every row must reach column 16.
            if (row[kCodeColumn].trimmed() != line.code.trimmed())
                continue;
            row[kProposalColumn] = line.sign;
            row[kProposalCopyColumn] = line.sign;
            // A line without further fields leaves columns 13 to 15 as they were.
            if (line.extra.isEmpty())
                continue;
            row[13] = line.extra.value(0);
            row[14] = line.extra.value(1);
            // Example: further fields "a", "b", "c", "d" put "a" in 13, "b" in 14 and "c,d" in 15.
            row[15] = line.extra.mid(2).join(QChar(','));
        }
    }
}

void CheckProposalRows(TPageRows &rows, bool checked, TFirstPageKind kind)
{
    const int column = kind == TFirstPageKind::Special ? kProposalCopyColumn : kProposalColumn;
    for (QStringList &row : rows) {
        const bool hasProposal = !row.value(column).trimmed().isEmpty();
        // A row is checked when its having a proposal matches checked. With checked false, the
        // rows without a proposal are checked and the others are unchecked.
        row[kCheckColumn] = hasProposal == checked ? QStringLiteral("1") : QStringLiteral("0");
    }
}

} // namespace tav::couponstats
