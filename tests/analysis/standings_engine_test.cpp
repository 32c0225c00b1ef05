/*
 * Exercises TStandingsEngine, which ranks the teams of one competition from its played matches up
 * to a matchday. Each test hands the engine a competition, teams and matches through the setters;
 * Engine() calls them in that order, and one test reverses it. It then calls ComputeStandings or
 * ShowRound and reads the overall, home and away tables, the per-team stat rows and the skipped
 * matches. Matches of another competition are ignored. Played matches with a side that is not
 * among the teams are left out and reported. Match() numbers games from one static counter, so
 * every match built in a run has its own GameNo, and only copies of it compare equal.
 */
#include "analysis/standings_engine.h"

#include "platform/core/errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

using namespace tav::analysis;

namespace {

// The competition of every helper match and of League(); Dno + 1 stands for another competition.
constexpr int Dno = 7;

TStandingsCompetition League(int omades, int rounds = 2)
{
    TStandingsCompetition competition;
    competition.DNo = Dno;
    competition.Omades = omades;
    competition.Rounds = rounds;
    return competition;
}

TStandingsTeam Team(int recNo, int timvria = 0)
{
    TStandingsTeam team;
    team.RecNo = recNo;
    // TeamNo differs from RecNo on purpose: the tables, FindTeam and the stat rows all go by
    // RecNo.
    team.TeamNo = 1000 + recNo;
    team.GrName = QString::fromUtf8("Ομάδα %1").arg(recNo);
    team.EnName = QString::fromUtf8("Team %1").arg(recNo);
    // Timvria is added to the club's points: a club starting at -6 that wins once ends on -3.
    team.Timvria = timvria;
    return team;
}

std::vector<TStandingsTeam> Teams(int count, int firstRecNo = 1)
{
    std::vector<TStandingsTeam> teams;
    for (int i = 0; i < count; ++i)
        teams.push_back(Team(firstRecNo + i));
    return teams;
}

TStandingsMatch Match(int matchday, int home, int away, std::optional<int> homeGoals = std::nullopt,
                      std::optional<int> awayGoals = std::nullopt)
{
    // Shared by every call in the process, so no two built matches share a GameNo.
    static int gameNo = 0;
    TStandingsMatch match;
    match.DiorgNo = Dno;
    match.Agvnistikh = matchday;
    match.Ghpedoyxos = home;
    match.Filojenoymenh = away;
    match.GameNo = ++gameNo;
    match.TelGGoals = homeGoals;
    match.TelFGoals = awayGoals;
    // One week per matchday.
    match.Date = QDate(2024, 8, 1).addDays(7 * matchday);
    return match;
}

// Every pairing of a double round robin (circle method), the second half with home and away swapped.
std::vector<TStandingsMatch> RoundRobin(int teamCount, int rounds)
{
    std::vector<TStandingsMatch> matches;
    std::vector<int> circle;
    for (int i = 1; i <= teamCount; ++i)
        circle.push_back(i);
    const int perRound = teamCount - 1;
    for (int round = 0; round < rounds; ++round) {
        for (int day = 0; day < perRound; ++day) {
            for (int k = 0; k < teamCount / 2; ++k) {
                int home = circle[k], away = circle[teamCount - 1 - k];
                // Day d of the next round repeats the same pairings with the opposite parity, so
                // home and away swap. This holds because, with an even count of n clubs, n-1 turns
                // bring the circle back to where it began.
                if ((round + day) % 2 == 1)
                    std::swap(home, away);
                // Matchdays run on across rounds: 20 clubs give 19 a round, 76 over four.
                matches.push_back(Match(round * perRound + day + 1, home, away));
            }
            // Every position but the first moves one step right; position 0 stays put, as the
            // circle method needs.
            std::rotate(circle.begin() + 1, circle.end() - 1, circle.end());
        }
    }
    return matches;
}

std::vector<int> Keys(const TStandingsTable &table)
{
    std::vector<int> keys;
    for (const TStandingsEntry &entry : table)
        keys.push_back(entry.TeamKey);
    return keys;
}

TStandingsEngine Engine(const TStandingsCompetition &competition, std::vector<TStandingsTeam> teams,
                        std::vector<TStandingsMatch> matches)
{
    TStandingsEngine engine;
    // The competition is set before teams and matches here; a later test sets them the other way
    // round.
    engine.SetCompetition(competition);
    engine.SetTeams(std::move(teams));
    engine.SetMatches(std::move(matches));
    return engine;
}

enum
{
    A = 11,
    B = 12,
    C = 13,
    D = 14
};

// Three played matchdays of four clubs, a fourth not played yet, and a match of another competition.
std::vector<TStandingsMatch> SmallLeagueMatches()
{
    // After matchday 3: C 7 points (a home draw and two away wins), A 4, B 3, D 2. Matchday 4 has
    // no results. The DNo 8 match, a 9-0 for A, must leave A's figures untouched.
    std::vector<TStandingsMatch> matches = {
        Match(1, A, B, 2, 0), Match(1, C, D, 1, 1), Match(2, B, C, 0, 1), Match(2, D, A, 2, 2),
        Match(3, A, C, 0, 3), Match(3, B, D, 1, 0), Match(4, C, A),       Match(4, D, B),
    };
    TStandingsMatch elsewhere = Match(2, A, D, 9, 0);
    elsewhere.DiorgNo = Dno + 1;
    matches.push_back(elsewhere);
    return matches;
}

} // namespace

