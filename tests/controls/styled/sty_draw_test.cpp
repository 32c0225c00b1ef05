/*
 * Checks the styled drawing routines by painting onto white RGB32 images and comparing single
 * pixels, ink bounds or whole images with what is expected. Blank and Drawn make a white canvas
 * and run a painting callback on it, Role reads an opaque colour from the application palette, and
 * Ink and InkIn find where non-white pixels fall. Several tests build the expected picture by
 * drawing the same text plainly, once for each shifted copy and colour, and require the styled
 * drawing to match it exactly. Borders are checked both by the pixels they paint and by how far
 * they shrink the rectangle passed in.
 */
#include "controls/styled/sty_captions.h"
#include "controls/styled/sty_draw.h"
#include "controls/styled/sty_draw_fill.h"
#include "controls/styled/sty_draw_glyph.h"
#include "controls/styled/sty_draw_text.h"
#include "controls/styled/sty_gradient.h"
#include "controls/styled/sty_layout.h"
#include "platform/ui/canvas.h"
#include "sty_style_guard.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

using namespace tav::styled;

namespace {

// Every helper here treats white as empty canvas, so anything drawn counts as ink only if it
// differs from clWhite.
QImage Blank(int width, int height)
{
    // RGB32 carries no alpha, so every pixel read back is opaque and compares directly with the
    // opaque colours the tests expect.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(clWhite);
    return image;
}

// The painter is a local of this function, so painting ends when it goes out of scope at the end
// of the call, and the callback must not keep it.
QImage Drawn(int width, int height, const std::function<void(QPainter &)> &draw)
{
    QImage image = Blank(width, height);
    QPainter painter(&image);
    draw(painter);
    return image;
}

QColor Role(QPalette::ColorRole role)
{
    // Going through rgb() and fromRgb drops the alpha, so the result equals what pixelColor
    // returns for an opaque RGB32 pixel.
    return QColor::fromRgb(QGuiApplication::palette().color(QPalette::Active, role).rgb());
}

// The smallest rectangle holding every pixel that is not white.
QRect Ink(const QImage &image)
{
    // A null QRect united with a 1×1 rect becomes that rect, so an all-white image yields an empty
    // result, which the tests check with isEmpty.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != clWhite)
                ink = ink.united(QRect(x, y, 1, 1));
    return ink;
}

// Both loops include the right and bottom edges of rect, so rect must lie inside the image; a 3×2
// rect counts 6 pixels.
int InkIn(const QImage &image, const QRect &rect)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += image.pixelColor(x, y) != clWhite;
    return count;
}

// Short text with one letter rising above the baseline and one hanging below it.
const QString sample = QStringLiteral("Wg");

// The test expects lsFrameInset to paint two one-pixel rings, the outer dark at top and left and
// light at bottom and right, the inner the other way round, and to shrink the rect by 2 on each
// side, so 20×20 at the origin becomes (2, 2) 16×16.
TEST(StyDraw, FrameInsetIsOneEtchedEdgeTwoPixelsWide)
{
    QRect rect(0, 0, 20, 20);
    const QImage image = Drawn(
        20, 20, [&](QPainter &painter) { EXPECT_TRUE(DrawStandardBorder(painter, rect, lsFrameInset)); });
    EXPECT_EQ(rect, QRect(2, 2, 16, 16));
    const QColor light = Role(QPalette::Light), dark = Role(QPalette::Dark);
    EXPECT_EQ(image.pixelColor(10, 0), dark) << "sunken outer line, top";
    EXPECT_EQ(image.pixelColor(0, 10), dark);
    EXPECT_EQ(image.pixelColor(10, 19), light) << "sunken outer line, bottom";
    EXPECT_EQ(image.pixelColor(19, 10), light);
    EXPECT_EQ(image.pixelColor(10, 1), light) << "raised inner line, top";
    EXPECT_EQ(image.pixelColor(10, 18), dark) << "raised inner line, bottom";
    EXPECT_EQ(image.pixelColor(10, 10), clWhite) << "the inside is left alone";
}

