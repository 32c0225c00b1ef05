#include "app/backup_restore.h"

#include "data/data_module.h"
#include "data/schema_tables.h"
#include "data/table_differences.h"
#include "platform/core/errors.h"
#include "platform/core/failure_causes.h"
#include "platform/core/message_service.h"
#include "platform/core/paths.h"
#include "platform/db/database.h"
#include "platform/db/database_backup.h"
#include "platform/ui/copy_progress.h"
#include "platform/ui/wait_cursor.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <optional>

namespace tav::app {

namespace {

const char *const kChooserTitle = "Επιλέξτε κατάλογο";
const char *const kOddDayFolder = "Backup\\Mones";
const char *const kEvenDayFolder = "Backup\\Zuges";
const char *const kRestoreQuestion = "Να γίνει η επαναφορά των αρχείων της βάσης;";
const char *const kBackupFailed = "Η αντιγραφή των αρχείων της βάσης στον φάκελο %1 δεν ολοκληρώθηκε:";
const char *const kCopyCancelled = "Η αντιγραφή διακόπηκε πριν ολοκληρωθεί.";
const char *const kNoDatabase = "Ο φάκελος %1 δεν περιέχει αρχεία της βάσης.\nΗ επαναφορά δεν έγινε.";
const char *const kRestoreFailed =
    "Η επαναφορά των αρχείων της βάσης από τον φάκελο %1 δεν έγινε.\nΤα τρέχοντα αρχεία δεν άλλαξαν.";
const char *const kReplaceFailed = "Δεν είναι δυνατή η αντικατάσταση του αρχείου %1: %2";
const char *const kFolderNotMade = "Δεν είναι δυνατή η δημιουργία του φακέλου %1.";
const char *const kFileNotMade = "Δεν είναι δυνατή η δημιουργία του αρχείου %1.";
const char *const kDamagedBackup =
    "Το αρχείο της βάσης στον φάκελο %1 είναι κατεστραμμένο: δεν περνά τον έλεγχο ακεραιότητας.\n"
    "Η επαναφορά δεν έγινε και τα τρέχοντα αρχεία δεν άλλαξαν. Επιλέξτε άλλο αντίγραφο ασφαλείας.";
const char *const kEmptyBackup =
    "Το αρχείο της βάσης στον φάκελο %1 είναι κενό: δεν περιέχει δεδομένα.\n"
    "Η επαναφορά δεν έγινε και τα τρέχοντα αρχεία δεν άλλαξαν. Επιλέξτε άλλο αντίγραφο ασφαλείας.";
const char *const kForeignBackup =
    "Το αρχείο της βάσης στον φάκελο %1 δεν είναι αντίγραφο των δεδομένων του προγράμματος: δεν έχει κανέναν "
    "από τους πίνακές του.\n"
    "Η επαναφορά δεν έγινε και τα τρέχοντα αρχεία δεν άλλαξαν. Επιλέξτε άλλο αντίγραφο ασφαλείας.";
const char *const kIncompleteBackup =
    "Στο αρχείο της βάσης στον φάκελο %1 λείπουν πίνακες του προγράμματος: %2.\n"
    "Η επαναφορά δεν έγινε και τα τρέχοντα αρχεία δεν άλλαξαν. Επιλέξτε άλλο αντίγραφο ασφαλείας.";
const char *const kForeignCollation =
    "Το αρχείο της βάσης στον φάκελο %1 δεν είναι αντίγραφο των δεδομένων του προγράμματος: η ταξινόμηση "
    "%2 των ευρετηρίων του είναι άγνωστη στο πρόγραμμα.\n"
    "Η επαναφορά δεν έγινε και τα τρέχοντα αρχεία δεν άλλαξαν. Επιλέξτε άλλο αντίγραφο ασφαλείας.";
const char *const kForeignObjectsInBackup =
    "Το αρχείο της βάσης στον φάκελο %1 περιέχει στοιχεία που δεν δημιουργεί το πρόγραμμα: %2.\n"
    "Η επαναφορά δεν έγινε και τα τρέχοντα αρχεία δεν άλλαξαν. Επιλέξτε άλλο αντίγραφο ασφαλείας.";
const char *const kNotAsMadeInBackup =
    "Στο αρχείο της βάσης στον φάκελο %1 οι πίνακες δεν είναι όπως τους δημιουργεί το πρόγραμμα: %2.\n"
    "Η επαναφορά δεν έγινε και τα τρέχοντα αρχεία δεν άλλαξαν. Επιλέξτε άλλο αντίγραφο ασφαλείας.";
const char *const kMissingColumns =
    "Στο αρχείο της βάσης στον φάκελο %1 λείπουν στήλες πινάκων του προγράμματος: %2.\n"
    "Η επαναφορά δεν έγινε και τα τρέχοντα αρχεία δεν άλλαξαν. Επιλέξτε άλλο αντίγραφο ασφαλείας.";
const char *const kUnreadableLog =
    "Το αρχείο της βάσης στον φάκελο %1 έχει δίπλα του το αρχείο καταγραφής %2, με αλλαγές που δεν έχουν "
    "γραφτεί ακόμη στο αρχείο της βάσης, και τα δύο δεν διαβάζονται μαζί: %3\n"
    "Η επαναφορά δεν έγινε και τα τρέχοντα αρχεία δεν άλλαξαν. Επιλέξτε άλλο αντίγραφο ασφαλείας.";
const char *const kBackupOverData = "Ο φάκελος %1 είναι ο ίδιος ο φάκελος των δεδομένων.";
const char *const kLeftOutOfBackup =
    "Η αντιγραφή των αρχείων της βάσης στον φάκελο %1 ολοκληρώθηκε χωρίς τα στοιχεία που δεν δημιουργεί το "
    "πρόγραμμα: %2.\n"
    "Όλα τα δεδομένα των πινάκων αντιγράφηκαν. Τα στοιχεία αυτά μένουν μόνο στην τρέχουσα βάση, και η "
    "επαναφορά από αυτό το αντίγραφο τα αφαιρεί.";
const char *const kRemadeInBackup =
    "Η αντιγραφή των αρχείων της βάσης στον φάκελο %1 ολοκληρώθηκε με τους πίνακες όπως τους δημιουργεί το "
    "πρόγραμμα, ενώ στην τρέχουσα βάση διαφέρουν: %2.\n"
    "Όλα τα δεδομένα των πινάκων αντιγράφηκαν. Οι διαφορές αυτές μένουν μόνο στην τρέχουσα βάση, και η "
    "επαναφορά από αυτό το αντίγραφο τις διορθώνει.";
// What a restore or a backup writes before it puts anything in place: the folder it copies into
// (beside the data for a restore, beside the backup for a backup) and its lock file.
const char *const kRestoreStagingPrefix = ".restore-";
const char *const kBackupStagingPrefix = ".backup-";
const char *const kReplaceQuestion = "Ο φάκελος %1 περιέχει ήδη αρχεία της βάσης:\n%2\nΝα αντικατασταθούν;";

TFolderChooser &InstalledChooser()
{
    static TFolderChooser chooser;
    return chooser;
}

bool ChooseWithDialog(QWidget *owner, const QString &startFolder, QString &chosen)
{
    // Qt's own dialog: it has a path line and a button for a new folder on every desktop.
    const QString folder =
        QFileDialog::getExistingDirectory(owner, QString::fromUtf8(kChooserTitle), startFolder,
                                          QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (folder.isEmpty())
        return false;
    chosen = folder;
    return true;
}

QString FailureLines(const FileCopyResult &result)
{
    QStringList lines;
    for (const FileCopyFailure &failure : result.failures)
        lines.append(failure.file + QStringLiteral(": ") + failure.reason);
    if (result.cancelled)
        lines.append(QString::fromUtf8(kCopyCancelled));
    return lines.join('\n');
}

// The data module's database file, through the alias its connection names.
QString DatabaseFile()
{
    return QFileInfo(TDatabase::FileNameOfAlias(TavrolinDM().TavrolinDb.AliasName())).absoluteFilePath();
}

// What a restore or a backup stages (and what neither therefore copies): the folder the files are
// copied into first, and the lock file that tells a running copy from an interrupted one.
bool IsStaging(const QString &fileName)
{
    return fileName.startsWith(QLatin1String(kRestoreStagingPrefix)) ||
           fileName.startsWith(QLatin1String(kBackupStagingPrefix));
}

// True when this program now holds the lock of a staging folder.
bool LockStaging(QLockFile &lock)
{
    // Only a running copy keeps its staging folder: no age makes its lock stale, only the end of
    // the program that holds it.
    lock.setStaleLockTime(0);
    return lock.tryLock(0);
}

// Removes the staging folders, with prefix, that copies which never finished left in the folder,
// keeping one a running copy of another program still holds.
void RemoveInterruptedStaging(const QString &folder, const char *prefix)
{
    // A staging folder and its lock file name the same copy; either may be left without the other.
    QSet<QString> copies;
    const QFileInfoList entries =
        QDir(folder).entryInfoList({QString::fromUtf8(prefix) + '*'},
                                   QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        QString path = entry.absoluteFilePath();
        if (entry.isDir() || path.endsWith(QLatin1String(".lock")))
            copies.insert(entry.isDir() ? path : path.chopped(5));
    }
    for (const QString &copy : copies) {
        QLockFile lock(copy + QStringLiteral(".lock"));
        if (LockStaging(lock))
            QDir(copy).removeRecursively();
    }
}

// A folder of prefix and a random name inside folder, that goes away with everything in it on
// every way out, and its lock, held while it lives.
class StagingFolder
{
public:
    StagingFolder(const QString &folder, const char *prefix)
        : dir_(JoinPath(folder, QString::fromUtf8(prefix) + QStringLiteral("XXXXXX"))),
          lock_(dir_.path() + QStringLiteral(".lock"))
    {
    }
    // Empty when the folder and its lock are made, else why not.
    QString Problem()
    {
        if (!dir_.isValid())
            return dir_.errorString();
        if (!LockStaging(lock_))
            return QString::fromUtf8(kFileNotMade).arg(QDir::toNativeSeparators(lock_.fileName()));
        return {};
    }
    QString Path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QLockFile lock_;
};

void ReplaceByRename(const QString &from, const QString &to)
{
    // rename() replaces the target in one step; QFile::rename would refuse an existing target.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        const int cause = errno;
        throw EInOutError(QString::fromUtf8(kReplaceFailed).arg(to, SystemCauseText(cause)));
    }
}

// The files a backup or a restore copies: the database and every other file of its folder but the
// database's journals and the staging of a copy.
bool LeftOutOfCopy(const QString &name, const QString &databaseName)
{
    return IsJournalOf(name, databaseName) || IsStaging(name);
}

// Puts the files of a staging folder in place of those of the folder, each by renaming it over its
// target; a journal an earlier plain copy left beside the database would be played back into the
// new one, and goes first.
void MoveStagedFiles(const QString &stagingFolder, const QString &folder, const QString &databaseName)
{
    const QFileInfoList files =
        QDir(stagingFolder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &file : files) {
        if (IsJournalOf(file.fileName(), databaseName))
            continue;
        if (file.fileName() == databaseName)
            RemoveJournalFiles(JoinPath(folder, databaseName));
        ReplaceByRename(file.absoluteFilePath(), JoinPath(folder, file.fileName()));
    }
}

// What another tool added to a database, each named in the user's words.
QStringList ForeignNamed(const QList<TSchemaObject> &triggersAndViews,
                         const QList<TTableDifference> &differences)
{
    return tav::data::ForeignTriggersAndViews(triggersAndViews) +
           tav::data::TableDifferencesNamed(differences);
}

// Why the database file of a backup folder cannot be restored, in the user's words.
struct TRefusal
{
    QString text;
    TMsgDlgType icon = mtError;
};

// Nothing when the file can be restored: a sound database of the program, whose indexes the
// program can read.
std::optional<TRefusal> BackupRefusal(const QString &databaseFile, const QString &folder,
                                      TIntegrityCheck check)
{
    const TDatabaseFileReport report =
        InspectDatabaseFile(databaseFile, check, tav::data::TavrolinTableDefs());
    const QString shown = QDir::toNativeSeparators(folder);
    switch (report.State) {
    case TDatabaseFileState::NotADatabase:
        return TRefusal{QString::fromUtf8(kNoDatabase).arg(shown), mtWarning};
    case TDatabaseFileState::Empty:
        return TRefusal{QString::fromUtf8(kEmptyBackup).arg(shown)};
    case TDatabaseFileState::UnknownCollation:
        return TRefusal{QString::fromUtf8(kForeignCollation).arg(shown, report.Collation)};
    case TDatabaseFileState::Damaged:
        return TRefusal{QString::fromUtf8(kDamagedBackup).arg(shown)};
    case TDatabaseFileState::Interrupted:
        return TRefusal{QString::fromUtf8(kRestoreFailed).arg(shown) + '\n' +
                        FailureCauseText(TFailureCause::Interrupted)};
    case TDatabaseFileState::Sound:
        break;
    }
    if (!tav::data::HoldsTavrolinTable(report.Tables))
        return TRefusal{QString::fromUtf8(kForeignBackup).arg(shown)};
    if (const QStringList missing = tav::data::MissingTavrolinTables(report.Tables); !missing.isEmpty())
        return TRefusal{QString::fromUtf8(kIncompleteBackup).arg(shown, missing.join(QStringLiteral(", ")))};
    if (const QStringList lacking = tav::data::TablesWithoutTheirColumns(report.Columns); !lacking.isEmpty())
        return TRefusal{QString::fromUtf8(kMissingColumns).arg(shown, lacking.join(QStringLiteral(", ")))};
    // Only what the program makes is put in place: a constraint of another tool works on the program's
    // next writes to the restored data.
    if (const QStringList foreign = ForeignNamed(report.TriggersAndViews, report.TableDifferences);
        !foreign.isEmpty())
        return TRefusal{QString::fromUtf8(tav::data::LacksOfTheDefinitions(report.TableDifferences)
                                              ? kNotAsMadeInBackup
                                              : kForeignObjectsInBackup)
                            .arg(shown, foreign.join(QStringLiteral(", ")))};
    return std::nullopt;
}

// Reads the backup's database file with its log into the staging folder and writes the log's
// commits into the copy there; nothing when done, else why the backup cannot be restored.
std::optional<TRefusal> StageDatabaseWithLog(QWidget *owner, const QString &backupFolder,
                                             const QString &databaseName, const QString &stagingFolder,
                                             const QString &failed)
{
    const QString log = QFileInfo(LogOf(databaseName)).fileName();
    const FileCopyResult copy =
        CopyFilesWithProgress(owner, JoinPath(backupFolder, QStringLiteral("*.*")), stagingFolder,
                              [&](const QString &name) { return name != databaseName && name != log; });
    if (!copy.Succeeded())
        return TRefusal{failed + '\n' + FailureLines(copy)};
    TWaitCursor wait;
    try {
        WriteLogIntoFile(JoinPath(stagingFolder, databaseName));
    } catch (const Exception &error) {
        return TRefusal{QString::fromUtf8(kUnreadableLog)
                            .arg(QDir::toNativeSeparators(backupFolder), log, error.Message())};
    }
    return BackupRefusal(JoinPath(stagingFolder, databaseName), backupFolder, TIntegrityCheck::Full);
}

bool SameFolder(const QString &a, const QString &b)
{
    const std::optional<DbConnection::FileIdentity> first = DbConnection::IdentityOf(a);
    return first && first == DbConnection::IdentityOf(b);
}

// The files of the source folder that the target folder already holds, which a copy would
// replace (a copy leaves out the database's journals and the staging of a copy).
QStringList FilesACopyReplaces(const QString &source, const QString &databaseName, const QString &target)
{
    QStringList replaced;
    const QStringList names = QDir(source).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &name : names) {
        if (!LeftOutOfCopy(name, databaseName) && QFileInfo::exists(JoinPath(target, name)))
            replaced.append(name);
    }
    return replaced;
}

// Files that a copy would replace are replaced only when the user agrees; true when there are
// none or the user agreed.
bool MayReplace(const QString &source, const QString &databaseName, const QString &target)
{
    const QStringList replaced = FilesACopyReplaces(source, databaseName, target);
    return replaced.isEmpty() ||
           MessageDlg(QString::fromUtf8(kReplaceQuestion)
                          .arg(QDir::toNativeSeparators(target), replaced.join(QLatin1Char('\n'))),
                      mtConfirmation, {mbYes, mbNo}) == mrYes;
}

void ReportFailure(const QString &failed, const QString &detail)
{
    MessageDlg(failed + '\n' + detail, mtError, {mbOK});
}

} // namespace

