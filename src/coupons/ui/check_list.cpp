/*
 * Fills a check list with the seasons from the Periodos table, newest first by the query's
 * descending order, ticking the first kTickedSeasons entries.
 */
#include "coupons/ui/check_list.h"

#include "shared/dialog_parts.h"

namespace tav::coupons {

namespace {

const char *const kSeasonsNewestFirstSql = "Select Periodos from Periodos order by Periodos.Periodos desc";
constexpr int kTickedSeasons = 2;

} // namespace

void FillSeasonCheckList(QListWidget &list)
{
    tav::shared::FillCheckList(list, tav::shared::ListTexts({QString::fromUtf8(kSeasonsNewestFirstSql)}),
                               kTickedSeasons);
}

} // namespace tav::coupons
