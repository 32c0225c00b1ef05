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
    NoteEndRequest();
    if (!requested_) {
        requested_ = true;
        attended_ = InstallMessageService(&UnattendedMessages());
    }
    Proceed();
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
