#include "platform/ui/program_end.h"

#include "platform/core/end_request.h"
#include "platform/core/message_service.h"

#include <QApplication>
#include <QWidget>

#include <utility>

namespace {

// How often the end looks again whether what ran above the event loop has returned. The look is
// made by whichever loop runs innermost, so it always meets the top of what runs.
constexpr int kLookAgainMs = 10;

} // namespace

TProgramEnd::TProgramEnd(std::function<void()> close) : close_(std::move(close))
{
    pending_.setInterval(kLookAgainMs);
    connect(&pending_, &QTimer::timeout, this, &TProgramEnd::Proceed);
}

TProgramEnd::~TProgramEnd()
{
    if (requested_)
        InstallMessageService(attended_);
    ForgetEndRequest();
}

void TProgramEnd::Request()
{
    NoteRequest();
    Proceed();
}

bool TProgramEnd::RequestOfUser(const std::function<bool()> &userCanAnswer,
                                const std::function<bool()> &closeQuery)
{
    // A command at work goes on with its windows once control is back with it: nothing may be
    // closed under it, and asking for leave to ask would run the desktop's wait inside its step.
    if (EndRequested() || CommandAtWork() || !userCanAnswer()) {
        Request();
        return true;
    }
    // The questions are asked here, inside what waits above the event loop, if anything does: it
    // returns only afterwards, and the close waits for it.
    const bool waitedFor = Busy();
    if (!CloseWaitingWindows() || !closeQuery())
        return false;
    NoteRequest();
    if (waitedFor)
        pending_.start();
    else
        Proceed();
    return true;
}

void TProgramEnd::NoteRequest()
{
    NoteEndRequest();
    if (!requested_) {
        requested_ = true;
        attended_ = InstallMessageService(&UnattendedMessages());
    }
}

bool TProgramEnd::CloseWaitingWindows()
{
    // Closing a window may bring back the one it was opened from; a window that keeps coming
    // back is taken as one that stays.
    constexpr int kRounds = 16;
    for (int round = 0; round < kRounds; ++round) {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            popup->close();
            continue;
        }
        QWidget *const modal = QApplication::activeModalWidget();
        if (!modal)
            return true;
        if (!modal->close())
            return false;
    }
    return false;
}

bool TProgramEnd::Busy()
{
    return CommandAtWork() || QApplication::activePopupWidget() || QApplication::activeModalWidget();
}

void TProgramEnd::Proceed()
{
    if (ended_) {
        pending_.stop();
        return;
    }
    // The command sees its stop at its next step, then returns to the loop below.
    if (CommandAtWork()) {
        pending_.start();
        return;
    }
    if (QWidget *popup = QApplication::activePopupWidget()) {
        popup->close();
        pending_.start();
        return;
    }
    // Its own loop ends once control is back in it; the code that opened it goes on with an
    // answer it knows (the user's cancel), and only then does the window under it get its turn.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->close()) {
        pending_.start();
        return;
    }
    pending_.stop();
    ended_ = true;
    close_();
}
