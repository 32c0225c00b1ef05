#pragma once

#include <QStringList>

class QListWidget;

namespace tav::coupons {

// Fills a list of check boxes with the texts, the first `checked` of them ticked.
void FillCheckList(QListWidget &list, const QStringList &texts, int checked);

// The seasons, newest first, with the newest two ticked.
void FillSeasonCheckList(QListWidget &list);

} // namespace tav::coupons
