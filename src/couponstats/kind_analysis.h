#pragma once

#include "couponstats/page_analysis.h"
#include "couponstats/page_engine.h"

namespace tav::couponstats {

// Runs the analysis of a kind of the statistic options on a page: the head-to-head signs for kind
// 2, the head-to-head goals for kind 10, the special analysis for kinds 0, 1 and 3 to 9; the kinds
// without an analysis (11, 12) touch nothing. False when progress stopped the run.
bool RunKindAnalysis(TTavrolinDM &dm, TPageGrid grid, int Kind, int N, const TRowProgress &progress);

// What a kind counts of the last N earlier meetings of a match's two teams with the same side at
// home: their signs (kind 2) or their goals (kind 10); the other kinds count each team's own matches.
enum class THeadToHead
{
    None,
    Signs,
    Goals,
};
THeadToHead HeadToHeadOf(int Kind);

// Whether the kind's analysis gives no row a value with that N whatever the stored matches: the
// head-to-head kinds count the last N meetings, and none for N = 0 (all matches).
bool CountsNothing(int Kind, int N);

// Connects the analyses of kinds 0 to 10 to the special analysis pages, over the program's data
// module as it is when a page runs.
void ConnectKindEngines();

} // namespace tav::couponstats
