/*
 * Implements the two concrete image lists and the masked drawing they share. TStyBitmapList keeps
 * one picture per list item and ignores image indices, while TStyImageList keeps a strip of
 * equal-sized images per item and addresses each image by index. Every query looks the item up
 * with Items and casts it to the list's item type; a missing item or a failed cast gives the empty
 * answer (null image, empty rectangle, zero size, OpaqueWhite, no drawing). Both lists stamp their
 * default pixel format onto items as NewItem creates them. RebindImageList lets an owner follow
 * one list, keeping its change link registered and clearing its reference when that list is
 * destroyed.
 */
#include "controls/styled/sty_image_lists.h"

#include "controls/styled/sty_container_items.h"
#include "controls/styled/sty_draw_fill.h"
#include "controls/styled/sty_image_list.h"

#include <QPainter>

using namespace tav::styled;

// Draws one image fitted to rect; an invalid list or image index draws nothing.
void TStyCustomImageList::DrawExt(QPainter &painter, const QRect &rect, int listIndex, int imageIndex) const
{
    if (!IsValidIndex(listIndex, imageIndex))
        return;
    // A masked strip is drawn straight from the whole strip and its mask, with the image's
    // rectangle as the source, so no per-image copy is made. In TStyImageList, IsMasked is true
    // only when the item is a strip, so the cast finds one.
    if (IsMasked(listIndex)) {
        const auto *strip = qobject_cast<const TStyImageListItem *>(Items(listIndex));
        DrawMaskedImage(painter, rect, strip->Image(), strip->Mask(), GetImageRect(listIndex, imageIndex));
        return;
    }
    // Without masks, GetBitmap copies the image out and it is drawn in bmTransparent mode.
    DrawBitmapMode(painter, rect, GetBitmap(listIndex, imageIndex), bmTransparent);
}

// Only items created after the change take the new format, because NewItem reads it; existing
// items keep theirs. Setting the same value sends no Change.
void TStyBitmapList::SetDefaultPixelFormat(TStySavePixelFormat value)
{
    if (defaultPixelFormat_ == value)
        return;
    defaultPixelFormat_ = value;
    Change();
}

TStyBitmapListItem *TStyBitmapList::Bitmaps(int listIndex) const
{
    return qobject_cast<TStyBitmapListItem *>(Items(listIndex));
}

TStyListItem *TStyBitmapList::NewItem()
{
    auto *item = new TStyBitmapListItem(this);
    item->SetPixelFormat(defaultPixelFormat_);
    return item;
}

void TStyBitmapList::Assign(const TStyCustomContainer &source)
{
    // The inherited Assign tells of the whole change once.
    if (const auto *list = qobject_cast<const TStyBitmapList *>(&source))
        defaultPixelFormat_ = list->defaultPixelFormat_;
    TStyCustomImageList::Assign(source);
}

// Every bitmap-list query goes through this; a null image here becomes a zero count, OpaqueWhite
// or no drawing in the callers below.
QImage TStyBitmapList::Picture(int listIndex) const
{
    const TStyBitmapListItem *item = Bitmaps(listIndex);
    return item ? item->Bitmap() : QImage();
}

QImage TStyBitmapList::GetCanvas(int listIndex) const
{
    return Picture(listIndex);
}

// An item holds one picture, so the image index is ignored and the rectangle is the whole picture
// at the origin.
QRect TStyBitmapList::GetImageRect(int listIndex, int) const
{
    return QRect(QPoint(0, 0), Picture(listIndex).size());
}

// which 0 asks for the width; any other value gives the height.
int TStyBitmapList::GetSize(int listIndex, int which) const
{
    const QImage picture = Picture(listIndex);
    return which == 0 ? picture.width() : picture.height();
}

int TStyBitmapList::Count(int listIndex) const
{
    // 0 or 1, since an item holds at most one picture.
    return Picture(listIndex).isNull() ? 0 : 1;
}

bool TStyBitmapList::IsValidIndex(int listIndex, int) const
{
    return !Picture(listIndex).isNull();
}

QImage TStyBitmapList::GetBitmap(int listIndex, int) const
{
    return Picture(listIndex);
}

bool TStyBitmapList::IsMasked(int) const
{
    return false;
}

QList<QRgb> TStyBitmapList::GetPalette(int listIndex) const
{
    return Picture(listIndex).colorTable();
}

QRgb TStyBitmapList::GetTransparentColor(int listIndex, int) const
{
    const QImage picture = Picture(listIndex);
    return picture.isNull() ? OpaqueWhite : BitmapTransparentColor(picture);
}

// point is in picture coordinates; outside the picture, or on a null picture, the answer is
// OpaqueWhite.
QRgb TStyBitmapList::GetPixel(QPoint point, int listIndex, int) const
{
    const QImage picture = Picture(listIndex);
    return picture.valid(point) ? picture.pixel(point) : OpaqueWhite;
}

