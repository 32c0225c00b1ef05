/*
 * Tests the head-to-head analyses built on earlier meetings of a row's two teams. StoreMeetings
 * saves the meetings with team 1 at home, the coupon match and its page row. TProistoriaAnalysis,
 * built on the fixture's Grid, then fills columns 12 to 15 of the row from the signs or the goals
 * of the last n meetings. RunKindAnalysis picks the analysis by kind, and CountsNothing tells for
 * which kind and n no row gets a value.
 */
#include "couponstats/proistoria_analysis.h"
#include "page_analysis_fixture.h"

#include "couponstats/kind_analysis.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

using namespace tav::couponstats;

namespace {

constexpr int kHome = 1;
constexpr int kAway = 2;
constexpr int kCode = 12;

class ProistoriaAnalysisTest : public PageAnalysisTest
{
protected:
    // Earlier meetings with team 1 at home, newest first, as (home goals, away goals).
    void StoreMeetings(const QList<std::pair<int, int>> &scores)
    {
        for (int k = 0; k < scores.size(); ++k)
            Add(kHome, kAway, DaysBefore(10 * (k + 1)), scores[k].first, scores[k].second);
        AddCouponMatch(kHome, kAway, kCode);
        AddRow(kCode);
    }

    bool Signs(int n) { return TProistoriaAnalysis(Dm(), Grid()).RunProistoriaAnalysis(n, {}); }
    bool Goals(int n) { return TProistoriaAnalysis(Dm(), Grid()).RunProistoriaGoalsAnalysis(n, {}); }
};

TEST_F(ProistoriaAnalysisTest, SignsGivePointsAndTheProposalOfDefaultsB)
{
    // A draw and a loss for the home side: 1 against 4, which the defaults B propose as 2.
    StoreMeetings({{1, 1}, {0, 2}, {3, 0}});
    EXPECT_TRUE(Signs(2));
    EXPECT_EQ(Values(0), (QStringList{"1", "4", "-3", "2"}));
    EXPECT_EQ(thresholds, ThresholdTextsOf(kDefaultsB));
    EXPECT_TRUE(Signs(3));
    // With n = 3 the 3-0 win adds 3 to the home side: 4 against 4, difference 0, proposal X.
    EXPECT_EQ(Values(0), (QStringList{"4", "4", "0", "X"}));
}

TEST_F(ProistoriaAnalysisTest, AnEarlierSeasonOfTheCategoryFindsTheMatchStoredInALaterOne)
{
    ChooseOnlyAnEarlierSeason();
    StoreMeetings({{1, 1}, {0, 2}, {3, 0}});
    EXPECT_TRUE(Signs(2));
    EXPECT_EQ(Values(0), (QStringList{"1", "4", "-3", "2"}));
}

TEST_F(ProistoriaAnalysisTest, FewerMeetingsThanAskedOrNoneAskedLeaveTheRowEmpty)
{
    StoreMeetings({{2, 0}, {1, 0}});
    for (int n : {3, 0}) {
        // The cells are refilled before each run, so the test shows the run empties them rather
        // than leaving them.
        rows[1][PgHomeValue] = "6";
        rows[1][PgProposal] = "1";
        EXPECT_TRUE(Signs(n));
        EXPECT_EQ(Values(0), QStringList(4)) << "signs N " << n;
        rows[1][PgHomeValue] = "6";
        EXPECT_TRUE(Goals(n));
        EXPECT_EQ(Values(0), QStringList(4)) << "goals N " << n;
    }
}

TEST_F(ProistoriaAnalysisTest, MeetingsWithTheSidesReversedNeverCount)
{
    // A meeting with team 2 at home, newer than the stored one, is not counted. With n = 1 the 2-1
    // win alone counts, and with n = 2 there are too few meetings.
    Add(kAway, kHome, DaysBefore(5), 0, 3);
    StoreMeetings({{2, 1}});
    EXPECT_TRUE(Signs(1));
    EXPECT_EQ(Values(0), (QStringList{"3", "0", "3", "1"}));
    EXPECT_TRUE(Signs(2));
    EXPECT_EQ(Values(0), QStringList(4));
}

TEST_F(ProistoriaAnalysisTest, GoalsGiveAveragesAndNoProposalBetweenTheBands)
{
    StoreMeetings({{2, 1}, {1, 1}, {0, 3}});
    EXPECT_TRUE(Goals(2));
    // d = 0,5 lies between the X and the 1 band of the defaults A.
    EXPECT_EQ(Values(0), (QStringList{"1,5", "1,0", "2,5", ""}));
    EXPECT_EQ(thresholds, ThresholdTextsOf(kDefaultsA));
    // With n = 3 the averages are 3/3 = 1,0 and 5/3, shown as 1,7, and the third cell holds their
    // sum 2,7. The proposal is X under defaults A.
    EXPECT_TRUE(Goals(3));
    EXPECT_EQ(Values(0), (QStringList{"1,0", "1,7", "2,7", "X"}));
}

TEST_F(ProistoriaAnalysisTest, TheKindChoosesTheAnalysis)
{
    StoreMeetings({{1, 1}, {0, 2}});
    // Kind 2 runs the signs analysis, kind 10 the goals analysis, and kind 11 leaves the cells
    // empty.
    const struct
    {
        int kind;
        QStringList values;
    } cases[] = {{2, {"1", "4", "-3", "2"}}, {10, {"0,5", "1,5", "2,0", "X"}}, {11, {"", "", "", ""}}};
    for (const auto &c : cases) {
        // Clears columns 12 onward before each kind, so values from the previous kind cannot pass
        // for new ones.
        rows[1] = rows[1].mid(0, PgHomeValue) + QStringList(kPageColumns - PgHomeValue);
        EXPECT_TRUE(RunKindAnalysis(Dm(), Grid(), c.kind, 2, {}));
        EXPECT_EQ(Values(0), c.values) << "kind " << c.kind;
    }
}

// Whatever the stored meetings, the head-to-head kinds give no row a value with all matches, and
// the rule tells so; with N given, or for the other kinds, it does not.
TEST_F(ProistoriaAnalysisTest, CountingNothingIsTheHeadToHeadKindsRuleForAllMatches)
{
    StoreMeetings({{1, 1}, {0, 2}});
    for (int kind : {2, 10}) {
        for (int n : {0, 1, 2}) {
            rows[1] = rows[1].mid(0, PgHomeValue) + QStringList(kPageColumns - PgHomeValue);
            EXPECT_TRUE(RunKindAnalysis(Dm(), Grid(), kind, n, {}));
            // The row must be empty exactly when CountsNothing says so for that kind and n.
            EXPECT_EQ(Values(0) == QStringList(4), CountsNothing(kind, n)) << "kind " << kind << " N " << n;
        }
    }
    for (int kind : {0, 1, 3, 4, 5, 6, 7, 8, 9, 11, 12})
        EXPECT_FALSE(CountsNothing(kind, 0)) << kind;
}

} // namespace
