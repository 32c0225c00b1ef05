/*
 * Exercises the points pages: the coupon's first page, its statistic options dialog and the chain
 * of analysis pages it opens. The fixture stores the coupon categories, one coupon match (code 7)
 * and eight past home matches of its home team. Tests drive pages through clicks or direct handler
 * calls, while ScriptedModalRunner answers each modal dialog in turn: the options dialog with an N
 * value, each analysis page by checking its rows and returning mrOk. Other tests cover the
 * proposal files written and read, title clicks that tick and sort, and the difference bound.
 */
#include "couponstats/ui/kupstat_forma_b_frm.h"
#include "couponstats/ui/kupstat_next_forma_b_frm.h"
#include "couponstats/ui/stat_options_forma_b_frm.h"

#include "coupons/proposal_file.h"
#include "coupons/ui/filter_kup_frm.h"
#include "couponstats/points_columns.h"
#include "couponstats/ui/stat_page_fixture.h"
#include "operations/history_fixture.h"
#include "platform/core/message_recorder.h"
#include "platform/core/paths.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/progress_dialog.h"
#include "platform/ui/string_grid.h"
#include "support/qstring_printer.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace tav::couponstats;

namespace {

// A row of the points first page: the coupon's match with the code on the fixture's day.
QStringList FirstRow(int code, int number, const QString &diorg)
{
    return FirstPageRow(PointsFirstPageColumns(), code, diorg, "05/03/2005", number);
}

// A points page row with ΔB and its proposal, of a competition the program does not hold.
QStringList PageRow(int code, const QString &difference, const QString &proposal)
{
    // The code is passed also as the row's number, so column 1 reads as the code in the tests
    // below.
    return PageRowOf(PointsPageColumns(), code, "05/03/2005", code, difference, proposal);
}

class PointsPagesTest : public TeamHistoryTest
{
protected:
    // The statistic options read an AUTO list, and the first pages look for the categories of
    // the coupons' competition codes.
    EmptyAutoListHere autoList_;

