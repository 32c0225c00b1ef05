#pragma once

#include <QIcon>
#include <QImage>

namespace tav::app {

// The program's picture as the icon of its windows, offered in the few sizes a window system
// shows icons at. A native window sends its icon to the X server in every size the icon offers,
// converting each, as it is made and once more as it takes the icon; the picture alone is far
// larger than any icon.
QIcon ProgramIcon();

// Starts reading the program's picture on a thread of its own, while the program sets itself up.
void StartReadingProgramPicture();

// The program's picture (the splash's, the main window's logo, the icon's), read once: start-up
// shows it three times over.
const QImage &ProgramPicture();

} // namespace tav::app
