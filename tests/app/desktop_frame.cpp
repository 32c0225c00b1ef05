#include "desktop_frame.h"

#include "platform/ui/x11_frame.h"
#include "support/window_frame.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// How long a window manager may take to answer a request, under the sanitizers on a busy machine.
constexpr int kAnswerMs = 5000;
// A frame that keeps its place this long has settled.
constexpr int kSettledMs = 60;

xcb_connection_t *Connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

template <typename Reply> using TReply = std::unique_ptr<Reply, decltype(&std::free)>;

// An atom's number stays for the X server's life: each name is asked once, not on every poll.
xcb_atom_t Atom(const char *name)
{
    static QHash<QByteArray, xcb_atom_t> known;
    const QByteArray key(name);
    if (const auto found = known.constFind(key); found != known.constEnd())
        return found.value();
    xcb_connection_t *connection = Connection();
    const TReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
                              nullptr),
        &std::free);
    if (!reply)
        return XCB_ATOM_NONE;
    known.insert(key, reply->atom);
    return reply->atom;
}

// The bytes of a property of an X window, of any type.
QByteArray Property(xcb_window_t window, const char *name)
{
    xcb_connection_t *connection = Connection();
    const TReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, window, Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr),
        &std::free);
    if (!reply)
        return {};
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

QList<xcb_atom_t> AtomList(xcb_window_t window, const char *name)
{
    const QByteArray bytes = Property(window, name);
    QList<xcb_atom_t> atoms;
    for (qsizetype at = 0; at + qsizetype(sizeof(xcb_atom_t)) <= bytes.size(); at += sizeof(xcb_atom_t)) {
        xcb_atom_t atom = XCB_ATOM_NONE;
        std::memcpy(&atom, bytes.constData() + at, sizeof atom);
        atoms.append(atom);
    }
    return atoms;
}

xcb_window_t RootWindow()
{
    const xcb_setup_t *setup = xcb_get_setup(Connection());
    return xcb_setup_roots_iterator(setup).data->root;
}

// Maximised as the window manager holds it, which is where its frame is decided.
bool MaximisedOnDesktop(QWidget &window)
{
    const QList<xcb_atom_t> state = AtomList(window.winId(), "_NET_WM_STATE");
    return state.contains(Atom("_NET_WM_STATE_MAXIMIZED_VERT")) &&
           state.contains(Atom("_NET_WM_STATE_MAXIMIZED_HORZ"));
}

// The window manager's own record of the window (WM_STATE): none while it does not manage it.
enum class TWmState : uint32_t
{
    None = 0,
    Normal = 1,
    Iconic = 3,
};

TWmState WmState(xcb_window_t window)
{
    const QByteArray bytes = Property(window, "WM_STATE");
    uint32_t state = 0;
    if (bytes.size() >= qsizetype(sizeof state))
        std::memcpy(&state, bytes.constData(), sizeof state);
    return static_cast<TWmState>(state);
}

TWmState WmState(QWidget &window)
{
    return WmState(window.winId());
}

// Where the window stands, for a message: the window manager's record and maximised state, whether
// it is drawn, and the program's state of it.
QString StateText(QWidget &window)
{
    return QStringLiteral(" (window manager's state %1, maximised %2, drawn %3, the program's state %4)")
        .arg(int(WmState(window)))
        .arg(MaximisedOnDesktop(window))
        .arg(window.windowHandle()->isExposed())
        .arg(int(window.windowState()));
}

QMargins FrameMargins(const QWidget &window)
{
    return window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
}

// The frame as the window manager placed it.
QRect Frame(const QWidget &window)
{
    return window.windowHandle() ? window.windowHandle()->frameGeometry() : window.frameGeometry();
}

// Waits until the window manager has framed the window and the frame keeps its place.
void Settle(QWidget &window)
{
    // A window the window manager leaves unframed is measured as it stands.
    (void)QTest::qWaitFor([&window] { return !FrameMargins(window).isNull(); }, kAnswerMs);
    QRect last = Frame(window);
    QDeadlineTimer deadline(kAnswerMs);
    for (;;) {
        QTest::qWait(kSettledMs);
        const QRect now = Frame(window);
        if (now == last || deadline.hasExpired())
            return;
        last = now;
    }
}

// The window manager's title font, as the desktop run tells it: "family,points,bold".
QFont TitleFont()
{
    const QStringList parts = qEnvironmentVariable("TAVROLIN_TITLE_FONT").split(QLatin1Char(','));
    QFont font(parts.value(0));
    font.setPointSize(parts.value(1).toInt());
    font.setBold(parts.value(2) == QLatin1String("bold"));
    return font;
}

bool InClientArea(const QWidget &window)
{
    return qobject_cast<const QMdiSubWindow *>(window.parentWidget()) != nullptr;
}

