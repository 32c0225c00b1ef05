#include "platform/db/database.h"

#include "platform/core/paths.h"
#include "platform/db/alias_store.h"
#include "platform/db/database_backup.h"
#include "platform/db/db_errors.h"
#include "platform/db/greek_collation.h"
#include "platform/db/same_name.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

namespace {

const QString DefaultSessionName = QStringLiteral("Default");
const QString LocalDatabaseFile = QStringLiteral("tavrolin.sqlite");

// Found by the identity of their files, whatever path named them.
std::vector<std::weak_ptr<DbConnection>> &OpenConnections()
{
    static std::vector<std::weak_ptr<DbConnection>> connections;
    return connections;
}

std::function<void()> &CommitObserver()
{
    static std::function<void()> observer;
    return observer;
}

QList<TDatabase *> &Databases()
{
    static QList<TDatabase *> databases;
    return databases;
}

QList<TSession *> &Sessions()
{
    static QList<TSession *> sessions;
    return sessions;
}

bool IsLocalDriver(const QString &type)
{
    static const QStringList local{QStringLiteral("PARADOX"), QStringLiteral("STANDARD"),
                                   QStringLiteral("DBASE"), QStringLiteral("FOXPRO"),
                                   QStringLiteral("ASCIIDRV")};
    return local.contains(type.trimmed().toUpper());
}

bool IsOutsideDriver(const QString &type)
{
    return type.trimmed().compare(QLatin1String("SQLITE"), Qt::CaseInsensitive) == 0;
}

// An outside database (an SQLITE alias) belongs to the user's other tools, which may open it only
// in the journal mode they made it in (a read-only share, an older tool): it keeps that mode. The
// program's own tables go into the write-ahead log.
DbConnection::TJournal JournalOfAlias(const std::optional<AliasDefinition> &alias)
{
    return alias && IsOutsideDriver(alias->type) ? DbConnection::TJournal::AsFound
                                                 : DbConnection::TJournal::WriteAheadLog;
}

// Whether the alias (known to exist) keeps local tables, as a folder standing for an alias does.
bool HoldsLocalTables(const std::optional<AliasDefinition> &alias)
{
    return !alias || IsLocalDriver(alias->type);
}

QString LocalFileInFolder(const QString &folder, const QString &aliasName)
{
    if (folder.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("Το ψευδώνυμο %1 δεν ορίζει φάκελο (PATH)").arg(aliasName));
    if (!EnsureFolder(folder))
        throw EDatabaseError(
            QStringLiteral("Δεν δημιουργείται ο φάκελος %1 του ψευδωνύμου %2").arg(folder, aliasName));
    return JoinPath(folder, LocalDatabaseFile);
}

// How long a statement waits for another program's lock before it fails.
constexpr int BusyTimeoutMs = 5000;

// What every connection sets before its first read.
void Configure(sqlite3 *db)
{
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    // The Paradox tables had no declared references.
    ::ExecSql(db, QStringLiteral("PRAGMA foreign_keys = OFF"));
    // Before anything reads an index: the program's case-insensitive indexes are ordered by it.
    RegisterGreekCollation(db);
}

// SQLite opens a file lazily: only a read tells a database from other bytes, and takes up the
// log mode the file's header names. Returns SQLite's result code.
int ReadConnectionSchema(sqlite3 *db)
{
    return sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
}

bool InWriteAheadLogMode(sqlite3 *db)
{
    SqliteStatement mode(db, QStringLiteral("PRAGMA journal_mode"));
    return mode.Step() && mode.Text(0).compare(QStringLiteral("wal"), Qt::CaseInsensitive) == 0;
}

// A log or journal of no bytes holds nothing: all the data lies in the file.
bool HoldsNothing(const QString &fileName)
{
    const QFileInfo info(fileName);
    return !info.exists() || info.size() == 0;
}

bool CannotMakeFilesBeside(int errorCode)
{
    return (errorCode & 0xff) == SQLITE_CANTOPEN || errorCode == SQLITE_READONLY_DIRECTORY;
}

// A file in log mode whose log SQLite could not make beside it (the folder takes no writes: a
// read-only medium, a folder without write permission) can still be read as it stands, as long as
// nothing of its data lies in a log or a journal beside it: a program that closed it last copied
// its log into it and removed it.
bool ReadableAsItStands(const QString &fileName, int errorCode)
{
    return CannotMakeFilesBeside(errorCode) && QFileInfo(fileName).isFile() &&
           HoldsNothing(fileName + QStringLiteral("-wal")) &&
           HoldsNothing(fileName + QStringLiteral("-journal"));
}

// SQLite reads a log through its index, which it makes beside the file when it is missing: where
// it cannot, the commits in the log cannot be read, and the file alone lacks them.
std::optional<EDBEngineError> LogUnreadableWithoutIndex(const QString &fileName, int errorCode)
{
    const QString log = fileName + QStringLiteral("-wal");
    const QString index = fileName + QStringLiteral("-shm");
    if (!CannotMakeFilesBeside(errorCode) || HoldsNothing(log) || QFileInfo::exists(index))
        return std::nullopt;
    return EDBEngineError(
        QStringLiteral(
            "Η βάση δεδομένων δεν ανοίγει: δίπλα στο αρχείο της βρίσκεται το αρχείο καταγραφής %1 με "
            "αλλαγές που δεν έχουν γραφτεί ακόμη στο αρχείο της βάσης, χωρίς το ευρετήριό του (%2), "
            "και ο φάκελος δεν δέχεται εγγραφές για να δημιουργηθεί το ευρετήριο (μέσο μόνο για "
            "ανάγνωση ή φάκελος χωρίς δικαίωμα εγγραφής).\n"
            "Αντιγράψτε ολόκληρο τον φάκελο της βάσης σε δίσκο με δικαίωμα εγγραφής και ανοίξτε την "
            "από εκεί, ή επαναφέρετε τα αρχεία της (Βοηθητικά, Επαναφορά (Restore) Αρχείων).\n"
            "Αρχείο της βάσης δεδομένων: %3")
            .arg(QDir::toNativeSeparators(log), QFileInfo(index).fileName(),
                 QDir::toNativeSeparators(fileName)),
        errorCode, fileName);
}

// A commit appends to the write-ahead log and, at the NORMAL level, waits for the disk only when
// the log is copied back into the file: a crash of the program loses nothing committed, a power
// cut at most the last commits, and neither leaves half a transaction; readers (a backup too)
// never wait for a writer. When the last connection of any
// process closes, SQLite copies the log into the file and removes the log and its index, so a
// closed program leaves the database in one file.
// Returns whether the file is in write-ahead-log mode.
bool UseWriteAheadLog(sqlite3 *db)
{
    const int rc = sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    // A file that another program holds in the rollback journal, or that lies on read-only media,
    // keeps its journal until a later opening can switch it: it is as safe, only slower to write.
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_READONLY)
        RaiseSqliteError(db, rc, QStringLiteral("PRAGMA journal_mode = WAL"));
    ::ExecSql(db, QStringLiteral("PRAGMA synchronous = NORMAL"));
    return InWriteAheadLogMode(db);
}

