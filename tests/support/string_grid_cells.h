#pragma once

#include "platform/ui/string_grid.h"

#include <QStringList>

// The texts of a grid's column below its title row, top to bottom.
inline QStringList GridColumn(const TStringGrid &grid, int col)
{
    QStringList cells;
    for (int row = 1; row < grid.RowCount(); ++row)
        cells.append(grid.Cells(col, row));
    return cells;
}
