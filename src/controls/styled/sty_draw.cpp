/*
 * Draws the classic bevelled borders and button faces on a QPainter, using colours from the
 * application's active palette. DrawEdge is the base step: it paints up to two one-pixel bands, an
 * outer and an inner one, and can shrink the caller's rectangle by the bands it drew.
 * DrawStandardBorder and DrawClassicButton build their looks from DrawEdge calls. DrawButtonFace
 * first resolves the button style; for the three XP looks it tries a theme, and otherwise it falls
 * back to DrawClassicButton. Most routines take the rectangle by reference and leave it as the
 * area that is left for content.
 */
#include "controls/styled/sty_draw.h"

#include "controls/styled/sty_theme.h"
#include "platform/ui/canvas.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace tav::styled {
namespace {

// Colours always come from the Active group of the application palette, so a disabled or inactive
// widget gets the same edge colours.
QColor Role(QPalette::ColorRole role)
{
    return QGuiApplication::palette().color(QPalette::Active, role);
}

// One-pixel lines along the sides of r: top and left in light, then bottom and right in dark.
void DrawEdgeSides(QPainter &painter, const TRect &r, unsigned sides, const QColor &light, const QColor &dark)
{
    // An empty or inverted rectangle draws nothing. Where two lines meet, the bottom and right
    // lines are painted last, so those corner pixels take the dark colour.
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    if (sides & BF_TOP)
        painter.fillRect(QRect(r.Left, r.Top, r.Width(), 1), light);
    if (sides & BF_LEFT)
        painter.fillRect(QRect(r.Left, r.Top, 1, r.Height()), light);
    if (sides & BF_BOTTOM)
        painter.fillRect(QRect(r.Left, r.Bottom - 1, r.Width(), 1), dark);
    if (sides & BF_RIGHT)
        painter.fillRect(QRect(r.Right - 1, r.Top, 1, r.Height()), dark);
}

// Only the named sides move, so a band drawn on the top and left alone shrinks the rectangle on
// those two sides only.
void Inset(TRect &r, unsigned sides, int by)
{
    if (sides & BF_LEFT)
        r.Left += by;
    if (sides & BF_TOP)
        r.Top += by;
    if (sides & BF_RIGHT)
        r.Right -= by;
    if (sides & BF_BOTTOM)
        r.Bottom -= by;
}

// An outlined rectangle whose right and bottom edges lie outside, like the original's.
void Frame(QPainter &painter, const QRect &rect, const QColor &color)
{
    // All four sides are painted in one colour, so the light/dark order in DrawEdgeSides has no
    // visible effect here.
    TRect r = TRect::FromQRect(rect);
    DrawEdgeSides(painter, r, BF_RECT, color, color);
}

void Shrink(QRect &rect, int by)
{
    rect.adjust(by, by, -by, -by);
}

} // namespace

// The outer band is painted first and the inner band inside it, one pixel each. The rectangle
// changes only when BF_ADJUST is set.
void DrawEdge(QPainter &painter, QRect &rect, unsigned edge, unsigned flags)
{
    // With BF_SOFT the colour pairs swap. For example, a soft raised outer band uses Light instead
    // of Midlight on its top and left.
    const bool soft = flags & BF_SOFT;
    const QColor light = Role(QPalette::Light), midlight = Role(QPalette::Midlight);
    const QColor dark = Role(QPalette::Dark), shadow = Role(QPalette::Shadow);
    TRect r = TRect::FromQRect(rect);
    // Only the side bits of flags choose what is painted and inset. Other bits such as BF_MIDDLE
    // and BF_ADJUST act separately below.
    const unsigned sides = flags & BF_RECT;
    int drawn = 0;
    // If both the raised and the sunken bit of one band are set, the raised colours are used.
    if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
        if (edge & BDR_RAISEDOUTER)
            DrawEdgeSides(painter, r, sides, soft ? light : midlight, shadow);
        else
            DrawEdgeSides(painter, r, sides, soft ? shadow : dark, light);
        // Each band insets r by one pixel on its sides, so the inner band and the middle fill land
        // inside the outer band. For example, with both bands on all sides, a 20×10 rect leaves
        // 16×6 for the fill.
        Inset(r, sides, 1);
        ++drawn;
    }
    if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) {
        if (edge & BDR_RAISEDINNER)
            DrawEdgeSides(painter, r, sides, soft ? midlight : light, dark);
        else
            DrawEdgeSides(painter, r, sides, soft ? dark : shadow, midlight);
        Inset(r, sides, 1);
        ++drawn;
    }
    // The middle is filled with the Button colour only if something is left after the insets.
    if ((flags & BF_MIDDLE) && r.Width() > 0 && r.Height() > 0)
        painter.fillRect(r.ToQRect(), Role(QPalette::Button));
    // The adjustment starts again from the caller's rect and insets it by the number of bands
    // drawn (0, 1 or 2).
    if (flags & BF_ADJUST) {
        TRect adjusted = TRect::FromQRect(rect);
        Inset(adjusted, sides, drawn);
        rect = adjusted.ToQRect();
    }
}

