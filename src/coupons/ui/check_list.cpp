#include "coupons/ui/check_list.h"

#include "shared/dialog_parts.h"

#include <QListWidget>

namespace tav::coupons {

namespace {

const char *const kSeasonsNewestFirstSql = "Select Periodos from Periodos order by Periodos.Periodos desc";
constexpr int kTickedSeasons = 2;

} // namespace

void FillCheckList(QListWidget &list, const QStringList &texts, int checked)
{
    list.clear();
    for (int i = 0; i < texts.size(); ++i) {
        auto *item = new QListWidgetItem(texts[i], &list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(i < checked ? Qt::Checked : Qt::Unchecked);
    }
}

void FillSeasonCheckList(QListWidget &list)
{
    FillCheckList(list, tav::shared::ListTexts({QString::fromUtf8(kSeasonsNewestFirstSql)}), kTickedSeasons);
}

} // namespace tav::coupons
