#pragma once

#include "platform/core/errors.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

// A web page fetched with one HTTP GET. The call blocks its caller but lets the program's events
// run while it waits, so a progress window stays responsive and its cancel button is heard.

// A page that could not be fetched: a failed connection, an error status, no answer within the
// time limit, an answer longer than the fetch reads, or a stop asked for by the user.
class ENetError : public Exception
{
public:
    enum class TKind
    {
        Failed,
        TimedOut,
        Cancelled,
        TooLarge,
    };

    ENetError(TKind kind, const QString &message) : Exception(message), kind_(kind) {}

    TKind Kind() const { return kind_; }

private:
    TKind kind_;
};

struct THttpPage
{
    QUrl Url; // where the page was finally found, after any redirections
    QByteArray Body;
    QString ContentType; // the "Content-Type" header as sent
    bool Cut = false;    // the page was longer than the most asked for: Body holds its beginning
};

// Whether the address is one the fetches take: a valid http or https address. Qt would also read
// local files and its own resources for other schemes.
bool IsWebAddress(const QUrl &url);

// What a fetch does with an answer longer than the most it reads.
enum class TOversize
{
    Refuse, // stops reading there and raises ENetError (TooLarge)
    Cut,    // stops reading there and returns the beginning, marked Cut
};

// Fetches the address; only http and https are fetched. The whole answer must arrive within
// timeoutMs milliseconds; cancelled is asked a few times a second and a true answer stops the
// fetch. At most maxBytes bytes of the body are read, whatever the server announces or sends
// (with Refuse, an answer that announces more is not read at all). Raises ENetError.
THttpPage HttpGet(const QUrl &url, int timeoutMs, qint64 maxBytes,
                  const std::function<bool()> &cancelled = {}, TOversize oversize = TOversize::Refuse);

// Fetches the address into the file. The body is written beside the file and put in its place
// only when the answer is complete and successful, so a failed or cut transfer leaves no file and
// an older one intact. progress gets the bytes received so far and the bytes announced (-1 when
// the server names no length). The time limit covers the whole transfer, and a body longer than
// maxBytes is refused as HttpGet refuses it. Raises ENetError.
using HttpProgress = std::function<void(qint64 received, qint64 total)>;
void HttpGetToFile(const QUrl &url, const QString &filePath, int timeoutMs, qint64 maxBytes,
                   const HttpProgress &progress = {}, const std::function<bool()> &cancelled = {});

// The message of an answer longer than maxBytes, which names the address and the limit.
QString TooLargeAnswerText(const QUrl &url, qint64 maxBytes);
