/*
 * Tests the user coupon form on UserKupTest's database: date presets by weekday, listing the
 * checked leagues' matches into the grid, sorting by a header click, unchecking rows, and saving
 * checked rows to a coupon file while storing typed codes and odds. Each test gets a new form
 * whose Today is pinned to 1 March 2004, with messages recorded and prompts answered from the
 * recorder's queue. A second fixture checks that the odds estimate walks the query it is given and
 * skips what that query's record filter hides.
 */
#include "coupons/ui/make_user_kup_frm.h"

#include "controls/styled/sty_group_box.h"
#include "coupons/kup_file.h"
#include "operations/match_odds.h"
#include "platform/core/message_recorder.h"
#include "platform/core/paths.h"
#include "platform/ui/string_grid.h"
#include "support/qstring_printer.h"
#include "user_kup_fixture.h"

#include <QDateEdit>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace tav::coupons;

namespace {

// The file a save numbered 12 writes for 1 to 4 March 2004.
const QString kKupName = QStringLiteral("12_20040301_20040304.kup");

class MakeUserKupFrmTest : public UserKupTest
{
protected:
    void SetUp() override
    {
        UserKupTest::SetUp();
        form = std::make_unique<TMakeUserKupFrm>();
        // Today is pinned before show so the date presets never depend on the clock.
        form->Today = [] { return QDate(2004, 3, 1); };
        form->show();
    }

    void TearDown() override
    {
        // The form is destroyed before the fixture's own teardown runs.
        form.reset();
        UserKupTest::TearDown();
    }

    // Checks the first league in the current season and lists 1-4 March 2004 by the button.
    void MakeFirstLeague()
    {
        form->DiorgListBox->item(0)->setCheckState(Qt::Checked);
        form->DateFrom->setDate(QDate(2004, 3, 1));
        form->DateTo->setDate(QDate(2004, 3, 4));
        QTest::mouseClick(form->BBtnMake, Qt::LeftButton);
    }

    void ClickCell(int col, int row)
    {
        // Clicks the centre of the cell, in the grid viewport's coordinates.
        const TRect rect = form->SGrd->CellRect(col, row);
        QTest::mouseClick(form->SGrd->viewport(), Qt::LeftButton, {},
                          QPoint(rect.Left + rect.Width() / 2, rect.Top + rect.Height() / 2));
    }

    QString KupPath() const { return JoinPath(MyKouponiaFolder(), kKupName); }

