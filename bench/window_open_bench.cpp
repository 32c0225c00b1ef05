// The opening of every window the menus and the toolbar reach, on the program's real-size
// collection (see startup_collection.h), offscreen: from the command to the window painted whole,
// the window's first opening in the run apart from its later ones. One command of each handler
// opens its window, in the order of the menus and then the toolbar, each right after the program
// has started, made the hidden windows it makes while the user answers the start-up selection,
// and the selection was confirmed; each window is opened and closed again a
// few times before the next. Two other processors are kept busy while it runs (not in a quick run).
// The goal: every first opening at most 50 ms with two other processors busy.
#include "app/main_form.h"
#include "app/sel_opt_dlg.h"
#include "busy_processors.h"
#include "machine_load.h"
#include "platform/core/long_lived.h"
#include "platform/core/message_recorder.h"
#include "program_start.h"
#include "quick_run.h"
#include "startup_collection.h"
#include "wall_timer.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <time.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kMostFirstOpeningMs = 50;
constexpr int kBusyProcessors = 2;
// How long a command may take to bring its window up before the run counts it as not opening.
constexpr std::chrono::seconds kMostWait{30};

// The handlers whose commands open no window of the program: a help file or web page in the
// browser, another program, the tips switch, the backup and restore folder questions, the end.
const char *const kNoWindowHandlers[] = {"ToolButton16Click",    "Tavrolin1Click",   "TavrolinUtility1Click",
                                         "PINAKASDBSEXML1Click", "Tips1Click",       "Backup1Click",
                                         "RestoreClick",         "ToolButton18Click"};

struct TWindowOpenings
{
    QString item;
    QString window;
    std::optional<double> first;
    // The processor time the program's thread spent on the first opening: what the machine's load
    // does not change.
    double firstProcessor = 0;
    std::vector<double> later;
    // What the program said instead of opening the window.
    QString said;
};

std::vector<TWindowOpenings> &Openings()
{
    static std::vector<TWindowOpenings> openings;
    return openings;
}

// One command of each handler that opens a window, in the order the main window made them.
std::vector<QAction *> WindowCommands(const TFrmMain &main)
{
    QSet<QString> handlers;
    for (const char *handler : kNoWindowHandlers)
        handlers.insert(QString::fromUtf8(handler));
    std::vector<QAction *> commands;
    for (QAction *action : main.findChildren<QAction *>()) {
        const QString handler = TFrmMain::HandlerOf(action);
        if (handler.isEmpty() || !action->isEnabled() || handlers.contains(handler))
            continue;
        handlers.insert(handler);
        commands.push_back(action);
    }
    return commands;
}

// The windows a user sees besides the main window: top-level windows and the frames of the
// client area's children.
QList<QWidget *> ShownWindows(const TFrmMain &main)
{
    QList<QWidget *> shown;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && window != &main && window->windowType() != Qt::Popup &&
            window->windowType() != Qt::ToolTip)
            shown.append(window);
    for (QMdiSubWindow *frame : main.ClientArea->subWindowList())
        if (frame->isVisible())
            shown.append(frame);
    return shown;
}

// The widgets painted since it was made: a window is up once it or what it holds was painted,
// its whole tree being painted in one go.
class TPaintWatch : public QObject
{
public:
    TPaintWatch() { qApp->installEventFilter(this); }
    ~TPaintWatch() override { qApp->removeEventFilter(this); }

    bool AnyPainted() const { return !painted_.isEmpty(); }

