/*
 * Tests the OPAP coupon update. TOpapUpdate::Run takes grid rows in the column order built by Row,
 * groups them by competition code, and finds each row's match by the teams' coupon names in the
 * competitions of the given seasons. It then stores the coupon number, date, time, odds and, after
 * any question, the score. The callbacks report progress and let the test choose a match or answer
 * a score question, and the result carries the outcome, an error text, and a report of the rows
 * that found no match. Free helpers for grouping, odds text, scores, seasons, sorting and loading
 * a coupon file are tested alone.
 */
#include "coupons/opap_update.h"

#include "coupons/kup_file.h"
#include "kup_test_files.h"
#include "platform/core/paths.h"
#include "support/data_module_test_base.h"

#include <gtest/gtest.h>

using namespace tav::coupons;

namespace {

class OpapUpdateTest : public ProgramDataModuleTest
{
protected:
    // Both seasons hold a match-ready pair, Arsenal and Chelsea, whose coupon names are ARSENAL
    // and CHELSEA. Liverpool is added without a coupon name.
    void SetUp() override
    {
        ProgramDataModuleTest::SetUp();
        const int country = AddCountry("Αγγλία");
        const int katNo = AddCouponCategory("Πρέμιερ", country, "ΑΓΓ");
        older_ = AddCompetition(katNo, "2003-2004", 4);
        newer_ = AddCompetition(katNo, "2004-2005", 4, 4);
        const int arsenal = AddTeam(country, "Άρσεναλ", "Άρσεναλ", "ARSENAL");
        const int chelsea = AddTeam(country, "Τσέλσι", "Τσέλσι", "CHELSEA");
        AddTeam(country, "Λίβερπουλ", "Λίβερπουλ");
        for (int dNo : {older_, newer_}) {
            home_[dNo] = AddCompetitionTeam(dNo, arsenal);
            away_[dNo] = AddCompetitionTeam(dNo, chelsea);
        }
    }

    // Adds a match of the fixture's pair in the given competition; home and away are the stored
    // goals, null unless given.
    int Match(int dNo, int day, const QDate &date, const QVariant &home = {}, const QVariant &away = {})
    {
        return AddMatch(dNo, day, home_[dNo], away_[dNo], date, home, away);
    }

    // Columns: code, competition code, date, time, home, away, three odds, score. The third odd
    // uses a point, so a test can tell whether the update rewrote it.
    static QStringList Row(const QString &code, const QString &diorg, const QString &date,
                           const QString &home, const QString &away, const QString &score = {})
    {
        return {code, diorg, date, "17:30", home, away, "1,85", "3,20", "4.10", score};
    }

    // The stored coupon number, date, odds and score of a match.
    QVariantList Stored(int gameNo)
    {
        const QList<QVariantList> rows = Rows(
            "select OPAPAr, \"Date\", AP1, AP2, TelGGoals, TelFGoals, \"Time\" from Agvnes where GameNo = ?1",
            {gameNo});
        // value(0) gives an empty list when the match has no row.
        return rows.value(0);
    }

    TOpapResult Run(QList<QStringList> &rows, const QStringList &seasons, const QDate &from)
    {
        TOpapCallbacks callbacks;
        callbacks.started = [this](int maximum, const QString &) { maximum_ = maximum; };
        callbacks.groupStarted = [this](const QString &code) { groups_.append(code); };
        // Neither the step nor the cancel check ever stops the run.
        callbacks.stepped = [] { return false; };
        callbacks.cancelled = [] { return false; };
        callbacks.chooseMatch = [this](TQuery &candidates, const QString &caption) {
            captions_.append(caption);
            candidatesSeen_ = candidates.RecordCount();
            // A negative pick_ declines the choice.
            if (pick_ < 0)
                return false;
            // SetRecNo counts from 1, so a pick_ of 0 selects the first candidate.
            candidates.SetRecNo(pick_ + 1);
            return true;
        };
        callbacks.chooseScore = [this](const TOpapScoreQuestion &question) {
            questions_.append(question);
            return answer_;
        };
        TOpapUpdate update(Dm(), callbacks);
        // The coupon's start date is passed as midnight.
        return update.Run(rows, seasons, QDateTime(from, QTime(0, 0)));
    }

