/*
 * Implements TCanvas over an optional QPainter: each public drawing call does nothing without a
 * painter, while measuring still works through the chosen device, else the painter's, else the
 * screen. Text is drawn with its top at y over a brush fill of its box. The fitting calls build on
 * one another: WrapText splits a text into lines, FontFitting shrinks the type of one line, and
 * TextOutFitted adds an ellipsis when shrinking to the floor is not enough. penPos_ is shared by
 * the text calls, MoveTo and LineTo.
 */
#include "platform/ui/canvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

QColor ColorFromNumber(quint32 bgr)
{
    // Red comes from the low byte, green from the next and blue from the third; the top byte is
    // ignored. For example, 0x00FF8000 gives RGB(0, 128, 255).
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QFont TFont::ToQFont() const
{
    // Only whole point sizes pass between TFont and QFont, so any fraction is lost.
    QFont font(Name);
    font.setPointSize(Size);
    font.setBold(Style.Contains(fsBold));
    font.setItalic(Style.Contains(fsItalic));
    font.setUnderline(Style.Contains(fsUnderline));
    font.setStrikeOut(Style.Contains(fsStrikeOut));
    return font;
}

TFont TFont::FromQFont(const QFont &font, const QColor &color, int dotsPerInch)
{
    TFont result;
    result.Name = font.family();
    // A font sized in pixels reports a point size of -1, so its pixels are turned into points: 16
    // px at 96 dpi gives 16 * 72 / 96 = 12 points.
    result.Size =
        font.pointSize() > 0 ? font.pointSize() : int(std::lround(font.pixelSize() * 72.0 / dotsPerInch));
    if (font.bold())
        result.Style.Include(fsBold);
    if (font.italic())
        result.Style.Include(fsItalic);
    if (font.underline())
        result.Style.Include(fsUnderline);
    if (font.strikeOut())
        result.Style.Include(fsStrikeOut);
    result.Color = color;
    return result;
}

TCanvas::TCanvas(QPainter *painter, const QPaintDevice *device) : painter_(painter), device_(device) {}

QFontMetrics TCanvas::Metrics() const
{
    return Metrics(Font.ToQFont());
}

QFontMetrics TCanvas::Metrics(const QFont &font) const
{
    // Point sizes become pixels at the resolution of the device the text goes to.
    const QPaintDevice *device = device_ ? device_ : (painter_ ? painter_->device() : nullptr);
    return device ? QFontMetrics(font, device) : QFontMetrics(font);
}

void TCanvas::FillRect(const TRect &rect)
{
    // A clear brush leaves the background as it is, which is how text is written without a box
    // behind it.
    if (painter_ && Brush.Style == bsSolid)
        painter_->fillRect(rect.ToQRect(), Brush.Color);
}

void TCanvas::DrawText(int x, int y, const QString &text)
{
    DrawText(x, y, text, Font.ToQFont());
}

void TCanvas::DrawText(int x, int y, const QString &text, const QFont &font)
{
    painter_->setFont(font);
    painter_->setPen(Font.Color);
    // Qt places text by its baseline; adding the ascent puts the text's top at the y that callers
    // give.
    painter_->drawText(x, y + Metrics(font).ascent(), text);
}

void TCanvas::TextOut(int x, int y, const QString &text)
{
    if (!painter_)
        return;
    if (Font.Escapement != 0) {
        painter_->save();
        painter_->translate(x, y);
        // Qt turns positive angles clockwise on screen, hence the minus: an escapement of 900
        // becomes -90 degrees, which reads upwards.
        painter_->rotate(-Font.Escapement / 10.0);
        // After the translate and rotate, the box starts at the origin, so its far corner is
        // simply the text's width and height.
        FillRect({0, 0, TextWidth(text), TextHeight(text)});
        DrawText(0, 0, text);
        painter_->restore();
        return;
    }
    FillRect({x, y, x + TextWidth(text), y + TextHeight(text)});
    DrawText(x, y, text);
    // The pen moves to the text's right end on the same top line, where following text would
    // start.
    penPos_ = QPoint(x + TextWidth(text), y);
}

void TCanvas::TextRect(const TRect &rect, int x, int y, const QString &text)
{
    if (!painter_)
        return;
    FillRect(rect);
    painter_->save();
    // IntersectClip keeps any clip the painter already has, so the text stays within both; restore
    // drops the added clip again.
    painter_->setClipRect(rect.ToQRect(), Qt::IntersectClip);
    DrawText(x, y, text);
    painter_->restore();
}

void TCanvas::Draw(int x, int y, const QImage &image)
{
    if (painter_)
        painter_->drawImage(x, y, image);
}

int TCanvas::TextWidth(const QString &text) const
{
    return Metrics().horizontalAdvance(text);
}

int TCanvas::TextHeight(const QString &) const
{
    // The height is the font's line height, the same for every text, the empty one included.
    return Metrics().height();
}

QStringList TCanvas::WrapText(const QString &text, int width) const
{
    const QFontMetrics metrics = Metrics();
    QStringList lines;
    QString line;
    // Words keep the spaces before them, so a line that fits keeps its spacing as written.
    static const QRegularExpression word(QStringLiteral("\\s*\\S+"));
    for (QRegularExpressionMatchIterator words = word.globalMatch(text); words.hasNext();) {
        const QString next = words.next().captured();
        // The first word always goes onto an empty line, so a word wider than width still makes a
        // line of its own. At width 50, where "aa bb" measures 40 and "aa bb cc" 60, the text
        // gives "aa bb" and then "cc".
        if (line.isEmpty() || metrics.horizontalAdvance(line + next) <= width) {
            line += line.isEmpty() && !lines.isEmpty() ? next.trimmed() : next;
            continue;
        }
        lines.append(line);
        // A word that starts a new line loses the spaces before it.
        line = next.trimmed();
    }
    // An empty or all-blank text yields one empty line, so callers always get at least one line.
    if (!line.isEmpty() || lines.isEmpty())
        lines.append(line);
    return lines;
}

QFont TCanvas::FontFitting(const QString &text, int width, qreal smallestSize) const
{
    QFont font = Font.ToQFont();
    const int textWidth = Metrics(font).horizontalAdvance(text);
    // There is no shrinking when the text already fits, when the width is zero or negative, or
    // when the type is already at the floor.
    if (textWidth <= width || width <= 0 || font.pointSizeF() <= smallestSize)
        return font;
    // Widths follow the type size closely but not exactly: step down until the text fits.
    qreal size = std::max(smallestSize, font.pointSizeF() * width / textWidth);
    font.setPointSizeF(size);
    while (size > smallestSize && Metrics(font).horizontalAdvance(text) > width) {
        // Each further step cuts the size by 5 percent, and stops at the floor even if the text is
        // still too wide.
        size = std::max(smallestSize, size * 0.95);
        font.setPointSizeF(size);
    }
    return font;
}

int TCanvas::TextOutWithin(int x, int y, int width, int lineHeight, const QString &text, bool centred)
{
    for (const QString &line : WrapText(text, width)) {
        // The 1-point floor lets a line shrink that far, so a word too wide on its own is drawn
        // smaller.
        const QFont font = FontFitting(line, width, 1);
        const int lineWidth = Metrics(font).horizontalAdvance(line);
        // Centring uses the line's own width in its fitted font; integer halving puts an odd spare
        // pixel on the right.
        const int left = centred ? x + (width - lineWidth) / 2 : x;
        if (painter_) {
            FillRect({left, y, left + lineWidth, y + Metrics(font).height()});
            DrawText(left, y, line, font);
        }
        // The pen position moves even without a painter, so a measuring pass leaves it where
        // drawing would.
        penPos_ = QPoint(left + lineWidth, y);
        // Lines advance by lineHeight, not by the fitted font's height, which keeps the rows even
        // when a line was shrunk.
        y += lineHeight;
    }
    return y;
}

void TCanvas::TextOutFitted(int x, int y, int width, const QString &text, qreal smallestSize,
                            TAlignment alignment)
{
    QFont font = FontFitting(text, width, smallestSize);
    QString shown = text;
    if (Metrics(font).horizontalAdvance(shown) > width) {
        // As much of the beginning as fits together with the mark; the mark alone at the least,
        // set as small as a width narrower than the mark needs.
        const QString mark(QChar(0x2026));
        const QFontMetrics metrics = Metrics(font);
        qsizetype kept = text.size();
        // One character at a time is dropped from the end until the trimmed beginning plus the
        // mark fits; trimming avoids a blank before the mark.
        while (kept > 0 && metrics.horizontalAdvance(text.left(kept).trimmed() + mark) > width)
            --kept;
        shown = text.left(kept).trimmed() + mark;
        // The type shrinks further, down to 1 point, only when none of the text is kept and the
        // mark alone is still too wide.
        if (kept == 0 && metrics.horizontalAdvance(mark) > width)
            font = FontFitting(mark, width, 1);
    }
    const QFontMetrics metrics = Metrics(font);
    const int shownWidth = metrics.horizontalAdvance(shown);
    // Nothing is written where even the mark in the smallest type would pass the width.
    if (shownWidth > width)
        return;
    int left = x;
    // Right alignment puts the text's right end at x + width. Centring halves the spare width:
    // with width 100 and text 41 wide, left is x + 29.
    if (alignment == taRightJustify)
        left = x + width - shownWidth;
    else if (alignment == taCenter)
        left = x + (width - shownWidth) / 2;
    if (painter_) {
        FillRect({left, y, left + shownWidth, y + metrics.height()});
        DrawText(left, y, shown, font);
    }
    penPos_ = QPoint(left + shownWidth, y);
}

void TCanvas::MoveTo(int x, int y)
{
    penPos_ = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y)
{
    if (painter_) {
        painter_->setPen(QPen(Pen.Color, Pen.Width));
        // The line starts at the current pen position, which the text calls and MoveTo also set.
        painter_->drawLine(penPos_, QPoint(x, y));
    }
    penPos_ = QPoint(x, y);
}

void TCanvas::Rectangle(int left, int top, int right, int bottom)
{
    if (!painter_)
        return;
    painter_->setPen(QPen(Pen.Color, Pen.Width));
    painter_->setBrush(Brush.Style == bsSolid ? QBrush(Brush.Color) : QBrush(Qt::NoBrush));
    // With a pen, Qt draws a rectangle one pixel beyond its width and height, so the 1 taken off
    // keeps right and bottom outside: (0, 0, 10, 10) outlines pixels 0 to 9.
    painter_->drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}
