#include "couponstats/score_proposal.h"
#include "couponstats/ui/scor_options_frm.h"
#include "couponstats/ui/scorstat_next_forma_frm.h"

#include "coupons/proposal_file.h"
#include "coupons/ui/print_range_dlg.h"
#include "couponstats/ui/range_dlg.h"
#include "couponstats/ui/stat_page_fixture.h"
#include "platform/core/message_recorder.h"
#include "platform/core/paths.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/string_grid.h"
#include "support/data_module_test_base.h"
#include "support/pdf_text.h"
#include "support/qstring_printer.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace tav::couponstats;

namespace {

// The set must reach past kScoreProposalColumn, which it marks as the proposal column and the only
// editable one.
constexpr int kColumns = 47;

// A stand-in for the score grid with the page's positions: ΔΤ-Γ in 15, ΔΒ in 19, the proposal in
// 46, every column carried.
const TPageColumnSet &TestColumns()
{
    // A function-local static, so SetUp in every test shares one set, built on first use.
    static const TPageColumnSet set = [] {
        TPageColumnSet s = CarriedColumnSet("S", kColumns);
        s.sortRule.numericColumns = {1, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
        s.homeColumn = 15;
        s.awayColumn = 18;
        s.differenceColumn = 19;
        s.proposalColumn = kScoreProposalColumn;
        s.editableColumns = {kScoreProposalColumn};
        return s;
    }();
    return set;
}

// The engine stand-in: rows with an even code are analysed: ΓΥ 4, ΓG 7, ΔΤ-Γ the code, proposal X.
void KnownEngine(TPageRun &run)
{
    // ForEachAnalysedRow hands over only rows that are ticked and for which run.step() succeeds.
    // The odd-code return then leaves a row blank, so among codes 2, 5 and 8 only 2 and 8 get
    // proposal X.
    ForEachAnalysedRow(run, [](QStringList &row) {
        if (row[kScoreCodeColumn].toInt() % 2)
            return;
        row[kScoreHomeScoredColumn] = "4";
        row[kScoreHomeSumColumn] = "7";
        // Copying the code into the difference gives each analysed row its own known difference,
        // for example 8 for code 8.
        row[kScoreHomeDifferenceColumn] = row[kScoreCodeColumn];
        row[kScoreProposalColumn] = "X";
    });
}

// A first-page row (13 cells): its number, code and result.
QStringList FirstRow(int number, int code, const QString &sign = QString())
{
    // Thirteen cells, as many as the source grid's SetColCount(13). Cell 0 set to "1" ticks the
    // row, and NoTickGivesAPageWithoutRows overwrites it with "0".
    QStringList row(13);
    row[0] = "1";
    row[kScoreNumberColumn] = QString::number(number);
    row[kScoreCodeColumn] = QString::number(code);
    row[kScoreDiorgColumn] = "ΑΓΓ";
    row[4] = "01/01/2005";
    row[kOdd1Column] = "1,50";
    row[kOddXColumn] = "3,20";
    row[kOdd2Column] = "2,10";
    row[kScoreSignColumn] = sign;
    return row;
}

class ScorePagesTest : public ProgramDataModuleTest
{
protected:
    // The statistic options read an AUTO list, and the first pages look for the categories of
    // the coupons' competition codes.
    EmptyAutoListHere autoList_;

    void SetUp() override
    {
        ProgramDataModuleTest::SetUp();
        // "ΑΓΓ" is the competition code FirstRow writes, so its category exists for the first page
        // to find.
        StoreCouponCategories(Dm(), {"ΑΓΓ", "ΙΤΑ", "ΩΩΩ", "AAA", "BBB", "CCC"});
        ConnectScorePages(TestColumns(), KnownEngine);
        Scorstat_NextFormaFrm()->InitPageGrid();
        source_.SetColCount(13);
    }

    // Page 1 filled from a first page of the rows, the range cleared.
    TScorstat_NextFormaFrm &Page(const QList<QStringList> &firstRows)
    {
        SetGridRows(source_, firstRows);
        TScorstat_NextFormaFrm &page = *Scorstat_NextFormaFrm();
        page.CouponName = "123_20050101.kup";
        // Points at the fixture's own grid, which lives as long as the test.
        page.SourceGrid = &source_;
        page.SourceColumns = &page.Columns();
        // The checks come from cell 0 of each row, so they decide which rows TakeOverRows carries.
        page.SourceChecks = ChecksOf(firstRows);
        // A range of 1 to 1000 covers every row these tests build.
        page.RowFrom = 1;
        page.RowTo = 1000;
        page.Bounds = {"0", "-1", "0"};
        // Runs after the source, checks and range are set, since it reads them.
        page.TakeOverRows();
        page.PageNo = 1;
        return page;
    }

    TStringGrid source_;
};

// Three ticked rows with codes 4, 5 and 6. The range edits are cleared before Next is clicked
// twice.
TEST_F(ScorePagesTest, NextTwiceRefillsOneSuccessorLabelledByItsOptions)
{
    TScorstat_NextFormaFrm &page = Page({FirstRow(1, 4), FirstRow(2, 5), FirstRow(3, 6)});
    page.EdtApo->clear();
    page.EdtEos->clear();
    QStringList labels;
    QStringList codes;
    bool all = false;
    // The options dialog gets score item 0, N "6" and the current value of all. Any other dialog
    // is the next page, whose label and row count are recorded.
    ScriptedModalRunner runner([&](QDialog &dialog) {
        if (dynamic_cast<TScorOptionsFrm *>(&dialog))
            return ChooseScore(dialog, 0, "6", all);
        auto &next = dynamic_cast<TScorstat_NextFormaFrm &>(dialog);
        labels.append(next.LblFilter->text());
        // Row 0 is the title row, so four grid rows give "3".
        codes.append(QString::number(next.SGrd->RowCount() - 1));
        return int(mrOk);
    });
    QTest::mouseClick(page.BtnNext, Qt::LeftButton);
    // The lambda captures all by reference, so only the second options dialog sends "all matches".
    // The label's suffix changes from 6 to ΟΛΟΙ.
    all = true;
    QTest::mouseClick(page.BtnNext, Qt::LeftButton);
    // One child page, named with 2, shows the second Next refills the existing successor instead
    // of adding another.
    EXPECT_EQ(page.findChildren<TScorstat_NextFormaFrm *>().size(), 1);
    EXPECT_NE(page.findChild<TScorstat_NextFormaFrm *>("Scorstat_NextFormaFrm2"), nullptr);
    EXPECT_EQ(labels, QStringList({"ΔΙΑΦΟΡΑ ΤΕΡΜΑΤΩΝ (ΕΝΤΟΣ,ΕΚΤΟΣ)   Πρόσφατοι Αγωνες 6",
                                   "ΔΙΑΦΟΡΑ ΤΕΡΜΑΤΩΝ (ΕΝΤΟΣ,ΕΚΤΟΣ)   Πρόσφατοι Αγωνες ΟΛΟΙ"}));
    // Cleared range edits take every ticked row.
    EXPECT_EQ(codes, QStringList({"3", "3"}));
}

TEST_F(ScorePagesTest, NoTickGivesAPageWithoutRows)
{
    QStringList unticked = FirstRow(1, 4);
    // An unticked row makes ChecksOf yield 0, so TakeOverRows takes nothing.
    unticked[0] = "0";
    TScorstat_NextFormaFrm &page = Page({unticked});
    EXPECT_EQ(page.Rows().size(), 0);
}

TEST_F(ScorePagesTest, SavedProposalNamesRowsByTheirFirstPageNumber)
{
    MessageRecorder messages;
    TScorstat_NextFormaFrm &page = Page({FirstRow(3, 8), FirstRow(1, 2), FirstRow(2, 5)});
    page.RunStatistic(0, 6, QString());
    page.FormShow(); // renumbers the page's own "A/A"
    // Writes the Drumlane folder to the registry, so saving also copies the file under
    // Drumlane/Dys, as checked below.
    const QString drumlane = RegisterDrumlane();
    const QString path = ProposalFile("prot.txt");
    ScriptedModalRunner runner([&](QDialog &dialog) { return ChooseFile(dialog, path); });
    QTest::mouseClick(page.BBtnSave, Qt::LeftButton);
    // By code: code 2 was row 1 on the first page, code 8 row 3.
    const QByteArray expected = Cp1253("123\r\n1,X,4,7,\r\n3,X,4,7,\r\n#3 ΣΥΣΤΗΜΑ\r\n#3 ΕΠΙΤΥΧΙΕΣ\r\n");
    EXPECT_EQ(ReadBytes(path), expected);
    EXPECT_EQ(ReadBytes(JoinPath(JoinPath(drumlane, "Dys"), "prot.txt")), expected);
    EXPECT_EQ(messages.Texts(), QStringList({"Η αποθήκευση ολοκληρώθηκε!"}));
}

TEST_F(ScorePagesTest, CalculationShowsHitsAndYield)
{
    MessageRecorder messages;
    // All three codes are even, so every row is analysed with proposal X before row 1's proposal
    // is changed to "2".
    TScorstat_NextFormaFrm &page = Page({FirstRow(1, 2, "2"), FirstRow(2, 4, "Χ"), FirstRow(3, 6, "1")});
    page.RunStatistic(0, 6, QString());
    page.SGrd->SetCell(kScoreProposalColumn, 1, "2");
    ScriptedModalRunner runner([&](QDialog &dialog) {
        // Ticking ChkAll makes the calculation cover every row.
        dynamic_cast<TCalcRangeDlg &>(dialog).ChkAll->setChecked(true);
        return int(mrOk);
    });
    QTest::mouseClick(page.BBtnCalc, Qt::LeftButton);
    // Two hits out of three: odd 2,10 for the "2" sign and odd 3,20 for the Χ sign sum to 5,30,
    // and 5,30 over 3 matches gives 176,67%.
    EXPECT_EQ(messages.Texts(), QStringList({"Αγώνες :3  Επιτυχίες 2 από 3 Αποδοση :5,30  176,67%  "}));
}

TEST_F(ScorePagesTest, ProposalsPrintoutHoldsOnlyAnalysedRows)
{
    TScorstat_NextFormaFrm &page = Page({FirstRow(1, 2), FirstRow(2, 5), FirstRow(3, 8)});
    page.RunStatistic(0, 6, QString());
    page.SGrd->SetCell(kScoreProposalColumn, 2, "1"); // typed on a row never analysed
    const PdfPrintout pdf("score.pdf");
    // Item 1 is the proposals printout.
    ScriptedModalRunner runner([](QDialog &dialog) { return ChoosePrintout(dialog, 1); });
    QTest::mouseClick(page.BtnPrint, Qt::LeftButton);
    const QList<PdfPage> pages = PdfPages(pdf.path);
    // ASSERT stops the test before pages[0] is read if nothing was printed.
    ASSERT_EQ(pages.size(), 1);
    QStringList codes;
    for (const PdfWord &w : pages[0].Words) {
        if (w.Text == "2" || w.Text == "5" || w.Text == "8")
            codes.append(w.Text);
    }
    EXPECT_TRUE(codes.contains("2"));
    EXPECT_TRUE(codes.contains("8"));
    // Code 5 is absent although a proposal was typed on a row, so the printout goes by which rows
    // were analysed.
    EXPECT_FALSE(codes.contains("5"));
}

} // namespace
