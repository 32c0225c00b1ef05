/*
 * Tests the row helpers of the coupon statistics pages and the loading of coupon files into such
 * rows. The pure helpers (copying, bound checks, proposals, bands, filter codes, proposal files)
 * work on rows built by PageRow. The KupLoading fixture writes a real coupon file with KupBytes
 * and reads it back through LoadKupRows. LoadProposalRows and CheckProposalRows then fill and tick
 * those rows. Column 0 holds a row's check, 1 its code, 2 its competition, 11 its running number,
 * 12 to 16 the statistic and 17 the score.
 */
#include "couponstats/kup_loading.h"
#include "couponstats/page_rows.h"

#include "coupons/kup_test_files.h"
#include "platform/core/errors.h"
#include "platform/core/paths.h"
#include "support/qstring_printer.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tav::couponstats;

namespace {

// A special page row numbered n, checked, with the given statistic cells from column 12 on.
QStringList PageRow(int n, const QStringList &statistic = {})
{
    // BlankRow leaves every column of the special page empty, so only the cells set here carry
    // values.
    QStringList row = BlankRow(SpecialPageColumns());
    row[0] = "1";
    // The code is ten times the number, so assertions can tell the two columns apart.
    row[1] = QString::number(n * 10);
    row[11] = QString::number(n);
    row[17] = "2-1";
    for (qsizetype i = 0; i < statistic.size(); ++i)
        row[12 + i] = statistic[i];
    return row;
}

TEST(PageRows, CopyCarriesCheckedRowsOfTheRangeAtAnyNumber)
{
    TPageRows source = {PageRow(1, {"3", "1", "2", "1", "x"}), PageRow(2), PageRow(300), PageRow(400)};
    // Row 2 is unchecked and row 400 lies outside the range 1 to 300, so two rows are copied. The
    // copy empties columns 12 to 16, keeps the score in column 17, and ticks every copied row.
    source[1][0] = "0";
    const TPageRows rows =
        CopyCheckedRows(source, ChecksOf(source), 1, 300, {}, SpecialPageColumns(), SpecialPageColumns());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][11], "1");
    EXPECT_EQ(rows[0][17], "2-1");
    EXPECT_EQ(rows[0].mid(12, 5), QStringList(5));
    EXPECT_EQ(rows[1][11], "300");
    EXPECT_EQ(ChecksOf(rows), QByteArray(2, 1));
}

TEST(PageRows, BoundsDropOnlyTheirOwnSign)
{
    struct Case
    {
        QString difference, proposal;
        TDifferenceBounds bounds;
        bool dropped;
    };
    // A row is judged only against the bound of the sign it proposes: the first bound for 1, the
    // second for 2. For example, difference −2 under proposal 1 is dropped with first bound "0"
    // and kept when that bound is empty. An empty difference never drops, and decimals use a comma
    // ("4,0" against "4,5").
    const Case cases[] = {
        {"-2", "1", {"0", "-1", "0"}, true}, {"-2", "1", {"", "-1", "0"}, false},
        {"3", "2", {"0", "-1", "0"}, true},  {"3", "2", {"0", "", "0"}, false},
        {"-1", "X", {"0", "-1", "0"}, true}, {"-1", "X", {"", "", ""}, false},
        {"", "1", {"0", "-1", "0"}, false},  {"4,0", "1", {"4,5", "", ""}, true},
    };
    for (const Case &c : cases) {
        const QStringList row = PageRow(1, {"", "", c.difference, c.proposal});
        EXPECT_EQ(BoundsDrop(row, SpecialPageColumns(), c.bounds), c.dropped) << c.difference.toStdString();
    }
    // A bound that is not a number throws EConvertError instead of counting as empty.
    EXPECT_THROW(BoundsDrop(PageRow(1, {"", "", "1", "1"}), SpecialPageColumns(), {"a", "", ""}),
                 EConvertError);
}

TEST(PageRows, ProposalsReadDecimalsAndOverlapGoesToOne)
{
    TPageRows rows = {PageRow(1, {"2,5", "1,5", "4,0"}), PageRow(2, {"0", "0"}), PageRow(3, {"1", "9"}),
                      PageRow(4, {"", "1"})};
    // The proposal comes from the values in columns 12 and 13, not from column 14. Values 1 and 9
    // give "2" though row 3 has no difference cell, and an empty home value leaves the proposal
    // empty.
    ProposeRows(rows, {0, 500, -4, 0, -500, -5}, SpecialPageColumns());
    EXPECT_EQ(rows[0][15], "1");
    EXPECT_EQ(rows[1][15], "1"); // 0 lies in the 1 band and the X band
    EXPECT_EQ(rows[2][15], "2");
    EXPECT_EQ(rows[3][15], "");
    TPageRows bad = {PageRow(1, {"a", "1"})};
    // A home value that is not a number throws EConvertError.
    EXPECT_THROW(ProposeRows(bad, kDefaultsA, SpecialPageColumns()), EConvertError);
}

