#pragma once

// Readies, on a thread of its own while the program sets itself up, what the first windows will ask
// of the desktop and would otherwise wait for:
// - the connection to the desktop's session bus, which the accessibility bridge makes as the first
//   text is laid out (where there is no session bus, the attempt to start one);
// - the picture-format plugins, which the first menu bar loads as it reads the style's standard
//   icons (the picture reader asks every plugin whether it knows an icon's file).
// Called once, after the application object exists. Where no thread can be started (or none is to
// be: platform/core/startup_threads.h), the windows do it themselves.
void StartPreparingForFirstWindows();
