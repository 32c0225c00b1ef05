/*
 * Tests UpdateTeamStat, which walks the competitions of the ticked categories and seasons and
 * stores TeamStat rows for the matchdays that lack them, up to each competition's current
 * matchday. The fixture builds two four-team leagues of seven played matchdays each, numbered 1
 * and 12. StoredRows reads back what UpdateTeamStat wrote, and TableRows computes the same
 * matchday with the standings engine, so the two can be compared field by field. The hooks report
 * each competition and matchday shown and can ask for a stop. The tests cover a stop, which keeps
 * the work done so far, and a database error, which undoes only the competition it hit.
 * CurrentMatchday is tested on its own at the end.
 */
#include "analysis/team_stat_update.h"

#include "analysis/league_sql_fixture.h"
#include "analysis/standings_store.h"
#include "platform/db/db_errors.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace tav::analysis;

namespace {

// Both leagues are added under this season; a season such as "1999" has no competition.
const QString Season = QStringLiteral("2004-05");

// Four-team leagues numbered 1 and 12 of two categories, each with matchdays 1 to 7 played in the
// season; competition 12's last matchday is still to be played.
class TeamStatUpdateTest : public LeagueSqlTest
{
protected:
    void SetUp() override
    {
        LeagueSqlTest::SetUp();
        // AddLeague returns the new teams' numbers in the order of the names given.
        first = AddLeague(1, AddCategory(QStringLiteral("Α Εθνική")), Season, Names());
        twelfth = AddLeague(12, AddCategory(QStringLiteral("Β Εθνική")), Season, Names());
        AddSeason(first, 1, 7);
        AddSeason(twelfth, 12, 7);
        // An unscored match on matchday 8 keeps competition 12's current matchday at 7.
        AddGame(12, 8, twelfth[0], twelfth[1], QDate(2004, 11, 30));
    }

    static QStringList Names()
    {
        return {QStringLiteral("Α"), QStringLiteral("Β"), QStringLiteral("Γ"), QStringLiteral("Δ")};
    }

    // Two matches a matchday with scores that vary.
    void AddSeason(const QList<int> &teams, int DNo, int matchdays)
    {
        for (int day = 1; day <= matchdays; ++day) {
            // Matchday day falls 7·day days after 1 September 2004: day 1 is 8 September.
            const QDate date = QDate(2004, 9, 1).addDays(7 * day);
            // The pairings rotate with the day. On day 1, teams[1] v teams[2] ends 1-1 (1 % 3, 1 %
            // 2), and teams[3] v teams[0] ends 2-1 ((1+1) % 4, 1).
            AddGame(DNo, day, teams[day % 4], teams[(day + 1) % 4], date, day % 3, day % 2);
            AddGame(DNo, day, teams[(day + 2) % 4], teams[(day + 3) % 4], date, (day + 1) % 4, 1);
        }
    }

    // The league table's rows of a matchday, as the league table window computes and stores them.
    std::vector<TTeamStatRow> TableRows(int DNo, int matchday)
    {
        // A fresh engine each time, so nothing from an earlier computation carries over.
        TStandingsEngine engine;
        LoadStandingsEngine(engine, Dm(), DNo);
        engine.ComputeStandings(matchday);
        return engine.TeamStatRows();
    }

