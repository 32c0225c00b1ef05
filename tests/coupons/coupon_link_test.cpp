/*
 * Tests how coupon lines are tied to stored data. TCouponLinker::Diagnose checks a line link by
 * link: the category by coupon code, the competition of a chosen season, each team by coupon name,
 * the teams' place in the competition, the match, and the coupon's update. It returns the first
 * link that fails, with the team names involved. TCouponLinkReport::Add folds such results into
 * deduplicated lists, and DiagnoseCouponLines builds one report for many lines. CouponLinkCauses
 * turns a report into one Greek sentence per kind of cause, and CountMatchesOfDays with
 * DayMatchCauses does the same for a range of days. Every test starts from the fixture's stored
 * league, teams and match.
 */
#include "coupons/coupon_link.h"

#include "coupons/kup_file.h"
#include "kup_test_files.h"
#include "platform/core/paths.h"
#include "support/data_module_test_base.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

#include <optional>

using namespace tav::coupons;

namespace {

// The fixture's match is stored on this day and every line built by Line carries it, so the day
// always agrees between them.
const QDate kDay(2005, 3, 6);

// A league of the season 2004-2005 under the coupon code "ΑΓΓ" with Arsenal, Chelsea and Everton
// carrying their coupon names, Everton outside the league; Liverpool without a coupon name; a
// category "ΑΓ2" without a competition; one match Arsenal - Chelsea on the coupon's day,
// number 5 on the coupon.
class CouponLinkTest : public ProgramDataModuleTest
{
protected:
    void SetUp() override
    {
        // The base set-up must run first, because the Add helpers below write through the data
        // module it prepares.
        ProgramDataModuleTest::SetUp();
        const int country = AddCountry("Αγγλία");
        // Lines carrying this coupon code resolve to this category; its number is kept so later
        // tests can add competitions to it.
        katNo_ = AddCouponCategory("Πρέμιερ", country, "ΑΓΓ");
        // A second category with its own code but no competition, so lines with that code stop at
        // NoCompetition.
        AddCouponCategory("Τσάμπιονσιπ", country, "ΑΓ2");
        league_ = AddCompetition(katNo_, "2004-2005", 4);
        // The last argument of AddTeam is the coupon name that lines are matched against; only
        // teams passed to AddCompetitionTeam belong to the league.
        const int arsenal = AddCompetitionTeam(league_, AddTeam(country, "Άρσεναλ", "Άρσεναλ", "ARSENAL"));
        const int chelsea = AddCompetitionTeam(league_, AddTeam(country, "Τσέλσι", "Τσέλσι", "CHELSEA"));
        // This team has a coupon name but is never added to the competition, so lines naming it
        // fail as outside the competition.
        AddTeam(country, "Έβερτον", "Έβερτον", "EVERTON");
        // No coupon name is given, so lines naming this team fail as without coupon name.
        AddTeam(country, "Λίβερπουλ", "Λίβερπουλ");
        // The first league team is stored at home; a line with the two teams swapped finds no
        // match.
        game_ = AddMatch(league_, 20, arsenal, chelsea, kDay);
    }

    // The match carries the coupon's number, as the update leaves it.
    void MarkUpdated(int code)
    {
        // Each step is asserted: a failure records a fatal failure and returns from this helper
        // only, so the calling test carries on.
        ASSERT_TRUE(Dm().Agvnes.Locate("GameNo", {game_}));
        ASSERT_TRUE(Dm().Agvnes.Edit());
        // Only the coupon number is written; the odds stay unset, which the day count at the end
        // of the file tells apart.
        Dm().Agvnes.FieldByName("OPAPAr").SetAsInteger(code);
        ASSERT_TRUE(Dm().Agvnes.Post());
    }

    // Builds a line dated kDay; the arguments follow TCouponLine's member order: coupon number,
    // competition code, then home and away coupon names.
    static TCouponLine Line(const QString &code, const QString &diorg, const QString &home,
                            const QString &away)
    {
        return {code, diorg, kDay, home, away};
    }

