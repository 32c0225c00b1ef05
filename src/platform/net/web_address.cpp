/*
 * Checks which addresses the fetches accept, and words the message for an answer that passes the
 * byte limit.
 */
#include "platform/net/http_get.h"

#include "platform/core/regular_file.h"

bool IsWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // The scheme is compared in lower case, so "HTTPS" passes too.
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QString TooLargeAnswerText(const QUrl &url, qint64 maxBytes)
{
    return QString::fromUtf8("Η απάντηση της διεύθυνσης %1 ξεπερνά τα %2 που δέχεται το πρόγραμμα: η λήψη "
                             "σταμάτησε εκεί.")
        .arg(url.toString(), ByteCountText(maxBytes));
}
