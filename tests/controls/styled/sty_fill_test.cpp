/*
 * Checks the styled fill, alpha and shadow objects, their links to image lists, their design read
 * and write, and the point list. Changes puts a counting OnChange handler on an object while it
 * lives, so a test can count the notifications fired by setters, by nested objects and by Assign.
 * Fills are painted on black RGB32 canvases with blue as the back colour, so each pixel shows
 * whether the fill, the back colour or nothing reached it. Designs are written and read back to
 * check which properties are stored and that their values survive.
 */
#include "controls/styled/sty_alpha.h"
#include "controls/styled/sty_captions.h"
#include "controls/styled/sty_container_global.h"
#include "controls/styled/sty_fill.h"
#include "controls/styled/sty_image_list.h"
#include "controls/styled/sty_point_list.h"
#include "controls/styled/sty_shadow.h"
#include "platform/core/errors.h"
#include "platform/ui/canvas.h"

#include <QImage>
#include <QPainter>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>

using namespace tav::styled;

namespace {

// Counts an object's changes while it lives; the object may outlive it and change again.
struct Changes
{
    int count = 0;
    // A reference, so the watched object must outlive the Changes; the destructor writes through
    // it.
    TStyObject &watched;
    explicit Changes(TStyObject &object) : watched(object)
    {
        // The handler captures this, so a Changes must stay where it is; the deleted copy
        // operations prevent a copy whose handler would point at the original.
        watched.OnChange = [this](TStyObject *) { ++count; };
    }
    // Clears the handler so a later change of the object does not call into a destroyed Changes.
    ~Changes() { watched.OnChange = nullptr; }
    Changes(const Changes &) = delete;
    Changes &operator=(const Changes &) = delete;
};

QImage Canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Black is neither the back colour nor any colour a case expects, so an untouched pixel is
    // told apart from one filled with blue.
    image.fill(clBlack);
    return image;
}

