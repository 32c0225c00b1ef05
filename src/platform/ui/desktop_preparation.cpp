#include "platform/ui/desktop_preparation.h"

#include "platform/core/startup_threads.h"
#include "platform/ui/picture_file.h"

#include <QDBusConnection>

#include <future>
#include <system_error>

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
