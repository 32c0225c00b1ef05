// Every enabled menu item and toolbar button of the data windows opens its window the way the
// main window opens it (modally, modelessly or as a child of the client area), with the main
// window's font at the moment of the command.

#include "app/main_window_fixture.h"
#include "app/sel_opt_dlg.h"
#include "desktop_frame.h"
#include "league_with_coupon.h"
#include "platform/core/modal_result.h"
#include "window_inspection.h"

#include "analysis/ui/agvn_analysis_frm.h"
#include "analysis/ui/baum_form.h"
#include "analysis/ui/plegma_a_form.h"
#include "coupons/ui/agvn_kouponi_frm.h"
#include "editors/ui/agvn_enhm_form.h"
#include "editors/ui/agvn_save_form.h"
#include "editors/ui/agvnes_form.h"
#include "editors/ui/auto_enhm_form.h"
#include "editors/ui/convert_pr_dlg.h"
#include "editors/ui/diorg_show_form.h"
#include "editors/ui/diorganvsh_form.h"
#include "editors/ui/get_files_frm.h"
#include "editors/ui/kat_edit_form.h"
#include "editors/ui/krath_form.h"
#include "editors/ui/omades_form.h"
#include "editors/ui/period_form.h"
#include "editors/ui/sporting_enhm_frm.h"

#include <QAbstractButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

enum class TOpening
{
    Modal,    // a dialog with its own loop; the command returns when it closes
    Modeless, // a top-level window the command leaves open
    Child,    // a window inside the main window's client area
};

struct TCommand
{
    const char *item;
    const char *handler;
    TOpening opening;
    std::function<QWidget *()> window;
    // The logo behind the client area gives way to the window.
    bool hidesLogo;
    // It shows a chosen competition: with none chosen it says so and does not open.
    bool needsCompetition = false;
};

const TCommand kCommands[] = {
    {"N3", "N3Click", TOpening::Modal, [] { return static_cast<QWidget *>(OmadesForm()); }, false},
    {"N5", "N5Click", TOpening::Modal, [] { return static_cast<QWidget *>(PeriodForm()); }, false},
    {"N9", "N9Click", TOpening::Modal, [] { return static_cast<QWidget *>(KatEditForm()); }, false},
    {"N11", "N11Click", TOpening::Modal, [] { return static_cast<QWidget *>(KrathForm()); }, false},
    {"N19", "N18Click", TOpening::Modeless, [] { return static_cast<QWidget *>(AgvnesForm()); }, true},
    {"ToolButton1", "N18Click", TOpening::Modeless, [] { return static_cast<QWidget *>(AgvnesForm()); },
     true},
    {"N18", "N19Click", TOpening::Modeless, [] { return static_cast<QWidget *>(AgvnEnhmForm()); }, false},
    {"ToolButton2", "N19Click", TOpening::Modeless, [] { return static_cast<QWidget *>(AgvnEnhmForm()); },
     false},
    {"N10", "N10Click", TOpening::Modeless, [] { return static_cast<QWidget *>(AgvnSaveForm()); }, false},
    {"ToolButton3", "N10Click", TOpening::Modeless, [] { return static_cast<QWidget *>(AgvnSaveForm()); },
     false},
    {"N40", "N6Click", TOpening::Modeless, [] { return static_cast<QWidget *>(AutoEnhmForm()); }, false},
    {"Internet1", "Internet1Click", TOpening::Modal, [] { return static_cast<QWidget *>(GetFilesFrm()); },
     false},
    {"Internet2", "Internet1Click", TOpening::Modal, [] { return static_cast<QWidget *>(GetFilesFrm()); },
     false},
    {"N47", "N47Click", TOpening::Modal, [] { return static_cast<QWidget *>(ConvertPRDlg()); }, false},
    {"N52", "N52Click", TOpening::Modal, [] { return static_cast<QWidget *>(SportingEnhmFrm()); }, false},
    {"N68", "N7Click", TOpening::Modeless, [] { return static_cast<QWidget *>(&BaumForm()); }, false},
    {"ToolButton5", "N7Click", TOpening::Modeless, [] { return static_cast<QWidget *>(&BaumForm()); }, false},
    // With nothing chosen yet the results grid still opens, its lists to choose from.
    {"N20", "N20Click", TOpening::Modeless, [] { return static_cast<QWidget *>(PlegmaAForm()); }, false,
     true},
    {"ToolButton7", "N20Click", TOpening::Modeless, [] { return static_cast<QWidget *>(PlegmaAForm()); },
     false, true},
    {"N21", "N21Click", TOpening::Child, [] { return static_cast<QWidget *>(DiorgShowForm()); }, true},
    {"N22", "N22Click", TOpening::Child, [] { return static_cast<QWidget *>(DiorganvshForm()); }, true},
    {"N36", "N36Click", TOpening::Modeless, [] { return static_cast<QWidget *>(&AgvnAnalysisFrm()); }, false},
    {"ToolButton13", "N36Click", TOpening::Modeless,
     [] { return static_cast<QWidget *>(&AgvnAnalysisFrm()); }, false},
    {"AnalysiKup", "AnalysiKupClick", TOpening::Modeless,
     [] { return static_cast<QWidget *>(&AgvnKouponiFrm()); }, false},
    {"N29", "AnalysiKupClick", TOpening::Modeless, [] { return static_cast<QWidget *>(&AgvnKouponiFrm()); },
     false},
};

class MenuWindowsTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The start-up choice on an empty database lets the user in.
        SelOptDlg()->OKBtnClick();
    }

    // A main font no window has by itself: each command must take it over.
    void ChangeMainFont(int step)
    {
        QFont font = main->font();
        font.setPointSize(QApplication::font().pointSize() + 3 + step);
        font.setItalic(step % 2 == 0);
        main->setFont(font);
    }

    // Triggers the command of a modal window and, from inside its loop, notes the window that is
    // modal, the command's window and the modal one's font, then closes it as Escape would.
    // A modal window may delete itself once it closes: only what was seen while it was up is kept.
    struct TModalSeen
    {
        bool shown = false;
        bool isExpected = false;
        QPointer<QWidget> expected;
        QFont font;
    };
    TModalSeen TriggerModal(const TCommand &command)
    {
        TModalSeen seen;
        QTimer::singleShot(0, [&seen, &command] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen.shown = true;
            seen.expected = command.window();
            seen.isExpected = dialog == seen.expected;
            seen.font = dialog->font();
            dialog->reject();
        });
        main->Item(command.item)->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return seen;
    }

    static void CloseWindow(const TCommand &command, QWidget *window)
    {
        if (command.opening == TOpening::Child)
            window = window->parentWidget();
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(MenuWindowsTest, TheTableNamesEveryEnabledCommandOfTheDataWindows)
{
    QStringList handlers;
    for (const TCommand &command : kCommands)
        handlers.append(QString::fromUtf8(command.handler));
    QStringList expected;
    for (const TCommand &command : kCommands)
        expected.append(QString::fromUtf8(command.item));
    QStringList bound;
    for (QAction *action : main->findChildren<QAction *>())
        if (handlers.contains(TFrmMain::HandlerOf(action)))
            bound.append(action->objectName());
    std::sort(expected.begin(), expected.end());
    std::sort(bound.begin(), bound.end());
    EXPECT_EQ(bound, expected);
    for (const TCommand &command : kCommands) {
        QAction *action = main->Item(QString::fromUtf8(command.item));
        ASSERT_NE(action, nullptr) << command.item;
        EXPECT_TRUE(action->isEnabled()) << command.item;
        EXPECT_EQ(TFrmMain::HandlerOf(action), QString::fromUtf8(command.handler)) << command.item;
    }
}

TEST_F(MenuWindowsTest, EveryCommandOpensItsWindowWithTheMainFont)
{
    int step = 0;
    for (const TCommand &command : kCommands) {
        SCOPED_TRACE(command.item);
        ChangeMainFont(++step);
        if (command.opening == TOpening::Modal) {
            const TModalSeen seen = TriggerModal(command);
            ASSERT_TRUE(seen.shown) << "no modal window";
            EXPECT_TRUE(seen.isExpected);
            EXPECT_EQ(seen.font, main->font());
            EXPECT_FALSE(seen.expected && seen.expected->isVisible());
            EXPECT_TRUE(main->Panel1->isVisible());
            continue;
        }
        main->Item(command.item)->trigger();
        QWidget *window = command.window();
        ASSERT_NE(window, nullptr);
        if (command.needsCompetition) {
            EXPECT_FALSE(window->isVisible()) << "the empty database has no competition to show";
            EXPECT_EQ(messages.Texts(), QStringList{"Δεν επιλέξατε διοργάνωση: το πλέγμα δεν ανοίγει."});
            messages.Clear();
            continue;
        }
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->font(), main->font());
        EXPECT_EQ(main->Panel1->isVisible(), !command.hidesLogo);
        auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
        if (command.opening == TOpening::Child) {
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->mdiArea(), main->ClientArea);
            EXPECT_TRUE(frame->isMaximized());
        } else {
            EXPECT_EQ(frame, nullptr);
            EXPECT_TRUE(window->isWindow());
            EXPECT_FALSE(window->isModal());
        }
        CloseWindow(command, window);
        EXPECT_TRUE(main->Panel1->isVisible()) << "closing brings the logo back";
    }
    EXPECT_EQ(messages.Count(), 0) << messages.Texts().join('\n').toStdString();
}

