#include "desktop_frame.h"

#include <QDeadlineTimer>
#include <QFontMetrics>
#include <QGuiApplication>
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

xcb_atom_t Atom(const char *name)
{
    xcb_connection_t *connection = Connection();
    const TReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : XCB_ATOM_NONE;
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
        if (!SetMaximised(window, false))
            problems.append(how + QStringLiteral(", the window manager keeps it maximised"));
        else if (!area.contains(Frame(window)))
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