    // Number of the category with code "ΑΓΓ", used by later tests to add a newer competition to
    // it.
    int katNo_ = 0;
    int league_ = 0;
    // GameNo of the stored match, used by MarkUpdated and by the test that sets its odds.
    int game_ = 0;
};

TEST_F(CouponLinkTest, EachLineNamesItsFirstMissingLink)
{
    // Each case gives a line, the fault expected and the two team lists Diagnose should fill;
    // empty lists mean the fault names no team.
    const struct
    {
        TCouponLine line;
        TCouponLinkFault fault;
        QStringList withoutCouponName;
        QStringList outside;
    } cases[] = {
        {Line("5", "ΑΓΓ", "ARSENAL", "CHELSEA"), TCouponLinkFault::NotUpdated, {}, {}},
        {Line("1", "ΙΤΑ", "ARSENAL", "CHELSEA"), TCouponLinkFault::NoCategory, {}, {}},
        {Line("2", "ΑΓ2", "ARSENAL", "CHELSEA"), TCouponLinkFault::NoCompetition, {}, {}},
        {Line("3", "ΑΓΓ", "LIVERPOOL", "Chelsea"), TCouponLinkFault::Teams, {"LIVERPOOL", "Chelsea"}, {}},
        {Line("4", "ΑΓΓ", "EVERTON", "ARSENAL"), TCouponLinkFault::Teams, {}, {"EVERTON"}},
        {Line("6", "ΑΓΓ", "CHELSEA", "ARSENAL"), TCouponLinkFault::NoMatch, {}, {}},
    };
    // Line "5" finds every link but the update; "1" has an unknown code; "2" has a code without
    // competition; "3" names a team without coupon name and one in mixed case, which does not
    // match the stored upper-case name; "4" names a known team outside the league; "6" has the
    // teams swapped.
    TCouponLinker linker(Dm(), QStringList{"2004-2005"});
    for (const auto &c : cases) {
        // Labels any failure inside the loop with the line's number, so the failing case can be
        // told.
        SCOPED_TRACE(c.line.code.toStdString());
        const TCouponLineLink link = linker.Diagnose(c.line);
        EXPECT_EQ(link.fault, c.fault);
        EXPECT_EQ(link.teamsWithoutCouponName, c.withoutCouponName);
        EXPECT_EQ(link.teamsOutsideCompetition, c.outside);
    }

    // The match that carries the coupon's number on the coupon's day is found, whatever its teams.
    MarkUpdated(5);
    // Built without seasons, the linker still reaches the league, as the Linked result shows.
    EXPECT_EQ(TCouponLinker(Dm()).Diagnose(Line("5", "ΑΓΓ", "ARSENAL", "CHELSEA")).fault,
              TCouponLinkFault::Linked);
    // This line names a team without coupon name, yet it links: once the match carries the number,
    // the match is found by number and day and the team check does not stop the line.
    EXPECT_EQ(TCouponLinker(Dm()).Diagnose(Line("5", "ΑΓΓ", "LIVERPOOL", "CHELSEA")).fault,
              TCouponLinkFault::Linked);
    // Seasons without the competition.
    EXPECT_EQ(
        TCouponLinker(Dm(), QStringList{"2003-2004"}).Diagnose(Line("5", "ΑΓΓ", "ARSENAL", "CHELSEA")).fault,
        TCouponLinkFault::NoCompetition);
}

TEST_F(CouponLinkTest, TheReportOfACouponFileGathersEachCauseOnce)
{
    // The coupon file goes into the program's coupon folder, which must exist before the write.
    ASSERT_TRUE(EnsureFolder(KouponiaFolder()));
    const QString path = JoinPath(KouponiaFolder(), "40_20050306_20050309.kup");
    // The first KupBytes also takes the coupon's first and last day in KUP day numbers, from kDay
    // to three days later, and 40, as in the file name; the other rows are appended after it. Rows
    // 6 to 8 leave the competition code empty, and the expected report shows them diagnosed under
    // the same category as row 5.
    WriteBytes(path, KupBytes(KupRow("5", kDay, "", "ΑΓΓ", "ARSENAL", "CHELSEA"), DateToKupDays(kDay),
                              DateToKupDays(kDay.addDays(3)), 40) +
                         KupBytes(KupRow("6", kDay, "", "", "CHELSEA", "ARSENAL")) +
                         KupBytes(KupRow("7", kDay, "", "", "LIVERPOOL", "EVERTON")) +
                         KupBytes(KupRow("8", kDay, "", "", "LIVERPOOL", "CHELSEA")) +
                         KupBytes(KupRow("9", kDay, "", "ΙΤΑ", "MILAN", "INTER")) +
                         KupBytes(KupRow("10", kDay, "", "ΑΓ2", "LEEDS", "LEICESTER")));

    // Reads the file back into lines and diagnoses them against the league's season.
    const TCouponLinkReport report =
        DiagnoseCouponLines(Dm(), CouponLinesOfFile(path), QStringList{"2004-2005"});
    // Six rows and none linked: row 5 reaches its match but is not updated, row 6 has swapped
    // teams, rows 7 and 8 stop at their teams, and rows 9 and 10 stop at their codes.
    EXPECT_EQ(report.lines, 6);
    EXPECT_EQ(report.linked, 0);
    EXPECT_EQ(report.codesWithoutCategory, QStringList{"ΙΤΑ"});
    EXPECT_EQ(report.codesWithoutCompetition, QStringList{"ΑΓ2"});
    // The team without coupon name appears in rows 7 and 8 but is listed once.
    EXPECT_EQ(report.teamsWithoutCouponName, QStringList{"LIVERPOOL"});
    ASSERT_EQ(report.teamsOutsideCompetition.size(), 1);
    EXPECT_EQ(report.teamsOutsideCompetition[0].teams, QStringList{"EVERTON"});
    // The competition tried is given by category name and season; the third member is empty here.
    EXPECT_EQ(report.teamsOutsideCompetition[0].competition, (TCompetitionTried{"Πρέμιερ", "2004-2005", ""}));
    EXPECT_EQ(report.matchesNotStored, QStringList{"6"});
    EXPECT_EQ(report.matchesNotUpdated, QStringList{"5"});
    // One sentence per non-empty list, joined by newlines, in this order: codes without category,
    // codes without competition, teams without coupon name, teams outside the competition, matches
    // not stored, and matches not updated. The chosen season is written into the sentences that
    // need it.
    EXPECT_EQ(
        CouponLinkCauses(report).split('\n'),
        (QStringList{"Κωδικοί διοργάνωσης του κουπονιού που δεν είναι «Κωδ. Κουπονιού» καμίας κατηγορίας: "
                     "ΙΤΑ. Δώστε τους στις Κατηγορίες.",
                     "Κωδικοί διοργάνωσης του κουπονιού χωρίς διοργάνωση στις περιόδους 2004-2005: ΑΓ2. "
                     "Καταχωρήστε τη διοργάνωση της περιόδου ή επιλέξτε άλλη περίοδο.",
                     "Ομάδες του κουπονιού που δεν είναι «Όνομα Κουπονιού» καμίας ομάδας της χώρας της "
                     "διοργάνωσης: LIVERPOOL. Δώστε τα στις Ομάδες όπως τα γράφει το κουπόνι.",
                     "Ομάδες του κουπονιού που δεν είναι ομάδες της διοργάνωσης «Πρέμιερ» της περιόδου "
                     "2004-2005: EVERTON. Αν το κουπόνι είναι άλλης περιόδου, επιλέξτε εκείνη αντί της "
                     "2004-2005. Αλλιώς προσθέστε τες στη διοργάνωση «Πρέμιερ» της περιόδου 2004-2005.",
                     "Αγώνες του κουπονιού (κωδικοί) που δεν είναι καταχωρημένοι στη διοργάνωσή τους: 6.",
                     "Αγώνες του κουπονιού (κωδικοί) που δεν έχουν ενημερωθεί από το κουπόνι: 5. Κάντε "
                     "πρώτα «Ενημέρωση από Κουπόνι ΟΠΑΠ»."}));

    // Without seasons chosen the message says so; a report without a cause says nothing.
    TCouponLinkReport unchosen;
    // Added directly, the report has no chosen seasons, so the competition sentence uses a general
    // wording instead of naming a season.
    unchosen.Add(Line("2", "ΑΓ2", "LEEDS", "LEICESTER"), {TCouponLinkFault::NoCompetition, {}, {}});
    EXPECT_TRUE(CouponLinkCauses(unchosen).contains("στις περιόδους που επιλέξατε: ΑΓ2."));
    TCouponLinkReport linked;
    // A default-constructed link counts as linked and raises both counters.
    linked.Add(Line("5", "ΑΓΓ", "ARSENAL", "CHELSEA"), {});
    // A line with no number, code or teams is not counted and leaves no cause, even though its
    // fault is NoCategory.
    linked.Add(Line("", "", "", ""), {TCouponLinkFault::NoCategory, {}, {}});
    EXPECT_EQ(linked.lines, 1);
    EXPECT_EQ(linked.linked, 1);
    // With every list empty, the causes text is the empty string.
    EXPECT_EQ(CouponLinkCauses(linked), "");
}

// Each list of the report keeps each item once, in the order first met, whatever the other lists
// hold: a number both not stored and not updated, a code without category and without competition,
// a name without coupon name that is also outside a competition, a team outside two competitions.
TEST_F(CouponLinkTest, EachListOfTheReportKeepsEachItemOnceInTheOrderFirstMet)
{
    // Two competitions of the same season, told apart only by category name.
    const TCompetitionTried first{"Πρέμιερ", "2004-2005", ""};
    const TCompetitionTried second{"Σέρι Α", "2004-2005", ""};
    // Builds a Teams fault with its two lists and the competition in which the teams were looked
    // for.
    const auto teams = [](QStringList withoutName, QStringList outside, TCompetitionTried competition) {
        return TCouponLineLink{TCouponLinkFault::Teams, withoutName, outside, competition};
    };
    TCouponLinkReport report;
    report.Add(Line("6", "ΑΓΓ", "A", "B"), {TCouponLinkFault::NoMatch, {}, {}, {}});
    report.Add(Line("5", "ΑΓΓ", "A", "B"), {TCouponLinkFault::NoMatch, {}, {}, {}});
    // Number 5 is already among the matches not stored and still enters the matches not updated:
    // each list checks its own duplicates only.
    report.Add(Line("5", "ΑΓΓ", "A", "B"), {TCouponLinkFault::NotUpdated, {}, {}, {}});
    // A repeat of number 6 adds nothing.
    report.Add(Line("6", "ΑΓΓ", "A", "B"), {TCouponLinkFault::NoMatch, {}, {}, {}});
    report.Add(Line("7", "ΙΤΑ", "A", "B"), {TCouponLinkFault::NoCategory, {}, {}, {}});
    // A code already without category is still listed as without competition.
    report.Add(Line("8", "ΙΤΑ", "A", "B"), {TCouponLinkFault::NoCompetition, {}, {}, {}});
    report.Add(Line("9", "ΓΕΡ", "A", "B"), {TCouponLinkFault::NoCategory, {}, {}, {}});
    report.Add(Line("9", "ΙΤΑ", "A", "B"), {TCouponLinkFault::NoCategory, {}, {}, {}});
    // The outside team is grouped under the competition tried, while the other team goes to the
    // list without coupon name.
    report.Add(Line("10", "ΑΓΓ", "LEEDS", "EVERTON"), teams({"LEEDS"}, {"EVERTON"}, first));
    report.Add(Line("11", "ΙΤΑ", "EVERTON", "LEEDS"), teams({}, {"EVERTON", "LEEDS"}, second));
    // A team new to the first competition's group joins it after the one already there, which is
    // not repeated.
    report.Add(Line("12", "ΑΓΓ", "EVERTON", "LEEDS"), teams({"LEEDS"}, {"LEEDS", "EVERTON"}, first));
    // Team names that equal competition codes go into the team list only; the team already listed
    // without coupon name is not added again.
    report.Add(Line("13", "ΑΓΓ", "ΙΤΑ", "ΓΕΡ"), teams({"ΙΤΑ", "ΓΕΡ", "LEEDS"}, {}, first));

    // Each call to Add counts one line, repeats included.
    EXPECT_EQ(report.lines, 12);
    EXPECT_EQ(report.matchesNotStored, QStringList({"6", "5"}));
    EXPECT_EQ(report.matchesNotUpdated, QStringList({"5"}));
    EXPECT_EQ(report.codesWithoutCategory, QStringList({"ΙΤΑ", "ΓΕΡ"}));
    EXPECT_EQ(report.codesWithoutCompetition, QStringList({"ΙΤΑ"}));
    EXPECT_EQ(report.teamsWithoutCouponName, QStringList({"LEEDS", "ΙΤΑ", "ΓΕΡ"}));
    ASSERT_EQ(report.teamsOutsideCompetition.size(), 2);
    EXPECT_EQ(report.teamsOutsideCompetition[0].competition, first);
    EXPECT_EQ(report.teamsOutsideCompetition[0].teams, QStringList({"EVERTON", "LEEDS"}));
    EXPECT_EQ(report.teamsOutsideCompetition[1].competition, second);
    EXPECT_EQ(report.teamsOutsideCompetition[1].teams, QStringList({"EVERTON", "LEEDS"}));
}

// A coupon of the months two seasons share is taken to the competition of the first chosen season
// that has one. Teams missing there are named with that competition and season, and with the
// season whose competition the coupon goes to once that season is no longer chosen.
TEST_F(CouponLinkTest, TeamsOutsideTheCompetitionNameItAndTheSeasonThatWouldFollow)
{
    // A newer competition of the same category with no teams, so every team of the line is outside
    // it.
    AddCompetition(katNo_, "2005-2006", 4);
    // The line's teams belong to the older league only.
    const QList<TCouponLine> lines{Line("7", "ΑΓΓ", "ARSENAL", "CHELSEA")};
    const QString outside =
        "Ομάδες του κουπονιού που δεν είναι ομάδες της διοργάνωσης «Πρέμιερ» της περιόδου "
        "2005-2006";
    const struct
    {
        const char *name;
        std::optional<QStringList> seasons;
        QString cause;
    } cases[] = {
        {"both seasons chosen", QStringList{"2005-2006", "2004-2005"},
         outside + ", της πρώτης επιλεγμένης περιόδου με διοργάνωση της κατηγορίας: ARSENAL, CHELSEA. Αν το "
                   "κουπόνι είναι της περιόδου 2004-2005, αφαιρέστε την επιλογή της περιόδου 2005-2006, ώστε "
                   "οι αγώνες του να αναζητηθούν στη διοργάνωση της 2004-2005. Αλλιώς προσθέστε τες στη "
                   "διοργάνωση «Πρέμιερ» της περιόδου 2005-2006."},
        {"no season chosen: the newest", std::nullopt,
         outside + ": ARSENAL, CHELSEA. Αν το κουπόνι είναι άλλης περιόδου, επιλέξτε εκείνη αντί της "
                   "2005-2006. Αλλιώς προσθέστε τες στη διοργάνωση «Πρέμιερ» της περιόδου 2005-2006."},
    };
    // With both seasons chosen, newer first, the newer competition is tried and the text names the
    // older season as the one to keep instead. With none chosen, the newest season is taken and
    // the text suggests choosing another.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CouponLinkCauses(DiagnoseCouponLines(Dm(), lines, c.seasons)), c.cause);
    }
    // Without the newer season the coupon finds its match in the older one's competition.
    EXPECT_EQ(DiagnoseCouponLines(Dm(), lines, QStringList{"2004-2005"}).matchesNotUpdated, QStringList{"7"});
}

