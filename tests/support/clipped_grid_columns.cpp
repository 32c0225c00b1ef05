/*
 * Finds the texts a table grid would show cut. ClippedGridColumns paints each shown cell through
 * the grid's own delegate onto TCellSurface. That surface is an off-screen device with the cell's
 * size and the grid's resolution, and its TTextRecorder engine draws nothing but records each
 * written text with its horizontal reach. CutTexts then compares those reaches with the cell's
 * width. Header titles, and the band captions in ClippedBands, are measured with font metrics
 * against their widths instead of painted. One surface is made per grid and reused, so each
 * CutTexts call clears the recorder and resizes the surface before painting.
 */
#include "support/clipped_grid_columns.h"

#include "platform/ui/column_bands.h"

#include <QAbstractItemDelegate>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <cmath>

namespace {

// A text as a painter wrote it: its font, and from where to where it reaches across the device,
// in its pixels (a text written upright reaches across as far as its line is high).
struct TWrittenText
{
    QString text;
    QFont font;
    // These are device pixels from the surface's left edge, which is the cell's left edge because
    // the cell is painted at 0,0.
    qreal left = 0;
    qreal right = 0;
};

// A paint engine that draws nothing and keeps every text written through it.
class TTextRecorder : public QPaintEngine
{
public:
    TTextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}

    QList<TWrittenText> written;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF &at, const QTextItem &item) override
    {
        // The metrics are taken against the paint device, so the text measures at the grid's
        // resolution.
        const QFontMetricsF metrics(item.font(), paintDevice());
        // The point at is on the baseline, an ascent below the line's top, so the box runs from
        // there for the text's advance and the font's height. Mapping it through the painter's
        // transform gives its reach across the device, so a text turned a quarter turn reaches
        // only as wide as its line is high.
        const QRectF line(at.x(), at.y() - metrics.ascent(), metrics.horizontalAdvance(item.text()),
                          metrics.height());
        const QRectF across = state->transform().mapRect(line);
        written.append({item.text(), item.font(), across.left(), across.right()});
    }

    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
    void drawRects(const QRect *, int) override {}
    void drawRects(const QRectF *, int) override {}
    void drawLines(const QLine *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawEllipse(const QRectF &) override {}
    void drawEllipse(const QRect &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPoints(const QPointF *, int) override {}
    void drawPoints(const QPoint *, int) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
};

// A surface of one cell's size with the resolution of the grid, so that texts measure as on
// screen.
class TCellSurface : public QPaintDevice
{
public:
    explicit TCellSurface(const QWidget &grid) : grid_(grid) {}

    void SetSize(const QSize &size) { size_ = size; }
    TTextRecorder &Recorder() const { return recorder_; }
    // Every painter on this surface writes to the one recorder, which is mutable because
    // paintEngine is const.
    QPaintEngine *paintEngine() const override { return &recorder_; }

protected:
    // Sizes come from the cell and resolutions from the grid, so fonts measure as on the grid; the
    // pixel ratio is fixed at 1.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            return int(size_.width() * 25.4 / grid_.logicalDpiX());
        case PdmHeightMM:
            return int(size_.height() * 25.4 / grid_.logicalDpiY());
        case PdmNumColors:
            return 1 << 24;
        case PdmDepth:
            return 32;
        case PdmDpiX:
            return grid_.logicalDpiX();
        case PdmDpiY:
            return grid_.logicalDpiY();
        case PdmPhysicalDpiX:
            return grid_.physicalDpiX();
        case PdmPhysicalDpiY:
            return grid_.physicalDpiY();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    const QWidget &grid_;
    QSize size_;
    mutable TTextRecorder recorder_;
};

const QString kEllipsis = QStringLiteral("…");

// Where each text the cell's painting writes ends, against the cell's width: the texts that start
// before the cell's left edge or end beyond its right one, and those the painting shortened with
// an ellipsis.
QStringList CutTexts(const QTableView &grid, TCellSurface &surface, const QModelIndex &index,
                     const QRect &cell)
{
    TTextRecorder &recorder = surface.Recorder();
    recorder.written.clear();
    surface.SetSize(cell.size());
    {
        QPainter painter(&surface);
        QStyleOptionViewItem option;
        option.initFrom(&grid);
        option.rect = cell;
        grid.itemDelegateForIndex(index)->paint(&painter, option, index);
    }
    QStringList cut;
    const QString shown = index.data().toString();
    for (const TWrittenText &text : std::as_const(recorder.written)) {
        // The 0.01 tolerances absorb rounding noise. A text ending at 80.004 gives ceil(79.994) =
        // 80 and fits a cell 80 wide, while one ending at 80.5 gives 81 and is reported.
        const int right = int(std::ceil(text.right - 0.01));
        // An ellipsis counts as shortening only when the model's own text has none, so a value
        // that itself contains one is not reported.
        const bool shortened = text.text.contains(kEllipsis) && !shown.contains(kEllipsis);
        if (text.left < -0.01 || right > cell.width() || shortened)
            cut.append(QStringLiteral("column %1 \"%2\"%3 spans %4..%5 of %6")
                           .arg(index.column())
                           .arg(text.text, text.font.bold() ? QStringLiteral(" bold") : QString())
                           .arg(std::floor(text.left))
                           .arg(right)
                           .arg(cell.width()));
    }
    return cut;
}

} // namespace