    int older_ = 0;
    int newer_ = 0;
    QMap<int, int> home_;
    QMap<int, int> away_;
    int maximum_ = 0;
    QStringList groups_;
    QStringList captions_;
    int candidatesSeen_ = 0;
    int pick_ = 0;
    // With the default answer, a question keeps the score already stored.
    TOpapScoreAnswer answer_ = TOpapScoreAnswer::Stored;
    QList<TOpapScoreQuestion> questions_;
};

TEST(OpapRows, GroupsOddsAndScores)
{
    // Codes are compared trimmed, so " A " joins the "A" group; each group keeps the indexes of
    // its first and last rows.
    const QList<QStringList> rows = {{"1", "A"}, {"2", " A "}, {"3", "B"}};
    const QList<TOpapGroup> groups = OpapGroups(rows);
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].first, 0);
    EXPECT_EQ(groups[0].last, 1);
    EXPECT_EQ(groups[1].code, "B");
    EXPECT_EQ(OpapOddsText("1.85"), "1,85");
    // A blank odd becomes "1", and a point becomes a comma.
    EXPECT_EQ(OpapOddsText("  "), "1");
    // A blank or half-written score is absent rather than an error, while a side that is not a
    // number throws.
    EXPECT_FALSE(ParseOpapScore(" "));
    EXPECT_FALSE(ParseOpapScore("2-"));
    ASSERT_TRUE(ParseOpapScore("2 - 1"));
    EXPECT_EQ(ParseOpapScore(" 2 - 1 ")->home, 2);
    EXPECT_EQ(ParseOpapScore("2-1")->away, 1);
    EXPECT_THROW(ParseOpapScore("x-1"), EConvertError);
}

TEST(OpapRows, ASeasonHoldsEachOfItsYearsInEitherForm)
{
    const struct
    {
        const char *season;
        int year;
        bool held;
    } cases[] = {
        {"2024", 2024, true},      {"2024", 2025, false},      {"2024-25", 2024, true},
        {"2024-25", 2025, true},   {"2024-25", 2026, false},   {"2024-25", 2023, false},
        {"2024-2025", 2025, true}, {"2024-2025", 2026, false}, {"1999-00", 2000, true},
    };
    // The second year may have two or four digits, and "00" after 1999 stands for 2000.
    for (const auto &c : cases)
        EXPECT_EQ(SeasonHoldsYear(c.season, c.year), c.held) << c.season << ' ' << c.year;
}

TEST(OpapRows, SortLeavesBlankCodesInPlace)
{
    QList<QStringList> rows = {{"1", "Β"}, {"2", "Α"}, {"3", "Γ"}, {"4", "Α"}};
    // Sorting by competition code keeps rows with equal codes in their order, so the two Α rows
    // come out as 2 then 4.
    SortGridRows(rows, OpapDiorg);
    QStringList order;
    for (const QStringList &row : rows)
        order.append(row[0]);
    EXPECT_EQ(order, QStringList({"2", "4", "1", "3"}));
}

TEST_F(OpapUpdateTest, LoadsTheCouponAndStoresCodeDateTimeAndOdds)
{
    const int game = Match(older_, 1, QDate(2004, 3, 6));
    TKupRow row = KupRow("101", QDate(2004, 3, 6), "17:30", "ΑΓΓ", "ARSENAL", "CHELSEA");
    row.Odd1 = "1.85";
    row.OddX = "3,20";
    row.Odd2 = "";
    // The file name follows the pattern of the other coupons; the first record's day numbers,
    // 38052 to 38054, set the date range.
    const QString path = JoinPath(ProgramFolder(), "5_20040306_20040308.kup");
    WriteBytes(path, KupBytes(row, 38052.0, 38054.0, 5) +
                         KupBytes(KupRow("102", QDate(2004, 3, 6), "", "", "LIVERPOOL", "X")));
    // LoadKupGrid turns the odds into grid text and fills the second row's blank competition and
    // time from the row above.
    TOpapLoad load = LoadKupGrid(path);
    ASSERT_FALSE(load.failed);
    ASSERT_EQ(load.rows.size(), 2);
    EXPECT_EQ(load.rows[0][OpapOdd1], "1,85");
    EXPECT_EQ(load.rows[0][OpapOdd2], "1");
    EXPECT_EQ(load.rows[1][OpapDiorg], "ΑΓΓ");
    EXPECT_EQ(load.rows[1][OpapTime], "17:30");

    // The update starts from the coupon's first day as read from the file.
    const TOpapResult result = Run(load.rows, {"2003-2004"}, load.dateFrom.date());

    EXPECT_EQ(result.outcome, TOpapOutcome::Done) << result.error.toStdString();
    // The maximum reported by started is the number of rows.
    EXPECT_EQ(maximum_, 2);
    const QVariantList stored = Stored(game);
    EXPECT_EQ(stored[0].toInt(), 101);
    // The stored odds are the grid's texts as numbers: 1,85 and the blank odd's 1.
    EXPECT_DOUBLE_EQ(stored[2].toDouble(), 1.85);
    EXPECT_DOUBLE_EQ(stored[3].toDouble(), 1.0);
    EXPECT_TRUE(stored[6].toString().startsWith("17:30")) << stored[6].toString().toStdString();
}