void TStyBitmapList::Draw(QPainter &painter, int x, int y, int listIndex, int) const
{
    const QImage picture = Picture(listIndex);
    if (!picture.isNull())
        painter.drawImage(QPoint(x, y), picture);
}

void TStyImageList::SetDefaultPixelFormat(TStySavePixelFormat value)
{
    if (defaultPixelFormat_ == value)
        return;
    defaultPixelFormat_ = value;
    Change();
}

TStyImageListItem *TStyImageList::Strips(int listIndex) const
{
    return qobject_cast<TStyImageListItem *>(Items(listIndex));
}

TStyListItem *TStyImageList::NewItem()
{
    auto *item = new TStyImageListItem(this);
    item->SetPixelFormat(defaultPixelFormat_);
    return item;
}

void TStyImageList::Assign(const TStyCustomContainer &source)
{
    // The inherited Assign tells of the whole change once.
    if (const auto *list = qobject_cast<const TStyImageList *>(&source))
        defaultPixelFormat_ = list->defaultPixelFormat_;
    TStyCustomImageList::Assign(source);
}

QImage TStyImageList::GetCanvas(int listIndex) const
{
    const TStyImageListItem *strip = Strips(listIndex);
    return strip ? strip->Image() : QImage();
}

QRect TStyImageList::GetImageRect(int listIndex, int imageIndex) const
{
    const TStyImageListItem *strip = Strips(listIndex);
    return strip ? strip->ImageRect(imageIndex) : QRect();
}

int TStyImageList::GetSize(int listIndex, int which) const
{
    const TStyImageListItem *strip = Strips(listIndex);
    if (!strip)
        return 0;
    return which == 0 ? strip->Width() : strip->Height();
}

// Gives -1 when listIndex has no strip, unlike TStyBitmapList's 0, so 0 here means an existing but
// empty strip.
int TStyImageList::Count(int listIndex) const
{
    const TStyImageListItem *strip = Strips(listIndex);
    return strip ? strip->ImageCount() : -1;
}

bool TStyImageList::IsValidIndex(int listIndex, int imageIndex) const
{
    const TStyImageListItem *strip = Strips(listIndex);
    return strip && imageIndex >= 0 && imageIndex < strip->ImageCount();
}

QImage TStyImageList::GetBitmap(int listIndex, int imageIndex) const
{
    return IsValidIndex(listIndex, imageIndex) ? Strips(listIndex)->GetBitmap(imageIndex) : QImage();
}

bool TStyImageList::IsMasked(int listIndex) const
{
    const TStyImageListItem *strip = Strips(listIndex);
    return strip && strip->Masked();
}

QList<QRgb> TStyImageList::GetPalette(int listIndex) const
{
    return GetCanvas(listIndex).colorTable();
}

// The bottom-left pixel of the image's own rectangle in the strip, with alpha forced to opaque;
// for a 16 × 16 image at x = 32 that is pixel (32, 15).
QRgb TStyImageList::GetTransparentColor(int listIndex, int imageIndex) const
{
    if (!IsValidIndex(listIndex, imageIndex))
        return OpaqueWhite;
    const QRect rect = GetImageRect(listIndex, imageIndex);
    return Strips(listIndex)->Image().pixel(rect.bottomLeft()) | 0xFF000000;
}

// point is relative to the image, so it is shifted by the image's top-left corner; a point past
// the image's edge, such as x = 16 in a 16-wide image, reads as OpaqueWhite and not as a
// neighbour's pixel.
QRgb TStyImageList::GetPixel(QPoint point, int listIndex, int imageIndex) const
{
    if (!IsValidIndex(listIndex, imageIndex))
        return OpaqueWhite;
    const QRect rect = GetImageRect(listIndex, imageIndex);
    const QPoint at = rect.topLeft() + point;
    return rect.contains(at) ? Strips(listIndex)->Image().pixel(at) : OpaqueWhite;
}

void TStyImageList::Draw(QPainter &painter, int x, int y, int listIndex, int imageIndex) const
{
    if (IsValidIndex(listIndex, imageIndex))
        Strips(listIndex)->Draw(painter, x, y, imageIndex);
}

// Points reference at value and moves the change link and the destroyed connection from the old
// list to the new one; returns false and does nothing when value is already referenced. When the
// referenced list is destroyed, reference is cleared and then gone runs.
bool RebindImageList(QObject &owner, QPointer<TStyCustomImageList> &reference, TStyChangeLink &link,
                     TStyCustomImageList *value, const std::function<void()> &gone)
{
    if (value == reference)
        return false;
    if (reference) {
        reference->UnRegisterChanges(link);
        // Removes every connection from the old list to owner, including the destroyed handler
        // made below.
        QObject::disconnect(reference, nullptr, &owner, nullptr);
    }
    reference = value;
    if (value) {
        value->RegisterChanges(link);
        // reference is captured by reference, so it must live as long as owner; with owner as the
        // context, the connection is dropped when owner is destroyed.
        QObject::connect(value, &QObject::destroyed, &owner, [&reference, gone] {
            reference = nullptr;
            gone();
        });
    }
    return true;
}
