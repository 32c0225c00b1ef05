#pragma once

#include <QStringList>

class QTableView;
class TColumnBands;

// The texts a grid cuts. Every cell of every shown row and column is painted as the grid paints
// it (owner drawing included), and each text it writes must lie within its cell: measured in the
// font it is written in, bold where the grid writes bold. A title in a shown header needs its
// width in the header's font and the header's margins. Each as its column, its text and how far
// it reaches against the width it has; empty when the grid shows every text whole.
QStringList ClippedGridColumns(const QTableView &grid);

// The captions of a row of labels over a grid's columns that are wider than the columns under
// them: a caption needs its width in the row's font and a header's margins either side.
QStringList ClippedBands(const TColumnBands &bands);
