/*
 * Tests how TCouponMatches ties a page row to its stored coupon match. Each test stores matches
 * through the fixture and appends a row with AddRow. It then looks the row up with Find for one
 * season, or with FindLast over a list of seasons. SetUp adds a second category and an earlier
 * season, so seasons and categories without the match can be chosen.
 */
#include "page_analysis_fixture.h"

#include "platform/core/errors.h"

#include <gtest/gtest.h>

using namespace tav::couponstats;

namespace {

// The league "GR1" of season 2004-05 and an earlier season of its category, whose competition
// holds none of the coupon's matches.
class CouponMatchesTest : public PageAnalysisTest
{
protected:
    void SetUp() override
    {
        PageAnalysisTest::SetUp();
        // The earlier season 2003-04 gets a competition of category 1. Choosing it still names the
        // league's category, though none of the coupon's matches is stored there.
        Exec("INSERT INTO Periodos (Periodos) VALUES ('2003-04')");
        // Category 2 answers to code "GR2" but has no competition in any season, so a row with
        // that code finds nothing.
        Exec("INSERT INTO Kathgories (KatNo, GrName, Kratos, OPAP) VALUES (2, 'Β Εθνική', 1, 'GR2')");
        Exec("INSERT INTO Diorganvseis (DNo, KatNo, Periodos, Omades, Nikh, Isop, Htta, Typos, Rounds, "
             "KratosNo) VALUES (2, 1, '2003-04', 16, 3, 1, 0, 0, 2, 1)");
    }

    std::optional<TCouponMatch> Find(const QString &diorg, int code, const QString &season)
    {
        // Each call appends a new row, and the lookup reads only rows.last(), so rows from earlier
        // cases play no part.
        AddRow(code, diorg);
        return TCouponMatches(Dm()).Find(rows.last(), season);
    }
};

TEST_F(CouponMatchesTest, TheMatchIsFoundByItsDateAndCodeWheneverTheCategoryHasACompetitionInTheSeason)
{
    AddCouponMatch(3, 4, 7);
    // The code is matched after trimming, so " GR1 " is found, but letter case counts, so "gr1" is
    // not. A season in which the category has no competition (1999-00) finds nothing, and neither
    // does another coupon code (8).
    const struct
    {
        const char *diorg;
        int code;
        const char *season;
        bool found;
    } cases[] = {
        {"GR1", 7, "2004-05", true},  {"GR1", 7, "2003-04", true},  {" GR1 ", 7, "2003-04", true},
        {"GR1", 7, "1999-00", false}, {"GR2", 7, "2004-05", false}, {"XX9", 7, "2004-05", false},
        {"gr1", 7, "2004-05", false}, {"GR1", 8, "2004-05", false},
    };
    for (const auto &c : cases) {
        const std::optional<TCouponMatch> match = Find(c.diorg, c.code, c.season);
        ASSERT_EQ(match.has_value(), c.found) << c.diorg << " " << c.season;
        if (match) {
            EXPECT_EQ(match->DiorgNo, kLeague);
            EXPECT_EQ(match->Ghpedoyxos, 3);
            EXPECT_EQ(match->Filojenoymenh, 4);
        }
    }
}

TEST_F(CouponMatchesTest, OfTwoMatchesWithOneDateAndCodeTheFirstStoredStands)
{
    AddCouponMatch(3, 4, 7);
    AddCouponMatch(5, 6, 7);
    AddRow(7);
    TCouponMatches matches(Dm());
    // Two matches share the day and code 7. FindLast over three seasons returns the one with home
    // team 3, the first stored.
    const std::optional<TCouponMatch> last = matches.FindLast(rows.last(), {"2003-04", "2004-05", "1999-00"});
    ASSERT_TRUE(last);
    EXPECT_EQ(last->Ghpedoyxos, 3);
}

TEST_F(CouponMatchesTest, ADateThatIsNoDateRaisesOnlyWhereTheSeasonCounts)
{
    AddRow(7);
    rows.last()[PgDate] = "32/13/2005";
    TCouponMatches matches(Dm());
    // Season 1999-00 has no competition of the category, so the bad date is never parsed and
    // nothing is found. With 2004-05 the same date 32/13/2005 throws EConvertError.
    EXPECT_FALSE(matches.Find(rows.last(), "1999-00"));
    EXPECT_THROW(matches.Find(rows.last(), "2004-05"), EConvertError);
}

} // namespace
