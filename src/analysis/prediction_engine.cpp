/*
 * Turns match lists and earlier results into 1/X/2 percentages, sign groups, suggested odds and a
 * totals row for the analysis window. FillListedMatches fills the table's rows from index 1.
 * PredictFromRecentResults then counts each club's recent results with CountsByClub and merges
 * home and away counts with CombineCounts. ClassifySigns must run on the filled percentages before
 * TotalsRow, because TotalsRow scores the sign groups it builds and adds up the top shares it
 * sums. PercentCells and SuggestedOdds only format a row's shares.
 */
#include "analysis/prediction_engine.h"

#include "platform/core/format.h"
#include "platform/core/rounding.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace tav::analysis {

namespace {

// Text placed in cell 2 of the totals row.
const char *const kTotalsTitle = "Επιτυχίες :";
// Result sign of a match without a known score; rows holding it are skipped when totals are
// counted.
const char *const kUnknown = "?";
// Odds text for a share of zero or less, which would leave no finite odds.
const char *const kNoOdds = "-";

// The sign letters in the order of AnalysisRow::Percent.
const QChar kSignOfIndex[3] = {QLatin1Char('X'), QLatin1Char('1'), QLatin1Char('2')};

// Rounds through the platform's Round, so every percentage and odds step uses the same rounding.
int Nearest(double value)
{
    return static_cast<int>(Round(value));
}

// Exactly one counter rises per result: home goals above away goals count as 1, below as 2, equal
// as X.
void Count(TSignCounts &counts, const TRecentResult &result)
{
    if (result.TelGGoals > result.TelFGoals)
        ++counts.Count1;
    if (result.TelGGoals < result.TelFGoals)
        ++counts.Count2;
    if (result.TelGGoals == result.TelFGoals)
        ++counts.CountX;
}

// The last `recent` results of every club of the side, by the club's number in the history.
std::map<int, TSignCounts> CountsByClub(const std::vector<TRecentResult> &history, bool home, int recent)
{
    // Each club is counted from the first `recent` entries it has, in the history's order. An
    // entry is created even for a club that gets no count, for example when recent is 0.
    std::map<int, TSignCounts> counts;
    for (const TRecentResult &result : history) {
        TSignCounts &club = counts[home ? result.GTeamNo : result.FTeamNo];
        if (club.Total() < recent)
            Count(club, result);
    }
    return counts;
}

// A club with no history counts as no results at all, so only the +1 of CombineCounts shapes its
// shares.
TSignCounts CountsOf(const std::map<int, TSignCounts> &counts, int club)
{
    const auto found = counts.find(club);
    return found == counts.end() ? TSignCounts() : found->second;
}

// A letter that is not 1, X or 2 has a share of 0.
std::uint8_t PercentOf(const TAnalysisRow &row, QChar sign)
{
    for (int i = 0; i < 3; ++i)
        if (kSignOfIndex[i] == sign)
            return row.Percent[i];
    return 0;
}

// An empty or unknown result never counts as a hit.
bool SignsHoldResult(const QString &signs, const QString &sign)
{
    return !sign.isEmpty() && sign != QLatin1String(kUnknown) && signs.contains(sign);
}

} // namespace

// A missing goal count is taken as 0. A level score gives X only when the home goals are known, so
// two missing counts give "?", while missing home goals against one away goal give "2".
QString ResultSign(const std::optional<int> &homeGoals, const std::optional<int> &awayGoals)
{
    const int home = homeGoals.value_or(0);
    const int away = awayGoals.value_or(0);
    if (home > away)
        return QStringLiteral("1");
    if (home == away && homeGoals.has_value())
        return QStringLiteral("X");
    if (home < away)
        return QStringLiteral("2");
    return QString::fromLatin1(kUnknown);
}

QChar PlayedSign(int homeGoals, int awayGoals)
{
    if (homeGoals > awayGoals)
        return QLatin1Char('1');
    return homeGoals < awayGoals ? QLatin1Char('2') : QLatin1Char('X');
}