    // The stored rows of the competition's teams on a matchday, best place first.
    std::vector<TTeamStatRow> StoredRows(int DNo, int matchday)
    {
        std::vector<TTeamStatRow> rows;
        for (const QVariantList &row :
             Rows(QStringLiteral(
                      "SELECT TeamStat.TeamNo, Agvnistikh, NikesIn, IsopIn, HttesIn, NikesOut, IsopOut, "
                      "HttesOut, GoalYpIn, "
                      "GoalKaIn, GoalYpOut, GoalKaOut, Position, PositionEntos, PositionEktos FROM TeamStat "
                      "JOIN PerOmades ON RecNo = TeamStat.TeamNo WHERE DiorNo = ?1 AND Agvnistikh = ?2 ORDER "
                      "BY Position"),
                  {DNo, matchday})) {
            TTeamStatRow stored;
            // The pointers follow the order of the SELECT's columns, so value i lands in field i;
            // adding a column means changing both lists.
            int *fields[] = {&stored.TeamNo,   &stored.Agvnistikh,    &stored.NikesIn,      &stored.IsopIn,
                             &stored.HttesIn,  &stored.NikesOut,      &stored.IsopOut,      &stored.HttesOut,
                             &stored.GoalYpIn, &stored.GoalKaIn,      &stored.GoalYpOut,    &stored.GoalKaOut,
                             &stored.Position, &stored.PositionEntos, &stored.PositionEktos};
            for (int i = 0; i < row.size(); ++i)
                *fields[i] = row[i].toInt();
            rows.push_back(stored);
        }
        return rows;
    }

    int StoredCount(int DNo)
    {
        // TeamStat rows are tied to a competition through their team's PerOmades row, hence the
        // join.
        return Count(QStringLiteral("SELECT COUNT(*) FROM TeamStat JOIN PerOmades ON RecNo = TeamStat.TeamNo "
                                    "WHERE DiorNo = ?1"),
                     {DNo});
    }

    // A row whose numbers no table gives, so that a rewrite shows.
    void StoreMarkedRow(int team, int matchday, double anal1 = 0)
    {
        // NikesIn and Position of 99 mark a row that no computed table produces, so a row that was
        // rewritten no longer carries them.
        Exec(QStringLiteral("INSERT INTO TeamStat (TeamNo, Agvnistikh, NikesIn, Position, Anal1) "
                            "VALUES (?1, ?2, 99, 99, ?3)"),
             {team, matchday, anal1});
    }