    bool Painted(const QWidget *window) const
    {
        return std::any_of(painted_.begin(), painted_.end(), [window](const QPointer<QWidget> &widget) {
            return widget && (widget == window || window->isAncestorOf(widget));
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            painted_.append(static_cast<QWidget *>(watched));
        return false;
    }

private:
    QList<QPointer<QWidget>> painted_;
};

struct TOpening
{
    QString window;
    double milliseconds = 0;
    double processorMilliseconds = 0;
};

// The processor time of the calling thread so far, in milliseconds.
double ThreadProcessorMs()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

// Triggers the command and waits, by a timer that also runs inside a modal window's loop, for a
// window that was not up before to be painted; then closes what the command opened, the window
// in front first, so that a modal loop ends before the window behind it closes.
std::optional<TOpening> OpenAndClose(const TFrmMain &main, QAction *command)
{
    const QList<QWidget *> before = ShownWindows(main);
    const auto newWindows = [&main, &before] {
        QList<QWidget *> fresh;
        for (QWidget *window : ShownWindows(main))
            if (!before.contains(window))
                fresh.append(window);
        return fresh;
    };
    TPaintWatch watch;
    std::optional<TOpening> opening;
    bool closing = false;
    bool finished = false;
    int closeRounds = 0;
    QTimer poll;
    poll.setInterval(0);
    const Clock::time_point start = Clock::now();
    const double startProcessor = ThreadProcessorMs();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!closing) {
            // The windows are looked over only once something was painted, so that waiting costs
            // the opening little.
            const QList<QWidget *> fresh = watch.AnyPainted() ? newWindows() : QList<QWidget *>();
            QWidget *modal = QApplication::activeModalWidget();
            QWidget *window =
                modal && fresh.contains(modal) ? modal : (fresh.isEmpty() ? nullptr : fresh.last());
            if (window && watch.Painted(window)) {
                const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
                auto *frame = qobject_cast<QMdiSubWindow *>(window);
                const QWidget *shown = frame && frame->widget() ? frame->widget() : window;
                opening = TOpening{QString::fromLatin1(shown->metaObject()->className()), elapsed.count(),
                                   ThreadProcessorMs() - startProcessor};
                closing = true;
            } else if (Clock::now() - start > kMostWait) {
                closing = true;
            }
            return;
        }
        const QList<QWidget *> fresh = newWindows();
        constexpr int kMostCloseRounds = 2000;
        if (fresh.isEmpty() || ++closeRounds > kMostCloseRounds) {
            poll.stop();
            finished = true;
            return;
        }
        QWidget *front = QApplication::activeModalWidget();
        if (!front || !fresh.contains(front))
            front = fresh.last();
        front->close();
    });
    poll.start();
    command->trigger();
    while (!finished)
        QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return opening;
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The program started on the collection, the start-up selection confirmed, then every window
// opened and closed in turn; the iteration's time is the slowest first opening.
void BM_WindowOpenings(benchmark::State &state)
{
    Collection();
    MessageRecorder messages;
    std::unique_ptr<TBusyProcessors> processors;
    if (!QuickRun())
        processors = std::make_unique<TBusyProcessors>(kBusyProcessors);
    const int laterOpenings = FullOrQuick(5, 1);
    for (auto _ : state) {
        std::unique_ptr<TFrmMain> main = StartProgramPastSplash();
        if (!SelOptDlg()->isVisible()) {
            state.SkipWithError("the main window came up without the start-up selection");
            break;
        }
        WaitForStartupWindows(*main);
        SelOptDlg()->OKBtnClick();
        Openings().clear();
        double slowest = 0;
        for (QAction *command : WindowCommands(*main)) {
            TWindowOpenings openings;
            openings.item = command->objectName();
            messages.Clear();
            for (int opening = 0; opening <= laterOpenings; ++opening) {
                const std::optional<TOpening> opened = OpenAndClose(*main, command);
                if (!opened)
                    break;
                openings.window = opened->window;
                if (opening == 0) {
                    openings.first = opened->milliseconds;
                    openings.firstProcessor = opened->processorMilliseconds;
                } else {
                    openings.later.push_back(opened->milliseconds);
                }
            }
            if (!openings.first) {
                openings.said = messages.Texts().join(QStringLiteral(" / "));
                state.SkipWithError(("no window opened by " + command->objectName()).toStdString().c_str());
            } else {
                slowest = std::max(slowest, *openings.first);
            }
            Openings().push_back(openings);
        }
        state.SetIterationTime(slowest / 1e3);
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DestroyLongLived();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_WindowOpenings)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Each window's first opening beside the median of its later ones, those over the goal marked,
// and the slowest first opening.
void PrintOpeningsSummary()
{
    std::printf("\nopening of each window, command to painted (ms), %s\n",
                QuickRun() ? "quick run, no processor kept busy" : "two other processors kept busy");
    std::printf("%-20s %-22s %8s %11s %8s %7s\n", "command", "window", "first", "(processor)", "later",
                "ratio");
    const TWindowOpenings *slowest = nullptr;
    int over = 0;
    for (const TWindowOpenings &openings : Openings()) {
        if (!openings.first) {
            std::printf("%-20s no window opened: %s\n", qPrintable(openings.item), qPrintable(openings.said));
            continue;
        }
        std::printf("%-20s %-22s %8.1f %11.1f", qPrintable(openings.item), qPrintable(openings.window),
                    *openings.first, openings.firstProcessor);
        if (!openings.later.empty()) {
            const double later = Median(openings.later);
            std::printf(" %8.1f %6.1fx", later, *openings.first / later);
        }
        if (*openings.first > kMostFirstOpeningMs) {
            std::printf("  over %.0f ms", kMostFirstOpeningMs);
            ++over;
        }
        std::printf("\n");
        if (!slowest || *openings.first > *slowest->first)
            slowest = &openings;
    }
    if (slowest)
        std::printf("slowest first opening: %.1f ms, %s (%s); goal: every first opening at most %.0f ms (%s, "
                    "%d over)\n",
                    *slowest->first, qPrintable(slowest->window), qPrintable(slowest->item),
                    kMostFirstOpeningMs, over == 0 ? "met" : "not met", over);
    PrintMachineLoad();
}

} // namespace

int main(int argc, char **argv)
{
    return RunProgramBenchmarks(argc, argv, PrintOpeningsSummary);
}
