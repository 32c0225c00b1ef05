/*
 * Checks two things. CountSeason turns a list of half-time and full-time goals into a played
 * count, 1/X/2 summaries with rounded percentages, and two label/count grids. ShowStatistics picks
 * a chosen season and an older season of one category from a newest-first list of seasons. The
 * grids are read through CountOf and Total, which skip the heading row 0 and walk the three
 * label/count column pairs. ShowStatisticsTest builds five competitions in the database in SetUp,
 * so every one of its tests starts from the same data.
 */
#include "analysis/season_statistics.h"

#include "analysis/league_sql_fixture.h"

#include <gtest/gtest.h>

using namespace tav::analysis;

namespace {

// The order is half-time home, half-time away, full-time home, full-time away; an empty optional
// means those goals are unknown.
TMatchGoals Match(std::optional<int> halfHome, std::optional<int> halfAway, std::optional<int> home,
                  std::optional<int> away)
{
    return {halfHome, halfAway, home, away};
}

// The count beside a label of a grid; -1 when no cell holds the label.
template <std::size_t Rows> int CountOf(const TStatisticsGrid<Rows> &grid, const QString &label)
{
    // Row 0 holds headings; labels sit in columns 0, 2 and 4, each with its count one column to
    // the right.
    for (std::size_t row = 1; row < Rows; ++row)
        for (std::size_t col = 0; col < 6; col += 2)
            if (grid[row][col] == label)
                return grid[row][col + 1].toInt();
    return -1;
}

// Every count of a grid, summed.
template <std::size_t Rows> int Total(const TStatisticsGrid<Rows> &grid)
{
    int total = 0;
    // Only the odd columns hold counts, so labels are never summed.
    for (std::size_t row = 1; row < Rows; ++row)
        for (std::size_t col = 1; col < 6; col += 2)
            total += grid[row][col].toInt();
    return total;
}

TEST(CountSeason, EachMatchCountsUnderItsSignsAndItsScore)
{
    struct TCase
    {
        TMatchGoals Goals;
        const char *SignPair; // nullptr: in no cell of the half-time/full-time table
        const char *Score;    // nullptr: in no cell of the score table
    };
    // A sign pair is the half-time sign followed by the full-time sign: 0-1 at half time and 2-1
    // at full time give 2-1. Four or more goals show as 4+, so 5-4 lands under 4+-4+. A match
    // without half-time goals counts only in the score table. A match without full-time goals
    // counts in neither table.
    const TCase cases[] = {
        {Match(0, 1, 2, 1), "2-1", "2-1"},       {Match(0, 0, 0, 2), "X-2", "0-2"},
        {Match(2, 2, 5, 4), "X-1", "4+-4+"},     {Match(3, 0, 4, 3), "1-1", "4+-3"},
        {Match(0, 3, 1, 6), "2-2", "1-4+"},      {Match(1, 1, 3, 3), "X-X", "3-3"},
        {Match(2, 0, 4, 0), "1-1", "4+-0"},      {Match({}, {}, 1, 0), nullptr, "1-0"},
        {Match(0, 0, {}, {}), nullptr, nullptr},
    };
    for (const TCase &c : cases) {
        const TSeasonStatistics statistics = CountSeason({c.Goals});
        const QString name = QString::fromUtf8(c.Score ? c.Score : "unplayed");
        if (c.SignPair) {
            EXPECT_EQ(CountOf(statistics.HalfFullTable, QString::fromUtf8(c.SignPair)), 1)
                << name.toStdString();
        }
        // A table counts the match exactly once or not at all, so no second cell picked it up.
        EXPECT_EQ(Total(statistics.HalfFullTable), c.SignPair ? 1 : 0) << name.toStdString();
        if (c.Score) {
            EXPECT_EQ(CountOf(statistics.ScoreTable, QString::fromUtf8(c.Score)), 1) << name.toStdString();
        }
        EXPECT_EQ(Total(statistics.ScoreTable), c.Score ? 1 : 0) << name.toStdString();
    }
}

TEST(CountSeason, WithoutHalfTimeGoalsOnlyTheFullTimeCounts)
{
    const TSeasonStatistics statistics = CountSeason({Match({}, {}, 2, 0), Match({}, {}, 1, 1)});
    EXPECT_EQ(statistics.Played, 2);
    EXPECT_EQ(statistics.FullTimeSummary, QStringLiteral("1: 1(50)    X: 1(50)    2: 0(0)"));
    // With no half-time goals in any match, the half-time summary is empty rather than a row of
    // zeros.
    EXPECT_EQ(statistics.HalfTimeSummary, QString());
    EXPECT_EQ(Total(statistics.HalfFullTable), 0);
    EXPECT_EQ(Total(statistics.ScoreTable), 2);
}

TEST(CountSeason, PercentagesRoundHalvesToEven)
{
    std::vector<TMatchGoals> matches{Match(1, 0, 1, 0)};
    for (int i = 0; i < 3; ++i)
        matches.push_back(Match(0, 0, 0, 0));
    for (int i = 0; i < 4; ++i)
        matches.push_back(Match(0, 0, 0, 1));
    // Eight matches make every share a half. In the full-time summary 1 of 8 is 12.5 and shows 12,
    // and 3 of 8 is 37.5 and shows 38. In the half-time summary 7 of 8 is 87.5 and shows 88. Each
    // half goes to its even neighbour.
    const TSeasonStatistics statistics = CountSeason(matches);
    EXPECT_EQ(statistics.Played, 8);
    EXPECT_EQ(statistics.FullTimeSummary, QStringLiteral("1: 1(12)    X: 3(38)    2: 4(50)"));
    EXPECT_EQ(statistics.HalfTimeSummary, QStringLiteral("1: 1(12)    X: 7(88)    2: 0(0)"));
}

TEST(CountSeason, EmptySeasonShowsHeadingsLabelsAndZeros)
{
    const TSeasonStatistics statistics = CountSeason({});
    EXPECT_EQ(statistics.Played, 0);
    // With nothing played the summary is empty, but both grids keep their headings and labels with
    // counts of 0.
    EXPECT_EQ(statistics.FullTimeSummary, QString());
    const std::array<QString, 6> headings{" 1", " Φ", " Χ", " Φ", " 2", " Φ"};
    EXPECT_EQ(statistics.HalfFullTable[0], headings);
    EXPECT_EQ(statistics.ScoreTable[0], headings);
    EXPECT_EQ(statistics.HalfFullTable[2], (std::array<QString, 6>{"X-1", "0", "X-X", "0", "X-2", "0"}));
    // Row 10 of the score table has an empty middle label that still carries a count of 0.
    EXPECT_EQ(statistics.ScoreTable[10], (std::array<QString, 6>{"4+-3", "0", "", "0", "3-4+", "0"}));
}

// One category with competitions in 2006-07, 2005-06 (not played yet), 2004-05 and 2002-03 and
// none in 2003-04, where another category has one.
class ShowStatisticsTest : public LeagueSqlTest
{
protected:
    void SetUp() override
    {
        LeagueSqlTest::SetUp();
        // DNo 1 to 5 run from the newest season to the oldest. 2005-06 holds only a game without
        // goals, and 2003-04 exists only in the second category.
        const int katNo = AddCategory(QStringLiteral("Α Εθνική"));
        AddPlayed(AddLeague(1, katNo, "2006-07", {"Α", "Β"}), 1, 2, 1);
        const QList<int> unplayed = AddLeague(2, katNo, "2005-06", {"Α", "Β"});
        AddGame(2, 1, unplayed[0], unplayed[1], QDate(2005, 9, 1));
        AddPlayed(AddLeague(3, katNo, "2004-05", {"Α", "Β"}), 3, 0, 0);
        AddPlayed(AddLeague(4, AddCategory(QStringLiteral("Β Εθνική")), "2003-04", {"Α", "Β"}), 4, 5, 5);
        AddPlayed(AddLeague(5, katNo, "2002-03", {"Α", "Β"}), 5, 1, 2);
    }

