#pragma once

#include "app/main_form.h"
#include "app/splash_form.h"
#include "app/startup.h"
#include "app/startup_window_maker.h"
#include "platform/ui/fonts.h"
#include "platform/ui/guarded_application.h"
#include "platform/ui/qt_translation.h"
#include "platform/ui/settings_flush.h"
#include "platform/ui/window_placement.h"
#include "wall_timer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <memory>

// The services the program's main installs before its first window, for a benchmark that starts
// the program inside its own process.
inline void InstallProgramServices()
{
    InstallQtTranslation();
    InstallWindowPlacement();
    InstallSettingsFlush();
    InstallFontSubstitutes();
}

// The main of a benchmark that starts the program inside its own process: offscreen, with the
// application object and the services the program's main installs. Benchmarks that need the
// application to be registered are registered then, after the others; the summary follows the runs.
inline int RunProgramBenchmarks(int argc, char **argv, void (*printSummary)(),
                                void (*registerMore)() = nullptr)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TGuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrolin"));
    InstallProgramServices();
    if (registerMore)
        registerMore();
    return RunBenchmarksThenSummary(argc, argv, printSummary);
}

// The program's start-up as a user meets it, with the splash clicked away as soon as it shows; the
// main window's timer is stopped so that nothing of the program's own runs after it.
inline std::unique_ptr<TFrmMain> StartProgramPastSplash()
{
    QTimer splashClicker;
    splashClicker.setInterval(0);
    QObject::connect(&splashClicker, &QTimer::timeout, [] {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *splash = qobject_cast<TSplash *>(window); splash && splash->isVisible())
                splash->FormClick();
    });
    splashClicker.start();
    std::unique_ptr<TFrmMain> main = tav::app::StartTavrolin();
    main->Timer1->stop();
    QApplication::processEvents();
    return main;
}

// Lets the program make the hidden windows it leaves for after the start-up selection, as it does
// while the user answers the selection.
inline void WaitForStartupWindows(const TFrmMain &main)
{
    constexpr int kMostWaitMs = 30000;
    QElapsedTimer waited;
    waited.start();
    while (main.findChild<tav::app::TStartupWindowMaker *>() && waited.elapsed() < kMostWaitMs)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}
