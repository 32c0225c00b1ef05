/*
 * Tests that ReadStandingsInputs loads a competition's row, its teams and its matches from the
 * database, that WriteTeamStat stores the engine's TeamStat rows for one matchday, and that
 * CompetitionTeamName finds a team by its number. The StandingsDataTest fixture supplies the
 * competition number dNo, the four teams A to D, six matches and the Exec, Rows and Value helpers.
 * Each write test loads the engine, computes a matchday and hands the engine's rows to
 * WriteTeamStat. The tests show that a second write of a matchday replaces its rows and keeps the
 * prediction columns. They also show that a refused insert undoes the whole write, and that the
 * writes join a transaction the caller holds.
 */
#include "analysis/standings_store.h"

#include "analysis/standings_fixture.h"
#include "platform/db/db_errors.h"
#include "platform/db/sqlite_statement.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <sqlite3.h>

using namespace tav::analysis;

namespace {

using StandingsStoreTest = StandingsDataTest;

TEST_F(StandingsStoreTest, ReadsTheCompetitionItsTeamsAndItsMatchesInMatchdayOrder)
{
    // Champions, OmadesUp and OmadesDn get values of their own before the read, so the checks
    // below show that each of these columns is picked up.
    Exec(QStringLiteral("UPDATE Diorganvseis SET Champions = 1, OmadesUp = 2, OmadesDn = 1 WHERE DNo = %1")
             .arg(dNo));
    const TStandingsInputs inputs = ReadStandingsInputs(Dm(), dNo);

    EXPECT_EQ(inputs.Competition.DNo, dNo);
    EXPECT_EQ(inputs.Competition.Omades, 4);
    EXPECT_EQ(inputs.Competition.Nikh, 3);
    EXPECT_EQ(inputs.Competition.Isop, 1);
    EXPECT_EQ(inputs.Competition.Htta, 0);
    EXPECT_EQ(inputs.Competition.Typos, 0);
    EXPECT_EQ(inputs.Competition.Rounds, 2);
    EXPECT_EQ(inputs.Competition.Champions, 1);
    EXPECT_EQ(inputs.Competition.OmadesUp, 2);
    EXPECT_EQ(inputs.Competition.OmadesDn, 1);

    // The fixture's four teams; only the first and the last are checked by number.
    ASSERT_EQ(inputs.Teams.size(), 4u);
    EXPECT_EQ(inputs.Teams[0].RecNo, A);
    EXPECT_EQ(inputs.Teams[3].RecNo, D);
    EXPECT_EQ(inputs.Teams[3].Timvria, -2);
    EXPECT_EQ(inputs.Teams[0].GrName, QStringLiteral("Ομάδα %1 1").arg(dNo));
    EXPECT_EQ(inputs.Teams[0].EnName, QStringLiteral("T%1 1").arg(dNo));

    ASSERT_EQ(inputs.Matches.size(), 6u);
    // The matchday never goes down from one match to the next, across all six.
    for (std::size_t i = 1; i < inputs.Matches.size(); ++i)
        EXPECT_LE(inputs.Matches[i - 1].Agvnistikh, inputs.Matches[i].Agvnistikh);
    const TStandingsMatch &first = inputs.Matches[0];
    EXPECT_EQ(first.Agvnistikh, 1);
    EXPECT_EQ(first.Date, QDate(2004, 9, 5));
    // The last match has no score: its goals read as empty optionals rather than as zero.
    const TStandingsMatch &unplayed = inputs.Matches[5];
    EXPECT_EQ(unplayed.Ghpedoyxos, B);
    EXPECT_FALSE(unplayed.TelGGoals.has_value());
    EXPECT_FALSE(unplayed.TelFGoals.has_value());
}

// Matches added to the league's six, each by its GameNo and its matchday as an SQL literal:
// numbers entered out of order, numbers past the range of int, and matchdays that are not plain
// integers, which SQLite orders by its own rules (empty first, text after every number).
struct TMatchOrderCase
{
    // Shown by SCOPED_TRACE, so a failure names its case.
    const char *name;
    // Each pair is a GameNo and its matchday as raw SQL text.
    std::vector<std::pair<qint64, const char *>> matches;
};

// In each case the expected order is the one SQLite gives for ORDER BY Agvnistikh, GameNo, so the
// reader must keep SQLite's ordering even for null, text and real matchdays.
TEST_F(StandingsStoreTest, MatchesComeInTheOrderOfTheirMatchdayAndNumber)
{
    const std::vector<TMatchOrderCase> cases = {
        {"numbers entered out of order", {{950, "2"}, {900, "2"}, {925, "1"}, {910, "3"}}},
        {"numbers past int", {{5000000000, "1"}, {800000000, "1"}, {4294967297, "2"}}},
        {"a matchday past int", {{960, "4294967297"}, {970, "1"}}},
        {"an empty matchday", {{990, "NULL"}, {980, "NULL"}, {985, "2"}}},
        {"a matchday as text", {{930, "'x'"}, {920, "3"}}},
        {"a fractional matchday", {{940, "2.5"}, {935, "2"}}},
    };
    for (const TMatchOrderCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each added match gets an Omilos counting up from 11, so the cleanup at the end of the
        // case can delete exactly the matches it added.
        int omilos = 10;
        // The matchday is pasted into the statement unquoted, so "NULL", "'x'" and "2.5" reach the
        // table as null, text and a real number.
        for (const auto &[gameNo, matchday] : c.matches)
            Exec(QStringLiteral("INSERT INTO Agvnes (GameNo, DiorgNo, Agvnistikh, Ghpedoyxos, Filojenoymenh, "
                                "Omilos, TelGGoals, TelFGoals) VALUES (%1, %2, %3, %4, %5, %6, 1, 0)")
                     .arg(gameNo)
                     .arg(dNo)
                     .arg(QString::fromLatin1(matchday))
                     .arg(A)
                     .arg(B)
                     .arg(++omilos));

        std::vector<int> expected;
        for (const QVariantList &row :
             Rows(QStringLiteral("SELECT GameNo FROM Agvnes WHERE DiorgNo = ?1 ORDER BY Agvnistikh, GameNo"),
                  {dNo}))
            expected.push_back(static_cast<int>(row[0].toLongLong()));
        std::vector<int> read;
        for (const TStandingsMatch &match : ReadStandingsInputs(Dm(), dNo).Matches)
            read.push_back(match.GameNo);
        EXPECT_EQ(read, expected);

        // Removes this case's matches so that the next case starts from the league's six again.
        Exec(QStringLiteral("DELETE FROM Agvnes WHERE Omilos > 10"));
    }
}

TEST_F(StandingsStoreTest, AnUnknownCompetitionIsADatabaseError)
{
    // No competition has this number, so the read must throw rather than return empty inputs.
    EXPECT_THROW(ReadStandingsInputs(Dm(), dNo + 100), EDatabaseError);
}

TEST_F(StandingsStoreTest, StoresTheTeamStatRowsOfTheMatchday)
{
    TStandingsEngine engine;
    LoadStandingsEngine(engine, Dm(), dNo);
    // Only matchday 3 is computed, so only its rows are written.
    engine.ComputeStandings(3);
    WriteTeamStat(Dm(), engine.TeamStatRows());

    EXPECT_EQ(TeamStatRows(3), ExpectedMatchday3());
    // One row per team, all for matchday 3.
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM TeamStat")).toInt(), 4);
    // A column the engine does not fill stays null on a newly inserted row.
    EXPECT_TRUE(Value(QStringLiteral("SELECT Anal1 FROM TeamStat WHERE TeamNo = %1").arg(A)).isNull());
}

TEST_F(StandingsStoreTest, ARecomputationRewritesTheRowsAndKeepsThePredictions)
{
    TStandingsEngine engine;
    LoadStandingsEngine(engine, Dm(), dNo);
    engine.ComputeStandings(2);
    WriteTeamStat(Dm(), engine.TeamStatRows());
    // Matchday 3 is written on top of matchday 2's rows, which must stay.
    engine.ComputeStandings(3);
    WriteTeamStat(Dm(), engine.TeamStatRows());
    // Puts a prediction on B's matchday 3 row; the rewrite below must keep it.
    Exec(QStringLiteral("UPDATE TeamStat SET Anal1 = 55, AnalX = 25, Anal2 = 20 WHERE TeamNo = %1 AND "
                        "Agvnistikh = 3")
             .arg(B));
    // Kept to show that rewriting matchday 3 leaves matchday 2 untouched.
    const QList<QList<int>> matchday2 = TeamStatRows(2);

    // B wins the match still to play 3-0 at home: B and D change places.
    Exec(QStringLiteral("UPDATE Agvnes SET TelGGoals = 3, TelFGoals = 0 WHERE Ghpedoyxos = %1 AND "
                        "Filojenoymenh = %2")
             .arg(B)
             .arg(D));
    // Loading again lets the engine see the score just entered; the earlier load still holds the
    // match as unplayed.
    LoadStandingsEngine(engine, Dm(), dNo);
    engine.ComputeStandings(3);
    WriteTeamStat(Dm(), engine.TeamStatRows());

    const QList<QList<int>> rows = TeamStatRows(3);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[2], (QList<int>{B, 1, 0, 1, 0, 0, 1, 3, 3, 0, 2, 3, 2, 4}));
    EXPECT_EQ(rows[3][0], D);
    // Still four rows, so the rewrite replaced B's row and the others rather than adding to them.
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM TeamStat WHERE Agvnistikh = 3")).toInt(), 4);
    EXPECT_EQ(Value(QStringLiteral("SELECT Anal1 FROM TeamStat WHERE TeamNo = %1 AND Agvnistikh = 3").arg(B))
                  .toDouble(),
              55.0);
    EXPECT_EQ(TeamStatRows(2), matchday2);
}

