/*
 * Runs an action once a window is the active one, deferred by one pass of the event loop so that
 * the events already queued behind the activation, its first paint among them, are handled first.
 * The watch is a child of the window, so it dies with a window that goes first. Otherwise it
 * deletes itself after the action. The mark action prints the steady clock's nanoseconds, and only
 * when the start-up mark variable is set.
 */
#include "app/startup_mark.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <utility>

namespace tav::app {

namespace {

void WriteMark()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("usable %lld\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    // Flushed at once, because standard output to a pipe is fully buffered and the reading tool
    // would otherwise see the line only later.
    std::fflush(stdout);
}

// Waits for the window to become the active one, then lets the events already queued be handled
// before it runs its action, once.
class TTakingInputWatch : public QObject
{
public:
    TTakingInputWatch(QWidget &window, std::function<void()> action)
        : QObject(&window), window_(&window), action_(std::move(action))
    {
        window.installEventFilter(this);
        if (window.isActiveWindow())
            RunSoon();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && event->type() == QEvent::WindowActivate)
            RunSoon();
        return false;
    }

private:
    void RunSoon()
    {
        // Removed before the deferred run, so a second activation cannot queue the action again.
        if (window_)
            window_->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            action_();
            deleteLater();
        });
    }

    QPointer<QWidget> window_;
    std::function<void()> action_;
};

} // namespace

void WhenTakingInput(QWidget &window, std::function<void()> action)
{
    new TTakingInputWatch(window, std::move(action));
}

void MarkWhenTakingInput(QWidget &window)
{
    if (qEnvironmentVariableIsSet(kStartupMarkVariable))
        WhenTakingInput(window, WriteMark);
}

} // namespace tav::app
