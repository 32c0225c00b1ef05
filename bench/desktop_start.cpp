/*
 * Starts a program on an X display and times it until it writes a "usable <nanoseconds>" line to
 * its standard output, clicking its splash window if one appears. TDesktop::Open connects with
 * xcb, looks up the window-manager atoms and subscribes to windows created under the root. Start
 * spawns a TChild whose output comes through a pipe, then polls the pipe and the X connection
 * together until the mark, end of output or the deadline. Between reads, Connection::HandleEvents
 * follows new top-level windows and clicks the splash once it is mapped. The child is killed and
 * reaped before any error output is read into the failure text.
 */
#include "desktop_start.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

// Where on the splash the click lands: inside its round shape.
constexpr int kSplashClickX = 264;
// Window-relative coordinates, since they fill event_x/event_y of an event sent to the splash
// itself.
constexpr int kSplashClickY = 174;

// Interns the name, creating the atom if it does not exist yet, since only_if_exists is 0. A
// missing reply gives XCB_ATOM_NONE. xcb replies are malloc'd, hence std::free as deleter.
xcb_atom_t Atom(xcb_connection_t *connection, const char *name)
{
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit values of a window's property; none when it is not set.
std::vector<uint32_t> Property(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property)
{
    // Asks for at most 64 32-bit units of any type. Other formats, or a missing reply, give an
    // empty list. The value length is in bytes, so it is divided by 4 for the count.
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ANY, 0, 64), nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return {};
    const auto *values = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// The environment of this process with the display's platform and the program's mark asked for.
std::vector<std::string> ChildEnvironment()
{
    std::vector<std::string> variables;
    // rfind(prefix, 0) == 0 tests for a prefix. Dropping the inherited entries leaves the two
    // appended below as the only values of those variables.
    for (char **variable = environ; *variable; ++variable) {
        const std::string text(*variable);
        if (text.rfind("QT_QPA_PLATFORM=", 0) != 0 && text.rfind("TAVROLIN_STARTUP_MARK=", 0) != 0)
            variables.push_back(text);
    }
    variables.push_back("QT_QPA_PLATFORM=xcb");
    variables.push_back("TAVROLIN_STARTUP_MARK=1");
    return variables;
}

// A process started with its standard output on a pipe and its error output in a file; killed
// and waited for when it goes.
class TChild
{
public:
    TChild(const QString &program, const QString &errorFile)
    {
        // If the pipe cannot be made, the constructor returns with pid_ still −1, which Start
        // reports as a program that could not be started.
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            return;
        output_ = fds[0];
        // Truncated on every start, so the file holds only this child's errors. If it cannot be
        // opened, the child keeps this process's standard error.
        const int error =
            open(errorFile.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        if (error >= 0)
            posix_spawn_file_actions_adddup2(&actions, error, STDERR_FILENO);
        const QByteArray path = program.toLocal8Bit();
        std::vector<std::string> variables = ChildEnvironment();
        // These pointers point into `variables`, which is not resized afterwards and outlives
        // posix_spawn.
        std::vector<char *> environment;
        for (std::string &variable : variables)
            environment.push_back(variable.data());
        environment.push_back(nullptr);
        char *arguments[] = {const_cast<char *>(path.constData()), nullptr};
        // Taken just before the spawn, so the measured time includes spawning and exec.
        started_ = Clock::now();
        if (posix_spawn(&pid_, path.constData(), &actions, nullptr, arguments, environment.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its write end. Otherwise the pipe would stay open after the child
        // ends, and read would never return 0.
        close(fds[1]);
        if (error >= 0)
            close(error);
    }
    ~TChild()
    {
        // Kills the child even if it already marked, then reaps it so no zombie is left.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (output_ >= 0)
            close(output_);
    }
    TChild(const TChild &) = delete;
    TChild &operator=(const TChild &) = delete;

    pid_t Pid() const { return pid_; }
    int Output() const { return output_; }
    Clock::time_point Started() const { return started_; }

private:
    pid_t pid_ = -1;
    int output_ = -1;
    Clock::time_point started_;
};

// The processor time of all threads of a process so far, in milliseconds, as the scheduler counts
// it.
double ProcessorMilliseconds(pid_t pid)
{
    // The first field of each thread's schedstat is its time on a processor in nanoseconds.
    // Threads that ended before this read are not counted.
    double nanoseconds = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedule(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (schedule.open(QIODevice::ReadOnly))
            nanoseconds += schedule.readAll().split(' ').value(0).toDouble();
    }
    return nanoseconds / 1e6;
}

} // namespace

// The xcb connection, the root of the chosen screen, the three atoms ClickIfSplash compares, and a
// temporary folder for the child's error file.
struct TDesktop::Connection
{
    xcb_connection_t *x = nullptr;
    xcb_window_t root = XCB_NONE;
    xcb_atom_t pidAtom = XCB_ATOM_NONE;
    xcb_atom_t typeAtom = XCB_ATOM_NONE;
    xcb_atom_t splashAtom = XCB_ATOM_NONE;
    QTemporaryDir folder;

    ~Connection()
    {
        if (x)
            xcb_disconnect(x);
    }

    // A window of the child's that is the splash gets a click (press and release of the first
    // button), sent to the program as the X server would send it.
    bool ClickIfSplash(xcb_window_t window, pid_t pid)
    {
        // A window without _NET_WM_PID, or owned by another process, is not the child's splash.
        const std::vector<uint32_t> owner = Property(x, window, pidAtom);
        if (owner.empty() || pid_t(owner.front()) != pid)
            return false;
        const std::vector<uint32_t> types = Property(x, window, typeAtom);
        if (std::find(types.begin(), types.end(), splashAtom) == types.end())
            return false;
        for (const uint8_t type : {uint8_t(XCB_BUTTON_PRESS), uint8_t(XCB_BUTTON_RELEASE)}) {
            xcb_button_press_event_t click{};
            click.response_type = type;
            click.detail = 1;
            click.time = XCB_CURRENT_TIME;
            click.root = root;
            click.event = window;
            click.child = XCB_NONE;
            click.event_x = kSplashClickX;
            click.event_y = kSplashClickY;
            click.same_screen = 1;
            // On release, the state shows button 1 as held, as the X server reports it for a real
            // release.
            click.state = type == XCB_BUTTON_RELEASE ? XCB_BUTTON_MASK_1 : 0;
            // No event mask: the event goes to the client that made the window, whatever it asked to
            // be told.
            xcb_send_event(x, 0, window, 0, reinterpret_cast<const char *>(&click));
        }
        xcb_flush(x);
        return true;
    }

    // Follows the windows the child makes: each top-level window is watched from its creation,
    // and the splash is clicked once it is mapped.
    void HandleEvents(pid_t pid, bool &clicked)
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(x)) {
            // Masking with 0x7f clears the bit X sets on events delivered by SendEvent, so the
            // type compares equally either way.
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
                const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                // Structure notify on the window itself reports that window's own MapNotify.
                // Subscribing at creation means the later map is not missed.
                xcb_change_window_attributes(x, created->window, XCB_CW_EVENT_MASK, &mask);
                // Mapped before the watch began, it is told of no more.
                std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
                    xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, created->window),
                                                    nullptr),
                    &std::free);
                // `clicked` ensures the splash is clicked at most once per start.
                if (!clicked && attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED)
                    clicked = ClickIfSplash(created->window, pid);
            } else if (type == XCB_MAP_NOTIFY && !clicked) {
                const auto *mapped = reinterpret_cast<xcb_map_notify_event_t *>(event);
                clicked = ClickIfSplash(mapped->window, pid);
            }
            // Each xcb event is malloc'd and must be freed by the caller.
            std::free(event);
        }
    }
};

