#pragma once

#include <QString>

namespace tav::app {

// Makes the program folder the working folder, whatever folder the program was started from: the
// files the program names without a folder (the AUTO list of the coupon statistics) are those of
// the program folder. False when the folder cannot be entered.
bool EnterProgramFolder();

// Copies one of the program's resources to the target when nothing stands there yet; a file the
// user keeps there is never replaced. False when the copy could not be written.
bool InstallResourceFile(const QString &resource, const QString &target);

// Puts the busy pointer shipped inside the program into the program folder when no such file is
// there yet (a file the user replaced is kept). Returns whether the file is there afterwards.
bool InstallBusyCursorFile();

// Puts into the program folder what the program brings along, each file only where nothing stands
// yet: the busy pointer, the help pages, the AUTO list and the layout of the program's own text
// result files. False when one of them could not be written.
bool InstallProgramFiles();

} // namespace tav::app