TEST_F(CouponLinkTest, TheDaysTellWhetherTheirMatchesAreStoredAndUpdated)
{
    // A range of three days around kDay, holding the one stored match.
    const QDate from = kDay.addDays(-1);
    const QDate to = kDay.addDays(1);
    // A range that starts after kDay holds no match.
    TDayMatchCount count = CountMatchesOfDays(Dm(), kDay.addDays(1), kDay.addDays(3));
    EXPECT_EQ(count.stored, 0);
    // Dates in the text are written as day/month/year with two-digit day and month.
    EXPECT_EQ(DayMatchCauses(count, kDay.addDays(1), kDay.addDays(3)),
              "Δεν υπάρχουν καταχωρημένοι αγώνες από 07/03/2005 έως 09/03/2005.");

    count = CountMatchesOfDays(Dm(), from, to);
    EXPECT_EQ(count.stored, 1);
    // The stored match has neither number nor odds, so none counts as coming from the coupon.
    EXPECT_EQ(count.fromCoupon, 0);
    EXPECT_EQ(DayMatchCauses(count, from, to),
              "Κανένας καταχωρημένος αγώνας από 05/03/2005 έως 07/03/2005 δεν "
              "έχει ενημερωθεί από κουπόνι. Κάντε πρώτα «Ενημέρωση από Κουπόνι "
              "ΟΠΑΠ».");

    // The number alone is not enough: the analyses take a match only with its odds.
    MarkUpdated(5);
    EXPECT_EQ(CountMatchesOfDays(Dm(), from, to).fromCoupon, 0);
    ASSERT_TRUE(Dm().Agvnes.Locate("GameNo", {game_}));
    ASSERT_TRUE(Dm().Agvnes.Edit());
    // Gives all three odds a value, so the match now has both number and odds.
    for (const char *odd : {"AP1", "APX", "AP2"})
        Dm().Agvnes.FieldByName(odd).SetAsFloat(2.5);
    ASSERT_TRUE(Dm().Agvnes.Post());
    count = CountMatchesOfDays(Dm(), from, to);
    // With number and odds together the match counts as coming from the coupon.
    EXPECT_EQ(count.fromCoupon, 1);
    // A range whose matches are stored and updated has nothing to report.
    EXPECT_EQ(DayMatchCauses(count, from, to), "");
}

} // namespace