TEST(StandingsEngine, TeamStatRowsOfASmallLeague)
{
    // The clubs are handed over out of RecNo order.
    TStandingsEngine engine = Engine(League(4), {Team(D), Team(B), Team(A), Team(C)}, SmallLeagueMatches());
    const TShowRoundResult result = engine.ShowRound(Dno, 3);
    EXPECT_TRUE(result.Computed);
    EXPECT_EQ(result.Matchday, 3);

    EXPECT_EQ(Keys(engine.StandingsTable()), (std::vector<int>{C, A, B, D}));
    EXPECT_EQ(Keys(engine.HomeStandingsTable()), (std::vector<int>{B, A, C, D}));
    EXPECT_EQ(Keys(engine.AwayStandingsTable()), (std::vector<int>{C, A, D, B}));
    EXPECT_EQ(engine.StandingsCount(), 4);

    // TeamNo, Agvnistikh, home W D L, away W D L, home goals for/against, away for/against, places.
    const std::vector<TTeamStatRow> expected = {
        {C, 3, 0, 1, 0, 2, 0, 0, 1, 1, 4, 0, 1, 3, 1},
        {A, 3, 1, 0, 1, 0, 1, 0, 2, 3, 2, 2, 2, 2, 2},
        {B, 3, 1, 0, 1, 0, 0, 1, 1, 1, 0, 2, 3, 1, 4},
        {D, 3, 0, 1, 0, 0, 1, 1, 2, 2, 1, 2, 4, 4, 3},
    };
    // The first value of each row is the club's RecNo (C is 13), not the 1013 that Team() gives as
    // TeamNo. The last three values are the places in the overall, home and away tables. C is 1st
    // overall, 3rd at home behind B and A, and 1st away.
    EXPECT_EQ(engine.TeamStatRows(), expected);

    const TStandingsEntry &leader = engine.StandingsTable().front();
    // C's 7 points split into 1 from its home draw and 6 from its two away wins.
    EXPECT_EQ(leader.Points, 7);
    EXPECT_EQ(leader.HomePoints, 1);
    EXPECT_EQ(leader.AwayPoints, 6);
    EXPECT_EQ(leader.GoalsFor, 5);
    EXPECT_EQ(leader.GoalsAgainst, 1);
    EXPECT_EQ(leader.GoalDiff, 4);
    EXPECT_EQ(GamesPlayed(leader), 3);
    EXPECT_TRUE(engine.SkippedMatches().empty());

    // An earlier matchday counts only the matches up to it.
    engine.ComputeStandings(1);
    // Only matchday 1 counts: A's 2-0 gives 3 points, C and D draw, and B has none.
    EXPECT_EQ(Keys(engine.StandingsTable()), (std::vector<int>{A, C, D, B}));
    EXPECT_EQ(engine.TeamStatRows().front(), (TTeamStatRow{A, 1, 1, 0, 0, 0, 0, 0, 2, 0, 0, 0, 1, 1, 3}));
}

