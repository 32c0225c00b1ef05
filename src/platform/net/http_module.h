#pragma once

#include "platform/net/http_get.h"

// The fetches over Qt Network live in a module of their own, loaded at the first fetch: Qt Network
// brings Kerberos, the proxy resolver and the name resolver with it.

// What the module offers, as the program calls it.
struct THttpFunctions
{
    THttpPage (*fetchPage)(const QUrl &url, int timeoutMs, qint64 maxBytes,
                           const std::function<bool()> &cancelled, TOversize oversize);
    void (*fetchToFile)(const QUrl &url, const QString &filePath, int timeoutMs, qint64 maxBytes,
                        const HttpProgress &progress, const std::function<bool()> &cancelled);
    bool (*networkReachable)();
};

// The module's one entry: its functions.
inline constexpr char kHttpModuleEntry[] = "TavrolinHttpFunctions";

// The module's functions, the module loaded at the first call (see platform/core/program_module.h).
// Raises ENetError when it does not load.
const THttpFunctions &HttpModule();