// Each count starts at 1, so the ratio never divides by zero. X is raised to half the 1 and 2
// counts, or to 0.4 of them when one side leads at least 2.5 to 1. Example: home 3/1/1 and away
// 2/2/0 (1/2/X) give 6, 4, 2; the ratio is 1.5, so X becomes 5; with a total of 15, P1 is 40, P2
// is 27 and PX takes the remaining 33, keeping the sum at 100.
TPercentages CombineCounts(const TSignCounts &home, const TSignCounts &away)
{
    const int count1 = home.Count1 + away.Count1 + 1;
    const int count2 = home.Count2 + away.Count2 + 1;
    int countX = home.CountX + away.CountX + 1;
    const double ratio = double(std::max(count1, count2)) / std::min(count1, count2);
    const double drawShare = ratio < 2.5 ? 0.5 : 0.4;
    countX = std::max(countX, Nearest(drawShare * (count1 + count2)));
    const double total = count1 + count2 + countX;
    TPercentages result;
    result.P1 = Nearest(100.0 * count1 / total);
    result.P2 = Nearest(100.0 * count2 / total);
    result.PX = 100 - result.P1 - result.P2;
    return result;
}

// Only the count is reset; rows beyond the new count keep what they held. Rows start at index 1,
// and the walk stops at AnalysisCapacity, so row k always matches matches[k - 1].
void FillListedMatches(TAnalysisTable &table, const std::vector<TListedMatch> &matches)
{
    table.AnalysisCount = 0;
    for (const TListedMatch &match : matches) {
        if (table.AnalysisCount == AnalysisCapacity)
            break;
        TAnalysisRow &row = table.AnalysisRows[++table.AnalysisCount];
        row.GameNo = match.GameNo;
        // Teams are cut to 50 characters and the score to 5, the widths the rows hold.
        row.Teams = match.Teams.left(50);
        row.Score = match.Score.left(5);
        row.ResultSign = ResultSign(match.TelGGoals, match.TelFGoals);
    }
}

void PredictFromRecentResults(TAnalysisTable &table, const std::vector<TListedMatch> &matches,
                              const std::vector<TRecentResult> &homeHistory,
                              const std::vector<TRecentResult> &awayHistory, int recent, bool combine)
{
    table.Clear();
    FillListedMatches(table, matches);
    // Home histories are keyed by the home club and away histories by the away club, so a match
    // reads its home team's home form and its away team's away form.
    const std::map<int, TSignCounts> home = CountsByClub(homeHistory, true, recent);
    const std::map<int, TSignCounts> away = CountsByClub(awayHistory, false, recent);
    for (int k = 1; k <= table.AnalysisCount; ++k) {
        const TListedMatch &match = matches[k - 1];
        TAnalysisRow &row = table.AnalysisRows[k];
        row.HomeTeam = match.Ghpedoyxos;
        row.AwayTeam = match.Filojenoymenh;
        // Without combining, only the teams are set, and the percentages stay as Clear left them.
        if (!combine)
            continue;
        const TPercentages percent =
            CombineCounts(CountsOf(home, match.GTeamNo), CountsOf(away, match.FTeamNo));
        row.Percent = {std::uint8_t(percent.PX), std::uint8_t(percent.P1), std::uint8_t(percent.P2)};
    }
}

// Gives two entries per row, the away team first, both carrying the match's shares and the
// matchday passed in.
std::vector<TTeamStatPercent> TeamStatPercentages(const TAnalysisTable &table, int matchday)
{
    std::vector<TTeamStatPercent> rows;
    for (int k = 1; k <= table.AnalysisCount; ++k) {
        const TAnalysisRow &row = table.AnalysisRows[k];
        const TPercentages percent{row.Percent[Percent1], row.Percent[PercentX], row.Percent[Percent2]};
        rows.push_back({row.AwayTeam, matchday, percent});
        rows.push_back({row.HomeTeam, matchday, percent});
    }
    return rows;
}

void ClassifySigns(TAnalysisTable &table)
{
    table.TopPercentTotal = 0;
    for (int k = 1; k <= table.AnalysisCount; ++k) {
        TAnalysisRow &row = table.AnalysisRows[k];
        row.FullSigns.clear();
        row.SurpriseSigns.clear();
        // Full signs are those with a share of at least 19, in the order 1, X, 2; every other sign
        // is a surprise.
        for (int index : {Percent1, PercentX, Percent2})
            (row.Percent[index] >= 19 ? row.FullSigns : row.SurpriseSigns).append(kSignOfIndex[index]);
        // Positions 1 to 3 start as X, 1, 2; a later sign moves ahead only with a larger share.
        std::array<int, 4> order{0, PercentX, Percent1, Percent2};
        for (int i = 3; i >= 2; --i)
            for (int j = i - 1; j >= 1; --j)
                if (row.Percent[order[j]] < row.Percent[order[i]])
                    std::swap(order[j], order[i]);
        // Example: X 30, 1 45, 2 25 sorts to 1, X, 2. Base is "1", since no other share is within
        // 2 points. Probable is "1X", because 45 is under 51 and X leads 2 by 5.
        const int top = row.Percent[order[1]];
        const int second = row.Percent[order[2]];
        const int third = row.Percent[order[3]];
        // Sums each row's top share; TotalsRow measures its hits against this sum.
        table.TopPercentTotal += top;
        row.BaseSigns = kSignOfIndex[order[1]];
        if (top - second < 2)
            row.BaseSigns.append(kSignOfIndex[order[2]]);
        if (top - third < 2)
            row.BaseSigns.append(kSignOfIndex[order[3]]);
        row.ProbableSigns = kSignOfIndex[order[1]];
        if (top < 51) {
            row.ProbableSigns.append(kSignOfIndex[order[2]]);
            if (second - third < 2)
                row.ProbableSigns.append(kSignOfIndex[order[3]]);
        }
    }
}

