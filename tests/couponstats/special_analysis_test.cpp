/*
 * Runs the special analysis over stored matches and checks the four cells it writes to each
 * summary row: the home team's value, the away team's value, their difference and the proposed
 * sign. StoreRecords stores each team's recent results and the coupon's match. AddRow adds a row
 * for a coupon code. Run builds a TSpecialAnalysis over the fixture's data module and grid and
 * runs one kind over the last n matches. PositionAnalysisTest stores a small league for kinds 6
 * and 7, which rank teams by points.
 */
#include "couponstats/special_analysis.h"
#include "page_analysis_fixture.h"

#include "operations/dynamh_temp.h"
#include "platform/core/errors.h"
#include "platform/core/message_recorder.h"
#include "platform/core/registry.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

using namespace tav::couponstats;

namespace {

constexpr int kHome = 1;
constexpr int kAway = 2;
constexpr int kCode = 7;

// Team 1: 4 wins, 1 draw, 1 loss, newest first W(h 2-0) W(a 1-3) D(h 1-1) L(a 2-0) W(h 3-1)
// W(a 0-1); team 2: 2 wins, 2 draws, 2 losses, W(h 1-0) D(a 0-0) L(h 0-2) D(a 2-2) W(h 1-0)
// L(a 1-0); team 2's oldest match only when awayMatches is 6.
class SpecialAnalysisTest : public PageAnalysisTest
{
protected:
    void StoreRecords(int awayMatches = 6)
    {
        Add(kHome, 10, DaysBefore(1), 2, 0);
        Add(11, kHome, DaysBefore(2), 1, 3);
        Add(kHome, 12, DaysBefore(3), 1, 1);
        Add(13, kHome, DaysBefore(4), 2, 0);
        Add(kHome, 14, DaysBefore(5), 3, 1);
        Add(15, kHome, DaysBefore(6), 0, 1);
        const struct
        {
            int home;
            int away;
            int g;
            int f;
        } away[] = {{kAway, 20, 1, 0}, {21, kAway, 0, 0}, {kAway, 22, 0, 2},
                    {23, kAway, 2, 2}, {kAway, 24, 1, 0}, {25, kAway, 1, 0}};
        for (int k = 0; k < awayMatches; ++k)
            Add(away[k].home, away[k].away, DaysBefore(k + 1), away[k].g, away[k].f);
        AddCouponMatch(kHome, kAway, kCode);
    }

    bool Run(int kind, int n, const TRowProgress &progress = {})
    {
        return TSpecialAnalysis(Dm(), Grid()).RunSpecialAnalysis(kind, n, progress);
    }

