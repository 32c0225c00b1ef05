#pragma once

#include <QMargins>

#include <functional>
#include <optional>

class QObject;
class QWidget;

// The frame a window manager on an X display draws around a top-level window, as the window
// manager last set it (its _NET_FRAME_EXTENTS). Qt keeps a copy of its own that it reads again
// only after the window has moved, so a frame set or changed after the window's last move (a
// window just shown, one just restored from maximised) would be seen as it was before. Once the
// frames are watched, a frame is asked of the X server as the window manager sets it, and reading
// it waits for nothing.

// On an X display: the window's frame, none while the window manager has not framed it (or there
// is no window manager). Elsewhere nothing: the platform's own account is the one to use.
std::optional<QMargins> X11Frame(const QWidget &window);

// Calls `changed` with a top-level window whenever the window manager sets or changes its frame,
// for as long as `owner` lives. Nothing happens off an X display.
void WatchX11Frames(QObject *owner, std::function<void(QWidget &)> changed);
