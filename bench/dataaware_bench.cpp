// The data-aware library against the same work done in one SQL statement, on a generated table
// of 500,000 teams with Greek names: locate anywhere in the name without case, and an expression
// filter beside the same condition as the engine's filter text.

#include "bench_support.h"
#include "controls/dataaware/dq_locate.h"
#include "controls/dataaware/dq_table.h"
#include "platform/db/greek_collation.h"
#include "platform/db/sqlite_statement.h"
#include "quick_run.h"
#include "wall_timer.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Quick runs write 5,000 rows instead of 500,000.
const int Teams = FullOrQuick(500000, 5000);
// Only the last row gets this name. Every other row is a stem plus a number, and no stem holds
// "ηρακλ", so the locate search can only land on the last row and has to pass the whole table
// first.
const QString LastName = QStringLiteral("Τελευταίος Όμιλος Ηρακλής");

// The constructor builds the table once, with all inserts in one transaction. Only after the
// commit does it open the raw read-only handle and register the Greek collation on it for the SQL
// side.
struct Fixture : BenchDatabase
{
    Fixture() : BenchDatabase("BenchDq")
    {
        database.CreateTable({"Omades",
                              {{"Id", TFieldType::ftInteger, 0, false},
                               {"Name", TFieldType::ftString, 40, false},
                               {"Amount", TFieldType::ftFloat, 0, false}},
                              {{"", "Id", ixPrimary}}});
        sqlite3 *db = database.Handle();
        ExecSql(db, "BEGIN");
        {
            const QStringList stems{"Ολυμπιακός", "Παναθηναϊκός", "Άρης", "Πανιώνιος", "Αστέρας", "Λάρισα"};
            SqliteStatement insert(db, "INSERT INTO Omades (Id, Name, Amount) VALUES (?, ?, ?)");
            // The stem is picked by i % 6 and the number is i % 977. For example, i = 1979 gives
            // stems.at(5) and 25, so the name is "Λάρισα 25".
            for (int i = 1; i <= Teams; ++i) {
                const QString name =
                    i == Teams ? LastName : QStringLiteral("%1 %2").arg(stems.at(i % 6)).arg(i % 977);
                // Amount runs from 0 to 999, so "Amount > 990" keeps only the values 991 to 999.
                insert.BindAll({i, name, double(i % 1000)});
                insert.Execute();
                insert.Reset();
            }
        }
        ExecSql(db, "COMMIT");
        OpenRaw(SQLITE_OPEN_READONLY);
        RegisterGreekCollation(raw);
    }
};

// The static fixture is built on first use. Every benchmark calls this before its timer starts, so
// generation is never timed.
Fixture &Data()
{
    static Fixture fixture;
    return fixture;
}

void Open(TdqTable &table)
{
    table.SetDatabase(&Data().database);
    table.SetTableName("Omades");
    table.Open();
}

// Both library benchmarks open their table before the timer, so only the timed work counts.
void BM_LocateAnywhere_Library(benchmark::State &state)
{
    TdqTable table;
    Open(table);
    WallTimer timer(state, __func__);
    for (auto _ : state) {
        const bool found = tav::controls::dqLocateValue(true, table, "Name", false,
                                                        tav::controls::dqMatchAnywhere, "ος ηρακλ");
        benchmark::DoNotOptimize(found);
        // The cursor goes back to the first record, so every search starts from the same place.
        table.First();
    }
}

void BM_LocateAnywhere_Sql(benchmark::State &state)
{
    // The statement is prepared once. "ORDER BY Id LIMIT 1" gives the first match by Id, as a
    // locate from the first record would.
    SqliteStatement find(Data().raw, "SELECT Id FROM Omades WHERE instr(greek_fold(Name), greek_fold(?)) > 0 "
                                     "ORDER BY Id LIMIT 1");
    WallTimer timer(state, __func__);
    for (auto _ : state) {
        find.BindAll({QStringLiteral("ος ηρακλ")});
        if (find.Step())
            benchmark::DoNotOptimize(find.Int64(0));
        find.Reset();
    }
}

void BM_Filter_Expression(benchmark::State &state)
{
    TdqTable table;
    Open(table);
    int round = 0;
    WallTimer timer(state, __func__);
    for (auto _ : state) {
        // The threshold alternates between 990 and 991, so no iteration sets the same filter as
        // the one before. "Άρης" is stem 2, so the name matches rows with i % 6 == 2 and i % 977
        // == 5.
        table.SetdqFilter({QStringLiteral("Amount > %1").arg(990 + round % 2), "Name = \"Άρης 5\""});
        benchmark::DoNotOptimize(table.RecordCount());
        ++round;
    }
}

void BM_Filter_EngineText(benchmark::State &state)
{
    TdqTable table;
    Open(table);
    // Filtering is switched on once, and each iteration only swaps the text.
    table.SetFiltered(true);
    int round = 0;
    WallTimer timer(state, __func__);
    for (auto _ : state) {
        table.SetFilter(QStringLiteral("Amount > %1 and (Name = 'Άρης 5')").arg(990 + round % 2));
        benchmark::DoNotOptimize(table.RecordCount());
        ++round;
    }
}

BENCHMARK(BM_LocateAnywhere_Library)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LocateAnywhere_Sql)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Filter_Expression)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Filter_EngineText)->Unit(benchmark::kMillisecond)->UseRealTime();

void PrintSummary()
{
    std::printf("\n%-16s %14s %14s %8s\n", "work", "library (ms)", "beside (ms)", "ratio");
    struct Pair
    {
        const char *work;
        const char *library;
        const char *beside;
        double limit;
    };
    // Each pair's ratio is library time over the SQL or engine-text time, checked against its
    // limit. A pair whose runs are missing, for example because they were filtered out, is
    // skipped.
    for (const Pair &pair : {Pair{"Locate", "BM_LocateAnywhere_Library", "BM_LocateAnywhere_Sql", 3.0},
                             Pair{"Filter", "BM_Filter_Expression", "BM_Filter_EngineText", 1.5}}) {
        const auto library = WallTimes().find(pair.library);
        const auto beside = WallTimes().find(pair.beside);
        if (library == WallTimes().end() || beside == WallTimes().end())
            continue;
        // For example, 12 ms against 5 ms gives 2.40x, which is under the 3.0 locate limit, so no
        // note is printed.
        const double ratio = library->second / beside->second;
        std::printf("%-16s %14.1f %14.1f %7.2fx%s\n", pair.work, library->second / 1e6, beside->second / 1e6,
                    ratio, ratio <= pair.limit ? "" : "  (over the limit)");
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform lets QApplication start without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RunBenchmarksThenSummary(argc, argv, PrintSummary);
}
