#include "platform/ui/x11_frame.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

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
        if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *property = static_cast<const xcb_property_notify_event_t *>(message);
        xcb_connection_t *connection = Connection();
        if (!connection || property->atom != FrameExtentsAtom(connection))
            return false;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->internalWinId() == property->window) {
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
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, xcb_window_t(id), FrameExtentsAtom(connection),
                                                XCB_ATOM_CARDINAL, 0, 4),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4 * 4)
        return QMargins();
    // Left, right, top, bottom.
    quint32 extents[4];
    std::memcpy(extents, xcb_get_property_value(reply.get()), sizeof extents);
    return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
}

void WatchX11Frames(QObject *owner, std::function<void(QWidget &)> changed)
{
    if (Connection())
        new TFrameWatch(owner, std::move(changed));
}
