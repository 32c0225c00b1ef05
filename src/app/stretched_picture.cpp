/*
 * Paints a label with scaled contents by drawing its picture straight into the contents rectangle
 * with smooth filtering; a label with no picture or without scaling paints as any label does.
 */
#include "app/stretched_picture.h"

#include <QPaintEvent>
#include <QPainter>

TStretchedPicture::TStretchedPicture(QWidget *parent) : QLabel(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TStretchedPicture::paintEvent(QPaintEvent *event)
{
    const QPixmap picture = pixmap();
    const bool stretched = !picture.isNull() && hasScaledContents();
    {
        // Scoped so this painter ends before the label's own painting opens another on the same
        // widget.
        QPainter painter(this);
        // The background is filled only where the picture may leave pixels uncovered: transparent
        // pixels or a frame margin.
        if (!stretched || picture.hasAlphaChannel() || contentsRect() != rect())
            painter.fillRect(rect(), palette().window());
        if (stretched) {
            drawFrame(&painter);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawPixmap(contentsRect(), picture);
            return;
        }
    }
    QLabel::paintEvent(event);
}
