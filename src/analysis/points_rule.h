#pragma once

namespace tav::analysis {

// Points for a win, a draw and a loss (the competition's Nikh, Isop, Htta).
struct TPointsRule
{
    int Nikh = 3;
    int Isop = 1;
    int Htta = 0;
};

} // namespace tav::analysis
