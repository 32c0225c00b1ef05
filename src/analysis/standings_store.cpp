#include "analysis/standings_store.h"

#include "analysis/statement_ints.h"
#include "data/data_module.h"
#include "platform/db/db_errors.h"
#include "platform/db/record_values.h"
#include "platform/db/sqlite_statement.h"

#include <QDate>

#include <algorithm>
#include <iterator>
#include <optional>

namespace tav::analysis {

namespace {

const char NoCompetitionMessage[] = "Δεν βρέθηκε η διοργάνωση με αριθμό %1.";

// Each reading or writing function makes its statement's text once, in a static QString: the
// connection finds its prepared statements by text, and an update does these for every
// competition and matchday.
const char StandingsCompetitionSql[] =
    "SELECT DNo, Omades, Nikh, Isop, Htta, Typos, Rounds, OmadesUp, OmadesDn, "
    "Champions FROM Diorganvseis WHERE DNo = ?1";
const char TeamsSql[] = "SELECT RecNo, TeamNo, GrName, EnName, Timvria, Isxys FROM PerOmades "
                        "WHERE DiorNo = ?1 ORDER BY RecNo";
const char MatchColumnsSql[] = "SELECT DiorgNo, Agvnistikh, Ghpedoyxos, Filojenoymenh, Omilos, GameNo, "
                               "HmGGoals, HmFGoals, TelGGoals, TelFGoals, Date";
const int MatchdayColumn = 1;
const int GameNoColumn = 5;
const char MatchesWhere[] = " FROM Agvnes WHERE DiorgNo = ?1 ORDER BY Agvnistikh, GameNo";
// The same matches by matchday alone, which an index of the matches table gives without a sort;
// they are put in GameNo order within a matchday once read.
const char MatchesByMatchdayWhere[] = " FROM Agvnes WHERE DiorgNo = ?1 ORDER BY Agvnistikh";
// The end date is bound as the next day: a stored date with a time of day still falls within its
// day. Matches of one date come in the order of the table's key.
const char MatchesBetweenWhere[] = " FROM Agvnes WHERE DiorgNo = ?1 AND Date >= ?2 AND Date < ?3 "
                                   "ORDER BY Date, Agvnistikh, Ghpedoyxos, Filojenoymenh, Omilos";
const char TeamNameSql[] = "SELECT GrName FROM PerOmades WHERE RecNo = ?1";
const char UpdateTeamStatSql[] =
    "UPDATE TeamStat SET NikesIn = ?3, IsopIn = ?4, HttesIn = ?5, NikesOut = ?6, IsopOut = ?7, "
    "HttesOut = ?8, GoalYpIn = ?9, GoalKaIn = ?10, GoalYpOut = ?11, GoalKaOut = ?12, Position = ?13, "
    "PositionEntos = ?14, PositionEktos = ?15 WHERE TeamNo = ?1 AND Agvnistikh = ?2";
const char InsertTeamStatSql[] =
    "INSERT INTO TeamStat (TeamNo, Agvnistikh, NikesIn, IsopIn, HttesIn, NikesOut, IsopOut, HttesOut, "
    "GoalYpIn, GoalKaIn, GoalYpOut, GoalKaOut, Position, PositionEntos, PositionEktos) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)";

TStandingsCompetition ReadCompetition(DbConnection &connection, int DNo)
{
    static const QString sql = QString::fromUtf8(StandingsCompetitionSql);
    DbConnection::Lease statement = connection.Statement(sql);
    statement->Bind(1, DNo);
    if (!statement->Step())
        throw EDatabaseError(QString::fromUtf8(NoCompetitionMessage).arg(DNo));
    TStandingsCompetition competition;
    competition.DNo = IntOrZero(*statement, 0);
    competition.Omades = IntOrZero(*statement, 1);
    competition.Nikh = IntOrZero(*statement, 2);
    competition.Isop = IntOrZero(*statement, 3);
    competition.Htta = IntOrZero(*statement, 4);
    competition.Typos = IntOrZero(*statement, 5);
    competition.Rounds = IntOrZero(*statement, 6);
    competition.OmadesUp = IntOrZero(*statement, 7);
    competition.OmadesDn = IntOrZero(*statement, 8);
    competition.Champions = IntOrZero(*statement, 9);
    return competition;
}

std::vector<TStandingsTeam> ReadTeams(DbConnection &connection, int DNo)
{
    static const QString sql = QString::fromUtf8(TeamsSql);
    DbConnection::Lease statement = connection.Statement(sql);
    statement->Bind(1, DNo);
    std::vector<TStandingsTeam> teams;
    while (statement->Step()) {
        TStandingsTeam team;
        team.RecNo = IntOrZero(*statement, 0);
        team.TeamNo = IntOrZero(*statement, 1);
        team.GrName = statement->Text(2);
        team.EnName = statement->Text(3);
        team.Timvria = IntOrZero(*statement, 4);
        team.Isxys = IntOrZero(*statement, 5);
        teams.push_back(std::move(team));
    }
    return teams;
}

TStandingsMatch ReadMatchRow(const SqliteStatement &statement)
{
    TStandingsMatch match;
    match.DiorgNo = IntOrZero(statement, 0);
    match.Agvnistikh = IntOrZero(statement, MatchdayColumn);
    match.Ghpedoyxos = IntOrZero(statement, 2);
    match.Filojenoymenh = IntOrZero(statement, 3);
    match.Omilos = IntOrZero(statement, 4);
    match.GameNo = IntOrZero(statement, GameNoColumn);
    match.HmGGoals = OptionalInt(statement, 6);
    match.HmFGoals = OptionalInt(statement, 7);
    match.TelGGoals = OptionalInt(statement, 8);
    match.TelFGoals = OptionalInt(statement, 9);
    match.Date = StoredDate(reinterpret_cast<const char *>(statement.TextBytes(10)), statement.Bytes(10));
    return match;
}

std::vector<TStandingsMatch> ReadMatchRows(SqliteStatement &statement)
{
    std::vector<TStandingsMatch> matches;
    while (statement.Step())
        matches.push_back(ReadMatchRow(statement));
    return matches;
}

// The order keys of a match as stored, which its fields hold only as far as an int reaches, and
// its place among the matches read.
struct TMatchKeys
{
    qint64 Matchday = 0;
    qint64 GameNo = 0;
    std::size_t Index = 0;
};

bool KeysBefore(const TMatchKeys &a, const TMatchKeys &b)
{
    return a.Matchday < b.Matchday || (a.Matchday == b.Matchday && a.GameNo < b.GameNo);
}

bool SameKeys(const TMatchKeys &a, const TMatchKeys &b)
{
    return a.Matchday == b.Matchday && a.GameNo == b.GameNo;
}

// A stored order key as a 64-bit integer; nothing for any other value, which SQLite orders by
// rules of its own.
std::optional<qint64> IntegerKey(const SqliteStatement &statement, int column)
{
    if (!statement.IsInteger(column))
        return std::nullopt;
    return statement.Int64(column);
}

// The matches of competition DNo in the order of ORDER BY Agvnistikh, GameNo, sorted here rather
// than by SQLite: no index orders a matchday's matches by GameNo, so SQLite would pass every row
// through a sorter, which costs about as much again as reading it. Nothing when a key is not an
// integer or two matches share both keys (SQLite leaves their order to its plan).
std::optional<std::vector<TStandingsMatch>> ReadMatchesSortedHere(DbConnection &connection, int DNo)
{
    static const QString sql = QString::fromUtf8(MatchColumnsSql) + QString::fromUtf8(MatchesByMatchdayWhere);
    DbConnection::Lease statement = connection.Statement(sql);
    statement->Bind(1, DNo);
    std::vector<TStandingsMatch> read;
    std::vector<TMatchKeys> keys;
    while (statement->Step()) {
        const std::optional<qint64> matchday = IntegerKey(*statement, MatchdayColumn);
        const std::optional<qint64> gameNo = IntegerKey(*statement, GameNoColumn);
        if (!matchday || !gameNo)
            return std::nullopt;
        keys.push_back({*matchday, *gameNo, read.size()});
        read.push_back(ReadMatchRow(*statement));
    }
    std::sort(keys.begin(), keys.end(), KeysBefore);
    if (std::adjacent_find(keys.begin(), keys.end(), SameKeys) != keys.end())
        return std::nullopt;
    std::vector<TStandingsMatch> matches;
    matches.reserve(read.size());
    for (const TMatchKeys &match : keys)
        matches.push_back(std::move(read[match.Index]));
    return matches;
}

std::vector<TStandingsMatch> ReadMatches(DbConnection &connection, int DNo)
{
    std::optional<std::vector<TStandingsMatch>> matches = ReadMatchesSortedHere(connection, DNo);
    if (matches)
        return std::move(*matches);
    // Keys that only SQLite orders as the query says.
    static const QString sql = QString::fromUtf8(MatchColumnsSql) + QString::fromUtf8(MatchesWhere);
    DbConnection::Lease statement = connection.Statement(sql);
    statement->Bind(1, DNo);
    return ReadMatchRows(*statement);
}

// Binds the row's values in the order of the statements' parameters.
void BindTeamStatRow(SqliteStatement &statement, const TTeamStatRow &row)
{
    const int values[] = {row.TeamNo,    row.Agvnistikh, row.NikesIn,  row.IsopIn,        row.HttesIn,
                          row.NikesOut,  row.IsopOut,    row.HttesOut, row.GoalYpIn,      row.GoalKaIn,
                          row.GoalYpOut, row.GoalKaOut,  row.Position, row.PositionEntos, row.PositionEktos};
    for (int i = 0; i < int(std::size(values)); ++i)
        statement.BindInt64(i + 1, values[i]);
}

// Rows of which none is stored yet.
void InsertTeamStatRows(DbConnection &connection, const std::vector<TTeamStatRow> &rows)
{
    static const QString sql = QString::fromUtf8(InsertTeamStatSql);
    DbConnection::Lease insert = connection.Statement(sql);
    for (const TTeamStatRow &row : rows) {
        BindTeamStatRow(*insert, row);
        insert->Execute();
        insert->Reset();
    }
}

void UpdateOrInsertTeamStatRows(DbConnection &connection, const std::vector<TTeamStatRow> &rows)
{
    static const QString updateSql = QString::fromUtf8(UpdateTeamStatSql);
    static const QString insertSql = QString::fromUtf8(InsertTeamStatSql);
    DbConnection::Lease update = connection.Statement(updateSql);
    DbConnection::Lease insert = connection.Statement(insertSql);
    for (const TTeamStatRow &row : rows) {
        const qint64 changesBefore = connection.ChangeCount();
        BindTeamStatRow(*update, row);
        update->Execute();
        update->Reset();
        // The row is made only when there was none, so that an existing row keeps the
        // percentages the prediction wrote into it.
        if (connection.ChangeCount() == changesBefore) {
            BindTeamStatRow(*insert, row);
            insert->Execute();
            insert->Reset();
        }
    }
}

} // namespace

TStandingsInputs ReadStandingsInputs(TTavrolinDM &dm, int DNo)
{
    DbConnection &connection = dm.TavrolinDb.Connection();
    TStandingsInputs inputs;
    inputs.Competition = ReadCompetition(connection, DNo);
    inputs.Teams = ReadTeams(connection, DNo);
    inputs.Matches = ReadMatches(connection, DNo);
    return inputs;
}

void LoadStandingsEngine(TStandingsEngine &engine, TTavrolinDM &dm, int DNo)
{
    TStandingsInputs inputs = ReadStandingsInputs(dm, DNo);
    engine.SetCompetition(inputs.Competition);
    engine.SetTeams(std::move(inputs.Teams));
    engine.SetMatches(std::move(inputs.Matches));
}

TStandingsCompetition ReadStandingsCompetition(TTavrolinDM &dm, int DNo)
{
    return ReadCompetition(dm.TavrolinDb.Connection(), DNo);
}

std::vector<TStandingsTeam> ReadStandingsTeams(TTavrolinDM &dm, int DNo)
{
    return ReadTeams(dm.TavrolinDb.Connection(), DNo);
}

std::vector<TStandingsMatch> ReadMatchesBetween(TTavrolinDM &dm, int DNo, const QDate &first,
                                                const QDate &last)
{
    static const QString sql = QString::fromUtf8(MatchColumnsSql) + QString::fromUtf8(MatchesBetweenWhere);
    DbConnection::Lease statement = dm.TavrolinDb.Connection().Statement(sql);
    statement->BindAll({DNo, first.toString(Qt::ISODate), last.addDays(1).toString(Qt::ISODate)});
    return ReadMatchRows(*statement);
}

QString CompetitionTeamName(TTavrolinDM &dm, int recNo)
{
    static const QString sql = QString::fromUtf8(TeamNameSql);
    DbConnection::Lease statement = dm.TavrolinDb.Connection().Statement(sql);
    statement->Bind(1, recNo);
    return statement->Step() ? statement->Text(0) : QString();
}

void WriteTeamStat(TTavrolinDM &dm, const std::vector<TTeamStatRow> &rows, TTeamStatRows stored)
{
    DbConnection &connection = dm.TavrolinDb.Connection();
    // New rows inside the caller's transaction need no savepoint of their own: a failure leaves
    // rows that the caller's rollback takes away.
    std::optional<TransactionGuard> transaction;
    if (stored == TTeamStatRows::MayExist || !dm.TavrolinDb.InTransaction())
        transaction.emplace(connection);
    if (stored == TTeamStatRows::NoneStored)
        InsertTeamStatRows(connection, rows);
    else
        UpdateOrInsertTeamStatRows(connection, rows);
    if (transaction)
        transaction->Commit();
}

} // namespace tav::analysis
