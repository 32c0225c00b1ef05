// The block compressor of the styled controls' stored bitmaps and sounds on 64 MB of text, runs
// and random bytes, beside zlib at its fastest level (qCompress level 1 / qUncompress) on the
// same bytes in the same run: the compressor is to be no slower.
#include "controls/styled/sty_streams.h"
#include "quick_run.h"
#include "wall_timer.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdio>
#include <random>

namespace {

// SourceSize is in bytes: FullOrQuick's result times 1024 * 1024, so 64 gives 67,108,864 bytes.
const qsizetype SourceSize = qsizetype(FullOrQuick(64, 1)) * 1024 * 1024;

enum Kind
{
    Text,
    Runs,
    Random
};
const char *const KindNames[] = {"text", "runs", "random"};

QByteArray Source(Kind kind)
{
    // A fixed seed makes every call for the same kind build the same bytes. Each kind starts from
    // the same seed.
    std::mt19937 generator(42);
    QByteArray bytes;
    bytes.reserve(SourceSize);
    const char *words[] = {"ΟΛΥΜΠΙΑΚΟΣ ",    "ΠΑΝΑΘΗΝΑΪΚΟΣ ",  "2-1 ",          "Caption=\"Αποθήκευση\" ",
                           "Glyph.Data\r\n", "Αγωνιστική 12 ", "TStyGroupBox ", "0,0,75,25 "};
    while (bytes.size() < SourceSize) {
        switch (kind) {
        case Text:
            // Text picks one of the eight words per draw, so the bytes repeat often.
            bytes += QByteArray(words[generator() % 8]);
            break;
        case Runs:
            // Runs appends 1 to 300 copies of one of four byte values (0, 60, 120 or 180, from
            // generator() % 4 times 60).
            bytes += QByteArray(int(1 + generator() % 300), char(generator() % 4 * 60));
            break;
        case Random:
            for (int i = 0; i < 1024; ++i)
                bytes += char(generator());
            break;
        }
    }
    // Each kind can append past SourceSize (up to 299 bytes for a run, 1023 for random), so the
    // tail is cut to the exact size.
    bytes.truncate(SourceSize);
    return bytes;
}

const QByteArray &Sample(Kind kind)
{
    // The array is built once, on the first call. That call comes before any WallTimer starts, so
    // building the bytes is never timed.
    static const QByteArray samples[] = {Source(Text), Source(Runs), Source(Random)};
    return samples[kind];
}

QByteArray Compressed(const QByteArray &source)
{
    // QBuffer needs a non-const array, hence the copy of the source.
    QByteArray input = source, output;
    // The reserve is the source size plus a sixteenth plus 64 bytes: 71,303,232 bytes for a
    // 67,108,864-byte source.
    output.reserve(source.size() + source.size() / 16 + 64);
    QBuffer in(&input), out(&output);
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    tav::styled::WriteCompressed(in, out, input.size());
    return output;
}

QByteArray Expanded(const QByteArray &packed)
{
    QByteArray input = packed, output;
    // The expanded bytes are as many as the source, so SourceSize is reserved.
    output.reserve(SourceSize);
    QBuffer in(&input), out(&output);
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    tav::styled::ReadCompressed(in, out);
    return output;
}

std::string Name(const char *work, Kind kind)
{
    // This gives the key under which WallTimer keeps the time and PrintSummary finds it, e.g.
    // "Write_runs".
    return std::string(work) + "_" + KindNames[kind];
}

void BM_WriteCompressed(benchmark::State &state)
{
    const Kind kind = Kind(state.range(0));
    const QByteArray &source = Sample(kind);
    WallTimer timer(state, Name("Write", kind));
    for (auto _ : state)
        benchmark::DoNotOptimize(Compressed(source));
    // The byte rate counts uncompressed bytes on every side, so the rates of all four benchmarks
    // compare directly.
    state.SetBytesProcessed(state.iterations() * source.size());
}

void BM_QCompress1(benchmark::State &state)
{
    const Kind kind = Kind(state.range(0));
    const QByteArray &source = Sample(kind);
    WallTimer timer(state, Name("qCompress", kind));
    for (auto _ : state)
        benchmark::DoNotOptimize(qCompress(source, 1));
    state.SetBytesProcessed(state.iterations() * source.size());
}

void BM_ReadCompressed(benchmark::State &state)
{
    const Kind kind = Kind(state.range(0));
    const QByteArray packed = Compressed(Sample(kind));
    // The round trip is checked before timing. SkipWithError makes the program end with status 1
    // after the summary.
    if (Expanded(packed) != Sample(kind)) {
        state.SkipWithError("the expanded bytes differ from the source");
        return;
    }
    WallTimer timer(state, Name("Read", kind));
    for (auto _ : state)
        benchmark::DoNotOptimize(Expanded(packed));
    state.SetBytesProcessed(state.iterations() * SourceSize);
}

void BM_QUncompress(benchmark::State &state)
{
    const Kind kind = Kind(state.range(0));
    const QByteArray packed = qCompress(Sample(kind), 1);
    WallTimer timer(state, Name("qUncompress", kind));
    for (auto _ : state)
        benchmark::DoNotOptimize(qUncompress(packed));
    state.SetBytesProcessed(state.iterations() * SourceSize);
}

void Kinds(benchmark::internal::Benchmark *benchmark)
{
    // DenseRange runs each benchmark with arguments 0, 1 and 2, one per Kind.
    benchmark->DenseRange(Text, Random)->Unit(benchmark::kMillisecond)->Apply(FixedRuns<3>);
}

BENCHMARK(BM_WriteCompressed)->Apply(Kinds);
BENCHMARK(BM_QCompress1)->Apply(Kinds);
BENCHMARK(BM_ReadCompressed)->Apply(Kinds);
BENCHMARK(BM_QUncompress)->Apply(Kinds);

void PrintSummary()
{
    std::printf("\n%-8s %-8s %12s %12s %8s\n", "work", "bytes", "ours (ms)", "zlib (ms)", "ratio");
    for (const auto &[ours, theirs] : {std::pair{"Write", "qCompress"}, std::pair{"Read", "qUncompress"}}) {
        for (Kind kind : {Text, Runs, Random}) {
            const auto mine = WallTimes().find(Name(ours, kind));
            const auto zlib = WallTimes().find(Name(theirs, kind));
            // A pair missing either time, e.g. when a filter left one side out, prints no row.
            if (mine == WallTimes().end() || zlib == WallTimes().end())
                continue;
            // The ratio is our time over zlib's: 120 ms against 100 ms prints 1.20x and is marked
            // slower.
            const double ratio = mine->second / zlib->second;
            std::printf("%-8s %-8s %12.1f %12.1f %7.2fx%s\n", ours, KindNames[kind], mine->second / 1e6,
                        zlib->second / 1e6, ratio, ratio <= 1.0 ? "" : "  (slower than zlib)");
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarksThenSummary(argc, argv, PrintSummary);
}