    QList<int> first;
    QList<int> twelfth;
};

TEST_F(TeamStatUpdateTest, StoresOnlyTheMissingMatchdaysAsTheLeagueTableHasThem)
{
    // Matchdays 1 to 5 are already full, with four marked rows each.
    for (int day = 1; day <= 5; ++day)
        for (int team : first)
            StoreMarkedRow(team, day);
    // Matchday 6 has the last team's row only, carrying a prediction.
    StoreMarkedRow(first[3], 6, 40.0);

    const TTeamStatUpdateResult result = UpdateTeamStat(Dm(), {QStringLiteral("Α Εθνική")}, {Season});

    // Two matchdays: 6, which had only one row, and 7, which had none.
    EXPECT_EQ(result.MatchdaysStored, 2);
    EXPECT_FALSE(result.Stopped);
    for (int day = 1; day <= 5; ++day)
        EXPECT_EQ(
            Count(QStringLiteral("SELECT COUNT(*) FROM TeamStat WHERE Agvnistikh = ?1 AND NikesIn = 99"),
                  {day}),
            4);
    EXPECT_EQ(StoredRows(1, 6), TableRows(1, 6));
    EXPECT_EQ(StoredRows(1, 7), TableRows(1, 7));
    // Count reads the single Anal1 value: the prediction of 40 survives the rewrite of matchday 6.
    EXPECT_EQ(
        Count(QStringLiteral("SELECT Anal1 FROM TeamStat WHERE TeamNo = ?1 AND Agvnistikh = 6"), {first[3]}),
        40);
    EXPECT_EQ(Count(QStringLiteral("SELECT MAX(Agvnistikh) FROM TeamStat")), 7);
    // Competition 12's category was not ticked.
    EXPECT_EQ(StoredCount(12), 0);
}

TEST_F(TeamStatUpdateTest, RowsBeyondTheCurrentMatchdayDoNotStandInForAMissingOne)
{
    // Every team has rows for matchdays 1 to 8 but 7: as many rows as seven full matchdays.
    for (int day = 1; day <= 8; ++day)
        for (int team : first)
            if (day != 7)
                StoreMarkedRow(team, day);

    const TTeamStatUpdateResult result = UpdateTeamStat(Dm(), {QStringLiteral("Α Εθνική")}, {Season});

    // Only matchday 7 is stored: the rows on matchday 8 do not fill its place, although the row
    // count equals seven full matchdays.
    EXPECT_EQ(result.MatchdaysStored, 1);
    EXPECT_EQ(StoredRows(1, 7), TableRows(1, 7));
}

TEST_F(TeamStatUpdateTest, ARepeatedRunStoresNothingAndStillShowsEveryMatchday)
{
    const QStringList categories{QStringLiteral("Α Εθνική"), QStringLiteral("Β Εθνική")};
    UpdateTeamStat(Dm(), categories, {Season});
    const std::vector<TTeamStatRow> before = StoredRows(12, 7);
    std::vector<int> shown;
    TTeamStatUpdateHooks hooks;
    hooks.ShowMatchday = [&](int matchday) { shown.push_back(matchday); };

    const TTeamStatUpdateResult result = UpdateTeamStat(Dm(), categories, {Season}, hooks);

    EXPECT_EQ(result.MatchdaysStored, 0);
    // Both competitions show matchdays 1 to 7 in turn, though neither stores anything.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(StoredRows(12, 7), before);
    // Seven matchdays of four teams.
    EXPECT_EQ(StoredCount(1), 4 * 7);
}

TEST_F(TeamStatUpdateTest, OnlyTheTickedCompetitionsAreVisited)
{
    QStringList shown;
    TTeamStatUpdateHooks hooks;
    hooks.ShowCompetition = [&](const QString &name) { shown.append(name); };

    // "Γ Εθνική" has no league in this fixture and "1999" no season, so neither adds a competition
    // to store.
    UpdateTeamStat(Dm(), {QStringLiteral("Β Εθνική"), QStringLiteral("Γ Εθνική")},
                   {Season, QStringLiteral("1999")}, hooks);

    EXPECT_EQ(shown, (QStringList{QStringLiteral("Α Εθνική"), QStringLiteral("Β Εθνική")}));
    EXPECT_EQ(StoredCount(1), 0);
    // Up to the current matchday, 7: the unplayed eighth is not stored.
    EXPECT_EQ(StoredCount(12), 4 * 7);
    EXPECT_EQ(StoredRows(12, 7), TableRows(12, 7));
}

TEST_F(TeamStatUpdateTest, LevelTeamsTakeThePlacesOfTheExchangeSort)
{
    const QList<int> teams = AddLeague(20, AddCategory(QStringLiteral("Γ Εθνική")), Season,
                                       {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // No matches are played, so the order comes from these values alone. The third team leads with
    // 7, and the two tied on 5 come second before first, the order the exchange sort leaves them
    // in.
    const int points[] = {5, 5, 7};
    for (int i = 0; i < 3; ++i)
        Exec(QStringLiteral("UPDATE PerOmades SET Timvria = ?1 WHERE RecNo = ?2"), {points[i], teams[i]});

    UpdateTeamStat(Dm(), {QStringLiteral("Γ Εθνική")}, {Season});

    // A league with no matches still stores matchday 1, its current matchday.
    const std::vector<TTeamStatRow> rows = StoredRows(20, 1);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].TeamNo, teams[2]);
    EXPECT_EQ(rows[1].TeamNo, teams[1]);
    EXPECT_EQ(rows[2].TeamNo, teams[0]);
}

TEST_F(TeamStatUpdateTest, StopKeepsTheMatchdaysStoredSoFar)
{
    const QList<int> third = AddLeague(30, AddCategory(QStringLiteral("Γ Εθνική")), Season, Names());
    // A third league, with four matchdays, that comes after the stop.
    AddSeason(third, 30, 4);
    QString competition;
    bool stop = false;
    TTeamStatUpdateHooks hooks;
    hooks.ShowCompetition = [&](const QString &name) { competition = name; };
    hooks.ShowMatchday = [&](int matchday) {
        // The stop is raised when Β Εθνική's matchday 3 is shown; since matchday 3 is still
        // stored, the request is read after that matchday is written.
        stop = competition == QStringLiteral("Β Εθνική") && matchday == 3;
    };
    hooks.StopRequested = [&] { return stop; };

    const TTeamStatUpdateResult result = UpdateTeamStat(
        Dm(), {QStringLiteral("Α Εθνική"), QStringLiteral("Β Εθνική"), QStringLiteral("Γ Εθνική")}, {Season},
        hooks);

    EXPECT_TRUE(result.Stopped);
    // All 7 matchdays of competition 1 plus matchdays 1 to 3 of competition 12.
    EXPECT_EQ(result.MatchdaysStored, 7 + 3);
    EXPECT_EQ(StoredCount(1), 4 * 7);
    EXPECT_EQ(StoredCount(12), 4 * 3);
    EXPECT_EQ(StoredRows(12, 3), TableRows(12, 3));
    // The competition after the stop is never reached.
    EXPECT_EQ(StoredCount(30), 0);
}

TEST_F(TeamStatUpdateTest, ADatabaseErrorRollsBackThatCompetitionAndNamesIt)
{
    // The engine keeps stored triggers from firing on the program's writes; this one stands for a
    // failing database, and fires.
    sqlite3_db_config(Dm().TavrolinDb.Handle(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr);
    // Refuses matchday 3 only for teams of competition 12, so competition 1 can be written in full
    // first.
    Exec(QStringLiteral("CREATE TRIGGER RefuseMatchday3 BEFORE INSERT ON TeamStat WHEN NEW.Agvnistikh = 3 "
                        "AND NEW.TeamNo IN (SELECT RecNo FROM PerOmades WHERE DiorNo = 12) "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));

    try {
        UpdateTeamStat(Dm(), {QStringLiteral("Α Εθνική"), QStringLiteral("Β Εθνική")}, {Season});
        FAIL() << "no error";
    } catch (const EDatabaseError &error) {
        // The message names the competition with its season and the matchday that failed.
        EXPECT_TRUE(error.Message().contains(QStringLiteral("«Β Εθνική» (2004-05)"))) << error.what();
        EXPECT_TRUE(error.Message().contains(QStringLiteral("αγωνιστική 3"))) << error.what();
    }
    // Competition 1, finished before the error, keeps its rows; competition 12 loses its matchdays
    // 1 and 2 as well.
    EXPECT_EQ(StoredCount(1), 4 * 7);
    EXPECT_EQ(StoredCount(12), 0);
}

TEST_F(TeamStatUpdateTest, NothingTickedStoresNothing)
{
    // An empty list of categories or of seasons stores nothing.
    EXPECT_EQ(UpdateTeamStat(Dm(), {}, {Season}).MatchdaysStored, 0);
    EXPECT_EQ(UpdateTeamStat(Dm(), {QStringLiteral("Α Εθνική")}, {}).MatchdaysStored, 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TeamStat")), 0);
}

TEST_F(TeamStatUpdateTest, TheCurrentMatchdayIsTheLastWithGoals)
{
    // Competition 12's matchday 8 has no score, so 7 is current.
    EXPECT_EQ(CurrentMatchday(Dm(), 12), 7);
    const QList<int> empty = AddLeague(40, 1, QStringLiteral("2005-06"), Names());
    // A competition with no matches counts as being on matchday 1.
    EXPECT_EQ(CurrentMatchday(Dm(), 40), 1);
    AddGame(40, 1, empty[0], empty[1], QDate(2005, 9, 1), 0, 0);
    AddGame(40, 2, empty[0], empty[2], QDate(2005, 9, 8), 0, 1);
    AddGame(40, 3, empty[1], empty[2], QDate(2005, 9, 15), 0, 0);
    // Matchday 3 has a 0-0 score, yet the current matchday is 2, the last one with a goal scored.
    EXPECT_EQ(CurrentMatchday(Dm(), 40), 2);
}

} // namespace