QImage Picture(int width, int height, const QColor &color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

TEST(StyFill, FreshObjectsHaveTheirDefaults)
{
    const TStyShapeFill shape;
    // Only these values are checked; a shape fill starts as a tiled brush, while a plain fill
    // object starts with no style.
    EXPECT_EQ(shape.Style(), sfBrush);
    EXPECT_EQ(shape.TileMode(), tmTile);

    const TStyFillObject fill;
    EXPECT_EQ(fill.Style(), sfNone);
    EXPECT_EQ(fill.Options(), TStyFillOptions({foFillInner, foGrUseBitmap}));
    EXPECT_EQ(fill.Alignment(), agTopLeft);
    EXPECT_EQ(fill.Brush(), QBrush(clWhite));

    const TStyAlphaObject alpha;
    EXPECT_FLOAT_EQ(alpha.Strength(), 0.6f);
    EXPECT_EQ(alpha.FillObject()->Style(), sfNone);
    EXPECT_EQ(alpha.ImageList(), nullptr);

    const TStyShadow shadow;
    EXPECT_EQ(shadow.Color(), SysBtnShadow());
    EXPECT_EQ(shadow.Depth(), 6);
    EXPECT_EQ(shadow.Style(), hssSolid);
}

// The placement settings are kept always but only announced while one picture is placed untiled.
TEST(StyFill, PlacementChangesOnlyShowForAnUntiledPicture)
{
    struct Case
    {
        TStyFillStyle style;
        TStyTileMode tile;
        int changes;
    };
    // Only sfBitmap and sfBitmapList with tmNone expect each of the three placement setters to be
    // announced; the values must be stored in every case.
    const Case cases[] = {
        {sfBrush, tmNone, 0},      {sfBitmap, tmTile, 0},   {sfBitmap, tmNone, 3},
        {sfBitmapList, tmNone, 3}, {sfGradient, tmNone, 0},
    };
    for (const Case &c : cases) {
        TStyFillObject fill;
        fill.SetStyle(c.style);
        fill.SetTileMode(c.tile);
        // The counter is attached after style and tile are set, so only the three placement
        // setters are counted.
        Changes changes(fill);
        fill.SetOffsetX(5);
        fill.SetOffsetY(-3);
        fill.SetAlignment(agCenter);
        EXPECT_EQ(fill.OffsetX(), 5);
        EXPECT_EQ(fill.OffsetY(), -3);
        EXPECT_EQ(fill.Alignment(), agCenter);
        EXPECT_EQ(changes.count, c.changes) << c.style << " " << c.tile;
    }
}

// A change to the nested fill or its gradient must reach the alpha object's handler; with two such
// changes and one new strength the count is 3.
TEST(StyFill, NestedChangesAndAssignFireOnce)
{
    TStyAlphaObject alpha;
    Changes changes(alpha);
    alpha.FillObject()->SetStyle(sfGradient);
    alpha.FillObject()->Gradient()->SetColorCount(8);
    alpha.SetStrength(0.25f);
    // The same strength again is not a change and must not be counted.
    alpha.SetStrength(0.25f);
    EXPECT_EQ(changes.count, 3);

    TStyAlphaObject copy;
    Changes copied(copy);
    // Assign is expected to copy the whole nested state with one notification and to throw
    // EConvertError for a source of another class.
    copy.Assign(alpha);
    EXPECT_EQ(copied.count, 1);
    EXPECT_EQ(copy.FillObject()->Style(), sfGradient);
    EXPECT_EQ(copy.FillObject()->Gradient()->ColorCount(), 8);
    EXPECT_FLOAT_EQ(copy.Strength(), 0.25f);
    EXPECT_THROW(copy.Assign(TStyShadow()), EConvertError);
}

TEST(StyFill, SummaryTexts)
{
    TStyShapeFill shape;
    TStyAlphaObject alpha;
    TStyShadow shadow;
    struct Case
    {
        std::function<void()> set;
        const TStyObject *object;
        QString text;
    };
    // The cases run in order on the same three objects, so each starts from the state the last one
    // left; strength stays 0.600 until the gradient case sets 0.25.
    const Case cases[] = {
        {[&] { shape.SetStyle(sfNone); }, &shape, QStringLiteral("{Disabled}")},
        {[&] { shape.SetStyle(sfBrushBitmap); }, &shape, QStringLiteral("{}")},
        {[&] { shape.SetStyle(sfBrush); }, &shape, QStringLiteral("{Brush}")},
        {[&] { shape.SetStyle(sfBitmap); }, &shape, QStringLiteral("{Bitmap}")},
        {[&] { shape.SetStyle(sfBitmapList); }, &shape, QStringLiteral("{BitmapList}")},
        {[&] { shape.SetStyle(sfGradient); }, &shape, QStringLiteral("{Gradient}")},
        {[] {}, &alpha, QStringLiteral("{Disabled}")},
        {[&] { alpha.FillObject()->SetStyle(sfBrush); }, &alpha,
         QStringLiteral("{Enabled (brush), strength: 0.600}")},
        {[&] { alpha.FillObject()->SetStyle(sfBitmapList); }, &alpha,
         QStringLiteral("{Enabled (bmp), strength: 0.600}")},
        {[&] { alpha.FillObject()->SetStyle(sfBrushBitmap); }, &alpha,
         QStringLiteral("{Enabled (), strength: 0.600}")},
        {[&] {
             alpha.FillObject()->SetStyle(sfGradient);
             alpha.SetStrength(0.25f);
         },
         &alpha, QStringLiteral("{Enabled (grad), strength: 0.250}")},
        {[] {}, &shadow, QStringLiteral("{solid, 6}")},
        {[&] {
             shadow.SetStyle(hssTracing);
             // A depth of 99 is expected to be shown as 40 in the summary.
             shadow.SetDepth(99);
         },
         &shadow, QStringLiteral("{tracing, 40}")},
        {[&] { shadow.SetStyle(hssNone); }, &shadow, QStringLiteral("{Disabled}")},
    };
    for (const Case &c : cases) {
        c.set();
        EXPECT_EQ(c.object->SummaryText(), c.text);
    }
}

TEST(StyFill, EmptyFills)
{
    struct Case
    {
        TStyFillStyle style;
        bool withPicture;
        bool empty;
    };
    // A picture style is empty only without its picture; brush, gradient and brush-bitmap never
    // are, and sfNone is empty even with pictures.
    const Case cases[] = {
        {sfNone, true, true},        {sfBrush, false, false},       {sfGradient, false, false},
        {sfBitmap, false, true},     {sfBitmap, true, false},       {sfBitmapList, false, true},
        {sfBitmapList, true, false}, {sfBrushBitmap, false, false},
    };
    for (const Case &c : cases) {
        TStyFillObject fill;
        fill.SetStyle(c.style);
        if (c.withPicture) {
            fill.SetBitmap(Picture(2, 2, clRed));
            fill.SetListBitmap(Picture(2, 2, clRed));
        }
        EXPECT_EQ(fill.IsEmpty(), c.empty) << c.style << " " << c.withPicture;
    }
}

TEST(StyFill, FillRectPaintsByStyle)
{
    struct Case
    {
        const char *name;
        std::function<void(TStyFillObject &)> set;
        bool painted;
        // Expected colours at (0, 0), (5, 5) and (9, 9) of a 10 × 10 canvas, back colour blue.
        QColor corner, middle, far;
    };
    // "empty picture fills the inner area" returns false yet paints blue, because the default
    // options include foFillInner; clearing the options leaves the canvas black.
    const Case cases[] = {
        {"none", [](TStyFillObject &) {}, false, clBlack, clBlack, clBlack},
        {"solid brush",
         [](TStyFillObject &f) {
             f.SetStyle(sfBrush);
             f.SetBrush(QBrush(clRed));
         },
         true, clRed, clRed, clRed},
        {"empty picture fills the inner area", [](TStyFillObject &f) { f.SetStyle(sfBitmap); }, false, clBlue,
         clBlue, clBlue},
        {"empty picture without inner fill",
         [](TStyFillObject &f) {
             f.SetStyle(sfBitmap);
             f.SetOptions({});
         },
         false, clBlack, clBlack, clBlack},
        {"picture placed at the centre and moved",
         [](TStyFillObject &f) {
             f.SetStyle(sfBitmap);
             f.SetTileMode(tmNone);
             f.SetBitmap(Picture(2, 2, clLime));
             f.SetAlignment(agCenter);
             f.SetOffsetX(1);
             f.SetOffsetY(1);
         },
         true, clBlue, clLime, clBlue},
        {"list picture tiled",
         [](TStyFillObject &f) {
             f.SetStyle(sfBitmapList);
             f.SetListBitmap(Picture(3, 3, clYellow));
         },
         true, clYellow, clYellow, clYellow},
        {"picture stretched",
         [](TStyFillObject &f) {
             f.SetStyle(sfBitmap);
             f.SetTileMode(tmStretch);
             f.SetBitmap(Picture(1, 1, clAqua));
         },
         true, clAqua, clAqua, clAqua},
        {"brush pattern from a bitmap",
         [](TStyFillObject &f) {
             f.SetStyle(sfBrushBitmap);
             f.SetBitmap(Picture(4, 4, clFuchsia));
         },
         true, clFuchsia, clFuchsia, clFuchsia},
        {"gradient from red to lime",
         [](TStyFillObject &f) {
             f.SetStyle(sfGradient);
             f.Gradient()->SetStyle(gstHorizontal);
             f.Gradient()->SetColor(clRed);
             f.Gradient()->SetEndColor(clLime);
             f.Gradient()->SetColorCount(2);
         },
         true, clRed, clLime, clLime},
    };
    for (const Case &c : cases) {
        TStyFillObject fill;
        c.set(fill);
        QImage canvas = Canvas(10, 10);
        bool painted = false;
        {
            // The painter ends at the closing brace, before any pixel is read.
            QPainter painter(&canvas);
            painted = fill.FillRect(painter, canvas.rect(), clBlue);
        }
        EXPECT_EQ(painted, c.painted) << c.name;
        EXPECT_EQ(canvas.pixelColor(0, 0), c.corner) << c.name;
        EXPECT_EQ(canvas.pixelColor(5, 5), c.middle) << c.name;
        EXPECT_EQ(canvas.pixelColor(9, 9), c.far) << c.name;
    }
}

TEST(StyFill, HatchedBrushShowsTheBackColourBetweenItsLines)
{
    TStyFillObject fill;
    fill.SetStyle(sfBrush);
    // Qt::HorPattern draws horizontal lines, so column 0 must hold only red and the blue back
    // colour, with no black left between the lines.
    fill.SetBrush(QBrush(clRed, Qt::HorPattern));
    QImage canvas = Canvas(8, 8);
    {
        QPainter painter(&canvas);
        fill.FillRect(painter, canvas.rect(), clBlue);
    }
    QSet<QRgb> colours;
    for (int y = 0; y < 8; ++y)
        colours.insert(canvas.pixel(0, y));
    EXPECT_EQ(colours, (QSet<QRgb>{clRed.rgb(), clBlue.rgb()}));
}

TEST(StyFill, AlphaPaintBlendsItsFillByStrength)
{
    TStyAlphaObject alpha;
    QImage bitmap = Picture(2, 2, clBlack);
    // With no fill style Paint must leave the picture alone, which the unchanged RGB32 format
    // shows.
    alpha.Paint(bitmap);
    EXPECT_EQ(bitmap.format(), QImage::Format_RGB32) << "no fill, nothing done";

    alpha.FillObject()->SetStyle(sfBrush);
    alpha.FillObject()->SetBrush(QBrush(clRed));
    // With a fill the picture is converted to BGR888 and blended at the default strength 0.6.
    alpha.Paint(bitmap);
    EXPECT_EQ(bitmap.format(), QImage::Format_BGR888);
    // fill + round((picture - fill) × 0.6): red 255 - 153.
    EXPECT_EQ(bitmap.pixelColor(1, 1), QColor(102, 0, 0));
}

// Without an image list the list picture is cleared when the index changes, and each index setter
// counts one change.
TEST(StyFill, ListPictureIsDroppedWithoutAList)
{
    TStyAlphaObject alpha;
    alpha.FillObject()->SetListBitmap(Picture(2, 2, clRed));
    Changes changes(alpha);
    alpha.SetImageIndex(3);
    alpha.SetListIndex(1);
    EXPECT_EQ(alpha.ImageIndex(), 3);
    EXPECT_EQ(alpha.ListIndex(), 1);
    EXPECT_TRUE(alpha.FillObject()->ListBitmap().isNull());
    EXPECT_EQ(changes.count, 2);
}

TEST(StyFill, ListPictureFollowsItsImageListAndIsForgottenWithIt)
{
    TStyAlphaObject alpha;
    {
        TStyImageList list;
        // Two 2×2 pictures come from a 4×2 image whose pixel (2, 0) is blue, so entry 1 starts
        // blue; the lime picture added later becomes entry 2.
        auto *strip = list.Strips(list.Add());
        strip->SetWidth(2);
        strip->SetHeight(2);
        QImage pictures = Picture(4, 2, clRed);
        pictures.setPixel(2, 0, QColor(clBlue).rgb());
        strip->Add(pictures, QImage());

        alpha.SetImageList(&list);
        alpha.SetImageIndex(1);
        ASSERT_FALSE(alpha.FillObject()->ListBitmap().isNull());
        EXPECT_EQ(alpha.FillObject()->ListBitmap().pixelColor(0, 0), QColor(clBlue));

        Changes changes(alpha);
        strip->Add(Picture(2, 2, clLime), QImage());
        // At least one change is required, not exactly one, because the list's change reaches the
        // alpha object through the refreshed picture.
        EXPECT_GE(changes.count, 1) << "a change of the list refreshes the picture";
        alpha.SetImageIndex(2);
        EXPECT_EQ(alpha.FillObject()->ListBitmap().pixelColor(0, 0), QColor(clLime));
        alpha.SetImageIndex(5);
        EXPECT_TRUE(alpha.FillObject()->ListBitmap().isNull()) << "no such entry";
    }
    // Destroying the list must clear the alpha object's link to it; setting an index afterwards
    // must then not touch the destroyed list.
    EXPECT_EQ(alpha.ImageList(), nullptr) << "a list that goes is forgotten";
    alpha.SetImageIndex(0);
}

// The Internal key is written only for the shared bitmap list, with the name that ReadDesign
// resolves back to the same list; an object's own list is not written at all.
TEST(StyFill, ADesignNamesOnlyTheSharedImageLists)
{
    TStyAlphaObject alpha;
    alpha.SetImageList(GlobalContainer().BitmapList());
    const TStyDesign design = WriteDesign(alpha);
    EXPECT_EQ(design.Value(QStringLiteral("Internal")).toString(), QStringLiteral("StyBML30"));
    TStyAlphaObject read;
    ReadDesign(read, design);
    EXPECT_EQ(read.ImageList(), GlobalContainer().BitmapList());

    TStyImageList own;
    alpha.SetImageList(&own);
    EXPECT_FALSE(WriteDesign(alpha).Has(QStringLiteral("Internal")));
}

TEST(StyFill, DesignsRoundTripAndKeepTheUsualStrengthOut)
{
    TStyAlphaObject alpha;
    alpha.FillObject()->SetStyle(sfBitmap);
    alpha.FillObject()->SetOptions({foQuickDraw});
    alpha.FillObject()->SetBrush(QBrush(clRed, Qt::CrossPattern));
    alpha.FillObject()->SetBitmap(Picture(3, 2, clLime));
    alpha.FillObject()->SetOffsetY(-7);
    TStyDesign design = WriteDesign(alpha);
    // Strength at its default 0.6 is kept out of a design; 0.25 is written and read back.
    EXPECT_FALSE(design.Has(QStringLiteral("Strength")));
    // Option sets and styles are written as their enumerator names.
    EXPECT_EQ(design.Value(QStringLiteral("FillObject.Options")).toString(), QStringLiteral("foQuickDraw"));
    EXPECT_EQ(design.Value(QStringLiteral("FillObject.Style")).toString(), QStringLiteral("sfBitmap"));

    alpha.SetStrength(0.25f);
    design = WriteDesign(alpha);
    ASSERT_TRUE(design.Has(QStringLiteral("Strength")));

    TStyAlphaObject read;
    ReadDesign(read, design);
    EXPECT_FLOAT_EQ(read.Strength(), 0.25f);
    EXPECT_EQ(read.FillObject()->Style(), sfBitmap);
    EXPECT_EQ(read.FillObject()->Options(), TStyFillOptions({foQuickDraw}));
    EXPECT_EQ(read.FillObject()->Brush(), QBrush(clRed, Qt::CrossPattern));
    EXPECT_EQ(read.FillObject()->Bitmap(), alpha.FillObject()->Bitmap());
    EXPECT_EQ(read.FillObject()->OffsetY(), -7);
}

TEST(StyPointList, PointsRoundTripWithinSixteenBits)
{
    // The values reach both ends of the signed 16-bit range, and each point must read back
    // unchanged.
    const QPoint points[] = {{300, -2}, {0, 0}, {-32768, 32767}, {32767, -32768}, {-1, -1}};
    TStyPointList list;
    for (const QPoint &point : points)
        list.AddPoint(point);
    ASSERT_EQ(list.Count(), 5);
    for (int i = 0; i < list.Count(); ++i) {
        QPoint read;
        list.GetPoint(i, read);
        EXPECT_EQ(read, points[i]);
    }
}

TEST(StyPointList, ChangesAreAnnouncedUnlessUpdating)
{
    TStyPointList list;
    int changes = 0;
    list.OnChange = [&](TStyPointList *sender) {
        EXPECT_EQ(sender, &list);
        ++changes;
    };
    list.AddPoint({1, 2});
    // The first AddPoint is expected to fire two notifications.
    EXPECT_EQ(changes, 2);

    list.SetPoint(0, {3, 4});
    // After one add the list holds one point, so index 1 is past the end: the set there fires
    // nothing and the get leaves its output at (9, 9).
    list.SetPoint(1, {5, 6});
    EXPECT_EQ(changes, 3);
    QPoint kept(9, 9);
    list.GetPoint(1, kept);
    EXPECT_EQ(kept, QPoint(9, 9));

    // While UpdateCount is nonzero a point is still stored but no change is announced.
    list.UpdateCount = 1;
    list.AddPoint({7, 8});
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(list.Count(), 2);
}

} // namespace
