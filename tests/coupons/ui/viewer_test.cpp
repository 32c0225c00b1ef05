/*
 * Tests the coupon viewer (TViewEditKupFrm) and the coupon print form (TPrnKupFrm). The checks
 * cover what their grids show after a coupon is picked, what saving writes back, what a cell
 * editor accepts and what the PDF printouts hold. Coupon files are written into the coupon folder
 * in ViewerTest's SetUp or in each test. They are picked through ChooseFirstCoupon or
 * ChooseFirstUserCoupon in ScriptedModalRunners and read back with ReadKupRecords or ReadBytes.
 * Printing goes to a PDF file set on the shared Printer() and is checked by word position with
 * PdfPages and FindWords. PrnKupTest clears the output file name in TearDown so later tests print
 * normally.
 */
#include "coupons/kup_file.h"
#include "coupons/ui/list_deltia_frm.h"
#include "coupons/ui/print_range_dlg.h"
#include "coupons/ui/prn_kup_frm.h"
#include "coupons/ui/view_edit_kup_frm.h"
#include "coupons/ui/view_edit_opt_dlg.h"
#include "kup_test_files.h"
#include "platform/core/message_recorder.h"
#include "platform/core/modal_result.h"
#include "platform/core/paths.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/printer.h"
#include "platform/ui/string_grid.h"
#include "support/clipped_grid_columns.h"
#include "support/pdf_text.h"
#include "support/qstring_printer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

using namespace tav::coupons;

namespace {

const char *const kCouponName = "5_20040305_20040308.kup";

QString CouponPath(const char *name = kCouponName)
{
    return JoinPath(KouponiaFolder(), QString::fromUtf8(name));
}

void WriteCoupon(const QList<TKupRow> &rows, double from = 38051.0, double to = 38054.0, int tag = 5,
                 const char *name = kCouponName)
{
    ASSERT_TRUE(EnsureFolder(KouponiaFolder()));
    QByteArray bytes;
    for (qsizetype i = 0; i < rows.size(); ++i)
        bytes += i == 0 ? KupBytes(rows[i], from, to, tag) : KupBytes(rows[i]);
    WriteBytes(CouponPath(name), bytes);
}

TKupRow Odds(TKupRow row, const QString &odd1, const QString &oddX, const QString &odd2)
{
    row.Odd1 = odd1;
    row.OddX = oddX;
    row.Odd2 = odd2;
    return row;
}

// Chooses the first coupon of the picker with the mouse and answers the change dialog with its
// Cancel button.
ScriptedModalRunner::Script ChooseFirstCoupon()
{
    return [](QDialog &dialog) -> int {
        if (auto *picker = qobject_cast<TListDeltiaFrm *>(&dialog)) {
            const QRect line = picker->List1->visualItemRect(picker->List1->item(0));
            QTest::mouseClick(picker->List1->viewport(), Qt::LeftButton, {}, line.center());
            QTest::mouseClick(picker->BtnOK, Qt::LeftButton);
        } else if (auto *options = qobject_cast<TViewEditOptDlg *>(&dialog)) {
            // Checks what the change dialog offers for this coupon: one time choice and "0" in
            // CmbAp.
            EXPECT_EQ(options->CmbTime->count(), 1);
            EXPECT_EQ(options->CmbAp->currentText(), "0");
            QTest::mouseClick(options->BtnCancel, Qt::LeftButton);
        }
        return dialog.result();
    };
}

// Types a character as the keyboard gives it, Greek letters included.
void Type(QWidget *widget, QChar character)
{
    // The key code comes from the upper-case letter and the text from the character itself, so a
    // Greek Χ reaches the widget as its own text, not as the Latin X it looks like.
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(character.toUpper().unicode()), QString(character), {});
}

class ViewerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const QDate day(2004, 3, 5);
        // The first match's time has seconds, and its odds mix comma and dot with a blank third.
        // The other two give no time, one as a single blank, and no competition, leaving both to
        // be filled from above.
        TKupRow first = Odds(KupRow("1", day, "20:00:00", "ΑΓΓ", "Arsenal", "Leeds"), "1,50", "3.20", "");
        WriteCoupon({first, Odds(KupRow("2", day, "", "", "Chelsea", "Fulham"), "2,10", "3,00", "3,40"),
                     Odds(KupRow("3", day.addDays(1), " ", "", "Everton", "Wigan"), "1,90", "3,10", "4,00")});
    }

    MessageRecorder messages;
};

TEST_F(ViewerTest, CancelledChangesShowTimesAndOddsRewrittenAndBlankCellsFilledDown)
{
    TViewEditKupFrm &form = *ViewEditKupFrm();
    form.show();
    ScriptedModalRunner runner(ChooseFirstCoupon());
    QTest::mouseClick(form.BtnKup, Qt::LeftButton);

    const TStringGrid &grid = *form.SGrd;
    ASSERT_EQ(grid.RowCount(), 4);
    EXPECT_TRUE(form.windowTitle().startsWith("ΕΜΦΑΝΙΣΗ-ΑΛΛΑΓΕΣ KΟYΠΟΝΙΟΥ 5"));
    EXPECT_EQ(grid.Cells(0, 0), "ΚΩΔ.");
    EXPECT_EQ(grid.Cells(19, 0), "A/A");
    // Seconds dropped, teams in capitals, and 1,50 and 3.20 shown as 1,5 and 3,2; the blank third
    // odd shows as 1.
    const QStringList first{"1", "ΑΓΓ", "05/03/2004", "20:00", "ARSENAL", "LEEDS", "1,5", "3,2", "1"};
    for (int col = 0; col < first.size(); ++col)
        EXPECT_EQ(grid.Cells(col, 1), first[col]) << col;
    for (int row : {2, 3}) {
        // Both the empty and the single-space time take 20:00 from the first row, and the blank
        // competition takes ΑΓΓ.
        EXPECT_EQ(grid.Cells(3, row), "20:00");
        EXPECT_EQ(grid.Cells(1, row), "ΑΓΓ");
        // Column 19 holds the row's number.
        EXPECT_EQ(grid.Cells(19, row), QString::number(row));
    }
    EXPECT_EQ(grid.Cells(6, 2), "2,1");
    // Every title, date and time shows whole.
    EXPECT_EQ(ClippedGridColumns(grid), QStringList());
    EXPECT_TRUE(messages.Texts().isEmpty());
    form.close();
}

// A coupon's name in the coupon folder that leads to an endless device is listed like any coupon,
// but opening it reads nothing: the message names the file and says why.
TEST_F(ViewerTest, ACouponThatIsALinkToAnEndlessDeviceIsRefusedUnread)
{
    const QString link = CouponPath("9_20040312_20040315.kup");
    // A symbolic link to /dev/zero: it lists as a coupon, but reading it would never end.
    ASSERT_TRUE(QFile::link("/dev/zero", link));
    TViewEditKupFrm &form = *ViewEditKupFrm();
    form.show();
    ScriptedModalRunner runner(ChooseFirstCoupon());
    QTest::mouseClick(form.BtnKup, Qt::LeftButton);

    EXPECT_EQ(
        messages.Texts(),
        QStringList{
            QString::fromUtf8("Σφάλμα στην ανάγνωση του αρχείου %1 (δεν είναι κανονικό αρχείο)").arg(link)});
    // The grid stays empty: header plus one blank row.
    EXPECT_EQ(form.SGrd->RowCount(), 2);
    EXPECT_TRUE(form.SGrd->Cells(0, 1).isEmpty());
    form.close();
}

