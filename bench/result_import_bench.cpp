// The results import of a text result file: 30 seasons of an 18-team league in the writer line
// (10,200 lines) read into a fresh competition, set against inserting the same matches straight
// through SQLite in one transaction.
#include "data/data_module.h"
#include "data/schema_tables.h"
#include "editors/result_import.h"
#include "editors/result_text_format.h"
#include "platform/db/greek_collation.h"
#include "platform/db/sqlite_statement.h"
#include "program_folder.h"
#include "quick_run.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace tav::data;
using namespace tav::editors;

namespace {

// The import's league size; the file and the raw inserts both pair these 18 teams.
constexpr int TeamCount = 18;
const int Seasons = FullOrQuick(30, 3);
constexpr int MatchdaysPerSeason = 2 * (TeamCount - 1);

// Zero-based: team 0 is "TEAM 1". Generate stores the same names as the clubs' EnName, so the
// import can match the file's names to clubs.
QString TeamName(int team)
{
    return QStringLiteral("TEAM %1").arg(team + 1);
}

// A round-robin season after season, one separator line before each matchday.
const QStringList &FileLines()
{
    static const QStringList lines = [] {
        QStringList result;
        QDate date(1990, 8, 26);
        for (int season = 0; season < Seasons; ++season)
            for (int day = 0; day < MatchdaysPerSeason; ++day, date = date.addDays(7)) {
                // Thirty-two dashes and the running matchday number, counting across seasons. The
                // second season's first separator therefore ends in 35, and the file has 30 × 34 ×
                // (1 + 9) = 10,200 lines.
                result.append(QString(32, QLatin1Char('-')) +
                              QString::number(season * MatchdaysPerSeason + day + 1));
                for (int slot = 0; slot < TeamCount / 2; ++slot) {
                    // On day 0, slot 0 sets TEAM 1 against TEAM 18; each later day shifts both
                    // sides by one team. Home goals are slot % 4 and away goals day % 3.
                    const int home = (slot + day) % TeamCount;
                    const int away = (TeamCount - 1 - slot + day) % TeamCount;
                    result.append(ResultLine(date.toString(QStringLiteral("dd/MM/yyyy")), TeamName(home),
                                             TeamName(away), QString::number(slot % 4),
                                             QString::number(day % 3)));
                }
            }
        return result;
    }();
    return lines;
}

void Generate(const QString &file)
{
    // Creates the schema through the program's connection first, and then writes the base rows
    // through a raw connection. The base rows are one country, one season, one category and an
    // 18-team competition scoring 3, 1 and 0, all inside one BEGIN ... COMMIT.
    EnsureTavrolinSchema(*DbConnection::Acquire(file));
    sqlite3 *db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    RegisterGreekCollation(db);
    ExecSql(db, QStringLiteral(
                    "BEGIN; INSERT INTO Krath (Name) VALUES ('Ελλάδα'); "
                    "INSERT INTO Periodos VALUES ('2004-05'); "
                    "INSERT INTO Kathgories (GrName, Kratos, Typos) VALUES ('Α Εθνική', 1, 0); "
                    "INSERT INTO Diorganvseis (KatNo, Periodos, Omades, Nikh, Isop, Htta, Typos, Rounds, "
                    "KratosNo) VALUES (1, '2004-05', 18, 3, 1, 0, 0, 2, 1)"));
    SqliteStatement team(
        db, QStringLiteral("INSERT INTO Omades (KratosNo, Name, EnName, TeamNo) VALUES (1, ?1, ?2, ?3)"));
    for (int t = 0; t < TeamCount; ++t) {
        // The Greek name is the club's Name, TeamName its EnName, and TeamNo runs from 1 to 18.
        team.BindAll({QStringLiteral("Ομάδα %1").arg(t + 1), TeamName(t), t + 1});
        team.Execute();
        team.Reset();
    }
    ExecSql(db, QStringLiteral("COMMIT"));
    sqlite3_close_v2(db);
}

const QString &DataFile()
{
    static QTemporaryDir dir;
    // Built once, under the program folder set to the temporary folder, which stays for the whole
    // process.
    static const QString file = [] {
        const QString data = UseBenchProgramFolder(dir.path());
        Generate(data + QStringLiteral("/tavrolin.sqlite"));
        return data + QStringLiteral("/tavrolin.sqlite");
    }();
    return file;
}

// The competition emptied again, as a fresh one.
void EmptyCompetition(TTavrolinDM &dm)
{
    // Deletes every match and every competition team, then refreshes POmades so the module's table
    // does not keep the deleted rows.
    dm.TavrolinDb.Connection().Execute(QStringLiteral("DELETE FROM Agvnes; DELETE FROM PerOmades"));
    dm.POmades.Refresh();
}

void BM_ImportTextFile(benchmark::State &state)
{
    // The file must exist before the static data module below is first constructed.
    DataFile();
    static TTavrolinDM dm;
    for (TTable *table : {&dm.Krath, &dm.Omades, &dm.Diorganvseis, &dm.POmades})
        tav::data::OpenIfClosed(*table);
    const QStringList &lines = FileLines();
    TResultImport import(dm);
    for (auto _ : state) {
        // Emptying the competition is left out of the timing, so each iteration times only the
        // import into a fresh competition.
        state.PauseTiming();
        EmptyCompetition(dm);
        state.ResumeTiming();
        const TImportSummary summary =
            import.Run(lines, TResultLayout::WriterLine(true), TImportKind::NewCompetition);
        benchmark::DoNotOptimize(summary.Inserted);
    }
    // All file lines, separators included, times the iterations, divided by the time.
    state.counters["lines/s"] =
        benchmark::Counter(double(lines.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ImportTextFile)->Unit(benchmark::kMillisecond);

// The same matches inserted straight through SQLite, already parsed, in one transaction.
void BM_RawSqlInsertSameMatches(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    // A separate raw connection to the same file as the import.
    sqlite3_open(DataFile().toUtf8().constData(), &db);
    RegisterGreekCollation(db);
    const QStringList &lines = FileLines();
    for (auto _ : state) {
        state.PauseTiming();
        ExecSql(db, QStringLiteral("DELETE FROM Agvnes"));
        state.ResumeTiming();
        // One transaction per iteration. The inner scope destroys the statement before the COMMIT.
        ExecSql(db, QStringLiteral("BEGIN"));
        {
            SqliteStatement insert(db, QStringLiteral("INSERT INTO Agvnes (DiorgNo, Agvnistikh, Ghpedoyxos, "
                                                      "Filojenoymenh, \"Date\", TelGGoals, TelFGoals) "
                                                      "VALUES (1, ?1, ?2, ?3, ?4, ?5, ?6)"));
            QDate date(1990, 8, 26);
            // Runs the matchdays through all seasons without a break: day + 1 matches the file's
            // separator numbers, and team indices + 1 are the TeamNo values. Scores use the file's
            // formulas, and dates use ISO instead of dd/MM/yyyy.
            for (int day = 0; day < Seasons * MatchdaysPerSeason; ++day, date = date.addDays(7))
                for (int slot = 0; slot < TeamCount / 2; ++slot) {
                    insert.BindAll({day + 1, (slot + day) % TeamCount + 1,
                                    (TeamCount - 1 - slot + day) % TeamCount + 1, date.toString(Qt::ISODate),
                                    slot % 4, day % 3});
                    insert.Execute();
                    insert.Reset();
                }
        }
        ExecSql(db, QStringLiteral("COMMIT"));
    }
    // Counts the same 10,200 file lines as the import, although only the 9,180 matches are
    // inserted, so the two rates can be compared.
    state.counters["lines/s"] =
        benchmark::Counter(double(lines.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
    sqlite3_close_v2(db);
}
BENCHMARK(BM_RawSqlInsertSameMatches)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