TEST_F(OpapUpdateTest, TwoCodesMakeTwoGroupsAndAnUnknownTeamIsPassedOver)
{
    const int game = Match(older_, 1, QDate(2004, 3, 6));
    // Row 1 has LIVERPOOL, which has no coupon name, so it is passed over; row 3's ΙΤΑ has no
    // category.
    QList<QStringList> rows = {Row("1", "ΑΓΓ", "06/03/2004", "LIVERPOOL", "CHELSEA"),
                               Row("2", "ΑΓΓ", "06/03/2004", "ARSENAL", "CHELSEA"),
                               Row("3", "ΙΤΑ", "06/03/2004", "ARSENAL", "CHELSEA")};
    EXPECT_EQ(Run(rows, {"2003-2004"}, QDate(2004, 3, 6)).outcome, TOpapOutcome::Done);
    EXPECT_EQ(maximum_, 3);
    EXPECT_EQ(groups_, QStringList({"ΑΓΓ", "ΙΤΑ"}));
    // Only row 2 reaches the match.
    EXPECT_EQ(Stored(game)[0].toInt(), 2);
    // Only the written row has its odds rewritten in the caller's list; row 1's "4.10" stays as
    // given.
    EXPECT_EQ(rows[0][OpapOdd2], "4.10");
    EXPECT_EQ(rows[1][OpapOdd2], "4,10");
}

// Every row that is not written is kept with what kept it from its match; the written ones are
// counted.
TEST_F(OpapUpdateTest, TheReportNamesWhatKeptEachRowFromItsMatch)
{
    // The new team goes into the country of the team record that Omades currently points to.
    const int country = Dm().Omades.FieldByName("KratosNo").AsInteger();
    AddTeam(country, "Έβερτον", "Έβερτον", "EVERTON");
    AddCouponCategory("Τσάμπιονσιπ", country, "ΑΓ2");
    const int game = Match(older_, 1, QDate(2004, 3, 6));
    // Row 1 links. Row 2 has a team without a coupon name and one outside the competition. Row 3
    // reverses the pair, so no match exists. Row 4 repeats LIVERPOOL. Row 5's ΙΤΑ has no category,
    // and row 6's ΑΓ2 has a category but no competition.
    QList<QStringList> rows = {Row("1", "ΑΓΓ", "06/03/2004", "ARSENAL", "CHELSEA"),
                               Row("2", "ΑΓΓ", "06/03/2004", "LIVERPOOL", "EVERTON"),
                               Row("3", "ΑΓΓ", "06/03/2004", "CHELSEA", "ARSENAL"),
                               Row("4", "ΑΓΓ", "06/03/2004", "LIVERPOOL", "ARSENAL"),
                               Row("5", "ΙΤΑ", "06/03/2004", "MILAN", "INTER"),
                               Row("6", "ΑΓ2", "06/03/2004", "LEEDS", "LEICESTER")};
    const TOpapResult result = Run(rows, {"2003-2004"}, QDate(2004, 3, 6));
    EXPECT_EQ(result.outcome, TOpapOutcome::Done);
    EXPECT_EQ(Stored(game)[0].toInt(), 1);
    const TCouponLinkReport &report = result.report;
    EXPECT_EQ(report.lines, 6);
    EXPECT_EQ(report.linked, 1);
    EXPECT_EQ(report.seasons, QStringList{"2003-2004"});
    // LIVERPOOL appears in rows 2 and 4 but is listed only once.
    EXPECT_EQ(report.teamsWithoutCouponName, QStringList{"LIVERPOOL"});
    ASSERT_EQ(report.teamsOutsideCompetition.size(), 1);
    EXPECT_EQ(report.teamsOutsideCompetition[0].teams, QStringList{"EVERTON"});
    EXPECT_EQ(report.teamsOutsideCompetition[0].competition, (TCompetitionTried{"Πρέμιερ", "2003-2004", ""}));
    EXPECT_EQ(report.matchesNotStored, QStringList{"3"});
    EXPECT_EQ(report.codesWithoutCategory, QStringList{"ΙΤΑ"});
    EXPECT_EQ(report.codesWithoutCompetition, QStringList{"ΑΓ2"});
    EXPECT_TRUE(report.matchesNotUpdated.isEmpty());
}

