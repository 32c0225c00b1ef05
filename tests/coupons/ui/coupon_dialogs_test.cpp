/*
 * Tests the coupon picker, season and filter dialogs that lead up to filtering a coupon, using
 * coupon files written into the program's folders and reference data entered by the fixture.
 * ScriptedModalRunner plays each modal dialog: it reads what the dialog shows, clicks its buttons
 * and returns the dialog's own result. The picker, season and filter steps run in that order, and
 * the test hands the picker's file name and the chosen seasons to the filter.
 */
#include "controls/styled/sty_button.h"
#include "controls/styled/sty_image_lists.h"
#include "coupons/kup_file.h"
#include "coupons/ui/filter_kup_frm.h"
#include "coupons/ui/list_deltia_frm.h"
#include "coupons/ui/list_deltia_k_frm.h"
#include "coupons/ui/sel_period_frm.h"
#include "kup_test_files.h"
#include "platform/core/message_recorder.h"
#include "platform/core/paths.h"
#include "platform/ui/modal_runner.h"
#include "support/data_module_test_base.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace tav::coupons;

namespace {

const char *const kChooseCoupon = "Παρακαλώ επιλέξτε ένα κουπόνι!";
const char *const kChooseSeason = "Πρέπει να επιλέξετε μία περίοδο!";

// Creates the folder if needed; with no bytes given the coupon file is empty and only its name
// matters.
void Touch(const QString &folder, const QString &name, const QByteArray &bytes = {})
{
    ASSERT_TRUE(EnsureFolder(folder));
    WriteBytes(JoinPath(folder, name), bytes);
}

// Clicks a list line through the mouse, as the user chooses a coupon or a season.
void ClickLine(QListWidget *list, int row)
{
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// Clicks a check list's box of the line.
void ToggleLine(QListWidget *list, int row)
{
    QListWidgetItem *item = list->item(row);
    // Flips the check state directly rather than sending a mouse click.
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

class CouponDialogsTest : public ProgramDataModuleTest
{
protected:
    void SetUp() override
    {
        ProgramDataModuleTest::SetUp();
        const int country = AddCountry("Αγγλία");
        const int premier = AddCouponCategory("Πρέμιερ", country, "ΑΓΓ");
        AddCompetition(premier, "2002-03", 20);
        // Only the newer competition's id is kept, to compare with the filter's checked list.
        newest_ = AddCompetition(premier, "2004-05", 20);
        AddSeason("2003-04");
        const QDate day(2004, 3, 5);
        Touch(KouponiaFolder(), "12_20040301_20040304.kup");
        // Coupon 13 holds rows with codes 3 and 47, which the filter later offers as its code
        // range.
        Touch(KouponiaFolder(), "13_20040305_20040308.kup",
              KupBytes(KupRow("3", day, "", "ΑΓΓ", "", ""), 38051.0, 38054.0, 13) +
                  KupBytes(KupRow("47", day, "", "ΑΓΓ", "", "")));
        messages_.Clear(); // the confirmations of entering the reference data
    }

    int newest_ = 0;
    MessageRecorder messages_;
};

TEST_F(CouponDialogsTest, PickerThenSeasonsThenFilter)
{
    QStringList shownLines;
    int emptyOkRuns = 0;
    ScriptedModalRunner runner([&](QDialog &dialog) -> int {
        if (auto *picker = qobject_cast<TListDeltiaKFrm *>(&dialog)) {
            for (int row = 0; row < picker->List1->count(); ++row)
                shownLines.append(picker->List1->item(row)->text());
            // OK with no line chosen shows kChooseCoupon and leaves the picker open; emptyOkRuns
            // counts that it stayed visible.
            QTest::mouseClick(picker->BBtnOK, Qt::LeftButton);
            emptyOkRuns += picker->isVisible() ? 1 : 0;
            // The first line is coupon 13, since the list shows the higher number first.
            ClickLine(picker->List1, 0);
            QTest::mouseClick(picker->BBtnOK, Qt::LeftButton);
            return dialog.result();
        }
        if (auto *seasons = qobject_cast<TSelPeriodFrm *>(&dialog)) {
            EXPECT_EQ(seasons->PeriodCombo->count(), 3);
            EXPECT_EQ(seasons->PeriodCombo->item(1)->checkState(), Qt::Checked);
            EXPECT_EQ(seasons->PeriodCombo->item(2)->checkState(), Qt::Unchecked);
            ToggleLine(seasons->PeriodCombo, 1);
            QTest::mouseClick(seasons->BBtnOK, Qt::LeftButton);
            return dialog.result();
        }
        auto *filter = qobject_cast<TFilterKupFrm *>(&dialog);
        EXPECT_NE(filter, nullptr);
        QTest::mouseClick(filter->BBtnOK, Qt::LeftButton);
        return dialog.result();
    });

    ASSERT_EQ(RunModal(*ListDeltiaKFrm()), mrOk);
    EXPECT_EQ(shownLines, QStringList({"13  Παρασκευή 05/03/2004 έως Δευτέρα 08/03/2004",
                                       "12  Δευτέρα 01/03/2004 έως Πέμπτη 04/03/2004"}));
    EXPECT_EQ(emptyOkRuns, 1);
    EXPECT_EQ(messages_.Texts(), QStringList{kChooseCoupon});
    EXPECT_EQ(ListDeltiaKFrm()->KupFileName, "13_20040305_20040308.kup");
    EXPECT_EQ(ListDeltiaKFrm()->KupDir, KouponiaFolder() + '/');
    EXPECT_EQ(ListDeltiaKFrm()->KupDateFrom.date(), QDate(2004, 3, 5));
    EXPECT_EQ(ListDeltiaKFrm()->KupDateTo.date(), QDate(2004, 3, 8));

    ASSERT_EQ(RunModal(*SelPeriodFrm()), mrOk);
    EXPECT_EQ(SelPeriodFrm()->Periods, QStringList{"2004-05"});

    TFilterKupFrm &filter = *FilterKupFrm();
    // The picker's current page tells the filter whether the file came from the user's own
    // coupons.
    filter.FromMyKouponia = ListDeltiaKFrm()->PageControl1->currentIndex() == 1;
    filter.KupFileName = ListDeltiaKFrm()->KupFileName;
    filter.Periods = SelPeriodFrm()->Periods;
    ASSERT_EQ(RunModal(filter), mrOk);
    EXPECT_EQ(filter.EdtKvdApo->text(), "3");
    EXPECT_EQ(filter.EdtKvdEos->text(), "47");
    EXPECT_EQ(filter.DateFrom->date(), QDate(2004, 3, 5));
    ASSERT_EQ(filter.ChkLstDior->count(), 1);
    EXPECT_EQ(filter.ChkLstDior->item(0)->text(), "Πρέμιερ");
    EXPECT_EQ(filter.CheckedDiorg(), QList<int>{newest_});
    const QStringList odds{filter.EdtAp1From->text(), filter.EdtApXFrom->text(), filter.EdtAp2From->text(),
                           filter.EdtAp1To->text(),   filter.EdtApXTo->text(),   filter.EdtAp2To->text()};
    // The odds edits start at these defaults.
    EXPECT_EQ(odds, QStringList({"1,01", "1,00", "1,00", "30", "30", "30"}));

    // Clicking ChkAll leaves no competition checked.
    filter.ChkAll->click();
    EXPECT_TRUE(filter.CheckedDiorg().isEmpty());
}

// Unchecking both lines and pressing OK twice shows the message twice and keeps the dialog open;
// BitBtn1 then closes it with cancel.
TEST_F(CouponDialogsTest, NoSeasonCheckedKeepsTheFormOpenEveryTime)
{
    ScriptedModalRunner runner([&](QDialog &dialog) -> int {
        auto &seasons = static_cast<TSelPeriodFrm &>(dialog);
        for (int row = 0; row < 2; ++row)
            ToggleLine(seasons.PeriodCombo, row);
        QTest::mouseClick(seasons.BBtnOK, Qt::LeftButton);
        QTest::mouseClick(seasons.BBtnOK, Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        QTest::mouseClick(seasons.BitBtn1, Qt::LeftButton);
        return dialog.result();
    });
    EXPECT_EQ(RunModal(*SelPeriodFrm()), mrCancel);
    EXPECT_EQ(messages_.Texts(), QStringList({kChooseSeason, kChooseSeason}));
}

TEST(CouponPicker, UserCouponsKeepTheirRealFileName)
{
    MessageRecorder messages;
    Touch(MyKouponiaFolder(), "007_20040301_20040304.kup");
    Touch(KouponiaFolder(), "12_20040301_20040304.kup");
    Touch(KouponiaFolder(), "112_20040301_20040304.kup");
    Touch(KouponiaFolder(), "x_20040301_20040304.kup");
    TListDeltiaFrm picker;
    ScriptedModalRunner runner([&](QDialog &) -> int {
        EXPECT_EQ(picker.List1->count(), 2);
        ClickLine(picker.List1, 1);
        QTest::mouseDClick(picker.List1->viewport(), Qt::LeftButton, {},
                           picker.List1->visualItemRect(picker.List1->item(1)).center());
        return picker.result();
    });
    ASSERT_EQ(RunModal(picker), mrOk);
    EXPECT_EQ(picker.KupFileName, "12_20040301_20040304.kup");

    picker.PageControl1->setCurrentIndex(1);
    ASSERT_EQ(picker.List2->count(), 1);
    EXPECT_TRUE(picker.List2->item(0)->text().startsWith("7  "));
    picker.List2->setCurrentRow(0);
    // Called directly, with no modal run, to take the chosen path from the second page.
    picker.BtnOKClick();
    EXPECT_EQ(picker.KupFilePath, JoinPath(MyKouponiaFolder(), "007_20040301_20040304.kup"));
    EXPECT_TRUE(messages.Texts().isEmpty());
}

// Without any coupon file the picker tells where the files belong and how they arrive, on each
// page and again at OK, instead of asking for a choice that cannot be made.
TEST(CouponPicker, EmptyPagesNameTheirFolderAndHowCouponsArrive)
{
    MessageRecorder messages;
    TListDeltiaFrm picker;
    QStringList notes;
    ScriptedModalRunner runner([&](QDialog &) -> int {
        EXPECT_EQ(picker.List1->count(), 0);
        EXPECT_TRUE(picker.EmptyNote1->isVisible());
        QTest::mouseClick(picker.BtnOK, Qt::LeftButton);
        EXPECT_TRUE(picker.isVisible());
        QTabBar *tabs = picker.PageControl1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        EXPECT_TRUE(picker.EmptyNote2->isVisible());
        notes = {picker.EmptyNote1->text(), picker.EmptyNote2->text()};
        QTest::keyClick(&picker, Qt::Key_Escape);
        return picker.result();
    });
    EXPECT_EQ(RunModal(picker), mrCancel);
    ASSERT_EQ(notes.size(), 2);
    EXPECT_TRUE(notes[0].contains(QDir::toNativeSeparators(KouponiaFolder())));
    EXPECT_TRUE(notes[0].contains("Λήψη Κουπονιών από Internet"));
    EXPECT_TRUE(notes[0].contains("Αντιγραφή από Δισκέτα"));
    EXPECT_TRUE(notes[1].contains(QDir::toNativeSeparators(MyKouponiaFolder())));
    EXPECT_TRUE(notes[1].contains("Κουπόνια Χρήστη"));
    EXPECT_EQ(messages.Texts(), QStringList{notes[0]});
}

// A page that has coupon files shows no note.
TEST(CouponPicker, FilledPageHidesTheNote)
{
    Touch(KouponiaFolder(), "12_20040301_20040304.kup");
    TListDeltiaKFrm picker;
    picker.PageControl1->setCurrentIndex(0);
    picker.show();
    EXPECT_EQ(picker.List1->count(), 1);
    EXPECT_FALSE(picker.EmptyNote1->isVisible());
    picker.hide();
}

// Each case types the text, deletes the last kept character and types it again, so an edit must
// both refuse the wrong keys and accept the right one after a backspace. For EdtKvdApo, "1a2,."
// keeps "12"; the odds edits take a comma but drop a dot, so "2.5" becomes "25".
TEST(FilterKeys, EachEditTakesOnlyItsKeys)
{
    TFilterKupFrm filter;
    struct TCase
    {
        QLineEdit *edit;
        QString typed;
        QString kept;
    };
    const TCase cases[] = {
        {filter.EdtKvdApo, "1a2,.", "12"},   {filter.EdtKvdEos, "x9", "9"},
        {filter.EdtAp1From, "1,5.a", "1,5"}, {filter.EdtApXTo, "2.5", "25"},
        {filter.EdtAp2To, "b3,", "3,"},
    };
    for (const TCase &c : cases) {
        c.edit->clear();
        QTest::keyClicks(c.edit, c.typed);
        QTest::keyClick(c.edit, Qt::Key_Backspace);
        QTest::keyClicks(c.edit, c.kept.right(1));
        EXPECT_EQ(c.edit->text(), c.kept) << c.typed.toStdString();
    }
}

} // namespace
