/*
 * Reads and writes container files: a length byte of 8, an 8-character signature that names the
 * file kind, then the container's own stream. Saving goes through QSaveFile, so a failed write
 * leaves any old file in place. Loading one item reads the count and offset table after the
 * signature and checks it against the file's size before reading that item's data. EStyError
 * failures are turned into EStyFileOpenError.
 */
#include "controls/styled/sty_container_file.h"

#include "controls/styled/sty_container.h"
#include "controls/styled/sty_container_items.h"
#include "controls/styled/sty_streams.h"
#include "platform/core/failure_causes.h"

#include <QFile>
#include <QSaveFile>

#include <array>

namespace tav::styled {
namespace {

constexpr std::array<const char *, 6> Signatures = {"StyIML30", "StyBML30", "StyWVL30",
                                                    "StySLL30", "StyGLL50", "StyRTL50"};
constexpr int SignatureLength = 8;

[[noreturn]] void CannotOpen(const QString &fileName)
{
    throw EStyFileOpenError(
        QStringLiteral("%1: %2").arg(QStringLiteral("Δεν είναι δυνατό το άνοιγμα του αρχείου"), fileName));
}

} // namespace

int ContainerFileKind(const QString &signature)
{
    for (std::size_t kind = 0; kind < Signatures.size(); ++kind)
        if (signature == QLatin1String(Signatures[kind]))
            return int(kind);
    // An unknown signature gives 6, one past the last kind, which matches no valid kind.
    return 6;
}

QString ContainerFileSignature(int kind)
{
    if (kind < 0 || kind >= int(Signatures.size()))
        throw EStyError(QStringLiteral("Άγνωστο είδος αρχείου αποθήκης: %1").arg(kind));
    return QString::fromLatin1(Signatures[std::size_t(kind)]);
}

void SaveContainerFile(const QString &fileName, const TStyCustomContainer &container)
{
    const QByteArray signature = ContainerFileSignature(container.FileKind()).toLatin1();
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EInOutError(QStringLiteral("Δεν είναι δυνατή η εγγραφή του αρχείου %1: %2")
                              .arg(fileName, FileFailureText(file)));
    // The length byte goes first, since LoadItemFromFile checks it before reading the signature.
    WriteByte(file, SignatureLength);
    file.write(signature);
    container.SaveToStream(file, true);
    // Nothing replaces the target until commit; if SaveToStream throws, the temporary file is
    // discarded.
    if (!file.commit())
        throw EInOutError(QStringLiteral("Δεν είναι δυνατή η εγγραφή του αρχείου %1: %2")
                              .arg(fileName, FileFailureText(file)));
}

void LoadItemFromFile(const QString &fileName, int kind, int itemIndex, TStyListItem &item)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        CannotOpen(fileName);
    try {
        char length = 0;
        if (!file.getChar(&length) || length != SignatureLength)
            CannotOpen(fileName);
        const QByteArray signature = file.read(SignatureLength);
        if (ContainerFileKind(QString::fromLatin1(signature)) != kind)
            CannotOpen(fileName);
        const std::int32_t count = ReadInteger(file);
        // The table needs 4 bytes per item, so a count above a fifth of the remaining bytes is
        // refused; the index must also lie in 0..count-1.
        if (count < 0 || count > file.bytesAvailable() / 5 || itemIndex < 0 || itemIndex >= count)
            CannotOpen(fileName);
        const qint64 table = file.pos();
        const qint64 dataStart = table + qint64(count) * 4;
        // Table entry i sits 4*i bytes after the count; e.g. item 2 is read from table + 8.
        file.seek(table + qint64(itemIndex) * 4);
        const std::int32_t offset = ReadInteger(file);
        if (offset < dataStart || offset >= file.size())
            CannotOpen(fileName);
        file.seek(offset);
        item.ReadData(file);
    } catch (const EStyFileOpenError &) {
        throw;
    } catch (const EStyError &) {
        CannotOpen(fileName);
    }
}

void LoadBitmapFromFile(const QString &fileName, int itemIndex, QImage &bitmap)
{
    TStyBitmapListItem item;
    // Kind 1 is the kind that bitmap items are loaded under here.
    LoadItemFromFile(fileName, 1, itemIndex, item);
    bitmap = item.Bitmap();
}

} // namespace tav::styled
