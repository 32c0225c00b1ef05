#include "couponstats/over_under_analysis.h"
#include "couponstats/over_under_columns.h"
#include "couponstats/ui/kupstat_forma_o_frm.h"
#include "couponstats/ui/kupstat_next_forma_o_frm.h"
#include "couponstats/ui/stat_options_forma_b_frm.h"

#include "coupons/proposal_file.h"
#include "coupons/ui/filter_kup_frm.h"
#include "coupons/ui/list_deltia_k_frm.h"
#include "coupons/ui/print_range_dlg.h"
#include "couponstats/ui/kup_stat_param_frm.h"
#include "couponstats/ui/stat_page_fixture.h"
#include "platform/core/format.h"
#include "platform/core/message_recorder.h"
#include "platform/core/paths.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/string_grid.h"
#include "support/data_module_test_base.h"
#include "support/pdf_text.h"
#include "support/qstring_printer.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace tav::couponstats;

namespace {

// The saved proposal file starts with "123_", which is this name up to and including its
// underscore, as the save test expects.
const QString kCoupon = "123_20050101.kup";
// Matches the program's own column count, which the program-columns test checks against the
// successor's grid.
constexpr int kColumns = 108;
constexpr int kDifference = 27;
constexpr int kProposal = 28;

// A stand-in for the over/under grid with the page's positions: ΔB in 27, the proposal in 28, the
// user's column 32, every column carried, columns 7-9, 11-27 and 29-41 by absolute value.
const TPageColumnSet &TestColumns()
{
    // A function-local static, so the set is built once and every caller, including PageRow, sees
    // the same positions.
    static const TPageColumnSet set = [] {
        TPageColumnSet s = CarriedColumnSet("T", kColumns);
        // The wider column 5 shows in the printout test: T5 to T6 lies 86.4 points apart, against
        // 21.6 for T2 to T3.
        s.columns[5].width = 125;
        // Columns 10 and 28 are left out of the numeric list, so they sort as text.
        for (int c = 7; c <= 41; ++c) {
            if (c != 10 && c != kProposal)
                s.sortRule.numericColumns.append(c);
        }
        s.homeColumn = 13;
        s.awayColumn = 20;
        s.differenceColumn = kDifference;
        s.proposalColumn = kProposal;
        // Only these two columns can be selected, as the proposal-cell test checks across all 108.
        s.editableColumns = {kProposal, 32};
        // A saved line holds the code, the proposal, then these fields in this order: code 12,
        // proposal 2, home 4, away 5 and ΔB -1 give "12,2,4,5,-1".
        s.saveFields = {13, 20, kDifference};
        return s;
    }();
    return set;
}

// The engine stand-in: home points are the code, away points 2, ΔB and the proposal from them.
void KnownPointsEngine(TPageRun &run)
{
    // ΔB comes out as code minus 2, so codes 7 and 4 give the differences 5 and 2 that the refill
    // test expects.
    CodeLessTwo(run, 13, 20, kDifference, kProposal);
}

// A number of 0 falls back to the code, so a row cannot be given number 0 on purpose.
QStringList PageRow(int code, const QString &difference, const QString &proposal, int number = 0)
{
    return PageRowOf(TestColumns(), code, "01/01/2005", number ? number : code, difference, proposal);
}

class OverUnderPagesTest : public ProgramDataModuleTest
{
protected:
    // The statistic options read an AUTO list, and the first pages look for the categories of
    // the coupons' competition codes.
    EmptyAutoListHere autoList_;

    // The base set-up comes first so that Dm() exists before the categories are stored in it.
    void SetUp() override
    {
        ProgramDataModuleTest::SetUp();
        StoreCouponCategories(Dm(), {"ΑΓΓ", "ΙΤΑ", "ΩΩΩ", "AAA", "BBB", "CCC"});
        // This runs before InitPageGrid, so the grid is built from the test columns; the
        // program-columns test reconnects and initialises again.
        ConnectOverUnderPages(TestColumns(), KnownPointsEngine);
        Kupstat_NextFormaOFrm()->InitPageGrid();
    }