struct ScoreCase
{
    const char *coupon;
    QVariant storedHome;
    QVariant storedAway;
    TOpapScoreAnswer answer;
    int questions;
    QVariant home;
    QVariant away;
    bool written;
};

TEST_F(OpapUpdateTest, TheScoreDecision)
{
    // A blank coupon score, or one equal to the stored score even with spaces, keeps the stored
    // score without a question. A null stored score takes the coupon's without asking. Only
    // differing scores ask: Stored keeps 1-1, Coupon writes 2-1, and Cancel writes neither score
    // nor number.
    const ScoreCase cases[] = {
        {"", 2, 1, TOpapScoreAnswer::Coupon, 0, 2, 1, true},
        {"2-1", 2, 1, TOpapScoreAnswer::Coupon, 0, 2, 1, true},
        {"2 - 1", 2, 1, TOpapScoreAnswer::Coupon, 0, 2, 1, true},
        {"2-1", {}, {}, TOpapScoreAnswer::Stored, 0, 2, 1, true},
        {"2-1", 1, 1, TOpapScoreAnswer::Stored, 1, 1, 1, true},
        {"2-1", 1, 1, TOpapScoreAnswer::Coupon, 1, 2, 1, true},
        {"2-1", 1, 1, TOpapScoreAnswer::Cancel, 1, 1, 1, false},
    };
    int day = 1;
    for (const ScoreCase &one : cases) {
        SCOPED_TRACE(one.coupon);
        // Each case gets its own day, and its match is deleted at the end, so every run finds
        // exactly one match of the pair.
        const int game = Match(older_, day++, QDate(2004, 3, 6), one.storedHome, one.storedAway);
        QList<QStringList> rows = {Row("7", "ΑΓΓ", "06/03/2004", "ARSENAL", "CHELSEA", one.coupon)};
        questions_.clear();
        answer_ = one.answer;
        EXPECT_EQ(Run(rows, {"2003-2004"}, QDate(2004, 3, 6)).outcome, TOpapOutcome::Done);
        EXPECT_EQ(questions_.size(), one.questions);
        const QVariantList stored = Stored(game);
        EXPECT_EQ(stored[4], one.home);
        EXPECT_EQ(stored[5], one.away);
        EXPECT_EQ(stored[0].isNull(), !one.written);
        if (one.questions > 0) {
            EXPECT_EQ(questions_[0].coupon, "ΣΚΟΡ ΟΠΑΠ -> 2-1");
            EXPECT_EQ(questions_[0].stored, "ΣΚΟΡ TAVROLIN -> 1-1");
            EXPECT_EQ(questions_[0].match, "ΑΓΓ->ARSENAL-CHELSEA");
        }
        ASSERT_TRUE(Dm().Agvnes.Locate("GameNo", {game}));
        ASSERT_TRUE(Dm().Agvnes.Delete());
    }
}

