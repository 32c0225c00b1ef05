// The database engine against the same work done directly through the SQLite C API, on a
// generated database of 1,500 competitions and 500,000 matches in the shape of Agvnes.

#include "bench_support.h"
#include "platform/db/table.h"
#include "quick_run.h"
#include "wall_timer.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// The number of Diorganvseis rows generated, and the count at which every loop below that cycles
// through competitions wraps, so no key asked for lies past the generated data.
const int Competitions = FullOrQuick(1500, 30);
// With 20 team numbers per competition, ten matches a day use each team exactly once. The home
// numbers are ten consecutive values modulo 20, and the away numbers are the other ten, offset by
// 10.
constexpr int MatchesPerDay = 10;

// Matchdays of a competition: the first 1,000 have 38 (380 matches), the rest 24, so that the
// matches come to 500,000.
int MatchdaysOf(int competition)
{
    // Worked total: 1,000 competitions × 38 days × 10 matches = 380,000, plus 500 × 24 × 10 =
    // 120,000, gives 500,000. A quick run of 30 competitions uses only the 38-day case.
    return competition <= 1000 ? 38 : 24;
}

// Builds both tables through the engine's CreateTable, then fills them through the engine's own
// SQLite handle with prepared statements. The direct-SQL benchmarks later read through Data().raw,
// the handle OpenRaw prepares after the data is committed.
struct Fixture : BenchDatabase
{
    Fixture() : BenchDatabase("Bench")
    {
        // PerKatInd is unique on Periodos;KatNo, and the generated pairs never repeat, because
        // together they encode c − 1. For example, c = 100 gives (100, "1990") and c = 101 gives
        // (1, "1991").
        database.CreateTable(
            {"Diorganvseis",
             {{"DNo", TFieldType::ftAutoInc, 0, false},
              {"KatNo", TFieldType::ftInteger, 0, true},
              {"Periodos", TFieldType::ftString, 10, true},
              {"Omades", TFieldType::ftSmallint, 0, true}},
             {{"", "DNo", ixPrimary},
              {"PerKatInd", "Periodos;KatNo", ixUnique | ixDescending | ixCaseInsensitive}}});
        // The primary key holds for the generated rows because Ghpedoyxos takes ten distinct
        // values within each matchday. MainInd is the order the engine side opens on, and every
        // raw ORDER BY below copies it.
        database.CreateTable({"Agvnes",
                              {{"DiorgNo", TFieldType::ftInteger, 0, false},
                               {"Agvnistikh", TFieldType::ftSmallint, 0, false},
                               {"Ghpedoyxos", TFieldType::ftInteger, 0, false},
                               {"Filojenoymenh", TFieldType::ftInteger, 0, false},
                               {"Omilos", TFieldType::ftSmallint, 0, false},
                               {"GameNo", TFieldType::ftAutoInc, 0, false},
                               {"TelGGoals", TFieldType::ftSmallint, 0, false},
                               {"TelFGoals", TFieldType::ftSmallint, 0, false},
                               {"Date", TFieldType::ftDate, 0, false},
                               {"GTeamNo", TFieldType::ftInteger, 0, false},
                               {"FTeamNo", TFieldType::ftInteger, 0, false},
                               {"AP1", TFieldType::ftFloat, 0, false}},
                              {{"", "DiorgNo;Agvnistikh;Ghpedoyxos;Filojenoymenh;Omilos", ixPrimary},
                               {"MainInd", "DiorgNo;Agvnistikh;Omilos;Date", ixCaseInsensitive},
                               {"DateInd", "Date", ixCaseInsensitive},
                               {"GTeamDate", "GTeamNo;Date", ixCaseInsensitive},
                               {"FTeamDate", "FTeamNo;Date", ixCaseInsensitive}}});
        sqlite3 *db = database.Handle();
        // One transaction for all 500,000 inserts. Without it, SQLite would commit each statement
        // on its own.
        ExecSql(db, "BEGIN");
        {
            SqliteStatement competition(
                db, "INSERT INTO Diorganvseis (KatNo, Periodos, Omades) VALUES (?, ?, 20)");
            for (int c = 1; c <= Competitions; ++c) {
                // KatNo cycles 1–100 and Periodos advances one year every 100 competitions. For
                // example, c = 1 gives (1, "1990") and c = 250 gives (50, "1992").
                competition.Bind(1, (c - 1) % 100 + 1);
                competition.Bind(2, QString::number(1990 + (c - 1) / 100));
                competition.Execute();
                competition.Reset();
            }
            SqliteStatement match(
                db, "INSERT INTO Agvnes (DiorgNo, Agvnistikh, Ghpedoyxos, Filojenoymenh, Omilos, "
                    "TelGGoals, TelFGoals, Date, GTeamNo, FTeamNo, AP1) "
                    "VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, ?, 1.9)");
            // Dates are stored as ISO text, offset by competition and by week. For example, c = 1,
            // day = 1 gives 20 August + 8 days = 1990-08-28.
            const QDate start(1990, 8, 20);
            for (int c = 1; c <= Competitions; ++c)
                for (int day = 1; day <= MatchdaysOf(c); ++day)
                    for (int m = 0; m < MatchesPerDay; ++m) {
                        // Teams of competition c are numbered c*20 … c*20+19. For c = 1, day = 1,
                        // m = 0, home is 21 and away is 31, and the two never coincide. The same
                        // numbers are written to GTeamNo/FTeamNo; Omilos stays 0 and AP1 stays 1.9
                        // in the SQL.
                        const int home = c * 20 + (m + day) % 20;
                        const int away = c * 20 + (m + day + 10) % 20;
                        match.BindAll({c, day, home, away, (c + m) % 4, (day + m) % 3,
                                       start.addDays(c % 400 + day * 7).toString(Qt::ISODate), home, away});
                        match.Execute();
                        match.Reset();
                    }
        }
        ExecSql(db, "COMMIT");
        OpenRaw();
    }
};

