/*
 * Tests the over/under page analysis, which fills a row's statistics columns from the home team's
 * home record and the away team's away record in the coupon match's league. Each row is prefilled
 * with "9" so that cells left alone can be seen. StoreRecord builds records of newest-first wins,
 * draws and losses, and Run drives RunOverUnderAnalysis over the fixture's grid with an optional
 * progress callback. Later tests cover share rounding, the points difference and the 1/X/2
 * proposal under default and stored bounds, records short of N matches, skipped, cancelled and
 * failing rows, and the page engine running the same work.
 */
#include "couponstats/over_under_analysis.h"
#include "page_analysis_fixture.h"

#include "couponstats/over_under_columns.h"
#include "platform/core/errors.h"
#include "platform/core/message_recorder.h"
#include "platform/core/registry.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

#include <map>

using namespace tav::couponstats;

namespace {

// Team ids for the two sides of the coupon match, and the coupon code its rows carry.
constexpr int kHome = 1;
constexpr int kAway = 2;
constexpr int kCode = 7;

// The analysed cells of a row by column; the columns not named are the analysis's too unless the
// test says otherwise.
using TCells = std::map<int, QString>;

// Rows of the over/under page, every cell of which starts as "9" so that a cell the analysis
// leaves alone shows.
class OverUnderAnalysisTest : public PageAnalysisTest
{
protected:
    // Widens the fixture row to every over/under column and writes "9" from PgHomeValue onward.
    void AddOuRow(int code, const QString &diorg = QStringLiteral("GR1"), char check = 1)
    {
        AddRow(code, diorg, check);
        QStringList &row = rows.last();
        row.resize(kOverUnderColumns);
        for (int col = PgHomeValue; col < kOverUnderColumns; ++col)
            row[col] = QStringLiteral("9");
    }

    // The team's earlier matches of the league in its home (or away) record, newest first, each
    // against an opponent of its own.
    void StoreRecord(int team, bool home, int wins, int draws, int losses)
    {
        // k numbers the matches, so each has its own opponent (100 * team + k) and falls k days
        // back. Wins come first and are therefore newest.
        int k = 0;
        const auto add = [&](int own, int other) {
            ++k;
            const int opponent = 100 * team + k;
            if (home)
                Add(team, opponent, DaysBefore(k), own, other);
            else
                Add(opponent, team, DaysBefore(k), other, own);
        };
        for (int i = 0; i < wins; ++i)
            add(1, 0);
        for (int i = 0; i < draws; ++i)
            add(1, 1);
        for (int i = 0; i < losses; ++i)
            add(0, 1);
    }

    // Deletes every stored match, then adds the coupon match back so each case starts from an
    // empty record but the row is still found.
    void ClearMatches()
    {
        Exec("DELETE FROM Agvnes");
        AddCouponMatch(kHome, kAway, kCode);
    }

    bool Run(int n, const TRowProgress &progress = {})
    {
        return RunOverUnderAnalysis(Dm(), Grid(), n, progress);
    }

    // r counts data rows from 0. rows holds one leading row before them, so row r sits at rows[r +
    // 1].
    void ExpectCells(int r, const TCells &cells)
    {
        for (const auto &[col, text] : cells)
            EXPECT_EQ(rows.at(r + 1).at(col), text) << "row " << r << " column " << col;
    }

