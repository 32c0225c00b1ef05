// The points analysis at home and away over a coupon page of 60 checked matches, one of each
// league's matchday 30 of the last season, on a database of 6 seasons of 60 leagues (123,480
// matches), set against direct SQL (the match located through its category and competition, then
// one aggregate per side) computing the same ΔB, in the same run. A ΔB that differs ends the
// program.
#include "couponstats/points_analysis.h"
#include "couponstats/points_columns.h"
#include "data/data_module.h"
#include "direct_sql.h"
#include "league_database.h"
#include "quick_run.h"
#include "scores.h"
#include "wall_timer.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace tav::couponstats;

namespace {

// Six seasons of 60 leagues in a full run, 10 in a quick one.
const TLeagueShape kLeagues{.seasons = 6, .leagues = FullOrQuick(60, 10)};
constexpr int CouponMatchday = 30;
// Each side's points come from its latest six home or away matches, and the SQL query gives 0 for
// a side with fewer than six.
constexpr int N = 6;

QDate CouponDate()
{
    // Uses the last season, matchday 30 and 0, the same slot 0 that Store marks as the coupon's
    // match.
    return kLeagues.MatchDate(kLeagues.seasons - 1, CouponMatchday, 0);
}

// Every match played; the first match of matchday 30 of each league of the last season is on the
// coupon, numbered as its league.
void Store(sqlite3 *db)
{
    TScores scores;
    StoreLeagues(db, kLeagues,
                 {.categoryCode = [](int league) { return QVariant(QStringLiteral("C%1").arg(league)); },
                  .match =
                      [&](const TFixture &f) {
                          TMatchRow row = PlayedMatch(kLeagues, f, scores);
                          row.homeClub = f.HomeEntry();
                          row.awayClub = f.AwayEntry();
                          // Only the first match of matchday 30 in the last season gets a code,
                          // and the code is its league number, so the coupon's row and the SQL
                          // lookup both find it by league.
                          if (f.season == kLeagues.seasons - 1 && f.day == CouponMatchday && f.slot == 0)
                              row.code = f.league;
                          return row;
                      }});
}

TTavrolinDM &Bench()
{
    return FilledDataModule(Store);
}

QStringList Seasons()
{
    QStringList seasons;
    for (int s = 0; s < kLeagues.seasons; ++s)
        seasons.append(kLeagues.SeasonName(s));
    return seasons;
}

// One row per league: column 1 is the league number, column 2 the category code "C<league>" that
// Store gave the category, column 3 the coupon date as dd/MM/yyyy, and column 11 repeats column 1.
TPageRows Page()
{
    TPageRows rows;
    for (int league = 1; league <= kLeagues.leagues; ++league) {
        QStringList row(PtColumnCount);
        row[0] = QStringLiteral("1");
        row[1] = QString::number(league);
        row[2] = QStringLiteral("C%1").arg(league);
        row[3] = CouponDate().toString(QStringLiteral("dd/MM/yyyy"));
        row[11] = row[1];
        rows.append(row);
    }
    return rows;
}

std::vector<int> &Differences(bool engine)
{
    // Index 1 holds the analysis's ΔB values and index 0 the SQL's, one per league in page order,
    // kept for PrintComparison.
    static std::vector<int> differences[2];
    return differences[engine ? 1 : 0];
}

void BM_RunPointsAnalysis(benchmark::State &state)
{
    TTavrolinDM &dm = Bench();
    const QStringList periods = Seasons();
    // One byte set to 1 per row, so every row of the page is checked.
    const QByteArray checks(kLeagues.leagues, 1);
    TThresholdTexts thresholds;
    TPageRows rows;
    {
        WallTimer timer(state, "RunPointsAnalysis");
        for (auto _ : state) {
            // The page is rebuilt inside the timed loop because the analysis writes its results
            // into the rows. The ΔB values are read from the last iteration's rows.
            rows = Page();
            TPageRun run{rows, checks, periods, thresholds, 0, N, [] { return true; }};
            TPointsAnalysis(dm).RunPointsAnalysis(run);
        }
    }
    Differences(true).clear();
    for (const QStringList &row : rows)
        Differences(true).push_back(row[PtDifference].toInt());
}

// The coupon's match, once a season holds the competition of its category.
const char kMatchSql[] =
    "SELECT a.DiorgNo, a.Ghpedoyxos, a.Filojenoymenh FROM Kathgories k JOIN Agvnes a"
    " ON a.\"Date\" = ?3 AND a.OPAPAr = ?4 WHERE k.OPAP = ?1"
    " AND EXISTS (SELECT 1 FROM Diorganvseis c WHERE c.KatNo = k.KatNo AND c.Periodos = ?2) LIMIT 1";
// Points of the side's latest N matches at home (?3 = 1) or away (?3 = 0), when there are N.
const char kPointsSql[] =
    "SELECT CASE WHEN COUNT(*) = ?5 THEN SUM(CASE WHEN g = f THEN 1 WHEN (g > f) = (?3 = 1) THEN 3 ELSE 0 "
    "END)"
    " ELSE 0 END FROM (SELECT TelGGoals g, TelFGoals f FROM Agvnes WHERE DiorgNo = ?1"
    " AND CASE WHEN ?3 = 1 THEN Ghpedoyxos ELSE Filojenoymenh END = ?2 AND TelGGoals >= 0 AND \"Date\" < ?4"
    " ORDER BY \"Date\" DESC, GameNo DESC LIMIT ?5)";

// For each league, kMatchSql locates the coupon's match by category code, date and number.
// kPointsSql then scores the home side's latest six home results and the away side's latest six
// away results. A draw is worth 1, and a win is worth 3: g > f at home, or g < f away.
void BM_PointsSql(benchmark::State &state)
{
    sqlite3 *db = Bench().TavrolinDb.Handle();
    sqlite3_stmt *match = Prepare(db, kMatchSql);
    sqlite3_stmt *points = Prepare(db, kPointsSql);
    // ISO text dates compare in date order, which the query's Date < ?4 and ORDER BY need.
    const QByteArray date = CouponDate().toString(Qt::ISODate).toUtf8();
    // Any season that holds a competition of the category satisfies the EXISTS, and the first
    // season is bound here.
    const QByteArray season = kLeagues.SeasonName(0).toUtf8();
    std::vector<int> differences;
    {
        WallTimer timer(state, "SQL points");
        for (auto _ : state) {
            differences.clear();
            for (int league = 1; league <= kLeagues.leagues; ++league) {
                const QByteArray opap = "C" + QByteArray::number(league);
                // opap is made anew for each league, so SQLite takes a copy; date and season
                // outlive every step and are bound without one.
                sqlite3_bind_text(match, 1, opap.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(match, 2, season.constData(), -1, SQLITE_STATIC);
                sqlite3_bind_text(match, 3, date.constData(), -1, SQLITE_STATIC);
                sqlite3_bind_int(match, 4, league);
                Check(db, sqlite3_step(match));
                const int diorg = sqlite3_column_int(match, 0);
                const int teams[2] = {sqlite3_column_int(match, 1), sqlite3_column_int(match, 2)};
                // Reset only after the three columns are read, since the values are no longer
                // available after a reset.
                sqlite3_reset(match);
                int sides[2] = {0, 0};
                for (int side = 0; side < 2; ++side) {
                    sqlite3_bind_int(points, 1, diorg);
                    sqlite3_bind_int(points, 2, teams[side]);
                    // Side 0 asks for home results (?3 = 1) and side 1 for away results (?3 = 0).
                    sqlite3_bind_int(points, 3, side == 0 ? 1 : 0);
                    sqlite3_bind_text(points, 4, date.constData(), -1, SQLITE_STATIC);
                    sqlite3_bind_int(points, 5, N);
                    Check(db, sqlite3_step(points));
                    sides[side] = sqlite3_column_int(points, 0);
                    sqlite3_reset(points);
                }
                // Home points minus away points. For example, 3 wins, 2 draws and 1 loss at home
                // make 11, and against 7 away points ΔB is 4.
                differences.push_back(sides[0] - sides[1]);
            }
        }
    }
    sqlite3_finalize(match);
    sqlite3_finalize(points);
    Differences(false) = differences;
}

BENCHMARK(BM_PointsSql)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RunPointsAnalysis)->Unit(benchmark::kMillisecond)->UseRealTime();

void PrintComparison()
{
    // Compares only when both runs have filled their values, so a run of one benchmark alone never
    // ends the program.
    if (!Differences(true).empty() && !Differences(false).empty() &&
        Differences(true) != Differences(false)) {
        std::fprintf(stderr, "the analysis and the SQL give different ΔB\n");
        std::exit(1);
    }
    PrintBesideSql("Points analysis, 60 rows", "SQL points");
}

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarksThenSummary(argc, argv, PrintComparison);
}
