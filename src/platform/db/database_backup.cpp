#include "platform/db/database_backup.h"

#include "platform/core/end_request.h"
#include "platform/core/errors.h"
#include "platform/core/failure_causes.h"
#include "platform/db/database.h"
#include "platform/db/db_errors.h"
#include "platform/db/greek_collation.h"
#include "platform/db/sqlite_statement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QUrl>

#include <sqlite3.h>

namespace {

const char *const kJournalSuffixes[] = {"-journal", "-wal", "-shm"};
// The pages a copy writes between two looks at whether the program is asked to end: a few
// megabytes, a fraction of a second.
constexpr int kPagesPerStep = 1024;
// The steps of SQLite's machine between two looks at the end request while a file is checked: a few
// milliseconds.
constexpr int kStepsBetweenLooks = 100000;

const char *const kCopyFailed = "Δεν είναι δυνατή η δημιουργία του αντιγράφου της βάσης:\n%1";
const char *const kCopyOverItself = "Το αντίγραφο της βάσης δεν μπορεί να γραφτεί πάνω στην ίδια τη βάση %1.";
const char *const kCopyDamaged = "Το αντίγραφο δεν πέρασε τον έλεγχο ακεραιότητας.";
const char *const kReplaceFailed = "Δεν είναι δυνατή η αντικατάσταση του αρχείου %1: %2";

// What a result code of SQLite means to the user (the engine's own wording), without a file name.
QString ReasonOf(int resultCode)
{
    // Only a copy stopped for the program's end is interrupted.
    if (resultCode == SQLITE_INTERRUPT)
        return FailureCauseText(TFailureCause::Interrupted);
    return SqliteError(nullptr, resultCode, QString(), QString()).Message();
}

// Long statements on the connection stop, failing as interrupted, once the program is asked to end.
void StopAtEndRequest(sqlite3 *db)
{
    sqlite3_progress_handler(
        db, kStepsBetweenLooks, [](void *) { return EndRequested() ? 1 : 0; }, nullptr);
}

// A connection of its own on one file, closed on every way out.
class SqliteFile
{
public:
    SqliteFile(const QString &fileName, int flags) : SqliteFile(QFile::encodeName(fileName), flags) {}

    // The file as it stands, alone: SQLite takes no lock, plays back no journal or log and makes
    // nothing beside it.
    static SqliteFile Alone(const QString &fileName)
    {
        return SqliteFile(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()).toEncoded() +
                              "?immutable=1",
                          SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    }

    ~SqliteFile() { sqlite3_close_v2(db_); }
    SqliteFile(const SqliteFile &) = delete;
    SqliteFile &operator=(const SqliteFile &) = delete;

    bool Opened() const { return rc_ == SQLITE_OK; }
    sqlite3 *Handle() const { return db_; }
    // Why the last call failed, in the user's words.
    QString Error() const { return ReasonOf(db_ ? sqlite3_extended_errcode(db_) : rc_); }

private:
    SqliteFile(const QByteArray &name, int flags)
    {
        rc_ = sqlite3_open_v2(name.constData(), &db_, flags, nullptr);
        if (rc_ != SQLITE_OK)
            return;
        sqlite3_busy_timeout(db_, 5000);
        try {
            // The program's case-insensitive indexes are ordered by it: the integrity check
            // compares every index with its table in that order.
            RegisterGreekCollation(db_);
        } catch (...) {
            sqlite3_close_v2(db_);
            throw;
        }
    }

