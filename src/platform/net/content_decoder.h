#pragma once

#include <QByteArray>

#include <functional>
#include <memory>

// The body of an answer as its server packed it (Content-Encoding gzip or deflate), unpacked piece
// by piece as it arrives. No piece is larger than kUnpackedPieceBytes and the caller may stop after
// any of them, so a small answer that would unpack to gigabytes costs no more than the part the
// caller takes.

namespace tav::net {

inline constexpr qsizetype kUnpackedPieceBytes = 64 * 1024;

enum class TContentCoding
{
    Identity, // not packed
    Gzip,
    Deflate, // zlib's stream, or the bare deflate data some servers send instead
    Unknown, // a packing the fetch did not ask for
};

// The packing a Content-Encoding header names; "identity" and no header are no packing.
TContentCoding ContentCodingOf(const QByteArray &contentEncoding);

class TContentDecoder
{
public:
    explicit TContentDecoder(TContentCoding coding);
    ~TContentDecoder();
    TContentDecoder(const TContentDecoder &) = delete;
    TContentDecoder &operator=(const TContentDecoder &) = delete;

    // Unpacks the next bytes of the body and hands what they unpack to, piece by piece; take
    // answers false to stop there (the rest of these bytes is then left unread). False when the
    // bytes do not unpack: the body is damaged or packed in a way this decoder does not read.
    bool Feed(const QByteArray &packed, const std::function<bool(const QByteArray &)> &take);

    // Whether the body read so far ends where its packed data ends (true for a body not packed,
    // and for an empty one): a body cut short is not complete.
    bool Complete() const;

private:
    struct TStream;

    // Makes the stream, given the body's first bytes (two at least for deflate).
    bool Start(const QByteArray &head);

    TContentCoding coding_;
    std::unique_ptr<TStream> stream_;
    QByteArray head_; // the first bytes of a deflate body, until they tell its form
    bool fed_ = false;
    bool ended_ = false;
    bool failed_ = false;
};

} // namespace tav::net