TEST(StyDraw, EachBorderShrinksByTheLinesItDraws)
{
    // Left and top, right and bottom: the speed-button borders draw their inner line on two sides.
    const std::tuple<TStyBorderStyle, int, int> cases[] = {
        {lsNone, 0, 0},          {lsSingle, 1, 0},       {lsLowered, 2, 2},      {lsRaised, 2, 2},
        {lsRaisedspb, 1, 2},     {lsLoweredspb, 2, 1},   {lsRaisedExt, 2, 2},    {lsLoweredExt, 2, 2},
        {lsFrameInset, 2, 2},    {lsFrameOffset, 2, 2},  {lsWindowBorder, 2, 2}, {lsSingleRaised, 1, 1},
        {lsSingleLowered, 1, 1}, {lsDoubleRaised, 2, 2}, {lsDoubleLowered, 2, 2}};
    // Each tuple is the style, its inset on the left and top, and its inset on the right and
    // bottom; lsRaisedspb, for example, must leave the rect from (1, 1) to (27, 27).
    for (const auto &[border, leading, trailing] : cases) {
        QRect rect(0, 0, 30, 30);
        // A structured binding cannot be captured by a lambda before C++20, so the style is copied
        // into an ordinary variable first.
        const TStyBorderStyle drawn = border;
        Drawn(30, 30, [&](QPainter &painter) { DrawStandardBorder(painter, rect, drawn); });
        EXPECT_EQ(rect.topLeft(), QPoint(leading, leading)) << border;
        // A 30-wide QRect at 0 has its bottom-right at 29, so the trailing inset is subtracted
        // from 29; the reported width must be the larger of the two insets.
        EXPECT_EQ(rect.bottomRight(), QPoint(29 - trailing, 29 - trailing)) << border;
        EXPECT_EQ(StandardBorderWidth(border), std::max(leading, trailing)) << border;
    }
}

// With the Windows style there are no themes, so the Win40, WinXP and auto-detect looks must draw
// the same pixels and leave the same face rect; with Fusion themes are on and WinXP must draw
// differently from Win40.
TEST(StyDraw, ThemedButtonUnderTheClassicStyleIsTheClassicButton)
{
    TStyleGuard guard;
    TStyleGuard::Use(QStringLiteral("Windows"));
    ASSERT_FALSE(GetUseThemes());
    for (int state : {dsNormal, dsDisabled, dsHot, dsLatched, dsPressed})
        for (unsigned flags : {0u, bfActive, bfMouseOver | bfFocused}) {
            QRect classic(0, 0, 60, 24), themed = classic, automatic = classic;
            const auto face = [&](TStyUserButtonStyle look, QRect &rect) {
                return Drawn(60, 24, [&](QPainter &painter) {
                    // The third argument is true exactly when the state is dsHot, so that flag
                    // always agrees with the state being drawn.
                    DrawButtonFace(nullptr, painter, state == dsHot, clSilver, flags, state, look, rect);
                });
            };
            const QImage win40 = face(ubsWin40, classic);
            EXPECT_EQ(face(ubsWinXP, themed), win40) << state << " " << flags;
            EXPECT_EQ(face(ubsAutoDetect, automatic), win40) << state << " " << flags;
            EXPECT_EQ(themed, classic);
            // This assumes that among the tested states only dsLatched and dsPressed have values
            // at or after dsLatched.
            const bool down = state >= dsLatched;
            // An up button with bfActive or bfFocused gets a one-pixel default frame; e.g.
            // dsNormal with bfMouseOver | bfFocused expects the face rect (4, 4) 52×16, and
            // dsPressed with no flags expects (3, 3) 54×18 moved down-right to (4, 4).
            const int frame = !down && (flags & (bfActive | bfFocused)) ? 1 : 0;
            EXPECT_EQ(classic, QRect(0, 0, 60, 24)
                                   .adjusted(frame + 3, frame + 3, -frame - 3, -frame - 3)
                                   .translated(down ? 1 : 0, down ? 1 : 0))
                << "the face within the default frame, less 3, shifted when down";
        }

    TStyleGuard::Use(QStringLiteral("Fusion"));
    ASSERT_TRUE(GetUseThemes());
    QRect classic(0, 0, 60, 24), themed = classic;
    const QImage win40 = Drawn(60, 24, [&](QPainter &painter) {
        DrawButtonFace(nullptr, painter, false, clSilver, 0, dsNormal, ubsWin40, classic);
    });
    const QImage xp = Drawn(60, 24, [&](QPainter &painter) {
        DrawButtonFace(nullptr, painter, false, clSilver, 0, dsNormal, ubsWinXP, themed);
    });
    EXPECT_NE(xp, win40) << "with themes the style draws the push button";
}

