// The hidden windows of the start-up are made after the window the user meets takes input, one
// pass of the event loop each, in their order; a maker stopped early hands on the windows it has
// not made.

#include "app/startup_window_maker.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tav::app;

namespace {

// Records the names of the windows as they are made, in order; it is a function-local static
// shared by both tests, so each test clears it before it starts.
std::vector<std::string> &Made()
{
    static std::vector<std::string> made;
    return made;
}

// One window per name: the static QPointer keeps the window while it lives, so a second call
// returns it without recording it again. Once the window is closed and deleted, the next call
// makes a new one and records its name again.
template <const char *Name> QWidget *MakeWindow()
{
    static QPointer<QWidget> window;
    if (!window) {
        Made().push_back(Name);
        window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    return window;
}

constexpr char kFirst[] = "first";
constexpr char kSecond[] = "second";
constexpr char kThird[] = "third";

std::vector<TStartupWindow> ThreeWindows()
{
    return {{kFirst, MakeWindow<kFirst>}, {kSecond, MakeWindow<kSecond>}, {kThird, MakeWindow<kThird>}};
}

void CloseMadeWindows()
{
    // Calling each maker here also makes and records any window the test left unmade. The deferred
    // deletes are sent at once so that every QPointer is null before the next test, and Made is
    // cleared afterwards to drop those extra records.
    for (QWidget *window : {MakeWindow<kFirst>(), MakeWindow<kSecond>(), MakeWindow<kThird>()})
        window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Made().clear();
}

} // namespace

TEST(StartupWindowMakerTest, MakesTheWindowsInOrderOnceTheShownWindowTakesInputAndGoes)
{
    Made().clear();
    QDialog shown;
    // The maker is parented to the shown dialog and watched through a QPointer; the test below
    // expects it to be gone once its last window is made.
    QPointer<TStartupWindowMaker> maker = new TStartupWindowMaker(ThreeWindows(), {}, &shown);
    maker->StartOnceTakingInput(shown);
    shown.show();
    QCoreApplication::processEvents();
    // The dialog is shown but not yet active, so a full pass of the event loop must make nothing.
    EXPECT_TRUE(Made().empty()) << "nothing before the window is active";

    shown.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return maker.isNull(); }, 5000));
    EXPECT_EQ(Made(), (std::vector<std::string>{kFirst, kSecond, kThird}));
    CloseMadeWindows();
}

TEST(StartupWindowMakerTest, AStoppedMakerHandsOnTheWindowsItHasNotMade)
{
    Made().clear();
    int prepared = 0;
    TStartupWindowMaker maker(ThreeWindows(), {[&prepared] { ++prepared; }});
    bool finished = false;
    QObject::connect(&maker, &TStartupWindowMaker::Finished, [&finished] { finished = true; });
    maker.Start();
    // The preparation, then the first window, each in a pass of its own.
    for (int pass = 0; pass < 1000 && Made().empty(); ++pass)
        QCoreApplication::processEvents();
    maker.Stop();
    // Gives the event loop 20 ms in which the stopped maker must make nothing more and must not
    // emit Finished.
    QTest::qWait(20);
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(Made(), std::vector<std::string>{kFirst});
    EXPECT_FALSE(finished);
    std::vector<std::string> remaining;
    for (const TStartupWindow &window : maker.Remaining())
        remaining.emplace_back(window.name);
    EXPECT_EQ(remaining, (std::vector<std::string>{kSecond, kThird}));

    // Starting again goes on with the two windows the stopped maker had left, and it ends with
    // Finished.
    maker.Start();
    ASSERT_TRUE(QTest::qWaitFor([&finished] { return finished; }, 5000));
    EXPECT_EQ(Made(), (std::vector<std::string>{kFirst, kSecond, kThird}));
    CloseMadeWindows();
}
