#pragma once

// The program's end asked for from outside it (a signal, the end of the desktop session), and the
// work of a command it may meet.

// Whether the program has been asked to end. A long command stops at its next step as its own stop
// stops it; the program's close follows once the command has returned.
bool EndRequested();

// Notes that the program is asked to end. Safe in a signal handler: it only sets a flag, so that
// work which lets no events run sees the request too.
void NoteEndRequest();

// Forgets the request: the program that was asked to end has ended (or a test is over).
void ForgetEndRequest();

// Marks, while it lives, the event loop in which a command lets the program's events run in the
// middle of its work (a step of a long loop, a wait for the network). The command goes on with its
// windows once that loop returns, so nothing may close them while it runs. One thread's marks are
// its own.
class TCommandAtWork
{
public:
    enum class TLoop
    {
        Caller, // the command lets the waiting events run itself (processEvents)
        Own,    // the command runs an event loop of its own next (QEventLoop::exec)
    };

    explicit TCommandAtWork(TLoop loop = TLoop::Caller);
    ~TCommandAtWork();
    TCommandAtWork(const TCommandAtWork &) = delete;
    TCommandAtWork &operator=(const TCommandAtWork &) = delete;

private:
    int enclosing_;
};

// Whether the innermost event loop now running in this thread is one a command works in: false
// inside a window that a command's step opened and that waits for an answer.
bool CommandAtWork();
