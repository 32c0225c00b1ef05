/*
 * Drives the prediction window over the fixture's matchday 3: what its grid shows, how its buttons
 * recompute it, and what it refuses with a message. Each test lists the matchday and then either
 * shows it or only prepares it for export, and reads the grid through the row helpers below. A
 * double click on a match row opens the shared detail window, which tests close before ending.
 * Invalid input must leave both the grid and the analysis rows as they were.
 */
#include "analysis/prediction_fixture.h"
#include "analysis/ui/agvn_pososta_analysh_form.h"
#include "analysis/ui/agvn_pososta_form.h"
#include "platform/ui/db_grid.h"
#include "support/clipped_grid_columns.h"
#include "support/qstring_printer.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class AgvnPosostaFormTest : public PredictionTest
{
protected:
    // Collects every cell of one grid row, from column 0 to ColCount.
    QStringList Row(int row)
    {
        QStringList cells;
        for (int col = 0; col < form.AnalyshGrid->ColCount(); ++col)
            cells.append(form.AnalyshGrid->Cells(col, row));
        return cells;
    }

    // Columns 3 to 5 hold the 1, X and 2 values, whether percentages or odds.
    QStringList Percents(int row) { return Row(row).mid(3, 3); }

    // Centre of the cell in viewport coordinates, where the mouse events are sent.
    QPoint CellCentre(int col, int row)
    {
        TStringGrid &grid = *form.AnalyshGrid;
        return grid.visualRect(grid.model()->index(row, col)).center();
    }

    // The fixture's Greek team name for the given place in the league.
    QString Team(int place) { return QString("Ομάδα %1-%2").arg(league_).arg(place); }

    TAgvnPosostaForm form;
};

} // namespace

TEST_F(AgvnPosostaFormTest, TheListedMatchdayIsPredictedAndShown)
{
    List(3);
    form.ShowAnalysis("3");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), "Ανάλυση Αγώνων");
    EXPECT_EQ(form.AgvnLabel->text(), "Αγωνιστική 3η");
    EXPECT_EQ(form.AgBack->text(), "9");
    EXPECT_EQ(Row(0), QStringList({"", "Ημ/νία", "Ομάδες", "1", "X", "2", "ΒΣ", "Πιθ.", "Πλήρ.", "Εκπλ.",
                                   "Σκόρ", "ΝΣ"}));
    // A header row, the two matches of matchday 3 and the hits row.
    ASSERT_EQ(form.AnalyshGrid->RowCount(), 4);
    EXPECT_EQ(Row(1), QStringList({"1", "26/09/2004", Team(1) + " - " + Team(4), "50", "33", "17", "1", "1X",
                                   "1X", "2", "? - ?", "?"}));
    EXPECT_EQ(Row(2), QStringList({"2", "26/09/2004", Team(2) + " - " + Team(3), "40", "40", "20", "X1", "X1",
                                   "1X2", "", " 3- 1", "1"}));
    EXPECT_EQ(Row(3), QStringList({"", "", "Επιτυχίες :", "90", "40", "44 %", "1", "1", "1", "0", "", ""}));
    for (QPushButton *button : {form.Button2, form.Button3, form.Button4, form.Button5})
        EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();
    for (QPushButton *button : {form.SaveButton, form.PrintButton, form.BitBtn1})
        EXPECT_TRUE(button->isEnabled() && !button->isHidden()) << button->text().toStdString();
    // A shown window hides the OK button; a window prepared for export shows it and hides Save.
    EXPECT_TRUE(form.OkBtn->isHidden());
    EXPECT_EQ(form.Button6->text(), "Α5");
    EXPECT_EQ(form.Button7->text(), "Α6");
    // An empty list means no column cuts off its text.
    EXPECT_EQ(ClippedGridColumns(*form.AnalyshGrid), QStringList()) << "every date and pairing whole";
    EXPECT_EQ(messages_.Count(), 0) << messages_.Texts().join('|').toStdString();
}

