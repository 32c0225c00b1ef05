// The statistics window over a real database: a season beside the nearest older season with played
// matches (or the oldest season when none has any), a half left empty where there is nothing to
// show, and its choice remembered.
#include "analysis/ui/stat_frm.h"

#include "analysis/league_sql_fixture.h"
#include "platform/core/registry.h"
#include "platform/ui/column_bands.h"
#include "support/clipped_grid_columns.h"
#include "support/qstring_printer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString League = QStringLiteral("Α Εθνική");

// "Α Εθνική" in three seasons: 2005-06 with four played matches, 2004-05 with none played,
// 2003-04 with one.
class StatFrmTest : public LeagueSqlTest
{
protected:
    void SetUp() override
    {
        LeagueSqlTest::SetUp();
        const int katNo = AddCategory(League);
        // The list holds the new season's team numbers, and AddMatch makes the first one home and
        // the second one away in every match.
        const QList<int> newest = AddLeague(3, katNo, QStringLiteral("2005-06"), {"Α", "Β"});
        // These rows are what the first test counts. At full time, 2-1, 0-2, 5-4 and 1-6 give two
        // home wins and two away wins out of four played. At half time, 0-1, 0-0 and 1-2 give 0, 1
        // and 2 out of three (the 5-4 match has no half-time score), which are the 33 and 67
        // expected.
        AddMatch(3, newest, 2, 1, 0, 1);
        AddMatch(3, newest, 0, 2, 0, 0);
        AddMatch(3, newest, 5, 4, {}, {});
        AddMatch(3, newest, 1, 6, 1, 2);
        // A match with no score at all, left out of the played count, which is why five matches
        // give 4.
        AddMatch(3, newest, {}, {}, {}, {});
        // 2004-05 holds only an unplayed match, so the nearest older season with played matches is
        // 2003-04.
        AddMatch(2, AddLeague(2, katNo, QStringLiteral("2004-05"), {"Α", "Β"}), {}, {}, {}, {});
        // A single 1-0 match with 1-0 at half time gives 1(100) in both rows whenever 2003-04 is
        // shown.
        AddMatch(1, AddLeague(1, katNo, QStringLiteral("2003-04"), {"Α", "Β"}), 1, 0, 1, 0);
        // The newest season is remembered before the form is built, so it opens on 2005-06.
        Remember(League, QStringLiteral("2005-06"));
        form = std::make_unique<TStatFrm>();
    }

    // AddMatch adds the game through AddGame, then writes the half-time goals into the row with
    // the largest GameNo. This relies on AddGame's row being the last one inserted.
    void AddMatch(int DNo, const QList<int> &teams, const QVariant &home, const QVariant &away,
                  const QVariant &halfHome, const QVariant &halfAway)
    {
        // One match a matchday, so that no two meet twice in one.
        AddGame(DNo, ++matchday, teams[0], teams[1], QDate(2005, 9, 1), home, away);
        // A default-constructed QVariant passed as {} binds as NULL, so that match has no
        // half-time score.
        Exec(QStringLiteral(
                 "UPDATE Agvnes SET HmGGoals = ?1, HmFGoals = ?2 WHERE GameNo = (SELECT MAX(GameNo) "
                 "FROM Agvnes)"),
             {halfHome, halfAway});
    }

    // Remember writes the competition and season under "Options" as the choice the form restores.
    // The last test reads "NameD" back to see what the exit stored.
    static void Remember(const QString &category, const QString &season)
    {
        TRegIniFile registry(QStringLiteral("Software\\Tavrolin\\Diorganvsh"));
        registry.WriteString(QStringLiteral("Options"), QStringLiteral("NameD"), category);
        registry.WriteString(QStringLiteral("Options"), QStringLiteral("NameP"), season);
    }

    // Texts returns the season caption, the played count, the full-time row and the half-time row,
    // in the order the expectations list them.
    static QStringList Texts(const TStatFrm::THalf &half)
    {
        return {half.Season->text(), half.Played->text(), half.FullTime->text(), half.HalfTime->text()};
    }

    // The cells of the grid, row by row, each row's cells joined by "|".
    static QStringList Cells(const TStringGrid &grid)
    {
        QStringList rows;
        for (int row = 0; row < grid.RowCount(); ++row) {
            QStringList cells;
            for (int col = 0; col < grid.ColCount(); ++col)
                cells.append(grid.Cells(col, row));
            rows.append(cells.join('|'));
        }
        return rows;
    }

    // matchday is shared by all three seasons, so every match added gets a new, higher matchday.
    int matchday = 0;
    std::unique_ptr<TStatFrm> form;
};

