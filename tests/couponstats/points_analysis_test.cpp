/*
 * Tests the points statistics of the points page. FillPointsRow turns the home side's home record
 * and the away side's away record into the row's counts, points, percentages, difference and
 * proposal, and ProposalFor maps a difference to a sign. PointsAnalysisTest stores matches through
 * the team history fixture and drives RunPointsAnalysis over a TPageRun. The run finds each
 * checked row's coupon match, counts the sides' last n matches, or all of them when n is 0, and
 * writes the row. It also fills the threshold texts it used.
 */
#include "couponstats/points_analysis.h"

#include "couponstats/points_columns.h"
#include "operations/history_fixture.h"
#include "platform/core/errors.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

using namespace tav::couponstats;

namespace {

// A points page row of the match with coupon code 7 on the fixture's day, with every statistic
// cell holding what an earlier page left in it.
QStringList CouponRow(const QString &diorg = "GR1")
{
    // Every cell starts as "99", so any cell the analysis leaves alone stands out in assertions.
    QStringList row(PtColumnCount, "99");
    row[0] = "1";
    row[1] = "7";
    row[2] = diorg;
    row[3] = "05/03/2005";
    row[5] = "Γηπεδούχος";
    row[6] = "Φιλοξενούμενη";
    row[11] = "1";
    return row;
}

QStringList Cells(const QStringList &row, int from, int to)
{
    return row.mid(from, to - from + 1);
}

// A record is (wins, draws, losses, matches). For {1, 0, 7, 8}, 1 of 8 is 12,5 and rounds to "12",
// and 7 of 8 is 87,5 and rounds to "88". For {3, 0, 5, 8}, 37,5 gives "38" and 62,5 gives "62": a
// half goes to the even neighbour.
TEST(FillPointsRowTest, PercentagesRoundHalvesToEven)
{
    const struct
    {
        TSideRecord home;
        QStringList percentages;
    } cases[] = {
        {{1, 0, 7, 8}, {"12", "0", "88"}},
        {{3, 0, 5, 8}, {"38", "0", "62"}},
        {{1, 1, 0, 2}, {"50", "50", "0"}},
    };
    for (const auto &c : cases) {
        QStringList row = CouponRow();
        FillPointsRow(row, c.home, {1, 0, 0, 1}, kDefaultsB);
        EXPECT_EQ(Cells(row, PtHomeWinPct, PtHomeWinPct + 2), c.percentages);
    }
}

TEST(FillPointsRowTest, WritesEveryColumnOfBothSides)
{
    QStringList row = CouponRow();
    // The home record {3, 2, 1, 6} gives 3·3 + 2 = 11 points. The away record {1, 2, 3, 6} gives 5
    // points, with its counts and percentages in sign order 1, X, 2, that is 3, 2, 1 and 50, 33,
    // 17. The difference 11 − 5 = 6 proposes "1".
    FillPointsRow(row, {3, 2, 1, 6}, {1, 2, 3, 6}, kDefaultsB);
    EXPECT_EQ(Cells(row, 12, 28), QStringList({"6", "11", "3", "2", "1", "50", "33", "17", "5", "3", "2", "1",
                                               "50", "33", "17", "6", "1"}));
    EXPECT_EQ(Cells(row, 29, 31), QStringList({"50", "33", "17"}));
    // The free column keeps what the earlier page left.
    EXPECT_EQ(row[PtFree], "99");
    EXPECT_EQ(Cells(row, 33, 41), QStringList({"6", "4", "2", "0", "-4", "-8", "10", "6", "4"}));
}

TEST(FillPointsRowTest, SidesWithoutMatchesLeaveNothingOfTheEarlierPage)
{
    QStringList row = CouponRow();
    // With no matches on either side, counts and points become 0, the percentage and 33 to 41
    // cells are emptied, the difference is 0 and the proposal is X.
    FillPointsRow(row, {}, {}, kDefaultsB);
    EXPECT_EQ(Cells(row, 12, 16), QStringList({"0", "0", "0", "0", "0"}));
    EXPECT_EQ(Cells(row, 17, 19), QStringList(3));
    EXPECT_EQ(Cells(row, 24, 26), QStringList(3));
    EXPECT_EQ(Cells(row, 29, 31), QStringList(3));
    EXPECT_EQ(Cells(row, 33, 41), QStringList(9));
    EXPECT_EQ(row[PtDifference], "0");
    EXPECT_EQ(row[PtProposal], "X");

    // Only the away side played: ΔB is minus its points.
    row = CouponRow();
    // The away record {2, 1, 0, 3} gives 2·3 + 1 = 7 points, so the difference is −7 and the
    // proposal 2. Its percentages in sign order 1, X, 2 are 0, 33 and 67.
    FillPointsRow(row, {}, {2, 1, 0, 3}, kDefaultsB);
    EXPECT_EQ(row[PtDifference], "-7");
    EXPECT_EQ(row[PtProposal], "2");
    EXPECT_EQ(Cells(row, 24, 26), QStringList({"0", "33", "67"}));
    EXPECT_EQ(Cells(row, 29, 31), QStringList(3));
}

TEST(FillPointsRowTest, DefaultThresholdsOfThePointsPages)
{
    // Under defaults B a difference of 1 to 500 proposes 1, 0 proposes X and −1 to −500 propose 2.
    // Beyond ±500 there is no proposal.
    const std::pair<int, const char *> cases[] = {{1, "1"},    {500, "1"}, {0, "X"},  {-1, "2"},
                                                  {-500, "2"}, {501, ""},  {-501, ""}};
    for (const auto &[d, proposal] : cases)
        EXPECT_EQ(ProposalFor(d, kDefaultsB), proposal) << d;
}

class PointsAnalysisTest : public TeamHistoryTest
{
protected:
    static constexpr int kAway = 2;

