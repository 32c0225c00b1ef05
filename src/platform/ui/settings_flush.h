#pragma once

// Settings a window changed reach the disk once, when it closes (a top-level window or a child
// window of the main window is hidden), and when the program ends: never once per value. A crash
// loses at most the choices of the window still open. Installed once for the whole application.
void InstallSettingsFlush();
