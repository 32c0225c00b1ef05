#include "platform/net/http_get.h"

#include "platform/core/end_request.h"
#include "platform/net/http_module.h"

THttpPage HttpGet(const QUrl &url, int timeoutMs, qint64 maxBytes, const std::function<bool()> &cancelled,
                  TOversize oversize)
{
    // The fetch waits for the answer in an event loop of its own, and the command goes on with
    // its windows once it has the page.
    const TCommandAtWork waiting(TCommandAtWork::TLoop::Own);
    return HttpModule().fetchPage(url, timeoutMs, maxBytes, cancelled, oversize);
}

void HttpGetToFile(const QUrl &url, const QString &filePath, int timeoutMs, qint64 maxBytes,
                   const HttpProgress &progress, const std::function<bool()> &cancelled)
{
    const TCommandAtWork waiting(TCommandAtWork::TLoop::Own);
    HttpModule().fetchToFile(url, filePath, timeoutMs, maxBytes, progress, cancelled);
}