TEST_F(AgvnPosostaFormTest, TheButtonsAndTheGridWorkThroughTheMouse)
{
    List(3);
    form.ShowAnalysis("3");
    QTest::mouseClick(form.RadioButtons->button(1), Qt::LeftButton);
    // Odds mode changes the 1/X/2 cells but leaves ΒΣ as "1".
    EXPECT_EQ(Percents(1), QStringList({"1,80", "2,75", "5,30"}));
    EXPECT_EQ(Row(1)[6], "1");
    QTest::mouseClick(form.RadioButtons->button(0), Qt::LeftButton);
    EXPECT_EQ(Percents(1), QStringList({"50", "33", "17"}));

    // Α3: two home wins of weight 9 against one away draw of weight 9, over 18 teams.
    QTest::mouseClick(form.Button4, Qt::LeftButton);
    EXPECT_EQ(Percents(1), QStringList({"44", "34", "22"}));
    // Button3 brings back the percentages first shown.
    QTest::mouseClick(form.Button3, Qt::LeftButton);
    EXPECT_EQ(Percents(1), QStringList({"50", "33", "17"}));

    // The user's own percentages are classified again.
    form.AnalyshGrid->SetCell(3, 1, "20");
    form.AnalyshGrid->SetCell(4, 1, "30");
    form.AnalyshGrid->SetCell(5, 1, "50");
    // Button1 classifies the edited row 1, 20/30/50, giving 2, 2X and 1X2 and an empty Εκπλ.
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_EQ(Row(1).mid(6, 4), QStringList({"2", "2X", "1X2", ""}));

    // The totals row names no match: a double click there opens nothing.
    TAgvnPosostaAnalyshForm &detail = *AgvnPosostaAnalyshForm();
    // The single click selects the cell before the double click; row 3 is the hits row.
    QTest::mouseClick(form.AnalyshGrid->viewport(), Qt::LeftButton, {}, CellCentre(2, 3));
    QTest::mouseDClick(form.AnalyshGrid->viewport(), Qt::LeftButton, {}, CellCentre(2, 3));
    EXPECT_FALSE(detail.isVisible());

    // Row 1 is the unplayed match of places 1 and 4.
    QTest::mouseClick(form.AnalyshGrid->viewport(), Qt::LeftButton, {}, CellCentre(2, 1));
    QTest::mouseDClick(form.AnalyshGrid->viewport(), Qt::LeftButton, {}, CellCentre(2, 1));
    EXPECT_TRUE(detail.isVisible());
    EXPECT_EQ(detail.GhpNameLabel->text(), "Γηπεδούχος: " + Team(1));
    EXPECT_EQ(detail.GhpIsxyslabel->text(), "Θέση:  0 ( 0/ 0), Εντός:  0 ( 0/ 0), Πόντοι: 2");
    EXPECT_EQ(detail.FilNameLabel->text(), "Φιλοξενούμενη: " + Team(4));
    EXPECT_EQ(detail.Query1.RecordCount(), 2);
    EXPECT_EQ(detail.Query2.RecordCount(), 1);
    EXPECT_EQ(detail.DBGrid1->CellText(0, 1), "2004-05, Α Εθνική");
    EXPECT_EQ(detail.DBGrid1->CellText(0, 4), Team(3));
    EXPECT_EQ(detail.DBGrid1->CellText(0, 12), "1");
    EXPECT_EQ(detail.DBGrid2->CellText(0, 12), "X");
    for (TDBGrid *grid : {detail.DBGrid1, detail.DBGrid2})
        EXPECT_EQ(ClippedGridColumns(*grid), QStringList()) << "every title and text whole";
    EXPECT_EQ(messages_.Count(), 0) << messages_.Texts().join('|').toStdString();
    // The detail window is shared, so it is closed to keep it from showing in later tests.
    detail.close();
}