    void SetUp() override
    {
        // The base SetUp runs first so the data module exists before categories and matches are
        // stored in it.
        TeamHistoryTest::SetUp();
        StoreCouponCategories(Dm(), {"ΑΓΓ", "ΙΤΑ", "ΩΩΩ", "AAA", "BBB", "CCC"});
        // Match 7 of the coupon: its home team won 1 of its 8 home matches; the away team has none.
        Exec("INSERT INTO Agvnes (DiorgNo, Agvnistikh, Ghpedoyxos, Filojenoymenh, Omilos, \"Date\", OPAPAr) "
             "VALUES (1, 90, 1, 2, 0, ?1, 7)",
             {day.toString(Qt::ISODate)});
        // Only the newest match (i = 1) is a 2-0 win, the other seven are 0-1 losses; so any
        // latest-N window that includes yesterday holds exactly one win.
        for (int i = 1; i <= 8; ++i)
            Add(kTeam, 10 + i, DaysBefore(i), i == 1 ? 2 : 0, i == 1 ? 0 : 1);
        FilterKupFrm()->Periods = {"2004-05"};
    }
};

TEST_F(PointsPagesTest, ChainFromTheFirstPageThroughClicks)
{
    MessageRecorder messages;
    TKupstatFormaBFrm &first = FirstPageOf(*KupstatFormaBFrm(), "12_20050305_20050306.kup",
                                           {FirstRow(9, 1, "AAA"), FirstRow(7, 2, "GR1")});
    // An empty upper bound is accepted: the chain still runs over every row and no message is
    // shown.
    first.EdtEos->setText("");
    QStringList seen;
    ScriptedModalRunner runner([&](QDialog &dialog) {
        if (dynamic_cast<TStatOptionsFormaBFrm *>(&dialog))
            return ChooseN(dialog, seen.isEmpty() ? "0" : "6");
        auto &page = dynamic_cast<TKupstat_NextFormaBFrm &>(dialog);
        seen.append(page.objectName() + ":" + page.LblFilter->text());
        EXPECT_FALSE(ProgressDlg()->isVisible());
        if (page.PageNo == 1) {
            EXPECT_EQ(page.GrpBoxKup->title(), "ΚΟΥΠΟΝΙ  12_20050305_20050306.kup");
            EXPECT_EQ(Column(page, 1), QStringList({"9", "7"}));
            EXPECT_EQ(page.Rows()[1].mid(12, 17), QStringList({"8", "3", "1", "0", "7", "12", "0", "88", "0",
                                                               "0", "0", "0", "", "", "", "3", "1"}));
            // Code 9 has no history, so its 17 statistic cells stay empty.
            EXPECT_EQ(page.Rows()[0].mid(12, 17), QStringList(17));
            EXPECT_TRUE(page.Button1->isHidden());
            // This click opens the next options dialog and page nested inside this callback,
            // before page 1 returns mrOk.
            QTest::mouseClick(page.BtnNext, Qt::LeftButton);
        } else {
            // N = 6: the latest 6 home matches of the home team; the away team has none away.
            EXPECT_EQ(page.Rows()[1][PtHomePoints], "3");
            // One win among the latest 6 matches gives 3 points and 1/6 ≈ 16.7 per cent, shown as
            // 17.
            EXPECT_EQ(page.Rows()[1][PtHomeWinPct], "17");
            EXPECT_EQ(page.Rows()[1][PtAwayLossPct], "");
        }
        return int(mrOk);
    });
    QTest::mouseClick(first.BtnNext, Qt::LeftButton);
    EXPECT_EQ(seen, QStringList({"KupStat_NextFormaBfrm1:ΑΓΩΝΕΣ ΕΝΤΟΣ,ΕΚΤΟΣ   Πρόσφατοι Αγωνες ΟΛΟΙ",
                                 "KupStat_NextFormaBfrm2:ΑΓΩΝΕΣ ΕΝΤΟΣ,ΕΚΤΟΣ   Πρόσφατοι Αγωνες 6"}));
    EXPECT_EQ(Kupstat_NextFormaBFrm()->FilterCode, "B0");
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(PointsPagesTest, DifferenceBoundDropsOnlyTheSignItGuards)
{
    TKupstat_NextFormaBFrm &page = *Kupstat_NextFormaBFrm();
    page.SetRows({PageRow(1, "1", "1"), PageRow(2, "1", "X"), PageRow(3, "5", "1")});
    page.EdtApo->setText("1");
    page.EdtEos->setText("3");
    // With ΑΠ1 = 2 a row proposing "1" is dropped when its difference is under 2: code 1
    // (difference 1) goes, code 2 stays because it proposes X, and code 3 stays with difference 5.
    page.EdtAp1->setText("2");
    TPageRows next;
    ScriptedModalRunner runner([&](QDialog &dialog) {
        if (dynamic_cast<TStatOptionsFormaBFrm *>(&dialog))
            return ChooseN(dialog, "6");
        next = dynamic_cast<TKupstatPage &>(dialog).Rows();
        return int(mrOk);
    });
    page.BtnNextClick();
    QStringList kept;
    for (const QStringList &row : next)
        kept.append(row[1] + ":" + row[PtDifference] + ":" + row[PtProposal]);
    EXPECT_EQ(kept, QStringList({"2:1:X", "3:5:1"}));
}

TEST_F(PointsPagesTest, NThatIsNoNumberStopsBeforeAnythingChanges)
{
    MessageRecorder messages;
    TKupstat_NextFormaBFrm &page = *Kupstat_NextFormaBFrm();
    page.SetRows({PageRow(1, "1", "1")});
    // The options dialog gets an N that is no number, so one message appears and no progress
    // dialog or page follows.
    ScriptedModalRunner runner(ChooseNoNumberAndNoPage);
    page.BtnNextClick();
    EXPECT_EQ(messages.Count(), 1);
    EXPECT_FALSE(ProgressDlg()->isVisible());
}

TEST_F(PointsPagesTest, ProposalLinesCarryHomeAndAwayPointsAndDifference)
{
    MessageRecorder messages;
    TKupstat_NextFormaBFrm &page = *Kupstat_NextFormaBFrm();
    page.CouponName = "12_20050305_20050306.kup";
    // The padded " 1 " is written trimmed, and the row with an empty proposal is left out, so only
    // one line results.
    QStringList row = PageRow(5, "6", " 1 ");
    row[PtHomePoints] = "9";
    row[PtAwayPoints] = "3";
    page.SetRows({row, PageRow(6, "2", "")});
    const QString path = JoinPath(ProgramFolder(), "points.txt");
    page.WriteProposalFile(path);
    const tav::coupons::TProposalFile file = tav::coupons::ReadProposalFile(path);
    // The coupon number is the part of CouponName before the underscore.
    EXPECT_EQ(file.couponNumber, "12");
    ASSERT_EQ(file.lines.size(), 1);
    EXPECT_EQ(file.lines[0].code, "5");
    EXPECT_EQ(file.lines[0].sign, "1");
    EXPECT_EQ(file.lines[0].extra, QStringList({"9", "3", "6"}));
}

TEST_F(PointsPagesTest, OptionsOfferTheirDesignValuesAndAllMatchesSendsZero)
{
    TStatOptionsFormaBFrm &options = *StatOptionsFormaBFrm();
    options.EdtParam->setText("3");
    // Choosing the item resets the parameter to its design value 6, overriding the 3 typed above.
    options.RadioGroup1Click();
    EXPECT_EQ(options.ItemCaption(), "ΑΓΩΝΕΣ ΕΝΤΟΣ,ΕΚΤΟΣ");
    EXPECT_EQ(options.Label1->text(), "Πρόσφατοι Αγωνες");
    EXPECT_EQ(options.EdtParam->text(), "6");
    options.ChkAll->setChecked(true);
    ScriptedModalRunner runner([](QDialog &dialog) {
        dialog.reject();
        return dialog.result();
    });
    EXPECT_EQ(RunModal(options), int(mrCancel));
    // With "all matches" ticked, the parameter becomes 0 even though the dialog was cancelled.
    EXPECT_EQ(options.EdtParam->text(), "0");
}

class PointsFirstPageTest : public PointsPagesTest
{
protected:
    static TKupstatFormaBFrm &FirstPage()
    {
        QStringList nine = FirstRow(9, 1, "BBB");
        // Column 7 (ΑΠ1) gets 10, 1,5 and 2, so a text sort and a numeric sort would disagree.
        nine[7] = "10";
        QStringList seven = FirstRow(7, 2, "AAA");
        seven[7] = "1,5";
        QStringList twelve = FirstRow(12, 3, "CCC");
        twelve[7] = "2";
        return FirstPageOf(*KupstatFormaBFrm(), "12_20050305_20050306.kup", {nine, seven, twelve});
    }
};

TEST_F(PointsFirstPageTest, TitleClicksTickAndSortWhileNextKeepsTheNumbers)
{
    TKupstatFormaBFrm &first = FirstPage();
    first.show();
    // The check column's title inverts every tick: all rows start ticked, so the first click
    // clears them and the second restores them.
    ClickCell(*first.SGrd, 0, 0);
    EXPECT_EQ(first.Checks, QByteArray::fromHex("000000"));
    EXPECT_EQ(Column(first, 0), QStringList({"0", "0", "0"}));
    ClickCell(*first.SGrd, 0, 0);
    EXPECT_EQ(first.Checks, QByteArray::fromHex("010101"));
    ClickCell(*first.SGrd, 0, 2);
    EXPECT_EQ(first.Checks, QByteArray::fromHex("010001"));

    // "ΑΠ1" orders by number: 1,5 before 2 before 10; "A/A" is written again.
    ClickCell(*first.SGrd, 7, 0);
    EXPECT_EQ(Column(first, 7), QStringList({"1,5", "2", "10"}));
    EXPECT_EQ(Column(first, 1), QStringList({"7", "12", "9"}));
    EXPECT_EQ(Column(first, 11), QStringList({"1", "2", "3"}));
    EXPECT_EQ(first.Checks, QByteArray::fromHex("000101"));

    // Only column 16 of a data row can be selected.
    EXPECT_EQ(SelectableColumns(*first.SGrd, 1), QList<int>({16}));

    // "ΕΠΟΜΕΝΗ" orders by competition before it asks and keeps the numbers.
    ScriptedModalRunner runner([](QDialog &dialog) {
        dialog.reject();
        return dialog.result();
    });
    QTest::mouseClick(first.BtnNext, Qt::LeftButton);
    // The sort by competition (AAA, BBB, CCC) keeps the numbers given after the ΑΠ1 sort: code 9
    // keeps 3 and code 12 keeps 2.
    EXPECT_EQ(Column(first, 2), QStringList({"AAA", "BBB", "CCC"}));
    EXPECT_EQ(Column(first, 11), QStringList({"1", "3", "2"}));
    first.hide();
}

TEST_F(PointsFirstPageTest, ProposalFillsTheRowsOfItsCodesAndTicksThem)
{
    MessageRecorder messages;
    TKupstatFormaBFrm &first = FirstPage();
    WriteBlankCoupon(first.KupFileName);
    const QString path = ProposalFile("points.txt");
    // The proposal gives code 12 sign 1, and code 9 sign 2 with the extras 5, 3 and 2; code 7 is
    // absent, so its row stays empty.
    WriteBytes(path, Cp1253("12_\r\n12,1\r\n9,2,5,3,2\r\n#3 ΣΥΣΤΗΜΑ\r\n"));
    first.LoadProposalFile(path);
    const TPageRows rows = first.Rows();
    EXPECT_EQ(rows[2].mid(12, 5), QStringList({"1", "", "", "", "1"}));
    EXPECT_EQ(rows[0].mid(12, 5), QStringList({"2", "5", "3", "2", "2"}));
    EXPECT_EQ(rows[1].mid(12, 5), QStringList(5));
    EXPECT_EQ(messages.Count(), 1); // the score of the proposals

    first.ChkProt->setChecked(false);
    // Clicking the unchecked box checks it and ticks just the rows that received a proposal, here
    // rows 0 and 2.
    QTest::mouseClick(first.ChkProt, Qt::LeftButton);
    EXPECT_EQ(first.Checks, QByteArray::fromHex("010001"));
    EXPECT_EQ(Column(first, 0), QStringList({"1", "0", "1"}));

    // The tick follows column 12; column 16 alone does not count.
    TPageRows edited = first.Rows();
    // Row 0 keeps its column 12 but loses column 16, and row 1 gains only column 16; the ticks
    // stay the same because column 12 alone decides them.
    edited[0][16].clear();
    edited[1][16] = "2";
    first.SetRows(edited);
    first.ChkProtClick();
    EXPECT_EQ(first.Checks, QByteArray::fromHex("010001"));
}

} // namespace
