#pragma once

#include "coupons/row_cells.h"

#include <QString>

namespace tav::couponstats {

using coupons::CellOf;

// Whether a cell's or an edit box's text holds nothing but blanks: the pages read it as no value.
bool IsBlankText(const QString &text);

} // namespace tav::couponstats
