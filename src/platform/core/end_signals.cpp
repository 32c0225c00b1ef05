#include "platform/core/end_signals.h"

#include "platform/core/end_request.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array kEndSignals{SIGTERM, SIGINT, SIGHUP};

// Written by the handler, which may only make async-signal-safe calls: a write to a socket is one.
volatile std::sig_atomic_t endSignalWriteEnd = -1;
// What each signal did before, given back when the object goes.
std::array<struct sigaction, kEndSignals.size()> endSignalsBefore;

void HandleEndSignal(int signalNumber)
{
    const int savedErrno = errno;
    // Work that lets no events run (a long copy) sees the request at once.
    NoteEndRequest();
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    // A full socket already holds a request; the loop reads it.
    [[maybe_unused]] const ssize_t written = ::write(endSignalWriteEnd, &number, 1);
    errno = savedErrno;
}

} // namespace

TEndSignals::TEndSignals()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipe_) != 0)
        return;
    ::fcntl(pipe_[0], F_SETFL, O_NONBLOCK);
    ::fcntl(pipe_[1], F_SETFL, O_NONBLOCK);
    endSignalWriteEnd = pipe_[1];
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &TEndSignals::Receive);
    struct sigaction action = {};
    action.sa_handler = HandleEndSignal;
    sigemptyset(&action.sa_mask);
    // Calls the signal interrupted go on; the handler is used once, so a second signal of the
    // same kind ends the process at once.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (size_t i = 0; i < kEndSignals.size(); ++i) {
        ::sigaction(kEndSignals[i], nullptr, &endSignalsBefore[i]);
        // A signal the program was started to ignore (under nohup, say) stays ignored.
        const struct sigaction &before = endSignalsBefore[i];
        if ((before.sa_flags & SA_SIGINFO) == 0 && before.sa_handler == SIG_IGN)
            continue;
        ::sigaction(kEndSignals[i], &action, nullptr);
    }
}

TEndSignals::~TEndSignals()
{
    if (notifier_)
        for (size_t i = 0; i < kEndSignals.size(); ++i)
            ::sigaction(kEndSignals[i], &endSignalsBefore[i], nullptr);
    endSignalWriteEnd = -1;
    ForgetEndRequest();
    notifier_.reset();
    for (const int end : pipe_)
        if (end >= 0)
            ::close(end);
}

void TEndSignals::Receive()
{
    unsigned char number = 0;
    while (::read(pipe_[0], &number, 1) == 1)
        emit EndRequested(number);
}
