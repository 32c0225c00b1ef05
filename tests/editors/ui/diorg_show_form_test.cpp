/*
 * Checks the window that sums up every competition of one season in a grid. The season comes from
 * a combo listed newest first. The window opens on the season remembered under Options/NameP, or
 * on the newest when that season is gone, and it stores the pick when it changes and when the
 * window closes. The tests also cover opening a row's unplayed matches, following scores typed in
 * the match list, clearing other windows' filters on close, and printing the grid to a PDF.
 */
#include "editors/ui/diorg_show_form.h"

#include "editors/diorganvsh_fixture.h"
#include "editors/ui/agvnes_form.h"
#include "editors/ui/agvnes_form1.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/printer.h"
#include "platform/ui/up_down_edit.h"
#include "support/pdf_text.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>

#include <memory>

namespace {

// Two seasons; in the older one a league with results up to matchday 2 and a cup without
// matches. The window is built but not shown.
class DiorgShowFormTest : public CompetitionWindowsTest
{
protected:
    void SetUp() override
    {
        CompetitionWindowsTest::SetUp();
        const int greece = AddCountry("Ελλάδα");
        const int league = AddCategory("Α' ΕΘΝΙΚΗ", greece, 0);
        const int cup = AddCategory("ΚΥΠΕΛΛΟ", greece, 1);
        leagueDNo_ = AddCompetition(league, "2004'05", 4);
        cupDNo_ = AddCompetition(cup, "2004'05", 4);
        nextLeagueDNo_ = AddCompetition(league, "2005-06", 4);
        QList<int> teams;
        for (const char *name : {"Ολυμπιακός", "ΑΕΚ", "ΠΑΟΚ", "Άρης"}) {
            teamNos_.append(AddTeam(greece, name, QString(name) + " en"));
            teams.append(AddCompetitionTeam(leagueDNo_, teamNos_.last()));
        }
        AddMatch(leagueDNo_, 1, teams[0], teams[1], QDate(2004, 9, 12), 2, 0);
        AddMatch(leagueDNo_, 1, teams[2], teams[3], QDate(2004, 9, 12), 1, 1);
        AddMatch(leagueDNo_, 2, teams[1], teams[2], QDate(2004, 9, 19), 1, 0);
        // This match has no score, so in the older league matchday 2 holds one played and one
        // unplayed match.
        AddMatch(leagueDNo_, 2, teams[3], teams[0], QDate(2004, 9, 19));
        AddMatch(leagueDNo_, 3, teams[0], teams[2], QDate(2004, 9, 26));
        // The form is built but never shown, so each test calls FormShow itself to load the combo
        // and grid.
        form = std::make_unique<TDiorgShowForm>();
        messages.Clear();
    }

    void TearDown() override
    {
        form.reset();
        // Clears the print target so later tests do not write into this test's PDF.
        Printer().SetOutputFileName(QString());
        CompetitionWindowsTest::TearDown();
    }

    static QString RememberedSeason()
    {
        // The default "none" cannot be a season name, so a failed store is not mistaken for a real
        // value.
        return TRegIniFile("Software\\Tavrolin\\Diorganvsh").ReadString("Options", "NameP", "none");
    }

    QStringList Row(int row) const
    {
        QStringList cells;
        // Reads the displayed text of every grid column, so the expected lists follow the column
        // order of the captions.
        for (int column = 0; column < form->DBGrid1->Columns().Count(); ++column)
            cells.append(form->DBGrid1->CellText(row, column));
        return cells;
    }

    int RowCount() const { return form->DBGrid1->Model().rowCount(); }

    QStringList Seasons() const
    {
        QStringList seasons;
        for (int i = 0; i < form->PeriodCombo->count(); ++i)
            seasons.append(form->PeriodCombo->itemText(i));
        return seasons;
    }

