#pragma once

#include <QString>

// Readies, on a thread of its own while the program sets itself up, what the first windows will ask
// of the desktop and would otherwise wait for:
// - the connection to the desktop's session bus, which the accessibility bridge makes as the first
//   text is laid out (where there is no session bus, the attempt to start one);
// - the picture-format plugins, which the first menu bar loads as it reads the style's standard
//   icons (the picture reader asks every plugin whether it knows an icon's file).
// Called once, after the application object exists. Where no thread can be started (or none is to
// be: platform/core/startup_threads.h), the windows do it themselves.
void StartPreparingForFirstWindows();

// Whether connecting to the session bus can only fail: no bus address is given, no bus socket is in
// the runtime folder (a file of another kind named so is none) and no bus launcher is found along the
// search path (folders separated by ':'). The D-Bus library would still fork the whole program to look
// for the launcher, and the fork makes every page the program writes afterwards fault once more.
bool SessionBusCanOnlyFail(const QString &address, const QString &runtimeFolder, const QString &searchPath);

// Where connecting to the session bus can only fail, names no bus, so that the attempt fails at once
// rather than forking. Called first thing in main(), while the program has no other thread.
void SkipFutileSessionBusLaunch();
