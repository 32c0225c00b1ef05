/*
 * Loads a numbered BMP image from the Qt resources under :/styled/bitmaps/.
 */
#include "controls/styled/sty_resources.h"

#include "platform/ui/picture_file.h"

namespace tav::styled {

QImage LoadBitmapResource(int ident)
{
    return ReadPicture(QStringLiteral(":/styled/bitmaps/%1.bmp").arg(ident), "BMP");
}

} // namespace tav::styled