TEST(PageRows, DifferenceBandsOfDecimals)
{
    // Other marks a number that falls in no band of defaults A. None marks an empty text, so the
    // two stay distinct.
    EXPECT_EQ(DifferenceBandOf("-6", kDefaultsA), TDifferenceBand::Two);
    EXPECT_EQ(DifferenceBandOf("-2,0", kDefaultsA), TDifferenceBand::X);
    EXPECT_EQ(DifferenceBandOf("4,0", kDefaultsA), TDifferenceBand::Other);
    EXPECT_EQ(DifferenceBandOf("", kDefaultsA), TDifferenceBand::None);
}

TEST(PageRows, FilterCodes)
{
    struct Case
    {
        int kind;
        QString n;
        bool all, first;
        QString code;
    };
    // With all matches the code carries no N ("BA", "ΠA", "SG"), otherwise N follows it ("Φ6").
    // The first flag changes the letters of kind 5's code, and kind 11 has no code at all.
    const Case cases[] = {{0, "6", true, false, "BA"},  {1, "6", false, false, "Φ6"},
                          {2, "0", true, false, "ΠA"},  {5, "2", false, false, "EB2"},
                          {5, "2", false, true, "ΕΒ2"}, {8, "2", true, false, "SG"},
                          {11, "2", false, false, ""}};
    for (const Case &c : cases)
        EXPECT_EQ(FilterCodeFor(c.kind, c.n, c.all, c.first), c.code) << c.kind;
}

TEST(PageRows, ProposalFileOfRowsWithCodeAndProposal)
{
    TPageRows rows = {PageRow(1, {"3", "1", "2", " 1 "}), PageRow(2, {"1", "1", "0", ""})};
    // The coupon number is the file name's text before the underscore. Only rows with a proposal
    // become lines: " 1 " is trimmed to sign "1" and columns 12 to 14 go along as extras, while
    // row 2 with an empty proposal is left out.
    const tav::coupons::TProposalFile file = ProposalFileOf("1234_x.kup", rows, SpecialPageColumns());
    EXPECT_EQ(file.couponNumber, "1234");
    ASSERT_EQ(file.lines.size(), 1);
    EXPECT_EQ(file.lines[0].sign, "1");
    EXPECT_EQ(file.lines[0].extra, QStringList({"3", "1", "2"}));
    // A name with no underscore gives an empty coupon number.
    EXPECT_EQ(ProposalFileOf("nounderscore.kup", rows, SpecialPageColumns()).couponNumber, "");
}

class KupLoading : public testing::Test
{
protected:
    QString Write(const QList<tav::coupons::TKupRow> &rows)
    {
        QByteArray bytes;
        // Only the first record is written with the three nonzero header values. Each later record
        // passes zeros.
        for (const tav::coupons::TKupRow &row : rows)
            bytes += KupBytes(row, bytes.isEmpty() ? 38051 : 0, bytes.isEmpty() ? 38054 : 0,
                              bytes.isEmpty() ? 12 : 0);
        const QString path = JoinPath(ProgramFolder(), "12_20040305_20040308.kup");
        WriteBytes(path, bytes);
        return path;
    }

    static tav::coupons::TKupRow Row(const QString &code, const QDate &day, const QString &diorg,
                                     const QString &oddX = "3,00")
    {
        tav::coupons::TKupRow row = KupRow(code, day, "", diorg, "A" + code, "B" + code);
        // Odd 2 uses a point while the others use a comma. The loaded row shows "4,00", so loading
        // turns it into a comma.
        row.Odd1 = "2,00";
        row.OddX = oddX;
        row.Odd2 = "4.00";
        row.Score = "2-1";
        row.HT = "1-0";
        return row;
    }

    const QDate day{2004, 3, 6};
};

TEST_F(KupLoading, WithdrawnOddsNeverLoadAndBlankCodesFillDown)
{
    // Rows 2 and 3 have blank competitions and load with "ΑΓΓ" from the row above. An odd X of
    // exactly 1, written "1,00" or "1.00", drops its row, while "1,01" loads. That leaves four
    // rows, the last keeping code 6 with running number 4.
    const QString path =
        Write({Row("1", day, "ΑΓΓ"), Row("2", day, ""), Row("3", day, ""), Row("4", day, "ΙΤΑ", "1,00"),
               Row("5", day, "ΙΤΑ", "1.00"), Row("6", day, "ΙΤΑ", "1,01")});
    const TKupLoadResult loaded = LoadKupRows(path, nullptr, TFirstPageKind::Special);
    EXPECT_FALSE(loaded.failed);
    ASSERT_EQ(loaded.rows.size(), 4);
    EXPECT_EQ(loaded.rows[1][2], "ΑΓΓ");
    EXPECT_EQ(loaded.rows[2][2], "ΑΓΓ");
    EXPECT_EQ(loaded.rows[3][1], "6");
    EXPECT_EQ(loaded.rows[3][11], "4");
    EXPECT_EQ(loaded.rows[0][9], "4,00");
    EXPECT_EQ(loaded.rows[0][17], "2-1");
}

