#pragma once

// Places top-level windows the same way with or without a window manager: a window that asks to
// be maximised gets its screen's available area (nothing else would size it on a bare X display),
// and a modal window is centred over its parent (the main window when it has none) and raised
// above it, so it never opens hidden behind the window it blocks. A window that may grow opens at
// least as wide as its title bar needs. Installed once for the whole application.
void InstallWindowPlacement();

class QWidget;

// The width a window's title bar needs to show the whole title: title bars draw it in bold, beside
// the icon and the minimise, maximise and close buttons, each about a line and a half square.
int TitleBarWidth(const QWidget &window);
