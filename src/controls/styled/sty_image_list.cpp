/*
 * Stores equal-sized images side by side in one horizontal 24-bit strip, with an optional one-bit
 * mask strip that covers the same columns. Each entry in offsets_ records the x position of one
 * image. usedWidth_ marks where the next one goes, and Reserve grows both strips in steps of
 * allocBy_ images. Adding, replacing and reading all write pixels through Put, which expects the
 * strip to be in BGR888 format. ReadData and WriteData stream the sizes, then the count, then the
 * used part of each strip. ReadData checks everything before it changes any member.
 */
#include "controls/styled/sty_image_list.h"

#include "controls/styled/sty_draw_fill.h"
#include "controls/styled/sty_streams.h"

#include <QPainter>

#include <cstring>

namespace tav::styled {
namespace {

constexpr QRgb OpaqueBlack = 0xFF000000;

// Every size or dimension check in this file ends here by throwing EInvalidGraphicOperation.
[[noreturn]] void InvalidImageSize()
{
    throw EInvalidGraphicOperation(SInvalidImageSize);
}

// A monochrome bitmap whose pixel 1 is white (the background shows) and 0 black.
QImage NewMask(int width, int height)
{
    // The new mask is filled with index 0, so every pixel starts black.
    QImage mask(width, height, QImage::Format_Mono);
    mask.setColorTable({OpaqueBlack, OpaqueWhite});
    mask.fill(0);
    return mask;
}

// Any pixel whose gray value is 128 or more becomes 1 in the mask. Darker pixels stay 0.
QImage AsMask(const QImage &source)
{
    QImage mask = NewMask(source.width(), source.height());
    const QImage light = source.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < light.height(); ++y)
        for (int x = 0; x < light.width(); ++x)
            if (qGray(light.pixel(x, y)) >= 128)
                mask.setPixel(x, y, 1);
    return mask;
}

// The strip widened to width; the new part is black, and black in the mask (shown).
QImage Widened(const QImage &image, int width, int height, QImage::Format format)
{
    // A strip that has never been allocated has nothing to copy, so a fresh one is made. It is a
    // zeroed mask or a zero-filled colour image.
    if (image.isNull())
        return format == QImage::Format_Mono ? NewMask(width, height) : [&] {
            QImage blank(width, height, format);
            blank.fill(0);
            return blank;
        }();
    return image.copy(0, 0, width, height);
}

} // namespace

// Takes the bottom-left pixel with its alpha forced to opaque. A null bitmap gives white.
QRgb BitmapTransparentColor(const QImage &bitmap)
{
    if (bitmap.isNull())
        return OpaqueWhite;
    return bitmap.pixel(0, bitmap.height() - 1) | 0xFF000000;
}

} // namespace tav::styled

using namespace tav::styled;

TStyImageListItem::TStyImageListItem(QObject *owner) : TStyListItem(owner) {}

// Sizes below 1 throw before either member is set.
TStyImageListItem::TStyImageListItem(int width, int height, QObject *owner) : TStyListItem(owner)
{
    if (width < 1 || height < 1)
        InvalidImageSize();
    width_ = width;
    height_ = height;
}

void TStyImageListItem::SetAllocBy(int value)
{
    // The value is clamped to at least 1, so the growth loop in Reserve always moves forward.
    value = std::max(value, 1);
    if (allocBy_ == value)
        return;
    allocBy_ = value;
    Change();
}

void TStyImageListItem::SetMasked(bool value)
{
    if (masked_ == value)
        return;
    masked_ = value;
    // Turning masking on gives a fresh all-zero mask as wide as the strip's current capacity, so
    // no old mask data is kept. Turning it off drops the mask.
    mask_ = masked_ && !image_.isNull() ? NewMask(image_.width(), height_) : QImage();
    for (Offset &offset : offsets_)
        offset.masked = masked_;
    Change();
}

void TStyImageListItem::SetWidth(int value)
{
    if (value < 1)
        InvalidImageSize();
    if (width_ == value)
        return;
    width_ = value;
    // Changing a dimension clears every image, because the existing slots no longer fit.
    Clear();
}

