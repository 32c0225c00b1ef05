/*
 * Three list items that each hold one payload (a picture, a list of text lines or a sound) and
 * carry it through the container's item stream. Writing puts the base item's data first and then
 * the payload, but only when the item is not empty; GetFlags sets ifData so a reader knows whether
 * a payload follows. Reading goes the other way. The header is read, the payload is decoded into a
 * local, and only then are the header taken and the field replaced, followed by a change notice. A
 * picture can also be fetched lazily from the container's storage on first access.
 */
#include "controls/styled/sty_container_items.h"

#include "controls/styled/sty_container_file.h"
#include "controls/styled/sty_paths.h"
#include "controls/styled/sty_resources.h"
#include "controls/styled/sty_streams.h"
#include "controls/styled/sty_wave.h"
#include "platform/core/codepage.h"
#include "platform/ui/picture_file.h"

#include <QBuffer>
#include <QFileInfo>

using namespace tav::styled;

TStyBitmapListItem::TStyBitmapListItem(QObject *owner) : TStyListItem(owner) {}

QImage TStyBitmapListItem::Bitmap() const
{
    // A null picture is fetched from storage on demand. While the item is loading, or when it has
    // no container, the null image is returned as it is. If the fetch leaves the picture null, the
    // next call tries again.
    if (bitmap_.isNull() && !Loading() && Container())
        LoadFromStorage();
    return bitmap_;
}

// Const although it fills bitmap_. The container's storage mode picks the source, and any mode
// other than 1, 2 and 4 leaves the picture untouched.
void TStyBitmapListItem::LoadFromStorage() const
{
    const TStyCustomContainer &container = *Container();
    const QString path = container.StoragePath();
    switch (container.StorageMode()) {
    case 1:
        LoadBitmapFromFile(PrefixPath(container.StoragePrefix(), true) + path, Ident(), bitmap_);
        break;
    case 2:
        bitmap_ = LoadBitmapResource(Ident());
        break;
    case 4: {
        const QFileInfo file(path);
        // With the fixed prefix the picture sits beside the storage file; otherwise the folder
        // comes from the prefix. The name is the storage file's first three characters plus the
        // ident: storage "abcdef.dat" and ident 12 give "abc12.bmp".
        const QString folder = container.StoragePrefix() == ppFixed
                                   ? file.path() + PathDelimiter
                                   : PrefixPath(container.StoragePrefix(), true);
        bitmap_ = ReadPicture(
            folder + file.fileName().left(3) + QString::number(Ident()) + QStringLiteral(".bmp"), "BMP");
        break;
    }
    default:
        break;
    }
}

void TStyBitmapListItem::SetBitmap(const QImage &value)
{
    // An equal picture sends no change notice.
    if (bitmap_ == value)
        return;
    bitmap_ = value;
    Change();
}

void TStyBitmapListItem::SetPixelFormat(TStySavePixelFormat value)
{
    if (pixelFormat_ == value)
        return;
    pixelFormat_ = value;
    Change();
}

void TStyBitmapListItem::Clear()
{
    SetBitmap(QImage());
}

std::uint8_t TStyBitmapListItem::GetFlags() const
{
    // The pixel format travels inside the flag byte, so ReadData can restore it with
    // PixelFormatFromFlags.
    return TStyListItem::GetFlags() | (IsEmpty() ? 0 : ifData) | PixelFormatFlags(pixelFormat_);
}

void TStyBitmapListItem::WriteData(QIODevice &stream) const
{
    TStyListItem::WriteData(stream);
    if (!IsEmpty())
        WriteBitmap(stream, bitmap_, Compressed(), PixelFormatColours(pixelFormat_));
}

void TStyBitmapListItem::ReadData(QIODevice &stream)
{
    // The picture is decoded into a local before anything changes, so a read that throws leaves
    // the item's header and picture as they were.
    const Header header = ReadHeader(stream);
    QImage bitmap;
    if (header.flags & ifData)
        ReadBitmap(stream, bitmap, header.flags & ifCompressed);
    TakeHeader(header);
    pixelFormat_ = PixelFormatFromFlags(header.flags);
    bitmap_ = bitmap;
    Change();
}

void TStyBitmapListItem::AssignItem(const TStyListItem &source)
{
    TStyListItem::AssignItem(source);
    // A source of another item kind copies only the base fields; Change fires either way.
    if (const auto *item = qobject_cast<const TStyBitmapListItem *>(&source)) {
        bitmap_ = item->bitmap_;
        pixelFormat_ = item->pixelFormat_;
    }
    Change();
}

void TStyBitmapListItem::DefineProperties(TStyFiler &filer)
{
    DefineInternal(filer);
}

TStyStringListItem::TStyStringListItem(QObject *owner) : TStyListItem(owner) {}