// The text drawn plainly in each colour at each offset, in order, is what the style draws.
TEST(StyDraw, ThreeDTextDrawsItsCopiesAtTheirOffsetsAndColours)
{
    const QColor text = clBlack, light = clYellow, shadow = clBlue;
    // The light copy is offset by 1 and the shadow copy by 2, so each case's offsets can be traced
    // back to these depths.
    TSty3DCaption caption;
    caption.SetLightColor(light);
    caption.SetShadowColor(shadow);
    caption.SetLightDepth(1);
    caption.SetShadowDepth(2);
    struct Case
    {
        TStyThreeDStyle style;
        std::vector<std::pair<QPoint, QColor>> copies;
    };
    // Combined styles add the depths: tdSunkenShadow puts the light copy at 1 + 2 = 3 and the text
    // at 2. tdPColorRaised draws its face in the brush colour red, and tdExtrudeEnh starts with a
    // mid-grey copy.
    const Case cases[] = {
        {tdNone, {{{0, 0}, text}}},
        {tdSunken, {{{1, 1}, light}, {{0, 0}, text}}},
        {tdRaised, {{{0, 0}, light}, {{1, 1}, text}}},
        {tdShadow, {{{2, 2}, shadow}, {{0, 0}, text}}},
        {tdSunkenShadow, {{{0, 0}, shadow}, {{3, 3}, light}, {{2, 2}, text}}},
        {tdRaisedShadow, {{{3, 3}, shadow}, {{0, 0}, light}, {{1, 1}, text}}},
        {tdPColorRaised, {{{3, 3}, shadow}, {{0, 0}, light}, {{1, 1}, clRed}}},
        {tdExtrude, {{{0, 0}, shadow}, {{1, 1}, shadow}, {{2, 2}, text}}},
        {tdExtrudeEnh, {{{0, 0}, QColor(128, 128, 128)}, {{1, 1}, shadow}, {{2, 2}, text}}},
    };
    // With default settings the plain caption is expected to draw one copy of the text at the rect
    // in the current pen colour.
    TSty3DCaption plain;
    for (const Case &c : cases) {
        caption.SetStyle(c.style);
        const QImage styled = Drawn(80, 60, [&](QPainter &painter) {
            painter.setPen(text);
            // The red brush shows only in the tdPColorRaised case, where the face copy takes the
            // brush instead of the pen.
            painter.setBrush(clRed);
            QRect rect(5, 5, 70, 50);
            Draw3DText(painter, sample, caption, nullptr, tsEnabled, DT_LEFT, rect);
        });
        const QImage expected = Drawn(80, 60, [&](QPainter &painter) {
            for (const auto &[offset, color] : c.copies) {
                painter.setPen(color);
                QRect rect = QRect(5, 5, 70, 50).translated(offset);
                Draw3DText(painter, sample, plain, nullptr, tsEnabled, DT_LEFT, rect);
            }
        });
        // If both images stayed blank they would match without proving anything, so drawn ink is
        // required first.
        ASSERT_FALSE(Ink(expected).isEmpty()) << "the text was drawn";
        EXPECT_EQ(styled, expected) << c.style;
    }
}

