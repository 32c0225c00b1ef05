#pragma once

// Wall-clock time of each benchmark, kept for the comparison a benchmark program prints at its end
// (the engine against the direct way of doing the same work, in the same run).

#include "quick_run.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Nanoseconds per iteration, by the name each benchmark timed itself under.
inline std::map<std::string, double> &WallTimes()
{
    static std::map<std::string, double> times;
    return times;
}

// Times the benchmark's whole loop: created before it, destroyed after it.
class WallTimer
{
public:
    WallTimer(benchmark::State &state, std::string name)
        : state_(state), name_(std::move(name)), start_(std::chrono::steady_clock::now())
    {
    }
    // A benchmark runs its loop a few times with more iterations each while it finds how many to
    // time, then once (or once per repetition) with the most: the time kept is that of the runs
    // with the most iterations, the best of them when repeated, since what else the machine does
    // only ever adds to a run's time.
    ~WallTimer()
    {
        const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start_;
        const benchmark::IterationCount iterations = state_.iterations();
        if (iterations <= 0)
            return;
        const double perIteration = elapsed.count() / double(iterations);
        benchmark::IterationCount &most = MostIterations()[name_];
        const auto kept = WallTimes().find(name_);
        if (iterations > most || kept == WallTimes().end() ||
            (iterations == most && perIteration < kept->second))
            WallTimes()[name_] = perIteration;
        most = std::max(most, iterations);
    }
    WallTimer(const WallTimer &) = delete;
    WallTimer &operator=(const WallTimer &) = delete;

private:
    static std::map<std::string, benchmark::IterationCount> &MostIterations()
    {
        static std::map<std::string, benchmark::IterationCount> most;
        return most;
    }

    benchmark::State &state_;
    std::string name_;
    std::chrono::steady_clock::time_point start_;
};

// Each side of a pair runs often enough, the runs of all benchmarks taking turns (see
// RunInterleavedThenSummary), that their ratio holds from one run of the program to the next: a
// single run is at the mercy of what else the machine does in that moment, and the best of many
// short runs of each side is not. A quick run times each side once.
inline void AsPair(benchmark::internal::Benchmark *benchmark)
{
    if (QuickRun())
        benchmark->Iterations(1);
    else
        benchmark->MinTime(0.2)->Repetitions(10);
}

// Prints the runs (every other timed run when none are named) beside the direct SQL run, in
// milliseconds and as a multiple of it; nothing when the SQL run was not timed.
inline void PrintBesideSql(const char *title, const std::string &sql, std::vector<std::string> runs = {})
{
    const auto direct = WallTimes().find(sql);
    if (direct == WallTimes().end())
        return;
    if (runs.empty())
        for (const auto &[name, time] : WallTimes())
            if (name != sql)
                runs.push_back(name);
    std::printf("\n%-22s %12s %10s\n", title, "ms", "vs SQL");
    for (const std::string &run : runs) {
        const auto timed = WallTimes().find(run);
        if (timed != WallTimes().end())
            std::printf("%-22s %12.3f %9.2fx\n", run.c_str(), timed->second / 1e6,
                        timed->second / direct->second);
    }
    std::printf("%-22s %12.3f\n", sql.c_str(), direct->second / 1e6);
}

// Prints each engine run beside its direct SQL run, in milliseconds, and their ratio, which is to
// stay within the budget (3x unless the work has a goal of its own); the pairs not both timed are
// left out, and the title with them when none was.
inline void PrintEngineBesideSql(const char *title,
                                 const std::vector<std::pair<std::string, std::string>> &pairs,
                                 double mostTimesSql = 3)
{
    bool titled = false;
    for (const auto &[engine, sql] : pairs) {
        const auto e = WallTimes().find(engine);
        const auto s = WallTimes().find(sql);
        if (e == WallTimes().end() || s == WallTimes().end())
            continue;
        if (!titled)
            std::printf("\n%-24s %12s %12s %9s\n", title, "engine ms", "SQL ms", "ratio");
        titled = true;
        std::printf("%-24s %12.3f %12.3f %8.2fx (at most %gx)\n", engine.c_str(), e->second / 1e6,
                    s->second / 1e6, e->second / s->second, mostTimesSql);
    }
}

// The usual display of the runs, noting whether a benchmark ended with an error (a check of its own
// failed and it stopped with SkipWithError).
class TErrorNotingReporter : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context &context) override { return display_->ReportContext(context); }
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            failed_ = failed_ || run.error_occurred;
        display_->ReportRuns(runs);
    }
    void Finalize() override { display_->Finalize(); }
    bool Failed() const { return failed_; }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> display_{benchmark::CreateDefaultDisplayReporter()};
    bool failed_ = false;
};

// A benchmark program's main: runs the benchmarks asked for, then prints the program's summary.
// The program ends with an error when a benchmark did, so that no failed check passes unseen.
inline int RunBenchmarksThenSummary(int &argc, char **argv, void (*printSummary)())
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TErrorNotingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printSummary();
    if (reporter.Failed()) {
        std::fprintf(stderr, "a benchmark ended with an error\n");
        return 1;
    }
    return 0;
}

// The same, with the runs of all benchmarks taking turns in a shuffled order, so that what else the
// machine does meanwhile weighs on the two sides of a pair alike. A flag given on the command line
// wins.
inline int RunInterleavedThenSummary(int argc, char **argv, void (*printSummary)())
{
    std::vector<char *> arguments(argv, argv + argc);
    char interleaved[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleaved);
    int count = int(arguments.size());
    return RunBenchmarksThenSummary(count, arguments.data(), printSummary);
}