TEST_F(ViewerTest, SavingStoresTheFilledCellsAndKeepsRangeNumberAndRecords)
{
    TViewEditKupFrm &form = *ViewEditKupFrm();
    form.show();
    ScriptedModalRunner runner(ChooseFirstCoupon());
    QTest::mouseClick(form.BtnKup, Qt::LeftButton);
    // Answers yes to the save confirmation, the first of the two messages checked below.
    messages.QueueAnswer(mrYes);
    QTest::mouseClick(form.BtnSave, Qt::LeftButton);

    ASSERT_EQ(messages.Count(), 2);
    EXPECT_EQ(messages.Calls().at(0).caption, "ΕΠΙΒΕΒΑΙΩΣΗ");
    EXPECT_EQ(messages.Calls().at(0).defaultButton, mbNo);
    EXPECT_EQ(messages.Last().text, "Η απόθηκευση ολοκληρώθηκε.");
    const TKupReadResult read = ReadKupRecords(CouponPath());
    ASSERT_EQ(read.records.size(), 3);
    // The range and tag pass through the save unchanged, while the filled-down time and
    // competition are now in the file.
    EXPECT_EQ(read.records[0].DateFrom, 38051.0);
    EXPECT_EQ(read.records[0].DateTo, 38054.0);
    EXPECT_EQ(read.records[0].KupTag, 5);
    for (int record : {1, 2}) {
        EXPECT_EQ(read.records[record].Row.TimeText, "20:00");
        EXPECT_EQ(read.records[record].Row.Diorg, "ΑΓΓ");
        EXPECT_EQ(read.records[record].KupTag, 0);
    }
    // The odd is saved as shown, 1,5 rather than 1,50.
    EXPECT_EQ(read.records[0].Row.Odd1, "1,5");
    // The third match keeps its own date, the day after the others.
    EXPECT_EQ(read.records[2].Row.MatchDate, QDate(2004, 3, 6));
    form.close();
}

TEST_F(ViewerTest, ACellThatHoldsNoDateIsNotSavedAndTheFileStaysAsItWas)
{
    TViewEditKupFrm &form = *ViewEditKupFrm();
    form.show();
    ScriptedModalRunner runner(ChooseFirstCoupon());
    QTest::mouseClick(form.BtnKup, Qt::LeftButton);
    const QByteArray before = ReadBytes(CouponPath());
    // Row 2, column 2 is the second match's date. 31 February is no date, so the save reports an
    // error and the file bytes stay the same.
    form.SGrd->SetCell(2, 2, "31/02/2004");
    messages.QueueAnswer(mrYes);
    QTest::mouseClick(form.BtnSave, Qt::LeftButton);

    EXPECT_EQ(messages.Last().text, "Παρουσιάστηκε σφάλμα στην αποθήκευση του κουπονιού");
    EXPECT_EQ(ReadBytes(CouponPath()), before);
    form.close();
}

TEST_F(ViewerTest, TheSignColumnTakesTheLatinXAndRefusesTheGreekChi)
{
    TViewEditKupFrm &form = *ViewEditKupFrm();
    form.show();
    ScriptedModalRunner runner(ChooseFirstCoupon());
    QTest::mouseClick(form.BtnKup, Qt::LeftButton);
    TStringGrid &grid = *form.SGrd;
    // FocusCell returns false for columns that are not edited, such as the code and the row
    // number.
    EXPECT_FALSE(grid.FocusCell(0, 1)); // the code is not edited
    EXPECT_FALSE(grid.FocusCell(19, 1));
    ASSERT_TRUE(grid.FocusCell(15, 1));
    grid.setFocus();

    // At column 15 the Greek Χ opens no editor, and the Latin X does. In the editor, Χ and a are
    // then dropped and 2 is kept, giving X2.
    Type(&grid, u'Χ');
    EXPECT_EQ(grid.indexWidget(grid.currentIndex()), nullptr); // nothing typed, no editor
    Type(&grid, u'X');
    auto *editor = qobject_cast<QLineEdit *>(grid.indexWidget(grid.currentIndex()));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "X");
    for (QChar typed : {u'Χ', u'a', u'2'})
        Type(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor hands its text over once it has closed
    EXPECT_EQ(grid.Cells(15, 1), "X2");
    form.close();
}