void TStyImageListItem::SetHeight(int value)
{
    if (value < 1)
        InvalidImageSize();
    if (height_ == value)
        return;
    height_ = value;
    Clear();
}

void TStyImageListItem::SetPixelFormat(TStySavePixelFormat value)
{
    if (pixelFormat_ == value)
        return;
    pixelFormat_ = value;
    Change();
}

QRect TStyImageListItem::ImageRect(int index) const
{
    // An index out of range gives an empty rect, which Draw uses to skip quietly. GetBitmap and
    // Replace call CheckIndex first, so they throw instead.
    if (index < 0 || index >= ImageCount())
        return {};
    return QRect(offsets_[std::size_t(index)].x, 0, width_, height_);
}

void TStyImageListItem::CheckIndex(int index) const
{
    if (index < 0 || index >= ImageCount())
        throw EInvalidGraphicOperation(SImageIndexError);
}

// The image must match the slot height exactly, and its width must be a whole multiple of the slot
// width.
void TStyImageListItem::CheckImage(const QImage &image) const
{
    if (image.isNull() || image.height() != height_ || image.width() % width_ != 0)
        InvalidImageSize();
}

// Ensures room for count more images after usedWidth_, and throws if the total would exceed
// MaxStripWidth.
void TStyImageListItem::Reserve(int count)
{
    const int needed = usedWidth_ + count * width_;
    if (needed > MaxStripWidth)
        throw EInvalidGraphicOperation(STooManyImages);
    if (image_.width() >= needed)
        return;
    // Capacity grows in steps of allocBy_ images until it covers the need, then is capped. With
    // width_ 16, allocBy_ 4 and an empty strip, adding one image allocates 64 pixels.
    int width = image_.isNull() ? 0 : image_.width();
    while (width < needed)
        width += allocBy_ * width_;
    width = std::min(width, MaxStripWidth);
    image_ = Widened(image_, width, height_, QImage::Format_BGR888);
    if (masked_)
        mask_ = Widened(mask_, width, height_, QImage::Format_Mono);
}

// Writes one image, and its mask if the list is masked, into the slot at index. The index must
// already have an offset entry, because the slot position comes from ImageRect.
void TStyImageListItem::Put(int index, const QImage &image, const QImage &mask)
{
    const QRect slot = ImageRect(index);
    // Converting to BGR888 makes each row 3 bytes per pixel, which matches the strip's layout for
    // the row copies.
    const QImage colours = image.convertToFormat(QImage::Format_BGR888);
    for (int y = 0; y < height_; ++y)
        std::memcpy(image_.scanLine(y) + slot.x() * 3, colours.constScanLine(y), std::size_t(width_) * 3);
    if (!masked_)
        return;
    // Without a mask, every pixel of the slot gets 0, so the whole image shows.
    const QImage masks = mask.isNull() ? NewMask(width_, height_) : AsMask(mask);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            mask_.setPixel(slot.x() + x, y, masks.pixelIndex(x, y));
}

int TStyImageListItem::AddBlank()
{
    // Reserve runs before the offset is pushed, so a throw leaves the list unchanged.
    Reserve(1);
    offsets_.push_back({quint16(usedWidth_), std::uint8_t(masked_)});
    usedWidth_ += width_;
    const QRect slot = ImageRect(ImageCount() - 1);
    for (int y = 0; y < height_; ++y) {
        std::memset(image_.scanLine(y) + slot.x() * 3, 0, std::size_t(width_) * 3);
        if (masked_)
            for (int x = slot.left(); x <= slot.right(); ++x)
                mask_.setPixel(x, y, 0);
    }
    Change();
    return ImageCount() - 1;
}

