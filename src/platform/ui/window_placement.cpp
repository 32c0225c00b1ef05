#include "platform/ui/window_placement.h"

#include "platform/ui/application.h"
#include "platform/ui/x11_frame.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <algorithm>

namespace {

const char *const kCentredHere = "tavrolinCentredOverOwner";
// On a window whose normal geometry was given here as it showed maximised, until its first
// restore: the window manager brings it back to that geometry, which must hold its frame.
const char *const kFilledHere = "tavrolinFilledArea";
// On a window restored from maximised whose frame is still to be seen inside the screen, and the
// geometries asked of the window manager for it since.
const char *const kRestoring = "tavrolinRestoring";
const char *const kRestoreRequests = "tavrolinRestoreRequests";
// The geometry last asked for it: a notice the window manager sent before answering that request
// asks nothing new.
const char *const kRestoreAsked = "tavrolinRestoreAsked";
// A window manager that will not take the geometry asked is not asked again and again.
constexpr int kMostRestoreRequests = 3;
// On a window whose frame is to be looked at once the events of the moment have passed.
const char *const kFrameLookPending = "tavrolinFrameLookPending";
// On a window shown before its window manager's frame was known: its title is measured again
// against the frame once there is one.
const char *const kTitleUnframed = "tavrolinTitleUnframed";
// On a window that is to open maximised once it is first shown.
const char *const kMaximiseWhenShown = "tavrolinMaximiseWhenShown";

QScreen *ScreenOf(const QWidget &window)
{
    return window.screen() ? window.screen() : QGuiApplication::primaryScreen();
}

// A top-level window the window manager frames with a title bar.
bool Decorated(const QWidget &window)
{
    const Qt::WindowType kind = window.windowType();
    return window.isWindow() && (kind == Qt::Window || kind == Qt::Dialog) &&
           !(window.windowFlags() & Qt::FramelessWindowHint);
}

// The frame the window manager draws around the window now; none before it has framed it, and
// none without a window manager.
QMargins FrameNow(const QWidget &window)
{
    if (const std::optional<QMargins> x11 = X11Frame(window))
        return *x11;
    return window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
}

QMargins Largest(const QMargins &one, const QMargins &other)
{
    return {std::max(one.left(), other.left()), std::max(one.top(), other.top()),
            std::max(one.right(), other.right()), std::max(one.bottom(), other.bottom())};
}

bool Normal(const QWidget &window)
{
    return !(window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

// The largest frame seen on a window in its normal state: a window manager frames all windows of
// a program alike, and a window about to show has no frame of its own yet. The largest, because
// a frame being changed (a restore gives back the borders a maximised frame drops) may be read
// between the window manager's steps, as it was.
QMargins &SeenFrame()
{
    static QMargins frame;
    return frame;
}

void NoteFrame(const QWidget &window)
{
    if (Decorated(window) && Normal(window))
        SeenFrame() = Largest(SeenFrame(), FrameNow(window));
}

// The frame the window will have in its normal state.
QMargins NormalFrame(const QWidget &window)
{
    if (!Decorated(window))
        return {};
    return Normal(window) ? Largest(FrameNow(window), SeenFrame()) : SeenFrame();
}

// The window's geometry in which its frame just fills the screen's available area.
QRect FilledArea(const QWidget &window, const QMargins &frame)
{
    const QScreen *screen = ScreenOf(window);
    return screen ? screen->availableGeometry().marginsRemoved(frame) : QRect();
}

void FillAvailableArea(QWidget &window)
{
    const QRect area = FilledArea(window, NormalFrame(window));
    window.setProperty(kFilledHere, true);
    // A window shown again before the window manager has taken it off the screen keeps the
    // geometry it has: a restore brings its frame inside all the same.
    const bool stillShown = window.windowHandle() && window.windowHandle()->isExposed();
    if (!area.isValid() || window.geometry() == area || stillShown)
        return;
    // Setting a geometry drops the maximised state: keep it, so a window manager still maximises.
    // The geometry stays the window's normal one, to which the window manager restores it.
    const Qt::WindowStates state = window.windowState();
    window.setGeometry(area);
    window.setWindowState(state);
}

// Once a window given its normal geometry here is restored, its frame must lie inside the
// screen: the frame may not have been known when the geometry was given. The window manager may
// tell the restore before or after the geometry it restores to, and the frame around it: a frame
// outside is mended whenever seen, and the watch ends with a geometry or a frame the window
// manager gives that lies inside.
void KeepRestoredFrameInside(QWidget &window, bool fromWindowManager)
{
    if (!window.property(kRestoring).toBool() || !Normal(window))
        return;
    const QMargins frame = NormalFrame(window);
    const QScreen *screen = ScreenOf(window);
    if (frame.isNull() || !screen)
        return;
    if (screen->availableGeometry().contains(window.geometry().marginsAdded(frame))) {
        if (fromWindowManager)
            window.setProperty(kRestoring, false);
        return;
    }
    const QRect wanted = FilledArea(window, frame);
    if (window.property(kRestoreAsked).toRect() == wanted)
        return;
    const int requests = window.property(kRestoreRequests).toInt();
    if (requests >= kMostRestoreRequests) {
        window.setProperty(kRestoring, false);
        return;
    }
    window.setProperty(kRestoreRequests, requests + 1);
    window.setProperty(kRestoreAsked, wanted);
    window.setGeometry(wanted);
}

QWidget *OwnerOf(const QWidget &window)
{
    if (QWidget *parent = window.parentWidget())
        return parent->window();
    QWidget *main = MainWindow();
    return main != &window ? main : nullptr;
}

void CentreOverOwner(QWidget &window)
{
    // A position the window chose itself stands; one given here follows the owner on every showing.
    if (window.testAttribute(Qt::WA_Moved) && !window.property(kCentredHere).toBool())
        return;
    const QWidget *owner = OwnerOf(window);
    const QScreen *screen = ScreenOf(window);
    // Before the main window is up (a message at start-up) the screen stands for the owner.
    const bool ownerShown = owner && owner->isVisible();
    if (!ownerShown && !screen)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(ownerShown ? owner->frameGeometry().center() : screen->availableGeometry().center());
    if (screen) {
        const QRect area = screen->availableGeometry();
        frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() - frame.width() + 1)));
        frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() - frame.height() + 1)));
    }
    window.move(frame.topLeft());
    window.setProperty(kCentredHere, true);
}