TDesktop::TDesktop(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}

TDesktop::~TDesktop() = default;

std::unique_ptr<TDesktop> TDesktop::Open()
{
    // Without DISPLAY there is no desktop, and the caller gets nullptr rather than a failed
    // connection.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return nullptr;
    auto connection = std::make_unique<Connection>();
    int screenNumber = 0;
    connection->x = xcb_connect(nullptr, &screenNumber);
    // xcb_connect never returns null; failure is reported through the connection's error state.
    if (xcb_connection_has_error(connection->x)) {
        std::fprintf(stderr, "the display %s cannot be reached\n", qgetenv("DISPLAY").constData());
        std::exit(1);
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection->x));
    // Walks the setup's screens to the number DISPLAY named, so `root` belongs to that screen.
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    connection->root = screens.data->root;
    connection->pidAtom = Atom(connection->x, "_NET_WM_PID");
    connection->typeAtom = Atom(connection->x, "_NET_WM_WINDOW_TYPE");
    connection->splashAtom = Atom(connection->x, "_NET_WM_WINDOW_TYPE_SPLASH");
    // Told of every window made at the top of the screen.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection->x, connection->root, XCB_CW_EVENT_MASK, &mask);
    // Flushed so the root subscription reaches the server before any child can create a window.
    xcb_flush(connection->x);
    return std::unique_ptr<TDesktop>(new TDesktop(std::move(connection)));
}

