#pragma once

// Places top-level windows the same way with or without a window manager: a window that asks to
// be maximised gets its screen's available area (nothing else would size it on a bare X display)
// as a normal geometry whose frame fits that area, so that a restore keeps it on the screen; and a
// modal window is centred over its parent (the main window when it has none) and raised above it,
// so it never opens hidden behind the window it blocks. A window that may grow opens at least as
// wide as its title bar needs, measured again once the window manager has framed it. Installed
// once for the whole application.
void InstallWindowPlacement();

class QWidget;

// The window opens maximised when it is first shown, as a window given that state at once would.
// Until then it stays an ordinary hidden widget: asking the window system for a state makes a
// native window of it there and then, icon and all, which a window made at start-up and perhaps
// never opened in a run need not cost. Installs the window placement when it is not yet.
void MaximiseWhenShown(QWidget &window);

// The width a window needs for its title bar to show the whole title, beside the icon and the
// minimise, maximise and close buttons. The window manager's title font is not the program's:
// once a frame of the window manager is known, the title is measured in a bold font as tall as
// its title bar (no title bar draws a taller text), with a bar-high square for the icon and each
// button; without one (no window manager, or none seen yet) in the window's font made bold, with
// six lines' height for the icon and the buttons.
int TitleBarWidth(const QWidget &window);
