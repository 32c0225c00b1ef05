// How windows the program opens over others stand on a desktop: a window manager keeps the
// progress window above the window it serves, and a fixed dialog offers neither minimise, maximise
// nor resize. Run headless they check what the program tells the window system; in the desktop
// run (tools/run_under_window_manager.sh) also what the window manager makes of it.

#include "analysis/ui/auto_baum_form.h"
#include "app/main_window_fixture.h"
#include "app/sel_opt_dlg.h"
#include "app/splash_form.h"
#include "desktop_frame.h"
#include "editors/ui/get_files_frm.h"
#include "league_with_coupon.h"
#include "platform/core/ini_file.h"
#include "platform/net/test_http_server.h"
#include "platform/ui/progress_dialog.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace {

// How long a window manager may take to answer, under the sanitizers on a busy machine.
constexpr int kAnswerMs = 5000;

class DesktopWindowsTest : public ConfirmedStartTest
{
};

// The splash is put on the screen by the program alone, without a frame of the window manager,
// and takes the keyboard itself: Enter ends it as a click does.
TEST_F(DesktopWindowsTest, TheSplashTakesTheKeyboardSoThatEnterEndsIt)
{
    QPointer<TSplash> splash = new TSplash;
    splash->Timer1->stop();
    bool tookTheKeyboard = false;
    QMargins frame(-1, -1, -1, -1);
    RunSplash(splash, [&] {
        tookTheKeyboard = QTest::qWaitFor([&] { return splash && splash->isActiveWindow(); }, kAnswerMs);
        if (!splash)
            return;
        frame = splash->windowHandle()->frameMargins();
        QTest::keyClick(splash.data(), Qt::Key_Return);
    });
    EXPECT_TRUE(tookTheKeyboard);
    EXPECT_EQ(frame, QMargins());
    EXPECT_TRUE(splash.isNull()) << "Enter did not end the splash";
    EXPECT_EQ(messages.Count(), 0) << messages.Texts().join(QLatin1Char(10)).toStdString();
}

// "Αρχεία μέσω Internet" opens maximised and modal; while a page is awaited, the progress window
// stands above it, where the user sees the progress and presses "ΑΚΥΡΩΣΗ".
TEST_F(DesktopWindowsTest, TheProgressWindowStaysAboveTheWindowItServes)
{
    OpenSharedDatasets();
    WriteLeagueWithCoupon();
    messages.Clear();
    TestHttpServer server;
    server.Silent("/slow.html");
    WriteTextLines(ProgramIniFileName(), {"[Α Εθνική]", "URL_ALL=" + server.Url("/slow.html").toString()});
    bool awaited = false;
    server.OnRequest([&awaited](const QString &) {
        awaited = true;
        TProgressDlg *progress = ProgressDlg();
        TGetFilesFrm *form = GetFilesFrm();
        EXPECT_TRUE(progress->isVisible());
        EXPECT_EQ(progress->windowHandle()->transientParent(), form->windowHandle())
            << "the progress window does not belong to the window it serves";
        if (DesktopRun())
            EXPECT_TRUE(QTest::qWaitFor([&] { return StackedAbove(*progress, *form); }, kAnswerMs))
                << "the window manager keeps the progress window under the window it serves";
        QTest::mouseClick(progress->BitBtn1, Qt::LeftButton);
    });
    QTimer::singleShot(0, [] {
        TGetFilesFrm *form = GetFilesFrm();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        if (DesktopRun())
            EXPECT_TRUE(QTest::qWaitFor([form] { return form->windowHandle()->frameMargins().top() > 0; },
                                        kAnswerMs));
        form->DiorgListBox->item(0)->setCheckState(Qt::Checked);
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
        EXPECT_FALSE(ProgressDlg()->isVisible());
        form->reject();
    });

    main->Item("Internet2")->trigger();

    EXPECT_TRUE(awaited) << "the page was never asked for";
    EXPECT_EQ(messages.Count(), 0) << messages.Texts().join(QLatin1Char(10)).toStdString();
}

// "Αυτόματη ενημέρωση βαθμολογιών" is a dialog of one size with a title and no buttons of the title
// bar: the window manager offers neither to maximise nor to resize it. (Minimising and full screen
// are the window manager's own offer: openbox makes it to every dialog, whatever the dialog asks.)
TEST_F(DesktopWindowsTest, TheStandingsUpdateIsADialogOfOneSize)
{
    bool seen = false;
    QTimer::singleShot(0, [&seen] {
        TAutoBaumForm *form = AutoBaumForm();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        seen = true;
        EXPECT_EQ(form->minimumSize(), form->maximumSize());
        EXPECT_FALSE(form->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                            Qt::WindowCloseButtonHint));
        if (DesktopRun()) {
            ASSERT_TRUE(QTest::qWaitFor([form] { return !AllowedActions(*form).isEmpty(); }, kAnswerMs));
            const QStringList actions = AllowedActions(*form);
            for (const char *action : {"MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"})
                EXPECT_FALSE(actions.contains(QString::fromLatin1(action)))
                    << action << " in " << actions.join(' ').toStdString();
        }
        QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
    });

    main->Item("N25")->trigger();

    EXPECT_TRUE(seen);
    EXPECT_FALSE(AutoBaumForm()->isVisible());
}

} // namespace

// The program reads a window's frame as the window manager last set it, through every change the
// window manager makes to it, and knows no frame on a window that has none.
TEST_F(DesktopWindowsTest, TheProgramReadsTheFrameTheWindowManagerSet)
{
    if (!DesktopRun())
        GTEST_SKIP() << "only a window manager frames windows";
    QWidget window;
    window.setWindowTitle(QStringLiteral("Πλαίσιο"));
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kAnswerMs));
    EXPECT_EQ(FrameReadingProblems(window), QStringList());
}
