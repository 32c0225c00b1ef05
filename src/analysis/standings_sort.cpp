/*
 * Orders a league table's entries for the window. The three fixed orders of every computed table
 * (overall, home, away) compare points first and goal difference on a tie. The column orderings
 * sort by one counter, highest first. ApplySpecialOrdering maps a column's section number to its
 * key and returns the caption that names the order it applied.
 */
#include "analysis/standings_sort.h"

#include <array>

namespace tav::analysis {

namespace {

bool AboveOnPoints(const TStandingsEntry &a, const TStandingsEntry &b)
{
    // Strictly greater on both keys, so two entries level on points and goal difference are never
    // above each other. Example: 40 points at +5 against 40 points at +3 puts the first above.
    return a.Points > b.Points || (a.Points == b.Points && a.GoalDiff > b.GoalDiff);
}

bool AboveOnHomePoints(const TStandingsEntry &a, const TStandingsEntry &b)
{
    // Home points and home goal difference only, so the home table ranks teams on their home
    // matches alone; Points and the overall goal difference play no part.
    return a.HomePoints > b.HomePoints || (a.HomePoints == b.HomePoints && HomeGoalDiff(a) > HomeGoalDiff(b));
}

bool AboveOnAwayPoints(const TStandingsEntry &a, const TStandingsEntry &b)
{
    return a.AwayPoints > b.AwayPoints || (a.AwayPoints == b.AwayPoints && AwayGoalDiff(a) > AwayGoalDiff(b));
}

using TSingleKey = int (*)(const TStandingsEntry &);

struct TOrdering
{
    int Section;
    TSingleKey Key; // nullptr: the overall order of points and goal difference
    const char *Caption;
};

// Every column with an ordering; the two columns of one goal-difference block share theirs.
const std::array<TOrdering, 18> Orderings = {{
    {2, nullptr, OrderingCaptionPoints},
    {4, [](const TStandingsEntry &e) { return e.Wins; }, OrderingCaptionWins},
    {5, [](const TStandingsEntry &e) { return e.Draws; }, OrderingCaptionDraws},
    {6, [](const TStandingsEntry &e) { return e.Losses; }, OrderingCaptionLosses},
    {7, [](const TStandingsEntry &e) { return e.GoalDiff; }, OrderingCaptionGoalDiff},
    {8, [](const TStandingsEntry &e) { return e.GoalDiff; }, OrderingCaptionGoalDiff},
    {9, [](const TStandingsEntry &e) { return e.HomePoints; }, OrderingCaptionHomePoints},
    {11, [](const TStandingsEntry &e) { return e.HomeWins; }, OrderingCaptionHomeWins},
    {12, [](const TStandingsEntry &e) { return e.HomeDraws; }, OrderingCaptionHomeDraws},
    {13, [](const TStandingsEntry &e) { return e.HomeLosses; }, OrderingCaptionHomeLosses},
    {14, HomeGoalDiff, OrderingCaptionHomeGoalDiff},
    {15, HomeGoalDiff, OrderingCaptionHomeGoalDiff},
    {16, [](const TStandingsEntry &e) { return e.AwayPoints; }, OrderingCaptionAwayPoints},
    {18, [](const TStandingsEntry &e) { return e.AwayWins; }, OrderingCaptionAwayWins},
    {19, [](const TStandingsEntry &e) { return e.AwayDraws; }, OrderingCaptionAwayDraws},
    {20, [](const TStandingsEntry &e) { return e.AwayLosses; }, OrderingCaptionAwayLosses},
    {21, AwayGoalDiff, OrderingCaptionAwayGoalDiff},
    {22, AwayGoalDiff, OrderingCaptionAwayGoalDiff},
}};

} // namespace

// The orders of every matchday's tables: each sort gets its comparison of its own, which the
// compiler writes into it, instead of calling it through a pointer for every pair of places.
void SortByPoints(TStandingsTable &table)
{
    ExchangeSort(table,
                 [](const TStandingsEntry &a, const TStandingsEntry &b) { return AboveOnPoints(a, b); });
}

void SortByHomePoints(TStandingsTable &table)
{
    ExchangeSort(table,
                 [](const TStandingsEntry &a, const TStandingsEntry &b) { return AboveOnHomePoints(a, b); });
}

void SortByAwayPoints(TStandingsTable &table)
{
    ExchangeSort(table,
                 [](const TStandingsEntry &a, const TStandingsEntry &b) { return AboveOnAwayPoints(a, b); });
}

std::optional<QString> ApplySpecialOrdering(TStandingsTable &table, int section)
{
    // The first entry whose Section matches decides. Sections 7 and 8, 14 and 15, and 21 and 22
    // find different entries with the same key and caption, so either one gives the same order.
    for (const TOrdering &ordering : Orderings) {
        if (ordering.Section != section)
            continue;
        // The Points column sorts exactly as the overall table does, with goal difference breaking
        // ties, rather than by points alone.
        if (ordering.Key == nullptr) {
            SortByPoints(table);
        } else {
            const TSingleKey key = ordering.Key;
            // The lambda captures the key and compares by that one column, highest first; a tie on
            // it has no further key, so goal difference does not break ties here.
            ExchangeSort(
                table, [key](const TStandingsEntry &a, const TStandingsEntry &b) { return key(a) > key(b); });
        }
        return QString::fromUtf8(ordering.Caption);
    }
    // A section with no entry, such as 3, 10 or 17, leaves the table as it was; the caller can
    // tell by the empty result.
    return std::nullopt;
}

} // namespace tav::analysis