// Returns the index of the first image added. A 48-pixel-wide image with width_ 16 adds three
// images and returns the count before the call.
int TStyImageListItem::Add(const QImage &image, const QImage &mask)
{
    // A call with both images null adds one blank black image instead.
    if (image.isNull() && mask.isNull())
        return AddBlank();
    CheckImage(image);
    if (!mask.isNull() && mask.size() != image.size())
        InvalidImageSize();
    const int count = image.width() / width_;
    // Room for every part is reserved up front, so the strip grows at most once for the whole add.
    Reserve(count);
    const int first = ImageCount();
    BeginUpdate();
    for (int part = 0; part < count; ++part) {
        offsets_.push_back({quint16(usedWidth_), std::uint8_t(masked_)});
        usedWidth_ += width_;
        const QRect source(part * width_, 0, width_, height_);
        Put(ImageCount() - 1, image.copy(source), mask.isNull() ? QImage() : mask.copy(source));
    }
    EndUpdate(true);
    return first;
}

// Both lists must have the same dimensions. Only the used part of the other strip is copied.
void TStyImageListItem::AddImages(const TStyImageListItem &other)
{
    if (other.width_ != width_ || other.height_ != height_)
        InvalidImageSize();
    if (other.IsEmpty())
        return;
    const QRect used(0, 0, other.usedWidth_, height_);
    // If the other list is unmasked, a null mask is passed, so on a masked list every added image
    // shows in full.
    Add(other.image_.copy(used), other.masked_ ? other.mask_.copy(used) : QImage());
}

// The image must be exactly one slot in size. Unlike ReplaceMasked, which builds its own mask,
// this takes any mask given.
void TStyImageListItem::Replace(int index, const QImage &image, const QImage &mask)
{
    CheckIndex(index);
    if (image.isNull() || image.size() != QSize(width_, height_) ||
        (!mask.isNull() && mask.size() != image.size()))
        InvalidImageSize();
    Put(index, image, mask);
    Change();
}

