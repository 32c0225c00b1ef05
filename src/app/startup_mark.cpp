#include "app/startup_mark.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace tav::app {

namespace {

void WriteMark()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("usable %lld\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(stdout);
}

// Waits for the window to become the active one, then lets the events already queued be handled
// (its first paint among them) before it writes the mark, once.
class TStartupMark : public QObject
{
public:
    explicit TStartupMark(QWidget &window) : QObject(&window), window_(&window)
    {
        window.installEventFilter(this);
        if (window.isActiveWindow())
            MarkSoon();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && event->type() == QEvent::WindowActivate)
            MarkSoon();
        return false;
    }

private:
    void MarkSoon()
    {
        if (window_)
            window_->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            WriteMark();
            deleteLater();
        });
    }

    QPointer<QWidget> window_;
};

} // namespace

void MarkWhenTakingInput(QWidget &window)
{
    if (qEnvironmentVariableIsSet(kStartupMarkVariable))
        new TStartupMark(window);
}

} // namespace tav::app