// The printout of a coupon window: every printed column title in order, each its own words, whole
// or ended in "…", on the page and with room before the next ("ΦΙΛΟΞΕΝΟΥΜΕΝΗ" never runs into
// "ΑΠ 1"); and the row's texts whole, on the page and clear of the next.
void ExpectEveryColumnOnThePage(const QString &pdf, const QStringList &titles, const QStringList &row)
{
    // Checks only the first page. The row's texts are split into words, which must all be found
    // together as one line before LineFaults is asked about them.
    const QList<PdfPage> pages = PdfPages(pdf);
    ASSERT_GE(pages.size(), 1);
    const PdfPage &page = pages.first();
    EXPECT_EQ(TitleLineFaults(page, titles), QStringList()) << PdfText(pdf).toStdString();
    const QStringList words = WordsOf(row);
    const QList<PdfWord> line = FindLine(page, words);
    ASSERT_EQ(line.size(), words.size()) << words.join(' ').toStdString() << '\n'
                                         << PdfText(pdf).toStdString();
    EXPECT_EQ(LineFaults(page, line), QStringList());
}

// The viewer prints all its columns but the row number, however wide the screen made them.
TEST_F(ViewerTest, ThePrintoutKeepsEveryColumnOnThePage)
{
    TViewEditKupFrm &form = *ViewEditKupFrm();
    form.show();
    ScriptedModalRunner chooser(ChooseFirstCoupon());
    QTest::mouseClick(form.BtnKup, Qt::LeftButton);
    // Fills columns 15 to 18 of row 2 so the printed row has text in every column.
    form.SGrd->SetCell(15, 2, "X");
    form.SGrd->SetCell(16, 2, "3");
    form.SGrd->SetCell(17, 2, "11");
    form.SGrd->SetCell(18, 2, "7");
    QStringList titles;
    // Columns 0 to 18, leaving out the row number in column 19.
    for (int col = 0; col < 19; ++col)
        titles.append(form.SGrd->Cells(col, 0));
    ASSERT_EQ(titles.last(), "ΠΦ");
    QStringList row;
    for (int col = 0; col < 19; ++col)
        row.append(form.SGrd->Cells(col, 2));
    QTemporaryDir folder;
    const QString pdf = folder.filePath("viewer.pdf");
    // Printer() is shared, so the output name is cleared after printing and later prints do not go
    // into this temporary folder.
    Printer().SetOutputFileName(pdf);
    {
        ScriptedModalRunner runner([](QDialog &dialog) -> int {
            QTest::mouseClick(dynamic_cast<TPrintRangeDlg &>(dialog).BtnOK, Qt::LeftButton);
            return dialog.result();
        });
        QTest::mouseClick(form.BtnPrint, Qt::LeftButton);
    }
    Printer().SetOutputFileName(QString());
    ExpectEveryColumnOnThePage(pdf, titles, row);
    form.close();
}

class PrnKupTest : public testing::Test
{
protected:
    void TearDown() override { Printer().SetOutputFileName(QString()); }

    // Opens the print form on the coupon through the picker.
    TPrnKupFrm &OpenCoupon()
    {
        TPrnKupFrm &form = *PrnKupFrm();
        form.show();
        ScriptedModalRunner runner(ChooseFirstCoupon());
        QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
        return form;
    }

    // Prints with the range dialog answered through its edits; the printout goes to pdf.
    void Print(TPrnKupFrm &form, const QString &from, const QString &to, bool all = false)
    {
        Printer().SetOutputFileName(pdf);
        ScriptedModalRunner runner([&](QDialog &dialog) -> int {
            auto &range = dynamic_cast<TPrintRangeDlg &>(dialog);
            // The range dialog opens with 1 in its first edit.
            EXPECT_EQ(range.Edit1->text(), "1");
            range.Edit1->setText(from);
            range.Edit2->setText(to);
            range.ChkAll->setChecked(all);
            QTest::mouseClick(range.BtnOK, Qt::LeftButton);
            return range.result();
        });
        QTest::mouseClick(form.BtnPrint, Qt::LeftButton);
    }