TDesktopStart TDesktop::Start(const QString &program, int seconds)
{
    Connection &c = *connection_;
    // The same file in the folder is reused by every Start; the child's open truncates it.
    const QString errorFile = c.folder.filePath(QStringLiteral("errors.txt"));
    TDesktopStart result;
    {
        // Scoped so the child is killed and reaped before its error file is read below.
        TChild child(program, errorFile);
        if (child.Pid() <= 0) {
            result.failure = QStringLiteral("%1 could not be started").arg(program);
            return result;
        }
        const Clock::time_point deadline = child.Started() + std::chrono::seconds(seconds);
        bool clicked = false;
        std::string output;
        // Tests whether the optional is engaged, so even a measured 0 ms ends the loop.
        while (!result.milliseconds) {
            // Handled on every pass, before the deadline check, so the splash is clicked while the
            // mark is awaited.
            c.HandleEvents(child.Pid(), clicked);
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                result.failure =
                    QStringLiteral("%1 did not mark its start-up within %2 s").arg(program).arg(seconds);
                break;
            }
            pollfd watched[] = {{child.Output(), POLLIN, 0}, {xcb_get_file_descriptor(c.x), POLLIN, 0}};
            // The X descriptor is watched only to wake this loop for HandleEvents. A failed poll,
            // such as an interrupted one, retries with the deadline recomputed.
            if (poll(watched, 2, int(left.count())) < 0)
                continue;
            // Only the display woke the poll, so the loop returns to handling events.
            if (!(watched[0].revents & (POLLIN | POLLHUP)))
                continue;
            char buffer[256];
            const ssize_t count = read(child.Output(), buffer, sizeof buffer);
            // Zero means end of output: every writer of the pipe has closed it, usually because
            // the child ended.
            if (count <= 0) {
                result.failure = QStringLiteral("%1 ended before its start-up was over").arg(program);
                break;
            }
            output.append(buffer, size_t(count));
            // Output is accumulated across reads, since the mark line may arrive split. It is used
            // only once a newline follows "usable ".
            const size_t mark = output.find("usable ");
            const size_t end = mark == std::string::npos ? mark : output.find('\n', mark);
            if (end == std::string::npos)
                continue;
            // Skips the seven characters of "usable "; atoll stops at the newline.
            const long long at = std::atoll(output.c_str() + mark + 7);
            // Both values are read from the steady clock. For example, a start at 5,000,000,000 ns
            // and a mark at 5,850,000,000 ns give 850 ms.
            const std::chrono::nanoseconds since(
                at - std::chrono::duration_cast<std::chrono::nanoseconds>(child.Started().time_since_epoch())
                         .count());
            result.milliseconds = since.count() / 1e6;
            // Read while the child is still alive, before the scope's end kills it.
            result.processorMilliseconds = ProcessorMilliseconds(child.Pid());
        }
    }
    if (!result.milliseconds) {
        QFile errors(errorFile);
        if (errors.open(QIODevice::ReadOnly))
            result.failure += QStringLiteral("\n") + QString::fromLocal8Bit(errors.readAll().right(4000));
    }
    return result;
}