TFolderChooser SetFolderChooser(TFolderChooser chooser)
{
    TFolderChooser previous = std::move(InstalledChooser());
    InstalledChooser() = std::move(chooser);
    return previous;
}

bool ChooseFolder(QWidget *owner, const QString &startFolder, QString &chosen)
{
    if (const TFolderChooser &chooser = InstalledChooser())
        return chooser(owner, startFolder, chosen);
    return ChooseWithDialog(owner, startFolder, chosen);
}

QString ProposedBackupFolder(const QDate &today)
{
    return ProgramSubfolder(QString::fromUtf8(today.day() % 2 == 1 ? kOddDayFolder : kEvenDayFolder));
}

QString DataFolder()
{
    return QFileInfo(DatabaseFile()).absolutePath();
}

void CloseSharedDatasets()
{
    TTavrolinDM &dm = TavrolinDM();
    for (TDataSet *dataSet :
         {static_cast<TDataSet *>(&dm.Agvnes), static_cast<TDataSet *>(&dm.Omades),
          static_cast<TDataSet *>(&dm.POmades), static_cast<TDataSet *>(&dm.Diorganvseis),
          static_cast<TDataSet *>(&dm.TeamStat), static_cast<TDataSet *>(&dm.Kathgories),
          static_cast<TDataSet *>(&dm.Krath), static_cast<TDataSet *>(&dm.Periodos),
          static_cast<TDataSet *>(&dm.LookUpTable), static_cast<TDataSet *>(&dm.TeamNames),
          static_cast<TDataSet *>(&dm.CheckAgvnes), static_cast<TDataSet *>(&dm.TyposKathg),
          static_cast<TDataSet *>(&dm.Deltia)})
        dataSet->Close();
    dm.TavrolinDb.Close();
}