TEST_F(StandingsStoreTest, ARefusedRowLeavesEveryRowAsItWas)
{
    TStandingsEngine engine;
    LoadStandingsEngine(engine, Dm(), dNo);
    engine.ComputeStandings(3);
    // The last club's new row is refused by the database.
    // The engine keeps stored triggers from firing on the program's writes; this one stands for a
    // failing database, and fires.
    sqlite3_db_config(Dm().TavrolinDb.Handle(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr);
    Exec(QStringLiteral("CREATE TRIGGER RefuseB BEFORE INSERT ON TeamStat WHEN NEW.TeamNo = %1 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END")
             .arg(B));

    EXPECT_THROW(WriteTeamStat(Dm(), engine.TeamStatRows()), EDatabaseError);
    // No row survives, so the rows inserted before the refusal were undone as well.
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM TeamStat")).toInt(), 0);
}

TEST_F(StandingsStoreTest, TheTablesOfManyMatchdaysShareTheCallersTransaction)
{
    TStandingsEngine engine;
    LoadStandingsEngine(engine, Dm(), dNo);
    // Three matchdays of four teams each: 12 rows when committed.
    const auto writeEveryMatchday = [&] {
        for (int matchday = 1; matchday <= 3; ++matchday) {
            engine.ComputeStandings(matchday);
            WriteTeamStat(Dm(), engine.TeamStatRows());
        }
    };
    {
        // The guard leaves scope without Commit, so everything written inside it must vanish.
        TransactionGuard abandoned(Dm().TavrolinDb.Handle());
        writeEveryMatchday();
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM TeamStat")).toInt(), 0)
        << "nothing is kept of a transaction the caller did not commit";

    TransactionGuard transaction(Dm().TavrolinDb.Handle());
    writeEveryMatchday();
    transaction.Commit();
    // After Commit no transaction remains open, so the writes left none of their own.
    EXPECT_FALSE(Dm().TavrolinDb.InTransaction());
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM TeamStat")).toInt(), 12);
    EXPECT_EQ(TeamStatRows(3), ExpectedMatchday3());
}

TEST_F(StandingsStoreTest, NamesACompetitionTeamByItsNumber)
{
    EXPECT_EQ(CompetitionTeamName(Dm(), C), QStringLiteral("Ομάδα %1 3").arg(dNo));
    // An unknown team number gives an empty name rather than an error.
    EXPECT_EQ(CompetitionTeamName(Dm(), D + 100), QString());
}

} // namespace
