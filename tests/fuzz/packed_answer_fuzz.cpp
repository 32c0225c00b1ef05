#include "fuzz_support.h"

#include "platform/net/content_decoder.h"

#include <zlib.h>

// The bodies web servers pack (Content-Encoding gzip or deflate). The first byte of the input picks
// the packing (bit 0: gzip or deflate) and the size of the parts the body arrives in (the other
// bits); the rest is the body. Arriving whole or in parts, a body unpacks to the same bytes, in
// pieces no larger than the decoder promises, and reads, fails or is complete alike; a reader that
// stops after a piece gets no further piece. The same bytes packed by zlib unpack to themselves, complete.

using namespace tav::fuzz;
using namespace tav::net;

namespace {

constexpr qsizetype kStopAfter = 3 * kUnpackedPieceBytes / 2;

struct TUnpacked
{
    bool read = true;
    bool complete = false;
    bool stopped = false; // the reader stopped after kStopAfter bytes
    QByteArray bytes;
};

TUnpacked Unpack(TContentCoding coding, const QByteArray &body, qsizetype partBytes)
{
    TContentDecoder decoder(coding);
    TUnpacked unpacked;
    const auto take = [&](const QByteArray &piece) {
        FUZZ_CHECK(!unpacked.stopped, QStringLiteral("a piece after the stop"));
        FUZZ_CHECK(!piece.isEmpty() && piece.size() <= kUnpackedPieceBytes, QString::number(piece.size()));
        unpacked.bytes += piece;
        unpacked.stopped = unpacked.bytes.size() > kStopAfter;
        return !unpacked.stopped;
    };
    for (qsizetype at = 0; at < body.size() && unpacked.read && !unpacked.stopped; at += partBytes)
        unpacked.read = decoder.Feed(body.mid(at, partBytes), take);
    unpacked.complete = decoder.Complete();
    return unpacked;
}

QByteArray Packed(const QByteArray &text, TContentCoding coding)
{
    z_stream stream = {};
    FUZZ_CHECK(deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED,
                            coding == TContentCoding::Gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY) == Z_OK,
               QStringLiteral("zlib packs"));
    QByteArray input = text;
    QByteArray packed(qsizetype(deflateBound(&stream, uLong(input.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(input.data());
    stream.avail_in = uInt(input.size());
    stream.next_out = reinterpret_cast<Bytef *>(packed.data());
    stream.avail_out = uInt(packed.size());
    FUZZ_CHECK(deflate(&stream, Z_FINISH) == Z_STREAM_END, QStringLiteral("packed at once"));
    packed.truncate(packed.size() - qsizetype(stream.avail_out));
    deflateEnd(&stream);
    return packed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const TContentCoding coding = (data[0] & 1) != 0 ? TContentCoding::Gzip : TContentCoding::Deflate;
    const qsizetype partBytes = 1 + (data[0] >> 1);
    const QByteArray body = InputBytes(data + 1, size - 1);

    const TUnpacked whole = Unpack(coding, body, qMax<qsizetype>(body.size(), 1));
    const TUnpacked parts = Unpack(coding, body, partBytes);
    // Where the reader stops depends on the pieces; what it got until then does not.
    const qsizetype common = qMin(whole.bytes.size(), parts.bytes.size());
    FUZZ_CHECK(parts.stopped == whole.stopped && parts.bytes.left(common) == whole.bytes.left(common),
               QStringLiteral("whole and in parts of %1 bytes").arg(partBytes));
    if (!whole.stopped)
        FUZZ_CHECK(parts.read == whole.read && parts.bytes == whole.bytes && parts.complete == whole.complete,
                   QStringLiteral("whole and in parts of %1 bytes, to the end").arg(partBytes));

    const TUnpacked again = Unpack(coding, Packed(body, coding), partBytes);
    FUZZ_CHECK(again.read && again.complete && again.bytes == body, QStringLiteral("packed and unpacked"));
    return 0;
}