TEST_F(AgvnPosostaFormTest, TheDetailShowsTheStandingBeforeTheMatch)
{
    // A stat added at matchday 2 is what the detail of the matchday 3 match reads as the standing
    // before it.
    AddTeamStat(teams_[0], 2, {4, 1, 0, 2, 1, 1, 3, 2, 5});
    ShowMatchDetail(*AgvnPosostaAnalyshForm(), unplayed_);
    TAgvnPosostaAnalyshForm &detail = *AgvnPosostaAnalyshForm();
    EXPECT_EQ(detail.GhpIsxyslabel->text(), "Θέση:  3 (20/ 9), Εντός:  2 (13/ 5), Πόντοι: 94");
    EXPECT_EQ(detail.FilIsxyslabel->text(), "Θέση:  0 ( 0/ 0), Εκτός:  0 ( 0/ 0), Πόντοι: 2");
    detail.close();
}

TEST_F(AgvnPosostaFormTest, ACountOfRecentMatchesThatIsNoWholeNumberIsRefused)
{
    List(3);
    form.ShowAnalysis("3");
    // "9α" is no whole number. The Button4 recomputation is refused and the percentages stay
    // 50/33/17.
    form.AgBack->setText("9α");
    QTest::mouseClick(form.Button4, Qt::LeftButton);
    ASSERT_EQ(messages_.Count(), 1);
    EXPECT_EQ(messages_.Last().text, "Ο αριθμός των προηγούμενων αγώνων πρέπει να είναι ακέραιος αριθμός.");
    EXPECT_EQ(Percents(1), QStringList({"50", "33", "17"}));
}

TEST_F(AgvnPosostaFormTest, MatchesWithoutAStrengthAreLeftOutAndTheUserIsTold)
{
    List(3);
    form.ShowAnalysis("3");
    QTest::mouseClick(form.Button6, Qt::LeftButton);
    ASSERT_EQ(messages_.Count(), 1);
    EXPECT_EQ(messages_.Last().text,
              "Η ισχύς δεν έδωσε αριθμό σε 3 από τους προηγούμενους αγώνες· υπολογίστηκαν χωρίς αυτούς.");
    // The percentages come only from the matches left in, and no rows are added or dropped.
    EXPECT_EQ(Percents(1), QStringList({"31", "38", "31"}));
    EXPECT_EQ(form.AnalyshGrid->RowCount(), 4);
}

TEST_F(AgvnPosostaFormTest, PreparingForAnExportLeavesTheWindowHidden)
{
    List(3);
    // Preparing fills the analysis, two matches, without showing the window.
    EXPECT_TRUE(form.PrepareAnalysis("3"));
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.OkBtn->isHidden());
    EXPECT_TRUE(form.SaveButton->isHidden());
    EXPECT_EQ(form.Analysis.AnalysisCount, 2);
    EXPECT_EQ(form.AgvnLabel->text(), "Αγωνιστική 3η");
}

TEST_F(AgvnPosostaFormTest, PercentagesThatAreNoWholeNumberUpTo100AreRefusedNamingTheRow)
{
    List(3);
    form.ShowAnalysis("3");
    // Not digits, above 100, below 0, and empty: each one in row 2 must be refused.
    for (const QString &wrong : {QString("4α"), QString("101"), QString("-1"), QString("")}) {
        SCOPED_TRACE(wrong.toStdString());
        // Cleared every pass so each value raises exactly one message.
        messages_.Clear();
        form.AnalyshGrid->SetCell(3, 1, "20");
        // Row 2's column 5 is wrong while row 1 holds a valid edit.
        form.AnalyshGrid->SetCell(5, 2, wrong);
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        ASSERT_EQ(messages_.Count(), 1);
        EXPECT_EQ(messages_.Last().text,
                  "Τα ποσοστά της γραμμής 2 πρέπει να είναι ακέραιοι αριθμοί από 0 έως 100.");
        // Nothing taken, not even the good row before it.
        EXPECT_EQ(PercentOf(form.Analysis.AnalysisRows[1]), (tav::analysis::TPercentages{50, 33, 17}));
        EXPECT_EQ(Row(1)[6], "1");
    }
}