    // Collects messages raised during a run, so a test can demand that none appear.
    MessageRecorder messages;
};

TEST_F(OverUnderAnalysisTest, HomeAndAwayRecordsFillTheirColumns)
{
    // The home team at home: W 2-1 against the away team, W 3-0, D 1-1, L 0-2; the 2-1 is the away
    // team's only away match.
    Add(kHome, kAway, DaysBefore(1), 2, 1);
    Add(kHome, 10, DaysBefore(2), 3, 0);
    Add(kHome, 11, DaysBefore(3), 1, 1);
    Add(kHome, 12, DaysBefore(4), 0, 2);
    // Neither record: the home team away, the away team at home.
    Add(13, kHome, DaysBefore(5), 4, 4);
    Add(kAway, 14, DaysBefore(6), 5, 0);
    AddCouponMatch(kHome, kAway, kCode);
    AddOuRow(kCode);
    EXPECT_TRUE(Run(0));
    // Home: 4 matches, 7 points (3+3+1+0), 2-1-1 split into 50/25/25. Away (columns 20 to 26): the
    // 2-1 counts as the away team's loss, giving 0 points and a 100 loss share. Column 27 is 7 -
    // 0, so 7, which proposes 1. Columns 29 to 31 average a home share with the opposing away
    // share: (50+100)/2 = 75, and (25+0)/2 = 12.5.
    ExpectCells(0, {
                       {12, "4"},  {13, "7"},  {14, "2"}, {15, "1"},  {16, "1"},  {17, "50"},  {18, "25"},
                       {19, "25"}, {20, "0"},  {21, "1"}, {22, "0"},  {23, "0"},  {24, "100"}, {25, "0"},
                       {26, "0"},  {27, "7"},  {28, "1"}, {29, "75"}, {30, "12"}, {31, "12"}, // 12.5 to even
                       {45, "6"},  {46, "4"},  {47, "1"}, {48, "2"},  {49, "1"},  {50, "2"},   {51, "2"},
                       {52, "1"},  {53, "0"},  {55, "1"}, {56, "1"},  {57, "1"},  {58, "1"},   {59, "0"},
                       {63, "0"},  {64, "1"},  {65, "0"}, {71, "1"},  {72, "3"},  {73, "0"},   {74, "1"},
                       {75, "1"},  {76, "4"},  {77, "1"}, {78, "1"},  {79, "0"},  {80, "1"},   {81, "0"},
                       {82, "0"},  {83, "1"},  {84, "0"}, {86, "0"},  {87, "1"},  {91, "0"},   {95, "1"},
                       {96, "2"},  {98, "1"},  {99, "0"}, {100, "0"}, {101, "1"}, {104, "2"},  {105, "2"},
                       {106, "0"}, {107, "1"},
                   });
    // Columns the analysis does not own keep what the page held.
    for (int col : {32, 33, 41, 42, 43, 44, 54})
        EXPECT_EQ(rows[1][col], "9") << col;
    // The run hands back the bounds it used, which here are the defaults.
    EXPECT_EQ(thresholds, ThresholdTextsOf(kDefaultsB));
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(OverUnderAnalysisTest, AnEarlierSeasonOfTheCategoryFindsTheMatchStoredInALaterOne)
{
    ChooseOnlyAnEarlierSeason();
    Add(kHome, kAway, DaysBefore(1), 2, 1);
    AddCouponMatch(kHome, kAway, kCode);
    AddOuRow(kCode);
    EXPECT_TRUE(Run(0));
    ExpectCells(0, {{12, "1"}, {13, "3"}});
}

// One home record over 8 or 3 matches gives exact halves or thirds.
TEST_F(OverUnderAnalysisTest, SharesRoundHalvesToEven)
{
    AddOuRow(kCode);
    const struct
    {
        int wins;
        int draws;
        int losses;
        TCells shares;
    } cases[] = {
        {1, 7, 0, {{17, "12"}, {18, "88"}, {19, "0"}}},
        {3, 5, 0, {{17, "38"}, {18, "62"}, {19, "0"}}},
        {1, 1, 1, {{17, "33"}, {18, "33"}, {19, "33"}}},
    };
    for (const auto &c : cases) {
        // Clearing before each case stops the records of earlier cases from adding up.
        ClearMatches();
        StoreRecord(kHome, true, c.wins, c.draws, c.losses);
        EXPECT_TRUE(Run(0));
        ExpectCells(0, c.shares);
    }
}

TEST_F(OverUnderAnalysisTest, PointsDifferenceAndProposalByDefaultBounds)
{
    AddOuRow(kCode);
    const struct
    {
        int homeRecord[3]; // wins, draws, losses
        int awayRecord[3];
        TCells cells;
    } cases[] = {
        {{2, 1, 1}, {2, 1, 0}, {{13, "7"}, {20, "7"}, {27, "0"}, {28, "X"}}},
        {{1, 1, 0}, {3, 0, 0}, {{13, "4"}, {20, "9"}, {27, "-5"}, {28, "2"}}},
        {{1, 0, 0}, {0, 0, 2}, {{13, "3"}, {20, "0"}, {27, "3"}, {28, "1"}}},
    };
    for (const auto &c : cases) {
        ClearMatches();
        StoreRecord(kHome, true, c.homeRecord[0], c.homeRecord[1], c.homeRecord[2]);
        StoreRecord(kAway, false, c.awayRecord[0], c.awayRecord[1], c.awayRecord[2]);
        EXPECT_TRUE(Run(0));
        ExpectCells(0, c.cells);
    }
}

// A home team short of N matches counts none: its columns are written as 0 and its shares and the
// means emptied, while the away record fills its own and the combined columns alone.
TEST_F(OverUnderAnalysisTest, AnEmptyHomeRecordStillWritesEveryColumnFromItsOwnRecord)
{
    // Only five home matches, one short of the six Run(6) asks for.
    StoreRecord(kHome, true, 3, 1, 1);
    // Six away wins 1-0.
    StoreRecord(kAway, false, 6, 0, 0);
    AddCouponMatch(kHome, kAway, kCode);
    AddOuRow(kCode);
    EXPECT_TRUE(Run(6));
    TCells expected;
    // Columns the analysis never writes, which keep the prefilled "9".
    const QList<int> untouched = {32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 54};
    for (int col = PgHomeValue; col < kOverUnderColumns; ++col)
        if (!untouched.contains(col))
            expected[col] = "0";
    for (int col : {17, 18, 19, 29, 30, 31})
        expected[col] = "";
    // Six away wins give 18 points, a 100 win share and a difference of 0 - 18 = -18, which
    // proposes 2.
    for (const auto &[col, text] : TCells{{20, "18"},
                                          {23, "6"},
                                          {26, "100"},
                                          {27, "-18"},
                                          {28, "2"},
                                          {47, "6"},
                                          {49, "6"},
                                          {53, "6"},
                                          {64, "6"},
                                          {74, "6"},
                                          {76, "6"},
                                          {91, "6"},
                                          {100, "6"},
                                          {106, "6"}})
        expected[col] = text;
    ExpectCells(0, expected);
    for (int col : untouched)
        EXPECT_EQ(rows[1][col], "9") << col;
}

TEST_F(OverUnderAnalysisTest, AnEmptyAwayRecordEmptiesItsSharesAndTheMeans)
{
    StoreRecord(kHome, true, 2, 1, 1);
    AddCouponMatch(kHome, kAway, kCode);
    AddOuRow(kCode);
    EXPECT_TRUE(Run(0));
    ExpectCells(0, {{17, "50"},
                    {20, "0"},
                    {21, "0"},
                    {22, "0"},
                    {23, "0"},
                    {24, ""},
                    {25, ""},
                    {26, ""},
                    {29, ""},
                    {30, ""},
                    {31, ""},
                    {47, "0"},
                    {49, "0"},
                    {75, "1"},
                    {28, "1"}});
}

TEST_F(OverUnderAnalysisTest, RowsNotCheckedOrNotFoundKeepTheirCellsAndAreNotCounted)
{
    StoreRecord(kHome, true, 1, 0, 0);
    AddCouponMatch(kHome, kAway, kCode);
    // One unchecked row, one of another league and one with a code that has no coupon match come
    // before the one row that can be filled.
    AddOuRow(kCode, "GR1", 0);
    AddOuRow(kCode, "XX9");
    AddOuRow(kCode + 1);
    AddOuRow(kCode);
    const QList<QStringList> before = rows;
    int asked = 0;
    // A true answer lets the run go on. Three calls match the three checked rows.
    EXPECT_TRUE(Run(0, [&] { return ++asked > 0; }));
    EXPECT_EQ(asked, 3);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(rows[r], before[r]) << r;
    // The single stored home win gives 3 points in the only filled row.
    EXPECT_EQ(rows[4][13], "3");
}

TEST_F(OverUnderAnalysisTest, ACancelLeavesTheLaterRowsAsTheyWere)
{
    StoreRecord(kHome, true, 1, 0, 0);
    AddCouponMatch(kHome, kAway, kCode);
    AddOuRow(kCode);
    AddOuRow(kCode);
    AddOuRow(kCode);
    const QList<QStringList> before = rows;
    int asked = 0;
    // The second call answers false. Run then returns false and stops before that row is written,
    // so only the first row is filled.
    EXPECT_FALSE(Run(0, [&] { return ++asked < 2; }));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(rows[1][13], "3");
    EXPECT_EQ(rows[2], before[2]);
    EXPECT_EQ(rows[3], before[3]);
}

TEST_F(OverUnderAnalysisTest, StoredBoundsDecideTheProposalAndUnusableOnesMakeNone)
{
    StoreRecord(kHome, true, 2, 1, 0);
    AddCouponMatch(kHome, kAway, kCode);
    AddOuRow(kCode);
    // The stored bounds the analysis reads are 1Apo and XEos under Params.
    TRegIniFile registry("Software\\Tavrolin\\Directories");
    const struct
    {
        const char *apo1;
        const char *eosX;
        QString proposal;
    } cases[] = {{"1", "0", "1"}, {"8", "7", "X"}, {"8", "0", ""}, {"x", "7", ""}};
    for (const auto &c : cases) {
        registry.WriteString("Params", "1Apo", c.apo1);
        registry.WriteString("Params", "XEos", c.eosX);
        EXPECT_TRUE(Run(0));
        EXPECT_EQ(rows[1][27], "7");
        EXPECT_EQ(rows[1][28], c.proposal) << c.apo1 << " " << c.eosX;
        // The stored texts are handed back unchanged, even when unusable.
        EXPECT_EQ(thresholds[0], c.apo1);
        EXPECT_EQ(thresholds[3], c.eosX);
    }
}

TEST_F(OverUnderAnalysisTest, ADateThatIsNoDateEndsTheRun)
{
    AddCouponMatch(kHome, kAway, kCode);
    AddOuRow(kCode);
    // Day 32 of month 13 cannot convert, so the run throws instead of skipping the row.
    rows[1][PgDate] = "32/13/2005";
    EXPECT_THROW(Run(0), EConvertError);
}

TEST_F(OverUnderAnalysisTest, ThePageEngineFillsTheRunsRows)
{
    StoreRecord(kHome, true, 2, 1, 1);
    AddCouponMatch(kHome, kAway, kCode);
    AddOuRow(kCode);
    // The engine's rows start at the first data row, without the leading row.
    TPageRows pageRows = rows.mid(1);
    TThresholdTexts params;
    int steps = 0;
    // Zero stands for N, and the callback returns true so the run continues.
    TPageRun run{pageRows, checks, periods, params, 0, 0, [&] { return ++steps > 0; }};
    OverUnderEngine()(run);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(pageRows[0][13], "7");
    EXPECT_EQ(pageRows[0][17], "50");
    EXPECT_EQ(pageRows[0][28], "1");
    EXPECT_EQ(params, ThresholdTextsOf(kDefaultsB));
}

TEST_F(OverUnderAnalysisTest, ThePageKeepsTheRowsDoneWhenALaterRowEndsTheRun)
{
    StoreRecord(kHome, true, 1, 0, 0);
    AddCouponMatch(kHome, kAway, kCode);
    AddOuRow(kCode);
    AddOuRow(kCode);
    TPageRows pageRows = rows.mid(1);
    pageRows[1][PgDate] = "32/13/2005";
    TThresholdTexts params;
    TPageRun run{pageRows, checks, periods, params, 0, 0, [] { return true; }};
    // The second row's bad date throws only after the first row is written, and that row keeps its
    // result.
    EXPECT_THROW(OverUnderEngine()(run), EConvertError);
    ASSERT_EQ(pageRows.size(), 2);
    EXPECT_EQ(pageRows[0][13], "3");
    EXPECT_EQ(pageRows[1][13], "9");
}

} // namespace