void RaiseWhenMapped(QWidget &window)
{
    QTimer::singleShot(0, &window, [target = QPointer<QWidget>(&window)] {
        if (target && target->isVisible()) {
            // Some windows (message boxes) settle their size only as they show.
            if (target->property(kCentredHere).toBool())
                CentreOverOwner(*target);
            target->raise();
            target->activateWindow();
        }
    });
}

void WidenToTitle(QWidget &window)
{
    if (!Decorated(window))
        return;
    const QScreen *screen = ScreenOf(window);
    const QMargins frame = NormalFrame(window);
    window.setProperty(kTitleUnframed, frame.isNull());
    int needed = TitleBarWidth(window);
    if (screen)
        needed = std::min(needed, screen->availableGeometry().width() - frame.left() - frame.right());
    if (window.width() >= needed)
        return;
    if (window.minimumWidth() != window.maximumWidth()) {
        window.resize(std::min(needed, window.maximumWidth()), window.height());
        return;
    }
    // A window of one size (a dialog border) takes the title's width as its one width; a layout
    // that held it to the size of its contents gives way to that size.
    if (QLayout *layout = window.layout(); layout && layout->sizeConstraint() == QLayout::SetFixedSize)
        layout->setSizeConstraint(QLayout::SetDefaultConstraint);
    window.setFixedSize(needed, window.height());
}

// The first frame of a window shown before any frame was known: its title is measured against it.
void MeasureTitleOnFrame(QWidget &window)
{
    if (!window.property(kTitleUnframed).toBool() || FrameNow(window).isNull() || !Normal(window))
        return;
    WidenToTitle(window);
    if (window.property(kCentredHere).toBool())
        CentreOverOwner(window);
}