// Each style maps to one or two DrawEdge calls. The caller's flags are only ORed into the first
// call. Because rect is passed by reference, a second call draws on whatever rect the first call
// left.
bool DrawStandardBorder(QPainter &painter, QRect &rect, TStyBorderStyle style, unsigned flags)
{
    switch (style) {
    case lsNone:
        break;
    case lsSingle:
        DrawEdge(painter, rect, BDR_SUNKENOUTER, 0x3003 | flags);
        DrawEdge(painter, rect, BDR_RAISEDOUTER, 0x0C);
        break;
    case lsLowered:
        DrawEdge(painter, rect, EDGE_SUNKEN, 0x300F | flags);
        break;
    case lsRaised:
        DrawEdge(painter, rect, EDGE_RAISED, 0x300F | flags);
        break;
    case lsRaisedspb:
    case lsRaisedExt:
        DrawEdge(painter, rect, BDR_RAISEDOUTER, 0x300F | flags);
        DrawEdge(painter, rect, BDR_RAISEDINNER, 0x200C);
        // The Ext variants move one more pixel off the top-left, or in the lowered case off the
        // bottom-right, than the spb variants do.
        if (style == lsRaisedExt)
            rect.adjust(1, 1, 0, 0);
        break;
    case lsLoweredspb:
    case lsLoweredExt:
        DrawEdge(painter, rect, BDR_SUNKENOUTER, 0x200F | flags);
        DrawEdge(painter, rect, BDR_SUNKENINNER, 0x2003);
        if (style == lsLoweredExt)
            rect.adjust(0, 0, -1, -1);
        break;
    case lsFrameInset:
        DrawEdge(painter, rect, EDGE_ETCHED, 0x200F | flags);
        break;
    case lsFrameOffset:
        DrawEdge(painter, rect, BDR_RAISEDINNER, 0x200F | flags);
        DrawEdge(painter, rect, BDR_SUNKENOUTER, 0x200F);
        break;
    case lsWindowBorder:
        DrawEdge(painter, rect, BDR_RAISEDOUTER, 0x200C | flags);
        rect.adjust(1, 1, 0, 0);
        DrawEdge(painter, rect, BDR_RAISEDINNER, 0x200F);
        break;
    case lsSingleRaised:
        DrawEdge(painter, rect, BDR_RAISEDINNER, 0x200F | flags);
        break;
    case lsSingleLowered:
        DrawEdge(painter, rect, BDR_SUNKENOUTER, 0x200F | flags);
        break;
    case lsDoubleRaised:
        DrawEdge(painter, rect, BDR_RAISEDINNER, 0x200F | flags);
        DrawEdge(painter, rect, BDR_RAISEDINNER, 0x200F);
        break;
    case lsDoubleLowered:
        DrawEdge(painter, rect, BDR_SUNKENOUTER, 0x200F | flags);
        DrawEdge(painter, rect, BDR_SUNKENOUTER, 0x200F);
        break;
    }
    // The result is true for every style, including lsNone, which draws nothing.
    return true;
}

// These are the pixel widths that the matching DrawStandardBorder styles take up on each side.
// Every style not listed here counts as 2.
int StandardBorderWidth(TStyBorderStyle style)
{
    switch (style) {
    case lsNone:
        return 0;
    case lsSingle:
    case lsSingleRaised:
    case lsSingleLowered:
        return 1;
    default:
        return 2;
    }
}

// Flat styles draw no edge at rest. DrawClassicButton gives them a border only when the button is
// hot or down.
bool IsFlatButtonStyle(TStyUserButtonStyle style)
{
    switch (style) {
    case ubsDelphiFlat:
    case ubsFlat:
    case ubsFlatUnColored:
    case ubsNavigator:
    case ubsExplorer:
    case ubsExplorerColored:
        return true;
    default:
        return false;
    }
}