    // Page 1 holding the rows, their transfer range wide open.
    TKupstat_NextFormaOFrm &Page(const TPageRows &rows)
    {
        // Every call refills the same page object, so rows from an earlier call or loop pass are
        // replaced, not added to.
        TKupstat_NextFormaOFrm &page = *Kupstat_NextFormaOFrm();
        page.CouponName = kCoupon;
        page.SetRows(rows);
        // Rows numbered 1 to 400 are taken. Number 401 is dropped while 300 is kept, as the test
        // of numbers above 255 shows.
        page.EdtApo->setText("1");
        page.EdtEos->setText("400");
        // The bounds for 1, 2 and X, which the transfer-bounds test exercises.
        page.EdtAp1->setText("0");
        page.EdtAp2->setText("-1");
        page.EdtApX->setText("0");
        return page;
    }

    // The rows that ΕΠΟΜΕΝΗ hands to the successor, by code.
    static QStringList HandedOver(TKupstat_NextFormaOFrm &page)
    {
        QStringList codes;
        // The options dialog is answered with 6. Any other dialog is taken to be the successor,
        // and its code column is read.
        ScriptedModalRunner runner([&](QDialog &dialog) {
            if (dynamic_cast<TStatOptionsFormaBFrm *>(&dialog))
                return ChooseN(dialog, "6");
            codes = Column(dynamic_cast<TKupstatPage &>(dialog), 1);
            return int(mrOk);
        });
        page.BtnNextClick();
        // Sorted because the tests do not rely on the order in which the successor holds its rows.
        codes.sort();
        return codes;
    }
};

TEST_F(OverUnderPagesTest, TransferBoundsDropOnlyTheSignTheyGuard)
{
    // The test expects rows 1 to 3 to go. Row 1 proposes 1 with ΔB -2 against bound 0, row 2
    // proposes 2 with 0 against bound -1, and row 3 proposes X with -1 against bound 0. Row 4 has
    // an empty ΔB and is kept, and so are rows 5 and 6.
    TKupstat_NextFormaOFrm &page = Page({PageRow(1, "-2", "1"), PageRow(2, "0", "2"), PageRow(3, "-1", "X"),
                                         PageRow(4, "", "1"), PageRow(5, "3", "1"), PageRow(6, "-4", "2")});
    EXPECT_EQ(HandedOver(page), QStringList({"4", "5", "6"}));
}

TEST_F(OverUnderPagesTest, RowNumbersAbove255AreTakenOver)
{
    TKupstat_NextFormaOFrm &page =
        Page({PageRow(1, "", "", 300), PageRow(2, "", "", 5), PageRow(3, "", "", 401)});
    // Code 3 carries number 401, which is past the EdtEos bound of 400.
    EXPECT_EQ(HandedOver(page), QStringList({"1", "2"}));
}

TEST_F(OverUnderPagesTest, NextTwiceRefillsOneSuccessor)
{
    TKupstat_NextFormaOFrm &page = Page({PageRow(7, "", ""), PageRow(4, "", "")});
    QStringList shown;
    ScriptedModalRunner runner([&](QDialog &dialog) {
        if (dynamic_cast<TStatOptionsFormaBFrm *>(&dialog))
            return ChooseN(dialog, "0", true);
        auto &next = dynamic_cast<TKupstatPage &>(dialog);
        shown.append(next.objectName() + ":" + next.FilterCode + ":" + next.LblFilter->text());
        EXPECT_EQ(next.SGrd->ColCount(), kColumns);
        QStringList differences = Column(next, kDifference);
        differences.sort();
        // The engine recalculates ΔB on the successor: codes 7 and 4 less 2.
        EXPECT_EQ(differences, QStringList({"2", "5"}));
        return int(mrOk);
    });
    // One run goes through a real click and one through a direct call; both must fill the same
    // successor.
    QTest::mouseClick(page.BtnNext, Qt::LeftButton);
    page.BtnNextClick();
    const QString expected = "KupStat_NextFormaOfrm2:BA:ΑΓΩΝΕΣ ΕΝΤΟΣ,ΕΚΤΟΣ   Πρόσφατοι Αγωνες ΟΛΟΙ";
    EXPECT_EQ(shown, QStringList({expected, expected}));
    // A single direct child page shows that the second run reused the successor instead of making
    // another.
    EXPECT_EQ(page.findChildren<TKupstatPage *>(Qt::FindDirectChildrenOnly).size(), 1);
}

// The program's own 108 columns and engine, as start-up connects them: the successor gets their
// titles, and a row whose match is not stored keeps what it carried.
TEST_F(OverUnderPagesTest, TheProgramsColumnsAndEngineMakeTheSuccessor)
{
    MessageRecorder messages;
    ConnectOverUnderPages(OverUnderPageColumns(), OverUnderEngine());
    Kupstat_NextFormaOFrm()->InitPageGrid();
    TKupstat_NextFormaOFrm &page = Page({PageRow(7, "", "")});
    int pages = 0;
    ScriptedModalRunner runner([&](QDialog &dialog) {
        if (dynamic_cast<TStatOptionsFormaBFrm *>(&dialog))
            return ChooseN(dialog, "6");
        auto &next = dynamic_cast<TKupstatPage &>(dialog);
        ++pages;
        EXPECT_EQ(next.SGrd->ColCount(), kColumns);
        for (int col = 0; col < kColumns; ++col)
            EXPECT_EQ(next.SGrd->Cells(col, 0), OverUnderPageColumns().columns[col].title) << col;
        EXPECT_EQ(Column(next, 1), QStringList({"7"}));
        // The row's match is not stored, so the engine leaves the home column as it was carried
        // in.
        EXPECT_EQ(Column(next, 13), QStringList({""}));
        return int(mrOk);
    });
    QTest::mouseClick(page.BtnNext, Qt::LeftButton);
    EXPECT_EQ(pages, 1);
    // The row's competition has no competition in the page's seasons: the page says so.
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(
        messages.Last().text.startsWith("Η στατιστική δεν βρήκε στοιχεία για κανέναν αγώνα της σελίδας.\n"))
        << messages.Last().text.toStdString();
}

TEST_F(OverUnderPagesTest, TextThatIsNoNumberStopsTheStepAndChangesNothing)
{
    // Each case gets a fresh recorder and page, so a message from one case cannot count in the
    // other.
    for (const QString bad : {"ap1", "param"}) {
        MessageRecorder messages;
        TKupstat_NextFormaOFrm &page = Page({PageRow(9, "", ""), PageRow(3, "", "")});
        // A lone minus sign does not parse as a number, so the step must stop before any row
        // leaves the page.
        if (bad == "ap1")
            page.EdtAp1->setText("-");
        // In the param case the script gives no number in the options and opens no page.
        ScriptedModalRunner runner(ChooseNoNumberAndNoPage);
        page.BtnNextClick();
        EXPECT_EQ(messages.Count(), 1) << bad.toStdString();
        if (bad == "ap1") {
            // Unchanged order and content prove that a bad bound removes nothing.
            EXPECT_EQ(Column(page, 1), QStringList({"9", "3"}));
        }
    }
}

TEST_F(OverUnderPagesTest, ApplyRemovesUntickedRowsAndProposesTheRestAgain)
{
    QList<QStringList> rows;
    for (int code = 1; code <= 6; ++code) {
        QStringList row = PageRow(code, "", "2");
        // Odd codes are ticked, so codes 2, 4 and 6 are the rows that apply must remove.
        row[0] = code % 2 ? "1" : "0";
        row[13] = QString::number(code);
        // With away fixed at 3, code 1 gives -2, which falls in the 2 band, and code 3 gives 0,
        // which falls in the X band. That explains the proposals "2" and "X" expected below.
        row[20] = "3";
        rows.append(row);
    }
    // This is code 5, whose proposal stays "2".
    rows[4][13] = ""; // never analysed: keeps its proposal, and the pass goes on
    TKupstat_NextFormaOFrm &page = Page(rows);
    MessageRecorder messages;
    ScriptedModalRunner runner([](QDialog &dialog) {
        auto &params = dynamic_cast<Tkup_StatParamFrm &>(dialog);
        const std::pair<QLineEdit *, const char *> bounds[] = {
            {params.Edt1Apo, "1"}, {params.Edt1Eos, "500"},  {params.EdtXApo, "0"},
            {params.EdtXEos, "0"}, {params.Edt2Apo, "-500"}, {params.Edt2Eos, "-1"}};
        for (const auto &[edit, text] : bounds)
            edit->setText(text);
        // Closing the dialog itself makes the apply step read the bounds as accepted.
        dialog.done(mrOk);
        return int(mrOk);
    });
    QTest::mouseClick(page.SpdBtnApply, Qt::LeftButton);
    EXPECT_EQ(Column(page, 1), QStringList({"1", "3", "5"}));
    EXPECT_EQ(Column(page, kProposal), QStringList({"2", "X", "2"}));
    // All three remaining rows stay ticked, one byte each.
    EXPECT_EQ(page.Checks, QByteArray::fromHex("010101"));
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(OverUnderPagesTest, TitleSortsDifferenceByAbsoluteValueAndAwayMatchesAsText)
{
    TKupstat_NextFormaOFrm &page = Page({PageRow(1, "-5", ""), PageRow(2, "3", ""), PageRow(3, "1", "")});
    // A mouse-up on the title row, row 0, sorts by that column: -5, 3 and 1 become 1, 3, -5 by
    // absolute value.
    page.SGrdMouseUp(kDifference, 0);
    EXPECT_EQ(Column(page, kDifference), QStringList({"1", "3", "-5"}));
    EXPECT_EQ(Column(page, 11), QStringList({"1", "2", "3"}));

    // Rows() gives a copy, so the edited rows take effect only through SetRows.
    TPageRows rows = page.Rows();
    rows[0][TKupstat_NextFormaOFrm::kAwayMatches] = "9";
    rows[1][TKupstat_NextFormaOFrm::kAwayMatches] = "10";
    rows[2][TKupstat_NextFormaOFrm::kAwayMatches] = "2";
    page.SetRows(rows);
    page.SGrdMouseUp(TKupstat_NextFormaOFrm::kAwayMatches, 0);
    // A text sort puts "10" before "2".
    EXPECT_EQ(Column(page, TKupstat_NextFormaOFrm::kAwayMatches), QStringList({"10", "2", "9"}));
}

TEST_F(OverUnderPagesTest, ProposalCellShowsWhetherItHit)
{
    QStringList hit = PageRow(1, "2", "1");
    // Column 10 equal to the proposal marks a hit. Row 2 has "2" against X and is a miss. Row 3
    // has nothing in column 10 and is still open.
    hit[10] = "1";
    QStringList miss = PageRow(2, "0", "X");
    miss[10] = "2";
    QStringList open = PageRow(3, "0", "X");
    TKupstat_NextFormaOFrm &page = Page({hit, miss, open});
    // Puts the current cell on the open row, whose colour is only checked to be neither the hit
    // colour nor the miss colour.
    page.SGrd->SetRow(3);
    page.SGrd->SetCol(32);
    // The page opens maximised: give it a screen's room before the grid scrolls to the cell.
    page.resize(1200, 400);
    page.layout()->activate();
    // Scrolls column 28 into view so that its cells are on the grabbed image.
    page.SGrd->scrollTo(page.SGrd->model()->index(1, kProposal));
    const QImage image = page.SGrd->viewport()->grab().toImage();
    const auto background = [&](int row) {
        const TRect rect = page.SGrd->CellRect(kProposal, row);
        // Samples 4 pixels inside the cell's lower right corner, clear of the cell border.
        return image.pixelColor(rect.Right - 4, rect.Bottom - 4);
    };
    EXPECT_EQ(background(1), QColor(155, 241, 153));
    EXPECT_EQ(background(2), QColor(247, 179, 105));
    EXPECT_NE(background(3), QColor(247, 179, 105));
    EXPECT_NE(background(3), QColor(155, 241, 153));

    QList<int> selectable;
    for (int col = 0; col < kColumns; ++col) {
        if (page.SGrdSelectCell(col, 1))
            selectable.append(col);
    }
    EXPECT_EQ(selectable, QList<int>({kProposal, 32}));
}

TEST_F(OverUnderPagesTest, SavedProposalKeepsTheUnderscoreAndItsCopyInDys)
{
    MessageRecorder messages;
    // The spaces around " 1 " do not reach the file, which holds "5,1,9,3,6".
    QStringList first = PageRow(5, "6", " 1 ");
    first[13] = "9";
    first[20] = "3";
    QStringList second = PageRow(12, "-1", "2");
    second[13] = "4";
    second[20] = "5";
    TKupstat_NextFormaOFrm &page = Page({second, first, PageRow(8, "0", ""), PageRow(9, "1", "X")});
    // Blanks the code of grid row 4, the row with code 9, so that row is left out of the file.
    // Code 8 is left out too because its proposal is empty.
    page.SGrd->SetCell(1, 4, "  ");
    const QString drumlane = RegisterDrumlane();
    const QString path = ProposalFile("prot.txt");
    // The script answers the file dialog with this path.
    ScriptedModalRunner runner([&](QDialog &dialog) { return ChooseFile(dialog, path); });
    QTest::mouseClick(page.BBtnSave, Qt::LeftButton);
    // By code as text, as the save orders them.
    const QByteArray expected = Cp1253("123_\r\n12,2,4,5,-1\r\n5,1,9,3,6\r\n#3 ΣΥΣΤΗΜΑ\r\n#3 ΕΠΙΤΥΧΙΕΣ\r\n");
    EXPECT_EQ(ReadBytes(path), expected);
    // The same bytes must also be copied to the Dys folder under the registered drumlane.
    EXPECT_EQ(ReadBytes(JoinPath(JoinPath(drumlane, "Dys"), "prot.txt")), expected);
    EXPECT_EQ(messages.Texts(), QStringList({"Η αποθήκευση ολοκληρώθηκε!"}));
}

TEST_F(OverUnderPagesTest, FailedCopyIsNamedAndNotReportedAsDone)
{
    MessageRecorder messages;
    TKupstat_NextFormaOFrm &page = Page({PageRow(5, "6", "1")});
    // Drumlane names a file, so no Dys folder can be made under it.
    WriteBytes(RegisterDrumlane(), "x");
    const QString path = JoinPath(ProgramFolder(), "prot.txt");
    page.WriteProposalFile(path);
    ASSERT_EQ(messages.Texts().size(), 1);
    // The message names both the saved path, in native separators, and the Dys copy that failed.
    EXPECT_TRUE(messages.Texts()[0].contains(QDir::toNativeSeparators(path)));
    EXPECT_TRUE(messages.Texts()[0].contains("Dys"));
}

class OverUnderFirstPageTest : public OverUnderPagesTest
{
protected:
    // A coupon of five matches: one withdrawn with 1,00, one with 1.00, three kept.
    static void WriteCoupon(const QString &name)
    {
        // The rows with odds 1,00 and 1.00 are dropped whether a comma or a dot is used. The match
        // with empty scores stays.
        WriteCouponFile(CouponFile(name),
                        {{"1", "ΑΓΓ", "3,20", "2-1", "1-0"},
                         {"2", "ΑΓΓ", "1,00", "0-0", "0-0"},
                         {"3", "ΑΓΓ", "1.00", "1-1", "0-1"},
                         {"4", "ΑΓΓ", "3.10", "", ""},
                         {"5", "ΑΓΓ", "3,30", "3-0", "2-0"}},
                        38356.0);
    }

    static TKupstatFormaOFrm &FirstPage()
    {
        TKupstatFormaOFrm &first = *KupstatFormaOFrm();
        first.InitGrid();
        first.KupFileName = kCoupon;
        // LoadKupFile reads the coupon from this folder; the unreadable-coupon test's message
        // names CouponFile's path.
        ListDeltiaKFrm()->KupDir = tav::coupons::KouponiaFolder() + QDir::separator();
        return first;
    }

    // The first page with the coupon written and loaded.
    static TKupstatFormaOFrm &LoadedFirstPage()
    {
        WriteCoupon(kCoupon);
        TKupstatFormaOFrm &first = FirstPage();
        // false loads the coupon unfiltered; the filter test passes true.
        first.LoadKupFile(false);
        return first;
    }
};

TEST_F(OverUnderFirstPageTest, LoadsGoalsAndNeverTheWithdrawnMatches)
{
    TKupstatFormaOFrm &first = LoadedFirstPage();
    EXPECT_EQ(first.SGrd->ColCount(), 45);
    EXPECT_EQ(first.SGrd->Cells(44, 0), "Ahm");
    const TPageRows rows = first.Rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0][1], "1");
    // Scores "2-1" and "1-0" give 2, 1 and 1 in columns 42 to 44.
    EXPECT_EQ(rows[0].mid(42, 3), QStringList({"2", "1", "1"}));
    EXPECT_EQ(rows[1][1], "4");
    // Match 4 has no scores, so its goal columns stay empty.
    EXPECT_EQ(rows[1].mid(42, 3), QStringList({"", "", ""}));
    EXPECT_EQ(first.Checks, QByteArray::fromHex("010101"));
    // On the first page only column 16 can be selected.
    EXPECT_EQ(SelectableColumns(*first.SGrd, 1), QList<int>({16}));
}