// A window manager tells a window's new geometry and the frame around it one after the other:
// what depends on the frame is looked at once the events of the moment have passed.
void LookAtFrameLater(QWidget &window)
{
    if (window.property(kFrameLookPending).toBool())
        return;
    window.setProperty(kFrameLookPending, true);
    QTimer::singleShot(0, &window, [target = QPointer<QWidget>(&window)] {
        if (!target)
            return;
        target->setProperty(kFrameLookPending, false);
        NoteFrame(*target);
        MeasureTitleOnFrame(*target);
    });
}

// The window manager has framed the window, or changed its frame.
void FrameChanged(QWidget &window)
{
    LookAtFrameLater(window);
    KeepRestoredFrameInside(window, true);
}

class TWindowPlacement : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (!widget->isWindow())
            return false;
        switch (event->type()) {
        case QEvent::Show:
            // Shown by the program; a window the window manager brings back from minimised keeps
            // the place and size it comes back with.
            if (!event->spontaneous())
                Place(*widget);
            break;
        case QEvent::Move:
        case QEvent::Resize:
            LookAtFrameLater(*widget);
            // A geometry from the window manager, not one the program set itself.
            if (event->spontaneous())
                KeepRestoredFrameInside(*widget, true);
            break;
        case QEvent::WindowActivate:
            LookAtFrameLater(*widget);
            break;
        case QEvent::WindowStateChange:
            Restored(*widget, static_cast<QWindowStateChangeEvent *>(event)->oldState());
            break;
        default:
            break;
        }
        return false;
    }

private:
    static void Place(QWidget &window)
    {
        if (window.property(kMaximiseWhenShown).toBool()) {
            window.setProperty(kMaximiseWhenShown, false);
            window.setWindowState(window.windowState() | Qt::WindowMaximized);
        }
        const bool modal = window.windowModality() != Qt::NonModal;
        if (window.windowState() & Qt::WindowMaximized) {
            FillAvailableArea(window);
        } else {
            WidenToTitle(window);
            if (modal)
                CentreOverOwner(window);
        }
        if (modal)
            RaiseWhenMapped(window);
    }

    static void Restored(QWidget &window, Qt::WindowStates before)
    {
        if (!(before & Qt::WindowMaximized) || (window.windowState() & Qt::WindowMaximized) ||
            !window.property(kFilledHere).toBool())
            return;
        // Later restores bring back the geometry the window had, by the user's choice.
        window.setProperty(kFilledHere, false);
        window.setProperty(kRestoring, true);
        window.setProperty(kRestoreRequests, 0);
        window.setProperty(kRestoreAsked, QRect());
        KeepRestoredFrameInside(window, false);
    }
};

// A title bar's text is no taller than the bar.
QFont TitleBarFont(int barHeight)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    font.setPixelSize(barHeight);
    const int height = QFontMetrics(font).height();
    if (height > barHeight)
        font.setPixelSize(std::max(1, barHeight * barHeight / height));
    return font;
}

} // namespace

int TitleBarWidth(const QWidget &window)
{
    const QMargins frame = NormalFrame(window);
    // Above the title bar lies the frame's border, as thick as its sides.
    const int bar = frame.top() - frame.left();
    if (bar <= 0) {
        QFont bold = window.font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        return metrics.horizontalAdvance(window.windowTitle()) + 6 * metrics.height();
    }
    // The icon and the three buttons take a bar-high square each, and the text keeps some room
    // either side; the frame's sides belong to the title bar too.
    return QFontMetrics(TitleBarFont(bar)).horizontalAdvance(window.windowTitle()) + 5 * bar - frame.left() -
           frame.right();
}

void MaximiseWhenShown(QWidget &window)
{
    // The state is given as the window shows, by the placement.
    InstallWindowPlacement();
    if (window.isVisible())
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    else
        window.setProperty(kMaximiseWhenShown, true);
}

void InstallWindowPlacement()
{
    static QPointer<TWindowPlacement> placement;
    if (placement)
        return;
    placement = new TWindowPlacement(qApp);
    qApp->installEventFilter(placement);
    // The window manager frames a window once it shows it, and changes the frame as it maximises
    // and restores it.
    WatchX11Frames(placement, FrameChanged);
}
