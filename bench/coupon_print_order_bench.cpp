// The coupon printing window on a coupon of 9,990 matches, near the most a coupon file may hold,
// written by the user-coupon writer with their days out of order, none with a kick-off time and
// only the first with its competition (the others take the one above). The window's load into its
// grid, and its sort of the grid's rows by date, each beside the same work on plain strings in the
// same run: the records read into lists of the texts the grid shows, and those lists stable-sorted
// by the same date. The grid is checked to show the lists' texts in the lists' order.
#include "coupons/kup_file.h"
#include "coupons/ui/kup_grid_print.h"
#include "coupons/ui/prn_kup_frm.h"
#include "platform/core/format.h"
#include "platform/ui/string_grid.h"
#include "quick_run.h"
#include "user_coupon_file.h"
#include "wall_timer.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace tav::coupons;

namespace {

const int Matches = FullOrQuick(9990, 1000);
constexpr int DateColumn = 2;
constexpr int Columns = 12;
const QDate FirstDay(2004, 3, 1);
constexpr int Days = 45;

// The coupon, written once.
const QString &CouponPath()
{
    static const QString path = [] {
        QList<TKupRow> rows;
        for (int i = 0; i < Matches; ++i) {
            TKupRow row;
            row.Code = QString::number(i % 999 + 1);
            // Days spread over the coupon's six weeks in no order, across the end of a month.
            row.MatchDate = FirstDay.addDays(i * 17 % Days);
            // No kick-off time at all, and the competition given with the first match only: every
            // other match takes the one above.
            row.Diorg = i == 0 ? QStringLiteral("ΑΓΓ") : QString();
            row.Home = QStringLiteral("ΓΗΠΕΔΟΥΧΟΣ %1").arg(i);
            row.Away = QStringLiteral("ΦΙΛΟΞΕΝΟΥΜΕΝΗ %1").arg(i);
            row.Odd1 = QStringLiteral("1,%1").arg(i % 90 + 10);
            row.OddX = QStringLiteral("3,%1").arg(i % 90 + 10);
            row.Odd2 = i % 5 == 0 ? QString() : QStringLiteral("4,%1").arg(i % 90 + 10);
            rows.append(row);
        }
        return WriteBenchCoupon(rows, FirstDay, Days);
    }();
    return path;
}

// The direct way: the cell texts of each record as the window shows them, in file order.
std::vector<QStringList> ReadRows()
{
    const TKupReadResult read = ReadKupRecords(CouponPath());
    std::vector<QStringList> rows;
    rows.reserve(read.records.size());
    QString time;
    QString diorg;
    const auto filled = [](QString &kept, const QString &text) -> const QString & {
        if (!text.trimmed().isEmpty())
            kept = text;
        return kept;
    };
    const auto odds = [](const QString &text) {
        return text.trimmed().isEmpty() ? QStringLiteral("1") : text;
    };
    for (const TKupRecord &record : read.records) {
        const TKupRow &values = record.Row;
        rows.push_back({values.Code, filled(diorg, values.Diorg),
                        FormatDateTime(QStringLiteral("dd/mm/yyyy"), values.MatchDate),
                        filled(time, values.TimeText), values.Home, values.Away, odds(values.Odd1),
                        odds(values.OddX), odds(values.Odd2), values.Score, values.Sign,
                        QString::number(rows.size() + 1)});
    }
    return rows;
}

// The direct way's order: the rows stable-sorted by their dates, each date read once.
void SortRows(std::vector<QStringList> &rows)
{
    std::vector<std::pair<QDate, QStringList>> keyed;
    keyed.reserve(rows.size());
    for (QStringList &row : rows)
        keyed.emplace_back(StrToDate(row[DateColumn]), std::move(row));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = std::move(keyed[i].second);
}

// The printing window, made by main and shown as the user sees it.
TPrnKupFrm *TheWindow = nullptr;

std::vector<QStringList> GridRows(const TStringGrid &grid)
{
    std::vector<QStringList> rows;
    for (int row = 1; row < grid.RowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < Columns; ++col)
            cells.append(grid.Cells(col, row));
        rows.push_back(cells);
    }
    return rows;
}