TEST_F(OverUnderFirstPageTest, UnreadableCouponIsNamed)
{
    MessageRecorder messages;
    TKupstatFormaOFrm &first = FirstPage();
    // No coupon is written for this test, so loading fails and one message names the coupon path.
    first.LoadKupFile(false);
    const QString path = CouponFile(kCoupon);
    EXPECT_EQ(messages.Texts(), QStringList({"Σφάλμα στην ανάγνωση του αρχείου " + path}));
}

TEST_F(OverUnderFirstPageTest, FilterThatTakesNothingLeavesOneEmptyRow)
{
    TKupstatFormaOFrm &first = LoadedFirstPage();
    TFilterKupFrm &filter = *FilterKupFrm();
    // A one-day range in 2000 matches none of the coupon's matches.
    filter.DateFrom->setDate(QDate(2000, 1, 1));
    filter.DateTo->setDate(QDate(2000, 1, 1));
    for (QLineEdit *edit : {filter.EdtKvdApo, filter.EdtAp1From, filter.EdtApXFrom, filter.EdtAp2From})
        edit->setText("0");
    for (QLineEdit *edit : {filter.EdtKvdEos, filter.EdtAp1To, filter.EdtApXTo, filter.EdtAp2To})
        edit->setText("999");
    first.LoadKupFile(true);
    EXPECT_EQ(first.SGrd->RowCount(), 2);
    // The grid keeps a header and one empty row of 45 cells instead of none, and Checks holds one
    // unticked byte.
    EXPECT_EQ(first.Rows(), TPageRows({QStringList(45)}));
    EXPECT_EQ(first.Checks, QByteArray(1, 0));
}

