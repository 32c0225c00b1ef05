#pragma once

// What fitting a grid column to its texts measures, the same for every kind of grid.

#include <QFontMetrics>
#include <QString>

#include <algorithm>

// A cell's text starts 2 pixels in from its edge and keeps as much room before the next cell,
// with 2 more to spare for a text drawn in a slightly wider face.
inline constexpr int kGridCellTextRoom = 2 + 2 + 2;

// The width a column needs for the least text and the texts of its rows, textOfRow(0 .. rows-1),
// in these metrics: the widest text and the cell's room around it.
template <typename TextOfRow>
int FittedColumnWidth(const QFontMetrics &metrics, const QString &leastText, int rows, TextOfRow textOfRow)
{
    int widest = metrics.horizontalAdvance(leastText);
    for (int row = 0; row < rows; ++row)
        widest = std::max(widest, metrics.horizontalAdvance(textOfRow(row)));
    return widest + kGridCellTextRoom;
}
