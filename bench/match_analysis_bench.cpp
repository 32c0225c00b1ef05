// The match analysis of one weekend over every competition of a database of 6 seasons of 250
// leagues (1,500 leagues of 18 or 20 clubs, 514,500 matches; a weekend holds about 2,375 matches of
// some 4,750 clubs), set against the same statements run through the SQLite C API in the same run:
// the window's matches with their names and codes, then the latest home results of each home side
// and the latest away results of each away side, nine at most. The weekend of the second season and
// that of the last have the same matches but five times as much history before them: the analysis
// reads only what it counts, so its time stays the same.
#include "analysis/match_analysis.h"
#include "data/data_module.h"
#include "direct_sql.h"
#include "league_database.h"
#include "quick_run.h"
#include "wall_timer.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

using namespace tav::analysis;

namespace {

const TLeagueShape kLeagues{.seasons = 6, .leagues = FullOrQuick(250, 10), .spanSeasonNames = true};

// The last season stops before this matchday; the weekends analysed are this matchday's.
constexpr int WindowMatchday = 33;

// Every match numbered on the coupon by its place in its matchday.
void Store(sqlite3 *db)
{
    StoreWeekendLeagues(db, kLeagues, WindowMatchday, [](const TFixture &f) { return QVariant(f.slot + 1); });
}

TTavrolinDM &Bench()
{
    return FilledDataModule(Store);
}

QDate Friday(int season)
{
    return kLeagues.MatchDate(season, WindowMatchday, 0);
}

std::string Name(const char *side, int season)
{
    return std::string(side) + (season == 1 ? " second season" : " last season");
}

void BM_RunMatchAnalysis(benchmark::State &state, int season)
{
    TTavrolinDM &dm = Bench();
    qsizetype rows = 0;
    {
        WallTimer timer(state, Name("analysis", season));
        for (auto _ : state)
            rows = RunMatchAnalysis(dm, {Friday(season), Friday(season).addDays(3)}).Rows.size();
    }
    state.counters["matches"] = double(rows);
}

// The analysis's statements, as it words them.
const char kWindow[] =
    "SELECT a.\"Date\", a.\"Time\", k.OPAP,"
    " (SELECT o.Name FROM PerOmades p JOIN Omades o ON o.TeamNo = p.TeamNo AND o.KratosNo = d.KratosNo"
    "  WHERE p.DiorNo = a.DiorgNo AND p.RecNo = a.Ghpedoyxos LIMIT 1),"
    " (SELECT o.Name FROM PerOmades p JOIN Omades o ON o.TeamNo = p.TeamNo AND o.KratosNo = d.KratosNo"
    "  WHERE p.DiorNo = a.DiorgNo AND p.RecNo = a.Filojenoymenh LIMIT 1),"
    " a.TelGGoals, a.TelFGoals, a.OPAPAr, a.AP1, a.APX, a.AP2, a.GTeamNo, a.FTeamNo, a.DiorgNo,"
    " a.Agvnistikh, a.Ghpedoyxos, a.Filojenoymenh, d.Omades, d.Nikh, d.Isop, d.Htta"
    " FROM Agvnes a LEFT JOIN Diorganvseis d ON d.DNo = a.DiorgNo LEFT JOIN Kathgories k ON k.KatNo = d.KatNo"
    " WHERE a.\"Date\" >= ?1 AND a.\"Date\" <= ?2 ORDER BY a.\"Date\", a.\"Time\", a.DiorgNo, a.GameNo";
const char kHomeHistory[] = "SELECT TelGGoals, TelFGoals FROM Agvnes"
                            " WHERE GTeamNo = ?1 AND \"Date\" < ?2 AND TelGGoals >= 0"
                            " ORDER BY \"Date\" DESC, GameNo DESC LIMIT ?3";
const char kAwayHistory[] = "SELECT TelGGoals, TelFGoals FROM Agvnes"
                            " WHERE FTeamNo = ?1 AND \"Date\" < ?2 AND TelFGoals >= 0"
                            " ORDER BY \"Date\" DESC, GameNo DESC LIMIT ?3";

// Steps the window to its end, reading every column as the analysis does, and lists its sides.
void StepWindow(sqlite3 *db, sqlite3_stmt *window, std::vector<int> &homeTeams, std::vector<int> &awayTeams)
{
    int rc = 0;
    while ((rc = sqlite3_step(window)) == SQLITE_ROW) {
        for (int column = 0; column < sqlite3_column_count(window); ++column)
            benchmark::DoNotOptimize(sqlite3_column_text(window, column));
        homeTeams.push_back(sqlite3_column_int(window, 11));
        awayTeams.push_back(sqlite3_column_int(window, 12));
    }
    Check(db, rc);
    sqlite3_reset(window);
}

// Reads each side's latest results until nine of the club are read, asking each club once.
void StepHistory(sqlite3 *db, sqlite3_stmt *history, const std::string &before, const std::vector<int> &teams,
                 std::unordered_map<int, int> &counted)
{
    std::unordered_set<int> asked;
    for (int team : teams) {
        if (!asked.insert(team).second)
            continue;
        int &count = counted[team];
        if (count >= FormCounts::kDepth)
            continue;
        sqlite3_bind_int(history, 1, team);
        sqlite3_bind_text(history, 2, before.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(history, 3, FormCounts::kDepth - count);
        int rc = 0;
        while ((rc = sqlite3_step(history)) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_int(history, 0) - sqlite3_column_int(history, 1));
            ++count;
        }
        Check(db, rc);
        sqlite3_reset(history);
    }
}

void BM_SqliteQueries(benchmark::State &state, int season)
{
    sqlite3 *db = Bench().TavrolinDb.Handle();
    const std::string from = Friday(season).toString(Qt::ISODate).toStdString();
    const std::string to = Friday(season).addDays(3).toString(Qt::ISODate).toStdString();
    sqlite3_stmt *window = Prepare(db, kWindow);
    sqlite3_stmt *home = Prepare(db, kHomeHistory);
    sqlite3_stmt *away = Prepare(db, kAwayHistory);
    {
        WallTimer timer(state, Name("SQLite C API", season));
        for (auto _ : state) {
            std::vector<int> homeTeams;
            std::vector<int> awayTeams;
            sqlite3_bind_text(window, 1, from.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(window, 2, to.c_str(), -1, SQLITE_TRANSIENT);
            StepWindow(db, window, homeTeams, awayTeams);
            std::unordered_map<int, int> counted;
            StepHistory(db, home, from, homeTeams, counted);
            StepHistory(db, away, from, awayTeams, counted);
        }
    }
    for (sqlite3_stmt *statement : {window, home, away})
        sqlite3_finalize(statement);
}

BENCHMARK_CAPTURE(BM_SqliteQueries, second, 1)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(AsPair);
BENCHMARK_CAPTURE(BM_RunMatchAnalysis, second, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Apply(AsPair);
BENCHMARK_CAPTURE(BM_SqliteQueries, last, kLeagues.seasons - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Apply(AsPair);
BENCHMARK_CAPTURE(BM_RunMatchAnalysis, last, kLeagues.seasons - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Apply(AsPair);

void PrintComparison()
{
    const std::map<std::string, double> &times = WallTimes();
    std::printf("\n%-28s %12s %12s\n", "a weekend", "ms", "vs SQL");
    for (int season : {1, kLeagues.seasons - 1}) {
        const auto sql = times.find(Name("SQLite C API", season));
        const auto run = times.find(Name("analysis", season));
        if (sql == times.end() || run == times.end())
            continue;
        std::printf("%-28s %12.2f\n", sql->first.c_str(), sql->second / 1e6);
        std::printf("%-28s %12.2f %11.2fx (at most 1.5x)\n", run->first.c_str(), run->second / 1e6,
                    run->second / sql->second);
    }
    const auto second = times.find(Name("analysis", 1));
    const auto last = times.find(Name("analysis", kLeagues.seasons - 1));
    if (second != times.end() && last != times.end())
        std::printf("five times the history before the weekend: %.2fx the time (flat: at most 1.3x)\n",
                    last->second / second->second);
}

} // namespace

int main(int argc, char **argv)
{
    return RunInterleavedThenSummary(argc, argv, PrintComparison);
}