    sqlite3 *db_ = nullptr;
    int rc_ = SQLITE_OK;
};

// SQLite opens any file lazily: only a read tells a database from other bytes. Returns SQLite's
// primary result code.
int ReadFileSchema(const SqliteFile &file)
{
    if (!file.Opened())
        return SQLITE_CANTOPEN;
    return sqlite3_exec(file.Handle(), "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) &
           0xff;
}

// Copies every page of one database into another, reading the source inside a single read
// transaction, and writing the target in one transaction of its own. The pages go over in steps,
// between which the program's end stops the copy: the target's transaction is rolled back and the
// result is SQLITE_INTERRUPT. Returns SQLite's result code, SQLITE_OK when done.
int CopyPages(const SqliteFile &from, const SqliteFile &to)
{
    // The steps read one committed state of the source, whatever is written to it meanwhile.
    if (sqlite3_exec(from.Handle(), "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        return sqlite3_extended_errcode(from.Handle());
    const auto endRead =
        qScopeGuard([&] { sqlite3_exec(from.Handle(), "ROLLBACK", nullptr, nullptr, nullptr); });
    if (const int read = ReadFileSchema(from); read != SQLITE_OK)
        return read;
    sqlite3_backup *backup = sqlite3_backup_init(to.Handle(), "main", from.Handle(), "main");
    if (!backup)
        return sqlite3_errcode(to.Handle());
    int stepped = SQLITE_OK;
    while (stepped == SQLITE_OK && !EndRequested())
        stepped = sqlite3_backup_step(backup, kPagesPerStep);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped == SQLITE_OK)
        return SQLITE_INTERRUPT;
    return stepped == SQLITE_DONE ? finished : stepped;
}

QStringList TablesOf(const SqliteFile &file)
{
    QStringList tables;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(
            file.Handle(),
            "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
            "ESCAPE '\\' ORDER BY name",
            -1, &statement, nullptr) != SQLITE_OK)
        return tables;
    while (sqlite3_step(statement) == SQLITE_ROW)
        tables.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))));
    sqlite3_finalize(statement);
    return tables;
}

// The first collation an index of the file is ordered by that the connection does not have;
// empty when it has them all.
QString UnknownCollation(const SqliteFile &file)
{
    QStringList collations;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(file.Handle(),
                           "SELECT DISTINCT x.coll FROM sqlite_schema AS s, pragma_index_xinfo(s.name) AS x "
                           "WHERE s.type = 'index' AND x.coll IS NOT NULL",
                           -1, &statement, nullptr) != SQLITE_OK)
        return {};
    while (sqlite3_step(statement) == SQLITE_ROW)
        collations.append(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))));
    sqlite3_finalize(statement);
    for (const QString &collation : collations) {
        // A comparison needs its collation as it is prepared.
        const QByteArray use =
            "SELECT 'a' < 'b' COLLATE \"" + QString(collation).replace('"', "\"\"").toUtf8() + '"';
        sqlite3_stmt *probe = nullptr;
        const int rc = sqlite3_prepare_v2(file.Handle(), use.constData(), -1, &probe, nullptr);
        sqlite3_finalize(probe);
        if (rc != SQLITE_OK)
            return collation;
    }
    return {};
}

// The caller names the backup's place; a copy is first written where the user never looks.
QString CopyFailed(const QString &reason)
{
    return QString::fromUtf8(kCopyFailed).arg(reason);
}

QString ReplaceFailed(const QString &target, const QString &reason)
{
    return QString::fromUtf8(kReplaceFailed).arg(QDir::toNativeSeparators(target), reason);
}

bool SameFile(const QString &a, const QString &b)
{
    const std::optional<DbConnection::FileIdentity> first = DbConnection::IdentityOf(a);
    return first && first == DbConnection::IdentityOf(b);
}

// Writes the source's bytes over the target's, keeping the target file itself, so that a
// connection already open on it reads the restored data and not a file that was renamed away.
void OverwriteInPlace(const QString &source, const QString &target)
{
    // A journal or log left beside a damaged file would be played back over the restored data.
    RemoveJournalFiles(target);
    QFile in(source);
    QFile out(target);
    if (!in.open(QIODevice::ReadOnly))
        throw EInOutError(ReplaceFailed(target, FileFailureText(in)));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EInOutError(ReplaceFailed(target, FileFailureText(out)));
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if ((chunk.isEmpty() && in.error() != QFileDevice::NoError) || out.write(chunk) != chunk.size())
            throw EInOutError(ReplaceFailed(target, FileFailureText(out)));
    }
    if (!out.flush())
        throw EInOutError(ReplaceFailed(target, FileFailureText(out)));
}

