#pragma once

// What only a desktop shows of a window: the title bar its window manager draws, and where the
// frame lands when a maximised window is restored. Measured in the desktop run
// (tools/run_under_window_manager.sh: an X display, a window manager, a screen of 1366×768 whose foot
// a task bar keeps), which tells the window manager's title font in TAVROLIN_TITLE_FONT.

#include <QStringList>

class QWidget;

// True in the desktop run.
bool DesktopRun();

// Why the desktop run could not show what it must: no X display, or no window manager on it.
// Empty when it can.
QString DesktopMissing();

// Why the title bar cuts the window's caption: the window manager was given more than the caption,
// or the caption in the window manager's title font, beside the title bar's icon and buttons, is
// wider than the frame. Empty when the whole caption shows, and for a window inside the main
// window's client area, whose title bar the program draws itself.
QStringList TitleBarProblems(QWidget &window);

// Restores the window the way a double click on its title does (when it opened maximised), then
// maximises and restores it again (when it may grow): where its frame then leaves the screen's
// available area. The window ends in the state it opened in. Empty when the frame stays inside.
QStringList RestoreProblems(QWidget &window);

// Minimises the window through the window manager and restores it, each step waited for as a user
// waits for it: what went wrong on the way (the window manager did not hide it, or it came back
// still minimised). Empty when the window is back as it was. Without a window manager, and for a
// window inside the client area, the program minimises and restores it itself.
QStringList MinimiseRestoreProblems(QWidget &window);

// Waits until the window manager has let go of every window the program has hidden, as a user
// waits for a closed window to disappear before opening it again: a window shown again sooner meets
// the window manager's late clean-up of its last showing, which clears the state the program has
// just given it. The hidden windows it still holds after a while.
QStringList WindowsNotLetGo();

// Compares the frame the program reads of the window (X11Frame) with the frame the window manager
// has set on it (its _NET_FRAME_EXTENTS, read from the X server), once it is framed, maximised,
// restored, and shown again without a frame: where the two differ. Empty when they agree.
QStringList FrameReadingProblems(QWidget &window);

// The window's frame once the window manager has framed it and the frame keeps its place.
QRect SettledFrame(QWidget &window);

// Moves the window as a user drags it by its title bar, so that its frame's top left lands on the
// point: the window manager places it, the program is not asked. False when it did not get there.
bool DragOnDesktop(QWidget &window, const QPoint &frameTopLeft);

// Whether the window manager stacks the first window above the second, by its own list of the
// windows it manages from bottom to top (_NET_CLIENT_LIST_STACKING); false when it manages either
// not.
bool StackedAbove(QWidget &upper, QWidget &lower);

// The actions the window manager offers on the window (_NET_WM_ALLOWED_ACTIONS), by their names
// without "_NET_WM_ACTION_": "MOVE", "RESIZE", "MINIMIZE", "MAXIMIZE_HORZ", "CLOSE", ...
QStringList AllowedActions(QWidget &window);