    void AddPlayed(const QList<int> &teams, int DNo, int home, int away)
    {
        // Each played competition holds one game between its first two teams. All of them use the
        // same date, so only the season tells them apart.
        AddGame(DNo, 1, teams[0], teams[1], QDate(2004, 9, 1), home, away);
    }

    // Newest first; ShowStatistics looks for older seasons further along this list.
    const QStringList seasons{"2006-07", "2005-06", "2004-05", "2003-04", "2002-03"};
};

TEST_F(ShowStatisticsTest, TheOlderHalfIsTheNearestOlderSeasonWithPlayedMatches)
{
    const TCompetitionStatistics result =
        ShowStatistics(Dm(), QStringLiteral("Α Εθνική"), "2006-07", seasons);
    ASSERT_TRUE(result.Chosen);
    EXPECT_EQ(result.Chosen->Season, QStringLiteral("2006-07"));
    EXPECT_EQ(CountOf(result.Chosen->Statistics.ScoreTable, "2-1"), 1);
    ASSERT_TRUE(result.Older);
    // 2005-06 has no played match and is passed over, so the older half is 2004-05.
    EXPECT_EQ(result.Older->Season, QStringLiteral("2004-05"));
    EXPECT_EQ(CountOf(result.Older->Statistics.ScoreTable, "0-0"), 1);
}

TEST_F(ShowStatisticsTest, ASeasonWithoutTheCategoryIsPassedOver)
{
    const TCompetitionStatistics result =
        ShowStatistics(Dm(), QStringLiteral("Α Εθνική"), "2004-05", seasons);
    ASSERT_TRUE(result.Older);
    // 2003-04 has no Α Εθνική competition, so the search goes on to 2002-03.
    EXPECT_EQ(result.Older->Season, QStringLiteral("2002-03"));
    EXPECT_EQ(CountOf(result.Older->Statistics.ScoreTable, "1-2"), 1);
}

TEST_F(ShowStatisticsTest, WithoutAnOlderPlayedSeasonTheOlderHalfIsTheOldestOfTheCategory)
{
    const QString alpha = QStringLiteral("Α Εθνική");
    const QString beta = QStringLiteral("Β Εθνική");
    const QStringList newest{"2006-07", "2005-06"};
    const struct
    {
        const char *name;
        QString category;
        const char *season;
        QStringList list;
        bool unplayOlder;  // no season of the category before 2006-07 keeps a played match
        bool chosen;       // the chosen half is there
        const char *older; // the older half's season, empty for none
        int olderPlayed;
        const char *label; // a score of the older half and its count
        int count;
    } cases[] = {
        // The oldest season of the list is shown beside itself.
        {"oldest", alpha, "2002-03", seasons, false, true, "2002-03", 1, "1-2", 1},
        {"oldest of the category", beta, "2003-04", seasons, false, true, "2003-04", 1, "4+-4+", 1},
        {"oldest of a short list", alpha, "2005-06", {"2005-06"}, false, true, "2005-06", 0, "0-0", 0},
        {"none played in a short list", alpha, "2006-07", newest, false, true, "2005-06", 0, "0-0", 0},
        {"no chosen competition", beta, "2006-07", seasons, false, false, "2003-04", 1, "4+-4+", 1},
        {"no competition at all", beta, "2002-03", seasons, false, false, "", 0, "", 0},
        // Past every unplayed season the search ends at the oldest, not the nearest (last: it
        // takes the results of the older seasons away).
        {"none played", alpha, "2006-07", seasons, true, true, "2002-03", 0, "1-2", 0},
    };
    // All cases share one database in table order. The UPDATE of the last case stays in force,
    // which is why no case can follow it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.unplayOlder)
            Exec(QStringLiteral(
                "UPDATE Agvnes SET TelGGoals = NULL, TelFGoals = NULL WHERE DiorgNo IN (3, 5)"));
        const TCompetitionStatistics result = ShowStatistics(Dm(), c.category, c.season, c.list);
        // The category may lack a competition in the chosen season and still get an older half, as
        // Β Εθνική does for 2006-07 with 2003-04.
        EXPECT_EQ(result.Chosen.has_value(), c.chosen);
        // An empty older season means no older half is expected. For Β Εθνική in 2002-03, its only
        // season is newer than the chosen one.
        if (!*c.older) {
            EXPECT_FALSE(result.Older);
            continue;
        }
        ASSERT_TRUE(result.Older);
        EXPECT_EQ(result.Older->Season, QString::fromUtf8(c.older));
        // A fallback to an unplayed season still returns an older half, with Played 0 and zero
        // counts.
        EXPECT_EQ(result.Older->Statistics.Played, c.olderPlayed);
        EXPECT_EQ(CountOf(result.Older->Statistics.ScoreTable, QString::fromUtf8(c.label)), c.count);
    }
}

} // namespace
