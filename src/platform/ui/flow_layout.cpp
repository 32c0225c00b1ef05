/*
 * Lays out the items in their list order. setGeometry places them and heightForWidth only
 * measures, and both go through Arrange, so the height reported for a width is the height the
 * placement uses.
 */
#include "platform/ui/flow_layout.h"

#include <QWidget>

#include <algorithm>

TFlowLayout::TFlowLayout(QWidget *parent, int spacing) : QLayout(parent), spacing_(spacing) {}

TFlowLayout::~TFlowLayout()
{
    // takeAt returns null once the list is empty, which ends the loop. Only the layout items are
    // deleted here.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void TFlowLayout::addItem(QLayoutItem *item)
{
    items_.append(item);
}

void TFlowLayout::insertWidget(int index, QWidget *widget)
{
    addChildWidget(widget);
    // The index is clamped, so a negative one inserts at the front and one past the end appends:
    // with 3 items, index 7 becomes 3.
    items_.insert(std::clamp(index, 0, int(items_.size())), new QWidgetItem(widget));
    invalidate();
}

int TFlowLayout::count() const
{
    return int(items_.size());
}

QLayoutItem *TFlowLayout::itemAt(int index) const
{
    // QList::value gives nullptr for an index outside the list.
    return items_.value(index);
}

QLayoutItem *TFlowLayout::takeAt(int index)
{
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

Qt::Orientations TFlowLayout::expandingDirections() const
{
    return {};
}

bool TFlowLayout::hasHeightForWidth() const
{
    return true;
}

int TFlowLayout::heightForWidth(int width) const
{
    // Only measures, from a rectangle at y 0, so the result is the height itself.
    return Arrange(QRect(0, 0, width, 0), false);
}

QSize TFlowLayout::minimumSize() const
{
    // As narrow as the widest item: every other one goes to a row of its own.
    QSize least;
    for (const QLayoutItem *item : items_)
        least = least.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return least + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize TFlowLayout::sizeHint() const
{
    // One row when there is room for it.
    int width = 0;
    int height = 0;
    for (const QLayoutItem *item : items_) {
        if (item->isEmpty())
            continue;
        width += item->sizeHint().width() + (width > 0 ? spacing_ : 0);
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void TFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

int TFlowLayout::Arrange(const QRect &rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    for (QLayoutItem *item : items_) {
        if (item->isEmpty())
            continue;
        const QSize size = item->sizeHint();
        // A row breaks only after its first item, so an item wider than the area still sits alone
        // on its own row rather than on an empty one. With area x 0 and width 100 (right() 99), an
        // item at x 60 of width 50 ends at 110 > 100 and wraps.
        if (x > area.x() && x + size.width() > area.right() + 1) {
            x = area.x();
            y += rowHeight + spacing_;
            rowHeight = 0;
        }
        if (place)
            item->setGeometry(QRect(QPoint(x, y), size.boundedTo(QSize(area.width(), size.height()))));
        x += size.width() + spacing_;
        rowHeight = std::max(rowHeight, size.height());
    }
    // Counts from the rectangle's top, so the top margin is included, then adds the bottom margin.
    // With margins 5, spacing 6 and two rows of 20: 31 + 20 + 5 = 56.
    return y + rowHeight - rect.y() + contentsMargins().bottom();
}