TEST_F(KupLoading, FilterTakesTheLastDayAndItsRanges)
{
    const QString path = Write({Row("1", day, "ΑΓΓ"), Row("2", day.addDays(2), "ΑΓΓ"),
                                Row("3", day.addDays(3), "ΑΓΓ"), Row("4", day, "ΙΤΑ")});
    // The filter runs from day to two days later with four ranges of 1 to 10 and accepts only
    // "ΑΓΓ". The row three days on and the "ΙΤΑ" row fall out, leaving codes 1 and 2. Lowering
    // codeTo to 1 leaves one row.
    TKupLoadFilter filter{
        day, day.addDays(2), 1, 10, 1, 10, 1, 10, 1, 10, [](const QString &diorg) { return diorg == "ΑΓΓ"; }};
    const TKupLoadResult loaded = LoadKupRows(path, &filter, TFirstPageKind::Special);
    ASSERT_EQ(loaded.rows.size(), 2);
    EXPECT_EQ(loaded.rows[1][1], "2");
    filter.codeTo = 1;
    EXPECT_EQ(LoadKupRows(path, &filter, TFirstPageKind::Special).rows.size(), 1);
}

// The statistics pages read a coupon like every other reader: a file larger than any coupon is
// refused unread, and the refusal is kept for the message.
TEST_F(KupLoading, AFileLargerThanAnyCouponIsRefusedUnread)
{
    const QString path = Write({Row("1", day, "ΑΓΓ")});
    QFile file(path);
    // Grows the file to 2 << 30 bytes, above the size the loader accepts, so the refusal comes
    // without any row being read.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.resize(qint64(2) << 30));
    const TKupLoadResult loaded = LoadKupRows(path, nullptr, TFirstPageKind::Special);
    EXPECT_TRUE(loaded.failed);
    EXPECT_TRUE(loaded.rows.isEmpty());
    EXPECT_EQ(loaded.refusal, QString::fromUtf8("έχει μέγεθος 2.147.483.648 bytes, περισσότερα από τα "
                                                "4.880.000 bytes που δέχεται το πρόγραμμα"));
}

TEST_F(KupLoading, PointsPageSplitsTheScore)
{
    const TKupLoadResult loaded = LoadKupRows(Write({Row("1", day, "ΑΓΓ")}), nullptr, TFirstPageKind::Points);
    ASSERT_EQ(loaded.rows.size(), 1);
    // On the points page the score 2-1 is split into columns 42 and 43, column 44 also gets a
    // value, and column 17 stays empty.
    EXPECT_EQ(loaded.rows[0][42], "2");
    EXPECT_EQ(loaded.rows[0][43], "1");
    EXPECT_EQ(loaded.rows[0][44], "1");
    EXPECT_EQ(loaded.rows[0][17], "");
}

TEST_F(KupLoading, ProposalFillsItsCodesAndChecksFollow)
{
    TKupLoadResult loaded =
        LoadKupRows(Write({Row("12", day, "ΑΓΓ"), Row("13", day, "ΑΓΓ"), Row("14", day, "ΑΓΓ")}), nullptr,
                    TFirstPageKind::Special);
    // The proposal names codes 12 and 14 only, so row 1 (code 13) gets nothing. Row 0 gets sign 1
    // in columns 12 and 16. Row 2 gets its sign in 12 and 16, its first two extras in 13 and 14,
    // and the rest joined as "-2,x" in column 15.
    tav::coupons::TProposalFile proposal{"12", {{"12", "1", {}}, {"14", "2", {"3", "5", "-2", "x"}}}};
    LoadProposalRows(loaded.rows, proposal);
    EXPECT_EQ(loaded.rows[0][12], "1");
    EXPECT_EQ(loaded.rows[0][16], "1");
    EXPECT_EQ(loaded.rows[0][13], "");
    EXPECT_EQ(loaded.rows[2].mid(12, 5), QStringList({"2", "3", "5", "-2,x", "2"}));
    // True ticks the rows that received a proposal and false ticks the others, so the check bytes
    // flip from 010001 to 000100.
    CheckProposalRows(loaded.rows, true, TFirstPageKind::Special);
    EXPECT_EQ(ChecksOf(loaded.rows), QByteArray::fromHex("010001"));
    CheckProposalRows(loaded.rows, false, TFirstPageKind::Special);
    EXPECT_EQ(ChecksOf(loaded.rows), QByteArray::fromHex("000100"));
}

TEST_F(KupLoading, TheSpecialFirstPageTicksByColumn16AndTheOthersByColumn12)
{
    // Rows of 45 empty cells: row 0 has only column 12 filled, row 1 only column 16 and row 2
    // neither, so each page kind ticks exactly one row.
    TPageRows rows(3, QStringList(45));
    rows[0][12] = "1";
    rows[1][16] = "X";
    const struct
    {
        TFirstPageKind kind;
        const char *ticked;
    } cases[] = {{TFirstPageKind::Special, "000100"},
                 {TFirstPageKind::Points, "010000"},
                 {TFirstPageKind::OverUnder, "010000"}};
    for (const auto &c : cases) {
        CheckProposalRows(rows, true, c.kind);
        EXPECT_EQ(ChecksOf(rows), QByteArray::fromHex(c.ticked)) << int(c.kind);
    }
}

} // namespace
