// The signals that ask the program to end reach it through its event loop, where it can end as it
// ends by itself; without the catcher, and after it, each does what it did before.

#include "platform/core/end_request.h"
#include "platform/core/end_signals.h"

#include <QCoreApplication>
#include <QList>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Lets the event loop run until the catcher has reported something or a generous limit passes.
QList<int> ReportedAfter(TEndSignals &catcher, int signalNumber)
{
    QList<int> reported;
    QObject::connect(&catcher, &TEndSignals::EndRequested, [&](int number) { reported.append(number); });
    std::raise(signalNumber);
    for (int round = 0; round < 500 && reported.isEmpty(); ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return reported;
}

using HandlerOfSignal = void (*)(int);

HandlerOfSignal HandlerOf(int signalNumber)
{
    struct sigaction now = {};
    sigaction(signalNumber, nullptr, &now);
    return now.sa_handler;
}

// Each test starts from the signal's default action, whatever the process was started with, and
// leaves what it found.
class EndSignalsTest : public testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        sigaction(GetParam(), nullptr, &found_);
        std::signal(GetParam(), SIG_DFL);
    }

    void TearDown() override { sigaction(GetParam(), &found_, nullptr); }

private:
    struct sigaction found_ = {};
};

} // namespace

TEST_P(EndSignalsTest, TheSignalIsReportedByTheEventLoopInsteadOfEndingTheProcess)
{
    TEndSignals catcher;
    EXPECT_EQ(ReportedAfter(catcher, GetParam()), QList<int>{GetParam()});
}

TEST_P(EndSignalsTest, TheSignalDoesWhatItDidBeforeOnceTheCatcherIsGone)
{
    const HandlerOfSignal before = HandlerOf(GetParam());
    {
        const TEndSignals catcher;
        EXPECT_NE(HandlerOf(GetParam()), before);
    }
    EXPECT_EQ(HandlerOf(GetParam()), before);
}

// Whoever sends the signal a second time does not want to wait for the program's own end.
TEST_P(EndSignalsTest, ASecondSignalOfTheSameKindIsNoLongerCaught)
{
    TEndSignals catcher;
    ASSERT_EQ(ReportedAfter(catcher, GetParam()), QList<int>{GetParam()});
    EXPECT_EQ(HandlerOf(GetParam()), SIG_DFL);
}

// Work that lets no events run, such as a long copy, sees the request before the loop reports it.
TEST_P(EndSignalsTest, TheRequestIsNotedAtOnceAndForgottenWithTheCatcher)
{
    {
        TEndSignals catcher;
        std::raise(GetParam());
        EXPECT_TRUE(EndRequested());
    }
    EXPECT_FALSE(EndRequested());
}

// Started under nohup, the program keeps running when its terminal goes away.
TEST_P(EndSignalsTest, ASignalIgnoredWhenTheCatcherCameStaysIgnored)
{
    std::signal(GetParam(), SIG_IGN);
    TEndSignals catcher;
    EXPECT_EQ(HandlerOf(GetParam()), SIG_IGN);
    QList<int> reported;
    QObject::connect(&catcher, &TEndSignals::EndRequested, [&](int number) { reported.append(number); });
    std::raise(GetParam());
    QCoreApplication::processEvents();
    EXPECT_FALSE(EndRequested());
    EXPECT_TRUE(reported.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(EndSignals, EndSignalsTest, testing::Values(SIGTERM, SIGINT, SIGHUP));