// A function-local static, so the 500,000-row build happens once, on the first call, and is shared
// by all benchmarks. Every benchmark calls this before its timer starts, so the build is never
// timed.
Fixture &Data()
{
    static Fixture fixture;
    return fixture;
}

// Opened on MainInd, so the values given to SetRange refer to its leading fields
// DiorgNo;Agvnistikh. This matches the raw side's WHERE and ORDER BY.
std::unique_ptr<TTable> OpenAgvnes()
{
    auto table = std::make_unique<TTable>();
    table->SetDatabase(&Data().database);
    table->SetTableName("Agvnes.DB");
    table->SetIndexName("MainInd");
    table->Open();
    return table;
}

void EmptyLog(sqlite3 *db)
{
    // TRUNCATE copies every logged page into the database file and shrinks the write-ahead log to
    // zero bytes.
    ExecSql(db, "PRAGMA wal_checkpoint(TRUNCATE)");
}

// Every run starts, untimed, from an empty write-ahead log. The runs take turns in a shuffled
// order, and the edits leave thousands of pages in the log: a run after them would otherwise read
// through a longer log, or copy it on its first commit, which the same run after another would not.
WallTimer TimedFromEmptyLog(benchmark::State &state, const char *name)
{
    // Runs before the WallTimer exists, so the checkpoint falls outside the measured time.
    EmptyLog(Data().raw);
    return WallTimer(state, name);
}

// --- open on the index and set a range to one matchday -------------------------------------

void BM_OpenRange_Engine(benchmark::State &state)
{
    // Forces the fixture build here, before the timer, since the first call inside the loop would
    // otherwise pay for it.
    Data();
    int c = 1;
    WallTimer timer = TimedFromEmptyLog(state, __func__);
    for (auto _ : state) {
        // A fresh table each iteration, destroyed at the iteration's end, so every measured pass
        // includes an open and a close.
        auto table = OpenAgvnes();
        // Matchday 5 of competition c: 10 rows.
        table->SetRange({c, 5}, {c, 5});
        benchmark::DoNotOptimize(table->FieldByName("Ghpedoyxos").AsInteger());
        // Cycles c through 1 … Competitions. For example, with 1,500 competitions, 1,500 % 1,500 +
        // 1 wraps to 1.
        c = c % Competitions + 1;
    }
}