    MessageRecorder messages;
    std::unique_ptr<TMakeUserKupFrm> form;
};

TEST_F(MakeUserKupFrmTest, ShowingPresetsTheDaysByTheWeekday)
{
    EXPECT_EQ(form->windowTitle(), "Κουπόνια Χρήστη");
    EXPECT_EQ(form->StyGroupBox1->Caption(), "Π Α Ρ Α Μ Ε Τ Ρ Ο Ι");
    // 1 March 2004 was a Monday.
    const struct
    {
        int day;
        int from;
        int to;
    } cases[] = {{1, -3, 0}, {2, 0, 2}, {3, -1, 1}, {4, -2, 0}, {5, 0, 3}, {6, -1, 2}, {7, -2, 1}};
    for (const auto &c : cases) {
        const QDate today(2004, 3, c.day);
        form->Today = [today] { return today; };
        form->FormShow();
        EXPECT_EQ(form->DateFrom->date(), today.addDays(c.from)) << c.day;
        EXPECT_EQ(form->DateTo->date(), today.addDays(c.to)) << c.day;
    }
    ASSERT_EQ(form->PeriodCombo->count(), 2);
    EXPECT_EQ(form->PeriodCombo->item(0)->text(), "2003-04");
    EXPECT_EQ(form->PeriodCombo->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(form->DiorgListBox->item(0)->checkState(), Qt::Unchecked);
    // Before any listing the grid holds the title row and one more row.
    EXPECT_EQ(form->SGrd->RowCount(), 2);
    EXPECT_EQ(form->SGrd->Cells(1, 0), "ΚΩΔ OΠΑΠ");
}

TEST_F(MakeUserKupFrmTest, NoCategoryListsNoMatch)
{
    QTest::mouseClick(form->BBtnMake, Qt::LeftButton);
    // With no league checked the grid shrinks to its title row.
    EXPECT_EQ(form->SGrd->RowCount(), 1);
}

TEST_F(MakeUserKupFrmTest, SavingWritesTheCouponAndTheCheckedMatchesAfterASort)
{
    messages.Clear();
    MakeFirstLeague();
    ASSERT_EQ(form->SGrd->RowCount(), 4);
    EXPECT_EQ(form->SGrd->Cells(3, 1), "17:00:00");
    EXPECT_EQ(form->SGrd->Cells(9, 1), "2,75");
    EXPECT_EQ(form->SGrd->Cells(10, 1), "2,65");
    EXPECT_EQ(form->SGrd->Cells(11, 1), "2,75");
    EXPECT_EQ(form->SGrd->Cells(9, 2), "1,85");
    // Typed codes for the first two listed matches; row 2 is the played one.
    form->SGrd->SetCell(1, 1, "21");
    form->SGrd->SetCell(1, 2, "22");
    // Column 0 holds the check mark; clicking it turns it to "0", which keeps the row out of the
    // file.
    ClickCell(0, 2); // the played match stays out
    EXPECT_EQ(form->SGrd->Cells(0, 2), "0");
    ClickCell(5, 0); // by home team: Άρης, Βέροια, Γιάννινα
    ASSERT_EQ(form->SGrd->Cells(5, 2), "Βέροια");
    // The header click moved rows whole: Βέροια comes with its own code 7 and the unchecked played
    // match moved to row 3.
    EXPECT_EQ(form->SGrd->Cells(1, 2), "7");
    EXPECT_EQ(form->SGrd->Cells(0, 3), "0");

    messages.QueueInput("12");
    QTest::mouseClick(form->BBtnSave, Qt::LeftButton);

    ASSERT_TRUE(QFileInfo::exists(KupPath()));
    const TKupReadResult read = ReadKupRecords(KupPath());
    ASSERT_EQ(read.records.size(), 2);
    EXPECT_EQ(read.records[0].KupTag, 12);
    EXPECT_EQ(read.records[0].Row.Code, "21");
    EXPECT_EQ(read.records[1].Row.Code, "7");
    // The grid shows odds with a comma and they are stored with a dot, "2,75" becoming "2.75"; the
    // code 22 typed on the unchecked played match is not stored.
    EXPECT_EQ(Stored(noTime), QStringList({"21", "2.75", "2.65", "2.75"}));
    EXPECT_EQ(Stored(played), QStringList({"", "1.85", "3.2", "4"}));
    EXPECT_EQ(Stored(coded), QStringList({"7", "2.5", "3.2", "4"}));
}

TEST_F(MakeUserKupFrmTest, BadRowOrNumberChangesNothing)
{
    messages.Clear();
    MakeFirstLeague();
    form->SGrd->SetCell(1, 1, "21");
    form->SGrd->SetCell(1, 2, "22");
    form->SGrd->SetCell(9, 2, "1.8.5");
    QTest::mouseClick(form->BBtnSave, Qt::LeftButton);
    // A malformed odd stops the save with one message naming the match's code, before any number
    // is asked for.
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().text, "Οι αποδόσεις του αγώνα με κωδικό 22 πρέπει να είναι αριθμοί.");

    form->SGrd->SetCell(9, 2, "1,9");
    messages.Clear();
    messages.QueueInput("12a");
    QTest::mouseClick(form->BBtnSave, Qt::LeftButton);
    // "12a" is not taken as a number: only the prompt is recorded, and no file or odds are
    // written.
    EXPECT_EQ(messages.Count(), 1); // the prompt only

    EXPECT_FALSE(QFileInfo::exists(KupPath()));
    EXPECT_EQ(Stored(noTime), QStringList({"", "", "", ""}));
    EXPECT_EQ(Stored(played), QStringList({"", "1.85", "3.2", "4"}));
}

TEST_F(MakeUserKupFrmTest, TheGridShowsWhatItsDataAwareQueryShows)
{
    ASSERT_EQ(form->QryGridSource.DataSet(), &form->QryGrid);
    // A record filter on the window's query keeps the played match only; the odds of the others
    // would otherwise have been estimated through the window's odds query.
    form->QryGrid.SetOnFilter(
        [](TdqQuery &query, bool &accept) { accept = !query.FieldByName("TelGGoals").IsNull(); });
    MakeFirstLeague();
    ASSERT_EQ(form->SGrd->RowCount(), 2);
    EXPECT_EQ(form->SGrd->Cells(5, 1), "Γιάννινα");
    EXPECT_EQ(form->SGrd->Cells(7, 1), " 2- 1");
    // With only the played match listed, the odds query is never opened.
    EXPECT_FALSE(form->QryOdds.Active());

    form->QryGrid.SetOnFilter({});
    QTest::mouseClick(form->BBtnMake, Qt::LeftButton);
    EXPECT_EQ(form->SGrd->RowCount(), 4);
    // Without the filter all three matches come back; column 8 of the last row is empty.
    EXPECT_EQ(form->SGrd->Cells(8, 3), "");
}

// Storing the fixture's competitions asks its questions of the message recorder.
class UserKupOddsQueryTest : public UserKupTest
{
protected:
    MessageRecorder messages;
};

TEST_F(UserKupOddsQueryTest, TheOddsEstimateWalksTheQueryItIsGiven)
{
    using tav::operations::EstimateMatchOdds;
    using tav::operations::TMatchEstimate;
    const auto odds = [](const TMatchEstimate &e) { return QStringList{e.Odd1Text, e.OddXText, e.Odd2Text}; };
    // The home side won its one home match 2-1, which the away side lost away.
    const QDate day(2004, 3, 5);
    TdqQuery query;
    query.SetDatabase(&Dm().TavrolinDb);
    // The estimate given a bare query must match the one given the data module, and must leave the
    // query closed.
    const TMatchEstimate e = EstimateMatchOdds(query, entries[2], entries[3], day);
    EXPECT_EQ(odds(e), odds(EstimateMatchOdds(Dm(), entries[2], entries[3], day)));
    EXPECT_EQ(QList<int>({e.N1, e.NX, e.N2}), QList<int>({3, 2, 1}));
    EXPECT_FALSE(query.Active());

    // What the query's record filter hides is not counted.
    query.SetOnFilter([](TdqQuery &, bool &accept) { accept = false; });
    // A filter that hides every record leaves no match counted, and these odds come out.
    EXPECT_EQ(odds(EstimateMatchOdds(query, entries[2], entries[3], day)),
              QStringList({"2,75", "2,65", "2,75"}));
}

} // namespace
