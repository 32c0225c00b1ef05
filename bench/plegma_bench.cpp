// The results cross-table of an 18-team, 34-matchday league, read and built as the window builds
// it, set against one SQL aggregate of the same per-team counts in the same run; and the pages per
// second of the bulk export of every league of one season of a generated 1,500-competition
// database in three languages. All runs read a real database file and are timed on the wall clock.
#include "analysis/plegma.h"
#include "analysis/plegma_pages.h"
#include "analysis/standings_store.h"
#include "data/data_module.h"
#include "platform/db/sqlite_statement.h"
#include "program_folder.h"
#include "quick_run.h"
#include "report/analysis_export.h"
#include "scores.h"
#include "wall_timer.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tav::analysis;
using tav::report::TExportLanguage;

namespace {

// Fifty seasons in a full run and two in a quick one, each holding LeaguesPerSeason competitions
// numbered consecutively.
const int SeasonCount = FullOrQuick(50, 2);
const int LeaguesPerSeason = FullOrQuick(30, 3); // 1,500 competitions
constexpr int TeamCount = 18;
// A double round robin: with 18 teams, 2 × 17 = 34 matchdays, nine matches each.
constexpr int Matchdays = 2 * (TeamCount - 1);
// The league built alone: the first of the last season, played to matchday 30.
const int BuiltDNo = (SeasonCount - 1) * LeaguesPerSeason + 1;
// Matches after matchday 30 (31 to 34) are stored with null scores, so the built league has four
// matchdays still to play.
constexpr int PlayedMatchdays = 30;

// Binds one row, runs it and resets the statement so that the same prepared statement can take the
// next row.
void Run(SqliteStatement &statement, const QVariantList &values)
{
    statement.BindAll(values);
    statement.Execute();
    statement.Reset();
}

// The season as start year and two-digit end year: s = 0 gives "1960-61", and s = 49 gives
// "2009-10", because right(2) of "110" is "10".
QString SeasonName(int s)
{
    return QString::number(1960 + s) + QLatin1Char('-') + QString::number(61 + s).right(2);
}

// Everything is written in one transaction and kept only by the Commit at the end. The competition
// number is s × LeaguesPerSeason + league, and a team's RecNo is DNo × 100 + i. This keeps RecNo
// unique while i stays under 100. TeamNo is league × 100 + i, so a league's clubs share one TeamNo
// in every season.
void Store(sqlite3 *db)
{
    TScores scores;
    TransactionGuard transaction(db);
    // The single country, RecNo 1, which the categories' Kratos and the competitions' KratosNo
    // point at.
    ExecSql(db, QStringLiteral("INSERT INTO Krath (RecNo, Name, Kode) VALUES (1, 'Ελλάδα', 'GR')"));
    SqliteStatement category(db,
                             QStringLiteral("INSERT INTO Kathgories (KatNo, GrName, EnName, ItName, Kratos, "
                                            "Kode, Typos) VALUES (?1, ?2, ?3, ?4, 1, ?5, 0)"));
    SqliteStatement season(db, QStringLiteral("INSERT INTO Periodos (Periodos) VALUES (?1)"));
    SqliteStatement competition(
        db, QStringLiteral("INSERT INTO Diorganvseis (DNo, KatNo, Periodos, Omades, Nikh, Isop, Htta, Typos, "
                           "Rounds, KratosNo) VALUES (?1, ?2, ?3, ?4, 3, 1, 0, 0, 2, 1)"));
    SqliteStatement team(
        db, QStringLiteral("INSERT INTO PerOmades (RecNo, TeamNo, DiorNo, GrName, EnName, Timvria) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, 0)"));
    SqliteStatement match(
        db, QStringLiteral("INSERT INTO Agvnes (DiorgNo, Agvnistikh, Ghpedoyxos, Filojenoymenh, "
                           "Omilos, TelGGoals, TelFGoals) VALUES (?1, ?2, ?3, ?4, 0, ?5, ?6)"));
    // One category per league, with KatNo equal to the league number, so each season's competition
    // of that league refers to it.
    for (int league = 1; league <= LeaguesPerSeason; ++league)
        Run(category,
            {league, QStringLiteral("Κατηγορία %1").arg(league), QStringLiteral("Category %1").arg(league),
             QStringLiteral("Categoria %1").arg(league), QString::number(league % 10)});
    for (int s = 0; s < SeasonCount; ++s) {
        Run(season, {SeasonName(s)});
        for (int league = 1; league <= LeaguesPerSeason; ++league) {
            const int DNo = s * LeaguesPerSeason + league;
            Run(competition, {DNo, league, SeasonName(s), TeamCount});
            std::vector<int> circle;
            for (int i = 1; i <= TeamCount; ++i) {
                const int recNo = DNo * 100 + i;
                Run(team, {recNo, league * 100 + i, DNo, QStringLiteral("Ομάδα %1").arg(i),
                           QStringLiteral("Team %1").arg(i)});
                circle.push_back(recNo);
            }
            // Circle method: every pairing once per round, home and away alternating.
            for (int day = 1; day <= Matchdays; ++day) {
                // Slot k pairs the k-th team of the circle with the one opposite it, giving 18 / 2
                // = 9 matches a day.
                for (int k = 0; k < TeamCount / 2; ++k) {
                    int home = circle[k];
                    int away = circle[TeamCount - 1 - k];
                    // Even matchdays reverse home and away. Seventeen rotations bring the circle
                    // back to its start, so day d and day d + 17 hold the same pairs with opposite
                    // parity, and each pairing is played once at each ground.
                    if (day % 2 == 0)
                        std::swap(home, away);
                    const bool played = day <= PlayedMatchdays;
                    // Home goals are the next score value and away goals the following one modulo
                    // 3, so 0 to 2. Unplayed matches get NULL in both columns.
                    Run(match, {DNo, day, home, away, played ? QVariant(scores.Next()) : QVariant(),
                                played ? QVariant(scores.Next() % 3) : QVariant()});
                }
                // Keeps circle[0] fixed and moves the last team to position 1, a right rotation of
                // the other 17 by one.
                std::rotate(circle.begin() + 1, circle.end() - 1, circle.end());
            }
        }
    }
    transaction.Commit();
}

struct TBench
{
    TTavrolinDM *dm = nullptr;
    QString folder;
};

// Made on first call: the temporary folder lives as long as the process, the program folder is set
// to it before the data module is constructed, and Store fills that module's database once for
// every benchmark.
TBench &Bench()
{
    static QTemporaryDir folder;
    static TBench bench = [] {
        UseBenchProgramFolder(folder.path());
        TBench made;
        made.folder = folder.path();
        made.dm = new TTavrolinDM;
        Store(made.dm->TavrolinDb.Handle());
        return made;
    }();
    return bench;
}

TPlegmaSettings Settings(int last, int current)
{
    TPlegmaSettings settings;
    settings.Last = last;
    settings.Current = current;
    return settings;
}

// The window's build: the teams and the matches read, the table and its cells made.
void BM_BuildPlegma(benchmark::State &state)
{
    TTavrolinDM &dm = *Bench().dm;
    std::size_t cells = 0;
    // Times the loop on the wall clock under the label that PrintComparison pairs with the SQL
    // run.
    WallTimer timer(state, "BuildPlegma");
    for (auto _ : state) {
        // Settings(34, 30) builds with all 34 matchdays as the last and matchday 30 as the
        // current.
        const TPlegma plegma =
            BuildPlegma(ReadStandingsTeams(dm, BuiltDNo), ReadPlegmaMatches(dm, BuiltDNo, 1),
                        Settings(Matchdays, PlayedMatchdays));
        // Taken from the last iteration and reported after the loop as the table's cell count.
        cells = std::size_t(plegma.RowCount()) * std::size_t(plegma.ColCount());
        benchmark::DoNotOptimize(plegma.Cells.data());
    }
    state.counters["cells"] = double(cells);
}

// The same per-team home and away counts straight from SQLite, in one statement.
void BM_SqlCounts(benchmark::State &state)
{
    // Prepared once, outside the timed loop. Each SUM adds up boolean comparisons, so it counts
    // the team's home wins, draws and losses and then its away wins, draws and losses. The join
    // keeps only matches the team played in, and rows with a NULL home score (matchdays 31 to 34)
    // drop out.
    SqliteStatement rows(
        Bench().dm->TavrolinDb.Handle(),
        QStringLiteral("SELECT t.RecNo, "
                       "SUM(a.Ghpedoyxos = t.RecNo AND a.TelGGoals > a.TelFGoals), "
                       "SUM(a.Ghpedoyxos = t.RecNo AND a.TelGGoals = a.TelFGoals), "
                       "SUM(a.Ghpedoyxos = t.RecNo AND a.TelGGoals < a.TelFGoals), "
                       "SUM(a.Filojenoymenh = t.RecNo AND a.TelFGoals > a.TelGGoals), "
                       "SUM(a.Filojenoymenh = t.RecNo AND a.TelFGoals = a.TelGGoals), "
                       "SUM(a.Filojenoymenh = t.RecNo AND a.TelFGoals < a.TelGGoals) "
                       "FROM PerOmades t JOIN Agvnes a ON a.DiorgNo = t.DiorNo "
                       "AND (a.Ghpedoyxos = t.RecNo OR a.Filojenoymenh = t.RecNo) "
                       "WHERE t.DiorNo = ?1 AND a.Agvnistikh BETWEEN 1 AND ?2 AND a.TelGGoals IS NOT NULL "
                       "GROUP BY t.RecNo"));
    std::int64_t read = 0;
    WallTimer timer(state, "SQL counts");
    for (auto _ : state) {
        // Binds all 34 matchdays; the IS NOT NULL condition still limits the counts to the 30
        // played.
        rows.BindAll({BuiltDNo, Matchdays});
        read = 0;
        while (rows.Step())
            read += rows.Int64(1) + rows.Int64(4);
        // Resets so that the next iteration can bind and step the same statement again.
        rows.Reset();
        benchmark::DoNotOptimize(read);
    }
}

// The bulk export of the results grid pages of every league of the last season, in Greek,
// English and Italian, numbered as matchdays.
void BM_MassExportPages(benchmark::State &state)
{
    TTavrolinDM &dm = *Bench().dm;
    tav::report::TExportOptions options;
    options.Languages = {TExportLanguage::Greek, TExportLanguage::English, TExportLanguage::Italian};
    options.Kinds = {tav::report::TExportKind::Page};
    QStringList competitions;
    for (int league = 1; league <= LeaguesPerSeason; ++league)
        competitions.append(QStringLiteral("Κατηγορία %1").arg(league));
    TPlegma plegma;
    std::vector<TStandingsTeam> teams;
    QString matchday;
    tav::report::TAnalysisView view;
    view.Page = tav::report::TPageKind::ResultsGrid;
    view.LeagueCode = true;
    view.Matchday = [&] { return matchday; };
    // Only the first pass is prepared; any later pass returns false. The matchday shown is the one
    // after the module's current matchday, or the current one when it is already the last.
    view.Prepare = [&](int pass) {
        if (pass > 0)
            return false;
        const int current = dm.GetCurrAgvnistikh();
        matchday = QString::number(current < dm.GetMaxAgvnistikh() ? current + 1 : current);
        return true;
    };
    view.Refresh = [&](TExportLanguage language) {
        // The competition is the one the export has positioned the module's Diorganvseis table on.
        const int DNo = dm.Diorganvseis.FieldByName(QStringLiteral("DNo")).AsInteger();
        teams = ReadStandingsTeams(dm, DNo);
        // Last is the shown matchday and Current the one before it.
        plegma = BuildPlegma(teams, ReadPlegmaMatches(dm, DNo, 1),
                             Settings(matchday.toInt(), matchday.toInt() - 1));
        // Greek keeps the names the table was built with; other languages swap in each team's
        // EnName, matched by RecNo.
        if (language != TExportLanguage::Greek) {
            std::map<int, QString> english;
            for (const TStandingsTeam &team : teams)
                english.emplace(team.RecNo, team.EnName);
            RenamePlegmaTeams(plegma, english);
        }
    };
    view.WritePage = [&](const QString &path, TExportLanguage language) {
        WriteGridHtml(path, language, {QStringLiteral("Διοργάνωση"), matchday, QString()}, plegma.Cells,
                      plegma.ColsPerTeam);
    };
    int written = 0;
    WallTimer timer(state, "mass export");
    for (auto _ : state)
        written = RunMassAnalysisExport(dm, view, options, SeasonName(SeasonCount - 1), competitions);
    // The written count times the three languages; the rate counter divides the total over all
    // iterations by the elapsed time.
    const double pages = double(written) * double(options.Languages.size());
    state.counters["pages"] = pages;
    state.counters["pages_per_second"] =
        benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
}

// The SQL run and the window's build are applied AsPair for the comparison; the export is timed
// alone.
BENCHMARK(BM_SqlCounts)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(AsPair);
BENCHMARK(BM_BuildPlegma)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(AsPair);
BENCHMARK(BM_MassExportPages)->Unit(benchmark::kMillisecond)->UseRealTime();

void PrintComparison()
{
    // Prints BuildPlegma's time beside the SQL counts' time under the heading "one league".
    PrintBesideSql("one league", "SQL counts", {"BuildPlegma"});
}

} // namespace

int main(int argc, char **argv)
{
    return RunInterleavedThenSummary(argc, argv, PrintComparison);
}
