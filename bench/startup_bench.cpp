// The program's start-up on a real-size collection: every season of the top league of three
// countries (73 seasons each, 16, 18 and 20 teams; about 67,000 matches), from the start-up
// sequence to the main window painted with the start-up selection on it, offscreen, the splash
// answered as soon as its loop runs; the first start-up of the process apart from the later ones.
// Beside it the direct SQL of what start-up reads.
// On a desktop (run through tools/run_under_window_manager.sh) it also starts the program itself,
// as a user does, on the same collection: from exec to the start-up selection taking input, the
// splash clicked away as soon as it shows, beside a minimal Qt program (one maximised main window
// with a menu) on the same desktop, with the machine calm and with two other processors kept busy.
// The goals: the program's start-up at most 1.5 times the minimal program's, and at most 300 ms
// with two other processors busy.
#include "app/main_form.h"
#include "app/sel_opt_dlg.h"
#include "desktop_start.h"
#include "machine_load.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_recorder.h"
#include "platform/db/sqlite_statement.h"
#include "program_start.h"
#include "quick_run.h"
#include "startup_collection.h"
#include "wall_timer.h"

#include <QApplication>
#include <QFile>
#include <QString>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// The milliseconds of every timed run, by the benchmark's name (the windows' teardown after each
// start-up is left out).
std::map<std::string, std::vector<double>> &StartupTimes()
{
    static std::map<std::string, std::vector<double>> times;
    return times;
}

void RecordTime(benchmark::State &state, const std::string &name, double seconds)
{
    state.SetIterationTime(seconds);
    StartupTimes()[name].push_back(seconds * 1e3);
}

// One start-up, timed from the start-up sequence to the main window painted with the start-up
// selection on it; the windows and the data module go again afterwards, untimed.
double TimedStartup(benchmark::State &state, const MessageRecorder &messages)
{
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<TFrmMain> main = StartProgramPastSplash();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (!SelOptDlg()->isVisible() || messages.Count() > 0)
        state.SkipWithError("the main window came up without the start-up selection");
    main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DestroyLongLived();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return elapsed.count();
}

// The first start-up of the process, as the program meets it: Qt's fonts, style, icons and
// translations are loaded for the first time on the way.
void BM_Startup_First(benchmark::State &state)
{
    Collection();
    MessageRecorder messages;
    for (auto _ : state)
        RecordTime(state, "first start-up", TimedStartup(state, messages));
}
BENCHMARK(BM_Startup_First)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Start-ups after the first, each with the program's windows and data module made anew.
void BM_Startup_Program(benchmark::State &state)
{
    Collection();
    MessageRecorder messages;
    for (auto _ : state)
        RecordTime(state, "later start-ups", TimedStartup(state, messages));
}
BENCHMARK(BM_Startup_Program)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(MinSeconds<3>);

void StepAll(sqlite3 *db, const char *sql, const QVariantList &values = {})
{
    SqliteStatement statement(db, QString::fromUtf8(sql));
    statement.BindAll(values);
    while (statement.Step())
        benchmark::DoNotOptimize(statement.Int64(0));
}

// What start-up reads, as plain statements on a connection of its own: the matches' keys in the
// order the match list keeps them, the competitions with the last one's category and season, the
// categories, seasons and countries the lists show, and the current competition's teams.
void BM_Startup_Sql(benchmark::State &state)
{
    const QByteArray file = Collection().DatabaseFile().toUtf8();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            std::exit(1);
        StepAll(db, "SELECT rowid FROM Agvnes ORDER BY DiorgNo, Agvnistikh, Omilos, \"Date\", rowid");
        qint64 dNo = 0;
        qint64 katNo = 0;
        {
            SqliteStatement last(
                db, QStringLiteral("SELECT DNo, KatNo FROM Diorganvseis ORDER BY DNo DESC LIMIT 1"));
            if (last.Step()) {
                dNo = last.Int64(0);
                katNo = last.Int64(1);
            }
        }
        StepAll(db, "SELECT rowid, Periodos FROM Diorganvseis WHERE KatNo = ?1 ORDER BY DNo", {katNo});
        StepAll(db, "SELECT rowid, GrName FROM Kathgories ORDER BY GrName");
        StepAll(db, "SELECT rowid, Periodos FROM Periodos ORDER BY Periodos DESC");
        StepAll(db, "SELECT rowid, Name FROM Krath ORDER BY Name");
        StepAll(db, "SELECT rowid, GrName FROM PerOmades WHERE DiorNo = ?1 ORDER BY DiorNo", {dNo});
        sqlite3_close(db);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        RecordTime(state, "direct SQL", elapsed.count());
    }
}
BENCHMARK(BM_Startup_Sql)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(MinSeconds<1>);

// How long one start-up on the desktop may take before the run counts it as failed: time enough
// for a slow machine and a sanitized build, short of waiting for ever.
constexpr int kDesktopStartSeconds = 120;
// Processors kept busy for the busy runs.
constexpr int kBusyProcessors = 2;

TDesktop *Desktop()
{
    static const std::unique_ptr<TDesktop> desktop = TDesktop::Open();
    return desktop.get();
}

