#pragma once

#include <QDate>
#include <QString>

#include <functional>

class QWidget;

namespace tav::app {

// Backup and restore of the data folder: the whole folder is copied to one of two backup folders
// that alternate by the day of the month, and a backup folder is copied back over the data.

// The folder picker of both commands: starts at startFolder, offers a path line and lets the
// user create a new folder; true with the folder when the user confirms.
using TFolderChooser = std::function<bool(QWidget *owner, const QString &startFolder, QString &chosen)>;

// Replaces the picker (tests answer without a window); an empty chooser puts the dialog back.
// Returns the chooser it replaces (empty for the dialog).
TFolderChooser SetFolderChooser(TFolderChooser chooser);
bool ChooseFolder(QWidget *owner, const QString &startFolder, QString &chosen);

// "Backup\Mones" under the program folder on odd days of the month, "Backup\Zuges" on even days.
QString ProposedBackupFolder(const QDate &today);

// The data folder: where the data module's database file lies (program folder + "Data" with the
// alias the set-up program registers). EDatabaseError when the alias is unknown.
QString DataFolder();

// Closes the thirteen shared datasets of the data module in their fixed order, then its database
// connection, so that no database file is in use while it is copied. Nothing reopens them here.
void CloseSharedDatasets();

// The backup without a question: closes the datasets, proposes and creates the folder of the day,
// lets the user choose, writes a snapshot of the database through SQLite (one committed state,
// whatever another running copy of the program writes meanwhile, checked before it counts) and
// copies the data folder's other files with a progress window, all into a staging folder beside
// the backup, and puts them in place only once every file is written: a backup that fails (a full
// disk, a cancelled copy) is reported and leaves nothing of its own, and an earlier backup in the
// folder as it was. The copy leaves out what another tool added to the database (triggers, views,
// constraints on the program's tables), so that the restore takes it, and a message names what it
// left out. True when everything was copied.
bool BackupDataFolder(QWidget *owner);

// The restore: closes the datasets, asks, lets the user choose a backup folder and judges the
// backup's database before anything is replaced: a file that is missing, empty, no database,
// damaged, ordered by a collation the program lacks, without the program's tables or their columns,
// or carrying triggers, views or constraints on its tables that the program does not make (what
// another tool added) is refused with a message that names the folder and the reason. A file alone
// is judged where it lies; one with a write-ahead log beside it (a folder copied file by file while
// the program ran) is first read with its log into a staging folder beside the data, the log's
// commits written into the copy there, and judged there. Asks, as a backup does, before it replaces
// the files the data folder already holds. Then reads the backup's other files into the staging
// folder, judges a copy made without a log once more, whole, and puts the files in place of the
// data folder's. The current data is replaced only by a complete and sound copy, so any failure
// leaves it as it was. True when the data was replaced.
bool RestoreDataFolder(QWidget *owner);

// Whether the folder holds a database file of the given name that SQLite can read (not an empty
// one).
bool FolderHoldsDatabase(const QString &folder, const QString &databaseFileName);

// Puts the files of a fully copied backup (stagingFolder, inside the data folder) in place of the
// data folder's: the database file through SQLite's backup, which replaces it in one transaction
// and reaches every connection open on it (a current file SQLite cannot read at all is overwritten
// in place instead); the other files by renaming over their targets. The backup's journal files
// are left out, so none of them can roll back over the restored database. EInOutError when the
// database cannot be replaced (a readable one is then unchanged).
void InstallRestoredFiles(const QString &stagingFolder, const QString &dataFolder,
                          const QString &databaseFileName);

// Removes the staging folders (".restore-XXXXXX", as large as a whole backup) that restores which
// never finished left in the data folder, keeping one a running restore of another copy of the
// program still holds. The backup does it first, the restore once it has judged the backup, and
// the start too (a backup likewise removes what interrupted backups left in its folder); the
// argument-less form does it in the data module's data folder, and nothing when its alias is
// unknown (the data module reports that).
void RemoveInterruptedRestores(const QString &dataFolder);
void RemoveInterruptedRestores();

} // namespace tav::app
