#include "platform/core/end_request.h"

#include <QThread>

#include <atomic>

namespace {

// Set by a signal handler, read by any thread.
std::atomic<bool> endRequested = false;
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may only set a lock-free flag");

// The event loop level of the innermost loop a command works in; -1 for none.
thread_local int workingLoopLevel = -1;

int LoopLevel()
{
    return QThread::currentThread()->loopLevel();
}

} // namespace

bool EndRequested()
{
    return endRequested;
}

void NoteEndRequest()
{
    endRequested = true;
}

void ForgetEndRequest()
{
    endRequested = false;
}

TCommandAtWork::TCommandAtWork(TLoop loop) : enclosing_(workingLoopLevel)
{
    workingLoopLevel = LoopLevel() + (loop == TLoop::Own ? 1 : 0);
}

TCommandAtWork::~TCommandAtWork()
{
    workingLoopLevel = enclosing_;
}

bool CommandAtWork()
{
    return workingLoopLevel >= 0 && workingLoopLevel == LoopLevel();
}