    QTemporaryDir folder;
    // Declared after folder, so folder is built first and the path lies inside that temporary
    // directory.
    QString pdf = folder.filePath("coupon.pdf");
    MessageRecorder messages;
};

TEST_F(PrnKupTest, RowsComeInDateOrderAndEqualDatesKeepTheirFileOrder)
{
    // Dates out of order, with two rows on 1 April. Sorted, the 30 March row (code 3) comes first,
    // and the two 1 April rows keep file order, 2 then 4.
    const QList<QDate> days{{2004, 3, 31}, {2004, 4, 1}, {2004, 3, 30}, {2004, 4, 1}, {2004, 4, 2}};
    QList<TKupRow> rows;
    for (int i = 0; i < days.size(); ++i)
        rows.append(KupRow(QString::number(i + 1), days[i], "18:00", "ΑΓΓ", "H", "A"));
    WriteCoupon(rows, 38076.0, 38079.0);
    TPrnKupFrm &form = OpenCoupon();

    const QStringList order{"3", "1", "2", "4", "5"};
    for (int row = 1; row <= 5; ++row) {
        // Column 11 holds the number in the file, here the same as the code.
        EXPECT_EQ(form.SGrd->Cells(11, row), order[row - 1]) << row;
        EXPECT_EQ(form.SGrd->Cells(0, row), order[row - 1]) << row;
    }
    EXPECT_EQ(form.SGrd->Cells(2, 1), "30/03/2004");
    EXPECT_EQ(form.SGrd->Cells(2, 5), "02/04/2004");
    EXPECT_TRUE(form.windowTitle().startsWith("ΕΚΤΥΠΩΣΗ KΟYΠΟΝΙΟΥ 5"));
    form.close();
}

// Chooses the first of the user's coupons with the mouse, on the picker's second page.
ScriptedModalRunner::Script ChooseFirstUserCoupon()
{
    return [](QDialog &dialog) -> int {
        auto &picker = dynamic_cast<TListDeltiaFrm &>(dialog);
        QTabBar *tabs = picker.PageControl1->tabBar();
        // Clicks the second tab to reach List2 before choosing its first line.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        const QRect line = picker.List2->visualItemRect(picker.List2->item(0));
        QTest::mouseClick(picker.List2->viewport(), Qt::LeftButton, {}, line.center());
        QTest::mouseClick(picker.BtnOK, Qt::LeftButton);
        return dialog.result();
    };
}

QStringList RowTexts(const TStringGrid &grid, int row)
{
    QStringList texts;
    for (int col = 0; col < grid.ColCount(); ++col)
        texts.append(grid.Cells(col, row));
    return texts;
}