// Extrusion with depth 3 is expected to draw blue copies at start, start + step and start +
// 2·step, then the black text at start + 3·step; toBottomLeft gives copies at (0, 4), (1, 3) and
// (2, 2) and the text at (3, 1).
TEST(StyDraw, ExtrusionStartsAtTheCornerOfItsOrientation)
{
    TSty3DCaption caption;
    caption.SetStyle(tdExtrude);
    caption.SetShadowDepth(3);
    caption.SetShadowColor(clBlue);
    const std::pair<TStyThreeDOrientation, std::pair<QPoint, QPoint>> cases[] = {
        {toTopLeft, {{0, 0}, {1, 1}}},
        {toBottomLeft, {{0, 4}, {1, -1}}},
        {toBottomRight, {{4, 4}, {-1, -1}}},
        {toTopRight, {{4, 0}, {-1, 1}}},
    };
    TSty3DCaption plain;
    for (const auto &[orientation, path] : cases) {
        caption.SetOrientation(orientation);
        const QPoint start = path.first;
        const QPoint step = path.second;
        const QImage styled = Drawn(80, 60, [&](QPainter &painter) {
            QRect rect(5, 5, 70, 50);
            Draw3DText(painter, sample, caption, nullptr, tsEnabled, DT_LEFT, rect);
        });
        const QImage expected = Drawn(80, 60, [&](QPainter &painter) {
            for (int i = 0; i <= 3; ++i) {
                painter.setPen(i < 3 ? clBlue : clBlack);
                QRect rect = QRect(5, 5, 70, 50).translated(start + step * i);
                Draw3DText(painter, sample, plain, nullptr, tsEnabled, DT_LEFT, rect);
            }
        });
        EXPECT_EQ(styled, expected) << orientation;
    }
}

// State 0 has no tsEnabled; with dsNone it must draw exactly like the enabled text, and with
// dsStandard it must draw differently while keeping the same ink bounding box.
TEST(StyDraw, DisabledTextKeepsItsColoursOnlyWithoutADisabledStyle)
{
    TSty3DCaption caption;
    caption.SetStyle(tdRaised);
    caption.SetLightColor(clYellow);
    const auto draw = [&](unsigned state) {
        return Drawn(80, 40, [&](QPainter &painter) {
            painter.setPen(clRed);
            QRect rect(2, 2, 76, 36);
            Draw3DText(painter, sample, caption, nullptr, state, DT_LEFT, rect);
        });
    };
    const QImage enabled = draw(tsEnabled);
    caption.SetDisabledStyle(dsNone);
    EXPECT_EQ(draw(0), enabled);
    caption.SetDisabledStyle(dsStandard);
    EXPECT_NE(draw(0), enabled);
    EXPECT_EQ(Ink(draw(0)), Ink(enabled)) << "grey text in the same places";
}

// At 90 degrees the text must run upward: both the ink and the measured extent are taller than
// wide, the ink starts at or right of the rect's left edge, and it ends within the measured height
// below the rect's top.
TEST(StyDraw, AQuarterTurnDrawsUpwardFromTheBottomLeft)
{
    TStyFxCaption fx;
    fx.SetAngle(90);
    const QString text = QStringLiteral("W......");
    const QImage image = Drawn(120, 200, [&](QPainter &painter) {
        QRect rect(10, 10, 100, 180);
        Draw3DText(painter, text, fx, nullptr, tsEnabled, DT_LEFT, rect);
    });
    const QRect ink = Ink(image);
    const QSize extent = MeasureText(text, &fx, QFont(), DT_LEFT);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.height(), ink.width());
    EXPECT_GT(extent.height(), extent.width()) << "measured turned";
    EXPECT_GE(ink.left(), 10);
    EXPECT_LE(ink.bottom(), 10 + extent.height());
    // The W has far more ink than any dot, so the bottom third must hold more than twice the ink
    // of the top third when the W is at the bottom.
    const int third = ink.height() / 3;
    const QRect top(ink.left(), ink.top(), ink.width(), third);
    const QRect bottom(ink.left(), ink.bottom() - third + 1, ink.width(), third);
    EXPECT_GT(InkIn(image, bottom), 2 * InkIn(image, top)) << "the W, the first letter, is at the bottom";
}