bool BackupDataFolder(QWidget *owner)
{
    CloseSharedDatasets();
    const QString proposed = ProposedBackupFolder(QDate::currentDate());
    EnsureFolder(proposed);
    QString chosen;
    if (!ChooseFolder(owner, proposed, chosen))
        return false;
    QString databaseFile;
    try {
        databaseFile = DatabaseFile();
    } catch (const Exception &error) {
        MessageDlg(error.Message(), mtError, {mbOK});
        return false;
    }
    const QString dataFolder = QFileInfo(databaseFile).absolutePath();
    const QString databaseName = QFileInfo(databaseFile).fileName();
    RemoveInterruptedRestores(dataFolder);
    const QString failed = QString::fromUtf8(kBackupFailed).arg(QDir::toNativeSeparators(chosen));
    if (!EnsureFolder(chosen)) {
        ReportFailure(failed, QString::fromUtf8(kFolderNotMade).arg(QDir::toNativeSeparators(chosen)));
        return false;
    }
    if (SameFolder(chosen, dataFolder)) {
        ReportFailure(failed, QString::fromUtf8(kBackupOverData).arg(QDir::toNativeSeparators(chosen)));
        return false;
    }
    // An earlier backup in the folder is replaced only when the user agrees.
    if (!MayReplace(dataFolder, databaseName, chosen))
        return false;
    RemoveInterruptedStaging(chosen, kBackupStagingPrefix);
    // The backup is written whole into a folder beside its place first: a backup that fails leaves
    // nothing of its own behind and an earlier backup as it was, and the staging folder goes away
    // on every way out.
    StagingFolder staging(chosen, kBackupStagingPrefix);
    if (const QString problem = staging.Problem(); !problem.isEmpty()) {
        ReportFailure(failed, problem);
        return false;
    }
    // The copy holds the program's tables as the program makes them, so that it restores and the program
    // works in it.
    TForeignSchema remade;
    try {
        TWaitCursor wait;
        remade = BackupDatabase(databaseFile, JoinPath(staging.Path(), databaseName),
                                tav::data::TavrolinTableDefs());
    } catch (const Exception &error) {
        ReportFailure(failed, error.Message());
        return false;
    }
    // The database went over through SQLite; its journals and the staging of a copy are no part
    // of the data.
    const FileCopyResult result = CopyFilesWithProgress(
        owner, JoinPath(dataFolder, QStringLiteral("*.*")), staging.Path(),
        [&databaseName](const QString &name) {
            return name.compare(databaseName, Qt::CaseInsensitive) == 0 || LeftOutOfCopy(name, databaseName);
        });
    if (!result.Succeeded()) {
        ReportFailure(failed, FailureLines(result));
        return false;
    }
    try {
        MoveStagedFiles(staging.Path(), chosen, databaseName);
    } catch (const Exception &error) {
        ReportFailure(failed, error.Message());
        return false;
    }
    if (!remade.IsEmpty())
        MessageDlg(
            QString::fromUtf8(tav::data::LacksOfTheDefinitions(remade.Differences) ? kRemadeInBackup
                                                                                   : kLeftOutOfBackup)
                .arg(QDir::toNativeSeparators(chosen),
                     ForeignNamed(remade.TriggersAndViews, remade.Differences).join(QStringLiteral(", "))),
            mtInformation, {mbOK});
    return true;
}

