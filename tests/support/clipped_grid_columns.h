#pragma once

#include <QStringList>

class QTableView;

// The columns of a grid narrower than their title or a text they show: a title needs its width in
// its header's font and the header's margins (when the header shows), a cell text its width in the
// grid's font made bold (the widest a grid draws it) and two pixels either side. Each as its
// column, its widest text and the two widths; empty when every column shows its texts whole.
QStringList ClippedGridColumns(const QTableView &grid);