// With themes on, only ubsAutoDetect changes, becoming ubsWinXP.
TStyUserButtonStyle ResolveButtonStyle(TStyUserButtonStyle style)
{
    if (GetUseThemes())
        return style == ubsAutoDetect ? ubsWinXP : style;
    // Without themes, each XP look maps to a classic look. ubsAutoDetect is returned as it is, and
    // DrawClassicButton later treats it as ubsWin40.
    switch (style) {
    case ubsWinXP:
        return ubsWin40;
    case ubsWinXPCombo:
        return ubsIntegrated;
    case ubsWinXPTool:
        return ubsExplorerColored;
    default:
        return style;
    }
}

// The painter state is saved and restored, so the dotted pen and the empty brush do not leak into
// later drawing.
void DrawFocusRect(QPainter &painter, const QRect &rect)
{
    painter.save();
    QPen pen(clBlack, 1, Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen on drawRect covers width+1 by height+1 pixels, so the rect is cut by one to
    // keep the outline inside.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

void DrawButtonFace(const QWidget *control, QPainter &painter, bool hot, const QColor &color, unsigned flags,
                    int drawState, TStyUserButtonStyle extStyle, QRect &rect)
{
    const TStyUserButtonStyle look = ResolveButtonStyle(extStyle);
    // Only the three XP looks name a theme class. Every other look leaves the class empty, opens
    // no theme and is drawn classically.
    const QString themeClass = look == ubsWinXP        ? QStringLiteral("BUTTON")
                               : look == ubsWinXPCombo ? QStringLiteral("COMBOBOX")
                               : look == ubsWinXPTool  ? QStringLiteral("TOOLBAR")
                                                       : QString();
    std::optional<TStyTheme> theme;
    if (!themeClass.isEmpty())
        theme = OpenThemeData(control, themeClass);
    // If OpenThemeData yields no theme, the button is drawn by DrawClassicButton. That path also
    // rewrites rect to the content area.
    if (!theme) {
        DrawClassicButton(painter, color, flags, drawState, look, rect);
        return;
    }
    int part = BP_PUSHBUTTON;
    if (look == ubsWinXPTool && (flags & bfSplit))
        part = (flags & bfSplitDropDown) ? TP_SPLITBUTTONDROPDOWN : TP_SPLITBUTTON;
    // Later assignments win: disabled beats pressed, and pressed beats hot. A hot button with
    // drawState dsDisabled ends up TS_DISABLED. drawState values 6 and 7 are handled like pressed
    // and disabled.
    int state = TS_NORMAL;
    if (hot)
        state = TS_HOT;
    if (drawState == dsPressed || drawState == dsLatched || drawState == 6)
        state = TS_PRESSED;
    if (drawState == dsDisabled || drawState == 7)
        state = TS_DISABLED;
    DrawThemeBackground(*theme, painter, part, state, rect);
    // On the themed path, rect changes only here. It is shrunk by 3 on each side for the focus
    // outline and stays shrunk for the caller.
    if (flags & bfActive) {
        Shrink(rect, 3);
        DrawFocusRect(painter, rect);
    }
    // The theme is closed only on this path, after all drawing with it is done.
    CloseThemeData(*theme);
}

// Paints in this order: background, checked pattern, focus frame, hover frame, the style's border,
// then the focus outline. It leaves rect as the content area, nudged when the button is down.
void DrawClassicButton(QPainter &painter, const QColor &color, unsigned flags, int drawState,
                       TStyUserButtonStyle look, QRect &rect)
{
    if (look == ubsAutoDetect)
        look = ubsWin40;
    // Values 6 and 7 count as down here, as do latched and pressed.
    const bool down = drawState == dsLatched || drawState == dsPressed || drawState == 6 || drawState == 7;
    const bool hot = drawState == dsHot || (flags & bfMouseOver);
    const bool flat = IsFlatButtonStyle(look);
    // Explorer styles skip the background fill, so whatever is already under the button shows
    // through.
    if (look != ubsExplorer && look != ubsExplorerColored)
        painter.fillRect(rect, color);
    // A latched button shows a checked face, unless a flat one under the mouse.
    if (drawState == dsLatched && !(flat && hot))
        painter.fillRect(rect, QBrush(Role(QPalette::Light), Qt::Dense4Pattern));

    // The focus frame is drawn on a copy, so rect shrinks by just one pixel however much DrawEdge
    // changes the copy.
    if (!down && (flags & (bfActive | bfFocused))) {
        QRect outer = rect;
        DrawEdge(painter, outer, BDR_SUNKENOUTER, 0x1003 | ((flags & bfFilledFrame) ? BF_MIDDLE : 0));
        DrawEdge(painter, outer, BDR_RAISEDOUTER, 0x0C);
        // In the Win31 look with a normal frame, the four corner pixels are painted in the face
        // colour, which rounds the corners off.
        if (look == ubsWin31 && (flags & bfNormalFrame)) {
            const QColor face = Role(QPalette::Button);
            for (const QPoint &corner :
                 {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()})
                painter.fillRect(QRect(corner, QSize(1, 1)), face);
            flags &= ~bfNormalFrame;
        }
        Shrink(rect, 1);
    }
    // Delphi-flat and navigator buttons get a gray outline while hot or down, and the face inside
    // it loses one pixel.
    if ((look == ubsDelphiFlat || look == ubsNavigator) && (hot || down)) {
        Frame(painter, rect, clGray);
        Shrink(rect, 1);
    }

    // face keeps the area before the style border, because the focus outline and the returned
    // content rect are measured from it, not from edge.
    const QRect face = rect;
    QRect edge = rect;
    if (look == ubsWin31) {
        DrawEdge(painter, edge, BDR_SUNKENOUTER, 0x1003);
        DrawEdge(painter, edge, BDR_RAISEDOUTER, 0x0C);
        Shrink(edge, 1);
        if (down) {
            DrawEdge(painter, edge, BDR_SUNKENINNER, 0x03);
        } else {
            DrawEdge(painter, edge, BDR_RAISEDINNER, 0x200F);
            DrawEdge(painter, edge, BDR_RAISEDINNER, 0x200F);
        }
    } else if (look == ubsWin40 && (flags & bfSpeedButton)) {
        // A speed button that is down shows a plain sunken edge when bfSunkenDown is set, and
        // otherwise shows lsLowered.
        if (!down)
            DrawStandardBorder(painter, edge, lsRaisedspb);
        else if (flags & bfSunkenDown)
            DrawEdge(painter, edge, EDGE_SUNKEN, BF_RECT);
        else
            DrawStandardBorder(painter, edge, lsLowered);
    } else if (look == ubsWin40) {
        // A down Win40 button gets a black outline with a gray one just inside it.
        if (down) {
            Frame(painter, edge, clBlack);
            Frame(painter, edge.adjusted(1, 1, -1, -1), clGray);
        } else if (flags & bfActive) {
            DrawEdge(painter, edge, BDR_RAISEDOUTER, 0x300F);
            DrawEdge(painter, edge, BDR_RAISEDINNER, 0x200C);
        } else {
            DrawStandardBorder(painter, edge, lsRaisedspb);
        }
    } else if (flat) {
        if (down)
            DrawEdge(painter, edge, BDR_SUNKENOUTER, 0x200F);
        else if (hot)
            DrawEdge(painter, edge, BDR_RAISEDINNER, 0x200F);
    } else if (look == ubsDelphi) {
        // The Delphi look always has a black outline. When down, only a gray top and left line
        // follow inside it, with no bevel.
        Frame(painter, edge, clBlack);
        Shrink(edge, 1);
        if (down) {
            painter.fillRect(QRect(edge.left(), edge.top(), edge.width(), 1), clGray);
            painter.fillRect(QRect(edge.left(), edge.top(), 1, edge.height()), clGray);
        } else {
            DrawEdge(painter, edge, BDR_RAISEDINNER, 0x200F);
        }
    } else if (look == ubsIntegrated) {
        // The integrated look covers the top and left of its black frame in the button colour. It
        // then adds a white inner frame, whose bottom and right get a gray line one pixel further
        // in.
        if (down) {
            Frame(painter, edge, clGray);
        } else {
            Frame(painter, edge, clBlack);
            painter.fillRect(QRect(edge.left(), edge.top(), edge.width(), 1), Role(QPalette::Button));
            painter.fillRect(QRect(edge.left(), edge.top(), 1, edge.height()), Role(QPalette::Button));
            const QRect inner = edge.adjusted(1, 1, -1, -1);
            Frame(painter, inner, clWhite);
            painter.fillRect(QRect(inner.left() + 1, inner.bottom() - 1, inner.width() - 2, 1), clGray);
            painter.fillRect(QRect(inner.right() - 1, inner.top() + 1, 1, inner.height() - 2), clGray);
        }
    }

    // The focus outline sits 3 pixels inside the face, or 4 when down, so it moves along with the
    // pressed content.
    if (flags & bfActive)
        DrawFocusRect(painter, face.adjusted(down ? 4 : 3, down ? 4 : 3, down ? -4 : -3, down ? -4 : -3));
    // The content rect is the face inset by 3, moved by (1,1) when down. For example, a face of
    // (0,0,80,24) gives (3,3,74,18), or (4,4,74,18) when down.
    rect = face.adjusted(3, 3, -3, -3);
    if (down)
        rect.translate(1, 1);
}

} // namespace tav::styled
