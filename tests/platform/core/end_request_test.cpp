// Whether a command is at work in the innermost event loop: in a step of its own that lets events
// run, or in the loop it waits in for the network; not in a window that such a step opened.

#include "platform/core/end_request.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// What `look` answers from inside an event loop of its own, run where the call stands.
bool AnswerInANestedLoop(const std::function<bool()> &look)
{
    bool answer = false;
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        answer = look();
        loop.quit();
    });
    loop.exec();
    return answer;
}

} // namespace

TEST(CommandAtWorkTest, NoCommandIsAtWorkOutsideItsSteps)
{
    EXPECT_FALSE(CommandAtWork());
    {
        const TCommandAtWork step;
        EXPECT_TRUE(CommandAtWork());
    }
    EXPECT_FALSE(CommandAtWork());
}

TEST(CommandAtWorkTest, AWindowThatAStepOpensIsNotTheCommandsWork)
{
    const TCommandAtWork step;
    EXPECT_FALSE(AnswerInANestedLoop(CommandAtWork));
    EXPECT_TRUE(CommandAtWork());
}

TEST(CommandAtWorkTest, ACommandWaitingInALoopOfItsOwnIsAtWorkInThatLoop)
{
    const TCommandAtWork waiting(TCommandAtWork::TLoop::Own);
    EXPECT_TRUE(AnswerInANestedLoop(CommandAtWork));
    // The window a callback of the wait opens is no longer the command's work.
    EXPECT_FALSE(AnswerInANestedLoop([] { return AnswerInANestedLoop(CommandAtWork); }));
}

TEST(CommandAtWorkTest, AStepInsideAWindowOfAStepIsWorkAndTheOuterStepIsAgainAfterIt)
{
    const TCommandAtWork outer;
    EXPECT_TRUE(AnswerInANestedLoop([] {
        const bool inner = [] {
            const TCommandAtWork step;
            return CommandAtWork();
        }();
        return inner && !CommandAtWork();
    }));
    EXPECT_TRUE(CommandAtWork());
}

TEST(EndRequestTest, ARequestIsNotedUntilItIsForgotten)
{
    EXPECT_FALSE(EndRequested());
    NoteEndRequest();
    EXPECT_TRUE(EndRequested());
    ForgetEndRequest();
    EXPECT_FALSE(EndRequested());
}
