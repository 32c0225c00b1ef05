#include "platform/ui/x11_frame.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace {

const char kFrameExtents[] = "_NET_FRAME_EXTENTS";

xcb_connection_t *Connection()
{
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t FrameExtentsAtom(xcb_connection_t *connection)
{
    static xcb_atom_t atom = XCB_ATOM_NONE;
    if (atom == XCB_ATOM_NONE) {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(
                connection, xcb_intern_atom(connection, 0, sizeof kFrameExtents - 1, kFrameExtents), nullptr),
            &std::free);
        if (reply)
            atom = reply->atom;
    }
    return atom;
}

xcb_get_property_cookie_t AskFrame(xcb_connection_t *connection, xcb_window_t window)
{
    return xcb_get_property(connection, 0, window, FrameExtentsAtom(connection), XCB_ATOM_CARDINAL, 0, 4);
}

QMargins FrameOfAnswer(xcb_connection_t *connection, xcb_get_property_cookie_t question)
{
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, question, nullptr), &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4 * 4)
        return QMargins();
    // Left, right, top, bottom.
    quint32 extents[4];
    std::memcpy(extents, xcb_get_property_value(reply.get()), sizeof extents);
    return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
}

// The frames of the windows whose frame the window manager has announced since the watch began.
// The frame is asked for as the announcement arrives and its answer read when the frame is first
// needed: the X server answers in the order it is asked, so the answer comes before the pictures
// of the windows shown meanwhile, and reading it does not wait behind them (a maximised window's
// first picture keeps the server busy for milliseconds).
class TAnnouncedFrames
{
public:
    void Announced(xcb_connection_t *connection, xcb_window_t window)
    {
        Entry &entry = entries_[window];
        if (entry.question)
            xcb_discard_reply(connection, entry.question->sequence);
        entry.question = AskFrame(connection, window);
    }

    void Destroyed(xcb_connection_t *connection, xcb_window_t window)
    {
        const auto found = entries_.find(window);
        if (found == entries_.end())
            return;
        if (found->question)
            xcb_discard_reply(connection, found->question->sequence);
        entries_.erase(found);
    }

    // The frame last announced; none for a window whose frame has not been announced.
    std::optional<QMargins> Frame(xcb_connection_t *connection, xcb_window_t window)
    {
        const auto found = entries_.find(window);
        if (found == entries_.end())
            return std::nullopt;
        if (found->question) {
            found->frame = FrameOfAnswer(connection, *found->question);
            found->question.reset();
        }
        return found->frame;
    }

private:
    struct Entry
    {
        std::optional<xcb_get_property_cookie_t> question;
        QMargins frame;
    };
    QHash<xcb_window_t, Entry> entries_;
};

TAnnouncedFrames &AnnouncedFrames()
{
    static TAnnouncedFrames frames;
    return frames;
}

class TFrameWatch : public QObject, public QAbstractNativeEventFilter
{
public:
    TFrameWatch(QObject *owner, std::function<void(QWidget &)> changed)
        : QObject(owner), changed_(std::move(changed))
    {
        qApp->installNativeEventFilter(this);
    }
    ~TFrameWatch() override
    {
        // Owned by the application, the watch may go as the application object ends.
        if (QCoreApplication *application = QCoreApplication::instance())
            application->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        xcb_connection_t *connection = Connection();
        if (!connection)
            return false;
        const uint8_t type = event->response_type & ~0x80;
        if (type == XCB_DESTROY_NOTIFY) {
            AnnouncedFrames().Destroyed(connection,
                                        static_cast<const xcb_destroy_notify_event_t *>(message)->window);
            return false;
        }
        if (type != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *property = static_cast<const xcb_property_notify_event_t *>(message);
        if (property->atom != FrameExtentsAtom(connection))
            return false;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->internalWinId() == property->window) {
                AnnouncedFrames().Announced(connection, property->window);
                changed_(*window);
                break;
            }
        return false;
    }

private:
    std::function<void(QWidget &)> changed_;
};

} // namespace

std::optional<QMargins> X11Frame(const QWidget &window)
{
    xcb_connection_t *connection = Connection();
    if (!connection)
        return std::nullopt;
    const WId id = window.internalWinId();
    if (!id)
        return QMargins();
    if (const std::optional<QMargins> announced = AnnouncedFrames().Frame(connection, xcb_window_t(id)))
        return *announced;
    return FrameOfAnswer(connection, AskFrame(connection, xcb_window_t(id)));
}

void WatchX11Frames(QObject *owner, std::function<void(QWidget &)> changed)
{
    if (Connection())
        new TFrameWatch(owner, std::move(changed));
}