QStringList ClippedGridColumns(const QTableView &grid)
{
    // This caps the cells painted over the whole grid, not per column. Once it is reached, later
    // columns still get their titles checked but no cells. Hidden rows count too, since the loop's
    // increment also runs on continue.
    constexpr int kMostCells = 20000;
    // A grid measures the texts written into it once the events waiting now are handled.
    QCoreApplication::sendPostedEvents(const_cast<QTableView *>(&grid), QEvent::MetaCall);
    QStringList clipped;
    const QAbstractItemModel *model = grid.model();
    // Without a model there is nothing to paint, and the list is empty.
    if (!model)
        return clipped;
    const QHeaderView *header = grid.horizontalHeader();
    // The header margin is applied on both sides of a title.
    const int headerMargins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // When the grid is shown, one pixel of each column width and row height is the grid line, so a
    // column 100 wide gives a cell 99 wide.
    const int gridLine = grid.showGrid() ? 1 : 0;
    TCellSurface surface(grid);
    int cells = 0;
    for (int col = 0; col < model->columnCount(); ++col) {
        if (grid.isColumnHidden(col))
            continue;
        if (!header->isHidden()) {
            const QString title = model->headerData(col, Qt::Horizontal).toString();
            const int needed = header->fontMetrics().horizontalAdvance(title) + headerMargins;
            if (grid.columnWidth(col) < needed)
                clipped.append(QStringLiteral("column %1 title \"%2\" needs %3 of %4")
                                   .arg(col)
                                   .arg(title)
                                   .arg(needed)
                                   .arg(grid.columnWidth(col)));
        }
        for (int row = 0; row < model->rowCount() && cells < kMostCells; ++row, ++cells) {
            if (grid.isRowHidden(row))
                continue;
            const QRect cell(0, 0, grid.columnWidth(col) - gridLine, grid.rowHeight(row) - gridLine);
            // The messages name the column but not the row, so the same text cut in several rows
            // is reported once.
            for (const QString &text : CutTexts(grid, surface, model->index(row, col), cell))
                if (!clipped.contains(text))
                    clipped.append(text);
        }
    }
    return clipped;
}

QStringList ClippedBands(const TColumnBands &bands)
{
    QStringList clipped;
    const int margins = 2 * bands.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &bands);
    for (int band = 0; band < bands.Bands().size(); ++band) {
        const QString caption = bands.Bands().at(band).Caption;
        const QRect area = bands.BandRect(band);
        // A band without a caption, or with an empty rect, has nothing to measure.
        if (caption.isEmpty() || area.isEmpty())
            continue;
        const int needed = bands.fontMetrics().horizontalAdvance(caption) + margins;
        if (area.width() < needed)
            clipped.append(
                QStringLiteral("band \"%1\" needs %2 of %3").arg(caption).arg(needed).arg(area.width()));
    }
    return clipped;
}
