/*
 * Tests the match list's buttons and menu items that open other windows. Each test first types a
 * score or a new row into the grid. The fixture replaces the form's openers with recording
 * functions. Each function reads the full-time home goals of the stored match from the database at
 * the moment it is called, so an entry in opened shows what was already stored when the window
 * opened.
 */
#include "editors/ui/agvnes_form.h"
#include "one_league_match_list.h"
#include "platform/ui/db_grid.h"
#include "support/qstring_printer.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int FullTimeHomeColumn = 6;
constexpr int HomeColumn = 2;
constexpr int AwayColumn = 3;

// The match list of a league with a match won 3-1; every window the list opens records the
// full-time home goals stored when it opened.
class MatchListOpenersTest : public OneLeagueMatchListTest
{
protected:
    void SetUp() override
    {
        OneLeagueMatchListTest::SetUp();
        // The callback installs the recording openers before the list is used.
        OpenOnLeague(3, 1, [this](TAgvnesForm &list) { list.SetOpeners(RecordingOpeners()); });
    }
    void TearDown() override
    {
        // The recording functions capture this fixture, so they are taken off the form before the
        // fixture's teardown.
        form->SetOpeners({});
        OneLeagueMatchListTest::TearDown();
    }

    TMatchListOpeners RecordingOpeners()
    {
        // Reads the database, not the dataset, so a score typed but not yet posted does not count.
        auto seen = [this] { opened.append(StoredValue(dNo, teams[0], teams[1], "TelGGoals")); };
        TMatchListOpeners openers;
        // Each opener has its own signature; all of them only record.
        openers.LeagueTable = [seen](const tav::shared::ChooserLists &, int, int,
                                     tav::shared::ReturnToCaller) { seen(); };
        openers.HomeHistory = seen;
        openers.AllHistory = seen;
        openers.Analysis = [seen](const QString &, const QString &) { seen(); };
        openers.MatchdayHistory = [seen](const QString &, const QString &) { seen(); };
        openers.ResultsGrid = [seen](const QString &, tav::shared::ReturnToCaller) { seen(); };
        // TeamForm must return chooser lists, so it returns the ones it was given unchanged.
        openers.TeamForm = [seen](const tav::shared::ChooserLists &lists) {
            seen();
            return lists;
        };
        return openers;
    }

    QPoint CellCentre(int column) const
    {
        return grid->visualRect(grid->model()->index(grid->Row(), column)).center();
    }
    void OpenCell(int column)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(column));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(column));
    }
    static void Type(const QString &text)
    {
        // Ctrl+A selects the text already in the editor, so the typed text replaces it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }

    // The buttons and menu items of the list that open another window.
    std::vector<std::pair<const char *, std::function<void()>>> Openers()
    {
        // Binds each button now and clicks it only when the opener entry is called.
        auto click = [](QPushButton *button) {
            return [button] { QTest::mouseClick(button, Qt::LeftButton); };
        };
        return {{"Βαθμολογία", click(form->BaumButton)},
                {"Ανάλυση", click(form->Button1)},
                {"Προϊστορία", click(form->Button2)},
                {"Πλέγμα", click(form->Button3)},
                {"Φόρμα", click(form->BtnForma)},
                {"Προϊστορία Εντός", [this] { form->N1->trigger(); }},
                {"Προϊστορία Γενικά", [this] { form->N2->trigger(); }}};
    }

    QVariantList opened;
};

TEST_F(MatchListOpenersTest, AWindowOpenedFromTheListSeesTheScoreJustTyped)
{
    // Starts at the stored 3; each opener types one more, 4 for the first and 10 for the seventh,
    // so a window can pass only by seeing its own score.
    int goals = 3;
    for (const auto &opener : Openers()) {
        SCOPED_TRACE(opener.first);
        opened.clear();
        OpenCell(FullTimeHomeColumn);
        Type(QString::number(++goals));

        opener.second();

        EXPECT_EQ(opened, QVariantList{goals});
        // Back in browse state: opening the window posted the edit.
        EXPECT_EQ(Dm().Agvnes.State(), TDataSetState::dsBrowse);
        EXPECT_EQ(messages.Count(), 0) << messages.Texts().join('\n').toStdString();
    }
}

TEST_F(MatchListOpenersTest, AMatchThatCannotBeStoredOpensNothing)
{
    for (const auto &opener : Openers()) {
        SCOPED_TRACE(opener.first);
        opened.clear();
        messages.Clear();
        // A new match without a date: the rule drops it and says why.
        form->EditDate->clear();
        // A new row with two teams but no date, set straight through the model.
        QTest::keyClick(grid, Qt::Key_Insert);
        grid->Model().SetCellText(HomeColumn, QString("Ομάδα %1-3").arg(dNo));
        grid->Model().SetCellText(AwayColumn, QString("Ομάδα %1-4").arg(dNo));

        opener.second();

        EXPECT_TRUE(opened.isEmpty());
        EXPECT_EQ(messages.Texts(), QStringList{"Η Ημερομηνία είναι υποχρεωτικό πεδίο για την αποθήκευση!"});
        // Only the match stored by the fixture remains.
        EXPECT_EQ(Count(R"(SELECT COUNT(*) FROM "Agvnes" WHERE "DiorgNo" = ?1)", {dNo}), 1);
    }
}

} // namespace