// The default layout is expected to put the glyph first and the text 2 + 1 pixels after it, both
// centred in the taller of the two; with text 20 high the glyph sits at y 2 and the text at (19,
// 1).
TEST(StyDraw, TextRightOfTheGlyphAfterTheSpacing)
{
    QImage strip(32, 16, QImage::Format_RGB32);
    strip.fill(clRed);
    // The source rect picks the right 16×16 half of the 32-wide red strip.
    const TStyGlyphSource glyph{&strip, nullptr, QRect(16, 0, 16, 16)};
    TStyGlyphTextLayout layout;
    TStyFxCaption fx;
    TStyGlyphTextBoxes boxes;
    const QImage image = Drawn(200, 60, [&](QPainter &painter) {
        boxes = DrawGlyphAndText(painter, QRect(0, 0, 200, 60), &glyph, sample, layout, fx, tsEnabled, 0);
    });
    const QSize text = MeasureText(sample, &fx, QFont(), DT_EXPANDTABS);
    const int height = std::max(16, text.height());
    EXPECT_EQ(boxes.glyph, QRect(0, (height - 16) / 2, 16, 16));
    EXPECT_EQ(boxes.text, QRect(QPoint(16 + 2 + 1, (height - text.height()) / 2 + 1), text));
    EXPECT_EQ(boxes.bounds, boxes.glyph.united(boxes.text));
    EXPECT_EQ(image.pixelColor(boxes.glyph.center()), clRed);
    EXPECT_TRUE(Ink(image).contains(boxes.text.adjusted(2, 2, -2, -2).center()));

    // Text above the glyph stacks text, a 2-pixel gap and the glyph, centres the block and moves
    // it right by OffsetX; with text 20 high the block is 38 high and the glyph lands at (97, 33).
    TStyButtonLayout centred;
    centred.SetAlignText2Glyph(taTop);
    centred.SetOffsetX(5);
    QImage scratch = Blank(200, 60);
    QPainter painter(&scratch);
    // gdLayoutOnly must return the boxes without painting, which the blank scratch image then
    // confirms.
    boxes = DrawGlyphAndText(painter, QRect(0, 0, 200, 60), &glyph, sample, centred, fx, tsEnabled, 0,
                             gdLayoutOnly);
    const int blockHeight = text.height() + 2 + 16;
    EXPECT_EQ(boxes.glyph.topLeft(), QPoint((200 - 16) / 2 + 5, (60 - blockHeight) / 2 + text.height() + 2));
    EXPECT_EQ(scratch, Blank(200, 60)) << "layout only draws nothing";
}

// Black in the mask keeps the image's pixel, white in the mask keeps what was already on the
// target.
TEST(StyDraw, MaskedGlyphLeavesTheBackgroundWhereTheMaskIsWhite)
{
    QImage image(2, 1, QImage::Format_RGB32), mask(2, 1, QImage::Format_RGB32);
    image.setPixelColor(0, 0, clRed);
    image.setPixelColor(1, 0, clBlack);
    mask.setPixelColor(0, 0, clBlack);
    mask.setPixelColor(1, 0, clWhite);
    QImage target(2, 1, QImage::Format_RGB32);
    target.fill(clLime);
    QPainter painter(&target);
    DrawMaskedImage(painter, QRect(0, 0, 2, 1), image, mask, QRect(0, 0, 2, 1));
    // Painting is ended before the target's pixels are read.
    painter.end();
    EXPECT_EQ(target.pixelColor(0, 0), clRed);
    EXPECT_EQ(target.pixelColor(1, 0), clLime);
}

// Red must be at the top row and blue at the bottom row, with row 16 of 32 holding the gradient's
// colour 8; gstHorizontal then runs the same colours from left to right.
TEST(StyDraw, VerticalGradientRunsFromColourToEndColourTopToBottom)
{
    TStyGradient gradient;
    gradient.SetColor(clRed);
    gradient.SetEndColor(clBlue);
    const QImage image =
        Drawn(10, 32, [&](QPainter &painter) { FillGradient(painter, QRect(0, 0, 10, 32), gradient); });
    EXPECT_EQ(image.pixelColor(5, 0), clRed);
    EXPECT_EQ(image.pixelColor(5, 31), clBlue);
    EXPECT_EQ(image.pixelColor(5, 16), gradient.Colors()[8]);
    gradient.SetStyle(gstHorizontal);
    const QImage across =
        Drawn(32, 10, [&](QPainter &painter) { FillGradient(painter, QRect(0, 0, 32, 10), gradient); });
    EXPECT_EQ(across.pixelColor(0, 5), clRed);
    EXPECT_EQ(across.pixelColor(31, 5), clBlue);
}

} // namespace
