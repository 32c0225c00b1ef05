/*
 * Tests DeleteCompetition against a fixture database holding two competitions in one category.
 * Each competition has two teams, one match between them and one statistics row per team. Each
 * test counts the rows of both competitions through RowsOf, so a delete that reaches too far or
 * leaves rows behind shows in the four counts. The trigger test checks that a failing statement
 * leaves every row in place and no transaction open.
 */
#include "editors/diorganvsh_delete.h"

#include "editors/diorganvsh_fixture.h"
#include "platform/db/db_errors.h"
#include "platform/db/sqlite_statement.h"

#include <sqlite3.h>

using namespace tav::editors;

namespace {

class DiorganvshDeleteTest : public CompetitionWindowsTest
{
protected:
    void SetUp() override
    {
        CompetitionWindowsTest::SetUp();
        const int greece = AddCountry("Ελλάδα");
        const int category = AddCategory("Α' ΕΘΝΙΚΗ", greece);
        doomed_ = AddCompetition(category, "2004'05", 2);
        kept_ = AddCompetition(category, "2005-06", 2);
        // Each competition gets two fresh teams, one match and a statistics row per team, so
        // RowsOf reads {1, 2, 2, 1} for either: one match, two teams, two statistics rows, one
        // competition row.
        for (const int dNo : {doomed_, kept_}) {
            const int home = AddCompetitionTeam(dNo, AddTeam(greece, QString("Α %1").arg(dNo), "A"));
            const int away = AddCompetitionTeam(dNo, AddTeam(greece, QString("Β %1").arg(dNo), "B"));
            AddMatch(dNo, 1, home, away, QDate(2004, 9, 12), 2, 1);
            AddTeamStat(home, 1);
            AddTeamStat(away, 1);
        }
    }

    // The rows that belong to a competition: matches, teams, statistics rows of its teams, itself.
    QList<int> RowsOf(int dNo)
    {
        return {Count("SELECT count(*) FROM Agvnes WHERE DiorgNo = ?1", {dNo}),
                Count("SELECT count(*) FROM PerOmades WHERE DiorNo = ?1", {dNo}),
                Count("SELECT count(*) FROM TeamStat WHERE TeamNo IN "
                      "(SELECT RecNo FROM PerOmades WHERE DiorNo = ?1)",
                      {dNo}),
                Count("SELECT count(*) FROM Diorganvseis WHERE DNo = ?1", {dNo})};
    }

    int doomed_ = 0;
    int kept_ = 0;
};

TEST_F(DiorganvshDeleteTest, RemovesTheCompetitionWithItsMatchesTeamsAndStatisticsOnly)
{
    ASSERT_EQ(RowsOf(doomed_), (QList<int>{1, 2, 2, 1}));

    DeleteCompetition(Dm(), doomed_);

    EXPECT_EQ(RowsOf(doomed_), (QList<int>{0, 0, 0, 0}));
    // Two rows remain in the whole table, the two of kept_, so no statistics row outlives its
    // team.
    EXPECT_EQ(Count("SELECT count(*) FROM TeamStat"), 2) << "no orphan statistics rows";
    EXPECT_EQ(RowsOf(kept_), (QList<int>{1, 2, 2, 1}));
}

TEST_F(DiorganvshDeleteTest, FailingStatementRemovesNothing)
{
    // The engine keeps stored triggers from firing on the program's writes; this one stands for a
    // failing database, and fires.
    sqlite3_db_config(Dm().TavrolinDb.Handle(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr);
    // The trigger aborts only the delete of the competition row itself, so any deletes made before
    // it in the same call have to be undone.
    ExecSql(Dm().TavrolinDb.Handle(), "CREATE TRIGGER KeepCompetitions BEFORE DELETE ON Diorganvseis "
                                      "BEGIN SELECT RAISE(ABORT, 'kept'); END");

    EXPECT_THROW(DeleteCompetition(Dm(), doomed_), EDatabaseError);

    EXPECT_EQ(RowsOf(doomed_), (QList<int>{1, 2, 2, 1})) << "the earlier deletes are rolled back";
    EXPECT_FALSE(Dm().TavrolinDb.InTransaction());
}

TEST_F(DiorganvshDeleteTest, NumberIsBoundNotPasted)
{
    // The number is given as text with an OR clause appended. Both competitions stay whole, so the
    // text reaches the database as one bound value that matches no DNo, not as SQL.
    DeleteCompetition(Dm(), QString("%1 OR 1=1").arg(doomed_));

    EXPECT_EQ(RowsOf(doomed_), (QList<int>{1, 2, 2, 1}));
    EXPECT_EQ(RowsOf(kept_), (QList<int>{1, 2, 2, 1}));
}

} // namespace
