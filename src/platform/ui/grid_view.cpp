/*
 * While the view is hidden, updateGeometries only marks the base layout as pending. The first show
 * or viewport paint runs it once.
 */
#include "platform/ui/grid_view.h"

#include <QEvent>

void TGridView::updateGeometries()
{
    if (isVisible())
        QTableView::updateGeometries();
    else
        geometriesPending_ = true;
}

void TGridView::CatchUpGeometries()
{
    if (!geometriesPending_)
        return;
    // The flag is cleared before the layout runs.
    geometriesPending_ = false;
    QTableView::updateGeometries();
}

bool TGridView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Paint)
        CatchUpGeometries();
    return QTableView::viewportEvent(event);
}

void TGridView::showEvent(QShowEvent *event)
{
    CatchUpGeometries();
    QTableView::showEvent(event);
}
