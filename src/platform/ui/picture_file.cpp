/*
 * Reads pictures whose format is already known without probing for it, and lets the picture-format
 * plugins be loaded ahead of use.
 */
#include "platform/ui/picture_file.h"

#include <QBuffer>
#include <QImageReader>

QImage ReadPicture(const QString &fileName, const char *format)
{
    QImageReader reader(fileName, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

void LoadPictureFormatPlugins()
{
    QBuffer nothing;
    nothing.open(QIODevice::ReadOnly);
    QImageReader::imageFormat(&nothing);
}
