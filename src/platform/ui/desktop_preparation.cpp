#include "platform/ui/desktop_preparation.h"

#include "platform/core/startup_threads.h"
#include "platform/ui/picture_file.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <future>
#include <system_error>

#include <sys/stat.h>

namespace {

const char *const kAddressVariable = "DBUS_SESSION_BUS_ADDRESS";
// The D-Bus library looks for its launcher in its own folder first, then along PATH.
const char *const kLauncherFolder = "/usr/bin";
const char *const kLauncher = "dbus-launch";
// A transport the library does not know: the connection fails without trying anything.
const char *const kNoBus = "disabled:";

// Whether a bus listens at the path: the bus is a socket there; anything else named so, a file left
// behind or a folder, is no bus.
bool IsSocket(const QString &path)
{
    struct stat status = {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISSOCK(status.st_mode);
}

} // namespace

void StartPreparingForFirstWindows()
{
    // Kept until the program ends: the future of an asynchronous call waits for it as it goes.
    static std::future<void> preparing;
    if (!kStartupHelperThreads)
        return;
    try {
        preparing = std::async(std::launch::async, [] {
            QDBusConnection::sessionBus();
            LoadPictureFormatPlugins();
        });
    } catch (const std::system_error &) {
    }
}

bool SessionBusCanOnlyFail(const QString &address, const QString &runtimeFolder, const QString &searchPath)
{
    if (!address.isEmpty())
        return false;
    if (!runtimeFolder.isEmpty() && IsSocket(QDir(runtimeFolder).filePath(QStringLiteral("bus"))))
        return false;
    const QStringList folders = searchPath.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return QStandardPaths::findExecutable(QString::fromLatin1(kLauncher), folders).isEmpty();
}

void SkipFutileSessionBusLaunch()
{
    const QString searchPath =
        QString::fromLatin1(kLauncherFolder) + QLatin1Char(':') + qEnvironmentVariable("PATH");
    if (SessionBusCanOnlyFail(qEnvironmentVariable(kAddressVariable), qEnvironmentVariable("XDG_RUNTIME_DIR"),
                              searchPath))
        qputenv(kAddressVariable, kNoBus);
}
