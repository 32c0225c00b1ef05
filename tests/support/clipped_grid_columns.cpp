#include "support/clipped_grid_columns.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>

QStringList ClippedGridColumns(const QTableView &grid)
{
    QStringList clipped;
    const QAbstractItemModel *model = grid.model();
    if (!model)
        return clipped;
    const QHeaderView *header = grid.horizontalHeader();
    const int headerMargins = 2 * grid.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    QFont bold = grid.font();
    bold.setBold(true);
    const QFontMetrics cells(bold);
    for (int col = 0; col < model->columnCount(); ++col) {
        if (grid.isColumnHidden(col))
            continue;
        QString widest;
        int needed = 0;
        if (!header->isHidden()) {
            widest = model->headerData(col, Qt::Horizontal).toString();
            needed = header->fontMetrics().horizontalAdvance(widest) + headerMargins;
        }
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString text = model->index(row, col).data().toString();
            if (cells.horizontalAdvance(text) + 4 > needed) {
                needed = cells.horizontalAdvance(text) + 4;
                widest = text;
            }
        }
        if (grid.columnWidth(col) < needed)
            clipped.append(QStringLiteral("column %1 \"%2\" %3<%4")
                               .arg(col)
                               .arg(widest)
                               .arg(grid.columnWidth(col))
                               .arg(needed));
    }
    return clipped;
}
