/*
 * Prints the version and exits when asked. Otherwise it prepares the session and fonts, creates
 * the application, installs the program-wide services and returns RunTavrolin's exit code.
 */
#include "app/startup.h"
#include "platform/ui/desktop_preparation.h"
#include "platform/ui/fonts.h"
#include "platform/ui/guarded_application.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/qt_translation.h"
#include "platform/ui/settings_flush.h"
#include "platform/ui/window_placement.h"

#include <cstdio>
#include <cstring>

using namespace tav::app;

namespace {

// Skips argv[0]; the flag is matched exactly, in any position.
bool AskedForVersion(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--version") == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    // Answered before any Qt object exists, so printing the version needs no window system.
    if (AskedForVersion(argc, argv)) {
        std::printf("Tavrolin %s\n", TAVROLIN_VERSION);
        return 0;
    }
    SkipFutileSessionBusLaunch();
    const TFontConfigurationLoading fontConfiguration;
    TGuardedApplication app(argc, argv);
    StartPreparingForFirstWindows();
    QApplication::setApplicationName("Tavrolin");
    QApplication::setApplicationVersion(TAVROLIN_VERSION);
    InstallQtTranslation();
    InstallWindowPlacement();
    InstallSettingsFlush();
    InstallMessageBoxes();
    InstallFontSubstitutes();
    return RunTavrolin();
}