void BM_OpenRange_Raw(benchmark::State &state)
{
    sqlite3 *db = Data().raw;
    // Both statements are prepared once. The first mirrors reading the first row in MainInd order
    // on opening, and the second reads the one-matchday range.
    SqliteStatement first(db, "SELECT * FROM Agvnes ORDER BY DiorgNo, Agvnistikh, Omilos, Date LIMIT 1");
    SqliteStatement range(db, "SELECT * FROM Agvnes WHERE DiorgNo = ? AND Agvnistikh = ? "
                              "ORDER BY DiorgNo, Agvnistikh, Omilos, Date");
    int c = 1;
    WallTimer timer = TimedFromEmptyLog(state, __func__);
    for (auto _ : state) {
        first.Step();
        benchmark::DoNotOptimize(first.Int64(2));
        first.Reset();
        range.BindAll({c, 5});
        while (range.Step())
            benchmark::DoNotOptimize(range.Int64(2));
        range.Reset();
        c = c % Competitions + 1;
    }
}

// --- Locate on a two-field key ----------------------------------------------------------------

void BM_Locate_Engine(benchmark::State &state)
{
    // Opened without an index name; only the Locate below is measured.
    TTable diorg;
    diorg.SetDatabase(&Data().database);
    diorg.SetTableName("Diorganvseis");
    diorg.Open();
    int c = 0;
    WallTimer timer = TimedFromEmptyLog(state, __func__);
    for (auto _ : state) {
        // The key names generated row c + 1. For example, c = 0 asks for (1, "1990") and c = 37
        // for (38, "1990"). Stepping by 37 modulo 1,500, or modulo 30 in a quick run, visits every
        // row, since 37 shares no factor with either.
        const bool found = diorg.Locate("KatNo;Periodos", {c % 100 + 1, QString::number(1990 + c / 100)});
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(diorg.FieldByName("DNo").AsInteger());
        c = (c + 37) % Competitions;
    }
}

void BM_Locate_Raw(benchmark::State &state)
{
    SqliteStatement locate(
        Data().raw, "SELECT * FROM Diorganvseis WHERE KatNo = ? AND Periodos = ? ORDER BY DNo LIMIT 1");
    int c = 0;
    WallTimer timer = TimedFromEmptyLog(state, __func__);
    for (auto _ : state) {
        locate.BindAll({c % 100 + 1, QString::number(1990 + c / 100)});
        if (locate.Step())
            benchmark::DoNotOptimize(locate.Int64(0));
        locate.Reset();
        c = (c + 37) % Competitions;
    }
}

// --- walk a 380-row range reading five fields -------------------------------------------------

void BM_WalkRange_Engine(benchmark::State &state)
{
    // Fields are looked up once, outside the timer, and the references are reused on every row.
    auto table = OpenAgvnes();
    TField &day = table->FieldByName("Agvnistikh");
    TField &home = table->FieldByName("Ghpedoyxos");
    TField &away = table->FieldByName("Filojenoymenh");
    TField &goals = table->FieldByName("TelGGoals");
    TField &date = table->FieldByName("Date");
    int c = 1;
    WallTimer timer = TimedFromEmptyLog(state, __func__);
    for (auto _ : state) {
        // A one-value range covers all of competition c. Since c cycles 1 … 1,000, every pass
        // walks a 38-day competition: 380 rows.
        table->SetRange({c}, {c});
        for (table->First(); !table->Eof(); table->Next()) {
            benchmark::DoNotOptimize(day.AsInteger() + home.AsInteger() + away.AsInteger() +
                                     goals.AsInteger());
            // Both sides turn the stored date into a Qt value: here through AsDateTime, on the raw
            // side through QDate::fromString.
            benchmark::DoNotOptimize(date.AsDateTime());
        }
        c = c % 1000 + 1;
    }
}

