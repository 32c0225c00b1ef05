#pragma once

namespace tav::data {

// The values of a competition's type (Diorganvseis.Typos) that the windows and exports tell apart.
inline constexpr int LeagueTypos = 0;
inline constexpr int CupTypos = 1;

} // namespace tav::data