TEST_F(StatFrmTest, ViewShowsTheSeasonBesideTheNearestOlderPlayedSeason)
{
    form->show();
    ASSERT_EQ(form->PeriodCombo->currentText(), QStringLiteral("2005-06"));

    // Clicking BitBtn1 does the counting; until then the tables hold only headings.
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);

    EXPECT_EQ(Texts(form->Chosen), (QStringList{"ΠΕΡΙΟΔΟΣ : 2005-06", "4", "1: 2(50)    X: 0(0)    2: 2(50)",
                                                "1: 0(0)    X: 1(33)    2: 2(67)"}));
    // scores picks the Scores grid over the HalfFull grid. The count sits one column right of its
    // label. Goals of four or more share the label "4+", so 5-4 lands in "4+-4+" and 1-6 in
    // "1-4+". Row 0 holds headings.
    const struct
    {
        bool scores;
        int col;
        int row;
        const char *label;
        const char *count;
    } cells[] = {
        {false, 0, 3, "2-1", "1"},  {false, 4, 2, "X-2", "1"}, {false, 4, 3, "2-2", "1"},
        {false, 0, 1, "1-1", "0"},  {true, 0, 3, "2-1", "1"},  {true, 4, 2, "0-2", "1"},
        {true, 2, 5, "4+-4+", "1"}, {true, 4, 8, "1-4+", "1"}, {true, 2, 6, "", "0"},
        {false, 0, 0, " 1", " Φ"},
    };
    for (const auto &c : cells) {
        SCOPED_TRACE(c.label);
        const TStringGrid *grid = c.scores ? form->Chosen.Scores : form->Chosen.HalfFull;
        EXPECT_EQ(grid->Cells(c.col, c.row), QString::fromUtf8(c.label));
        EXPECT_EQ(grid->Cells(c.col + 1, c.row), QString::fromUtf8(c.count));
    }
    // The older half skips 2004-05, whose only match is unplayed, and shows 2003-04.
    EXPECT_EQ(Texts(form->Older), (QStringList{"ΠΕΡΙΟΔΟΣ : 2003-04", "1", "1: 1(100)    X: 0(0)    2: 0(0)",
                                               "1: 1(100)    X: 0(0)    2: 0(0)"}));
    EXPECT_EQ(form->Older.Scores->Cells(1, 1), QStringLiteral("1"));
    // Counting leaves the chosen season in the box.
    EXPECT_EQ(form->PeriodCombo->currentText(), QStringLiteral("2005-06"));
    // The score labels, drawn bold, and the captions over the tables show whole.
    for (const TStatFrm::THalf *half : {&form->Chosen, &form->Older}) {
        for (const TStringGrid *grid : {half->HalfFull, half->Scores})
            EXPECT_EQ(ClippedGridColumns(*grid), QStringList());
        for (const TColumnBands *bands : {half->HalfFullHeading, half->ScoresHeading})
            EXPECT_EQ(ClippedBands(*bands), QStringList());
    }
}

TEST_F(StatFrmTest, TheOldestSeasonIsShownBesideItself)
{
    form->show();
    // Two presses go from 2005-06 past 2004-05 to 2003-04, since the box lists the newest season
    // first.
    QTest::keyClick(form->PeriodCombo, Qt::Key_Down);
    QTest::keyClick(form->PeriodCombo, Qt::Key_Down);
    ASSERT_EQ(form->PeriodCombo->currentText(), QStringLiteral("2003-04"));

    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);

    const QStringList oldest{"ΠΕΡΙΟΔΟΣ : 2003-04", "1", "1: 1(100)    X: 0(0)    2: 0(0)",
                             "1: 1(100)    X: 0(0)    2: 0(0)"};
    // With no older season left to search, both halves show the chosen one.
    EXPECT_EQ(Texts(form->Chosen), oldest);
    EXPECT_EQ(Texts(form->Older), oldest);
    // Once counted, the Scores grid has 11 rows, where before counting it has only the heading
    // row.
    EXPECT_EQ(form->Older.Scores->RowCount(), 11);
    EXPECT_EQ(form->Older.Scores->Cells(1, 1), QStringLiteral("1"));
    EXPECT_EQ(form->Older.HalfFull->Cells(1, 1), QStringLiteral("1"));
    EXPECT_EQ(form->PeriodCombo->currentText(), QStringLiteral("2003-04"));
}