void BM_WalkRange_Raw(benchmark::State &state)
{
    SqliteStatement walk(Data().raw,
                         "SELECT Agvnistikh, Ghpedoyxos, Filojenoymenh, TelGGoals, Date FROM Agvnes "
                         "WHERE DiorgNo = ? ORDER BY DiorgNo, Agvnistikh, Omilos, Date");
    int c = 1;
    WallTimer timer = TimedFromEmptyLog(state, __func__);
    for (auto _ : state) {
        walk.Bind(1, c);
        while (walk.Step()) {
            benchmark::DoNotOptimize(walk.Int64(0) + walk.Int64(1) + walk.Int64(2) + walk.Int64(3));
            benchmark::DoNotOptimize(QDate::fromString(walk.Text(4), Qt::ISODate));
        }
        walk.Reset();
        c = c % 1000 + 1;
    }
}

// --- a filtered walk ----------------------------------------------------------------------------

void BM_FilteredWalk_Engine(benchmark::State &state)
{
    auto table = OpenAgvnes();
    TField &home = table->FieldByName("Ghpedoyxos");
    int c = 1;
    WallTimer timer = TimedFromEmptyLog(state, __func__);
    for (auto _ : state) {
        // Rows passing are those with (c + m) % 4 ≥ 2. For c = 1, that is m = 1, 2, 5, 6, 9, so 5
        // per matchday and 190 of 380 rows. Other c give 4 to 6 per matchday.
        table->SetFilter(QStringLiteral("DiorgNo = %1 and TelGGoals >= 2").arg(c));
        table->SetFiltered(true);
        for (table->First(); !table->Eof(); table->Next())
            benchmark::DoNotOptimize(home.AsInteger());
        // Left unfiltered between iterations, so each pass starts from the plain table before its
        // new filter is set.
        table->SetFiltered(false);
        c = c % Competitions + 1;
    }
}

void BM_FilteredWalk_Raw(benchmark::State &state)
{
    SqliteStatement walk(Data().raw, "SELECT Ghpedoyxos FROM Agvnes WHERE DiorgNo = ? AND TelGGoals >= ? "
                                     "ORDER BY DiorgNo, Agvnistikh, Omilos, Date");
    int c = 1;
    WallTimer timer = TimedFromEmptyLog(state, __func__);
    for (auto _ : state) {
        walk.BindAll({c, 2});
        while (walk.Step())
            benchmark::DoNotOptimize(walk.Int64(0));
        walk.Reset();
        c = c % Competitions + 1;
    }
}

// --- insert 10,000 rows in one transaction --------------------------------------------------

constexpr int InsertedRows = 10000;
// Above every generated DiorgNo (at most 1,500), so deleting DiorgNo ≥ this value removes only
// rows the insert benchmarks added.
constexpr int FirstInsertedCompetition = 100000;
// Shared by both insert benchmarks and only ever incremented. Each iteration writes a competition
// number no earlier iteration used, so its 10,000 rows never collide with earlier ones on the
// primary key.
int nextCompetition = FirstInsertedCompetition;

// Every run inserts into the same database: the rows of the runs before are taken out first,
// untimed. Otherwise each run would find 10,000 rows more than the last, and the side whose runs
// the shuffled order put first would keep the faster best run.
void RemoveInsertedRows()
{
    // Executed through the raw handle, before either insert benchmark takes its timer.
    SqliteStatement remove(Data().raw, "DELETE FROM Agvnes WHERE DiorgNo >= ?");
    remove.BindAll({FirstInsertedCompetition});
    remove.Execute();
}

