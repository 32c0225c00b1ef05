// The coupon update's load and order of a coupon of 9,990 matches, near the most a coupon file may
// hold, written by the user-coupon writer with its competitions in reverse order, none with a
// kick-off time and every third without its competition (it takes the one above); and the coupon
// analysis screen's order of as many rows by their first odds, written largest first. Each beside
// the same work on plain string lists in the same run: the records read into lists of the texts
// the update's grid shows, those lists stable-sorted by their competition code, and the analysis
// rows stable-sorted by the value of their odds. Both sides are checked to give the same rows in
// the same order.
#include "coupons/analysis_grid.h"
#include "coupons/analysis_sort.h"
#include "coupons/kup_file.h"
#include "coupons/opap_update.h"
#include "platform/core/format.h"
#include "quick_run.h"
#include "user_coupon_file.h"
#include "wall_timer.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

using namespace tav::coupons;

namespace {

const int Matches = FullOrQuick(9990, 1000);
const QDate FirstDay(2004, 3, 1);
constexpr int Days = 4;
// Competition codes in the collation's order; the coupon gives them from the last to the first.
const QStringList Codes{"ΑΓΓ", "ΑΓΚ", "ΑΥΣ", "ΒΕΛ", "ΓΑΛ", "ΓΕΡ", "ΔΑΝ", "ΕΛΒ", "ΕΛΛ", "ΙΣΠ",
                        "ΙΤΑ", "ΚΥΠ", "ΝΟΡ", "ΟΛΛ", "ΠΟΛ", "ΠΟΡ", "ΡΟΥ", "ΣΚΩ", "ΣΟΥ", "ΤΟΥ"};

QString CodeOf(int match)
{
    return Codes[Codes.size() - 1 - match * Codes.size() / Matches];
}

// The coupon, written once.
const QString &CouponPath()
{
    static const QString path = [] {
        QList<TKupRow> rows;
        for (int i = 0; i < Matches; ++i) {
            TKupRow row;
            row.Code = QString::number(i % 999 + 1);
            row.MatchDate = FirstDay.addDays(i % Days);
            row.Diorg = i % 3 == 1 && CodeOf(i - 1) == CodeOf(i) ? QString() : CodeOf(i);
            row.Home = QStringLiteral("ΓΗΠΕΔΟΥΧΟΣ %1").arg(i);
            row.Away = QStringLiteral("ΦΙΛΟΞΕΝΟΥΜΕΝΗ %1").arg(i);
            row.Odd1 = QStringLiteral("1,%1").arg(i % 90 + 10);
            row.OddX = QStringLiteral("3.%1").arg(i % 90 + 10);
            row.Odd2 = i % 5 == 0 ? QString() : QStringLiteral("4,%1").arg(i % 90 + 10);
            rows.append(row);
        }
        return WriteBenchCoupon(rows, FirstDay, Days);
    }();
    return path;
}

// The direct way: the cell texts of each record as the update's grid shows them, in file order.
QList<QStringList> ReadRows()
{
    const TKupReadResult read = ReadKupRecords(CouponPath());
    QList<QStringList> rows;
    rows.reserve(read.records.size());
    QString time;
    QString diorg;
    const auto filled = [](QString &kept, const QString &text) -> const QString & {
        if (!text.trimmed().isEmpty())
            kept = text;
        return kept.isEmpty() ? text : kept;
    };
    for (const TKupRecord &record : read.records) {
        const TKupRow &values = record.Row;
        rows.append({values.Code, filled(diorg, values.Diorg),
                     FormatDateTime(QStringLiteral("dd/mm/yyyy"), values.MatchDate),
                     filled(time, values.TimeText), values.Home, values.Away, OpapOddsText(values.Odd1),
                     OpapOddsText(values.OddX), OpapOddsText(values.Odd2), values.Score});
    }
    return rows;
}

// The direct way's order of the update's rows: stable by the competition code.
void SortByCode(QList<QStringList> &rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const QStringList &a, const QStringList &b) {
        return a[OpapDiorg].localeAwareCompare(b[OpapDiorg]) < 0;
    });
}

const QList<QStringList> &LoadedRows()
{
    static const QList<QStringList> rows = LoadKupGrid(CouponPath()).rows;
    return rows;
}

// The analysis grid: the titles, then one row per match with its first odds, largest first, every
// seventh row without odds.
const QList<QStringList> &AnalysisRows()
{
    static const QList<QStringList> rows = [] {
        QList<QStringList> made{AnalysisTitles(false)};
        for (int i = 0; i < Matches; ++i) {
            QStringList cells(kAnalysisColumns);
            cells[AnDiorg] = CodeOf(i);
            cells[AnTeams] = QStringLiteral("ΓΗΠΕΔΟΥΧΟΣ %1-ΦΙΛΟΞΕΝΟΥΜΕΝΗ %1").arg(i);
            cells[AnOdd1] = i % 7 == 3 ? QString() : FloatToStr(1.01 + (Matches - i) / 100.0);
            cells[AnRowNo] = QString::number(i + 1);
            made.append(cells);
        }
        return made;
    }();
    return rows;
}

