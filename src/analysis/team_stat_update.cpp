#include "analysis/team_stat_update.h"

#include "analysis/competition_filter.h"
#include "analysis/standings_engine.h"
#include "analysis/standings_store.h"
#include "data/data_module.h"
#include "platform/db/db_errors.h"
#include "platform/db/sqlite_statement.h"

#include <unordered_map>

namespace tav::analysis {

namespace {

// Each function makes its statement's text once, in a static QString: the connection finds its
// prepared statements by text, and an update reads them for every competition.
const char SeasonLeaguesSql[] =
    "SELECT DNo, GrName FROM Diorganvseis, Kathgories WHERE Periodos = ?1 AND Diorganvseis.Typos = 0 "
    "AND Diorganvseis.KatNo = Kathgories.KatNo ORDER BY Kathgories.GrName, DNo";
// The same rule as the data module's current matchday: a matchday whose played matches have goals.
const char CurrentMatchdaySql[] = "SELECT Agvnistikh FROM Agvnes WHERE DiorgNo = ?1 GROUP BY Agvnistikh "
                                  "HAVING SUM(TelGGoals + TelFGoals) > 0 ORDER BY Agvnistikh DESC LIMIT 1";
const char TeamCountSql[] = "SELECT COUNT(*) FROM PerOmades WHERE DiorNo = ?1";
// TeamStat holds at most one row per team and matchday, so the rows of matchdays 1 to the current
// one number the teams times the current matchday exactly when every one of them is stored.
const char StoredRowCountSql[] = "SELECT COUNT(*) FROM TeamStat JOIN PerOmades ON PerOmades.RecNo = "
                                 "TeamStat.TeamNo WHERE PerOmades.DiorNo = ?1 AND TeamStat.Agvnistikh "
                                 "BETWEEN 1 AND ?2";
const char StoredRowsSql[] = "SELECT TeamStat.Agvnistikh, COUNT(*) FROM TeamStat JOIN PerOmades "
                             "ON PerOmades.RecNo = TeamStat.TeamNo WHERE PerOmades.DiorNo = ?1 "
                             "GROUP BY TeamStat.Agvnistikh";

const char UpdateFailedMessage[] = "Η ενημέρωση της βαθμολογίας της διοργάνωσης «%1» (%2) απέτυχε στην "
                                   "αγωνιστική %3. Οι εγγραφές της διοργάνωσης από αυτή την ενημέρωση "
                                   "αναιρέθηκαν.\n\n%4";

// The number of TeamStat rows of the competition's teams by matchday.
std::unordered_map<int, int> StoredRows(DbConnection &connection, int DNo)
{
    static const QString sql = QString::fromUtf8(StoredRowsSql);
    DbConnection::Lease statement = connection.Statement(sql);
    statement->Bind(1, DNo);
    std::unordered_map<int, int> rows;
    while (statement->Step())
        rows.emplace(static_cast<int>(statement->Int64(0)), static_cast<int>(statement->Int64(1)));
    return rows;
}

// Whether every matchday from the first to the current one has a row for each of the teams.
bool AllMatchdaysStored(DbConnection &connection, int DNo, int teams, int current)
{
    static const QString sql = QString::fromUtf8(StoredRowCountSql);
    DbConnection::Lease statement = connection.Statement(sql);
    statement->BindInt64(1, DNo);
    statement->BindInt64(2, current);
    return teams > 0 && statement->Step() && statement->Int64(0) == qint64(teams) * current;
}

int TeamCount(DbConnection &connection, int DNo)
{
    static const QString sql = QString::fromUtf8(TeamCountSql);
    DbConnection::Lease statement = connection.Statement(sql);
    statement->Bind(1, DNo);
    return statement->Step() ? static_cast<int>(statement->Int64(0)) : 0;
}

// Lets the user stop the run, then shows the matchday; false when the run is to stop.
bool NextMatchday(const TTeamStatUpdateHooks &hooks, int matchday)
{
    if (hooks.StopRequested && hooks.StopRequested())
        return false;
    if (hooks.ShowMatchday)
        hooks.ShowMatchday(matchday);
    return true;
}

// Updates one competition in its own transaction; `matchday` follows the run, for the message of
// a failure. Returns false when the run is to stop.
bool UpdateCompetition(TTavrolinDM &dm, int DNo, const TTeamStatUpdateHooks &hooks, int &matchday,
                       TTeamStatUpdateResult &result)
{
    DbConnection &connection = dm.TavrolinDb.Connection();
    const int current = CurrentMatchday(dm, DNo);
    if (current <= 0)
        return true;
    const int teams = TeamCount(connection, DNo);
    // A competition already brought up to date, the common case of a repeated run, is only shown.
    if (AllMatchdaysStored(connection, DNo, teams, current)) {
        for (matchday = 1; matchday <= current; ++matchday)
            if (!NextMatchday(hooks, matchday))
                return false;
        return true;
    }
    const std::unordered_map<int, int> stored = StoredRows(connection, DNo);

    TransactionGuard transaction(connection);
    TStandingsEngine engine;
    bool loaded = false;
    bool goOn = true;
    for (matchday = 1; matchday <= current; ++matchday) {
        if (!NextMatchday(hooks, matchday)) {
            goOn = false;
            break;
        }
        const auto rows = stored.find(matchday);
        if (teams > 0 && rows != stored.end() && rows->second >= teams)
            continue;
        if (!loaded) {
            LoadStandingsEngine(engine, dm, DNo);
            loaded = true;
        }
        engine.ComputeStandings(matchday);
        // A matchday of which no team has a row yet is only inserted.
        WriteTeamStat(dm, engine.TeamStatRows(),
                      rows == stored.end() ? TTeamStatRows::NoneStored : TTeamStatRows::MayExist);
        ++result.MatchdaysStored;
    }
    transaction.Commit();
    return goOn;
}

} // namespace

std::vector<TSeasonLeague> SeasonLeagues(TTavrolinDM &dm, const QString &season)
{
    static const QString sql = QString::fromUtf8(SeasonLeaguesSql);
    DbConnection::Lease statement = dm.TavrolinDb.Connection().Statement(sql);
    statement->Bind(1, season);
    std::vector<TSeasonLeague> leagues;
    while (statement->Step())
        leagues.push_back({static_cast<int>(statement->Int64(0)), statement->Text(1)});
    return leagues;
}

int CurrentMatchday(TTavrolinDM &dm, int DNo)
{
    static const QString sql = QString::fromUtf8(CurrentMatchdaySql);
    DbConnection::Lease statement = dm.TavrolinDb.Connection().Statement(sql);
    statement->Bind(1, DNo);
    return statement->Step() ? static_cast<int>(statement->Int64(0)) : 1;
}

TTeamStatUpdateResult UpdateTeamStat(TTavrolinDM &dm, const QStringList &categories,
                                     const QStringList &seasons, const TTeamStatUpdateHooks &hooks)
{
    const std::set<int> chosen = BuildCompetitionFilter(dm, categories, seasons);
    TTeamStatUpdateResult result;
    for (const QString &season : seasons) {
        for (const TSeasonLeague &league : SeasonLeagues(dm, season)) {
            if (hooks.ShowCompetition)
                hooks.ShowCompetition(league.GrName);
            if (chosen.count(league.DNo) == 0)
                continue;
            int matchday = 0;
            try {
                if (!UpdateCompetition(dm, league.DNo, hooks, matchday, result)) {
                    result.Stopped = true;
                    return result;
                }
            } catch (const Exception &error) {
                throw EDatabaseError(QString::fromUtf8(UpdateFailedMessage)
                                         .arg(league.GrName, season)
                                         .arg(matchday)
                                         .arg(error.Message()));
            }
        }
    }
    return result;
}

} // namespace tav::analysis
