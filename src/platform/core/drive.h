#pragma once

#include <QChar>
#include <QString>

#include <QStringList>

// Drive letters of the original program map to mount folders kept in the registry:
// key "Software\Tavrolin\Directories", section "Drives", value "A" = "/media/floppy". Without a
// value, drive A is the first removable volume the desktop mounted for the user.

// True when the drive's folder holds a medium: the folder exists, is readable and lies on a ready
// file system (an empty folder is an empty disk). Otherwise, and when the letter has no folder,
// beeps once and returns false.
bool DiskInDrive(QChar driveLetter);

// The folder the drive letter (either case) is mapped to; empty when it has none.
QString DriveFolder(QChar driveLetter);

// Of the mount folders, in name order, the first below "/media/<user>/" or "/run/media/<user>/",
// where the desktop mounts the user's removable volumes; empty when none is.
QString FirstRemovableVolume(QStringList mountFolders, const QString &user);

// The beep of the core layers. By default it writes the bell character to the error output; the
// window layer sets a function that sounds the desktop's beep. nullptr restores the default.
void SetBeepFunction(void (*beep)());
void Beep();
