/*
 * Lets long-running work check for Escape without the rest of the user's input acting meanwhile.
 * EscapePressed installs the one shared hold as an application-wide event filter, pumps pending
 * events through ProcessMessages, then removes the filter. While it is installed, an Escape press
 * only sets a flag, and other key, mouse and wheel events are copied with their receivers and
 * swallowed. DeliverHeld later posts those copies back in the order they arrived.
 */
#include "controls/dataaware/dq_input_hold.h"

#include "platform/ui/application.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace tav::controls {

TdqInputHold &TdqInputHold::Instance()
{
    static TdqInputHold hold;
    return hold;
}

bool TdqInputHold::EscapePressed()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    // Reset on each call, so the result reports only an Escape seen during this one pump.
    escape_ = false;
    app->installEventFilter(this);
    ProcessMessages();
    app->removeEventFilter(this);
    return escape_;
}

void TdqInputHold::DeliverHeld()
{
    // The list is moved out before posting, so held_ starts empty again even though posting hands
    // the events on.
    std::vector<Held> held = std::move(held_);
    held_.clear();
    for (Held &item : held)
        if (item.receiver)
            QCoreApplication::postEvent(item.receiver, item.event.release());
}

bool TdqInputHold::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            escape_ = true;
            return true;
        }
        // A key press other than Escape is held like the events below.
        [[fallthrough]];
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        // The event is cloned because the one being filtered belongs to the running dispatch;
        // returning true stops its delivery now.
        held_.push_back({watched, std::unique_ptr<QEvent>(event->clone())});
        return true;
    default:
        break;
    }
    return false;
}

} // namespace tav::controls