// A user coupon of 60 matches over twelve days in no order, the competition given with the first
// match only and the time with the third: the grid shows the matches by date, those of one day in
// file order, each with the competition and the time of the nearest match above it in the file
// (none for the first two) and its own number in the file. Loading and ordering write each cell at
// most twice, once as loaded and once as ordered.
TEST_F(PrnKupTest, AUserCouponOutOfDateOrderShowsByDateWithEachCellWrittenAtMostTwice)
{
    constexpr int kMatches = 60;
    const QDate first(2004, 3, 25);
    const QDate last = first.addDays(11);
    QList<TKupRow> rows;
    for (int i = 0; i < kMatches; ++i) {
        const QString number = QString::number(i + 1);
        // i * 7 % 12 puts matches 1 to 12 on days 0, 7, 2, 9, 4, 11, 6, 1, 8, 3, 10, 5 and then
        // repeats, so each of the twelve days gets five matches in no order. Only match 1 has a
        // competition and only match 3 a time.
        rows.append(KupRow(number, first.addDays(i * 7 % 12), i == 2 ? "18:30" : "", i == 0 ? "ΑΓΓ" : "",
                           "HOME" + number, "AWAY" + number));
    }
    ASSERT_TRUE(WriteUserKup(9, KupFileName("9", first, last), first, last, rows));
    QList<int> byDate(kMatches);
    // The expected order: indexes stably sorted by date, so matches of one day stay in file order.
    std::iota(byDate.begin(), byDate.end(), 0);
    std::stable_sort(byDate.begin(), byDate.end(),
                     [&](int a, int b) { return rows[a].MatchDate < rows[b].MatchDate; });

    TPrnKupFrm &form = *PrnKupFrm();
    form.show();
    // Counts the grid model's dataChanged signals during the load to bound the number of cell
    // writes.
    QSignalSpy writes(form.SGrd->model(), &QAbstractItemModel::dataChanged);
    {
        ScriptedModalRunner runner(ChooseFirstUserCoupon());
        QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    }

    ASSERT_EQ(form.SGrd->RowCount(), kMatches + 1);
    for (int row = 1; row <= kMatches; ++row) {
        const int match = byDate[row - 1];
        const TKupRow &values = rows[match];
        const QString day = values.MatchDate.toString("dd/MM/yyyy");
        const QStringList texts = RowTexts(*form.SGrd, row);
        // Matches 1 and 2 come before the timed match 3 in the file, so they have no time to take;
        // all rows take ΑΓΓ from match 1.
        const QString time = match < 2 ? "" : "18:30";
        EXPECT_EQ(texts.mid(0, 6), QStringList({values.Code, "ΑΓΓ", day, time, values.Home, values.Away}))
            << row;
        // Blank odds show 1, no score or sign yet, then the number in the file.
        EXPECT_EQ(texts.mid(6), QStringList({"1", "1", "1", "", "", QString::number(match + 1)})) << row;
    }
    EXPECT_EQ(form.SGrd->Cells(2, 1), "25/03/2004");
    EXPECT_EQ(form.SGrd->Cells(2, kMatches), "05/04/2004");
    // With the 12 columns the row checks expect and 61 rows, the bound is 2 × 12 × 61 = 1464
    // signals.
    EXPECT_LE(writes.count(), 2 * form.SGrd->ColCount() * (kMatches + 1));
    form.close();
}

// A coupon of 70 matches of one day, the teams named by their row.
void WriteLongCoupon()
{
    QList<TKupRow> rows;
    for (int i = 1; i <= 70; ++i) {
        // Two-digit numbers, so HOME05 is never found inside HOME50 when the text is searched.
        const QString number = QStringLiteral("%1").arg(i, 2, 10, QChar('0'));
        rows.append(KupRow(number, QDate(2004, 3, 5), "18:00", "ΑΓΓ", "HOME" + number, "AWAY" + number));
    }
    WriteCoupon(rows);
}

TEST_F(PrnKupTest, ARangePrintsItsRowsOnlyWithColumnsAsWideAsOnScreenAndRowsAFifthOfAnInchApart)
{
    WriteLongCoupon();
    TPrnKupFrm &form = OpenCoupon();
    Print(form, "5", "8");

    const QList<PdfPage> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    const QString text = PdfText(pdf);
    for (int row = 1; row <= 70; ++row) {
        const QString home = QStringLiteral("HOME%1").arg(row, 2, 10, QChar('0'));
        // Only rows 5 to 8 are printed, and all of them fit on one page.
        EXPECT_EQ(text.contains(home), row >= 5 && row <= 8) << row;
    }
    const PdfPage &page = pages[0];
    const qsizetype home5 = FindWords(page, {"HOME05"});
    const qsizetype away5 = FindWords(page, {"AWAY05"});
    const qsizetype home6 = FindWords(page, {"HOME06"});
    ASSERT_GE(home5, 0);
    ASSERT_GE(away5, 0);
    ASSERT_GE(home6, 0);
    const double inch = 72.0;
    // The home team's column: 120 pixels on the screen, 1,2 inch on paper.
    EXPECT_NEAR(page.Words[away5].Box.left() - page.Words[home5].Box.left(), 1.2 * inch, 1.0);
    // 0.2 inch is 14.4 points between the tops of consecutive rows.
    EXPECT_NEAR(page.Words[home6].Box.top() - page.Words[home5].Box.top(), 0.2 * inch, 0.5);
    form.close();
}

