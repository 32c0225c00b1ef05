/*
 * Routes a statistic kind to its analysis. Kinds 2 and 10 go to the head-to-head analysis, and
 * every other kind goes to the special analysis. ConnectKindEngines registers this routing as the
 * page engine of kinds 0 to 10.
 */
#include "couponstats/kind_analysis.h"

#include "couponstats/proistoria_analysis.h"
#include "couponstats/special_analysis.h"
#include "data/data_module.h"

namespace tav::couponstats {

namespace {

constexpr int kProistoriaKind = 2;
constexpr int kProistoriaGoalsKind = 10;
constexpr int kLastAnalysedKind = 10;

} // namespace

bool RunKindAnalysis(TTavrolinDM &dm, TPageGrid grid, int Kind, int N, const TRowProgress &progress)
{
    if (Kind == kProistoriaKind)
        return TProistoriaAnalysis(dm, grid).RunProistoriaAnalysis(N, progress);
    if (Kind == kProistoriaGoalsKind)
        return TProistoriaAnalysis(dm, grid).RunProistoriaGoalsAnalysis(N, progress);
    // Every kind other than 2 and 10 reaches the special analysis, whatever its number.
    return TSpecialAnalysis(dm, grid).RunSpecialAnalysis(Kind, N, progress);
}

THeadToHead HeadToHeadOf(int Kind)
{
    if (Kind == kProistoriaKind)
        return THeadToHead::Signs;
    if (Kind == kProistoriaGoalsKind)
        return THeadToHead::Goals;
    return THeadToHead::None;
}

bool CountsNothing(int Kind, int N)
{
    // A negative N is treated like 0, so head-to-head kinds count nothing for it either.
    return HeadToHeadOf(Kind) != THeadToHead::None && N <= 0;
}

void ConnectKindEngines()
{
    for (int kind = 0; kind <= kLastAnalysedKind; ++kind) {
        SetSpecialEngine(kind, [](TPageRun &run) {
            // The analyses address data row r as Rows[r + 1], below the titles.
            QList<QStringList> rows = run.rows;
            // The empty row stands in for the titles and is removed after the run, so run.rows
            // again holds only the data rows.
            rows.prepend(QStringList());
            TPageGrid grid{rows, run.checks, run.periods, run.thresholds};
            // The stop result is not used here. The rows are copied back whether the run finished
            // or stopped.
            RunKindAnalysis(TavrolinDM(), grid, run.kind, run.n, run.step);
            rows.removeFirst();
            run.rows = rows;
        });
    }
}

} // namespace tav::couponstats