    void SetUp() override
    {
        TeamHistoryTest::SetUp();
        // The coupon match: competition 1 on the fixture's day with code 7, kTeam at home against
        // team 2, which is what CouponRow points to.
        Exec("INSERT INTO Agvnes (DiorgNo, Agvnistikh, Ghpedoyxos, Filojenoymenh, Omilos, \"Date\", OPAPAr) "
             "VALUES (1, 90, ?1, ?2, 0, ?3, 7)",
             {kTeam, kAway, day.toString(Qt::ISODate)});
    }

    // Runs the analysis over the rows, all checked unless said otherwise.
    void Run(
        TPageRows &rows, int n, QByteArray checks = {}, std::function<bool()> step = [] { return true; })
    {
        // An empty check array stands for every row checked.
        if (checks.isEmpty())
            checks = QByteArray(rows.size(), 1);
        // The step callback runs before each row. Its false result ends the run, as
        // CancelStopsBeforeTheNextRow relies on.
        TPageRun run{rows, checks, periods, thresholds, 0, n, std::move(step)};
        TPointsAnalysis(Dm()).RunPointsAnalysis(run);
    }

    QStringList periods{"2003-04", "2004-05"};
    TThresholdTexts thresholds;
};

TEST_F(PointsAnalysisTest, CountsHomeMatchesOfTheHomeTeamAndAwayMatchesOfTheAwayTeam)
{
    // The home team at home: 3 wins, 5 losses; away it won, which does not count.
    for (int i = 1; i <= 8; ++i)
        Add(kTeam, 10 + i, DaysBefore(i), i <= 3 ? 2 : 0, 1);
    Add(20, kTeam, DaysBefore(9), 0, 3);
    // The away team away: a draw and a win; at home a loss, which does not count.
    Add(30, kAway, DaysBefore(1), 1, 1);
    Add(31, kAway, DaysBefore(2), 0, 2);
    Add(kAway, 32, DaysBefore(3), 0, 5);

    TPageRows rows{CouponRow()};
    Run(rows, 0);

    // Home: 8 matches, 3·3 = 9 points, 3/0/5 and 38/0/62. Away: a win and a draw make 4 points,
    // counted in sign order as 0, 1, 1. The difference 9 − 4 = 5 proposes 1.
    EXPECT_EQ(Cells(rows[0], 12, 28), QStringList({"8", "9", "3", "0", "5", "38", "0", "62", "4", "0", "1",
                                                   "1", "0", "50", "50", "5", "1"}));
    // The run writes the defaults B thresholds into the texts it was given.
    EXPECT_EQ(thresholds, ThresholdTextsOf(kDefaultsB));
}

TEST_F(PointsAnalysisTest, FewerMatchesThanNEmptyThePercentages)
{
    for (int i = 1; i <= 4; ++i)
        Add(kTeam, 10 + i, DaysBefore(i), 2, 0);
    for (int i = 1; i <= 6; ++i)
        Add(20 + i, kAway, DaysBefore(i), 0, 1);

    TPageRows rows{CouponRow()};
    // With n = 6 the home side has only 4 matches, so its cells are zeroed and emptied. The away
    // side's six wins still count: 18 points, difference −18, proposal 2.
    Run(rows, 6);

    EXPECT_EQ(Cells(rows[0], 12, 16), QStringList({"0", "0", "0", "0", "0"}));
    EXPECT_EQ(Cells(rows[0], 17, 19), QStringList(3));
    EXPECT_EQ(Cells(rows[0], 33, 41), QStringList(9));
    EXPECT_EQ(rows[0][PtAwayPoints], "18");
    EXPECT_EQ(rows[0][PtDifference], "-18");
    EXPECT_EQ(rows[0][PtProposal], "2");
}

TEST_F(PointsAnalysisTest, RowsWithoutTheirMatchKeepWhatTheyCarried)
{
    Add(kTeam, 11, DaysBefore(1), 2, 0);
    QStringList otherDay = CouponRow();
    otherDay[3] = "06/03/2005";
    QStringList otherCode = CouponRow();
    otherCode[1] = "8";
    TPageRows rows{CouponRow("XX"), otherDay, otherCode, CouponRow()};
    const TPageRows before = rows;

    // Row "XX" names no category and the other day and other code find no match. The fourth row is
    // unchecked, so nothing changes.
    Run(rows, 0, QByteArray::fromHex("01010100"));
    EXPECT_EQ(rows, before);

    // A season with no competition, or no season at all, finds no match either.
    periods = {"1999-00"};
    Run(rows, 0);
    EXPECT_EQ(rows, before);
    periods.clear();
    Run(rows, 0);
    EXPECT_EQ(rows, before);
}

TEST_F(PointsAnalysisTest, CancelStopsBeforeTheNextRow)
{
    Add(kTeam, 11, DaysBefore(1), 2, 0);
    TPageRows rows{CouponRow(), CouponRow()};
    int steps = 0;
    // The step answers true on its first call and false on its second, so only the first row is
    // written.
    Run(rows, 0, {}, [&] { return ++steps < 2; });
    EXPECT_EQ(rows[0][PtHomePoints], "3");
    EXPECT_EQ(rows[1][PtHomePoints], "99");
}

TEST_F(PointsAnalysisTest, AThresholdThatIsNoNumberChangesNoRow)
{
    TThresholdTexts texts = ThresholdTextsOf(kDefaultsB);
    texts[2] = "";
    // Stores the texts with one of them emptied. The run reads the stored texts and throws before
    // touching any row.
    WriteThresholdTexts(texts);
    TPageRows rows{CouponRow()};
    EXPECT_THROW(Run(rows, 0), EConvertError);
    EXPECT_EQ(rows[0][PtHomePoints], "99");
}

} // namespace
