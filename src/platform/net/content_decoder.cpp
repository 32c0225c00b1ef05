#include "platform/net/content_decoder.h"

#include <QList>

#include <utility>

#include <zlib.h>

namespace tav::net {

namespace {

// zlib's window sizes: 15 bits, with the gzip wrapper (+16) or with none at all (negative).
constexpr int kZlibWindowBits = 15;
constexpr int kGzipWindowBits = 15 + 16;
constexpr int kBareDeflateWindowBits = -15;

// Whether two bytes open a zlib stream: deflate as method, and a header check that divides by 31.
bool OpensZlibStream(unsigned char first, unsigned char second)
{
    return (first & 0x0f) == 8 && ((first << 8) | second) % 31 == 0;
}

} // namespace

struct TContentDecoder::TStream
{
    z_stream z = {};
    ~TStream() { inflateEnd(&z); }
};

TContentCoding ContentCodingOf(const QByteArray &contentEncoding)
{
    QList<QByteArray> codings;
    for (const QByteArray &part : contentEncoding.split(',')) {
        const QByteArray coding = part.trimmed().toLower();
        if (!coding.isEmpty() && coding != "identity")
            codings.append(coding);
    }
    if (codings.isEmpty())
        return TContentCoding::Identity;
    if (codings.size() > 1)
        return TContentCoding::Unknown;
    if (codings.first() == "gzip" || codings.first() == "x-gzip")
        return TContentCoding::Gzip;
    if (codings.first() == "deflate")
        return TContentCoding::Deflate;
    return TContentCoding::Unknown;
}

TContentDecoder::TContentDecoder(TContentCoding coding) : coding_(coding) {}

TContentDecoder::~TContentDecoder() = default;

bool TContentDecoder::Start(const QByteArray &head)
{
    int windowBits = kGzipWindowBits;
    if (coding_ == TContentCoding::Deflate)
        windowBits =
            OpensZlibStream(static_cast<unsigned char>(head.at(0)), static_cast<unsigned char>(head.at(1)))
                ? kZlibWindowBits
                : kBareDeflateWindowBits;
    stream_ = std::make_unique<TStream>();
    if (inflateInit2(&stream_->z, windowBits) != Z_OK) {
        stream_.reset();
        return false;
    }
    return true;
}

bool TContentDecoder::Feed(const QByteArray &packed, const std::function<bool(const QByteArray &)> &take)
{
    if (failed_ || coding_ == TContentCoding::Unknown) {
        failed_ = failed_ || !packed.isEmpty();
        return !failed_;
    }
    if (coding_ == TContentCoding::Identity) {
        if (!packed.isEmpty())
            take(packed);
        return true;
    }
    if (packed.isEmpty())
        return true;
    fed_ = true;
    // A deflate body's first two bytes tell whether it comes in zlib's stream or bare.
    QByteArray input = packed;
    if (!stream_) {
        head_ += packed;
        if (coding_ == TContentCoding::Deflate && head_.size() < 2)
            return true;
        input = std::exchange(head_, QByteArray());
        if (!Start(input)) {
            failed_ = true;
            return false;
        }
    }

    z_stream &z = stream_->z;
    z.next_in = reinterpret_cast<Bytef *>(input.data());
    z.avail_in = static_cast<uInt>(input.size());
    for (;;) {
        if (ended_) {
            // Only gzip lets further members follow the first; anything else after the end is damage.
            if (z.avail_in == 0)
                return true;
            if (coding_ != TContentCoding::Gzip || inflateReset(&z) != Z_OK) {
                failed_ = true;
                return false;
            }
            ended_ = false;
        }
        QByteArray piece(kUnpackedPieceBytes, Qt::Uninitialized);
        z.next_out = reinterpret_cast<Bytef *>(piece.data());
        z.avail_out = static_cast<uInt>(piece.size());
        const int result = inflate(&z, Z_NO_FLUSH);
        // What unpacked before a fault is handed on all the same, so that the bytes handed on do
        // not depend on the parts the body arrived in.
        const qsizetype produced = piece.size() - qsizetype(z.avail_out);
        if (produced > 0) {
            piece.truncate(produced);
            if (!take(piece))
                return true;
        }
        if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
            failed_ = true;
            return false;
        }
        // Room left in the piece means every byte given has been unpacked: the rest waits for more.
        if (result == Z_STREAM_END)
            ended_ = true;
        else if (z.avail_out > 0 || result == Z_BUF_ERROR)
            return true;
    }
}

bool TContentDecoder::Complete() const
{
    if (coding_ == TContentCoding::Identity || (!fed_ && !failed_))
        return true;
    return !failed_ && ended_;
}

} // namespace tav::net