void TStyStringListItem::SetItems(const QStringList &value)
{
    if (items_ == value)
        return;
    items_ = value;
    Change();
}

void TStyStringListItem::Clear()
{
    SetItems({});
}

std::uint8_t TStyStringListItem::GetFlags() const
{
    return TStyListItem::GetFlags() | (IsEmpty() ? 0 : ifData);
}

void TStyStringListItem::WriteData(QIODevice &stream) const
{
    TStyListItem::WriteData(stream);
    if (IsEmpty())
        return;
    // Every line ends with a line break, as in a text file.
    QByteArray text;
    // Each line is encoded in the Windows-1253 code page and ends in CRLF, so ["a","b"] becomes
    // "a\r\nb\r\n", 6 bytes.
    for (const QString &line : items_)
        text += ToCodePage(line, CodePage::Windows1253) + "\r\n";
    // Uncompressed, the text is written as a 32-bit byte count followed by the bytes. Compressed,
    // the whole buffer goes through WriteCompressed with its size.
    if (!Compressed()) {
        WriteInteger(stream, std::int32_t(text.size()));
        stream.write(text);
        return;
    }
    QBuffer source(&text);
    source.open(QIODevice::ReadOnly);
    WriteCompressed(source, stream, text.size());
}

void TStyStringListItem::ReadData(QIODevice &stream)
{
    const Header header = ReadHeader(stream);
    QStringList items;
    if (header.flags & ifData) {
        QByteArray text;
        if (header.flags & ifCompressed) {
            QBuffer target(&text);
            target.open(QIODevice::WriteOnly);
            ReadCompressed(stream, target);
        } else {
            const std::int32_t size = ReadInteger(stream);
            // A negative size, or one larger than the bytes left in the stream, is rejected before
            // anything is read.
            if (size < 0 || size > stream.bytesAvailable())
                throw EStyError(QStringLiteral("Τα αποθηκευμένα κείμενα είναι κατεστραμμένα."));
            text = stream.read(size);
        }
        // Text ending in CRLF splits into a trailing empty string, which is dropped: "a\r\nb\r\n"
        // gives "a","b","" and then "a","b".
        items = FromCodePage(text, CodePage::Windows1253).split(QStringLiteral("\r\n"));
        if (!items.isEmpty() && items.back().isEmpty())
            items.removeLast();
    }
    TakeHeader(header);
    items_ = items;
    Change();
}

void TStyStringListItem::AssignItem(const TStyListItem &source)
{
    TStyListItem::AssignItem(source);
    if (const auto *item = qobject_cast<const TStyStringListItem *>(&source))
        items_ = item->items_;
    Change();
}

void TStyStringListItem::DefineProperties(TStyFiler &filer)
{
    DefineInternal(filer);
}

TStyWaveListItem::TStyWaveListItem(QObject *owner) : TStyListItem(owner), wave_(new TStyWave(this))
{
    // The wave is created with the item as its owner, and any change to the wave is reported as a
    // change of the item.
    wave_->OnChange = [this](TStyObject *) { Change(); };
}

void TStyWaveListItem::SetWave(const TStyWave &value)
{
    wave_->Assign(value);
}

void TStyWaveListItem::Clear()
{
    // Clearing assigns a default wave, so it raises the same change notice as any edit.
    wave_->Assign(TStyWave());
}

bool TStyWaveListItem::IsEmpty() const
{
    return wave_->Empty();
}

std::uint8_t TStyWaveListItem::GetFlags() const
{
    return TStyListItem::GetFlags() | (IsEmpty() ? 0 : ifData);
}

void TStyWaveListItem::WriteData(QIODevice &stream) const
{
    TStyListItem::WriteData(stream);
    if (!IsEmpty())
        WriteWave(stream, *wave_, Compressed());
}

void TStyWaveListItem::ReadData(QIODevice &stream)
{
    const Header header = ReadHeader(stream);
    TStyWave wave;
    if (header.flags & ifData)
        ReadWave(stream, wave, header.flags & ifCompressed);
    TakeHeader(header);
    // Assigning the wave triggers Change through its OnChange handler. Unlike the other item
    // kinds, the assignment is wrapped in BeginUpdate and EndUpdate(true).
    BeginUpdate();
    wave_->Assign(wave);
    EndUpdate(true);
}

void TStyWaveListItem::AssignItem(const TStyListItem &source)
{
    TStyListItem::AssignItem(source);
    BeginUpdate();
    if (const auto *item = qobject_cast<const TStyWaveListItem *>(&source))
        wave_->Assign(*item->wave_);
    EndUpdate(true);
}

void TStyWaveListItem::DefineProperties(TStyFiler &filer)
{
    DefineInternal(filer);
}
