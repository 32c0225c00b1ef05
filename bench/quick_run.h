#pragma once

// A quick run of a benchmark program (TAVROLIN_BENCH_QUICK=1, as tools/run_benchmarks.sh runs them
// all): the same generators and the same code over a smaller collection, each benchmark timed once,
// so that the run shows in seconds that the program still goes to its end and that its two sides
// still agree. Its times compare nothing. Without the variable every size and every timing setting
// is the full run's.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string_view>

inline bool QuickRun()
{
    static const bool quick = [] {
        const char *value = std::getenv("TAVROLIN_BENCH_QUICK");
        return value && std::string_view(value) == "1";
    }();
    return quick;
}

// A count of the collection (leagues, seasons, rows): the full one, or the quick run's.
inline int FullOrQuick(int full, int quick)
{
    return QuickRun() ? quick : full;
}

// The benchmark's own number of iterations, and of repetitions when more than one, in a full run;
// one iteration in a quick run.
template <int Iterations, int Repetitions = 0> void FixedRuns(benchmark::internal::Benchmark *benchmark)
{
    if (QuickRun()) {
        benchmark->Iterations(1);
        return;
    }
    benchmark->Iterations(Iterations);
    if (Repetitions > 0)
        benchmark->Repetitions(Repetitions);
}

// The benchmark's own least time in seconds in a full run; one iteration in a quick run.
template <int Seconds> void MinSeconds(benchmark::internal::Benchmark *benchmark)
{
    if (QuickRun())
        benchmark->Iterations(1);
    else
        benchmark->MinTime(Seconds);
}