void BM_Insert10000_Engine(benchmark::State &state)
{
    RemoveInsertedRows();
    auto table = OpenAgvnes();
    // The fields are found once, as the direct SQL prepares its statement once.
    TField &competition = table->FieldByName("DiorgNo");
    TField &day = table->FieldByName("Agvnistikh");
    TField &home = table->FieldByName("Ghpedoyxos");
    TField &away = table->FieldByName("Filojenoymenh");
    TField &group = table->FieldByName("Omilos");
    TField &date = table->FieldByName("Date");
    TField &homeTeam = table->FieldByName("GTeamNo");
    TField &awayTeam = table->FieldByName("FTeamNo");
    WallTimer timer = TimedFromEmptyLog(state, __func__);
    for (auto _ : state) {
        const int c = nextCompetition++;
        // The range is narrowed to the new competition, which holds no rows before this pass.
        table->SetRange({c}, {c});
        // The 10,000 Append/Post pairs share one transaction, as the raw side's BEGIN … COMMIT
        // does.
        Data().database.StartTransaction();
        for (int i = 0; i < InsertedRows; ++i) {
            table->Append();
            competition.SetAsInteger(c);
            // Ten rows per matchday, so i = 0–9 gives day 1 and i = 9,999 gives day 1,000. The
            // date advances one day per matchday from 2005-01-01.
            day.SetAsInteger(i / MatchesPerDay + 1);
            home.SetAsInteger(i);
            away.SetAsInteger(i + 1);
            group.SetAsInteger(0);
            // A date-time as the engine gives them back (AsDateTime): a local one would cost a
            // look-up of the time zone's rules on every row, which is no work of the engine.
            date.SetAsDateTime(QDateTime(QDate(2005, 1, 1).addDays(i / MatchesPerDay), QTime(0, 0), Qt::UTC));
            homeTeam.SetAsInteger(i);
            awayTeam.SetAsInteger(i + 1);
            table->Post();
        }
        Data().database.Commit();
        // Copying the rows into the file is part of their cost, on either side.
        EmptyLog(Data().database.Handle());
    }
}

void BM_Insert10000_Raw(benchmark::State &state)
{
    RemoveInsertedRows();
    sqlite3 *db = Data().raw;
    SqliteStatement insert(
        db, "INSERT INTO Agvnes (DiorgNo, Agvnistikh, Ghpedoyxos, Filojenoymenh, Omilos, Date, "
            "GTeamNo, FTeamNo) VALUES (?, ?, ?, ?, 0, ?, ?, ?)");
    WallTimer timer = TimedFromEmptyLog(state, __func__);
    for (auto _ : state) {
        const int c = nextCompetition++;
        ExecSql(db, "BEGIN");
        for (int i = 0; i < InsertedRows; ++i) {
            // The same values as the engine side, with the date as ISO text and Omilos fixed to 0
            // in the SQL.
            insert.BindAll({c, i / MatchesPerDay + 1, i, i + 1,
                            QDate(2005, 1, 1).addDays(i / MatchesPerDay).toString(Qt::ISODate), i, i + 1});
            insert.Execute();
            insert.Reset();
        }
        ExecSql(db, "COMMIT");
        EmptyLog(db);
    }
}

// --- post an edit -------------------------------------------------------------------------------

void BM_PostEdit_Engine(benchmark::State &state)
{
    auto table = OpenAgvnes();
    // Set once, outside the timer, so each measured pass is only Edit, two field writes and Post.
    table->SetRange({7, 3}, {7, 3});
    TField &homeGoals = table->FieldByName("TelGGoals");
    TField &awayGoals = table->FieldByName("TelFGoals");
    int goals = 0;
    WallTimer timer = TimedFromEmptyLog(state, __func__);
    for (auto _ : state) {
        table->Edit();
        // Consecutive integers always differ modulo 5, so every post changes TelGGoals. For
        // example, (0,0) → (1,1) → (2,2) → (3,0).
        homeGoals.SetAsInteger(goals % 5);
        awayGoals.SetAsInteger(goals % 3);
        table->Post();
        ++goals;
    }
}

