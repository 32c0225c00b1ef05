// The start-up mark a tool asks for: one line with the steady clock once the window takes input,
// and nothing when it is not asked for.

#include "app/startup_mark.h"

#include <QApplication>
#include <QDialog>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using namespace tav::app;

namespace {

long long SteadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What the program writes while a window is shown, activated and its events handled.
std::string WrittenWhileShown(bool asked)
{
    if (asked)
        qputenv(kStartupMarkVariable, "1");
    else
        qunsetenv(kStartupMarkVariable);
    QDialog window;
    testing::internal::CaptureStdout();
    MarkWhenTakingInput(window);
    window.show();
    window.activateWindow();
    for (int i = 0; i < 50; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    qunsetenv(kStartupMarkVariable);
    return testing::internal::GetCapturedStdout();
}

} // namespace

TEST(StartupMarkTest, AskedForItTellsTheSteadyClockOnceTheWindowTakesInput)
{
    const long long before = SteadyNanoseconds();
    const std::string written = WrittenWhileShown(true);
    const long long after = SteadyNanoseconds();
    ASSERT_EQ(written.rfind("usable ", 0), 0u) << written;
    ASSERT_EQ(written.find('\n'), written.size() - 1) << "one line, once: " << written;
    const long long at = std::stoll(written.substr(7));
    EXPECT_GE(at, before);
    EXPECT_LE(at, after);
}

TEST(StartupMarkTest, UnaskedItWritesNothing)
{
    EXPECT_EQ(WrittenWhileShown(false), "");
}