// The head of the write-ahead log's shared index, in the layout every SQLite since 3.7.0 shares
// between processes: two copies, equal unless a writer is changing them. Each commit adds one
// to the commit count and appends frames; a log started afresh gets new salts.
struct WalIndexHead
{
    quint32 version;
    quint32 unused;
    quint32 commits;
    quint8 initialised;
    quint8 bigEndianChecksum;
    quint16 pageSize;
    quint32 frames;
    quint32 pages;
    quint32 frameChecksum[2];
    quint32 salt[2];
    quint32 checksum[2];
};
static_assert(sizeof(WalIndexHead) == 48);
constexpr quint32 WalIndexLayoutVersion = 3007000;
// The size of the index's regions, as SQLite maps them.
constexpr int WalIndexRegionSize = 32768;

// The head as it is now, read without a lock; nullopt when the index is not mapped or a writer
// is changing it.
std::optional<WalIndexHead> ReadWalIndexHead(sqlite3 *db)
{
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods || file->pMethods->iVersion < 2 || !file->pMethods->xShmMap)
        return std::nullopt;
    void volatile *region = nullptr;
    // Without extending, this only hands out the region that the connection's own reads mapped.
    if (file->pMethods->xShmMap(file, 0, WalIndexRegionSize, 0, &region) != SQLITE_OK || !region)
        return std::nullopt;
    const auto *bytes = static_cast<const volatile unsigned char *>(region);
    WalIndexHead copies[2];
    for (int copy = 0; copy < 2; ++copy) {
        // A writer changes the second copy first and the first one last: read in the other
        // order, as SQLite's own readers do, a change under way shows as copies that differ.
        auto *into = reinterpret_cast<unsigned char *>(&copies[copy]);
        for (size_t i = 0; i < sizeof(WalIndexHead); ++i)
            into[i] = bytes[copy * sizeof(WalIndexHead) + i];
        if (copy == 0 && file->pMethods->xShmBarrier)
            file->pMethods->xShmBarrier(file);
    }
    if (std::memcmp(&copies[0], &copies[1], sizeof(WalIndexHead)) != 0 || !copies[0].initialised ||
        copies[0].version != WalIndexLayoutVersion)
        return std::nullopt;
    return copies[0];
}

} // namespace

