/*
 * Fills the over/under page. Each checked row's match is looked up in the last season that holds
 * it. The home team's home record and the away team's away record are then read over their last N
 * matches. Counts, per-cent shares of 1, X and 2, goal histograms, scoring and margin counts, and
 * the point difference are written into the row's columns. The proposal comes from that
 * difference, judged against bounds read fresh from the defaults on each run. OverUnderEngine
 * wraps the run as a page engine over the program's data module.
 */
#include "couponstats/over_under_analysis.h"

#include "couponstats/over_under_columns.h"
#include "data/data_module.h"
#include "operations/team_history.h"
#include "platform/core/format.h"
#include "platform/core/rounding.h"

#include <optional>

namespace tav::couponstats {

using namespace tav::operations;

namespace {

// Record results of the team history: outcomes, goals, over/under, the goal histogram, scoring and
// the margins.
enum TRecordResult
{
    // Indices into a team record. RGoals0 and RMargin0 each begin a run of kGoalColumns and
    // kMarginColumns entries: goals 20 to 27 and margins 40 to 48.
    RHomeWin = 1,
    RAwayWin = 2,
    RHomeLoss = 3,
    RAwayLoss = 4,
    RHomeDraw = 5,
    RAwayDraw = 6,
    RMatches = 13,
    RHomeScored = 14,
    RHomeConceded = 15,
    RAwayScored = 16,
    RAwayConceded = 17,
    ROver = 18,
    RUnder = 19,
    RGoals0 = 20,
    RScored = 36,
    RNotScored = 37,
    RBothScored = 38,
    RNotBothScored = 39,
    RMargin0 = 40,
};

// Widths of the goal histogram (0 to 7 goals) and of the margin counts (0 to 8).
constexpr int kGoalColumns = 8;
constexpr int kMarginColumns = 9;

void SetNumber(QStringList &row, int column, int value)
{
    SetCell(row, column, IntToStr(value));
}

// A share in per cent, none over no match.
std::optional<int> OutcomeShare(int part, int total)
{
    // A record with no match gives no share, so the cell is left empty rather than dividing by
    // zero. Example: 3 of 7 gives 42.86, rounded to 43.
    if (total == 0)
        return std::nullopt;
    return int(Round(100.0 * part / total));
}

void SetShare(QStringList &row, int column, std::optional<int> share)
{
    // An absent share clears the cell.
    SetCell(row, column, share ? IntToStr(*share) : QString());
}

// The shares of the coming match's 1, X and 2 that one record gives, in per cent.
struct TShares
{
    std::optional<int> One;
    std::optional<int> X;
    std::optional<int> Two;
};

std::optional<int> MeanShare(std::optional<int> home, std::optional<int> away)
{
    // A mean is given only when both shares exist. Example: 40 and 52 give 46.
    if (!home || !away)
        return std::nullopt;
    return int(Round((*home + *away) * 0.5));
}

void WriteOutcomes(QStringList &row, const TTeamRecord &H, const TTeamRecord &A)
{
    SetNumber(row, OuHomeMatches, H[RMatches]);
    // Three points per home win and one per home draw: 4 wins and 2 draws give 14.
    SetNumber(row, OuHomePoints, 3 * H[RHomeWin] + H[RHomeDraw]);
    SetNumber(row, OuHomeWins, H[RHomeWin]);
    SetNumber(row, OuHomeDraws, H[RHomeDraw]);
    SetNumber(row, OuHomeLosses, H[RHomeLoss]);
    // The shares are taken over wins, draws and losses and written into three consecutive columns
    // from OuHomeWinShare.
    const int T = H[RHomeWin] + H[RHomeLoss] + H[RHomeDraw];
    const TShares home{OutcomeShare(H[RHomeWin], T), OutcomeShare(H[RHomeDraw], T),
                       OutcomeShare(H[RHomeLoss], T)};
    SetShare(row, OuHomeWinShare, home.One);
    SetShare(row, OuHomeWinShare + 1, home.X);
    SetShare(row, OuHomeWinShare + 2, home.Two);

    SetNumber(row, OuAwayPoints, 3 * A[RAwayWin] + A[RAwayDraw]);
    SetNumber(row, OuAwayLosses, A[RAwayLoss]);
    SetNumber(row, OuAwayDraws, A[RAwayDraw]);
    SetNumber(row, OuAwayWins, A[RAwayWin]);
    // The away total likewise counts only away wins, draws and losses.
    const int T2 = A[RAwayWin] + A[RAwayLoss] + A[RAwayDraw];
    // The away team's losses are the home side's wins of the coming match.
    const TShares away{OutcomeShare(A[RAwayLoss], T2), OutcomeShare(A[RAwayDraw], T2),
                       OutcomeShare(A[RAwayWin], T2)};
    SetShare(row, OuAwayLossShare, away.One);
    SetShare(row, OuAwayLossShare + 1, away.X);
    SetShare(row, OuAwayLossShare + 2, away.Two);

    // Each mean joins the home side's share with the away side's share of the same sign of the
    // coming match.
    SetShare(row, OuMeanWin, MeanShare(home.One, away.One));
    SetShare(row, OuMeanWin + 1, MeanShare(home.X, away.X));
    SetShare(row, OuMeanWin + 2, MeanShare(home.Two, away.Two));
}

void WriteGoals(QStringList &row, const TTeamRecord &H, const TTeamRecord &A)
{
    SetNumber(row, OuHomeScored, H[RHomeScored]);
    SetNumber(row, OuHomeConceded, H[RHomeConceded]);
    SetNumber(row, OuAwayScored, A[RAwayScored]);
    SetNumber(row, OuAwayConceded, A[RAwayConceded]);
    // Away matches are counted from the away outcomes, while home matches come from RMatches.
    SetNumber(row, OuAwayMatches, A[RAwayWin] + A[RAwayDraw] + A[RAwayLoss]);
    SetNumber(row, OuHomeOver, H[ROver]);
    SetNumber(row, OuHomeUnder, H[RUnder]);
    SetNumber(row, OuAwayOver, A[ROver]);
    SetNumber(row, OuAwayUnder, A[RUnder]);
    // One cell per goal count 0 to 7, for each team.
    for (int k = 0; k < kGoalColumns; ++k) {
        SetNumber(row, OuHomeGoals0 + k, H[RGoals0 + k]);
        SetNumber(row, OuAwayGoals0 + k, A[RGoals0 + k]);
    }
    SetNumber(row, OuHomeNoGoal, H[RNotScored]);
    SetNumber(row, OuHomeGoal, H[RScored]);
    SetNumber(row, OuAwayNoGoal, A[RNotScored]);
    SetNumber(row, OuAwayGoal, A[RScored]);
    // The both-teams cells are sums of the two teams' counts.
    SetNumber(row, OuBothNoGoal, H[RNotScored] + A[RNotScored]);
    SetNumber(row, OuBothGoal, H[RScored] + A[RScored]);
    // Margins 0 to 8 per team, plus their sum in the shared margin columns.
    for (int k = 0; k < kMarginColumns; ++k) {
        SetNumber(row, OuHomeMargin0 + k, H[RMargin0 + k]);
        SetNumber(row, OuAwayMargin0 + k, A[RMargin0 + k]);
        SetNumber(row, OuMargin0 + k, H[RMargin0 + k] + A[RMargin0 + k]);
    }
    SetNumber(row, OuHomeNotBothScored, H[RNotBothScored]);
    SetNumber(row, OuHomeBothScored, H[RBothScored]);
    SetNumber(row, OuAwayNotBothScored, A[RNotBothScored]);
    SetNumber(row, OuAwayBothScored, A[RBothScored]);
}

void AnalyseOverUnderRow(TTavrolinDM &dm, const TCouponMatch &match, int N,
                         const std::optional<TProposalThresholds> &thresholds, QStringList &row)
{
    const QString date = CellOf(row, PgDate);
    // Each record is read with the row's date, the match's competition and team, N, and the team
    // name shown in the row.
    const TTeamRecord H = GetTeamRecord(dm, TTeamMatches::Home, date, match.DiorgNo, match.Ghpedoyxos, N,
                                        CellOf(row, PgHomeTeam));
    const TTeamRecord A = GetTeamRecord(dm, TTeamMatches::Away, date, match.DiorgNo, match.Filojenoymenh, N,
                                        CellOf(row, PgAwayTeam));
    WriteOutcomes(row, H, A);
    WriteGoals(row, H, A);
    // Home team's home points minus away team's away points: 14 and 8 give 6.
    const int difference = 3 * H[RHomeWin] + H[RHomeDraw] - (3 * A[RAwayWin] + A[RAwayDraw]);
    SetNumber(row, OuDifference, difference);
    // Unusable bounds propose nothing rather than leave a proposal of another difference.
    SetCell(row, OuProposal, thresholds ? ProposalFor(difference, *thresholds) : QString());
}

} // namespace

bool RunOverUnderAnalysis(TTavrolinDM &dm, TPageGrid grid, int N, const TRowProgress &progress)
{
    // The bounds are always replaced by the defaults' texts, whatever the grid held.
    // UsableThresholds gives none when they cannot be used.
    grid.Thresholds = ReadThresholdTexts(kDefaultsB);
    const std::optional<TProposalThresholds> thresholds = UsableThresholds(grid.Thresholds);
    // One match finder serves every row of the run.
    TCouponMatches matches(dm);
    // The result is WalkCheckedRows's, so it is false when progress stopped the run. A row whose
    // match is not found is left untouched.
    return WalkCheckedRows(grid, progress, [&](QStringList &row) {
        // The analysis depends on the match alone, so the last season that holds it decides.
        if (const std::optional<TCouponMatch> found = matches.FindLast(row, grid.Periods))
            AnalyseOverUnderRow(dm, *found, N, thresholds, row);
    });
}

TPageEngine OverUnderEngine()
{
    // The program's data module is taken when the page runs, and the stop result is not used.
    return [](TPageRun &run) {
        AnalysePageRows(
            run, [&run](TPageGrid &grid) { RunOverUnderAnalysis(TavrolinDM(), grid, run.n, run.step); });
    };
}

} // namespace tav::couponstats