QString Rect(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3×%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// False when the window manager did not do it.
bool SetMaximised(QWidget &window, bool maximised)
{
    const Qt::WindowStates state = window.windowState();
    window.setWindowState(maximised ? state | Qt::WindowMaximized : state & ~Qt::WindowMaximized);
    const bool done =
        QTest::qWaitFor([&window, maximised] { return MaximisedOnDesktop(window) == maximised; }, kAnswerMs);
    Settle(window);
    return done;
}

} // namespace

bool DesktopRun()
{
    return !qEnvironmentVariableIsEmpty("TAVROLIN_TITLE_FONT");
}

QString DesktopMissing()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !Connection())
        return QStringLiteral("not on an X display but on \"%1\"").arg(QGuiApplication::platformName());
    if (Property(RootWindow(), "_NET_SUPPORTING_WM_CHECK").isEmpty())
        return QStringLiteral("no window manager on the display");
    return QString();
}

QStringList TitleBarProblems(QWidget &window)
{
    if (InClientArea(window))
        return {};
    Settle(window);
    QStringList problems;
    const QString shown = QString::fromUtf8(Property(window.winId(), "_NET_WM_NAME"));
    if (shown != window.windowTitle())
        problems.append(
            QStringLiteral("the title bar is given \"%1\" for \"%2\"").arg(shown, window.windowTitle()));
    // The icon and the three buttons take about a bar-high square each, and the bar keeps some room
    // either side of the text; above the bar lies the frame's border, as thick as its sides.
    const QMargins frame = FrameMargins(window);
    const int bar = frame.top() - frame.left();
    const int needed = QFontMetrics(TitleFont()).horizontalAdvance(shown) + 5 * bar;
    if (Frame(window).width() < needed)
        problems.append(QStringLiteral("the title \"%1\" needs %2 px of title bar, the frame is %3 px wide")
                            .arg(shown)
                            .arg(needed)
                            .arg(Frame(window).width()));
    return problems;
}

QStringList RestoreProblems(QWidget &window)
{
    if (InClientArea(window))
        return {};
    Settle(window);
    const QRect area = window.screen()->availableGeometry();
    const bool openedMaximised = window.windowState() & Qt::WindowMaximized;
    QStringList problems;
    auto restore = [&](const QString &how) {
        // The program may mend a frame the window manager first gives outside: what counts is
        // where the frame comes to rest.
        if (!SetMaximised(window, false))
            problems.append(how + QStringLiteral(", the window manager keeps it maximised"));
        else if (!QTest::qWaitFor([&] { return area.contains(Frame(window)); }, kAnswerMs))
            problems.append(QStringLiteral("%1, its frame %2 leaves the screen's %3")
                                .arg(how, Rect(Frame(window)), Rect(area)));
    };
    if (openedMaximised)
        restore(QStringLiteral("restored as opened"));
    // A window of one fixed size is not maximised by the window manager.
    if (window.minimumSize() != window.maximumSize()) {
        if (SetMaximised(window, true))
            restore(QStringLiteral("maximised and restored"));
        else
            problems.append(QStringLiteral("the window manager does not maximise it"));
    }
    if (openedMaximised && !SetMaximised(window, true))
        problems.append(QStringLiteral("the window manager does not maximise it again"));
    return problems;
}

QStringList MinimiseRestoreProblems(QWidget &window)
{
    if (!DesktopRun() || InClientArea(window)) {
        MinimiseAndRestore(window);
        return {};
    }
    // Each step waits until the window manager and the program agree on the window: a request made
    // before the window manager has taken a window just shown in hand is lost, a restore asked for
    // before it has hidden the window meets a window still mapped, and the program learns of each
    // change (also of one asked before, such as a restore from maximised) only from the window
    // manager's later notice.
    auto shownAndAgreed = [&window] {
        return WmState(window) == TWmState::Normal && window.windowHandle()->isExposed() &&
               MaximisedOnDesktop(window) == window.windowState().testFlag(Qt::WindowMaximized);
    };
    QStringList problems;
    if (!QTest::qWaitFor(shownAndAgreed, kAnswerMs))
        problems.append(QStringLiteral("the window manager does not show it") + StateText(window));
    Settle(window);
    (void)QTest::qWaitFor(shownAndAgreed, kAnswerMs);
    const Qt::WindowStates state = window.windowState();
    window.setWindowState(state | Qt::WindowMinimized);
    if (!QTest::qWaitFor(
            [&window] { return WmState(window) == TWmState::Iconic && !window.windowHandle()->isExposed(); },
            kAnswerMs))
        problems.append(QStringLiteral("the window manager does not minimise it") + StateText(window));
    window.setWindowState(state);
    if (!QTest::qWaitFor([&] { return shownAndAgreed() && window.windowState() == state; }, kAnswerMs))
        problems.append(QStringLiteral("restored, it does not come back in its state %1").arg(int(state)) +
                        StateText(window));
    return problems;
}

