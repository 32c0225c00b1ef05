#pragma once

namespace tav::report {

// The values of a competition's type (Diorganvseis.Typos) that the exports tell apart.
inline constexpr int LeagueTypos = 0;
inline constexpr int CupTypos = 1;

} // namespace tav::report