// The direct way's order of the analysis rows: stable by the odds' value, smallest first, a row
// without odds as 1000; then numbered again.
void SortByOdds(QList<QStringList> &rows)
{
    std::vector<std::pair<double, QStringList>> keyed;
    keyed.reserve(rows.size() - 1);
    for (qsizetype row = 1; row < rows.size(); ++row) {
        const QString odds = rows[row][AnOdd1];
        keyed.emplace_back(odds.isEmpty() ? 1000.0 : QString(odds).replace(',', '.').toDouble(),
                           std::move(rows[row]));
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (qsizetype row = 1; row < rows.size(); ++row) {
        rows[row] = std::move(keyed[std::size_t(row - 1)].second);
        rows[row][AnRowNo] = QString::number(row);
    }
}

void BM_Load_Update(benchmark::State &state)
{
    std::optional<TOpapLoad> load;
    {
        WallTimer timer(state, "Load_Update");
        for (auto _ : state)
            load = LoadKupGrid(CouponPath());
    }
    if (load->rows != ReadRows())
        state.SkipWithError("the update's rows are not the coupon's texts");
}

void BM_Load_Plain(benchmark::State &state)
{
    WallTimer timer(state, "Load_Plain");
    for (auto _ : state) {
        QList<QStringList> rows = ReadRows();
        benchmark::DoNotOptimize(rows.data());
    }
}

// Each run sorts a copy of the rows as loaded; both sides make the same copy.
void BM_Sort_Update(benchmark::State &state)
{
    QList<QStringList> rows;
    {
        WallTimer timer(state, "Sort_Update");
        for (auto _ : state) {
            rows = LoadedRows();
            SortGridRows(rows, OpapDiorg);
        }
    }
    QList<QStringList> sorted = ReadRows();
    SortByCode(sorted);
    if (rows != sorted)
        state.SkipWithError("the update's order is not that of the sorted lists");
}

void BM_Sort_Plain(benchmark::State &state)
{
    WallTimer timer(state, "Sort_Plain");
    for (auto _ : state) {
        QList<QStringList> rows = LoadedRows();
        SortByCode(rows);
        benchmark::DoNotOptimize(rows.data());
    }
}

void BM_AnalysisSort_Update(benchmark::State &state)
{
    QList<QStringList> rows;
    {
        WallTimer timer(state, "AnalysisSort_Update");
        for (auto _ : state) {
            rows = AnalysisRows();
            SortAnalysisRows(rows, 1, TExchangeOrder::D, AnOdd1, int(rows.size()) - 1);
        }
    }
    QList<QStringList> sorted = AnalysisRows();
    SortByOdds(sorted);
    if (rows != sorted)
        state.SkipWithError("the analysis grid's order is not that of the sorted lists");
}

void BM_AnalysisSort_Plain(benchmark::State &state)
{
    WallTimer timer(state, "AnalysisSort_Plain");
    for (auto _ : state) {
        QList<QStringList> rows = AnalysisRows();
        SortByOdds(rows);
        benchmark::DoNotOptimize(rows.data());
    }
}

BENCHMARK(BM_Load_Update)->Unit(benchmark::kMillisecond)->Apply(AsPair);
BENCHMARK(BM_Load_Plain)->Unit(benchmark::kMillisecond)->Apply(AsPair);
BENCHMARK(BM_Sort_Update)->Unit(benchmark::kMillisecond)->Apply(AsPair);
BENCHMARK(BM_Sort_Plain)->Unit(benchmark::kMillisecond)->Apply(AsPair);
BENCHMARK(BM_AnalysisSort_Update)->Unit(benchmark::kMillisecond)->Apply(AsPair);
BENCHMARK(BM_AnalysisSort_Plain)->Unit(benchmark::kMillisecond)->Apply(AsPair);

void PrintSummary()
{
    std::printf("\n%-14s %12s %12s %8s\n", "work", "update (ms)", "plain (ms)", "ratio");
    for (const char *work : {"Load", "Sort", "AnalysisSort"}) {
        const auto update = WallTimes().find(std::string(work) + "_Update");
        const auto plain = WallTimes().find(std::string(work) + "_Plain");
        if (update == WallTimes().end() || plain == WallTimes().end())
            continue;
        std::printf("%-14s %12.2f %12.2f %7.2fx\n", work, update->second / 1e6, plain->second / 1e6,
                    update->second / plain->second);
    }
    std::printf("a coupon of %d matches\n", Matches);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The coupon and the rows to sort are made before anything is timed.
    LoadedRows();
    AnalysisRows();
    return RunInterleavedThenSummary(argc, argv, PrintSummary);
}