// The odds are 100 / (share × 1.11), worked in cents and rounded to the nearest 5 cents. Example:
// 40 gives 225.2, so 2.25; 10 gives 900.9, then 901, rounded down to 900, so 9.00; 5 gives 1801.8,
// then 1802, so 1800; 18.00 has three integer-and-first-decimal digits, so it rounds to one
// decimal and prints as "18.00".
QString SuggestedOdds(int percent)
{
    if (percent <= 0)
        return QString::fromLatin1(kNoOdds);
    int cents = Nearest(1000000.0 / (percent * 111.0));
    const int rest = cents % 5;
    cents += rest > 2 ? 5 - rest : -rest;
    double odds = cents / 100.0;
    // Three significant digits: only odds of 10 and more lose a digit.
    const int digits = 3 - (static_cast<int>(std::floor(std::log10(odds))) + 1);
    if (digits < 2) {
        const double scale = std::pow(10.0, digits);
        odds = Nearest(odds * scale) / scale;
    }
    return Format(QStringLiteral("%.2f"), {odds});
}

// The cells come out in the order 1, X, 2, whatever order Percent keeps.
std::array<QString, 3> PercentCells(const TAnalysisRow &row, TDisplayMode mode)
{
    std::array<QString, 3> cells;
    const int indexes[3] = {Percent1, PercentX, Percent2};
    for (int i = 0; i < 3; ++i) {
        const int percent = row.Percent[indexes[i]];
        cells[i] = mode == TDisplayMode::Odds ? SuggestedOdds(percent) : QString::number(percent);
    }
    return cells;
}

// Cells 0, 1, 10 and 11 stay empty. Cell 3 holds the sum of top shares, cells 4 and 5 the sum of
// the result's shares and its ratio to cell 3, and cells 6 to 9 the hits of the base, probable,
// full and surprise signs.
std::array<QString, 12> TotalsRow(TAnalysisTable &table)
{
    std::array<QString, 12> cells;
    cells[2] = QString::fromUtf8(kTotalsTitle);
    cells[3] = QString::number(table.TopPercentTotal);
    bool anyPlayed = false;
    int hits[4] = {0, 0, 0, 0};
    int hitTotal = 0;
    for (int k = 1; k <= table.AnalysisCount; ++k) {
        const TAnalysisRow &row = table.AnalysisRows[k];
        if (row.ResultSign == QLatin1String(kUnknown))
            continue;
        anyPlayed = true;
        const QString *signs[4] = {&row.BaseSigns, &row.ProbableSigns, &row.FullSigns, &row.SurpriseSigns};
        for (int i = 0; i < 4; ++i)
            hits[i] += SignsHoldResult(*signs[i], row.ResultSign) ? 1 : 0;
        // Adds the share that the row had given to the sign that came out.
        if (!row.ResultSign.isEmpty())
            hitTotal += PercentOf(row, row.ResultSign.at(0));
    }
    // When no listed match has a result, HitPercentTotal keeps its earlier value and every hit
    // cell shows "?".
    if (!anyPlayed) {
        for (int column = 4; column <= 9; ++column)
            cells[column] = QString::fromLatin1(kUnknown);
        return cells;
    }
    table.HitPercentTotal = std::uint16_t(hitTotal);
    for (int i = 0; i < 4; ++i)
        cells[6 + i] = QString::number(hits[i]);
    cells[4] = QString::number(table.HitPercentTotal);
    // Example: top shares summing to 150 and result shares summing to 120 give "80 %"; a zero top
    // sum gives 0 instead of dividing.
    const int share =
        table.TopPercentTotal == 0 ? 0 : Nearest(100.0 * table.HitPercentTotal / table.TopPercentTotal);
    cells[5] = QString::number(share) + QStringLiteral(" %");
    return cells;
}

} // namespace tav::analysis