void TStyImageListItem::ReplaceMasked(int index, const QImage &image, QRgb transparentColor)
{
    CheckIndex(index);
    if (image.isNull() || image.size() != QSize(width_, height_))
        InvalidImageSize();
    // An unmasked list has no mask to record transparency in, so the image is stored as it is and
    // the transparent colour is ignored.
    if (!masked_) {
        Replace(index, image, QImage());
        return;
    }
    QImage colours = image.convertToFormat(QImage::Format_RGB32);
    QImage mask = NewMask(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if ((colours.pixel(x, y) & RGB_MASK) == (transparentColor & RGB_MASK)) {
                colours.setPixel(x, y, OpaqueBlack);
                mask.setPixel(x, y, 1);
            }
    Put(index, colours, mask);
    Change();
}

QImage TStyImageListItem::GetBitmap(int index) const
{
    CheckIndex(index);
    return image_.copy(ImageRect(index));
}

// An index out of range draws nothing. An unmasked list copies its slot straight to the painter.
void TStyImageListItem::Draw(QPainter &painter, int x, int y, int index) const
{
    const QRect source = ImageRect(index);
    if (source.isEmpty())
        return;
    const QRect target(x, y, width_, height_);
    if (!masked_) {
        painter.drawImage(target.topLeft(), image_, source);
        return;
    }
    // drawingStyle_ 0 and 1 mean checker blending, and the value picks which diagonal gets
    // blendColor_. With 0, pixels (0,0), (1,1), (0,2) and so on are replaced.
    const bool blended = drawingStyle_ == 0 || drawingStyle_ == 1;
    if (!blended && !bkColor_.isValid()) {
        DrawMaskedImage(painter, target, image_, mask_, source);
        return;
    }
    // On a background of its own, so that the checker pattern covers the image only.
    QImage shown(width_, height_, QImage::Format_RGB32);
    shown.fill(bkColor_.isValid() ? bkColor_.rgb() : OpaqueWhite);
    {
        QPainter onShown(&shown);
        DrawMaskedImage(onShown, shown.rect(), image_, mask_, source);
    }
    // Blending is applied only when blendColor_ is valid. Otherwise the shown image keeps its
    // background and the masked image.
    if (blended && blendColor_.isValid())
        for (int row = 0; row < height_; ++row)
            for (int column = 0; column < width_; ++column)
                if ((row + column) % 2 == drawingStyle_)
                    shown.setPixel(column, row, blendColor_.rgb());
    painter.drawImage(target.topLeft(), shown);
}

// Clears all images and both strips, and keeps the dimensions, allocBy_ and the masked setting.
void TStyImageListItem::Clear()
{
    image_ = QImage();
    mask_ = QImage();
    offsets_.clear();
    usedWidth_ = 0;
    Change();
}

// Adds the data flag and the pixel format bits, which ReadData later reads back through
// PixelFormatFromFlags.
std::uint8_t TStyImageListItem::GetFlags() const
{
    return TStyListItem::GetFlags() | ifData | PixelFormatFlags(pixelFormat_);
}

void TStyImageListItem::WriteData(QIODevice &stream) const
{
    TStyListItem::WriteData(stream);
    WriteInteger(stream, height_);
    WriteInteger(stream, width_);
    WriteInteger(stream, allocBy_);
    WriteByte(stream, masked_);
    WriteInteger(stream, ImageCount());
    // ReadData reads the fields in this same order. It reads bitmaps only when the count is above
    // zero, which matches this early return.
    if (IsEmpty())
        return;
    const QRect used(0, 0, usedWidth_, height_);
    WriteBitmap(stream, image_.copy(used), Compressed(), PixelFormatColours(pixelFormat_));
    if (masked_)
        WriteBitmap(stream, mask_.copy(used), Compressed(), 2);
}

// Every value is read and checked into locals first. The members are set only after all checks
// pass, so a throw leaves the item as it was.
void TStyImageListItem::ReadData(QIODevice &stream)
{
    const Header header = ReadHeader(stream);
    const std::int32_t height = ReadInteger(stream);
    const std::int32_t width = ReadInteger(stream);
    const std::int32_t allocBy = ReadInteger(stream);
    const bool masked = ReadItemByte(stream) != 0;
    const std::int32_t count = ReadInteger(stream);
    // Checking count against MaxStripWidth / width keeps count * width from overflowing and keeps
    // it within the strip limit.
    if (height < 1 || width < 1 || width > MaxStripWidth || count < 0 || count > MaxStripWidth / width)
        InvalidImageSize();
    QImage image;
    QImage mask;
    if (count > 0) {
        const QSize size(count * width, height);
        ReadBitmap(stream, image, header.flags & ifCompressed);
        if (image.size() != size)
            InvalidImageSize();
        image = image.convertToFormat(QImage::Format_BGR888);
        if (masked) {
            ReadBitmap(stream, mask, header.flags & ifCompressed);
            if (mask.size() != size)
                InvalidImageSize();
            mask = AsMask(mask);
        }
    }
    TakeHeader(header);
    height_ = height;
    width_ = width;
    allocBy_ = std::max(allocBy, 1);
    masked_ = masked;
    pixelFormat_ = PixelFormatFromFlags(header.flags);
    image_ = image;
    mask_ = mask;
    offsets_.clear();
    // Offsets are rebuilt as consecutive multiples of width. For example, a count of 3 with width
    // 16 gives 0, 16 and 32, and usedWidth_ 48.
    for (int index = 0; index < count; ++index)
        offsets_.push_back({quint16(index * width), std::uint8_t(masked)});
    usedWidth_ = count * width;
    Change();
}

void TStyImageListItem::AssignItem(const TStyListItem &source)
{
    TStyListItem::AssignItem(source);
    // The strip fields are copied only from another image list item. From any other item, only the
    // base data changes, though Change is still called.
    if (const auto *strip = qobject_cast<const TStyImageListItem *>(&source)) {
        allocBy_ = strip->allocBy_;
        masked_ = strip->masked_;
        width_ = strip->width_;
        height_ = strip->height_;
        pixelFormat_ = strip->pixelFormat_;
        image_ = strip->image_;
        mask_ = strip->mask_;
        offsets_ = strip->offsets_;
        usedWidth_ = strip->usedWidth_;
    }
    Change();
}

// No properties of its own are defined. The strip is streamed only through DefineInternal.
void TStyImageListItem::DefineProperties(TStyFiler &filer)
{
    DefineInternal(filer);
}