TEST_F(OpapUpdateTest, RepeatedPairsTakeTheMatchNearTheCouponDate)
{
    // Two meetings of the same pair: one five days after the 6 March 2005 coupon, one on 18 August
    // 2004.
    const int near = Match(newer_, 20, QDate(2005, 3, 11));
    const int far = Match(newer_, 3, QDate(2004, 8, 18));
    QList<QStringList> rows = {Row("9", "ΑΓΓ", "06/03/2005", "ARSENAL", "CHELSEA")};
    EXPECT_EQ(Run(rows, {"2004-2005"}, QDate(2005, 3, 6)).outcome, TOpapOutcome::Done);
    // The meeting within seven days is taken without asking, and the far one stays unwritten.
    EXPECT_TRUE(captions_.isEmpty());
    EXPECT_EQ(Stored(near)[0].toInt(), 9);
    EXPECT_TRUE(Stored(far)[0].isNull());

    // None within seven days: every meeting of the pair is offered.
    rows = {Row("10", "ΑΓΓ", "06/01/2005", "ARSENAL", "CHELSEA", "0-0")};
    pick_ = 1;
    EXPECT_EQ(Run(rows, {"2004-2005"}, QDate(2005, 1, 6)).outcome, TOpapOutcome::Done);
    ASSERT_EQ(captions_.size(), 1);
    EXPECT_EQ(candidatesSeen_, 2);
    EXPECT_EQ(captions_[0], "ΑΓΓ-->ARSENAL-CHELSEA -  ΣΚΟΡ ΟΠΑΠ -> 0-0");
    // 9 + 10 = 19 only if pick_ 1 sent code 10 to the far meeting while the near one kept 9.
    EXPECT_EQ(Stored(near)[0].toInt() + Stored(far)[0].toInt(), 19);

    // Cancelling the choice writes nothing.
    rows = {Row("11", "ΑΓΓ", "06/06/2005", "ARSENAL", "CHELSEA")};
    // The near meeting is 87 days from 6 June 2005, so the choice is offered again, and declining
    // it still ends Done with nothing written.
    pick_ = -1;
    EXPECT_EQ(Run(rows, {"2004-2005"}, QDate(2005, 6, 6)).outcome, TOpapOutcome::Done);
    EXPECT_EQ(captions_.size(), 2);
    EXPECT_NE(Stored(near)[0].toInt(), 11);
    EXPECT_NE(Stored(far)[0].toInt(), 11);
}

TEST_F(OpapUpdateTest, TheSeasonsDecideTheCompetition)
{
    const int old = Match(older_, 1, QDate(2004, 3, 6));
    const int recent = Match(newer_, 20, QDate(2005, 3, 6));
    QList<QStringList> rows = {Row("4", "ΑΓΓ", "06/03/2005", "ARSENAL", "CHELSEA")};
    // The coupon is dated 2005 but only 2003-2004 is given, so the run ends OtherSeason. With no
    // seasons at all it ends NoSeason, and neither run writes anything.
    EXPECT_EQ(Run(rows, {"2003-2004"}, QDate(2005, 3, 6)).outcome, TOpapOutcome::OtherSeason);
    EXPECT_EQ(Run(rows, {}, QDate(2005, 3, 6)).outcome, TOpapOutcome::NoSeason);
    EXPECT_TRUE(Stored(old)[0].isNull());
    EXPECT_TRUE(Stored(recent)[0].isNull());

    // With 2004-2005 first in the list, the recent match takes the code and the old one stays
    // untouched.
    EXPECT_EQ(Run(rows, {"2004-2005", "2003-2004"}, QDate(2005, 3, 6)).outcome, TOpapOutcome::Done);
    EXPECT_TRUE(Stored(old)[0].isNull());
    EXPECT_EQ(Stored(recent)[0].toInt(), 4);
}

TEST_F(OpapUpdateTest, AnErrorStopsTheUpdateAndCancelsTheMatchInHand)
{
    const int game = Match(older_, 1, QDate(2004, 3, 6));
    // The second row's score "x-1" throws, as ParseOpapScore does above, while its match is being
    // written.
    QList<QStringList> rows = {Row("5", "ΑΓΓ", "06/03/2004", "ARSENAL", "CHELSEA"),
                               Row("6", "ΑΓΓ", "06/03/2004", "ARSENAL", "CHELSEA", "x-1")};
    const TOpapResult result = Run(rows, {"2003-2004"}, QDate(2004, 3, 6));
    EXPECT_EQ(result.outcome, TOpapOutcome::Failed);
    EXPECT_FALSE(result.error.isEmpty());
    // The edit in hand is cancelled, leaving Agvnes browsing.
    EXPECT_EQ(Dm().Agvnes.State(), TDataSetState::dsBrowse);
    // The first row's write stays: the failure undoes only the match in hand.
    EXPECT_EQ(Stored(game)[0].toInt(), 5);
}

} // namespace