QStringList WindowsNotLetGo()
{
    QStringList held;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // A window never made on the display, or showing, is not waited for.
        const xcb_window_t id = window->internalWinId();
        if (id == 0 || window->isVisible())
            continue;
        // Both sides: the window manager has withdrawn it, and the program has learnt that it is no
        // longer on the screen (until then a new state for it goes to the window manager as for a
        // window it manages, which it ignores).
        if (!QTest::qWaitFor(
                [id, window] {
                    return WmState(id) == TWmState::None &&
                           !(window->windowHandle() && window->windowHandle()->isExposed());
                },
                kAnswerMs))
            held.append(QString::fromLatin1(window->metaObject()->className()));
    }
    return held;
}

QStringList FrameReadingProblems(QWidget &window)
{
    QStringList problems;
    const auto compare = [&](const QString &when) {
        Settle(window);
        // Left, right, top, bottom, as the window manager sets them.
        const QByteArray set = Property(xcb_window_t(window.winId()), "_NET_FRAME_EXTENTS");
        QMargins expected;
        if (set.size() == 4 * 4) {
            quint32 extents[4];
            std::memcpy(extents, set.constData(), sizeof extents);
            expected = QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
        }
        const QMargins read = X11Frame(window).value_or(QMargins(-1, -1, -1, -1));
        if (read != expected)
            problems << QStringLiteral(
                            "%1: the program reads the frame %2,%3,%4,%5, the window manager set %6,%7,%8,%9")
                            .arg(when)
                            .arg(read.left())
                            .arg(read.top())
                            .arg(read.right())
                            .arg(read.bottom())
                            .arg(expected.left())
                            .arg(expected.top())
                            .arg(expected.right())
                            .arg(expected.bottom());
    };
    compare(QStringLiteral("framed"));
    if (!SetMaximised(window, true))
        problems << QStringLiteral("the window manager did not maximise the window");
    compare(QStringLiteral("maximised"));
    if (!SetMaximised(window, false))
        problems << QStringLiteral("the window manager did not restore the window");
    compare(QStringLiteral("restored"));
    // Its frame taken away, the window is made again as a native window.
    window.setWindowFlags(window.windowFlags() | Qt::FramelessWindowHint);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, kAnswerMs))
        problems << QStringLiteral("the window did not come back without its frame");
    compare(QStringLiteral("without a frame"));
    return problems;
}

QRect SettledFrame(QWidget &window)
{
    Settle(window);
    return Frame(window);
}

bool DragOnDesktop(QWidget &window, const QPoint &frameTopLeft)
{
    // A move asked of the window manager on the user's behalf (source 2), of the frame's top left
    // (north-west gravity), of x and y only.
    constexpr uint32_t kNorthWestGravity = 1;
    constexpr uint32_t kGivenXY = (1u << 8) | (1u << 9);
    constexpr uint32_t kFromTheUser = 2u << 12;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window.winId());
    message.type = Atom("_NET_MOVERESIZE_WINDOW");
    message.data.data32[0] = kNorthWestGravity | kGivenXY | kFromTheUser;
    message.data.data32[1] = uint32_t(frameTopLeft.x());
    message.data.data32[2] = uint32_t(frameTopLeft.y());
    xcb_send_event(Connection(), 0, RootWindow(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(Connection());
    const bool moved = QTest::qWaitFor(
        [&window, frameTopLeft] { return Frame(window).topLeft() == frameTopLeft; }, kAnswerMs);
    Settle(window);
    return moved;
}

bool StackedAbove(QWidget &upper, QWidget &lower)
{
    const QList<xcb_atom_t> stacking = AtomList(RootWindow(), "_NET_CLIENT_LIST_STACKING");
    const qsizetype above = stacking.indexOf(xcb_window_t(upper.winId()));
    const qsizetype below = stacking.indexOf(xcb_window_t(lower.winId()));
    return above >= 0 && below >= 0 && above > below;
}

QStringList AllowedActions(QWidget &window)
{
    const QLatin1String prefix("_NET_WM_ACTION_");
    xcb_connection_t *connection = Connection();
    QStringList names;
    for (const xcb_atom_t atom : AtomList(window.winId(), "_NET_WM_ALLOWED_ACTIONS")) {
        const TReply<xcb_get_atom_name_reply_t> reply(
            xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr), &std::free);
        if (!reply)
            continue;
        const QString name = QString::fromLatin1(xcb_get_atom_name_name(reply.get()),
                                                 xcb_get_atom_name_name_length(reply.get()));
        names.append(name.startsWith(prefix) ? name.mid(prefix.size()) : name);
    }
    return names;
}