bool IsBeyondReading(const QString &fileName)
{
    const SqliteFile file(fileName, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    const int rc = ReadFileSchema(file);
    return file.Opened() && (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT);
}

// The copy of BackupDatabase, made in target; raises EInOutError when it cannot be made.
TForeignSchema WriteCopy(const QString &liveFile, const QString &target, const QList<TTableDef> &ownTables)
{
    // Opened for writing although it only reads: as the last connection of the file, it may have
    // to play back what a crashed program left in the journal before the pages can be read.
    const SqliteFile source(liveFile, SQLITE_OPEN_READWRITE);
    if (ReadFileSchema(source) != SQLITE_OK)
        throw EInOutError(CopyFailed(source.Error()));
    RemoveJournalFiles(target);
    // An earlier copy SQLite cannot read cannot take the new pages either.
    if (QFileInfo::exists(target) && !ReadsAsDatabase(target))
        QFile::remove(target);
    const SqliteFile copy(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!copy.Opened())
        throw EInOutError(CopyFailed(copy.Error()));
    if (const int rc = CopyPages(source, copy); rc != SQLITE_OK)
        throw EInOutError(CopyFailed(ReasonOf(rc)));
    // The check reads the whole copy, which takes a while for a large one: the program's end
    // stops it as it stops the copy.
    StopAtEndRequest(copy.Handle());
    // Reading the copy also makes its connection take up the live file's write-ahead log mode,
    // which the pages carry; the copy then goes back to a rollback journal, so that it stands
    // alone wherever it is read, read-only media included. The program's tables are made as the
    // program makes them in the copy alone, and the copy is checked whole as it then stands.
    if (sqlite3_exec(copy.Handle(), "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw EInOutError(CopyFailed(copy.Error()));
    TForeignSchema found;
    try {
        found = RemakeAsTheProgramMakes(copy.Handle(), ownTables);
    } catch (const EDatabaseError &error) {
        throw EInOutError(CopyFailed(error.Message()));
    }
    if (!PassesIntegrityCheck(copy.Handle(), TIntegrityCheck::Full))
        throw EInOutError(
            CopyFailed(EndRequested() ? ReasonOf(SQLITE_INTERRUPT) : QString::fromUtf8(kCopyDamaged)));
    return found;
}

} // namespace

bool PassesIntegrityCheck(sqlite3 *db, TIntegrityCheck check)
{
    sqlite3_stmt *statement = nullptr;
    // One fault is enough to refuse the file; SQLite stops looking after it.
    const char *const pragma =
        check == TIntegrityCheck::Quick ? "PRAGMA quick_check(1)" : "PRAGMA integrity_check(1)";
    if (sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr) != SQLITE_OK)
        return false;
    const bool sound = sqlite3_step(statement) == SQLITE_ROW &&
                       qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)), "ok") == 0;
    sqlite3_finalize(statement);
    return sound;
}

TDatabaseFileReport InspectDatabaseFile(const QString &fileName, TIntegrityCheck check,
                                        const QList<TTableDef> &ownTables)
{
    TDatabaseFileReport report;
    const QFileInfo info(fileName);
    if (!info.isFile())
        return report;
    if (info.size() == 0) {
        report.State = TDatabaseFileState::Empty;
        return report;
    }
    const SqliteFile file = SqliteFile::Alone(fileName);
    const int rc = ReadFileSchema(file);
    if (rc != SQLITE_OK) {
        report.State = rc == SQLITE_CORRUPT ? TDatabaseFileState::Damaged : TDatabaseFileState::NotADatabase;
        return report;
    }
    report.Tables = TablesOf(file);
    try {
        for (const QString &table : std::as_const(report.Tables))
            report.Columns.append({table, ColumnNames(file.Handle(), table)});
        report.TriggersAndViews = TriggersAndViews(file.Handle());
        report.TableDifferences = TableDifferences(file.Handle(), ownTables);
    } catch (const EDBEngineError &) {
        // A schema that reads but cannot be listed is no sound one.
        report.State = TDatabaseFileState::Damaged;
        return report;
    }
    report.Collation = UnknownCollation(file);
    if (!report.Collation.isEmpty()) {
        report.State = TDatabaseFileState::UnknownCollation;
        return report;
    }
    StopAtEndRequest(file.Handle());
    if (PassesIntegrityCheck(file.Handle(), check))
        report.State = TDatabaseFileState::Sound;
    else
        report.State = EndRequested() ? TDatabaseFileState::Interrupted : TDatabaseFileState::Damaged;
    return report;
}

