/*
 * Draws a strip of header-styled captions above a QTableView, each caption spanning a run of the
 * grid's columns, and reports clicks on them. Nothing about placement is stored: every paint and
 * hit test recomputes each band's rectangle from the grid's current column positions through
 * BandRect and GridSpan. The constructor hooks the grid's header signals, its horizontal scroll
 * bar, and events on the grid and its viewport so that any geometry change repaints the strip.
 * SetBands, and font or style changes, send each captioned band's text width to the grid when the
 * grid is a TColumnRunsOwner, so the grid can widen those columns. A left press and release on the
 * same band emits BandClicked.
 */
#include "platform/ui/column_bands.h"

#include "platform/ui/column_fit.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>

TColumnBands::TColumnBands(QTableView *grid, QWidget *parent) : QWidget(parent), grid_(grid)
{
    // The height is fixed at sizeHint's single header-section height; only the width follows the
    // layout.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Repainting alone re-reads the column positions, so each signal below only needs to schedule
    // update().
    const auto follow = [this] { update(); };
    QHeaderView *columns = grid_->horizontalHeader();
    connect(columns, &QHeaderView::sectionResized, this, follow);
    connect(columns, &QHeaderView::sectionMoved, this, follow);
    connect(columns, &QHeaderView::sectionCountChanged, this, follow);
    connect(columns, &QHeaderView::geometriesChanged, this, follow);
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, follow);
    // These filters catch moves, resizes, font changes and layout requests of the grid and its
    // cell area, which shift the bands without any header signal.
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
}

void TColumnBands::SetBands(const QList<TBand> &bands)
{
    bands_ = bands;
    TellGridTheRuns();
    updateGeometry();
    update();
}

void TColumnBands::TellGridTheRuns()
{
    // Only a grid that also derives from TColumnRunsOwner takes runs; any other grid is left as it
    // is.
    auto *grid = dynamic_cast<TColumnRunsOwner *>(grid_);
    if (!grid)
        return;
    // A caption is drawn as a header's title, within the header's margins.
    const int margins = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    // Uncaptioned bands ask for no width. For example, a caption 60 px wide under a header margin
    // metric of 4 gives a run Width of 60 + 8 = 68.
    QList<TColumnRun> runs;
    for (const TBand &band : std::as_const(bands_))
        if (!band.Caption.isEmpty())
            runs.append(
                {band.FirstColumn, band.LastColumn, fontMetrics().horizontalAdvance(band.Caption) + margins});
    // Passing this as the row key replaces only this strip's earlier runs and leaves runs from
    // other caption rows alone.
    grid->SetColumnRuns(this, runs);
}

QRect TColumnBands::GridSpan() const
{
    const QWidget *cells = grid_->viewport();
    // The viewport's origin is mapped through global coordinates because the grid and this strip
    // need not share a parent.
    const QPoint left = mapFromGlobal(cells->mapToGlobal(QPoint(0, 0)));
    return QRect(left.x(), 0, cells->width(), height());
}

QRect TColumnBands::BandRect(int band) const
{
    const TBand &span = bands_.at(band);
    // A hidden first or last column gives no edge to anchor the band, so the band is neither drawn
    // nor hit.
    if (grid_->isColumnHidden(span.FirstColumn) || grid_->isColumnHidden(span.LastColumn))
        return {};
    // columnViewportPosition already accounts for horizontal scrolling, so a band scrolled left
    // can start at a negative offset. For example, a first column at viewport x 120 with the cells
    // 30 px in gives left 150.
    const int first = grid_->columnViewportPosition(span.FirstColumn);
    const int right = grid_->columnViewportPosition(span.LastColumn) + grid_->columnWidth(span.LastColumn);
    return QRect(GridSpan().left() + first, 0, right - first, height());
}

int TColumnBands::BandAt(const QPoint &at) const
{
    // Points left or right of the cell area match no band, even where an unclipped band rectangle
    // would reach there.
    if (!GridSpan().contains(at.x(), 0))
        return -1;
    for (int band = 0; band < int(bands_.size()); ++band)
        if (BandRect(band).contains(at))
            return band;
    return -1;
}

QSize TColumnBands::sizeHint() const
{
    QStyleOptionHeader option;
    option.initFrom(this);
    // When no band has a caption, "Ay" measures a height with both an ascender and a descender;
    // otherwise the last captioned band's text is measured.
    option.text = QStringLiteral("Ay");
    for (const TBand &band : bands_)
        if (!band.Caption.isEmpty())
            option.text = band.Caption;
    const QSize section = style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
    return QSize(grid_->sizeHint().width(), section.height());
}

QSize TColumnBands::minimumSizeHint() const
{
    // A zero width lets a layout squeeze the strip to any width while keeping its height.
    return QSize(0, sizeHint().height());
}

bool TColumnBands::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::FontChange:
    case QEvent::LayoutRequest:
        update();
        break;
    default:
        break;
    }
    // Watched events are only observed, never consumed, so the grid still handles them.
    return QWidget::eventFilter(watched, event);
}

void TColumnBands::changeEvent(QEvent *event)
{
    // Caption widths depend on both the font and the style's header margin, so either change
    // resends the runs and asks for a new height.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        TellGridTheRuns();
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

void TColumnBands::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionHeader empty;
    empty.initFrom(this);
    empty.rect = rect();
    // The background is drawn across the whole strip, including the part beside the row titles,
    // before any band is clipped.
    style()->drawControl(QStyle::CE_HeaderEmptyArea, &empty, &painter, this);
    // Bands scrolled partly out of the grid's cell area are cut where the cells are.
    painter.setClipRect(GridSpan());
    for (int band = 0; band < int(bands_.size()); ++band) {
        const QRect area = BandRect(band);
        if (area.isEmpty())
            continue;
        QStyleOptionHeader option;
        option.initFrom(this);
        option.rect = area;
        option.text = bands_.at(band).Caption;
        option.textAlignment = Qt::AlignCenter;
        option.position = QStyleOptionHeader::Middle;
        if (band == pressed_)
            option.state |= QStyle::State_Sunken;
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    }
}

void TColumnBands::mousePressEvent(QMouseEvent *event)
{
    // Any other button clears the pressed band, and so does a press outside every band.
    pressed_ = event->button() == Qt::LeftButton ? BandAt(event->position().toPoint()) : -1;
    update();
}

void TColumnBands::mouseReleaseEvent(QMouseEvent *event)
{
    // pressed_ is cleared before the signal is emitted. A drag from one band to another emits
    // nothing, because the release must land on the band that was pressed.
    const int band = pressed_;
    pressed_ = -1;
    update();
    if (band >= 0 && event->button() == Qt::LeftButton && BandAt(event->position().toPoint()) == band)
        emit BandClicked(band);
}
