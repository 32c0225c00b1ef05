#include "coupons/kup_download.h"

#include "platform/core/drive.h"
#include "platform/core/errors.h"
#include "platform/core/file_copy.h"
#include "platform/core/paths.h"
#include "platform/core/registry.h"
#include "platform/net/network_state.h"

#include <QDir>
#include <QSet>

namespace tav::coupons {

namespace {

const char *const kDefaultServer = "http://www.tavrolin.gr";
// A coupon is a few kilobytes; a minute covers a slow line without hanging forever.
constexpr int kFileTimeoutMs = 60000;

QString SisterFolder(const char *name)
{
    return TRegIniFile(QStringLiteral("Software\\TAVROLIN\\Directories"))
        .ReadString(QStringLiteral("Options"), QString::fromLatin1(name), QString())
        .trimmed();
}

void CopyToSister(const QString &coupon, const QString &sisterFolder)
{
    // Failures here are not the user's concern: the coupon is in our own folder.
    if (!sisterFolder.isEmpty())
        CopyFiles(coupon, JoinPath(sisterFolder, QStringLiteral("Kouponia")));
}

} // namespace

QUrl CouponServer()
{
    return QUrl(
        TRegIniFile(QStringLiteral("Software\\Tavrolin\\General"))
            .ReadString(QString(), QStringLiteral("CouponServer"), QString::fromLatin1(kDefaultServer)));
}

QUrl CouponServerAddress(const QString &path)
{
    QUrl address = CouponServer();
    address.setPath(path);
    return address;
}

QStringList ExtractKupLinks(QString text)
{
    // The text is walked with a position instead of cutting its front away link by link, and the
    // closing ">" found once serves every link before it: an index of a million links is read in
    // one pass.
    const QString marker = QStringLiteral("href=");
    QStringList links;
    qsizetype from = 0;
    qsizetype close = -1; // the first ">" at or after the last start, or text.size() for none
    for (qsizetype at = text.indexOf(marker, from); at >= 0; at = text.indexOf(marker, from)) {
        const qsizetype start = at + 2;
        if (close < start) {
            close = text.indexOf(QLatin1Char('>'), start);
            if (close < 0)
                close = text.size();
        }
        const QStringView quoted = QStringView(text).mid(start, close - start);
        const QString link = quoted.mid(4, quoted.size() - 5).toString();
        from = start + link.size();
        links.append(link);
    }
    return links;
}

bool IsDialUpConnected()
{
    return NetworkSaysConnected();
}

TKupDownloadResult DownloadKupFiles(const TKupDownloadObserver &observer, const TKupDownloadLimits &limits)
{
    const QString velmistor = SisterFolder("Velmistor");
    const QString drumlane = SisterFolder("Drumlane");
    const QString kouponia = KouponiaFolder();
    if (!QDir().mkpath(kouponia))
        throw Exception(QString::fromUtf8("Δεν είναι δυνατή η δημιουργία του φακέλου %1").arg(kouponia));

    TKupDownloadResult result;
    const THttpPage index = HttpGet(CouponServerAddress(QStringLiteral("/Coupon/Kouponia.html")),
                                    kFileTimeoutMs, limits.IndexBytes, observer.Cancelled, TOversize::Cut);
    result.IndexCut = index.Cut;
    QStringList links = ExtractKupLinks(QString::fromLatin1(index.Body));
    // The last link is the index's own; on a cut index it may also be cut short.
    if (!links.isEmpty())
        links.removeLast();
    QStringList names;
    QSet<QString> seen;
    for (const QString &link : std::as_const(links)) {
        if (seen.contains(link))
            continue;
        seen.insert(link);
        const QString target = FileInFolder(kouponia, link);
        if (target.isEmpty())
            result.Refused.append(link);
        else if (names.size() >= limits.Coupons)
            ++result.LeftOut;
        else
            names.append(link);
    }

    for (const QString &name : std::as_const(names)) {
        if (observer.Cancelled && observer.Cancelled()) {
            result.Stopped = true;
            break;
        }
        if (observer.FileStarted)
            observer.FileStarted(name, result.Landed, int(names.size()));
        const QString target = FileInFolder(kouponia, name);
        try {
            HttpGetToFile(CouponServerAddress(QStringLiteral("/Coupon/") + name), target, kFileTimeoutMs,
                          limits.CouponBytes, observer.Progress, observer.Cancelled);
        } catch (const ENetError &error) {
            if (error.Kind() != ENetError::TKind::Cancelled)
                throw;
            result.Stopped = true;
            break;
        }
        ++result.Landed;
        CopyToSister(target, velmistor);
        CopyToSister(target, drumlane);
    }
    return result;
}

QList<FileCopyFailure> CopyKupFromDisk(const std::function<void(const TDiskCopyProgress &)> &progress)
{
    const QString pattern = QDir(DriveFolder(QLatin1Char('A'))).filePath(QStringLiteral("*.kup"));
    const FileCopyResult result = CopyFiles(
        pattern, KouponiaFolder(),
        [&](const FileCopyProgress &step) {
            if (progress)
                progress({step.done, step.total, step.currentFile});
            return true;
        },
        {}, kMaxKupFileBytes);
    return result.failures;
}

} // namespace tav::coupons