TEST_F(MenuWindowsTest, CouponAnalysisIsMadeOnceAndComesBackAsLeft)
{
    main->Item("AnalysiKup")->trigger();
    TAgvnKouponiFrm *first = &AgvnKouponiFrm();
    first->SGrd1->SetCell(27, 1, "2");
    first->close();
    EXPECT_FALSE(first->isVisible());
    main->Item("N29")->trigger();
    EXPECT_EQ(&AgvnKouponiFrm(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->SGrd1->Cells(27, 1), "2");
}

TEST_F(MenuWindowsTest, ResultsEntryComesUpMaximised)
{
    main->Item("ToolButton2")->trigger();
    EXPECT_TRUE(AgvnEnhmForm()->isMaximized());
    AgvnEnhmForm()->close();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Every window the menus, the toolbar and the windows' own buttons open, through the real trigger,
// on an empty database and on a small league with a coupon: it fits a small screen, shows its
// texts whole, survives being minimised, closes and opens again, and Qt has nothing to warn about.

namespace {

// A window reached by a menu item or toolbar button, then by the captions of the buttons clicked
// in each window on the way. A new window joins by a row.
struct TWindowRow
{
    const char *item;
    std::vector<const char *> buttons;
    // The window opens only when there is a competition to show.
    bool needsLeague;
    // The questions on the way are answered Yes.
    bool answersYes = false;
};

const TWindowRow kWindowRows[] = {
    {"N3", {}, false},
    {"N5", {}, false},
    {"N9", {}, false},
    {"N11", {}, false},
    {"N21", {}, false},
    {"N22", {}, false},
    {"N19", {}, false},
    {"ToolButton1", {}, false},
    {"N19", {"Βαθμολογία"}, true},
    {"N19", {"Ανάλυση"}, true},
    {"N19", {"Προϊστορία"}, true},
    {"N19", {"Πλέγμα"}, true},
    {"N19", {"Φόρμα"}, true},
    {"N19", {"Αποθήκευση"}, true},
    {"N18", {}, false},
    {"ToolButton2", {}, false},
    {"N10", {}, false},
    {"ToolButton3", {}, false},
    {"N68", {}, false},
    {"ToolButton5", {}, false},
    {"N69", {}, false},
    {"N20", {}, true},
    {"ToolButton7", {}, true},
    {"N24", {}, false},
    {"ToolButton9", {}, false},
    {"N33", {}, false},
    {"N36", {}, false},
    {"ToolButton13", {}, false},
    {"AnalysiKup", {}, false},
    {"N29", {}, false},
    {"N61", {}, false},
    {"N61", {"ΕΠΟΜΕΝΗ"}, false},
    {"N61", {"ΕΠΟΜΕΝΗ", "OK"}, false, true},
    {"N63", {}, false},
    {"UnOv1", {}, false},
    {"N65", {}, false},
    {"N42", {}, false},
    {"N49", {}, false},
    {"N60", {}, false},
    {"N50", {}, false},
    {"N67", {}, false},
    {"N56", {}, false},
    {"Internet4", {}, false},
    {"ToolButton11", {}, false},
    {"Internet1", {}, false},
    {"Internet2", {}, false},
    {"BetBrain1", {}, false},
    {"N30", {}, false},
    {"ToolButton17", {}, false},
    {"Vantoril1", {}, false},
    {"SecondSisterAbout1", {}, false},
    {"N58", {}, false},
    {"N54", {}, false},
    {"N35", {}, false},
    {"ToolButton19", {}, false},
    {"HTML1", {}, false},
    {"N25", {}, false},
    {"N38", {}, false},
    {"N43", {}, false},
    {"N40", {}, false},
    {"N52", {}, false},
    {"N47", {}, false},
};

// Enabled items that open no window of their own: a browser, a program, a question, the end, a
// switch of the tips, a folder question, or nothing.
const char *const kNoWindowItems[] = {"N27",     "ToolButton16", "Tavrolin1",    "TavrolinUtility1",
                                      "Backup1", "N37",          "ToolButton18", "PINAKASDBSEXML1",
                                      "Tips1"};

QString RowName(const TWindowRow &row)
{
    QStringList parts{QString::fromUtf8(row.item)};
    for (const char *button : row.buttons)
        parts.append(QString::fromUtf8(button));
    return parts.join(QStringLiteral(" › "));
}

QStringList &QtWarnings()
{
    static QStringList warnings;
    return warnings;
}

void NoteQtWarning(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    // The test platform's own limits (no window manager to raise a window) are no fault of a window.
    if (type != QtDebugMsg && type != QtInfoMsg &&
        !text.startsWith(QStringLiteral("This plugin does not support")))
        QtWarnings().append(text);
}

// The windows a user sees: top-level windows and the children of the client area.
QList<QWidget *> ShownWindows(const TFrmMain &main)
{
    QList<QWidget *> shown;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && window != &main && !(window->windowType() & Qt::Popup & ~Qt::Window) &&
            window->windowType() != Qt::ToolTip)
            shown.append(window);
    for (QMdiSubWindow *frame : main.ClientArea->subWindowList())
        if (frame->isVisible() && frame->widget())
            shown.append(frame->widget());
    return shown;
}

class WindowRowsTest : public ConfirmedStartTest
{
protected:
    void SetUp() override
    {
        ConfirmedStartTest::SetUp();
        if (HasFatalFailure())
            return;
        QtWarnings().clear();
        previousHandler = qInstallMessageHandler(NoteQtWarning);
    }

    void TearDown() override
    {
        qInstallMessageHandler(previousHandler);
        ConfirmedStartTest::TearDown();
    }

    // A window that was not up before: the modal one in front, else the newest.
    QWidget *NewWindow(const QList<QWidget *> &before) const
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && !before.contains(modal))
            return modal;
        QWidget *opened = nullptr;
        for (QWidget *window : ShownWindows(*main))
            if (!before.contains(window))
                opened = window;
        return opened;
    }

    // Opens the window of the step from the window of the step before and goes on from it, the
    // last one checked. Every step waits for its window by a timer, so that it also runs inside
    // the modal loops of the windows before it.
    void Step(const TWindowRow &row, size_t step, QWidget *from)
    {
        const QList<QWidget *> before = ShownWindows(*main);
        auto *poll = new QTimer;
        poll->setInterval(0);
        QObject::connect(poll, &QTimer::timeout, [this, &row, step, poll, before] {
            QWidget *opened = NewWindow(before);
            if (!opened && ++pollRounds < kMostPollRounds)
                return;
            poll->stop();
            poll->deleteLater();
            --runningTimers;
            if (!opened) {
                ADD_FAILURE() << "no window at step " << step;
                CloseEverything();
            } else if (step < row.buttons.size()) {
                Step(row, step + 1, opened);
            } else {
                reached = true;
                Check(*opened);
                Close(*opened);
                CloseEverything();
            }
        });
        pollRounds = 0;
        ++runningTimers;
        poll->start();
        if (step == 0) {
            main->Item(QString::fromUtf8(row.item))->trigger();
            return;
        }
        const QString caption = QString::fromUtf8(row.buttons[step - 1]);
        QPointer<QWidget> source(from);
        QTimer::singleShot(0, [source, caption] {
            if (!source)
                return;
            for (QAbstractButton *button : source->findChildren<QAbstractButton *>())
                if (button->isVisible() && DrawnCaption(button->text()) == caption) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    return;
                }
            ADD_FAILURE() << "no button " << caption.toStdString();
        });
    }

    // Closes what the row left open, the window in front first, each in its turn so that every
    // modal loop ends before the window behind it closes.
    void CloseEverything()
    {
        auto *closer = new QTimer;
        closer->setInterval(0);
        QObject::connect(closer, &QTimer::timeout, [this, closer] {
            const QList<QWidget *> left = ShownWindows(*main);
            if (left.isEmpty() || ++closeRounds > kMostPollRounds) {
                closer->stop();
                closer->deleteLater();
                --runningTimers;
                return;
            }
            QWidget *front = QApplication::activeModalWidget();
            if (!front || !left.contains(front))
                front = left.last();
            auto *frame = qobject_cast<QMdiSubWindow *>(front->parentWidget());
            if (frame)
                frame->close();
            else
                front->close();
        });
        closeRounds = 0;
        ++runningTimers;
        closer->start();
    }

    void Walk(const TWindowRow &row)
    {
        reached = false;
        Step(row, 0, main.get());
        for (int round = 0; round < 4 * kMostPollRounds && runningTimers > 0; ++round)
            QCoreApplication::processEvents();
        EXPECT_EQ(runningTimers, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(reached);
        EXPECT_EQ(ShownWindows(*main).size(), 0);
        if (DesktopRun())
            EXPECT_EQ(WindowsNotLetGo(), QStringList());
    }

    void Check(QWidget &window)
    {
        SCOPED_TRACE(window.metaObject()->className());
        // What only a desktop shows, once per window and run: its title bar, and a restore from
        // maximised.
        static QSet<QByteArray> onDesktop;
        if (DesktopRun() && !onDesktop.contains(window.metaObject()->className())) {
            onDesktop.insert(window.metaObject()->className());
            EXPECT_EQ(TitleBarProblems(window), QStringList());
            EXPECT_EQ(RestoreProblems(window), QStringList());
        }
        // As it opens, before any resizing, its controls show their texts whole.
        EXPECT_EQ(ElidedTexts(window), QStringList()) << "as opened";
        EXPECT_EQ(FitProblems(window), QStringList());
        EXPECT_EQ(ElidedTexts(window), QStringList());
        EXPECT_EQ(ClippedColumns(window), QStringList());
        const QStringList shown = ShownContents(window);
        const QStringList stored = StoredData();
        EXPECT_EQ(MinimiseRestoreProblems(window), QStringList());
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(ShownContents(window), shown);
        EXPECT_EQ(StoredData(), stored);
    }

    // Escape first; a window that has no use for it closes by its title bar's close button.
    static void Close(QWidget &window)
    {
        if (!window.isVisible())
            return;
        QPointer<QWidget> target(&window);
        QTest::keyClick(&window, Qt::Key_Escape);
        QCoreApplication::processEvents();
        if (target && target->isVisible()) {
            auto *frame = qobject_cast<QMdiSubWindow *>(target->parentWidget());
            if (frame)
                frame->close();
            else
                target->close();
            QCoreApplication::processEvents();
        }
        EXPECT_TRUE(!target || !target->isVisible()) << "still open";
    }

    void RunRows(bool league)
    {
        for (const TWindowRow &row : kWindowRows) {
            if (row.needsLeague && !league)
                continue;
            SCOPED_TRACE(RowName(row).toStdString());
            messages.SetDefaultAnswer(row.answersYes ? mrYes : mrNone);
            for (int opening = 1; opening <= 2; ++opening) {
                SCOPED_TRACE(opening);
                Walk(row);
            }
            EXPECT_EQ(QtWarnings(), QStringList());
            QtWarnings().clear();
        }
    }

    static constexpr int kMostPollRounds = 2000;
    QtMessageHandler previousHandler = nullptr;
    bool reached = false;
    int pollRounds = 0;
    int closeRounds = 0;
    // The timers of the row that wait for a window or close what is left.
    int runningTimers = 0;
};