TEST_F(StatFrmTest, WithoutAnOlderPlayedSeasonTheOldestIsShown)
{
    // Clearing every score of season 1 (2003-04) leaves no older season with played matches.
    Exec(QStringLiteral("UPDATE Agvnes SET HmGGoals = NULL, HmFGoals = NULL, TelGGoals = NULL, "
                        "TelFGoals = NULL WHERE DiorgNo = 1"));
    form->show();
    ASSERT_EQ(form->PeriodCombo->currentText(), QStringLiteral("2005-06"));

    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);

    EXPECT_EQ(Texts(form->Chosen)[1], QStringLiteral("4"));
    // Not the nearest older season, 2004-05: the search went on to the end of the list.
    EXPECT_EQ(Texts(form->Older), (QStringList{"ΠΕΡΙΟΔΟΣ : 2003-04", "0", "", ""}));
    EXPECT_EQ(form->Older.Scores->RowCount(), 11);
    EXPECT_EQ(form->Older.Scores->Cells(0, 1), QStringLiteral("1-0"));
    EXPECT_EQ(form->Older.Scores->Cells(1, 1), QStringLiteral("0"));
    EXPECT_EQ(form->PeriodCombo->currentText(), QStringLiteral("2005-06"));
}

TEST_F(StatFrmTest, ASeasonWithoutTheCompetitionWarnsAndShowsNothing)
{
    // A season row that has no matches of the competition.
    Exec(QStringLiteral("INSERT INTO Periodos (Periodos) VALUES ('2006-07')"));
    form->show();
    // Ticked, the season box lists every season.
    QTest::mouseClick(form->ChkP, Qt::LeftButton);
    form->PeriodCombo->setCurrentIndex(form->PeriodCombo->findText(QStringLiteral("2006-07")));
    ASSERT_EQ(form->PeriodCombo->currentText(), QStringLiteral("2006-07"));

    form->BitBtn1Click();

    // Exactly one message: the warning that there is no data for the chosen competition.
    ASSERT_EQ(messages_.Count(), 1);
    EXPECT_EQ(messages_.Last().text,
              QStringLiteral("Δεν υπάρχουν στοιχεία για την διοργάνωση που επιλέξατε"));
    // Both the texts and the HalfFull grid go back to their state before counting.
    EXPECT_EQ(Texts(form->Chosen), (QStringList{"", "", "", ""}));
    EXPECT_EQ(Cells(*form->Chosen.HalfFull), QStringList{" 1| Φ| Χ| Φ| 2| Φ"});
    // The older half is the nearest played season before it.
    EXPECT_EQ(Texts(form->Older)[0], QStringLiteral("ΠΕΡΙΟΔΟΣ : 2005-06"));
}

// Before anything is counted, and again on every opening, each table shows its headings over no
// counts.
TEST_F(StatFrmTest, EachTableShowsItsHeadingsFromTheStart)
{
    // The single heading row, with its cells joined by "|".
    const QStringList headingsOnly{" 1| Φ| Χ| Φ| 2| Φ"};
    const auto expectHeadingsOnly = [&] {
        for (const TStatFrm::THalf *half : {&form->Chosen, &form->Older})
            for (const TStringGrid *grid : {half->HalfFull, half->Scores})
                EXPECT_EQ(Cells(*grid), headingsOnly);
    };
    form->show();
    expectHeadingsOnly();

    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    ASSERT_EQ(form->Chosen.Scores->RowCount(), 11);
    // dxfPictureButton1 hides the form. Showing it again must clear the counts from the previous
    // opening.
    QTest::mouseClick(form->dxfPictureButton1, Qt::LeftButton);
    form->show();
    expectHeadingsOnly();
}

TEST_F(StatFrmTest, ABlankBoxShowsNothingAndExitRemembersTheChoice)
{
    // A blank competition is remembered with a valid season.
    Remember(QString(), QStringLiteral("2005-06"));
    form->show();
    ASSERT_TRUE(form->DiorgCombo->currentText().isEmpty());

    // A blank competition shows nothing and warns of nothing, unlike a season that lacks the
    // competition.
    form->BitBtn1Click();
    EXPECT_EQ(Texts(form->Chosen), (QStringList{"", "", "", ""}));
    EXPECT_EQ(messages_.Count(), 0);

    form->DiorgCombo->setCurrentText(League);
    // Exit hides the form and writes the competition now in the box to "NameD".
    QTest::mouseClick(form->dxfPictureButton1, Qt::LeftButton);

    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(TRegIniFile(QStringLiteral("Software\\Tavrolin\\Diorganvsh"))
                  .ReadString(QStringLiteral("Options"), QStringLiteral("NameD"), QString()),
              League);
}

} // namespace
