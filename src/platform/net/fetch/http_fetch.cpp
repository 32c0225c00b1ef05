#include "platform/net/http_module.h"

#include "platform/core/failure_causes.h"
#include "platform/core/regular_file.h"
#include "platform/net/content_decoder.h"
#include "platform/net/fetch/network_reachability.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>

#include <algorithm>
#include <memory>

using tav::net::ContentCodingOf;
using tav::net::TContentCoding;
using tav::net::TContentDecoder;

namespace {

// How often a waiting fetch asks whether the user wants to stop.
constexpr int kCancelPollMs = 50;
// The most of an answer that Qt holds before the fetch has taken it: the body is taken as it
// arrives, and a server that sends faster than that waits instead of filling the memory.
constexpr qint64 kReadBufferBytes = 1 << 20;

QString NotLoadedText(const QUrl &url, const QString &cause)
{
    return QString::fromUtf8("Η σελίδα %1 δεν φορτώθηκε (%2)").arg(url.toString(), cause);
}

std::unique_ptr<QNetworkReply> StartGet(QNetworkAccessManager &manager, const QUrl &url)
{
    if (!url.isValid() || url.isRelative())
        throw ENetError(ENetError::TKind::Failed,
                        QString::fromUtf8("Η διεύθυνση \"%1\" δεν είναι έγκυρη").arg(url.toString()));
    if (!IsWebAddress(url))
        throw ENetError(ENetError::TKind::Failed,
                        NotLoadedText(url, FailureCauseText(TFailureCause::UnknownProtocol)));
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Asked for by name, a packed body comes as it was packed and is unpacked here, within the
    // limit of the page; the network library would unpack all of it into memory first.
    request.setRawHeader("Accept-Encoding", "gzip, deflate");
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    reply->setReadBufferSize(kReadBufferBytes);
    return reply;
}

// The failures of an answer in the user's words; a failure that none of these names keeps Qt's own
// text, in English, as its detail.
QString NetworkFailureText(const QNetworkReply &reply)
{
    switch (reply.error()) {
    case QNetworkReply::ConnectionRefusedError:
        return FailureCauseText(TFailureCause::ConnectionRefused);
    case QNetworkReply::RemoteHostClosedError:
        return FailureCauseText(TFailureCause::ConnectionClosed);
    case QNetworkReply::HostNotFoundError:
        return FailureCauseText(TFailureCause::HostNotFound);
    case QNetworkReply::TimeoutError:
        return FailureCauseText(TFailureCause::NoTimelyAnswer);
    case QNetworkReply::OperationCanceledError:
        return FailureCauseText(TFailureCause::ConnectionStopped);
    case QNetworkReply::TooManyRedirectsError:
        return FailureCauseText(TFailureCause::TooManyRedirects);
    case QNetworkReply::InsecureRedirectError:
        return FailureCauseText(TFailureCause::InsecureRedirect);
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
        return FailureCauseText(TFailureCause::UnknownProtocol);
    case QNetworkReply::SslHandshakeFailedError:
        return FailureCauseText(TFailureCause::SecureConnectionFailed);
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
        return FailureCauseText(TFailureCause::NetworkUnavailable);
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return FailureCauseText(TFailureCause::ProxyFailed);
    // Content the network library itself could not read.
    case QNetworkReply::UnknownContentError:
        return FailureCauseText(TFailureCause::UnreadableContent);
    case QNetworkReply::ProtocolFailure:
        return FailureCauseText(TFailureCause::InvalidAnswer);
    case QNetworkReply::InternalServerError:
    case QNetworkReply::ServiceUnavailableError:
    case QNetworkReply::UnknownServerError:
        return FailureCauseText(TFailureCause::ServerFailed);
    default:
        return FailureCauseText(TFailureCause::NetworkFailed) + QStringLiteral(": ") + reply.errorString();
    }
}

// Takes an answer's body as it arrives, unpacking it when the server packed it, and hands it on,
// never more than maxBytes of it: the limit counts the bytes of the page, not those on the wire,
// so a small packed answer that unpacks far beyond it is stopped there as well. An answer that
// announces a longer body than the limit is stopped before its body is read when the caller has no
// use for its beginning; any other is stopped as soon as it passes the limit.
class TLimitedBody
{
public:
    TLimitedBody(QNetworkReply &reply, qint64 maxBytes, bool beginningWanted,
                 std::function<void(const QByteArray &)> take)
        : reply_(reply), maxBytes_(std::max<qint64>(maxBytes, 0)), take_(std::move(take))
    {
        if (!beginningWanted)
            QObject::connect(&reply, &QNetworkReply::metaDataChanged, &reply, [this] {
                // A packed body's length says little of the page's.
                if (ContentCodingOf(reply_.rawHeader("Content-Encoding")) != TContentCoding::Identity)
                    return;
                const QVariant announced = reply_.header(QNetworkRequest::ContentLengthHeader);
                if (announced.isValid() && announced.toLongLong() > maxBytes_)
                    Stop(TEnd::Over);
            });
        QObject::connect(&reply, &QNetworkReply::readyRead, &reply, [this] { Take(); });
    }