bool RestoreDataFolder(QWidget *owner)
{
    CloseSharedDatasets();
    if (MessageDlg(QString::fromUtf8(kRestoreQuestion), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return false;
    QString chosen;
    if (!ChooseFolder(owner, ProgramFolder(), chosen))
        return false;
    QString databaseFile;
    try {
        databaseFile = DatabaseFile();
    } catch (const Exception &error) {
        MessageDlg(error.Message(), mtError, {mbOK});
        return false;
    }
    const QString dataFolder = QFileInfo(databaseFile).absolutePath();
    const QString databaseName = QFileInfo(databaseFile).fileName();
    const QString failed = QString::fromUtf8(kRestoreFailed).arg(QDir::toNativeSeparators(chosen));
    // A folder copied file by file while the program ran holds commits in the log beside the file,
    // not yet in it: such a backup is read whole, with its log, into a folder beside the data first.
    const bool withLog = HasLogBeside(JoinPath(chosen, databaseName));
    // A backup that is a file alone is judged where it lies, before anything is written anywhere.
    if (!withLog) {
        std::optional<TRefusal> refusal;
        {
            TWaitCursor wait;
            refusal = BackupRefusal(JoinPath(chosen, databaseName), chosen, TIntegrityCheck::Quick);
        }
        if (refusal) {
            MessageDlg(refusal->text, refusal->icon, {mbOK});
            return false;
        }
    }
    RemoveInterruptedRestores(dataFolder);
    // The backup is read whole into a folder beside the data first; only a complete, sound copy
    // replaces anything, and the staging folder goes away on every way out.
    StagingFolder staging(dataFolder, kRestoreStagingPrefix);
    if (const QString problem = staging.Problem(); !problem.isEmpty()) {
        ReportFailure(failed, problem);
        return false;
    }
    if (withLog) {
        if (const std::optional<TRefusal> refusal =
                StageDatabaseWithLog(owner, chosen, databaseName, staging.Path(), failed)) {
            MessageDlg(refusal->text, refusal->icon, {mbOK});
            return false;
        }
    }
    // The data is replaced only when the user agrees, as an earlier backup is.
    if (!MayReplace(chosen, databaseName, dataFolder))
        return false;
    // Any other journal that came with the backup belongs to whatever wrote it then, not to the
    // copy: the copy is judged, and installed, alone.
    const FileCopyResult copy = CopyFilesWithProgress(
        owner, JoinPath(chosen, QStringLiteral("*.*")), staging.Path(), [&](const QString &name) {
            return LeftOutOfCopy(name, databaseName) || (withLog && name == databaseName);
        });
    if (!copy.Succeeded()) {
        ReportFailure(failed, FailureLines(copy));
        return false;
    }
    TWaitCursor wait;
    // The copy is what goes in place: it is read through once more, whole.
    if (const std::optional<TRefusal> copyRefusal =
            withLog ? std::nullopt
                    : BackupRefusal(JoinPath(staging.Path(), databaseName), chosen, TIntegrityCheck::Full)) {
        wait.Restore();
        MessageDlg(copyRefusal->text, copyRefusal->icon, {mbOK});
        return false;
    }
    try {
        InstallRestoredFiles(staging.Path(), dataFolder, databaseName);
    } catch (const Exception &error) {
        wait.Restore();
        ReportFailure(failed, error.Message());
        return false;
    }
    return true;
}

bool FolderHoldsDatabase(const QString &folder, const QString &databaseFileName)
{
    return ReadsAsDatabase(JoinPath(folder, databaseFileName));
}

void InstallRestoredFiles(const QString &stagingFolder, const QString &dataFolder,
                          const QString &databaseFileName)
{
    RestoreDatabase(JoinPath(stagingFolder, databaseFileName), JoinPath(dataFolder, databaseFileName));
    QFile::remove(JoinPath(stagingFolder, databaseFileName));
    MoveStagedFiles(stagingFolder, dataFolder, databaseFileName);
}

void RemoveInterruptedRestores(const QString &dataFolder)
{
    RemoveInterruptedStaging(dataFolder, kRestoreStagingPrefix);
}

void RemoveInterruptedRestores()
{
    try {
        RemoveInterruptedRestores(DataFolder());
    } catch (const Exception &) {
        // Without the alias there is no data folder to tidy; the data module reports the alias.
    }
}

} // namespace tav::app
