#include "platform/net/http_get.h"

#include "platform/net/http_module.h"

THttpPage HttpGet(const QUrl &url, int timeoutMs, qint64 maxBytes, const std::function<bool()> &cancelled,
                  TOversize oversize)
{
    return HttpModule().fetchPage(url, timeoutMs, maxBytes, cancelled, oversize);
}

void HttpGetToFile(const QUrl &url, const QString &filePath, int timeoutMs, qint64 maxBytes,
                   const HttpProgress &progress, const std::function<bool()> &cancelled)
{
    HttpModule().fetchToFile(url, filePath, timeoutMs, maxBytes, progress, cancelled);
}