TEST(StandingsEngine, TiesFollowTheEntryOrderOfTheClubs)
{
    // Points come from Timvria alone; the clubs are handed over out of RecNo order.
    enum
    {
        TA = 1,
        TB1 = 2,
        TB2 = 3,
        TC = 4
    };
    // With no matches, each club's points are its Timvria alone: 9, 5, 1 and 5 for TC, TB2, TA and
    // TB1.
    TStandingsEngine first = Engine(League(4), {Team(TC, 9), Team(TB2, 5), Team(TA, 1), Team(TB1, 5)}, {});
    first.ComputeStandings(1);
    EXPECT_EQ(Keys(first.StandingsTable()), (std::vector<int>{TC, TB2, TB1, TA}));

    // B1, A, B2 in RecNo order.
    TStandingsEngine second = Engine(League(3), {Team(3, 5), Team(1, 5), Team(2, 1)}, {});
    second.ComputeStandings(1);
    EXPECT_EQ(Keys(second.StandingsTable()), (std::vector<int>{1, 3, 2}));
}

TEST(StandingsEngine, DeductionsStartBelowZero)
{
    TStandingsEngine engine =
        Engine(League(3), {Team(1, -6), Team(2), Team(3, -1)}, {Match(1, 1, 2, 1, 0), Match(2, 3, 1, 2, 0)});
    engine.ComputeStandings(2);
    // Club 1: -6 + 3 for its home win + 0 for its away loss = -3. Club 3: -1 + 3 = 2. Club 2 lost
    // its only match and stays at 0.
    EXPECT_EQ(Keys(engine.StandingsTable()), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(engine.StandingsTable()[0].Points, 2);
    EXPECT_EQ(engine.StandingsTable()[1].Points, 0);
    EXPECT_EQ(engine.StandingsTable()[2].Points, -3);
}

TEST(StandingsEngine, DeductionBelowZeroSortsUnderAClubWithoutPoints)
{
    TStandingsEngine engine = Engine(League(2), {Team(1, -2), Team(2)}, {Match(1, 1, 2, 0, 0)});
    engine.ComputeStandings(1);
    // The 0-0 draw lifts club 1 from -2 to -1, still under club 2's single point.
    EXPECT_EQ(Keys(engine.StandingsTable()), (std::vector<int>{2, 1}));
    EXPECT_EQ(engine.StandingsTable()[0].Points, 1);
    EXPECT_EQ(engine.StandingsTable()[1].Points, -1);
}

TEST(StandingsEngine, HomeGoalsWithoutAwayGoalsCountAsPlayedAgainstNone)
{
    // A result with home goals only counts as 2-0. The second match has no goals at all, so it is
    // unplayed and club 2 has one game.
    TStandingsEngine engine = Engine(League(2), Teams(2), {Match(1, 1, 2, 2, std::nullopt), Match(2, 2, 1)});
    engine.ComputeStandings(2);
    const TStandingsEntry &home = engine.StandingsTable()[0];
    EXPECT_EQ(home.TeamKey, 1);
    EXPECT_EQ(home.HomeWins, 1);
    EXPECT_EQ(home.HomeGoalsFor, 2);
    EXPECT_EQ(home.HomeGoalsAgainst, 0);
    EXPECT_EQ(GamesPlayed(engine.StandingsTable()[1]), 1);
}

TEST(StandingsEngine, StartMatchdayFiveWithMatchdayTenCountsOnlyFiveToTen)
{
    std::vector<TStandingsMatch> matches;
    for (int matchday = 1; matchday <= 12; ++matchday)
        matches.push_back(Match(matchday, matchday % 2 == 0 ? 1 : 2, matchday % 2 == 0 ? 2 : 1, 1, 0));
    TStandingsEngine engine = Engine(League(2, 12), Teams(2), matches);
    engine.SetStartMatchday(5);
    // Starting at 5 and ending at 10 counts six matchdays, each a game for both clubs. That makes
    // 12 games, with each club taking three home wins and three away losses.
    const TShowRoundResult result = engine.ShowRound(Dno, 10);
    EXPECT_EQ(result.Matchday, 10);

    const std::vector<TStandingsEntry> &table = engine.StandingsTable();
    EXPECT_EQ(GamesPlayed(table[0]) + GamesPlayed(table[1]), 12);
    EXPECT_EQ(engine.TeamStatRows()[0], (TTeamStatRow{1, 10, 3, 0, 0, 0, 0, 3, 3, 0, 0, 3, 1, 1, 1}));
    EXPECT_EQ(engine.TeamStatRows()[1], (TTeamStatRow{2, 10, 3, 0, 0, 0, 0, 3, 3, 0, 0, 3, 2, 2, 2}));

    EXPECT_TRUE(engine.HasMatchday(10));
    EXPECT_TRUE(engine.HasMatchday(5));
    // Matchday 4 lies before the start; 13 lies past HighestMatchday(2, 12) = 12.
    EXPECT_FALSE(engine.HasMatchday(4));
    EXPECT_FALSE(engine.HasMatchday(13));
}

struct THighestCase
{
    int omades;
    int rounds;
    int highest;
};

TEST(StandingsEngine, HighestMatchday)
{
    // An odd team count is taken as the next even one, and each round has one matchday fewer than
    // that count. So 17 or 18 teams over 2 rounds give 17 × 2 = 34, and 3 teams give 3 × 2 = 6.
    // The result never falls below 1, as 0 teams or 0 rounds show.
    const std::vector<THighestCase> cases = {
        {18, 2, 34}, {17, 2, 34}, {20, 4, 76}, {16, 3, 45}, {2, 2, 2},
        {3, 2, 6},   {1, 2, 2},   {0, 2, 1},   {18, 0, 1},
    };
    for (const THighestCase &c : cases)
        EXPECT_EQ(HighestMatchday(c.omades, c.rounds), c.highest)
            << c.omades << " teams, " << c.rounds << " rounds";
}

TEST(StandingsEngine, MatchdayAboveTheHighestComputesTheHighest)
{
    for (int omades : {17, 18}) {
        // The matches always belong to 18 clubs. With 17 clubs handed over, club 18's matches are
        // foreign. Asking for 40 gives 34 either way.
        TStandingsEngine engine = Engine(League(omades), Teams(omades), RoundRobin(18, 2));
        const TShowRoundResult result = engine.ShowRound(Dno, 40);
        EXPECT_TRUE(result.Computed);
        EXPECT_EQ(result.Matchday, 34);
        EXPECT_EQ(engine.Matchday(), 34);
        EXPECT_EQ(engine.TeamStatRows().front().Agvnistikh, 34);
    }
}

TEST(StandingsEngine, PointsAndGoalsPast127InLongLeagues)
{
    // Twenty clubs over four rounds; club 1 wins every match 4-0, every other match is 1-1.
    std::vector<TStandingsMatch> matches = RoundRobin(20, 4);
    for (TStandingsMatch &match : matches) {
        const bool clubOne = match.Ghpedoyxos == 1 || match.Filojenoymenh == 1;
        match.TelGGoals = clubOne ? (match.Ghpedoyxos == 1 ? 4 : 0) : 1;
        match.TelFGoals = clubOne ? (match.Ghpedoyxos == 1 ? 0 : 4) : 1;
    }
    // After 38 matchdays club 1 has 38 wins, for 114 points and 152 goals. Both are above 127, the
    // largest signed 8-bit value. Every other club has two losses and 36 draws. After 76 matchdays
    // club 1 has 228 points and 304 goals, and the last club has 72 draws.
    TStandingsEngine engine = Engine(League(20, 4), Teams(20), matches);

    ASSERT_EQ(engine.ShowRound(Dno, 38).Matchday, 38);
    const TStandingsEntry &after38 = engine.StandingsTable().front();
    EXPECT_EQ(after38.TeamKey, 1);
    EXPECT_EQ(after38.Points, 114);
    EXPECT_EQ(after38.GoalsFor, 152);
    EXPECT_EQ(after38.GoalDiff, 152);
    EXPECT_EQ(engine.StandingsTable().back().Draws, 36);

    // 80 is above HighestMatchday(20, 4) = 76 and is brought down to it.
    ASSERT_EQ(engine.ShowRound(Dno, 80).Matchday, 76);
    const TStandingsEntry &after76 = engine.StandingsTable().front();
    EXPECT_EQ(after76.Points, 228);
    EXPECT_EQ(after76.HomePoints + after76.AwayPoints, 228);
    EXPECT_EQ(after76.Wins, 76);
    EXPECT_EQ(after76.GoalsFor, 304);
    const TTeamStatRow &row = engine.TeamStatRows().front();
    EXPECT_EQ(row.NikesIn + row.NikesOut, 76);
    EXPECT_EQ(row.GoalYpIn + row.GoalYpOut, 304);
    EXPECT_EQ(engine.StandingsTable().back().Points, 72);
}

TEST(StandingsEngine, MatchOfAForeignTeamIsSkippedAndReported)
{
    std::vector<TStandingsMatch> matches = SmallLeagueMatches();
    const TStandingsMatch foreign = Match(2, A, 99, 5, 0);
    matches.push_back(foreign);
    matches.push_back(Match(3, 98, B, 0, 7));
    matches.push_back(Match(3, 97, C));       // not played: nothing to leave out
    matches.push_back(Match(9, 99, A, 3, 3)); // after the matchday
    // Teams(4, A) numbers the clubs 11 to 14, the same as A to D.
    TStandingsEngine engine = Engine(League(4), Teams(4, A), matches);
    engine.ComputeStandings(3);

    TStandingsEngine clean = Engine(League(4), Teams(4, A), SmallLeagueMatches());
    clean.ComputeStandings(3);
    EXPECT_EQ(engine.StandingsTable(), clean.StandingsTable());
    EXPECT_EQ(engine.TeamStatRows(), clean.TeamStatRows());

    // Only the two played foreign matches up to matchday 3 are reported. Club 97's unplayed match,
    // club 99's matchday-9 match and the DNo 8 match are not.
    ASSERT_EQ(engine.SkippedMatches().size(), 2u);
    EXPECT_EQ(engine.SkippedMatches()[0], foreign);
    EXPECT_EQ(engine.SkippedMatches()[1].Ghpedoyxos, 98);

    // Each computation reports its own matches once.
    engine.ComputeStandings(1);
    // The foreign matches fall on matchdays 2 and 3, so matchday 1 reports none.
    EXPECT_TRUE(engine.SkippedMatches().empty());
}

namespace {

// How the clubs of a competition may be numbered: close together, with gaps, far apart (beyond
// the range a lookup table covers), below zero, and at and near the ends of int. Each names four
// numbers that no club has, for the foreign sides of matches.
struct TNumberingCase
{
    const char *name;
    std::vector<int> recNos; // in the order the clubs are handed over
    // Four numbers no club of the case has, used for the foreign sides.
    std::vector<int> foreign;
};

std::vector<TNumberingCase> NumberingCases()
{
    const int lowest = std::numeric_limits<int>::min();
    const int highest = std::numeric_limits<int>::max();
    return {
        {"close together", {13, 11, 14, 12}, {10, 15, 0, -1}},
        {"with gaps", {104, 100, 106, 102}, {101, 103, 99, 107}},
        {"far apart", {2000000000, 5, 1000000, 70000}, {6, 69999, lowest, highest}},
        {"below zero", {0, -40, 9, -3}, {-41, -2, 1, highest}},
        {"ends of int", {highest, -1, lowest, 1}, {0, lowest + 1, highest - 1, 2}},
        {"top of int",
         {highest, highest - 2, highest - 1, highest - 3},
         {highest - 4, lowest, 0, highest - 5}},
        {"bottom of int", {lowest + 3, lowest, lowest + 2, lowest + 1}, {lowest + 4, highest, 0, lowest + 5}},
    };
}

// A sorted copy, so r[0] is the lowest RecNo whatever the handover order.
std::vector<int> Ascending(std::vector<int> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Clubs of those RecNos, without names (Team() would number them past the ends of int).
std::vector<TStandingsTeam> TeamsNumbered(const std::vector<int> &recNos)
{
    std::vector<TStandingsTeam> teams;
    for (int recNo : recNos) {
        TStandingsTeam team;
        team.RecNo = recNo;
        team.TeamNo = static_cast<int>(teams.size()) + 1;
        teams.push_back(team);
    }
    return teams;
}

// Two matchdays of four clubs r[0] < r[1] < r[2] < r[3] and a third with one more match.
std::vector<TStandingsMatch> KnownMatches(const std::vector<int> &r)
{
    // At matchday 2: r[0] has 6 points (2-0, 3-1), r[2] 4 (1-1, 1-0), r[3] 1 and r[1] 0. That
    // gives the order r[0], r[2], r[3], r[1].
    return {Match(1, r[0], r[1], 2, 0), Match(1, r[2], r[3], 1, 1), Match(2, r[1], r[2], 0, 1),
            Match(2, r[0], r[3], 3, 1), Match(3, r[1], r[3], 1, 2)};
}

// The known matches with matches of foreign sides between them: at home, away, both, one not
// played, and one of matchday 1 set after those of matchday 2.
std::vector<TStandingsMatch> MatchesWithForeignSides(const std::vector<int> &r, const std::vector<int> &f)
{
    const std::vector<TStandingsMatch> known = KnownMatches(r);
    // Indexes 2, 4, 6 and 9 are played matches with foreign sides. Index 6 is of matchday 3, and
    // index 9 is of matchday 1 but placed last. Index 8 is foreign and unplayed, so it is never
    // reported.
    return {known[0],
            known[1],
            Match(1, f[0], r[0], 1, 0),
            known[2],
            Match(2, r[3], f[1], 2, 2),
            known[3],
            Match(3, f[2], f[3], 0, 0),
            known[4],
            Match(3, r[2], f[0]),
            Match(1, r[3], f[1], 4, 4)};
}

} // namespace

TEST(StandingsEngine, MatchesOfForeignSidesAreSkippedWhateverTheClubsNumbers)
{
    for (const TNumberingCase &c : NumberingCases()) {
        SCOPED_TRACE(c.name);
        const std::vector<int> r = Ascending(c.recNos);
        const std::vector<int> &f = c.foreign;
        const std::vector<TStandingsMatch> matches = MatchesWithForeignSides(r, f);
        TStandingsEngine engine = Engine(League(4), TeamsNumbered(c.recNos), matches);
        TStandingsEngine clean = Engine(League(4), TeamsNumbered(c.recNos), KnownMatches(r));

        engine.ComputeStandings(2);
        clean.ComputeStandings(2);
        EXPECT_EQ(Keys(engine.StandingsTable()), (std::vector<int>{r[0], r[2], r[3], r[1]}));
        EXPECT_EQ(engine.StandingsTable(), clean.StandingsTable());
        EXPECT_EQ(engine.HomeStandingsTable(), clean.HomeStandingsTable());
        EXPECT_EQ(engine.AwayStandingsTable(), clean.AwayStandingsTable());
        EXPECT_EQ(engine.TeamStatRows(), clean.TeamStatRows());
        // In the order they were set, whatever their matchday.
        EXPECT_EQ(engine.SkippedMatches(),
                  (std::vector<TStandingsMatch>{matches[2], matches[4], matches[9]}));

        engine.ComputeStandings(3);
        clean.ComputeStandings(3);
        EXPECT_EQ(engine.TeamStatRows(), clean.TeamStatRows());
        // Matchday 3 adds index 6, the match between two foreign sides, in its set position.
        EXPECT_EQ(engine.SkippedMatches(),
                  (std::vector<TStandingsMatch>{matches[2], matches[4], matches[6], matches[9]}));

        for (int recNo : r) {
            ASSERT_NE(engine.FindTeam(recNo), nullptr) << recNo;
            EXPECT_EQ(engine.FindTeam(recNo)->RecNo, recNo);
        }
        // No foreign number finds a club, the ends of int included.
        for (int recNo : f)
            EXPECT_EQ(engine.FindTeam(recNo), nullptr) << recNo;
    }
}

TEST(StandingsEngine, SidesFollowTheTeamsAndCompetitionLastSet)
{
    for (const TNumberingCase &c : NumberingCases()) {
        SCOPED_TRACE(c.name);
        const std::vector<int> r = Ascending(c.recNos);
        const std::vector<TStandingsMatch> matches = MatchesWithForeignSides(r, c.foreign);

        // Matches before teams.
        TStandingsEngine engine;
        // Matches, competition and teams are set in reverse order here and must give the same rows
        // and skipped list as Engine().
        engine.SetMatches(matches);
        engine.SetCompetition(League(4));
        engine.SetTeams(TeamsNumbered(c.recNos));
        TStandingsEngine inOrder = Engine(League(4), TeamsNumbered(c.recNos), matches);
        engine.ComputeStandings(2);
        inOrder.ComputeStandings(2);
        EXPECT_EQ(engine.TeamStatRows(), inOrder.TeamStatRows());
        EXPECT_EQ(engine.SkippedMatches(), inOrder.SkippedMatches());

        // Without the last club its matches are left out too.
        engine.SetTeams(TeamsNumbered({r[0], r[1], r[2]}));
        engine.ComputeStandings(2);
        // r[0] and r[2] keep 3 points each from their wins over r[1] (2-0 and 1-0). The matches
        // with r[3], indexes 1 and 5, join the skipped list.
        EXPECT_EQ(Keys(engine.StandingsTable()), (std::vector<int>{r[0], r[2], r[1]}));
        EXPECT_EQ(engine.SkippedMatches(),
                  (std::vector<TStandingsMatch>{matches[1], matches[2], matches[4], matches[5], matches[9]}));

        // Another competition has none of these matches.
        TStandingsCompetition other = League(4);
        other.DNo = Dno + 1;
        // Under DNo 8 none of the matches belong to the competition. They are ignored rather than
        // reported, and every row shows no games.
        engine.SetCompetition(other);
        engine.ComputeStandings(2);
        EXPECT_TRUE(engine.SkippedMatches().empty());
        for (const TTeamStatRow &row : engine.TeamStatRows())
            EXPECT_EQ(row.NikesIn + row.IsopIn + row.HttesIn + row.NikesOut + row.IsopOut + row.HttesOut, 0);
    }
}

TEST(StandingsEngine, ARepeatedRecordNumberCountsForItsFirstTeam)
{
    // The other club numbered next to the repeated number, or far from it.
    for (int other : {6, 100000}) {
        SCOPED_TRACE(other);
        TStandingsTeam first = Team(5);
        TStandingsTeam second = Team(5, 10);
        second.TeamNo = 999;
        // RecNo 5 appears twice; the only match is its 2-0 home win over the other club.
        TStandingsEngine engine = Engine(League(3), {first, Team(other), second}, {Match(1, 5, other, 2, 0)});
        engine.ComputeStandings(1);

        ASSERT_NE(engine.FindTeam(5), nullptr);
        EXPECT_EQ(engine.FindTeam(5)->TeamNo, first.TeamNo);
        // The second club of RecNo 5 leads on its 10 points; both rows of RecNo 5 take the first
        // place of that number in the home and away tables.
        const std::vector<TTeamStatRow> expected = {
            {5, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},
            {5, 1, 1, 0, 0, 0, 0, 0, 2, 0, 0, 0, 2, 1, 1},
            {other, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 3, 3, 3},
        };
        EXPECT_EQ(engine.TeamStatRows(), expected);
        EXPECT_EQ(engine.StandingsTable()[0].Points, 10);
        EXPECT_EQ(engine.StandingsTable()[1].Points, 3);
        EXPECT_TRUE(engine.SkippedMatches().empty());
    }
}

struct TComputationStep
{
    int startMatchday;
    int matchday;
};

// Each computation of one engine, whatever came before it, equals that of an engine that
// computes it first.
TEST(StandingsEngine, AComputationDoesNotDependOnTheOnesBefore)
{
    const std::vector<int> r = {11, 12, 13, 14};
    const std::vector<TStandingsMatch> matches = MatchesWithForeignSides(r, {99, 98, 97, 96});
    const std::vector<TComputationStep> steps = {
        {1, 1}, {1, 2}, {1, 2}, {1, 3}, {1, 1}, {2, 3}, {2, 2},
        {3, 3}, {1, 3}, {4, 3}, {4, 9}, {1, 9}, {1, 0},
    };
    // One engine runs every step, and each step is compared with a new engine that runs only that
    // step. The steps go back and forth, and include a start past the matchday ({4, 3}) and
    // matchday 0.
    TStandingsEngine engine = Engine(League(4), TeamsNumbered(r), matches);
    for (const TComputationStep &step : steps) {
        SCOPED_TRACE(testing::Message() << "from " << step.startMatchday << " to " << step.matchday);
        engine.SetStartMatchday(step.startMatchday);
        engine.ComputeStandings(step.matchday);
        TStandingsEngine first = Engine(League(4), TeamsNumbered(r), matches);
        first.SetStartMatchday(step.startMatchday);
        first.ComputeStandings(step.matchday);
        EXPECT_EQ(engine.StandingsTable(), first.StandingsTable());
        EXPECT_EQ(engine.HomeStandingsTable(), first.HomeStandingsTable());
        EXPECT_EQ(engine.AwayStandingsTable(), first.AwayStandingsTable());
        EXPECT_EQ(engine.TeamStatRows(), first.TeamStatRows());
        EXPECT_EQ(engine.SkippedMatches(), first.SkippedMatches());
    }

    // New points, teams or matches count from the start again.
    engine.SetStartMatchday(1);
    engine.ComputeStandings(2);
    std::vector<TStandingsTeam> deducted = TeamsNumbered(r);
    deducted[0].Timvria = -9;
    engine.SetTeams(deducted);
    // The -9 set between computations takes effect on the next one. r[0] won both matchdays but
    // ends on 6 - 9 = -3, last.
    engine.ComputeStandings(3);
    EXPECT_EQ(Keys(engine.StandingsTable()).back(), r[0]);
    engine.SetMatches(KnownMatches(r));
    engine.ComputeStandings(3);
    // KnownMatches has no foreign sides, so nothing is skipped.
    EXPECT_TRUE(engine.SkippedMatches().empty());
    TStandingsEngine first = Engine(League(4), deducted, KnownMatches(r));
    first.ComputeStandings(3);
    EXPECT_EQ(engine.TeamStatRows(), first.TeamStatRows());
}

TEST(StandingsEngine, MoreThan255TeamsAreRefused)
{
    TStandingsEngine engine;
    // MaxStandingsTeams teams are accepted, and one more throws.
    EXPECT_NO_THROW(engine.SetTeams(Teams(MaxStandingsTeams)));
    try {
        engine.SetTeams(Teams(256));
        FAIL() << "256 teams accepted";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(),
                  QString::fromUtf8(
                      "Η διοργάνωση έχει 256 ομάδες. Η βαθμολογία υπολογίζεται για 255 ομάδες το πολύ."));
    }
    // The refused call leaves the teams that were set before it.
    EXPECT_EQ(engine.Teams().size(), 255u);
}

TEST(StandingsEngine, CupLeavesTheLastTablesAsTheyWere)
{
    TStandingsEngine engine = Engine(League(4), Teams(4, A), SmallLeagueMatches());
    engine.ShowRound(Dno, 3);
    const TStandingsTable before = engine.StandingsTable();

    TStandingsCompetition cup = League(4);
    // With Typos 1, ShowRound computes nothing. It reports 6, which is 9 brought down to
    // HighestMatchday(4, 2), and keeps the last table and matchday 3.
    cup.Typos = 1;
    engine.SetCompetition(cup);
    const TShowRoundResult result = engine.ShowRound(Dno, 9);
    EXPECT_FALSE(result.Computed);
    EXPECT_EQ(result.Matchday, 6);
    EXPECT_EQ(engine.StandingsTable(), before);
    EXPECT_EQ(engine.Matchday(), 3);
}

TEST(StandingsEngine, CompetitionWithoutTeamsGivesAnEmptyTable)
{
    TStandingsEngine engine = Engine(League(4), {}, SmallLeagueMatches());
    EXPECT_TRUE(engine.ShowRound(Dno, 2).Computed);
    EXPECT_EQ(engine.StandingsCount(), 0);
    EXPECT_TRUE(engine.TeamStatRows().empty());
    // Without teams, every played Dno match up to matchday 2 is skipped: two on matchday 1 and two
    // on matchday 2. The DNo 8 match is not among them.
    EXPECT_EQ(engine.SkippedMatches().size(), 4u);
}

TEST(StandingsEngine, ShowRoundForAnotherCompetitionIsRefused)
{
    TStandingsEngine engine = Engine(League(4), Teams(4, A), SmallLeagueMatches());
    // ShowRound for DNo 8 throws before computing, so the table stays empty.
    EXPECT_THROW(engine.ShowRound(Dno + 1, 3), Exception);
    EXPECT_EQ(engine.StandingsCount(), 0);
}

TEST(StandingsEngine, TeamsAreFoundByTheirRecordNumber)
{
    TStandingsEngine engine = Engine(League(4), Teams(4, A), {});
    ASSERT_NE(engine.FindTeam(C), nullptr);
    EXPECT_EQ(engine.FindTeam(C)->EnName, QString::fromUtf8("Team 13"));
    // 99 is no club's RecNo.
    EXPECT_EQ(engine.FindTeam(99), nullptr);
}

TEST(StandingsEngine, PlaceMarks)
{
    TStandingsCompetition competition = League(18);
    competition.Champions = 1;
    competition.OmadesUp = 3;
    competition.OmadesDn = 3;
    for (int place = 1; place <= 18; ++place) {
        // With Champions 1, OmadesUp 3 and OmadesDn 3 in a league of 18, place 1 is champion. The
        // three promoted places follow it (2 to 4), and the last three (16 to 18) are relegated.
        const TPlaceMark expected = place == 1    ? TPlaceMark::Champion
                                    : place <= 4  ? TPlaceMark::Promoted
                                    : place >= 16 ? TPlaceMark::Relegated
                                                  : TPlaceMark::None;
        EXPECT_EQ(PlaceMark(competition, place), expected) << place;
    }
}
