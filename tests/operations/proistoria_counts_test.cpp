/*
 * Tests the counts of earlier meetings between two teams, by sign and by goals, over the N latest
 * meetings before the fixture's day. Matches are written through TeamHistoryTest with the home
 * side first, dated back from the fixture's day.
 */
#include "operations/history_fixture.h"
#include "operations/proistoria_counts.h"

#include <gtest/gtest.h>

namespace tav::operations {

// Lets gtest print a TProistoriaCounts when an EXPECT_EQ fails. It must sit in the type's
// namespace so argument-dependent lookup finds it.
void PrintTo(const TProistoriaCounts &c, std::ostream *out)
{
    *out << "{" << c.Found << ", " << c.First << ", " << c.Second << ", " << c.Third << "}";
}

} // namespace tav::operations

using namespace tav::operations;

namespace {

using ProistoriaCountsTest = TeamHistoryTest;

constexpr int kAway = 2;

TEST_F(ProistoriaCountsTest, TheLatestPlayedMeetingsBeforeTheDayCount)
{
    Add(kTeam, kAway, day, 5, 0);             // on the day itself
    Add(kTeam, kAway, DaysBefore(1), {}, {}); // not played
    Add(kTeam, kAway, DaysBefore(2), 2, 1);
    Add(kAway, kTeam, DaysBefore(3), 4, 0); // sides reversed
    Add(kTeam, kAway, DaysBefore(4), 1, 1);
    Add(kTeam, kAway, DaysBefore(5), 0, 3);
    // For N 1 only the 2-1 meeting counts, giving sign counts {1, 0, 0} and goals {2, 1, 0}. For N
    // 3 the 2-1, the reversed 4-0 and the 1-1 count. N 4 and N 0 both come back found with all
    // zeros.
    const struct
    {
        int n;
        TProistoriaCounts signs;
        TProistoriaCounts goals;
    } cases[] = {
        {1, {true, 1, 0, 0}, {true, 2, 1, 0}},
        {3, {true, 1, 1, 1}, {true, 3, 5, 0}},
        {4, {true, 0, 0, 0}, {true, 0, 0, 0}},
        {0, {true, 0, 0, 0}, {true, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CountProistoriaSigns(Dm(), kTeam, kAway, dayText, c.n), c.signs) << "N " << c.n;
        EXPECT_EQ(CountProistoriaGoals(Dm(), kTeam, kAway, dayText, c.n), c.goals) << "N " << c.n;
    }
}

TEST_F(ProistoriaCountsTest, AnUnplayedMeetingIsStillFound)
{
    Add(kTeam, kAway, DaysBefore(1), {}, {});
    EXPECT_EQ(CountProistoriaSigns(Dm(), kTeam, kAway, dayText, 1), (TProistoriaCounts{true, 0, 0, 0}));
    // Swapping the teams finds nothing, so a meeting is looked up with the first team as the home
    // side.
    EXPECT_EQ(CountProistoriaSigns(Dm(), kAway, kTeam, dayText, 1), (TProistoriaCounts{}));
}

} // namespace
