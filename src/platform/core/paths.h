#pragma once

#include <QString>

// Where the program keeps its files. The program folder stands in for the folder of the
// executable: data, exports, coupons, backups and text files live below it.

// $TAVROLIN_HOME, else $XDG_DATA_HOME/Tavrolin, else ~/.local/share/Tavrolin; created on first use.
QString ProgramFolder();

// $XDG_CONFIG_HOME/Tavrolin, else ~/.config/Tavrolin; created on first use.
QString ConfigFolder();

// A folder below the program folder, given as the program names it ("GR\txt", "txtdata\all",
// "Backup\Mones"). Backslashes become slashes and each component takes the one spelling the
// program uses, so that names that differed only in case on a case-blind file system meet in
// one folder. The folder is not created.
QString ProgramSubfolder(const QString &designName);

// The canonical spelling of a relative folder name (see ProgramSubfolder).
QString CanonicalFolderName(const QString &designName);

// Creates the folder with its missing parents; returns false when that fails.
bool EnsureFolder(const QString &path);

// Joins a folder and a name with exactly one slash between them.
QString JoinPath(const QString &folder, const QString &name);

// Names made from outside text (a served page, a typed box) or from stored data go through these
// two before they reach the file system, so that no such name leaves its folder.

// Whether the name may name a file of a folder as it stands: not empty, not "." or "..", and
// without "/", "\", ":", NUL or any other control character.
bool IsPlainFileName(const QString &name);

// folder + "/" + name when the name is plain and the joined path lies inside the folder (an
// existing file is followed to where it really is); an empty string otherwise. Never a path that
// Qt would read as one of its resources.
QString FileInFolder(const QString &folder, const QString &name);
