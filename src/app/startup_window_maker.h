#pragma once

#include "app/startup.h"

#include <QObject>

#include <cstddef>
#include <functional>
#include <vector>

class QEvent;
class QTimer;
class QWidget;

namespace tav::app {

// Makes long-lived hidden windows one at a time, each in a pass of the event loop of its own, so
// that a window the user sees (the splash, the start-up selection) is painted and answers input
// between two of them instead of waiting behind them all. A window already made by its accessor is
// passed over. It deletes itself once every window is made, when it was started for that.
class TStartupWindowMaker : public QObject
{
    Q_OBJECT

public:
    // The preparations (pictures given their windows) come first, each a pass of its own; those not
    // taken before the maker stops are dropped.
    explicit TStartupWindowMaker(std::vector<TStartupWindow> windows,
                                 std::vector<std::function<void()>> preparations = {},
                                 QObject *parent = nullptr);

    // Makes the windows from the next pass of the event loop on.
    void Start();
    // Makes them once the window has been on the screen for a moment: a user who answers it at
    // once (a click on the splash) is not kept waiting behind a window being made.
    void StartOnceSeen(QWidget &window);
    // Makes them once the window takes input (it is active and its showing has been handled), or
    // a little later when the desktop never makes it active; goes when the last one is made.
    void StartOnceTakingInput(QWidget &window);
    // Makes no more of them until started again, and calls off a start that waits for a window.
    void Stop();
    // The windows not made yet, in their order.
    std::vector<TStartupWindow> Remaining() const;

signals:
    void Finished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void MakeNext();

    std::vector<TStartupWindow> windows_;
    std::vector<std::function<void()>> preparations_;
    std::size_t next_ = 0;
    std::size_t nextPreparation_ = 0;
    QTimer *pass_;
    bool started_ = false;
};

} // namespace tav::app