    int leagueDNo_ = 0, cupDNo_ = 0, nextLeagueDNo_ = 0;
    QList<int> teamNos_;
    std::unique_ptr<TDiorgShowForm> form;
};

TEST_F(DiorgShowFormTest, ShowsTheRememberedSeasonWithCurrentAndHighestMatchdays)
{
    Remember("", "2004'05");

    form->FormShow();

    EXPECT_EQ(form->windowTitle(), QString("Συγκεντρωτικός Πίνακας Διοργανώσεων"));
    // Newest season first, even though "2004'05" would sort after "2005-06" as text.
    EXPECT_EQ(Seasons(), (QStringList{"2005-06", "2004'05"}));
    EXPECT_EQ(form->PeriodCombo->currentText(), QString("2004'05"));
    QStringList titles;
    for (int column = 0; column < form->DBGrid1->Columns().Count(); ++column)
        titles.append(form->DBGrid1->Columns()[column].Caption());
    EXPECT_EQ(titles, (QStringList{"Διοργάνωση", "Αγων.", "Ημερομηνία", "Αρ. Ομάδων", "Γύροι", "ΒΝ", "ΒΙ",
                                   "ΒΗ", "Πρωτ.", "Προβ.", "Υποβ.", "Αρχείο", "Τελ. Αγωνιστική"}));
    ASSERT_EQ(RowCount(), 2);
    // The league's current matchday is 2, dated 19/09/2004, because matchday 2 has a result (1-0).
    // Its last matchday is 3, because a match is stored on matchday 3. The cup has no matches, so
    // its date is empty and its last matchday is 0.
    EXPECT_EQ(Row(0),
              (QStringList{"Α' ΕΘΝΙΚΗ", "2", "19/09/2004", "4", "2", "3", "1", "0", "", "", "", "", "3"}));
    EXPECT_EQ(Row(1), (QStringList{"ΚΥΠΕΛΛΟ", "1", "", "4", "2", "3", "1", "0", "", "", "", "", "0"}));
    EXPECT_EQ(messages.Count(), 0) << messages.Texts().join('\n').toStdString();
}

TEST_F(DiorgShowFormTest, SeasonNoLongerThereGivesTheNewest)
{
    // 1999 is not in the combo, so the form falls back to the first entry, 2005-06, which holds
    // only the league.
    Remember("", "1999");

    form->FormShow();

    EXPECT_EQ(form->PeriodCombo->currentText(), QString("2005-06"));
    ASSERT_EQ(RowCount(), 1);
    EXPECT_EQ(Row(0).first(), QString("Α' ΕΘΝΙΚΗ"));
}

TEST_F(DiorgShowFormTest, ChangingTheSeasonRefillsTheGridAndRemembersIt)
{
    // No season is stored first, and the form opens on 2005-06 with its single row.
    form->FormShow();
    ASSERT_EQ(RowCount(), 1);

    form->PeriodCombo->setCurrentIndex(1);
    // Qt emits activated only for a user's pick, so the test emits it itself after setting the
    // index to reach the form's handler.
    emit form->PeriodCombo->activated(1);

    EXPECT_EQ(RowCount(), 2);
    EXPECT_EQ(RememberedSeason(), QString("2004'05"));
}

TEST_F(DiorgShowFormTest, CloseRemembersTheSeasonAndClearsTheFiltersOthersLeft)
{
    // Created with new because closing the window deletes it; DiorgShowForm() returning null
    // afterwards shows this.
    auto *shown = new TDiorgShowForm;
    shown->show();
    shown->PeriodCombo->setCurrentIndex(1);
    // A range and filters like those other windows leave on the shared tables. Omades is already
    // filtered once the window is shown.
    Dm().Agvnes.SetRange({leagueDNo_, 1}, {leagueDNo_, 1});
    Dm().Agvnes.SetFilter("TelGGoals = null");
    Dm().Agvnes.SetFiltered(true);
    Dm().Diorganvseis.SetFilter(QString("DNo=%1").arg(cupDNo_));
    Dm().Diorganvseis.SetFiltered(true);
    ASSERT_TRUE(Dm().Omades.Filtered());
    int closed = 0;
    QObject::connect(shown, &TDiorgShowForm::Closed, [&closed] { ++closed; });

    shown->close();
    // Runs the deferred deletion so that the destroyed window is seen before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(closed, 1);
    EXPECT_EQ(DiorgShowForm(), nullptr);
    EXPECT_EQ(RememberedSeason(), QString("2004'05"));
    for (TDataSet *table :
         std::initializer_list<TDataSet *>{&Dm().Agvnes, &Dm().Omades, &Dm().Diorganvseis}) {
        EXPECT_FALSE(table->Filtered()) << table->DisplayTableName().toStdString();
        EXPECT_TRUE(table->Filter().isEmpty()) << table->DisplayTableName().toStdString();
    }
    // All 5 league matches are visible again, so the range was dropped as well as the filters.
    EXPECT_EQ(Dm().Agvnes.RecordCount(), 5) << "the range is gone";
    EXPECT_EQ(Dm().Diorganvseis.RecordCount(), 3);
}

TEST_F(DiorgShowFormTest, DoubleClickOpensTheUnplayedMatchesOfTheRow)
{
    Remember("", "2004'05");
    form->FormShow();
    // A range on the cup is set first, and First puts the league row under the cursor, so the
    // double-click must replace that range.
    Dm().Agvnes.SetRange({cupDNo_}, {cupDNo_});
    Dm().DShowQuery.First();

    form->DBGrid1DblClick();

    EXPECT_TRUE(AgvnesForm1()->isVisible());
    // Of the league's matchdays 1 and 2, only the match between the fourth and first team has no
    // score.
    EXPECT_EQ(Dm().Agvnes.RecordCount(), 1) << "the league's one unplayed match up to its current matchday";
    AgvnesForm1()->close();
    // Closing the match list gives back all five matches.
    EXPECT_EQ(Dm().Agvnes.RecordCount(), 5);
}

// The summary follows the results typed in the match list while it stays open: the current
// matchday and its date are worked out again from the matches as they are stored now.
TEST_F(DiorgShowFormTest, FollowsTheResultsTypedInTheMatchList)
{
    QList<int> teams;
    for (const int team : std::as_const(teamNos_))
        teams.append(AddCompetitionTeam(nextLeagueDNo_, team));
    // League matches have no group.
    AddMatch(nextLeagueDNo_, 1, teams[0], teams[1], QDate(2005, 9, 11), 1, 0, QVariant());
    // In 2005-06 only matchday 1 has a score, so the summary starts at matchday 1, dated
    // 11/09/2005.
    AddMatch(nextLeagueDNo_, 2, teams[2], teams[3], QDate(2005, 9, 18), QVariant(), QVariant(), QVariant());
    Remember("Α' ΕΘΝΙΚΗ", "2005-06");
    form->FormShow();
    ASSERT_EQ(Row(0).mid(0, 3), (QStringList{"Α' ΕΘΝΙΚΗ", "1", "11/09/2005"}));
    QAction menuItem;
    menuItem.setObjectName("N18");
    AgvnesForm()->ShowForCaller(&menuItem);
    TAgvnesForm &matches = *AgvnesForm();
    // Limiting the list to matchday 2 leaves its one unplayed match as the current record.
    matches.AgvnEdit->SetText("2");
    ASSERT_EQ(Dm().Agvnes.RecordCount(), 1);

    TDBGridModel &cells = matches.DBGrid1->Model();
    cells.SetCellText(6, "2");
    cells.SetCellText(7, "0");
    // Once the 2-0 score is posted, matchday 2 counts as played: the row moves to matchday 2 dated
    // 18/09/2005, and the last matchday is 2.
    ASSERT_TRUE(Dm().Agvnes.Post());

    EXPECT_EQ(Row(0),
              (QStringList{"Α' ΕΘΝΙΚΗ", "2", "18/09/2005", "4", "2", "3", "1", "0", "", "", "", "", "2"}));
    EXPECT_EQ(messages.Count(), 0) << messages.Texts().join('\n').toStdString();
    matches.close();
}

TEST_F(DiorgShowFormTest, PrintButtonPrintsTheSummary)
{
    Remember("", "2004'05");
    form->FormShow();
    const QString pdf = CurrentTestFolders().Root() + "/summary.pdf";
    // Sending the printer's output to a file in the test folder lets the printed text be read
    // back.
    Printer().SetOutputFileName(pdf);

    form->BitBtn1Click();

    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("Συγκεντρωτικός Πίνακας Διοργανώσεων 2004'05")) << text.toStdString();
    EXPECT_TRUE(text.contains("Τελ. Αγωνιστική")) << text.toStdString();
    EXPECT_TRUE(text.contains("19/09/2004")) << text.toStdString();
    EXPECT_TRUE(text.contains("ΚΥΠΕΛΛΟ")) << text.toStdString();
    QStringList titles;
    for (int column = 0; column < form->DBGrid1->Columns().Count(); ++column)
        titles.append(form->DBGrid1->Columns()[column].Caption());
    // TitleLineFaults compares the first page's title line with the grid captions; an empty list
    // means every caption was printed as expected.
    EXPECT_EQ(TitleLineFaults(PdfPages(pdf).value(0), titles), QStringList()) << text.toStdString();
}

} // namespace