TDatabaseFileState CheckDatabaseFile(const QString &fileName)
{
    return InspectDatabaseFile(fileName, TIntegrityCheck::Full).State;
}

bool ReadsAsDatabase(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.isFile() || info.size() == 0)
        return false;
    return ReadFileSchema(SqliteFile(fileName, SQLITE_OPEN_READONLY)) == SQLITE_OK;
}

bool IsJournalOf(const QString &fileName, const QString &databaseFileName)
{
    for (const char *suffix : kJournalSuffixes)
        if (fileName.compare(databaseFileName + QLatin1String(suffix), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString LogOf(const QString &databaseFile)
{
    return databaseFile + QStringLiteral("-wal");
}

bool HasLogBeside(const QString &databaseFile)
{
    const QFileInfo log(LogOf(databaseFile));
    return QFileInfo(databaseFile).isFile() && log.isFile() && log.size() > 0;
}

void WriteLogIntoFile(const QString &databaseFile)
{
    // Read for writing: SQLite plays the log back as it first reads the file, through an index it
    // makes beside it.
    const SqliteFile file(databaseFile, SQLITE_OPEN_READWRITE);
    if (ReadFileSchema(file) != SQLITE_OK)
        throw EInOutError(file.Error());
    // Leaving the log's mode copies every commit of the log into the file, then removes the log and
    // its index.
    sqlite3_stmt *statement = nullptr;
    bool left = false;
    if (sqlite3_prepare_v2(file.Handle(), "PRAGMA journal_mode = DELETE", -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        left = qstricmp(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)), "delete") == 0;
    const QString reason = left ? QString() : file.Error();
    sqlite3_finalize(statement);
    if (!left)
        throw EInOutError(reason);
    if (QFileInfo::exists(LogOf(databaseFile)))
        throw EInOutError(file.Error());
}

void RemoveJournalFiles(const QString &databaseFile)
{
    for (const char *suffix : kJournalSuffixes)
        QFile::remove(databaseFile + QLatin1String(suffix));
}

TForeignSchema BackupDatabase(const QString &liveFile, const QString &target,
                              const QList<TTableDef> &ownTables)
{
    if (SameFile(liveFile, target))
        throw EInOutError(QString::fromUtf8(kCopyOverItself).arg(QDir::toNativeSeparators(liveFile)));
    // An earlier copy that SQLite cannot read is worth nothing and goes in any case.
    const bool earlierCopy = ReadsAsDatabase(target);
    try {
        return WriteCopy(liveFile, target, ownTables);
    } catch (...) {
        // What a failed copy began in a file of its own would pass for a backup of nothing.
        if (!earlierCopy) {
            QFile::remove(target);
            RemoveJournalFiles(target);
        }
        throw;
    }
}

void RestoreDatabase(const QString &source, const QString &liveFile)
{
    const SqliteFile from(source, SQLITE_OPEN_READWRITE);
    if (ReadFileSchema(from) != SQLITE_OK)
        throw EInOutError(ReplaceFailed(liveFile, from.Error()));
    if (IsBeyondReading(liveFile)) {
        // There is no data left in the current file to protect (the very case a restore is for),
        // and SQLite's backup cannot write into it.
        DbConnection::ReplaceFile(liveFile, [&] { OverwriteInPlace(source, liveFile); });
        return;
    }
    const SqliteFile to(liveFile, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!to.Opened())
        throw EInOutError(ReplaceFailed(liveFile, to.Error()));
    if (const int rc = CopyPages(from, to); rc != SQLITE_OK)
        throw EInOutError(ReplaceFailed(liveFile, ReasonOf(rc)));
    // The tables whose writes were refused are gone with the pages they stood on; the next opening
    // judges the restored ones.
    if (const std::shared_ptr<DbConnection> open = DbConnection::Opened(liveFile))
        open->RefuseWrites({});
}
