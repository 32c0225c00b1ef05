/*
 * Reads matches, recent and past results, competition settings, team statistics and strengths from
 * the data module's database, and writes prediction percentages back into TeamStat. Each function
 * leases a statement from dm.TavrolinDb's connection, binds numbered parameters, steps over the
 * rows and turns columns into numbers through IntOrZero. The column order of each SQL text must
 * therefore match the reading code. Dates are bound and read as ISO text. Only
 * WriteTeamStatPercentages opens a transaction.
 */
#include "analysis/prediction_store.h"

#include "analysis/dataset_rows.h"
#include "analysis/statement_ints.h"
#include "data/data_module.h"
#include "platform/db/dataset.h"
#include "platform/db/sqlite_statement.h"

#include <QStringList>

namespace tav::analysis {

namespace {

// %1 is replaced by one numbered placeholder per club, from ?2 on, while ?1 stays the cut-off
// date. Only rows whose home full-time goals (in RecentAwaySql, the away goals) are not negative
// are returned, newest first.
const char RecentHomeSql[] = "SELECT GTeamNo, FTeamNo, TelGGoals, TelFGoals FROM Agvnes "
                             "WHERE Date < ?1 AND TelGGoals >= 0 AND GTeamNo IN (%1) ORDER BY Date DESC";
const char RecentAwaySql[] = "SELECT GTeamNo, FTeamNo, TelGGoals, TelFGoals FROM Agvnes "
                             "WHERE Date < ?1 AND TelFGoals >= 0 AND FTeamNo IN (%1) ORDER BY Date DESC";
// ?1 is the club, ?2 the cut-off date and ?3 the most rows to return; ReadPastMatches reads the
// six columns by position.
const char PastHomeSql[] = "SELECT DiorgNo, Agvnistikh, Ghpedoyxos, Filojenoymenh, TelGGoals, TelFGoals "
                           "FROM Agvnes WHERE GTeamNo = ?1 AND TelGGoals >= 0 AND Date < ?2 "
                           "ORDER BY Date DESC LIMIT ?3";
const char PastAwaySql[] = "SELECT DiorgNo, Agvnistikh, Ghpedoyxos, Filojenoymenh, TelGGoals, TelFGoals "
                           "FROM Agvnes WHERE FTeamNo = ?1 AND TelGGoals >= 0 AND Date < ?2 "
                           "ORDER BY Date DESC LIMIT ?3";
const char MatchSql[] = "SELECT GameNo, DiorgNo, Agvnistikh, Ghpedoyxos, Filojenoymenh, GTeamNo, FTeamNo, "
                        "TelGGoals, TelFGoals, Date FROM Agvnes WHERE GameNo = ?1";
// The LEFT JOIN keeps the competition row when its category row is missing; Isxys is then NULL.
const char PredictionCompetitionSql[] =
    "SELECT d.Omades, k.Isxys, d.Nikh, d.Isop, d.Htta FROM Diorganvseis d "
    "LEFT JOIN Kathgories k ON k.KatNo = d.KatNo WHERE d.DNo = ?1";
const char TeamStatSql[] = "SELECT NikesIn, IsopIn, HttesIn, NikesOut, IsopOut, HttesOut, Position, "
                           "PositionEntos, PositionEktos FROM TeamStat WHERE TeamNo = ?1 AND Agvnistikh = ?2";
const char StrengthSql[] = "SELECT Isxys FROM PerOmades WHERE RecNo = ?1";
// ?1 and ?2 select the row and ?3 to ?5 carry the three percentages; a pair with no TeamStat row
// changes nothing.
const char WritePercentSql[] = "UPDATE TeamStat SET Anal1 = ?3, AnalX = ?4, Anal2 = ?5 "
                               "WHERE TeamNo = ?1 AND Agvnistikh = ?2";

// A NULL value becomes no value and anything else becomes its toInt() result, so an entered 0
// stays distinct from a missing goal count.
std::optional<int> OptionalIntValue(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toInt();
}

// Reads the current row of a data set by field name, so the set must carry Omades and Score
// besides the Agvnes columns. Only the two goal fields keep NULL as empty.
TListedMatch ListedMatchOf(const TDataSet &matches)
{
    const auto value = [&](const char *name) {
        return matches.FieldByName(QString::fromLatin1(name)).Value();
    };
    TListedMatch match;
    match.GameNo = value("GameNo").toInt();
    match.DiorgNo = value("DiorgNo").toInt();
    match.Agvnistikh = value("Agvnistikh").toInt();
    match.Ghpedoyxos = value("Ghpedoyxos").toInt();
    match.Filojenoymenh = value("Filojenoymenh").toInt();
    match.GTeamNo = value("GTeamNo").toInt();
    match.FTeamNo = value("FTeamNo").toInt();
    match.TelGGoals = OptionalIntValue(value("TelGGoals"));
    match.TelFGoals = OptionalIntValue(value("TelFGoals"));
    match.Date = value("Date").toDate();
    match.Teams = value("Omades").toString();
    match.Score = value("Score").toString();
    return match;
}

} // namespace

std::vector<TListedMatch> ReadListedMatches(TDataSet &matches)
{
    // One TListedMatch per row of matches, each built by ListedMatchOf through CollectRows.
    return CollectRows<TListedMatch>(matches, ListedMatchOf);
}

std::optional<TListedMatch> ReadMatch(TTavrolinDM &dm, int gameNo)
{
    DbConnection::Lease statement = dm.TavrolinDb.Connection().Statement(QString::fromLatin1(MatchSql));
    statement->Bind(1, gameNo);
    if (!statement->Step())
        return std::nullopt;
    TListedMatch match;
    // Pointers to the first seven fields in MatchSql's column order, so column i lands in
    // numbers[i]; the goals and the date follow at columns 7 to 9.
    int *numbers[] = {&match.GameNo,        &match.DiorgNo, &match.Agvnistikh, &match.Ghpedoyxos,
                      &match.Filojenoymenh, &match.GTeamNo, &match.FTeamNo};
    for (int i = 0; i < 7; ++i)
        *numbers[i] = IntOrZero(*statement, i);
    // A NULL goal column leaves the optional empty instead of storing 0.
    if (!statement->IsNull(7))
        match.TelGGoals = IntOrZero(*statement, 7);
    if (!statement->IsNull(8))
        match.TelFGoals = IntOrZero(*statement, 8);
    // Text that is not in ISO form gives an invalid QDate.
    match.Date = QDate::fromString(statement->Text(9), Qt::ISODate);
    return match;
}

std::vector<TRecentResult> ReadRecentResults(TTavrolinDM &dm, const std::vector<int> &clubs, bool home,
                                             const QDate &before)
{
    std::vector<TRecentResult> results;
    // With no clubs the function returns before building SQL, so no statement with an empty IN
    // list is prepared.
    if (clubs.empty())
        return results;
    // Example: clubs {5, 9} give "?2, ?3", and 5 is bound to ?2 and 9 to ?3 after the date in ?1.
    QStringList places;
    for (std::size_t i = 0; i < clubs.size(); ++i)
        places.append(QStringLiteral("?%1").arg(i + 2));
    const QString sql =
        QString::fromLatin1(home ? RecentHomeSql : RecentAwaySql).arg(places.join(QStringLiteral(", ")));
    DbConnection::Lease statement = dm.TavrolinDb.Connection().Statement(sql);
    statement->Bind(1, before.toString(Qt::ISODate));
    for (std::size_t i = 0; i < clubs.size(); ++i)
        statement->Bind(int(i) + 2, clubs[i]);
    while (statement->Step())
        results.push_back({IntOrZero(*statement, 0), IntOrZero(*statement, 1), IntOrZero(*statement, 2),
                           IntOrZero(*statement, 3)});
    return results;
}

std::vector<TPastMatch> ReadPastMatches(TTavrolinDM &dm, int club, bool home, const QDate &before, int count)
{
    std::vector<TPastMatch> matches;
    // A count of zero or less returns empty without a query; in SQLite a negative LIMIT would lift
    // the limit instead.
    if (count <= 0)
        return matches;
    DbConnection::Lease statement =
        dm.TavrolinDb.Connection().Statement(QString::fromLatin1(home ? PastHomeSql : PastAwaySql));
    statement->BindAll({club, before.toString(Qt::ISODate), count});
    while (statement->Step())
        matches.push_back({IntOrZero(*statement, 0), IntOrZero(*statement, 1), IntOrZero(*statement, 2),
                           IntOrZero(*statement, 3), IntOrZero(*statement, 4), IntOrZero(*statement, 5)});
    return matches;
}

TPredictionCompetition ReadPredictionCompetition(TTavrolinDM &dm, int DNo)
{
    DbConnection::Lease statement =
        dm.TavrolinDb.Connection().Statement(QString::fromLatin1(PredictionCompetitionSql));
    statement->Bind(1, DNo);
    TPredictionCompetition competition;
    // Without a competition row, the default-constructed competition is returned.
    if (!statement->Step())
        return competition;
    competition.Omades = IntOrZero(*statement, 0);
    // A missing category leaves Isxys at its default value.
    if (!statement->IsNull(1))
        competition.Isxys = IntOrZero(*statement, 1);
    competition.Nikh = IntOrZero(*statement, 2);
    competition.Isop = IntOrZero(*statement, 3);
    competition.Htta = IntOrZero(*statement, 4);
    return competition;
}

std::optional<TTeamStatRow> ReadTeamStat(TTavrolinDM &dm, int teamNo, int matchday)
{
    DbConnection::Lease statement = dm.TavrolinDb.Connection().Statement(QString::fromLatin1(TeamStatSql));
    statement->BindAll({teamNo, matchday});
    if (!statement->Step())
        return std::nullopt;
    TTeamStatRow row;
    // The key fields come from the arguments; columns 0 to 8 fill the nine counters in
    // TeamStatSql's column order.
    row.TeamNo = teamNo;
    row.Agvnistikh = matchday;
    int *fields[] = {&row.NikesIn,  &row.IsopIn,   &row.HttesIn,       &row.NikesOut,     &row.IsopOut,
                     &row.HttesOut, &row.Position, &row.PositionEntos, &row.PositionEktos};
    for (int i = 0; i < 9; ++i)
        *fields[i] = IntOrZero(*statement, i);
    return row;
}

std::optional<int> ReadTeamStrength(TTavrolinDM &dm, int recNo)
{
    DbConnection::Lease statement = dm.TavrolinDb.Connection().Statement(QString::fromLatin1(StrengthSql));
    statement->Bind(1, recNo);
    // Returns no value both when the record is missing and when its strength is NULL.
    if (!statement->Step() || statement->IsNull(0))
        return std::nullopt;
    return IntOrZero(*statement, 0);
}

void WriteTeamStatPercentages(TTavrolinDM &dm, const std::vector<TTeamStatPercent> &rows)
{
    DbConnection &connection = dm.TavrolinDb.Connection();
    // All updates run in one transaction, which is committed only after the loop.
    TransactionGuard transaction(connection);
    {
        // The lease lives in this inner scope, so the statement is given back before the commit.
        DbConnection::Lease update = connection.Statement(QString::fromLatin1(WritePercentSql));
        for (const TTeamStatPercent &row : rows) {
            update->BindAll({row.TeamNo, row.Agvnistikh, double(row.Percent.P1), double(row.Percent.PX),
                             double(row.Percent.P2)});
            update->Execute();
            // Reset readies the same prepared statement for the next row's bindings.
            update->Reset();
        }
    }
    transaction.Commit();
}

} // namespace tav::analysis