void BM_PostEdit_Raw(benchmark::State &state)
{
    sqlite3 *db = Data().raw;
    // The row is found once, untimed, so each pass is a single UPDATE by rowid.
    SqliteStatement find(db, "SELECT rowid FROM Agvnes WHERE DiorgNo = 7 AND Agvnistikh = 4 LIMIT 1");
    find.Step();
    const qint64 id = find.Int64(0);
    find.Reset();
    SqliteStatement update(db, "UPDATE Agvnes SET TelGGoals = ?, TelFGoals = ? WHERE rowid = ?");
    int goals = 0;
    WallTimer timer = TimedFromEmptyLog(state, __func__);
    for (auto _ : state) {
        update.BindAll({goals % 5, goals % 3, id});
        update.Execute();
        update.Reset();
        ++goals;
    }
}

// The names, through __func__ in WallTimer, must read BM_<work>_Engine and BM_<work>_Raw for
// PrintSummary to pair them.
BENCHMARK(BM_OpenRange_Engine)->Unit(benchmark::kMicrosecond)->Apply(AsPair);
BENCHMARK(BM_OpenRange_Raw)->Unit(benchmark::kMicrosecond)->Apply(AsPair);
BENCHMARK(BM_Locate_Engine)->Unit(benchmark::kMicrosecond)->Apply(AsPair);
BENCHMARK(BM_Locate_Raw)->Unit(benchmark::kMicrosecond)->Apply(AsPair);
BENCHMARK(BM_WalkRange_Engine)->Unit(benchmark::kMicrosecond)->Apply(AsPair);
BENCHMARK(BM_WalkRange_Raw)->Unit(benchmark::kMicrosecond)->Apply(AsPair);
BENCHMARK(BM_FilteredWalk_Engine)->Unit(benchmark::kMicrosecond)->Apply(AsPair);
BENCHMARK(BM_FilteredWalk_Raw)->Unit(benchmark::kMicrosecond)->Apply(AsPair);
// Writes wait for the disk, which costs no processor time: they are timed on the wall clock.
BENCHMARK(BM_Insert10000_Engine)->Unit(benchmark::kMillisecond)->Apply(FixedRuns<1, 12>)->UseRealTime();
BENCHMARK(BM_Insert10000_Raw)->Unit(benchmark::kMillisecond)->Apply(FixedRuns<1, 12>)->UseRealTime();
BENCHMARK(BM_PostEdit_Engine)->Unit(benchmark::kMicrosecond)->Apply(AsPair)->UseRealTime();
BENCHMARK(BM_PostEdit_Raw)->Unit(benchmark::kMicrosecond)->Apply(AsPair)->UseRealTime();

// The engine may take at most this many times the direct SQL of the same work.
constexpr double RatioBudget = 1.3;

// Pairs missing from WallTimes, for example when a run filtered some benchmarks out, are skipped.
// Times are divided by 1,000 for microseconds, so they are kept in nanoseconds. For example, 1,300
// against 1,000 gives 1.30x, within budget, while 1.31x is marked over.
void PrintSummary()
{
    std::printf("\n%-16s %14s %14s %8s\n", "work", "engine (us)", "raw (us)", "ratio");
    for (const char *work : {"OpenRange", "Locate", "WalkRange", "FilteredWalk", "Insert10000", "PostEdit"}) {
        const std::string name(work);
        const auto engine = WallTimes().find("BM_" + name + "_Engine");
        const auto raw = WallTimes().find("BM_" + name + "_Raw");
        if (engine == WallTimes().end() || raw == WallTimes().end())
            continue;
        const double ratio = engine->second / raw->second;
        std::printf("%-16s %14.1f %14.1f %7.2fx%s\n", work, engine->second / 1000, raw->second / 1000, ratio,
                    ratio <= RatioBudget ? "" : "  (over budget)");
    }
    if (const auto open = WallTimes().find("BM_OpenRange_Engine"); open != WallTimes().end())
        std::printf("one-matchday range open: %.3f ms (target under 1 ms)\n", open->second / 1e6);
}

} // namespace

// Runs the registered benchmarks, then PrintSummary.
int main(int argc, char **argv)
{
    return RunInterleavedThenSummary(argc, argv, PrintSummary);
}