    // Takes what has arrived and not been taken yet.
    void Take()
    {
        while (end_ == TEnd::Reading && reply_.bytesAvailable() > 0) {
            if (!decoder_) {
                const TContentCoding coding = ContentCodingOf(reply_.rawHeader("Content-Encoding"));
                packed_ = coding != TContentCoding::Identity;
                decoder_ = std::make_unique<TContentDecoder>(coding);
            }
            // Bytes not packed are read no further than one past the limit; packed ones a piece at a time.
            const qint64 wanted = packed_ ? kPackedPieceBytes : maxBytes_ - received_ + 1;
            const QByteArray chunk = reply_.read(std::min(reply_.bytesAvailable(), wanted));
            if (chunk.isEmpty())
                return;
            wireBytes_ += chunk.size();
            if (!decoder_->Feed(chunk, [this](const QByteArray &piece) { return Hand(piece); }))
                Stop(TEnd::Unreadable);
        }
    }

    // Takes the rest once the answer is complete; a packed body must end where its packing ends.
    void Finish()
    {
        Take();
        if (end_ == TEnd::Reading && decoder_ && !decoder_->Complete())
            end_ = TEnd::Unreadable;
    }

    qint64 Received() const { return received_; }
    // The bytes that came over the connection: what a Content-Length header counts.
    qint64 WireBytes() const { return wireBytes_; }
    // The answer was longer than the limit, and the transfer has been stopped.
    bool Over() const { return end_ == TEnd::Over; }
    // The packed body does not unpack, or was packed in a way the fetch did not ask for.
    bool Unreadable() const { return end_ == TEnd::Unreadable; }

private:
    enum class TEnd
    {
        Reading,
        Over,
        Unreadable,
    };
    // The most of a packed body read at once; what it unpacks to comes in pieces of its own.
    static constexpr qint64 kPackedPieceBytes = 64 * 1024;

    // Hands on a piece of the page, as much of it as the limit leaves room for; false once over.
    bool Hand(const QByteArray &piece)
    {
        const qint64 room = maxBytes_ - received_;
        received_ += std::min<qint64>(piece.size(), room);
        take_(piece.size() > room ? piece.left(room) : piece);
        if (piece.size() <= room)
            return true;
        Stop(TEnd::Over);
        return false;
    }

    void Stop(TEnd end)
    {
        end_ = end;
        reply_.abort();
    }