// One start of a program on the desktop, its time kept under the name; false, with the run marked
// failed, when it did not come up.
bool TimedDesktopStart(benchmark::State &state, const char *program, const std::string &name)
{
    const TDesktopStart start = Desktop()->Start(QString::fromLocal8Bit(program), kDesktopStartSeconds);
    if (!start.milliseconds) {
        state.SkipWithError(start.failure.toLocal8Bit().constData());
        return false;
    }
    if (!name.empty()) {
        StartupTimes()[name].push_back(*start.milliseconds);
        StartupTimes()[name + " processor"].push_back(start.processorMilliseconds);
    }
    return true;
}

// The program and the minimal Qt program started in turns, each once untimed first (so that both
// come from the file cache alike); the iteration's time is the program's.
void BM_Startup_Desktop(benchmark::State &state)
{
    Collection();
    const bool busy = state.range(0) != 0;
    const std::string load = busy ? " busy" : " calm";
    std::unique_ptr<TBusyProcessors> processors;
    if (busy)
        processors = std::make_unique<TBusyProcessors>(kBusyProcessors);
    if (!TimedDesktopStart(state, TAVROLIN_PROGRAM_FILE, {}) ||
        !TimedDesktopStart(state, TAVROLIN_MINIMAL_PROGRAM_FILE, {}))
        return;
    for (auto _ : state) {
        if (!TimedDesktopStart(state, TAVROLIN_PROGRAM_FILE, "desktop program" + load) ||
            !TimedDesktopStart(state, TAVROLIN_MINIMAL_PROGRAM_FILE, "desktop minimal" + load))
            break;
        state.SetIterationTime(StartupTimes()["desktop program" + load].back() / 1e3);
    }
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

std::optional<double> MedianOf(const std::string &name)
{
    const auto times = StartupTimes().find(name);
    if (times == StartupTimes().end() || times->second.empty())
        return std::nullopt;
    return Median(times->second);
}

// The start-ups on the desktop, the program's beside the minimal program's, and the goals.
void PrintDesktopSummary()
{
    constexpr double kMostTimesMinimal = 1.5;
    constexpr double kMostBusyMs = 300;
    if (!Desktop()) {
        std::printf("no desktop: run through tools/run_under_window_manager.sh to time the program's own "
                    "start-up\n");
        PrintMachineLoad();
        return;
    }
    // Beside each median of the time from exec to input, the median of the processor time the
    // process had used by then.
    std::printf("\n%-34s %6s %17s %17s\n", "on the desktop, exec to input (ms)", "runs", "calm (processor)",
                "busy (processor)");
    for (const char *who : {"program", "minimal"}) {
        const std::string name = std::string("desktop ") + who;
        const auto runs = StartupTimes()[name + " calm"].size();
        std::printf("%-34s %6zu", who == std::string("program") ? "tavrolin" : "minimal Qt program", runs);
        for (const char *load : {" calm", " busy"})
            std::printf(" %8.1f (%6.1f)", MedianOf(name + load).value_or(0),
                        MedianOf(name + load + " processor").value_or(0));
        std::printf("\n");
    }
    const auto program = MedianOf("desktop program calm");
    const auto minimal = MedianOf("desktop minimal calm");
    const auto programBusy = MedianOf("desktop program busy");
    const auto minimalBusy = MedianOf("desktop minimal busy");
    if (program && minimal && programBusy && minimalBusy) {
        const auto ratio = [](const std::string &load) {
            return *MedianOf("desktop program" + load + " processor") /
                   *MedianOf("desktop minimal" + load + " processor");
        };
        std::printf("%-34s %6s %7.2fx (%5.2fx) %7.2fx (%5.2fx)\n", "tavrolin / minimal", "",
                    *program / *minimal, ratio(" calm"), *programBusy / *minimalBusy, ratio(" busy"));
        std::printf("goals: at most %.1fx the minimal program (%s), at most %.0f ms with %d other processors "
                    "busy (%s)\n",
                    kMostTimesMinimal, *program <= kMostTimesMinimal * *minimal ? "met" : "not met",
                    kMostBusyMs, kBusyProcessors, *programBusy <= kMostBusyMs ? "met" : "not met");
    }
    PrintMachineLoad();
}

// Each kind of run's median and slowest, and the start-ups as multiples of the direct SQL.
void PrintStartupSummary()
{
    const std::optional<double> direct = MedianOf("direct SQL");
    std::printf("\n%-16s %6s %12s %12s %9s\n", "start-up", "runs", "median ms", "slowest ms", "vs SQL");
    for (const char *name : {"first start-up", "later start-ups", "direct SQL"}) {
        const auto times = StartupTimes().find(name);
        if (times == StartupTimes().end())
            continue;
        const double median = Median(times->second);
        std::printf("%-16s %6zu %12.1f %12.1f", name, times->second.size(), median,
                    *std::max_element(times->second.begin(), times->second.end()));
        if (direct)
            std::printf(" %8.1fx", median / *direct);
        std::printf("\n");
    }
    PrintDesktopSummary();
}

// Registered after the others, so that the process's first start-up stays its first.
void RegisterDesktopStartup()
{
    if (Desktop())
        benchmark::RegisterBenchmark("BM_Startup_Desktop", BM_Startup_Desktop)
            ->ArgNames({"busy"})
            ->Arg(0)
            ->Arg(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Apply(FixedRuns<5>);
}

} // namespace

int main(int argc, char **argv)
{
    return RunProgramBenchmarks(argc, argv, PrintStartupSummary, RegisterDesktopStartup);
}
