#pragma once

#include <QString>
#include <QStringList>

namespace tav::coupons {

// The text of a grid row's cell; a row too short for the column has an empty cell there.
QString CellOf(const QStringList &row, int column);

} // namespace tav::coupons
