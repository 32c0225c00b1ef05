/*
 * Reads the matches of a date window, optionally limited to chosen competitions and to played or
 * unplayed matches. Each match becomes a row of display cells with 1-X-2 percentages from two
 * sources: the teams' recent form and the entered odds. On request a third estimate comes from
 * stored standings counts. The window is read first, then each distinct team's form is counted
 * once through shared slots, and then every row is filled and numbered. A non-empty run leaves the
 * competitions dataset positioned on the last match's competition.
 */
#include "analysis/match_analysis.h"

#include "data/data_module.h"
#include "platform/core/format.h"
#include "platform/core/rounding.h"
#include "platform/db/sqlite_statement.h"

#include <QTime>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tav::analysis {

namespace {

// The names come from the competition's country, so a club is named as in its own country's list.
const char kWindowSql[] =
    "SELECT a.\"Date\", a.\"Time\", k.OPAP,"
    " (SELECT o.Name FROM PerOmades p JOIN Omades o ON o.TeamNo = p.TeamNo AND o.KratosNo = d.KratosNo"
    "  WHERE p.DiorNo = a.DiorgNo AND p.RecNo = a.Ghpedoyxos LIMIT 1),"
    " (SELECT o.Name FROM PerOmades p JOIN Omades o ON o.TeamNo = p.TeamNo AND o.KratosNo = d.KratosNo"
    "  WHERE p.DiorNo = a.DiorgNo AND p.RecNo = a.Filojenoymenh LIMIT 1),"
    " a.TelGGoals, a.TelFGoals, a.OPAPAr, a.AP1, a.APX, a.AP2, a.GTeamNo, a.FTeamNo, a.DiorgNo,"
    " a.Agvnistikh, a.Ghpedoyxos, a.Filojenoymenh, d.Omades, d.Nikh, d.Isop, d.Htta"
    " FROM Agvnes a LEFT JOIN Diorganvseis d ON d.DNo = a.DiorgNo LEFT JOIN Kathgories k ON k.KatNo = d.KatNo"
    " WHERE a.\"Date\" >= ?1 AND a.\"Date\" <= ?2";
// The chosen competitions are bound as one JSON array text and expanded by json_each, so any
// number of them binds as one parameter.
const char kChosenCompetitions[] = " AND a.DiorgNo IN (SELECT value FROM json_each(?3))";
// TelGGoals >= 0 is false for NULL, so this keeps only matches with a home score.
const char kPlayedOnly[] = " AND a.TelGGoals >= 0";
const char kUnplayedOnly[] = " AND a.TelGGoals IS NULL";
const char kWindowOrder[] = " ORDER BY a.\"Date\", a.\"Time\", a.DiorgNo, a.GameNo";

// The enumerators follow the column order of kWindowSql, so each one is the index of a column in a
// window row; reordering the select breaks them.
enum TWindowField
{
    wfDate,
    wfTime,
    wfCode,
    wfHomeName,
    wfAwayName,
    wfHomeGoals,
    wfAwayGoals,
    wfCouponNumber,
    wfOdds1,
    wfOddsX,
    wfOdds2,
    wfHomeTeam,
    wfAwayTeam,
    wfCompetition,
    wfMatchday,
    wfHomeEntry,
    wfAwayEntry,
    wfTeams,
    wfWin,
    wfDraw,
    wfLoss
};

// The latest results of one team at home or away, newest first: the index on the team and the date
// hands them over in order, so only the results counted are read, however long the history.
const char kHomeHistorySql[] = "SELECT TelGGoals, TelFGoals FROM Agvnes"
                               " WHERE GTeamNo = ?1 AND \"Date\" < ?2 AND TelGGoals >= 0"
                               " ORDER BY \"Date\" DESC, GameNo DESC LIMIT ?3";
const char kAwayHistorySql[] = "SELECT TelGGoals, TelFGoals FROM Agvnes"
                               " WHERE FTeamNo = ?1 AND \"Date\" < ?2 AND TelFGoals >= 0"
                               " ORDER BY \"Date\" DESC, GameNo DESC LIMIT ?3";
const char kTeamStatSql[] = "SELECT NikesIn, IsopIn, HttesIn, NikesOut, IsopOut, HttesOut FROM TeamStat"
                            " WHERE TeamNo = ?1 AND Agvnistikh = ?2";

// The parts of a window match the computation needs beside its cells.
struct TWindowMatch
{
    QStringList Cells;
    int HomeTeam = 0;
    int AwayTeam = 0;
    int Competition = 0;
    int Matchday = 0;
    int HomeEntry = 0;
    int AwayEntry = 0;
    int Teams = 0;
    TPointsRule Points;
};

QString IntCell(const SqliteStatement &row, int column)
{
    // A NULL column becomes an empty cell rather than zero.
    return row.IsNull(column) ? QString() : IntToStr(row.Int64(column));
}

QString OddsCell(const SqliteStatement &row, int column)
{
    return row.IsNull(column) ? QString() : FloatToStr(row.Double(column));
}

QString TimeCell(const SqliteStatement &row)
{
    const QTime time = QTime::fromString(row.Text(wfTime), Qt::ISODate);
    return time.isValid() ? time.toString(QStringLiteral("hh:mm")) : QStringLiteral("00:00");
}

QString TeamsCell(const SqliteStatement &row)
{
    QString text;
    if (!row.IsNull(wfHomeName))
        text = row.Text(wfHomeName);
    if (!row.IsNull(wfAwayName))
        text += QStringLiteral("-") + row.Text(wfAwayName);
    return text;
}

QString SignCell(const SqliteStatement &row)
{
    // Only a missing home score yields "?"; otherwise 1 is a home win, X a draw and 2 an away win.
    if (row.IsNull(wfHomeGoals))
        return QStringLiteral("?");
    const auto home = row.Int64(wfHomeGoals);
    const auto away = row.Int64(wfAwayGoals);
    return home > away ? QStringLiteral("1") : home == away ? QStringLiteral("X") : QStringLiteral("2");
}

TWindowMatch ReadWindowMatch(const SqliteStatement &row, int columns)
{
    TWindowMatch match;
    // Cells are sized to the requested column count, so the percentage columns stay empty until
    // they are filled later.
    match.Cells = QStringList(columns);
    match.Cells[macDate] = DateToStr(QDate::fromString(row.Text(wfDate), Qt::ISODate));
    match.Cells[macTime] = TimeCell(row);
    match.Cells[macCategoryCode] = row.Text(wfCode);
    match.Cells[macTeams] = TeamsCell(row);
    match.Cells[macHomeGoals] = IntCell(row, wfHomeGoals);
    match.Cells[macAwayGoals] = IntCell(row, wfAwayGoals);
    match.Cells[macSign] = SignCell(row);
    match.Cells[macCouponNumber] = IntCell(row, wfCouponNumber);
    match.Cells[macOdds1] = OddsCell(row, wfOdds1);
    match.Cells[macOddsX] = OddsCell(row, wfOddsX);
    match.Cells[macOdds2] = OddsCell(row, wfOdds2);
    match.HomeTeam = int(row.Int64(wfHomeTeam));
    match.AwayTeam = int(row.Int64(wfAwayTeam));
    match.Competition = int(row.Int64(wfCompetition));
    match.Matchday = int(row.Int64(wfMatchday));
    match.HomeEntry = int(row.Int64(wfHomeEntry));
    match.AwayEntry = int(row.Int64(wfAwayEntry));
    match.Teams = int(row.Int64(wfTeams));
    match.Points = {int(row.Int64(wfWin)), int(row.Int64(wfDraw)), int(row.Int64(wfLoss))};
    return match;
}

QString JsonList(const QList<int> &numbers)
{
    QStringList texts;
    texts.reserve(numbers.size());
    for (int number : numbers)
        texts.append(QString::number(number));
    return QStringLiteral("[") + texts.join(QLatin1Char(',')) + QStringLiteral("]");
}

// The number of an odds text; not a number for a blank or unreadable text.
double OddsValue(const QString &text)
{
    return StrToFloatDef(text.trimmed(), std::numeric_limits<double>::quiet_NaN());
}

QString IsoDate(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

// Counts the latest results of each team, at home or away, into its record until nine are counted;
// a team listed twice is asked once.
void CountHistory(DbConnection &connection, const char *sql, const QDate &before, const QList<int> &teams,
                  const TeamSlots &teamSlots, std::vector<FormCounts> &counts)
{
    DbConnection::Lease history = connection.Statement(QString::fromUtf8(sql));
    const QString date = IsoDate(before);
    std::vector<bool> asked(counts.size());
    for (int team : teams) {
        // The home and away passes share slots, so a team's record holds its latest home results
        // first and then its latest away results.
        const int slot = teamSlots.SlotOf(team);
        if (asked[slot])
            continue;
        asked[slot] = true;
        FormCounts &count = counts[slot];
        // The record holds nine results; if six home results are already counted, the away query
        // asks for three.
        const int missing = FormCounts::kDepth - (count.Count1 + count.CountX + count.Count2);
        if (missing <= 0)
            continue;
        history->BindAll({team, date, missing});
        while (history->Step())
            count.Add(int(history->Int64(0)), int(history->Int64(1)));
        history->Reset();
    }
}

TTeamStatCounts ReadTeamStatCounts(SqliteStatement &statement, int entry, int matchday)
{
    TTeamStatCounts counts;
    statement.BindAll({entry, matchday});
    // With no row for that team and matchday, all six counts keep their default values.
    if (statement.Step())
        counts = {int(statement.Int64(0)), int(statement.Int64(1)), int(statement.Int64(2)),
                  int(statement.Int64(3)), int(statement.Int64(4)), int(statement.Int64(5))};
    statement.Reset();
    return counts;
}

void SetPercentCells(QStringList &cells, int first, const TOutcomePercent &percent)
{
    cells[first] = QString::number(percent.P1);
    cells[first + 1] = QString::number(percent.PX);
    cells[first + 2] = QString::number(percent.P2);
}

std::vector<TWindowMatch> ReadWindow(DbConnection &connection, const TMatchAnalysisRequest &request)
{
    QString sql = QString::fromUtf8(kWindowSql);
    QVariantList values{IsoDate(request.DateFrom), IsoDate(request.DateTo)};
    if (request.Competitions) {
        sql += QString::fromUtf8(kChosenCompetitions);
        values.append(JsonList(QList<int>(request.Competitions->begin(), request.Competitions->end())));
    }
    // WithoutScore alone reads only unplayed matches, WithScore alone only played ones, and both
    // read everything. RunMatchAnalysis turns away the case where neither is set.
    if (!request.WithoutScore)
        sql += QString::fromUtf8(kPlayedOnly);
    else if (!request.WithScore)
        sql += QString::fromUtf8(kUnplayedOnly);
    sql += QString::fromUtf8(kWindowOrder);
    DbConnection::Lease window = connection.Statement(sql);
    window->BindAll(values);
    const int columns = request.Extra ? kMatchAnalysisExtraColumns : kMatchAnalysisColumns;
    std::vector<TWindowMatch> matches;
    while (window->Step())
        matches.push_back(ReadWindowMatch(*window, columns));
    return matches;
}

} // namespace

void FormCounts::Add(int homeGoals, int awayGoals)
{
    // A full record ignores further results, so the queries cannot push it past its depth.
    if (Full())
        return;
    if (homeGoals > awayGoals)
        ++Count1;
    else if (homeGoals < awayGoals)
        ++Count2;
    else
        ++CountX;
}

int TeamSlots::Add(int teamNo)
{
    const auto found = slotOf_.constFind(teamNo);
    if (found != slotOf_.cend())
        return *found;
    // Slots are handed out from zero in first-seen order, so they index the counts vector
    // directly.
    const int slot = int(teams_.size());
    slotOf_.insert(teamNo, slot);
    teams_.append(teamNo);
    return slot;
}

TOutcomePercent FormPercentages(const FormCounts &home, const FormCounts &away)
{
    // One is added to each count, so no outcome is zero and the ratio never divides by zero.
    const int c1 = home.Count1 + away.Count1 + 1;
    const int c2 = home.Count2 + away.Count2 + 1;
    int cX = home.CountX + away.CountX + 1;
    const double q = double(std::max(c1, c2)) / std::min(c1, c2);
    // Home 6-1-2 and away 1-0-3 give c1 8, cX 2 and c2 6. The ratio 1.33 keeps the 50% floor, so
    // cX becomes 7 out of 21, giving 38, 33, 29.
    const int floor = int(Round((c1 + c2) * (q >= 2.5 ? 0.4 : 0.5)));
    cX = std::max(cX, floor);
    const int all = c1 + cX + c2;
    const int p1 = int(Round(100.0 * c1 / all));
    const int p2 = int(Round(100.0 * c2 / all));
    // The draw takes the remainder, so the three percentages sum to 100.
    return {p1, 100 - p1 - p2, p2};
}

std::optional<TOutcomePercent> OddsImpliedPercent(const QString &odds1, const QString &oddsX,
                                                  const QString &odds2)
{
    const double o1 = OddsValue(odds1);
    const double oX = OddsValue(oddsX);
    const double o2 = OddsValue(odds2);
    if (std::isnan(o1) || std::isnan(oX) || std::isnan(o2))
        return std::nullopt;
    // Each share is proportional to one over its odds, written with products. Odds 2, 3 and 4 give
    // shared 26, p1 46, p2 23 and a draw of 31.
    const double shared = o1 * oX + oX * o2 + o1 * o2;
    // Reached when, for example, two of the odds are 0; the whole share then goes to the draw.
    if (shared == 0)
        return TOutcomePercent{0, 100, 0};
    const int p1 = int(Round(100 * oX * o2 / shared));
    const int p2 = int(Round(100 * o1 * oX / shared));
    return TOutcomePercent{p1, 100 - p1 - p2, p2};
}

TOutcomePercent ComputeExtraEstimate(int teams, const TPointsRule &points, const TTeamStatCounts &home,
                                     const TTeamStatCounts &away)
{
    // Single precision, as the stored standings are small counts.
    const auto perGame = [](float pts, float games) { return pts / (games == 0 ? 1.0F : games); };
    // Each strength is scale (teams + 1) times the overall points per game, plus 2, plus scale
    // times the points per game at home for the home side or away for the away side. No games
    // counts as one game.
    const float scale = float(teams + 1);
    const auto strength = [&](const TTeamStatCounts &c, bool atHome) {
        const int wins = c.NikesIn + c.NikesOut;
        const int draws = c.IsopIn + c.IsopOut;
        const int losses = c.HttesIn + c.HttesOut;
        const float all = float(wins * points.Nikh + draws * points.Isop + losses * points.Htta);
        const int w = atHome ? c.NikesIn : c.NikesOut;
        const int d = atHome ? c.IsopIn : c.IsopOut;
        const int l = atHome ? c.HttesIn : c.HttesOut;
        const float own = float(w * points.Nikh + d * points.Isop + l * points.Htta);
        return scale * perGame(all, float(wins + draws + losses)) + 2.0F +
               scale * perGame(own, float(w + d + l));
    };
    const float h = strength(home, true);
    const float a = strength(away, false);
    // Uses the same draw rule as the form estimate. With 18 teams, h = 87.5 and a = 30.5 give a
    // ratio of 2.87, so x = 47.2 and the result is 53, 29, 18.
    const float q = std::max(h, a) / std::min(h, a);
    const float x = (h + a) * (q >= 2.5F ? 0.4F : 0.5F);
    const float all = h + x + a;
    const int t1 = int(Round(100.0F * h / all));
    const int t2 = int(Round(100.0F * a / all));
    return {t1, 100 - t1 - t2, t2};
}

TMatchAnalysisResult RunMatchAnalysis(TTavrolinDM &dm, const TMatchAnalysisRequest &request)
{
    TMatchAnalysisResult result;
    // With neither played nor unplayed matches wanted, the run stops before reading the database.
    if (!request.WithScore && !request.WithoutScore) {
        result.Status = TMatchAnalysisStatus::NoResultKind;
        return result;
    }
    DbConnection &connection = dm.TavrolinDb.Connection();
    std::vector<TWindowMatch> matches = ReadWindow(connection, request);
    if (matches.empty()) {
        result.Status = TMatchAnalysisStatus::NoMatch;
        return result;
    }

    TeamSlots teamSlots;
    QList<int> homeTeams;
    QList<int> awayTeams;
    for (const TWindowMatch &match : matches) {
        homeTeams.append(match.HomeTeam);
        awayTeams.append(match.AwayTeam);
        teamSlots.Add(match.HomeTeam);
        teamSlots.Add(match.AwayTeam);
    }
    // History is read only before the window's first day, so matches inside the window never feed
    // the form.
    std::vector<FormCounts> counts(teamSlots.Count());
    // Home results are counted first, so the away pass only fills what the home pass left.
    CountHistory(connection, kHomeHistorySql, request.DateFrom, homeTeams, teamSlots, counts);
    CountHistory(connection, kAwayHistorySql, request.DateFrom, awayTeams, teamSlots, counts);

    DbConnection::Lease teamStat = connection.Statement(QString::fromUtf8(kTeamStatSql));
    for (TWindowMatch &match : matches) {
        QStringList &cells = match.Cells;
        SetPercentCells(cells, macForm1,
                        FormPercentages(counts[teamSlots.SlotOf(match.HomeTeam)],
                                        counts[teamSlots.SlotOf(match.AwayTeam)]));
        // The odds percentages are filled only when all three odds cells read as numbers.
        if (const auto odds = OddsImpliedPercent(cells[macOdds1], cells[macOddsX], cells[macOdds2]))
            SetPercentCells(cells, macOdds1Percent, *odds);
        if (request.Extra) {
            // The extra estimate uses the stored standings of the matchday before this one, keyed
            // by each side's entry in the competition.
            const int previous = match.Matchday - 1;
            SetPercentCells(cells, macExtra1,
                            ComputeExtraEstimate(match.Teams, match.Points,
                                                 ReadTeamStatCounts(*teamStat, match.HomeEntry, previous),
                                                 ReadTeamStatCounts(*teamStat, match.AwayEntry, previous)));
        }
        // Row numbers start at one and follow the window's order by date, time, competition and
        // game.
        cells[macRowNumber] = QString::number(result.Rows.size() + 1);
        result.Rows.append(cells);
    }
    // The competitions dataset is opened if it is closed and is left positioned on this
    // competition.
    result.LastCompetition = matches.back().Competition;
    data::OpenIfClosed(dm.Diorganvseis);
    dm.Diorganvseis.Locate(QStringLiteral("DNo"), {result.LastCompetition});
    return result;
}

TAnalysisDays DefaultAnalysisDays(const QDate &today)
{
    // Days from today to the Friday, Monday first.
    static const int kToFriday[] = {-3, 3, 2, 1, 0, -1, -2};
    // The table is indexed by dayOfWeek - 1. A Monday goes back 3 days to the Friday before, a
    // Tuesday forward 3, and a Sunday back 2; the range then runs from that Friday to the Monday
    // after it.
    const QDate friday = today.addDays(kToFriday[today.dayOfWeek() - 1]);
    return {friday, friday.addDays(3)};
}

} // namespace tav::analysis