// Milliseconds of one run of each benchmark: the mean of its timed work, of the runs with the most
// iterations the best.
std::map<std::string, std::pair<benchmark::IterationCount, double>> &Results()
{
    static std::map<std::string, std::pair<benchmark::IterationCount, double>> results;
    return results;
}

using Clock = std::chrono::steady_clock;

// Times only the work between Start and Stop: each run starts from the coupon as the file gives it.
class Stopwatch
{
public:
    Stopwatch(benchmark::State &state, std::string name) : state_(state), name_(std::move(name)) {}
    ~Stopwatch()
    {
        if (state_.iterations() == 0)
            return;
        const double ms = total_ / double(state_.iterations()) * 1000;
        auto &[iterations, kept] = Results()[name_];
        if (state_.iterations() > iterations || (state_.iterations() == iterations && ms < kept)) {
            iterations = state_.iterations();
            kept = ms;
        }
    }
    Stopwatch(const Stopwatch &) = delete;
    Stopwatch &operator=(const Stopwatch &) = delete;

    void Start() { start_ = Clock::now(); }
    void Stop()
    {
        const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
        total_ += seconds;
        state_.SetIterationTime(seconds);
    }

private:
    benchmark::State &state_;
    std::string name_;
    Clock::time_point start_;
    double total_ = 0;
};

void BM_Load_Grid(benchmark::State &state)
{
    TPrnKupFrm &window = *TheWindow;
    Stopwatch watch(state, "Load_Grid");
    for (auto _ : state) {
        watch.Start();
        window.LoadKupGrid(CouponPath());
        watch.Stop();
    }
    if (GridRows(*window.SGrd) != ReadRows())
        state.SkipWithError("the grid does not show the coupon's texts");
}

void BM_Load_Plain(benchmark::State &state)
{
    Stopwatch watch(state, "Load_Plain");
    for (auto _ : state) {
        watch.Start();
        std::vector<QStringList> rows = ReadRows();
        watch.Stop();
        benchmark::DoNotOptimize(rows.data());
    }
}

void BM_Sort_Grid(benchmark::State &state)
{
    TPrnKupFrm &window = *TheWindow;
    Stopwatch watch(state, "Sort_Grid");
    for (auto _ : state) {
        window.LoadKupGrid(CouponPath());
        watch.Start();
        SortGridRowsByText(*window.SGrd, 1, window.SGrd->RowCount() - 1, DateColumn);
        watch.Stop();
    }
    std::vector<QStringList> sorted = ReadRows();
    SortRows(sorted);
    if (GridRows(*window.SGrd) != sorted)
        state.SkipWithError("the grid's order is not that of the sorted lists");
}

void BM_Sort_Plain(benchmark::State &state)
{
    Stopwatch watch(state, "Sort_Plain");
    for (auto _ : state) {
        std::vector<QStringList> rows = ReadRows();
        watch.Start();
        SortRows(rows);
        watch.Stop();
        benchmark::DoNotOptimize(rows.data());
    }
}

BENCHMARK(BM_Load_Grid)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(AsPair);
BENCHMARK(BM_Load_Plain)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(AsPair);
BENCHMARK(BM_Sort_Grid)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(AsPair);
BENCHMARK(BM_Sort_Plain)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(AsPair);

void PrintSummary()
{
    std::printf("\n%-8s %12s %12s %8s\n", "work", "grid (ms)", "plain (ms)", "ratio");
    for (const char *work : {"Load", "Sort"}) {
        const auto grid = Results().find(std::string(work) + "_Grid");
        const auto plain = Results().find(std::string(work) + "_Plain");
        if (grid == Results().end() || plain == Results().end())
            continue;
        std::printf("%-8s %12.2f %12.2f %7.2fx\n", work, grid->second.second, plain->second.second,
                    grid->second.second / plain->second.second);
    }
    std::printf("a coupon of %d matches\n", Matches);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TPrnKupFrm window;
    window.show();
    TheWindow = &window;
    return RunInterleavedThenSummary(argc, argv, PrintSummary);
}