TEST_F(OverUnderFirstPageTest, SavedProposalLoadsIntoTheFirstPageAndTicksItsRows)
{
    MessageRecorder messages;
    TKupstatFormaOFrm &first = LoadedFirstPage();
    QStringList row = PageRow(4, "-1", "2");
    row[13] = "4";
    row[20] = "5";
    TKupstat_NextFormaOFrm &page = Page({row});
    const QString path = ProposalFile("prot.txt");
    page.WriteProposalFile(path);
    // A line appended after the saved file's closing lines is still read, and it gives the row of
    // code 1 the proposal X.
    WriteBytes(path, ReadBytes(path) + Cp1253("1,X\r\n"));
    messages.Clear();
    first.LoadProposalFile(path);
    // Code 4 takes proposal 2 in columns 12 and 16, with home, away and ΔB between them.
    EXPECT_EQ(first.Rows()[1].mid(12, 5), QStringList({"2", "4", "5", "-1", "2"}));
    EXPECT_EQ(first.Rows()[0].mid(12, 5), QStringList({"X", "", "", "", "X"}));
    EXPECT_EQ(first.Rows()[2].mid(12, 5), QStringList(5));
    EXPECT_EQ(messages.Count(), 1); // the score of the proposals

    first.SGrdMouseUp(0, 1);
    // The first click ticks exactly the two rows that got a proposal, and the second click ticks
    // only the row that did not.
    QTest::mouseClick(first.ChkProt, Qt::LeftButton);
    EXPECT_EQ(first.Checks, QByteArray::fromHex("010100"));
    QTest::mouseClick(first.ChkProt, Qt::LeftButton);
    EXPECT_EQ(first.Checks, QByteArray::fromHex("000001"));
}