// The print form prints all its columns but the row number, however wide the screen made them.
TEST_F(PrnKupTest, ThePrintoutKeepsEveryColumnOnThePage)
{
    WriteLongCoupon();
    TPrnKupFrm &form = OpenCoupon();
    Print(form, "1", "3");
    QStringList titles;
    QStringList row;
    for (int col = 0; col < 11; ++col) {
        titles.append(form.SGrd->Cells(col, 0));
        row.append(form.SGrd->Cells(col, 2));
    }
    ASSERT_EQ(titles.last(), "ΣΗΜΕΙΟ");
    ExpectEveryColumnOnThePage(pdf, titles, row);
    form.close();
}

TEST_F(PrnKupTest, EveryPageStartsWithTheHead)
{
    WriteLongCoupon();
    TPrnKupFrm &form = OpenCoupon();
    // Empty edits with ChkAll ticked print all 70 rows, which take more than one page.
    Print(form, "", "", true);

    const QList<PdfPage> pages = PdfPages(pdf);
    ASSERT_GE(pages.size(), 2);
    for (const PdfPage &page : pages) {
        EXPECT_GE(FindWords(page, {"ΕΚΤΥΠΩΣΗ", "KΟYΠΟΝΙΟΥ"}), 0);
        EXPECT_GE(FindWords(page, {"ΚΩΔ.", "ΔΙΟΡ"}), 0);
    }
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("HOME01"));
    EXPECT_TRUE(text.contains("HOME70"));
    form.close();
}

TEST_F(PrnKupTest, ARangeThatIsNoNumberShowsTheConversionMessageAndPrintsNothing)
{
    WriteLongCoupon();
    TPrnKupFrm &form = OpenCoupon();
    Print(form, "", "8");

    // An empty from-edit gives the integer conversion message quoting the empty text, and no PDF
    // file is made.
    EXPECT_EQ(messages.Last().text, "'' δεν είναι έγκυρος ακέραιος");
    EXPECT_FALSE(QFile::exists(pdf));
    form.close();
}

TEST_F(ViewerTest, ThePrintoutShowsTheGridAsCorrected)
{
    TViewEditKupFrm &form = *ViewEditKupFrm();
    form.show();
    ScriptedModalRunner chooser(ChooseFirstCoupon());
    QTest::mouseClick(form.BtnKup, Qt::LeftButton);
    QTemporaryDir folder;
    const QString pdf = folder.filePath("viewer.pdf");
    Printer().SetOutputFileName(pdf);
    {
        ScriptedModalRunner runner([](QDialog &dialog) -> int {
            auto &range = dynamic_cast<TPrintRangeDlg &>(dialog);
            // The second edit opens at 4 here, the grid's row count: the header and three matches.
            EXPECT_EQ(range.Edit2->text(), "4");
            QTest::mouseClick(range.BtnOK, Qt::LeftButton);
            return range.result();
        });
        QTest::mouseClick(form.BtnPrint, Qt::LeftButton);
    }
    Printer().SetOutputFileName(QString());
    const QString text = PdfText(pdf);
    // The names appear in capitals as the grid corrected them, along with the window's heading.
    EXPECT_TRUE(text.contains("ARSENAL"));
    EXPECT_TRUE(text.contains("EVERTON"));
    EXPECT_TRUE(text.contains("ΕΜΦΑΝΙΣΗ-ΑΛΛΑΓΕΣ"));
    form.close();
}

} // namespace