// ---------------------------------------------------------------------------------------------

DbConnection::DbConnection(const QString &fileName, const FileCheck &checkFile, TJournal journal)
    : fileName_(fileName), journal_(journal)
{
    OpenHandle(checkFile);
}

void DbConnection::OpenHandle(const FileCheck &checkFile)
{
    const bool hadLog = QFileInfo::exists(fileName_ + QStringLiteral("-wal"));
    // A connection and its statement pool serve one thread at a time (nothing here locks), so
    // SQLite's own lock around every call would only cost time: the connection runs without it.
    const int rc = sqlite3_open_v2(fileName_.toUtf8().constData(), &db_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const EDBEngineError error = SqliteError(db_, rc, fileName_, fileName_);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw error;
    }
    // SQLite has made the file by now, when it was not there.
    fileIdentity_ = IdentityOf(fileName_);
    try {
        Configure(db_);
        if (triggersOff_)
            sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        int read = ReadConnectionSchema(db_);
        if (read != SQLITE_OK && ReadableAsItStands(fileName_, sqlite3_extended_errcode(db_))) {
            OpenAsItStands();
            read = ReadConnectionSchema(db_);
        }
        if (read != SQLITE_OK) {
            if (std::optional<EDBEngineError> cause =
                    LogUnreadableWithoutIndex(fileName_, sqlite3_extended_errcode(db_)))
                throw *cause;
            RaiseSqliteError(db_, read, fileName_);
        }
        // Switching to the log rewrites the file's header: a file is first known to be the caller's
        // and sound, so that a foreign or damaged one is left exactly as it was found.
        if (checkFile)
            checkFile(*this);
        const bool switchesToLog = journal_ == TJournal::WriteAheadLog &&
                                   sqlite3_db_readonly(db_, "main") == 0 && !InWriteAheadLogMode(db_);
        if (switchesToLog && !PassesIntegrityCheck(db_, TIntegrityCheck::Quick))
            throw SqliteError(nullptr, SQLITE_CORRUPT, QStringLiteral("PRAGMA quick_check"), fileName_);
        writeAheadLog_ =
            journal_ == TJournal::WriteAheadLog ? UseWriteAheadLog(db_) : InWriteAheadLogMode(db_);
        placedChanges_ = 0;
        ++reopenings_;
        InstallWriteRefusals();
        sqlite3_update_hook(db_, &DbConnection::RowChanged, this);
        sqlite3_commit_hook(db_, &DbConnection::Committing, this);
    } catch (...) {
        // A log found beside the file stays there as it was, not copied into it; one that only
        // reading made holds nothing and goes as the connection closes.
        if (hadLog)
            sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
}

void DbConnection::OpenAsItStands()
{
    sqlite3_close_v2(db_);
    db_ = nullptr;
    // "immutable": SQLite reads the file alone, takes no locks and makes no log or index beside it.
    const QByteArray uri = QUrl::fromLocalFile(fileName_).toEncoded() + "?immutable=1";
    const int rc = sqlite3_open_v2(uri.constData(), &db_,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        RaiseSqliteError(db_, rc, fileName_);
    Configure(db_);
}

void DbConnection::ReplaceFile(const QString &fileName, const std::function<void()> &replace)
{
    const std::shared_ptr<DbConnection> connection = Opened(fileName);
    if (!connection) {
        replace();
        return;
    }
    // The file goes away under the connection: nothing of the old file (its log, its index, the
    // pages and definitions read from it) may be played back or trusted afterwards.
    connection->ClearPool();
    if (connection->db_)
        sqlite3_db_config(connection->db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(connection->db_);
    connection->db_ = nullptr;
    connection->tableDefs_.clear();
    connection->tableDefsBySpelling_.clear();
    connection->tableDefsVersion_ = -1;
    connection->schemaCheckedAt_.reset();
    connection->openError_.reset();
    replace();
    try {
        connection->OpenHandle();
    } catch (const EDBEngineError &error) {
        // Every later use says why the file does not open, until a sound file replaces it.
        connection->openError_ = error;
        throw;
    }
}

DbConnection::~DbConnection()
{
    Close();
}

void DbConnection::Close()
{
    ClearPool();
    // The file stays in its log mode: closing copies the log into it, so it holds everything, opens
    // as it stands from a read-only folder or medium, and the next opening has no header to rewrite
    // and so nothing to check first. A statement still held elsewhere keeps SQLite from closing the
    // handle at once, and so from copying the log as it closes: the copy is made here first.
    Checkpoint();
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void DbConnection::Checkpoint()
{
    if (!db_ || !writeAheadLog_ || sqlite3_db_readonly(db_, "main") != 0 || sqlite3_get_autocommit(db_) == 0)
        return;
    // Without waiting: while a reader of another program still needs the log, what can be copied is
    // copied and the log stays for a later checkpoint. Nothing is lost, the file alone only lags
    // behind until then, and the program never stands still for another one.
    sqlite3_busy_timeout(db_, 0);
    sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_busy_timeout(db_, BusyTimeoutMs);
}

int DbConnection::Committing(void *)
{
    if (const std::function<void()> &observer = CommitObserver())
        observer();
    // Zero lets the commit go on.
    return 0;
}

void DbConnection::ObserveCommits(std::function<void()> observer)
{
    CommitObserver() = std::move(observer);
}

void DbConnection::CheckpointAll()
{
    for (const std::weak_ptr<DbConnection> &entry : OpenConnections())
        if (const std::shared_ptr<DbConnection> connection = entry.lock())
            connection->Checkpoint();
}

void DbConnection::CloseAll()
{
    for (const std::weak_ptr<DbConnection> &entry : OpenConnections())
        if (const std::shared_ptr<DbConnection> connection = entry.lock())
            connection->Close();
    OpenConnections().clear();
}

std::optional<DbConnection::FileIdentity> DbConnection::IdentityOf(const QString &fileName)
{
    struct stat info;
    if (::stat(QFile::encodeName(fileName).constData(), &info) != 0)
        return std::nullopt;
    return FileIdentity{quint64(info.st_dev), quint64(info.st_ino)};
}

std::shared_ptr<DbConnection> DbConnection::Opened(const QString &fileName)
{
    auto &connections = OpenConnections();
    std::erase_if(connections, [](const std::weak_ptr<DbConnection> &entry) { return entry.expired(); });
    // A file not there yet has no connection: the one that makes it takes its identity as it opens.
    const std::optional<FileIdentity> identity = IdentityOf(fileName);
    if (!identity)
        return nullptr;
    for (const std::weak_ptr<DbConnection> &entry : connections)
        if (std::shared_ptr<DbConnection> connection = entry.lock();
            connection && connection->fileIdentity_ == identity)
            return connection;
    return nullptr;
}

std::shared_ptr<DbConnection> DbConnection::Acquire(const QString &fileName, const FileCheck &checkNewFile,
                                                    TJournal journal)
{
    auto &connections = OpenConnections();
    // A program may also end by exit() from deep inside its toolkit (its display went away), past
    // its own end: every commit still goes into the file. Registered once the list of connections
    // exists, so that it runs before the list goes.
    static const bool checkpointsAtExit = [] { return std::atexit([] { CheckpointAll(); }) == 0; }();
    Q_UNUSED(checkpointsAtExit);
    if (std::shared_ptr<DbConnection> existing = Opened(fileName))
        return existing;
    std::shared_ptr<DbConnection> connection(
        new DbConnection(QFileInfo(fileName).absoluteFilePath(), checkNewFile, journal));
    connections.push_back(connection);
    return connection;
}

DbConnection::Lease::Lease(DbConnection &owner, std::unique_ptr<SqliteStatement> statement, Pooled &pool)
    : owner_(&owner), statement_(std::move(statement)), pool_(&pool), poolGeneration_(owner.poolGeneration_)
{
}

DbConnection::Lease::~Lease()
{
    if (statement_)
        owner_->Release(std::move(statement_), *pool_, poolGeneration_);
}

DbConnection::Lease DbConnection::Statement(const QString &sql)
{
    Handle();
    Pooled &pool = PoolOf(sql);
    if (!pool.empty()) {
        std::unique_ptr<SqliteStatement> statement = std::move(pool.back());
        pool.pop_back();
        return Lease(*this, std::move(statement), pool);
    }
    return Lease(*this, std::make_unique<SqliteStatement>(db_, sql, true), pool);
}

void DbConnection::Release(std::unique_ptr<SqliteStatement> statement, Pooled &pool, quint64 generation)
{
    // A statement of a handle closed meanwhile is not used again.
    if (generation != poolGeneration_)
        return;
    statement->Reset();
    statement->ClearBindings();
    pool.push_back(std::move(statement));
}

DbConnection::Pooled &DbConnection::PoolOf(const QString &sql)
{
    for (const RecentPool &recent : recentPools_)
        if (recent.pool && recent.text.constData() == sql.constData() && recent.text.size() == sql.size())
            return *recent.pool;
    Pooled &pool = pool_[sql];
    recentPools_[nextRecentPool_] = {sql, &pool};
    nextRecentPool_ = (nextRecentPool_ + 1) % recentPools_.size();
    return pool;
}

void DbConnection::ClearPool()
{
    pool_.clear();
    recentPools_ = {};
    ++poolGeneration_;
}

qint64 DbConnection::SchemaVersion()
{
    Lease version = Statement(QStringLiteral("PRAGMA schema_version"));
    return version->Step() ? version->Int64(0) : 0;
}

unsigned DbConnection::DataVersion() const
{
    unsigned version = 0;
    sqlite3_file_control(Handle(), "main", SQLITE_FCNTL_DATA_VERSION, &version);
    return version;
}

std::shared_ptr<const TTableDef> DbConnection::TableDef(const QString &tableName)
{
    // Reading the schema version costs a read lock of the file; while the file has not changed
    // since it was last read, the definitions read then still hold. (A change that another
    // program made after this connection's last transaction shows from the next open on: the
    // statements of this one are prepared again by SQLite itself.)
    if (schemaCheckedAt_ != DataVersion()) {
        const qint64 version = SchemaVersion();
        if (version != tableDefsVersion_) {
            tableDefs_.clear();
            tableDefsBySpelling_.clear();
            tableDefsVersion_ = version;
        }
        schemaCheckedAt_ = DataVersion();
    }
    // Windows name a table the same way every time: found by that spelling, its name is not folded.
    if (auto it = tableDefsBySpelling_.constFind(tableName); it != tableDefsBySpelling_.cend())
        return it.value();
    const QString key = tableName.toUpper();
    auto it = tableDefs_.find(key);
    if (it == tableDefs_.end())
        it = tableDefs_.insert(key, std::make_shared<const TTableDef>(ReadTableDef(Handle(), tableName)));
    tableDefsBySpelling_.insert(tableName, it.value());
    return it.value();
}

sqlite3 *DbConnection::Handle() const
{
    if (!db_ && openError_)
        throw *openError_;
    if (!db_)
        throw EDatabaseError(QStringLiteral("Η σύνδεση με τη βάση δεδομένων %1 έχει κλείσει").arg(fileName_));
    return db_;
}

bool DbConnection::IsReadOnly() const
{
    return sqlite3_db_readonly(Handle(), "main") == 1;
}

void DbConnection::KeepTriggersOff()
{
    if (triggersOff_)
        return;
    triggersOff_ = true;
    if (db_)
        sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
}

void DbConnection::RefuseWrites(const QHash<QString, QString> &reasonByTable)
{
    QHash<QString, QString> byName;
    for (auto it = reasonByTable.begin(); it != reasonByTable.end(); ++it)
        byName.insert(it.key().toUpper(), it.value());
    if (byName == refusedWrites_)
        return;
    refusedWrites_ = byName;
    // Setting the authorizer expires every prepared statement: each is judged again as it next runs.
    if (db_)
        InstallWriteRefusals();
}

void DbConnection::InstallWriteRefusals()
{
    sqlite3_set_authorizer(db_, refusedWrites_.isEmpty() ? nullptr : &DbConnection::AuthorizeWrite, this);
}

int DbConnection::AuthorizeWrite(void *connection, int action, const char *table, const char *,
                                 const char *database, const char *)
{
    if ((action != SQLITE_INSERT && action != SQLITE_UPDATE) || !table || qstrcmp(database, "main") != 0)
        return SQLITE_OK;
    auto *self = static_cast<DbConnection *>(connection);
    const auto refused = self->refusedWrites_.constFind(QString::fromUtf8(table).toUpper());
    if (refused == self->refusedWrites_.constEnd())
        return SQLITE_OK;
    self->lastRefusedWrite_ = *refused;
    return SQLITE_DENY;
}

QString DbConnection::RefusedWrite(sqlite3 *db)
{
    for (const std::weak_ptr<DbConnection> &entry : OpenConnections())
        if (const std::shared_ptr<DbConnection> connection = entry.lock();
            connection && connection->db_ == db)
            return connection->lastRefusedWrite_;
    return {};
}

qint64 DbConnection::ChangeCount() const
{
    return sqlite3_total_changes64(Handle());
}

void DbConnection::RowChanged(void *connection, int, const char *, const char *table, long long)
{
    auto *self = static_cast<DbConnection *>(connection);
    // Rows written one after another are mostly of one table: its count is not looked up again.
    if (!self->lastChangedCount_ || qstrcmp(self->lastChangedTableName_.constData(), table) != 0) {
        self->lastChangedTableName_ = QByteArray(table);
        self->lastChangedCount_ = &self->tableChanges_[self->lastChangedTableName_.toLower()];
    }
    ++*self->lastChangedCount_;
    ++self->placedChanges_;
}

qint64 DbConnection::TableChangeCount(const QString &tableName) const
{
    // SQLite counts the rows of a table emptied at once without telling which table they were in:
    // those count as a change of every table.
    const qint64 unplaced = ChangeCount() - placedChanges_;
    return tableChanges_.value(tableName.toLower().toUtf8()) + unplaced + (reopenings_ << 40);
}

DbConnection::DataState DbConnection::SeenState() const
{
    return {ChangeCount(), DataVersion()};
}

DbConnection::DataState DbConnection::CurrentState()
{
    // The pragma opens a read of the file, which notices the commits of other connections.
    Lease version = Statement(QStringLiteral("PRAGMA data_version"));
    version->Step();
    version->Reset();
    return SeenState();
}

std::optional<DbConnection::CommitMark> DbConnection::MarkBeforeCommit() const
{
    if (!writeAheadLog_ || !db_ || sqlite3_txn_state(db_, "main") != SQLITE_TXN_WRITE)
        return std::nullopt;
    const std::optional<WalIndexHead> head = ReadWalIndexHead(db_);
    if (!head)
        return std::nullopt;
    CommitMark mark;
    mark.reopenings = reopenings_;
    mark.ownChanges = ChangeCount();
    mark.commits = head->commits + 1;
    mark.salt[0] = head->salt[0];
    mark.salt[1] = head->salt[1];
    mark.framesBefore = head->frames;
    return mark;
}

bool DbConnection::NothingWrittenSince(const CommitMark &mark) const
{
    if (!writeAheadLog_ || !db_ || mark.reopenings != reopenings_ || ChangeCount() != mark.ownChanges)
        return false;
    const std::optional<WalIndexHead> head = ReadWalIndexHead(db_);
    // The marked commit counted one and appended to the same log; any later commit counts again,
    // and a log started afresh (a checkpoint that emptied it) takes other salts.
    return head && head->commits == mark.commits && head->salt[0] == mark.salt[0] &&
           head->salt[1] == mark.salt[1] && head->frames > mark.framesBefore;
}

// ---------------------------------------------------------------------------------------------

TDatabase::TDatabase()
{
    Databases().append(this);
}

TDatabase::~TDatabase()
{
    Databases().removeAll(this);
}

void TDatabase::SetAliasName(const QString &name)
{
    if (Connected() && !SameName(name, aliasName_))
        Close();
    aliasName_ = name;
}

namespace {

// The database file an alias names; a folder may stand for an alias of local tables.
QString FileOfAlias(const QString &aliasName, const std::optional<AliasDefinition> &alias)
{
    if (!alias) {
        // A folder may stand for an alias, as the engine allowed for local tables.
        if (aliasName.contains('/') && QFileInfo(aliasName).isDir())
            return LocalFileInFolder(aliasName, aliasName);
        throw EDatabaseError(QStringLiteral("Άγνωστο ψευδώνυμο βάσης δεδομένων: %1").arg(aliasName));
    }
    const QMap<QString, QString> params = AliasParams(*alias);
    if (IsLocalDriver(alias->type))
        return LocalFileInFolder(params.value(QStringLiteral("PATH")), alias->name);
    if (IsOutsideDriver(alias->type)) {
        const QString file = params.value(QStringLiteral("DATABASE NAME"));
        if (file.trimmed().isEmpty())
            throw EDatabaseError(
                QStringLiteral("Το ψευδώνυμο %1 δεν ορίζει αρχείο βάσης (DATABASE NAME)").arg(alias->name));
        EnsureFolder(QFileInfo(file).absolutePath());
        return file;
    }
    throw EDatabaseError(
        QStringLiteral("Ο οδηγός %1 του ψευδωνύμου %2 δεν υποστηρίζεται").arg(alias->type, alias->name));
}

// Whether two paths reach one file, by whatever way: the same file where one is there, the same
// name in the same folder where none is there yet.
bool ReachSameFile(const QString &first, const QString &second)
{
    const std::optional<DbConnection::FileIdentity> identity = DbConnection::IdentityOf(first);
    const std::optional<DbConnection::FileIdentity> otherIdentity = DbConnection::IdentityOf(second);
    if (identity || otherIdentity)
        return identity == otherIdentity;
    const QFileInfo one(first);
    const QFileInfo other(second);
    const std::optional<DbConnection::FileIdentity> folder = DbConnection::IdentityOf(one.absolutePath());
    return folder && folder == DbConnection::IdentityOf(other.absolutePath()) &&
           one.fileName() == other.fileName();
}

// The program's own database that the file is, named as the program names it: a database of local
// tables this process has open, or the data file of an alias of local tables, by whatever path the
// file is reached. Nullopt when it is neither.
std::optional<QString> ProgramDatabaseOf(const QString &file)
{
    if (const std::shared_ptr<DbConnection> open = DbConnection::Opened(file);
        open && open->TriggersKeptOff())
        return open->FileName();
    const AliasStore store;
    for (const QString &name : store.Names()) {
        const std::optional<AliasDefinition> alias = store.Find(name);
        if (!alias || !IsLocalDriver(alias->type))
            continue;
        // An alias whose folder cannot be read names no file; it says so as it is opened.
        const std::optional<QMap<QString, QString>> params = ParseAliasParams(alias->params);
        const QString folder = params ? params->value(QStringLiteral("PATH")) : QString();
        if (folder.trimmed().isEmpty())
            continue;
        const QString local = JoinPath(folder, LocalDatabaseFile);
        if (ReachSameFile(file, local))
            return local;
    }
    return std::nullopt;
}

// An outside database is written with the triggers its own tools stored in it: the program's own
// database reached through it, by another path to the same file, would have the program's tables
// changed by triggers the program never runs there. Such an alias is refused before the file is
// opened.
void RefuseProgramDatabase(const QString &aliasName, const QString &file)
{
    const std::optional<QString> own = ProgramDatabaseOf(file);
    if (!own)
        return;
    throw EDatabaseError(
        QStringLiteral("Το ψευδώνυμο %1 δείχνει στο αρχείο %2, που είναι η βάση δεδομένων του ίδιου του "
                       "προγράμματος (%3), και δεν ανοίγει ως εξωτερική βάση: το πρόγραμμα δεν γράφει σε "
                       "αυτήν τις εξαγωγές του.\n"
                       "Καταχωρήστε ξανά το ψευδώνυμο στο αρχείο της εξωτερικής βάσης με το πρόγραμμα "
                       "ormandel (για παράδειγμα: ormandel -%1 <αρχείο βάσης> SQLITE).")
            .arg(aliasName, QDir::toNativeSeparators(file), QDir::toNativeSeparators(*own)));
}

} // namespace

QString TDatabase::FileNameOfAlias(const QString &aliasName)
{
    return FileOfAlias(aliasName, AliasStore().Find(aliasName));
}

void TDatabase::Open()
{
    if (Connected())
        return;
    if (BeforeConnect)
        BeforeConnect(*this);
    const QString alias = aliasName_.isEmpty() ? databaseName_ : aliasName_;
    if (alias.isEmpty())
        throw EDatabaseError(QStringLiteral("Δεν δόθηκε ψευδώνυμο βάσης δεδομένων"));
    // The alias store is read once for the file, its journal and its triggers (and once more, for
    // an outside database, for the program's own ones, which it may not be).
    const std::optional<AliasDefinition> definition = AliasStore().Find(alias);
    const QString file = FileOfAlias(alias, definition);
    if (definition && IsOutsideDriver(definition->type))
        RefuseProgramDatabase(definition->name, file);
    connection_ = DbConnection::Acquire(file, CheckNewFile, JournalOfAlias(definition));
    // Local tables had no triggers: the program's writes to them do what they say and no more,
    // whatever another tool stored in the file.
    if (HoldsLocalTables(definition))
        connection_->KeepTriggersOff();
    if (!AfterConnect)
        return;
    try {
        AfterConnect(*this);
    } catch (...) {
        connection_.reset();
        throw;
    }
}

void TDatabase::Close()
{
    connection_.reset();
}

void TDatabase::SetConnected(bool connected)
{
    if (connected)
        Open();
    else
        Close();
}

void TDatabase::StartTransaction()
{
    ::ExecSql(Handle(), QStringLiteral("BEGIN"));
}

void TDatabase::Commit()
{
    ::ExecSql(Handle(), QStringLiteral("COMMIT"));
}

void TDatabase::Rollback()
{
    ::ExecSql(Handle(), QStringLiteral("ROLLBACK"));
}

bool TDatabase::InTransaction() const
{
    return connection_ && sqlite3_get_autocommit(connection_->Handle()) == 0;
}

DbConnection &TDatabase::Connection()
{
    Open();
    return *connection_;
}

void DbConnection::Execute(const QString &sql)
{
    ExecSql(Handle(), sql);
}

bool DbConnection::TableExists(const QString &tableName)
{
    // Asked table after table as a file is opened: the statement is prepared once.
    Lease query = Statement(ExactTableNameQuery());
    query->Bind(1, tableName);
    return query->Step();
}

void DbConnection::CreateTable(const TTableDef &def)
{
    ::CreateTable(Handle(), def);
}

void TDatabase::CreateTable(const TTableDef &def)
{
    ::CreateTable(Handle(), def);
}

bool TDatabase::TableExists(const QString &tableName)
{
    return ::TableExists(Handle(), tableName);
}

void TDatabase::EmptyTable(const QString &tableName)
{
    ::EmptyTable(Handle(), tableName);
}

void TDatabase::DeleteTable(const QString &tableName)
{
    ::DeleteTable(Handle(), tableName);
}

QStringList TDatabase::GetTableNames()
{
    return ::TableNames(Handle());
}

// ---------------------------------------------------------------------------------------------

TSession::TSession(const QString &sessionName) : sessionName_(sessionName)
{
    Sessions().append(this);
}

TSession::~TSession()
{
    Sessions().removeAll(this);
}

void TSession::AddPassword(const QString &password)
{
    Q_UNUSED(password);
}

bool TSession::PasswordGiven()
{
    if (passwordGiven_ || !OnPassword)
        return true;
    bool proceed = false;
    OnPassword(*this, proceed);
    passwordGiven_ = proceed;
    return proceed;
}

TDatabase &TSession::OpenDatabase(const QString &databaseName)
{
    auto inThisSession = [&](const TDatabase *database) {
        const QString name = database->SessionName().isEmpty() ? DefaultSessionName : database->SessionName();
        const QString mine = sessionName_.isEmpty() ? DefaultSessionName : sessionName_;
        return SameName(name, mine);
    };
    for (TDatabase *database : Databases())
        if (SameName(database->DatabaseName(), databaseName) && inThisSession(database)) {
            database->Open();
            return *database;
        }
    for (const auto &database : temporaryDatabases_)
        if (SameName(database->DatabaseName(), databaseName)) {
            database->Open();
            return *database;
        }
    auto database = std::make_unique<TDatabase>();
    database->SetAliasName(databaseName);
    database->SetSessionName(sessionName_);
    database->Open();
    temporaryDatabases_.push_back(std::move(database));
    return *temporaryDatabases_.back();
}

QStringList TSession::GetAliasNames() const
{
    return AliasStore().Names();
}

QStringList TSession::GetTableNames(const QString &databaseName)
{
    return OpenDatabase(databaseName).GetTableNames();
}

TSession *TSession::FindSession(const QString &sessionName)
{
    if (sessionName.isEmpty() || SameName(sessionName, DefaultSessionName))
        return &DefaultSession();
    for (TSession *session : Sessions())
        if (SameName(session->SessionName(), sessionName))
            return session;
    return nullptr;
}

TSession &TSession::DefaultSession()
{
    static TSession session(DefaultSessionName);
    return session;
}