    QNetworkReply &reply_;
    qint64 maxBytes_;
    std::function<void(const QByteArray &)> take_;
    std::unique_ptr<TContentDecoder> decoder_;
    bool packed_ = false;
    qint64 received_ = 0;
    qint64 wireBytes_ = 0;
    TEnd end_ = TEnd::Reading;
};

QString UnreadableText(const QUrl &url)
{
    return NotLoadedText(url, FailureCauseText(TFailureCause::UnreadableContent));
}

// Lets the program's events run until the answer is complete or the body reader has stopped it,
// and takes the rest of the body; raises ENetError for a stop, the time limit, a failed answer or
// a packed body that does not unpack. Returns with the body over the limit, when it was.
void WaitForAnswer(QNetworkReply &reply, const QUrl &url, int timeoutMs,
                   const std::function<bool()> &cancelled, TLimitedBody &body)
{
    QEventLoop loop;
    bool stopped = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (cancelled && cancelled()) {
            stopped = true;
            loop.quit();
        }
    });
    QObject::connect(&reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    limit.start(timeoutMs);
    poll.start(kCancelPollMs);
    if (!reply.isFinished())
        loop.exec();

    if (body.Over())
        return;
    if (body.Unreadable())
        throw ENetError(ENetError::TKind::Failed, UnreadableText(url));
    if (!reply.isFinished()) {
        reply.abort();
        if (stopped)
            throw ENetError(ENetError::TKind::Cancelled, QString::fromUtf8("Η λήψη διακόπηκε"));
        throw ENetError(ENetError::TKind::TimedOut,
                        QString::fromUtf8("Η σελίδα %1 δεν απάντησε μέσα σε %2 δευτερόλεπτα")
                            .arg(url.toString())
                            .arg((timeoutMs + 999) / 1000));
    }
    if (reply.error() != QNetworkReply::NoError) {
        const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const QString cause = status.isValid() && status.toInt() >= 400
                                  ? QString::fromUtf8("απάντηση %1").arg(status.toInt())
                                  : NetworkFailureText(reply);
        throw ENetError(ENetError::TKind::Failed, NotLoadedText(url, cause));
    }
    body.Finish();
    if (body.Unreadable())
        throw ENetError(ENetError::TKind::Failed, UnreadableText(url));
}

THttpPage FetchPage(const QUrl &url, int timeoutMs, qint64 maxBytes, const std::function<bool()> &cancelled,
                    TOversize oversize)
{
    QNetworkAccessManager manager;
    const std::unique_ptr<QNetworkReply> reply = StartGet(manager, url);
    THttpPage page;
    TLimitedBody body(*reply, maxBytes, oversize == TOversize::Cut,
                      [&page](const QByteArray &chunk) { page.Body += chunk; });
    WaitForAnswer(*reply, url, timeoutMs, cancelled, body);
    if (body.Over()) {
        if (oversize == TOversize::Refuse)
            throw ENetError(ENetError::TKind::TooLarge, TooLargeAnswerText(url, maxBytes));
        page.Cut = true;
    }
    page.Url = reply->url();
    page.ContentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    return page;
}

void FetchToFile(const QUrl &url, const QString &filePath, int timeoutMs, qint64 maxBytes,
                 const HttpProgress &progress, const std::function<bool()> &cancelled)
{
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        throw ENetError(ENetError::TKind::Failed,
                        QString::fromUtf8("Δεν είναι δυνατή η δημιουργία του αρχείου %1 (%2)")
                            .arg(filePath, FileFailureText(file)));
    QNetworkAccessManager manager;
    const std::unique_ptr<QNetworkReply> reply = StartGet(manager, url);
    bool written = true;
    TLimitedBody body(*reply, maxBytes, false, [&](const QByteArray &chunk) {
        written = written && file.write(chunk) == chunk.size();
    });
    if (progress)
        QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                         [&](qint64 done, qint64 total) { progress(done, total); });
    WaitForAnswer(*reply, url, timeoutMs, cancelled, body);
    if (body.Over())
        throw ENetError(ENetError::TKind::TooLarge, TooLargeAnswerText(url, maxBytes));

    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && announced.toLongLong() != body.WireBytes())
        throw ENetError(ENetError::TKind::Failed,
                        QString::fromUtf8("Η λήψη του %1 διακόπηκε: ήρθαν %2 από %3 bytes")
                            .arg(url.toString())
                            .arg(body.WireBytes())
                            .arg(announced.toLongLong()));
    if (!written || !file.commit())
        throw ENetError(ENetError::TKind::Failed,
                        QString::fromUtf8("Δεν είναι δυνατή η εγγραφή του αρχείου %1 (%2)")
                            .arg(filePath, FileFailureText(file)));
}

} // namespace

extern "C" Q_DECL_EXPORT const THttpFunctions *TavrolinHttpFunctions()
{
    static const THttpFunctions functions{FetchPage, FetchToFile, NetworkReachable};
    return &functions;
}
