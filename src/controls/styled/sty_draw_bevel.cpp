/*
 * Paints rectangular bevels, bands and drop shadows by drawing nested one-pixel rings. DrawBand is
 * the shared loop: it draws one ring per line of width and shrinks the caller's rect each time.
 * DrawBevelEdge, DrawBevelBorder and DrawFrames all leave rect as the area inside what they drew,
 * so callers can chain them.
 */
#include "controls/styled/sty_draw_bevel.h"

#include <QPainter>

namespace tav::styled {
namespace {

// One line of pixels along each side; the colour of the bottom and right wins at the corners
// where the two meet, as the diagonal of two filled halves would.
void DrawBevelLines(QPainter &painter, const QRect &rect, const QColor &topLeft, const QColor &bottomRight)
{
    // An empty or inverted rect paints nothing.
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), topLeft);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), topLeft);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
    // The first pixel of the bottom and right lines belongs to the top-left side.
    painter.fillRect(QRect(rect.left(), rect.bottom(), 1, 1), topLeft);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, 1), topLeft);
}

// Each pass draws one ring and then moves every side in by one pixel. A width of 2 on (0,0,10,10)
// leaves rect at (2,2,6,6). A width of 0 or less draws nothing and leaves rect as it is.
void DrawBand(QPainter &painter, QRect &rect, int width, const QColor &topLeft, const QColor &bottomRight)
{
    for (int line = 0; line < width; ++line) {
        DrawBevelLines(painter, rect, topLeft, bottomRight);
        rect.adjust(1, 1, -1, -1);
    }
}

void FrameOnce(QPainter &painter, const QRect &rect, const QColor &color)
{
    DrawBevelLines(painter, rect, color, color);
}

} // namespace

// The light and shadow colours swap between the lowered and raised styles. Every style that draws
// also shrinks rect.
void DrawBevelEdge(QPainter &painter, QRect &rect, TStyBevelStyle style, int width, const QColor &light,
                   const QColor &shadow)
{
    switch (style) {
    // These two styles paint nothing and leave rect unchanged.
    case bvNone:
    case bvShadow:
        break;
    case bvLowered:
        DrawBand(painter, rect, width, shadow, light);
        break;
    case bvRaised:
        DrawBand(painter, rect, width, light, shadow);
        break;
    case bvFrameLowered:
    case bvFrameRaised: {
        // Two frames of the width, the second one pixel further right and down.
        const QColor &first = style == bvFrameLowered ? light : shadow;
        const QColor &second = style == bvFrameLowered ? shadow : light;
        // The ring shifted right and down is painted first, and the other ring then draws over it
        // wherever they overlap.
        QRect lower = rect.adjusted(1, 1, 0, 0);
        QRect upper = rect.adjusted(0, 0, -1, -1);
        for (int line = 0; line < width; ++line) {
            FrameOnce(painter, lower, first);
            FrameOnce(painter, upper, second);
            lower.adjust(1, 1, -1, -1);
            upper.adjust(1, 1, -1, -1);
        }
        // The inset is one more than width because the two rings together span width+1 pixels.
        // Width 1 on a 10×10 rect leaves (2,2,6,6).
        rect.adjust(width + 1, width + 1, -(width + 1), -(width + 1));
        break;
    }
    // Both sides use the shadow colour, which gives a flat single-colour band.
    case bvNormal:
        DrawBand(painter, rect, width, shadow, shadow);
        break;
    }
}

void DrawBevelBorder(QPainter &painter, QRect &rect, const QColor &frameColor, int frameWidth,
                     const QColor &shadowColor, int shadowWidth, const QColor &fillColor, bool suppressFill)
{
    // The shadow strips run along the right and bottom edges, starting shadowWidth in from the top
    // and left. With rect (0,0,100,50) and width 4, the strips are (96,4,4,46) and (4,46,96,4).
    if (shadowWidth > 0) {
        const QRect right(rect.right() - shadowWidth + 1, rect.top() + shadowWidth, shadowWidth,
                          rect.height() - shadowWidth);
        const QRect bottom(rect.left() + shadowWidth, rect.bottom() - shadowWidth + 1,
                           rect.width() - shadowWidth, shadowWidth);
        // The two corner squares the strips leave out, at the top-right and bottom-left, get
        // fillColor unless suppressFill is set.
        if (!suppressFill) {
            painter.fillRect(QRect(right.left(), rect.top(), shadowWidth, shadowWidth), fillColor);
            painter.fillRect(QRect(rect.left(), bottom.top(), shadowWidth, shadowWidth), fillColor);
        }
        painter.fillRect(right, shadowColor);
        painter.fillRect(bottom, shadowColor);
        // The frame is then drawn inside the area that is left after the shadow.
        rect.adjust(0, 0, -shadowWidth, -shadowWidth);
    }
    // suppressFill is not passed on, so the frame itself is always painted here.
    DrawFrames(painter, rect, frameColor, frameWidth, false);
}

// With suppressFill nothing is painted, but rect shrinks by width exactly as it would when
// painted, so the layout does not depend on it.
void DrawFrames(QPainter &painter, QRect &rect, const QColor &color, int width, bool suppressFill)
{
    if (suppressFill) {
        rect.adjust(width, width, -width, -width);
        return;
    }
    DrawBand(painter, rect, width, color, color);
}

} // namespace tav::styled