TEST_F(OverUnderFirstPageTest, ProposalOfAnotherCouponOrUnreadableChangesNothing)
{
    MessageRecorder messages;
    TKupstatFormaOFrm &first = LoadedFirstPage();
    // Writing the other coupon makes the first case a coupon mismatch and not a missing file.
    WriteCoupon("1234_20050101.kup");
    const TPageRows before = first.Rows();
    const QString other = ProposalFile("other.txt");
    WriteBytes(other, Cp1253("1234_\r\n1,2\r\n"));
    first.LoadProposalFile(other);
    EXPECT_TRUE(messages.Texts().value(0).startsWith("Η πρόταση αφορά το κουπόνι 1234_ και δεν συμφωνεί"));
    const QString missing = ProposalFile("missing.txt");
    first.LoadProposalFile(missing);
    EXPECT_TRUE(messages.Texts().value(1).contains(QDir::toNativeSeparators(missing)));
    // Neither the mismatch nor the missing file changes a single cell.
    EXPECT_EQ(first.Rows(), before);
}

TEST_F(OverUnderFirstPageTest, ChainRunsThroughClicksFromTheFirstPage)
{
    MessageRecorder messages;
    TKupstatFormaOFrm &first = LoadedFirstPage();
    // An empty upper bound must leave BitBtn2 enabled.
    first.EdtEos->setText("");
    EXPECT_TRUE(first.BitBtn2->isEnabled());
    QStringList seen;
    ScriptedModalRunner runner([&](QDialog &dialog) {
        if (dynamic_cast<TStatOptionsFormaBFrm *>(&dialog))
            return ChooseN(dialog, seen.isEmpty() ? "0" : "6");
        auto &page = dynamic_cast<TKupstat_NextFormaOFrm &>(dialog);
        QStringList proposals = Column(page, kProposal);
        proposals.sort();
        seen.append(page.objectName() + ":" + page.FilterCode + ":" + proposals.join("/"));
        EXPECT_TRUE(page.BitBtn2->isEnabled());
        EXPECT_TRUE(page.Button1->isHidden());
        if (seen.size() == 1) {
            EXPECT_EQ(page.GrpBoxKup->title(), "ΚΟΥΠΟΝΙ  " + kCoupon);
            for (const QStringList &row : page.Rows()) {
                if (row[1] == "5") {
                    // Match 5, with scores "3-0" and "2-0", reaches the successor as 3, 0 and 2.
                    EXPECT_EQ(row.mid(42, 3), QStringList({"3", "0", "2"}));
                }
            }
            // Clicking from inside the script opens the second successor while the first is still
            // modal, so the runner is re-entered.
            QTest::mouseClick(page.BtnNext, Qt::LeftButton);
        }
        return int(mrOk);
    });
    QTest::mouseClick(first.BtnNext, Qt::LeftButton);
    EXPECT_EQ(seen, QStringList({"Kupstat_NextFormaOFrm:B0:1/1/2", "KupStat_NextFormaOfrm2:B6:1/1/2"}));
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(OverUnderPagesTest, PrintoutHeadsEveryPageAndKeepsScreenWidths)
{
    TPageRows rows;
    for (int code = 1; code <= 70; ++code)
        rows.append(PageRow(code, "", code % 2 ? "1" : ""));
    TKupstat_NextFormaOFrm &page = Page(rows);
    const PdfPrintout pdf("ou.pdf");
    bool cancelled = true;
    ScriptedModalRunner runner([&](QDialog &dialog) {
        if (auto *range = dynamic_cast<TPrintRangeDlg *>(&dialog)) {
            // The range dialog's Edit2 must offer all 70 rows.
            EXPECT_EQ(range->Edit2->text(), "70");
            range->ChkAll->setChecked(true);
            return int(cancelled ? mrCancel : mrOk);
        }
        return ChoosePrintout(dialog, 0);
    });
    QTest::mouseClick(page.BtnPrint, Qt::LeftButton);
    // Cancelling the range dialog must write no file.
    EXPECT_FALSE(QFileInfo::exists(pdf.path));
    cancelled = false;
    QTest::mouseClick(page.BtnPrint, Qt::LeftButton);
    const QList<PdfPage> pages = PdfPages(pdf.path);
    ASSERT_GE(pages.size(), 2);
    const QString date = FormatDateTime(QStringLiteral("dd/mm/yyyy"), QDate::currentDate());
    for (const PdfPage &sheet : pages) {
        EXPECT_GE(FindWords(sheet, {"Over-Under", "ΚΟΥΠΟΝΙΟΥ", "ΗΜ/ΝΙΑ", "ΕΚΤΥΠΩΣΗΣ:" + date}), 0);
        EXPECT_GE(FindWords(sheet, {"ΚΟΥΠΟΝΙ"}), 0);
        // Each sheet must also carry the words ΚΟΥΠΟΝΙ and Tavrolin.
        EXPECT_GE(FindWords(sheet, {"Tavrolin"}), 0);
        // Every run of columns repeats the code column, so each sheet's rows can be told apart.
        EXPECT_GE(FindWords(sheet, {"T1"}), 0);
    }
    const auto left = [&](const QString &word) {
        for (const PdfWord &w : pages[0].Words) {
            if (w.Text == word)
                return w.Box.left();
        }
        ADD_FAILURE() << word.toStdString();
        return 0.0;
    };
    // 600 dots an inch: 180 dots are 21.6 points, 720 dots 86.4.
    EXPECT_NEAR(left("T3") - left("T2"), 21.6, 0.3);
    EXPECT_NEAR(left("T6") - left("T5"), 86.4, 0.3);
    // The columns are too many to narrow into readable type: they print in runs across the pages,
    // and every title stands whole on one of them.
    for (int col = 1; col < kColumns; ++col) {
        const QString title = "T" + QString::number(col);
        bool whole = false;
        for (const PdfPage &sheet : pages) {
            const qsizetype at = FindWords(sheet, {title});
            // A title counts only if it lies wholly inside some sheet, not cut at an edge.
            whole = whole || (at >= 0 && WordsOutsidePage(sheet, at, 1).isEmpty());
        }
        EXPECT_TRUE(whole) << title.toStdString();
    }
    for (const PdfPage &sheet : pages) {
        for (const PdfWord &w : sheet.Words)
            EXPECT_NE(w.Text, "T0"); // the check column stays off paper
    }
    // Rows never run into one another: the codes of two rows lie a line apart at least.
    QList<QRectF> codes;
    for (const PdfWord &w : pages[0].Words) {
        if (w.Text == "1" || w.Text == "2")
            codes.append(w.Box);
    }
    ASSERT_GE(codes.size(), 2);
    std::sort(codes.begin(), codes.end(), [](const QRectF &a, const QRectF &b) { return a.top() < b.top(); });
    for (qsizetype i = 1; i < codes.size(); ++i) {
        // Words whose tops lie within half a point of each other sit on the same line and are not
        // compared.
        if (std::abs(codes[i].top() - codes[i - 1].top()) > 0.5) {
            EXPECT_GE(codes[i].top(), codes[i - 1].bottom());
        }
    }
}

} // namespace
