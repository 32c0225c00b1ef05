#include "app/startup_window_maker.h"

#include "app/startup_mark.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace tav::app {

namespace {

// How long the windows wait for a window that never becomes active: a desktop without a window
// manager may never activate it.
constexpr int kMostWaitForInputMs = 2000;
// How long a window has been on the screen before the windows are made behind it: a user's
// quickest answer to what they see takes longer.
constexpr int kFirstLookMs = 150;

} // namespace

TStartupWindowMaker::TStartupWindowMaker(std::vector<TStartupWindow> windows,
                                         std::vector<std::function<void()>> preparations, QObject *parent)
    : QObject(parent), windows_(std::move(windows)), preparations_(std::move(preparations)),
      pass_(new QTimer(this))
{
    pass_->setInterval(0);
    connect(pass_, &QTimer::timeout, this, &TStartupWindowMaker::MakeNext);
}

void TStartupWindowMaker::Start()
{
    started_ = true;
    if (next_ < windows_.size() || nextPreparation_ < preparations_.size())
        pass_->start();
    else
        emit Finished();
}

void TStartupWindowMaker::StartOnceSeen(QWidget &window)
{
    window.installEventFilter(this);
}

bool TStartupWindowMaker::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        QTimer::singleShot(kFirstLookMs, this, [this] {
            if (!started_)
                Start();
        });
    }
    return false;
}

void TStartupWindowMaker::StartOnceTakingInput(QWidget &window)
{
    connect(this, &TStartupWindowMaker::Finished, this, &QObject::deleteLater);
    QPointer<TStartupWindowMaker> maker(this);
    const auto startOnce = [maker] {
        if (maker && !maker->started_)
            maker->Start();
    };
    WhenTakingInput(window, startOnce);
    QTimer::singleShot(kMostWaitForInputMs, this, startOnce);
}

void TStartupWindowMaker::Stop()
{
    // A start still waiting for its window is called off with it.
    started_ = true;
    pass_->stop();
}

std::vector<TStartupWindow> TStartupWindowMaker::Remaining() const
{
    return {windows_.begin() + static_cast<std::ptrdiff_t>(next_), windows_.end()};
}

void TStartupWindowMaker::MakeNext()
{
    if (nextPreparation_ < preparations_.size())
        preparations_[nextPreparation_++]();
    else if (next_ < windows_.size())
        windows_[next_++].create();
    if (nextPreparation_ == preparations_.size() && next_ == windows_.size()) {
        pass_->stop();
        emit Finished();
    }
}

} // namespace tav::app
