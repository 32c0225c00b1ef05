// The program asked to end from outside while something runs above its event loop: a command at
// work stops at its next step and returns with its window still there, a window waiting for an
// answer closes as the user closes it, one at a time from the top, and only then does the close
// run, in the loop the program is back in.

#include "platform/core/end_request.h"
#include "platform/core/message_service.h"
#include "platform/core/modal_result.h"
#include "platform/ui/application.h"
#include "platform/ui/program_end.h"
#include "platform/ui/progress_dialog.h"
#include "support/qstring_printer.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The program's main loop, a window that it shows modally, and the command run from the window;
// the log tells what happened in which order.
class ProgramEndTest : public testing::Test
{
protected:
    ProgramEndTest()
        : end([this] {
              log.append(QStringLiteral("close"));
              mainLoop.quit();
          })
    {
    }

    // The window, closed with the loss of everything in it (as a window that frees itself on its
    // close): a window used after its close is caught.
    QDialog *MakeWindow()
    {
        auto *window = new QDialog;
        window->setAttribute(Qt::WA_DeleteOnClose);
        label = new QLabel(window);
        QObject::connect(window, &QDialog::finished,
                         [this](int result) { log.append(QStringLiteral("window closed %1").arg(result)); });
        return window;
    }

    // Runs the main loop, which shows the window modally; the command starts once the window waits.
    void Run(const std::function<void()> &command)
    {
        QTimer::singleShot(0, &mainLoop, [this, command] {
            QDialog *window = MakeWindow();
            QTimer::singleShot(0, window, command);
            window->exec();
        });
        mainLoop.exec();
    }

    // The progress loop of a long command as the windows write it; the program is asked to end
    // while step 3 lets events run. Returns the steps it did.
    int StepsUntilStopped()
    {
        TProgressDlg &progress = *ProgressDlg();
        progress.SetModalResult(mrNone);
        progress.show();
        int steps = 0;
        for (int step = 1; step <= 10; ++step) {
            ++steps;
            if (step == 3)
                QTimer::singleShot(0, [this] { end.Request(); });
            ProcessMessages();
            if (progress.ModalResult() == mrCancel)
                break;
        }
        progress.hide();
        return steps;
    }

    QStringList log;
    QEventLoop mainLoop;
    QPointer<QLabel> label;
    TProgramEnd end;
};

} // namespace

TEST_F(ProgramEndTest, WithNothingRunningTheCloseRunsAtOnce)
{
    end.Request();
    EXPECT_EQ(log, QStringList{"close"});
    EXPECT_TRUE(EndRequested());
    end.Request();
    EXPECT_EQ(log, QStringList{"close"}) << "the program ends once";
}

TEST_F(ProgramEndTest, ACommandAtWorkStopsAndFinishesWithItsWindowBeforeTheWindowAndTheProgramClose)
{
    Run([this] {
        const int steps = StepsUntilStopped();
        ASSERT_TRUE(label);
        label->setText(QStringLiteral("stopped"));
        log.append(QStringLiteral("stopped after %1 steps").arg(steps));
        // A question the command asks now takes its default answer without waiting.
        log.append(QStringLiteral("answer %1").arg(MessageDlg("Συνέχεια;", mtConfirmation, {mbYes, mbNo})));
    });
    EXPECT_EQ(log, (QStringList{"stopped after 3 steps", QStringLiteral("answer %1").arg(mrYes),
                                QStringLiteral("window closed %1").arg(QDialog::Rejected), "close"}));
    EXPECT_FALSE(label);
}

TEST_F(ProgramEndTest, ABoxWaitingInsideACommandIsAnsweredAsByEscapeAndTheCommandGoesOn)
{
    Run([this] {
        QTimer::singleShot(0, [this] { end.Request(); });
        const int answer = MessageDlg("Να αντικατασταθούν;", mtConfirmation, {mbYes, mbNo});
        ASSERT_TRUE(label);
        log.append(QStringLiteral("answer %1").arg(answer));
    });
    EXPECT_EQ(log, (QStringList{QStringLiteral("answer %1").arg(mrNo),
                                QStringLiteral("window closed %1").arg(QDialog::Rejected), "close"}));
}

// A user who can answer closes the window that waits, with what it asks, and answers the close's
// own questions inside it; the close runs once the window has returned, with nothing shown from
// then on.
TEST_F(ProgramEndTest, AUserWhoCanAnswerIsAskedInsideTheWindowAndTheCloseRunsOnceItHasReturned)
{
    bool ends = false;
    Run([&] {
        QObject::connect(label, &QObject::destroyed, [this] { log.append(QStringLiteral("window gone")); });
        ends = end.RequestOfUser([] { return true; },
                                 [this] {
                                     log.append(QStringLiteral("asked"));
                                     return true;
                                 });
        log.append(QStringLiteral("answered"));
        log.append(QStringLiteral("answer %1").arg(MessageDlg("Συνέχεια;", mtConfirmation, {mbYes, mbNo})));
    });
    EXPECT_TRUE(ends);
    EXPECT_EQ(log, (QStringList{QStringLiteral("window closed %1").arg(QDialog::Rejected), "asked",
                                "answered", QStringLiteral("answer %1").arg(mrYes), "window gone", "close"}));
}

TEST_F(ProgramEndTest, SomethingRunsAboveTheLoopInsideACommandsStepAndInAWindowThatWaits)
{
    EXPECT_FALSE(TProgramEnd::Busy());
    bool inStep = false;
    bool inWindow = false;
    Run([&] {
        inWindow = TProgramEnd::Busy();
        QTimer::singleShot(0, [&] { inStep = TProgramEnd::Busy(); });
        ProcessMessages();
        end.Request();
    });
    EXPECT_TRUE(inStep);
    EXPECT_TRUE(inWindow);
    EXPECT_FALSE(TProgramEnd::Busy());
}