    MessageRecorder messages;
};

TEST_F(SpecialAnalysisTest, EachKindWritesBothValuesTheirDifferenceAndTheProposal)
{
    StoreRecords();
    AddRow(kCode);
    // Kind 0 sums points: team 1's 4 wins and a draw give 13, team 2's 2 wins and 2 draws give 8,
    // so the difference is 5 and the proposal 1. Kind 1 takes the home team's home matches and the
    // away team's away ones; over 3 these are W D W, giving 7, and D D L, giving 2. Kind 3 adds
    // goal differences over 3: 2+2+0 = 4 and 1+0-2 = -1. N of 0 equals N of 6 here, since each
    // team has six matches. Fractional values print with a decimal comma.
    const struct
    {
        int kind;
        int n;
        QStringList values;
    } cases[] = {
        {0, 6, {"13", "8", "5", "1"}},      {0, 0, {"13", "8", "5", "1"}},
        {1, 3, {"7", "2", "5", "1"}},       {3, 3, {"4", "-1", "5", "1"}},
        {4, 6, {"5", "-1", "6", "1"}},      {5, 3, {"16", "11", "5", "1"}},
        {8, 6, {"2,5", "1,5", "4,0", "1"}}, {9, 3, {"2,7", "1,7", "4,4", "1"}},
    };
    for (const auto &c : cases) {
        EXPECT_TRUE(Run(c.kind, c.n));
        EXPECT_EQ(Values(0), c.values) << "kind " << c.kind << " N " << c.n;
    }
    EXPECT_EQ(thresholds, ThresholdTextsOf(kDefaultsA));
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(SpecialAnalysisTest, TeamsMeasuredOverDifferentCountsKeepTheValuesAndProposeFromThem)
{
    // With five of team 2's matches and N of 6, the values set below are not overwritten. Row 1
    // still gets proposal 1 from its difference of 7.
    StoreRecords(5);
    AddRow(kCode);
    AddRow(kCode);
    rows[1][PgHomeValue] = "9";
    rows[1][PgAwayValue] = "1";
    rows[1][PgDifference] = "7";
    rows[1][PgProposal] = "2";
    rows[2][PgProposal] = "X";
    EXPECT_TRUE(Run(0, 6));
    EXPECT_EQ(Values(0), (QStringList{"9", "1", "7", "1"}));
    // Empty cells give no difference: the proposal stays.
    EXPECT_EQ(Values(1), (QStringList{"", "", "", "X"}));
}

TEST_F(SpecialAnalysisTest, AnOlderSeasonOfTheCategoryFindsTheMatchStoredInANewerOne)
{
    ChooseOnlyAnEarlierSeason();
    StoreRecords();
    AddRow(kCode);
    EXPECT_TRUE(Run(0, 6));
    EXPECT_EQ(Values(0), (QStringList{"13", "8", "5", "1"}));
}

TEST_F(SpecialAnalysisTest, StoredThresholdsDecideTheProposalAndBadOnesMakeNone)
{
    StoreRecords();
    AddRow(kCode);
    // Bounds stored under Params replace the defaults: with 1Apo at 6 and XEos at 5, a difference
    // of 5 proposes X.
    TRegIniFile registry("Software\\Tavrolin\\Directories");
    registry.WriteString("Params", "1Apo", "6");
    registry.WriteString("Params", "XEos", "5");
    EXPECT_TRUE(Run(0, 6));
    EXPECT_EQ(Values(0), (QStringList{"13", "8", "5", "X"}));
    EXPECT_EQ(thresholds[0], "6");

    // An empty bound is no number, so no proposal is made and the 2 written below stays.
    registry.WriteString("Params", "1Apo", "");
    rows[1][PgProposal] = "2";
    EXPECT_TRUE(Run(0, 6));
    EXPECT_EQ(Values(0), (QStringList{"13", "8", "5", "2"}));
}

TEST_F(SpecialAnalysisTest, RowsNotCheckedOrNotFoundKeepTheirCells)
{
    StoreRecords();
    // An unchecked row, an unknown category and an unknown code each keep empty values and their
    // proposal of 2.
    AddRow(kCode, "GR1", 0);
    AddRow(kCode, "XX9");
    AddRow(kCode + 1);
    for (int r = 1; r <= 3; ++r)
        rows[r][PgProposal] = "2";
    periods = {"2004-05", "1999-00"};
    EXPECT_TRUE(Run(0, 6));
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(Values(r), (QStringList{"", "", "", "2"})) << r;
}

TEST_F(SpecialAnalysisTest, StoppingEndsTheRunAfterTheRowsDone)
{
    StoreRecords();
    AddRow(kCode);
    AddRow(kCode);
    int asked = 0;
    // Progress is asked before each row. Its second answer, false, stops the run before row 2 is
    // written, and Run returns false.
    EXPECT_FALSE(Run(0, 6, [&] { return ++asked < 2; }));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Values(0), (QStringList{"13", "8", "5", "1"}));
    EXPECT_EQ(Values(1), QStringList(4));
}

TEST_F(SpecialAnalysisTest, ADateThatIsNoDateEndsTheRun)
{
    StoreRecords();
    AddRow(kCode);
    rows[1][PgDate] = "32/13/2005";
    EXPECT_THROW(Run(0, 6), EConvertError);
}

// Positions from the fewest points, over the matches up to two days before the coupon's day.
class PositionAnalysisTest : public SpecialAnalysisTest
{
protected:
    void StoreLeague()
    {
        Add(kHome, 3, DaysBefore(3), 2, 0);
        Add(4, kAway, DaysBefore(4), 0, 1);
        Add(5, 6, DaysBefore(5), 1, 1);
        // Too late for the table of the coupon's day.
        Add(kHome, 6, DaysBefore(1), 4, 0);
        AddCouponMatch(kHome, kAway, kCode);
    }
};

TEST_F(PositionAnalysisTest, EqualTotalsShareAPosition)
{
    StoreLeague();
    AddRow(kCode);
    // Positions are dense ranks from the fewest points: totals 0, 1 and 3 rank 1, 2 and 3. Both
    // coupon teams are third, and the difference 0 proposes X.
    EXPECT_TRUE(Run(6, 0));
    // Totals 0 (3, 4), 1 (5, 6), 3 (1, 2).
    EXPECT_EQ(Values(0), (QStringList{"3", "3", "0", "X"}));
}

TEST_F(PositionAnalysisTest, HomeAndAwayPointsRankApart)
{
    StoreLeague();
    AddRow(kCode);
    EXPECT_TRUE(Run(7, 0));
    // Home points 0, 1 (5), 3 (1); away points 0, 1 (6), 3 (2).
    EXPECT_EQ(Values(0), (QStringList{"3", "3", "0", "X"}));
    // Team 2's only away match lost: its away points 0 are the fewest.
    Exec("UPDATE Agvnes SET TelGGoals = 1, TelFGoals = 0 WHERE Ghpedoyxos = 4");
    // Team 4 now beats team 2 at home, so team 2's away points fall to 0, the fewest, and it ranks
    // 1. The difference 3 - 1 = 2 proposes 1.
    EXPECT_TRUE(Run(7, 0));
    EXPECT_EQ(Values(0), (QStringList{"3", "1", "2", "1"}));
}

TEST_F(PositionAnalysisTest, ATeamWithoutAPlayedMatchHasNoPosition)
{
    Add(kHome, 3, DaysBefore(3), 2, 0);
    AddCouponMatch(kHome, kAway, kCode);
    AddRow(kCode);
    rows[1][PgProposal] = "2";
    // Team 1's 3 points rank second above team 3's 0. Team 2 has played no match, so its cell, the
    // difference and the proposal written beforehand all come out empty.
    EXPECT_TRUE(Run(6, 0));
    EXPECT_EQ(Values(0), (QStringList{"2", "", "", ""}));
}

} // namespace
