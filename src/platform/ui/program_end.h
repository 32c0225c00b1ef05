#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class MessageService;

// Carries the program's end, asked for from outside it (a signal, the end of the desktop session),
// through whatever runs at that moment, so that no window is used after its close. A command at
// work (TCommandAtWork) stops at its next step, as its own stop stops it, and returns first; a
// window waiting for an answer is closed as the user closes it (a box as by Escape), one at a
// time from the top, each once control is back in its own loop; the close runs when nothing is
// left above it. From the request on, every question takes its default answer without being
// shown. A window that will not close is left to the close. Asked for where its user may answer
// (RequestOfUser), the program first asks what leaving it asks, and ends only when the answers let
// it. The request is forgotten, and the questions shown again, once the object goes.
class TProgramEnd : public QObject
{
public:
    // close: the program's end where no one answers, or no question is left; it runs once, in the
    // event loop the program is back in when nothing runs above it.
    explicit TProgramEnd(std::function<void()> close);
    ~TProgramEnd() override;
    TProgramEnd(const TProgramEnd &) = delete;
    TProgramEnd &operator=(const TProgramEnd &) = delete;

    // Asks the program to end: the close runs now when nothing runs above the event loop, else
    // once it has returned.
    void Request();
    // Asks the program to end where its user may be there to answer (the desktop's session ends).
    // Inside a command at work, or when userCanAnswer() says nobody answers, as Request. Otherwise
    // as the user ends it: the popup menu and the windows that wait for an answer close from the
    // top as their user closes them, each asking its own question, then closeQuery asks the
    // close's questions; the program then ends as Request ends it, once the windows closed here
    // have returned. False, with the program going on as the answers left it, when a window stays
    // open or closeQuery refuses the close.
    bool RequestOfUser(const std::function<bool()> &userCanAnswer, const std::function<bool()> &closeQuery);
    // Whether something runs above the event loop: a command at work, a popup menu, or a window
    // that waits for an answer.
    static bool Busy();

private:
    // From the request on, every question takes its default answer without being shown.
    void NoteRequest();
    // Closes the popup menu and the windows that wait for an answer as their user closes them;
    // false when one stays open.
    static bool CloseWaitingWindows();
    void Proceed();

    std::function<void()> close_;
    QTimer pending_;
    MessageService *attended_ = nullptr;
    bool requested_ = false;
    bool ended_ = false;
};
