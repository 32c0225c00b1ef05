#pragma once

class QListWidget;

namespace tav::coupons {

// The seasons, newest first, with the newest two ticked.
void FillSeasonCheckList(QListWidget &list);

} // namespace tav::coupons
