#include "fuzz_support.h"

#include "app/ani_cursor.h"

#include <QImage>

// The animated cursor reader: any file either fails with its own error or gives a first frame that
// is a 32-bit ARGB picture of 1 to 256 pixels a side, with its hot spot on the picture.

using namespace tav::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    tav::app::TAniFrame frame;
    try {
        frame = tav::app::ParseAniCursor(InputBytes(data, size));
    } catch (const tav::app::EAniCursorError &) {
        return 0;
    }
    const QImage &image = frame.Image;
    FUZZ_CHECK(!image.isNull(), QStringLiteral("a frame has a picture"));
    FUZZ_CHECK(image.format() == QImage::Format_ARGB32, QString::number(image.format()));
    FUZZ_CHECK(image.width() >= 1 && image.width() <= 256 && image.height() >= 1 && image.height() <= 256,
               QStringLiteral("%1x%2").arg(image.width()).arg(image.height()));
    FUZZ_CHECK(image.rect().contains(frame.HotSpot),
               QStringLiteral("hot spot %1,%2").arg(frame.HotSpot.x()).arg(frame.HotSpot.y()));
    FUZZ_CHECK(frame.FrameCount >= 1, QString::number(frame.FrameCount));
    return 0;
}