// The start-up selection comes up before any other window is framed: its title is measured
// against its own frame once the window manager has drawn one. First of the rows' tests, so that
// in the desktop run it meets no frame seen before.
TEST_F(WindowRowsTest, TheStartUpSelectionShowsItsWholeTitle)
{
    TSelOptDlg *dialog = SelOptDlg();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    if (DesktopRun())
        EXPECT_EQ(TitleBarProblems(*dialog), QStringList());
    EXPECT_EQ(ElidedTexts(*dialog), QStringList());
    dialog->OKBtnClick();
    EXPECT_FALSE(dialog->isVisible());
}

// Bringing a window back from minimised is the window manager's doing, not a new showing by the
// program: a dialog the user dragged aside comes back where they left it.
TEST_F(WindowRowsTest, ADraggedDialogComesBackFromMinimisedWhereTheUserLeftIt)
{
    if (!DesktopRun())
        GTEST_SKIP() << "only a window manager drags, minimises and brings back a window";
    TSelOptDlg *dialog = SelOptDlg();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    const QPoint left = SettledFrame(*dialog).topLeft() - QPoint(40, 30);
    ASSERT_TRUE(DragOnDesktop(*dialog, left));
    EXPECT_EQ(MinimiseRestoreProblems(*dialog), QStringList());
    EXPECT_EQ(SettledFrame(*dialog).topLeft(), left);
    QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
}

TEST_F(WindowRowsTest, TheRowsNameEveryEnabledItemThatOpensAWindow)
{
    QStringList named;
    for (const TWindowRow &row : kWindowRows)
        named.append(QString::fromUtf8(row.item));
    for (const char *item : kNoWindowItems)
        named.append(QString::fromUtf8(item));
    for (QAction *action : main->findChildren<QAction *>()) {
        if (action->menu() || action->isSeparator() || action->objectName().isEmpty())
            continue;
        if (action->isEnabled() && !TFrmMain::HandlerOf(action).isEmpty()) {
            EXPECT_TRUE(named.contains(action->objectName())) << action->objectName().toStdString();
        }
    }
}

TEST_F(WindowRowsTest, EveryWindowOnAnEmptyDatabase)
{
    RunRows(false);
}

TEST_F(WindowRowsTest, EveryWindowOnALeagueWithACoupon)
{
    OpenSharedDatasets();
    WriteLeagueWithCoupon();
    RunRows(true);
}

} // namespace
