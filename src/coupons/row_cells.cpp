/*
 * Reads a row's cell through QStringList::value, which yields an empty string past the row's end.
 */
#include "coupons/row_cells.h"

namespace tav::coupons {

QString CellOf(const QStringList &row, int column)
{
    return row.value(column);
}

} // namespace tav::coupons
