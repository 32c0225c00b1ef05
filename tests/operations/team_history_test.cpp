/*
 * Tests the per-team history functions GetTeamRecord, GetTeamGoals, GetTeamGoalRecord,
 * GetTeamGoalRecord3Plus and GetTeamSpecialPoints, and FillDynamhTemp, over matches the fixture
 * adds before a date. Each result is a numbered record, and ExpectResults checks every entry,
 * treating any unlisted one as 0. Found is false when no match fits the mode or the call fails. It
 * stays true with all entries 0 when fewer matches exist than were asked for, and an n of 0 takes
 * every match. FillDynamhTemp also writes rows into TADynamhTemp, which stay there across calls.
 */
#include "operations/history_fixture.h"
#include "operations/team_history.h"
#include "platform/core/message_recorder.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

#include <map>

using namespace tav::operations;

namespace {

// Every result of a record: those named hold their values, every other one is 0.
template <int C> void ExpectResults(const TNumberedResults<C> &r, const std::map<int, int> &named)
{
    // Numbers run from 1 to C, so index 0 is never checked, and a named number outside 1..C is
    // never looked at.
    for (int number = 1; number <= C; ++number) {
        const auto it = named.find(number);
        EXPECT_EQ(r[number], it == named.end() ? 0 : it->second) << "result " << number;
    }
}

TEST_F(TeamHistoryTest, TwoNilAwayWinFillsTheRecord)
{
    // Add takes the home side and its goals first, so the team is the away side of a 0-2 result,
    // one day before the date.
    Add(2, kTeam, DaysBefore(1), 0, 2);
    // The only match is away, so Away and All must give the same record.
    for (TTeamMatches mode : {TTeamMatches::Away, TTeamMatches::All}) {
        const TTeamRecord r = GetTeamRecord(Dm(), mode, dayText, kLeague, kTeam, 0, "Ομάδα");
        EXPECT_TRUE(r.Found);
        ExpectResults(r, {{2, 1},
                          {7, 1},
                          {13, 1},
                          {19, 1},
                          {22, 1},
                          {36, 1},
                          {39, 1},
                          {46, 1},
                          {11, 2},
                          {12, 2},
                          {16, 2}});
    }
    // With no home match Found is false and every entry stays 0; contrast the fewer-than-asked
    // case below, where Found stays true.
    const TTeamRecord home = GetTeamRecord(Dm(), TTeamMatches::Home, dayText, kLeague, kTeam, 0, "Ομάδα");
    EXPECT_FALSE(home.Found);
    ExpectResults(home, {});
}

TEST_F(TeamHistoryTest, HomeScoresFillTheHistograms)
{
    // Each case pairs g home goals and f opponent goals with its nonzero results. Entries 10 and
    // 12 follow g-f (3-1 gives 2, 0-4 gives -4), 14 follows g and 15 follows f. The 3-1, 8-1 and
    // 0-4 rows also differ in one entry each: 23, 27 and 48.
    const struct
    {
        int g;
        int f;
        std::map<int, int> named;
    } cases[] = {
        {0, 0, {{5, 1}, {9, 1}, {13, 1}, {19, 1}, {20, 1}, {37, 1}, {39, 1}, {40, 1}}},
        {3,
         1,
         {{1, 1},
          {7, 1},
          {10, 2},
          {12, 2},
          {13, 1},
          {14, 3},
          {15, 1},
          {18, 1},
          {23, 1},
          {36, 1},
          {38, 1},
          {42, 1}}},
        {8,
         1,
         {{1, 1},
          {7, 1},
          {10, 7},
          {12, 7},
          {13, 1},
          {14, 8},
          {15, 1},
          {18, 1},
          {27, 1},
          {36, 1},
          {38, 1},
          {44, 1}}},
        {0,
         4,
         {{3, 1}, {8, 1}, {10, -4}, {12, -4}, {13, 1}, {15, 4}, {18, 1}, {20, 1}, {37, 1}, {39, 1}, {48, 1}}},
    };
    // Each case gets a new home team, 10 then 11 and so on, because added matches are never
    // removed and would otherwise add up.
    int team = 10;
    for (const auto &c : cases) {
        Add(team, 99, DaysBefore(1), c.g, c.f);
        const TTeamRecord r = GetTeamRecord(Dm(), TTeamMatches::Home, dayText, kLeague, team, 0, "Ομάδα");
        SCOPED_TRACE(testing::Message() << c.g << '-' << c.f);
        ExpectResults(r, c.named);
        ++team;
    }
}

TEST_F(TeamHistoryTest, FewerMatchesThanAskedForCountNothing)
{
    // Four 2-1 home wins on the four days before the date, each against a different opponent.
    for (int i = 1; i <= 4; ++i)
        Add(kTeam, 10 + i, DaysBefore(i), 2, 1);
    const QString team = "Ομάδα";
    const auto all = TTeamMatches::All;
    // Asking for 6 of only 4 matches gives Found true but every entry 0, which sets this apart
    // from a team with no matches.
    const TTeamRecord record = GetTeamRecord(Dm(), all, dayText, kLeague, kTeam, 6, team);
    EXPECT_TRUE(record.Found);
    ExpectResults(record, {});
    const TTeamGoals goals = GetTeamGoals(Dm(), all, dayText, kLeague, kTeam, 6, team);
    EXPECT_TRUE(goals.Found);
    ExpectResults(goals, {});
    const TTeamGoalRecord goalRecord = GetTeamGoalRecord(Dm(), all, dayText, kLeague, kTeam, 6, team);
    EXPECT_TRUE(goalRecord.Found);
    ExpectResults(goalRecord, {});
    // The league's row is located before GetTeamSpecialPoints is called, as in
    // SpecialPointsWeighTheNewestMost; the ASSERT ends the test if it is absent.
    ASSERT_TRUE(Dm().Diorganvseis.Locate("DNo", {kLeague}));
    const TTeamSpecialPoints points = GetTeamSpecialPoints(Dm(), all, dayText, kLeague, kTeam, 6, team);
    EXPECT_TRUE(points.Found);
    ExpectResults(points, {});

    // Exactly as many as asked for, or all of them.
    EXPECT_EQ(GetTeamRecord(Dm(), all, dayText, kLeague, kTeam, 4, team)[1], 4);
    // n 3 gives 3 in entry 13 and n 0 gives 4, so 0 takes every match before the date.
    EXPECT_EQ(GetTeamRecord(Dm(), all, dayText, kLeague, kTeam, 3, team)[13], 3);
    EXPECT_EQ(GetTeamRecord(Dm(), all, dayText, kLeague, kTeam, 0, team)[13], 4);
}

TEST_F(TeamHistoryTest, OnlyPlayedMatchesBeforeTheDateCount)
{
    // The match on the date itself and the one without a score must not count, so only the 2-2
    // counts, giving entry 13 a value of 1.
    Add(kTeam, 11, day, 1, 0);
    Add(kTeam, 12, DaysBefore(1), 2, 2);
    Add(kTeam, 13, DaysBefore(2), QVariant(), QVariant());
    const TTeamGoals goals = GetTeamGoals(Dm(), TTeamMatches::All, dayText, kLeague, kTeam, 0, "Ομάδα");
    ExpectResults(goals, {{5, 1}, {9, 1}, {10, 4}, {12, 4}, {13, 1}});
    // A later date takes in the 1-0 too: entry 13 becomes 2 and entries 10 and 12 go from 4 to 5,
    // while the unscored match still adds nothing.
    const TTeamGoals later = GetTeamGoals(Dm(), TTeamMatches::All, "06/03/2005", kLeague, kTeam, 0, "Ομάδα");
    ExpectResults(later, {{1, 1}, {5, 1}, {7, 1}, {9, 1}, {10, 5}, {12, 5}, {13, 2}});
}

TEST_F(TeamHistoryTest, GoalRecordsCountGoalsForAndAgainst)
{
    // The 3-plus record keeps a side's goals only when that side scored 3 or more: 3-1 gives 3 and
    // 0, 2-4 gives 0 and 4, and 1-1 gives nothing.
    const struct
    {
        int g;
        int f;
        int scored;
        int conceded;
        int scored3;
        int conceded3;
    } cases[] = {
        {3, 1, 3, 1, 3, 0},
        {2, 4, 2, 4, 0, 4},
        {1, 1, 1, 1, 0, 0},
    };
    int team = 10;
    for (const auto &c : cases) {
        Add(team, 99, DaysBefore(1), c.g, c.f);
        const TTeamGoalRecord plain =
            GetTeamGoalRecord(Dm(), TTeamMatches::Home, dayText, kLeague, team, 0, "Ομάδα");
        const TTeamGoalRecord plus =
            GetTeamGoalRecord3Plus(Dm(), TTeamMatches::Home, dayText, kLeague, team, 0, "Ομάδα");
        SCOPED_TRACE(testing::Message() << c.g << '-' << c.f);
        EXPECT_EQ(plain[13], c.scored);
        EXPECT_EQ(plain[14], c.conceded);
        EXPECT_EQ(plus[13], c.scored3);
        EXPECT_EQ(plus[14], c.conceded3);
        // Whatever the score, the 3-plus record still puts 1 in entry 15 and keeps the full goal
        // difference in entry 12.
        EXPECT_EQ(plus[15], 1);
        EXPECT_EQ(plus[12], c.g - c.f);
        ++team;
    }
}

TEST_F(TeamHistoryTest, SpecialPointsWeighTheNewestMost)
{
    // From newest to oldest: a home win, an away draw, a home loss.
    Add(kTeam, 11, DaysBefore(1), 2, 0); // win, newest
    Add(12, kTeam, DaysBefore(2), 1, 1); // draw
    Add(kTeam, 13, DaysBefore(3), 0, 1); // loss
    ASSERT_TRUE(Dm().Diorganvseis.Locate("DNo", {kLeague}));
    const struct
    {
        int n;
        int points;
        int counted;
    } cases[] = {{3, 11, 3}, {0, 11, 3}, {2, 7, 2}};
    for (const auto &c : cases) {
        const TTeamSpecialPoints r =
            GetTeamSpecialPoints(Dm(), TTeamMatches::All, dayText, kLeague, kTeam, c.n, "Ομάδα");
        ExpectResults(r, {{7, c.points}, {13, c.counted}});
    }
}

TEST_F(TeamHistoryTest, DrawGivesBothSidesAPoint)
{
    Add(kTeam, 2, DaysBefore(1), 1, 1);
    // With n 0 over a single 1-1 draw, one row is written for each side.
    const TDynamhResults r = FillDynamhTemp(Dm(), dayText, kLeague, kTeam, 0);
    EXPECT_TRUE(r.Found);
    ExpectResults(r, {{5, 1}, {6, 1}, {9, 2}, {13, 1}});
    // The home row gets 1 in BEntos and a count in CountAgvnesFoundG, the away row 1 in BEktos and
    // CountAgvnesFoundF; each row's other count column stays NULL.
    EXPECT_EQ(
        Rows("SELECT Omada, BEntos, BEktos, DiorgId, CountAgvnesFoundG, CountAgvnesFoundF FROM TADynamhTemp "
             "ORDER BY BEntos DESC"),
        QList<QVariantList>({{kTeam, 1, 0, kLeague, 1, QVariant()}, {2, 0, 1, kLeague, QVariant(), 1}}));
}

TEST_F(TeamHistoryTest, DynamhTempWalksAtMostNMatchesOfTheCompetition)
{
    // Three matches among teams 1 to 6, newest first: a home win, an away win and a 3-3 draw.
    Add(1, 2, DaysBefore(1), 2, 0);
    Add(3, 4, DaysBefore(2), 0, 1);
    Add(5, 6, DaysBefore(3), 3, 3);
    // With n 2 only the two newest matches are walked, so teams 5 and 6 get no rows.
    const TDynamhResults two = FillDynamhTemp(Dm(), dayText, kLeague, kTeam, 2);
    // The last match walked is the away win.
    ExpectResults(two, {{2, 1}, {3, 1}, {7, 1}, {8, 1}, {10, -1}, {11, 1}, {13, 2}});
    // The two decided matches add 6 points in all across BEntos and BEktos; the 3-3, which would
    // add 2 more, is not walked.
    EXPECT_EQ(Count("SELECT SUM(BEntos + BEktos) FROM TADynamhTemp"), 6);
    EXPECT_EQ(Count("SELECT MAX(CountAgvnesFoundG) FROM TADynamhTemp"), 2);

    // Asking for more matches than there are keeps the rows but counts nothing.
    const TDynamhResults five = FillDynamhTemp(Dm(), dayText, kLeague, kTeam, 5);
    EXPECT_TRUE(five.Found);
    ExpectResults(five, {});
    // The earlier call's 4 rows stay, and this call adds 6, one for each team.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TADynamhTemp"), 4 + 6);
}

TEST_F(TeamHistoryTest, AFailureIsShownAndCountsNothing)
{
    Add(kTeam, 2, DaysBefore(1), 2, 0);
    MessageRecorder messages;
    // 32/13/2005 is no valid date. The failure shows as one message with the team text and the DNo
    // and TeamNo numbers, and the record is not found.
    const TTeamRecord r = GetTeamRecord(Dm(), TTeamMatches::All, "32/13/2005", kLeague, kTeam, 0, "Ομάδα");
    EXPECT_FALSE(r.Found);
    ExpectResults(r, {});
    EXPECT_EQ(messages.Texts(),
              QStringList({"'32/13/2005' δεν είναι έγκυρη ημερομηνία Ομάδα DNo=1 TeamNo=1"}));
    // A text that is no date at all reaches the caller of GetTeamSpecialPoints as a thrown
    // EConvertError instead of a message.
    EXPECT_THROW(GetTeamSpecialPoints(Dm(), TTeamMatches::All, "x", kLeague, kTeam, 0, "Ομάδα"),
                 EConvertError);
}

TEST_F(TeamHistoryTest, AFailedFillLeavesNoRows)
{
    Add(1, 2, DaysBefore(1), 2, 0);
    Add(3, 4, DaysBefore(2), 1, 0);
    // A table of that name that cannot take the second side's count.
    Exec("CREATE TABLE TADynamhTemp (Omada INTEGER, BEntos INTEGER, BEktos INTEGER, DiorgId INTEGER, "
         "CountAgvnesFoundG INTEGER, CountAgvnesFoundF INTEGER CHECK (CountAgvnesFoundF < 2))");
    MessageRecorder messages;
    // Team 7 plays in neither match. The fill still fails on the table's check and shows one
    // message ending in the league and team numbers. The count of 0 shows that none of the rows it
    // had written are kept.
    const TDynamhResults r = FillDynamhTemp(Dm(), dayText, kLeague, 7, 0);
    EXPECT_FALSE(r.Found);
    ExpectResults(r, {});
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(messages.Last().text.endsWith("  DNo=1 TeamNo=7")) << messages.Last().text.toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TADynamhTemp"), 0);
}

} // namespace
