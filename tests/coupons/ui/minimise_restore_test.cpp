// Minimising a coupon window and bringing it back is no new opening: the grid, the coupon file it
// saves and the filters it restores stay as they were.

#include "betbrain_fixture.h"
#include "coupons/kup_file.h"
#include "coupons/ui/betbrain_frm.h"
#include "coupons/ui/list_deltia_frm.h"
#include "coupons/ui/prn_kup_frm.h"
#include "coupons/ui/view_edit_kup_frm.h"
#include "coupons/ui/view_edit_opt_dlg.h"
#include "kup_test_files.h"
#include "platform/core/message_recorder.h"
#include "platform/core/modal_result.h"
#include "platform/core/paths.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/string_grid.h"
#include "support/window_frame.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace tav::coupons;

namespace {

// Checks that minimising and restoring three coupon windows, the viewer, the printout form and the
// odds comparison, leaves each grid cell for cell as it was. Each test opens the coupon written in
// SetUp through the picker, with ChooseTheCoupon answering the modal dialogs. It snapshots the
// grid with GridCells, calls MinimiseAndRestore and compares. The viewer also saves before and
// after the restore and compares the file bytes. The odds comparison also checks that the team
// filter it found is back after BitBtn3 is clicked.
const char *const kMinimisedCoupon = "7_20040305_20040308.kup";

QString MinimisedCouponPath()
{
    return JoinPath(KouponiaFolder(), QString::fromUtf8(kMinimisedCoupon));
}

// Writes a two-match coupon into the coupon folder. Only the first record is given the range
// values and tag 7, the same tag as in the file name. ASSERT_TRUE returns from this function
// alone, so a folder that cannot be made stops the write while SetUp goes on.
void WriteMinimisedCoupon()
{
    ASSERT_TRUE(EnsureFolder(KouponiaFolder()));
    const QDate day(2004, 3, 5);
    TKupRow first = KupRow("1", day, "20:00", "ΑΓΓ", "Arsenal", "Leeds");
    first.Odd1 = "1,50";
    first.OddX = "3,20";
    first.Odd2 = "5,00";
    const TKupRow second = KupRow("2", day.addDays(1), "18:00", "ΑΓΓ", "Chelsea", "Fulham");
    WriteBytes(MinimisedCouponPath(), KupBytes(first, 38051.0, 38054.0, 7) + KupBytes(second));
}

// The picker takes the first coupon by the mouse; the change dialog is cancelled.
int ChooseTheCoupon(QDialog &dialog)
{
    // Clicks the centre of the first list row so the choice comes from a real mouse event, then
    // OK. Any other dialog type falls through, and its current result is returned.
    if (auto *picker = qobject_cast<TListDeltiaFrm *>(&dialog)) {
        const QRect line = picker->List1->visualItemRect(picker->List1->item(0));
        QTest::mouseClick(picker->List1->viewport(), Qt::LeftButton, {}, line.center());
        QTest::mouseClick(picker->BtnOK, Qt::LeftButton);
    } else if (auto *options = qobject_cast<TViewEditOptDlg *>(&dialog)) {
        QTest::mouseClick(options->BtnCancel, Qt::LeftButton);
    }
    return dialog.result();
}

// Flattens the grid row by row, header row included, so a lost, added or changed cell shows as a
// difference between two snapshots.
QStringList GridCells(const TStringGrid &grid)
{
    QStringList cells;
    for (int row = 0; row < grid.RowCount(); ++row)
        for (int col = 0; col < grid.ColCount(); ++col)
            cells.append(grid.Cells(col, row));
    return cells;
}

class CouponMinimiseTest : public BetBrainTest
{
protected:
    void SetUp() override
    {
        BetBrainTest::SetUp();
        WriteMinimisedCoupon();
    }

    // Records message boxes and serves queued answers; each save below is preceded by a queued
    // mrYes that answers its confirmation.
    MessageRecorder messages;
};

TEST_F(CouponMinimiseTest, TheViewerKeepsItsRowsAndSavesTheSameCouponAfterARestore)
{
    TViewEditKupFrm &form = *ViewEditKupFrm();
    form.show();
    {
        // Scoped so the runner answers only the dialogs opened by this click.
        ScriptedModalRunner runner(ChooseTheCoupon);
        QTest::mouseClick(form.BtnKup, Qt::LeftButton);
    }
    // Column 4 of row 1 holds the first match's home team, shown in capitals.
    ASSERT_EQ(form.SGrd->Cells(4, 1), "ARSENAL");
    messages.QueueAnswer(mrYes);
    QTest::mouseClick(form.BtnSave, Qt::LeftButton);
    // The file as the first save wrote it is the reference for the save after the restore.
    const QByteArray saved = ReadBytes(MinimisedCouponPath());
    const QStringList shown = GridCells(*form.SGrd);

    MinimiseAndRestore(form);

    EXPECT_EQ(GridCells(*form.SGrd), shown);
    messages.QueueAnswer(mrYes);
    QTest::mouseClick(form.BtnSave, Qt::LeftButton);
    EXPECT_EQ(ReadBytes(MinimisedCouponPath()), saved);
    form.close();
}

TEST_F(CouponMinimiseTest, ThePrintoutKeepsItsRowsAfterARestore)
{
    TPrnKupFrm &form = *PrnKupFrm();
    form.show();
    {
        ScriptedModalRunner runner(ChooseTheCoupon);
        QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    }
    // A header row plus the coupon's two matches.
    ASSERT_EQ(form.SGrd->RowCount(), 3);
    const QStringList shown = GridCells(*form.SGrd);

    MinimiseAndRestore(form);

    EXPECT_EQ(GridCells(*form.SGrd), shown);
    form.close();
}

TEST_F(CouponMinimiseTest, TheOddsComparisonKeepsItsGridAndGivesBackTheTeamFilterItFound)
{
    TTavrolinDM &dm = Dm();
    // The filter is set before the form exists; after BitBtn3 the test expects the form to have
    // handed this same filter back.
    dm.Omades.Open();
    dm.Omades.SetFilter("KratosNo = 3");
    dm.Omades.SetFiltered(true);
    TBETBRAINFrm *form = CreateBETBRAINFrm();
    form->show();
    {
        ScriptedModalRunner runner(ChooseTheCoupon);
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    }
    ASSERT_EQ(form->SGrd->RowCount(), 3);
    const QStringList shown = GridCells(*form->SGrd);

    MinimiseAndRestore(*form);

    EXPECT_EQ(GridCells(*form->SGrd), shown);
    QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
    EXPECT_EQ(dm.Omades.Filter(), "KratosNo = 3");
}

} // namespace
