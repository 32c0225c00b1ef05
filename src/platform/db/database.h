#pragma once

#include "platform/db/schema.h"
#include "platform/db/sqlite_statement.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

struct sqlite3;

// One open SQLite file, shared by every database object and session of the process that opens
// the same file. It keeps a pool of prepared statements (each handed out to one user at a time
// and reset when given back, so no statement holds a lock between calls) and the table
// definitions it has read. A connection is used by one thread at a time.
class DbConnection : public std::enable_shared_from_this<DbConnection>
{
public:
    // A look at a file before anything is written to it; raising refuses the file.
    using FileCheck = std::function<void(DbConnection &)>;
    // How the file journals its writes once open.
    enum class TJournal
    {
        // Switched to the write-ahead log: the program's own database.
        WriteAheadLog,
        // Left in the mode the file came in: a database made and read by other tools.
        AsFound,
    };
    // The connection of this file, opened on first use: double-quoted strings are identifiers only,
    // foreign keys off, write-ahead log synced at the NORMAL level, Greek collation registered.
    // Every path that reaches the same file gets the same connection: a file has one, with one log
    // beside it, in the journal its first opening chose. The first opening reads the file before
    // it writes anything: a file SQLite cannot read, or whose pages fail the quick integrity check,
    // is refused with the reason, and so is one that checkNewFile refuses; a refused file is left
    // as it was found. A file whose folder takes no writes is read as it stands, read-only, when
    // all its data lies in the file itself.
    static std::shared_ptr<DbConnection> Acquire(const QString &fileName, const FileCheck &checkNewFile = {},
                                                 TJournal journal = TJournal::WriteAheadLog);
    // The file a path reaches as the system knows it, its device and inode: the same whatever path
    // reaches it (a linked folder, a hard link, "..", a bind mount).
    struct FileIdentity
    {
        quint64 device = 0;
        quint64 inode = 0;
        friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
    };
    // Nullopt when no file is there.
    static std::optional<FileIdentity> IdentityOf(const QString &fileName);
    // The connection of the process to the file the path reaches, by whatever path it was opened;
    // nullptr when there is none.
    static std::shared_ptr<DbConnection> Opened(const QString &fileName);
    // Ends every connection of the process as the program ends, although windows that are never
    // destroyed still hold their tables: each write-ahead log is first copied into its file and
    // emptied, and the last connection to close removes it, so the program leaves one
    // self-contained database file. Nothing may read or write through a connection afterwards.
    static void CloseAll();
    // Copies every write-ahead log of the process's connections into its file and empties it,
    // where no transaction of this process is open; a log that another program is reading stays
    // as it is until a later checkpoint.
    static void CheckpointAll();
    // Called each time a connection of the process commits a transaction that wrote; one observer
    // at a time, an empty function for none.
    static void ObserveCommits(std::function<void()> observer);
    // Runs the replacement of a database file's bytes with this process's connection to it
    // closed, and opens that connection again on the new bytes: datasets and databases that hold
    // it go on reading the replaced file.
    static void ReplaceFile(const QString &fileName, const std::function<void()> &replace);
    ~DbConnection();
    DbConnection(const DbConnection &) = delete;
    DbConnection &operator=(const DbConnection &) = delete;

    // The open handle; raises why the file does not open when it is not open.
    sqlite3 *Handle() const;
    QString FileName() const { return fileName_; }
    // Whether the file forbids writing, so the engine opened it for reading alone.
    bool IsReadOnly() const;
    // Triggers stored in the file no longer fire on this connection's writes, also after the file
    // is opened again.
    void KeepTriggersOff();
    // Whether the connection keeps triggers off: the program's own database.
    bool TriggersKeptOff() const { return triggersOff_; }
    // The tables (names without case) whose rows no statement of this connection inserts or updates
    // from now on, each with the text that says why: such a statement is refused as it is prepared,
    // with EDBEngineError of that text, and nothing is written. Replaces the tables named before; also
    // after the file is opened again. Deleting and reading stay as they are.
    void RefuseWrites(const QHash<QString, QString> &reasonByTable);
    // Why the last statement of the connection of db was refused by RefuseWrites; empty when none was.
    static QString RefusedWrite(sqlite3 *db);

    // Prepared statements of one text that no one uses now.
    using Pooled = std::vector<std::unique_ptr<SqliteStatement>>;
    // A prepared statement from the pool, reset and returned when the lease ends.
    class Lease
    {
    public:
        Lease(DbConnection &owner, std::unique_ptr<SqliteStatement> statement, Pooled &pool);
        ~Lease();
        Lease(Lease &&) = default;
        Lease &operator=(Lease &&) = delete;
        SqliteStatement &operator*() const { return *statement_; }
        SqliteStatement *operator->() const { return statement_.get(); }

    private:
        DbConnection *owner_;
        std::unique_ptr<SqliteStatement> statement_;
        // Where the statement goes back to, while the pools of this opening of the file last.
        Pooled *pool_;
        quint64 poolGeneration_;
    };
    Lease Statement(const QString &sql);

    // Runs one or more statements that take no parameters.
    void Execute(const QString &sql);
    bool TableExists(const QString &tableName);
    void CreateTable(const TTableDef &def);

    // The stored definition of a table, read again after any change of the schema.
    std::shared_ptr<const TTableDef> TableDef(const QString &tableName);
    // Grows with every row that any statement of this connection inserted, updated or deleted.
    qint64 ChangeCount() const;
    // Grows with every row that a statement of this connection inserted, updated or deleted in
    // that table (name without case), and with every change the connection could not place in a
    // table (a table emptied at once); asks the file nothing.
    qint64 TableChangeCount(const QString &tableName) const;

    // The stored data as a reader sees it: the rows this connection has written and the version
    // of the file that other connections (of this or another program) have committed.
    struct DataState
    {
        qint64 ownChanges = -1;
        unsigned fileVersion = 0;
        friend bool operator==(const DataState &, const DataState &) = default;
    };
    // As of this connection's last read or write; asks the file nothing.
    DataState SeenState() const;
    // As it is now: asks the file whether another connection has committed since.
    DataState CurrentState();

    // The state the file will be in once the write transaction this connection has open commits,
    // taken before that commit: while the transaction writes, no other connection can commit.
    struct CommitMark
    {
        qint64 reopenings = 0;
        qint64 ownChanges = 0;
        // The commit count of the log's shared index after this commit, the log's salts and the
        // frames it held before this commit.
        quint32 commits = 0;
        quint32 salt[2] = {0, 0};
        quint32 framesBefore = 0;
    };
    // Nullopt when the file cannot tell (no write transaction open, or not in write-ahead-log
    // mode).
    std::optional<CommitMark> MarkBeforeCommit() const;
    // Whether nothing was written to the file since the commit that followed the mark, by this
    // connection or another one (of this or another program): reads the log's shared index, which
    // every commit changes, without a lock. False whenever that cannot be told.
    bool NothingWrittenSince(const CommitMark &mark) const;

private:
    DbConnection(const QString &fileName, const FileCheck &checkFile, TJournal journal);
    void OpenHandle(const FileCheck &checkFile = {});
    // Opens the file again for reading alone, as it stands, without a journal or log: for a file
    // whose folder takes no writes, where no program can make a log beside it either.
    void OpenAsItStands();
    void Close();
    // Copies the log into the file and truncates it to nothing, when this connection can.
    void Checkpoint();
    static int Committing(void *connection);
    void Release(std::unique_ptr<SqliteStatement> statement, Pooled &pool, quint64 generation);
    qint64 SchemaVersion();
    // SQLite's count of changes to the file, by this connection or any other, as of the last
    // transaction of this connection; reading it takes no lock.
    unsigned DataVersion() const;

    sqlite3 *db_ = nullptr;
    QString fileName_;
    // The file as it was last opened.
    std::optional<FileIdentity> fileIdentity_;
    TJournal journal_;
    // Why the file did not open again after it was replaced.
    std::optional<EDBEngineError> openError_;
    // By text; a pool stays where it is as others are added, so that a lease keeps its place.
    std::unordered_map<QString, Pooled> pool_;
    // Grows when the pools are emptied (the file closed or replaced): a statement leased before
    // belongs to the old handle and does not go back.
    quint64 poolGeneration_ = 0;
    // The pools of the texts leased last, found by the text's own characters: callers pass the
    // same string each time (a post leases four statements, one of several hundred characters),
    // and a text that shares its characters with one kept here is that text, unhashed.
    struct RecentPool
    {
        QString text;
        Pooled *pool = nullptr;
    };
    std::array<RecentPool, 8> recentPools_;
    size_t nextRecentPool_ = 0;
    Pooled &PoolOf(const QString &sql);
    void ClearPool();
    QHash<QString, std::shared_ptr<const TTableDef>> tableDefs_;
    // The same definitions under each spelling of their names asked for.
    QHash<QString, std::shared_ptr<const TTableDef>> tableDefsBySpelling_;
    qint64 tableDefsVersion_ = -1;
    static void RowChanged(void *connection, int operation, const char *database, const char *table,
                           long long rowId);
    // Rows changed by table (lower-case names) as the connection saw them, and in all.
    QHash<QByteArray, qint64> tableChanges_;
    // The table of the last row changed, as SQLite names it, and its count (tableChanges_ gains
    // no other entry meanwhile, so the count stays where it is).
    QByteArray lastChangedTableName_;
    qint64 *lastChangedCount_ = nullptr;
    qint64 placedChanges_ = 0;
    // Grows each time the file is opened again: the counts of the old handle start afresh.
    qint64 reopenings_ = 0;
    // Whether the file is in write-ahead-log mode, so that the log's shared index exists.
    bool writeAheadLog_ = false;
    bool triggersOff_ = false;
    // RefuseWrites's tables by upper-case name, and the reason of the last statement refused.
    QHash<QString, QString> refusedWrites_;
    QString lastRefusedWrite_;
    static int AuthorizeWrite(void *connection, int action, const char *table, const char *,
                              const char *database, const char *);
    void InstallWriteRefusals();
    // The data version at which the schema version was last read.
    std::optional<unsigned> schemaCheckedAt_;
};

class TSession;

// A connection to one database, named by an alias of the alias store: the local-table drivers
// keep their tables in <PATH>/tavrolin.sqlite, the SQLITE driver names its file in DATABASE NAME.
class TDatabase
{
public:
    TDatabase();
    ~TDatabase();
    TDatabase(const TDatabase &) = delete;
    TDatabase &operator=(const TDatabase &) = delete;

    QString AliasName() const { return aliasName_; }
    void SetAliasName(const QString &name);
    // The name datasets use to find this connection; the alias name when empty.
    QString DatabaseName() const { return databaseName_.isEmpty() ? aliasName_ : databaseName_; }
    void SetDatabaseName(const QString &name) { databaseName_ = name; }
    QString SessionName() const { return sessionName_; }
    void SetSessionName(const QString &name) { sessionName_ = name; }

    std::function<void(TDatabase &)> BeforeConnect;
    // Looks at a file that no connection of the process has open yet, before anything is written
    // to it; raising refuses the file, which is then left as it was.
    DbConnection::FileCheck CheckNewFile;
    // Runs once the connection is open; raising closes it again.
    std::function<void(TDatabase &)> AfterConnect;

    // Raises EDatabaseError for an unknown alias or an unsupported driver, and for an SQLITE alias
    // whose file is the program's own database by any path (the data file of an alias of local
    // tables, or one the process has open for local tables); EDBEngineError when the file cannot
    // be opened.
    void Open();
    void Close();
    bool Connected() const { return connection_ != nullptr; }
    void SetConnected(bool connected);

    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;

    // The connection; opens the database when it is closed.
    DbConnection &Connection();
    sqlite3 *Handle() { return Connection().Handle(); }
    QString FileName() const { return connection_ ? connection_->FileName() : QString(); }

    void CreateTable(const TTableDef &def);
    bool TableExists(const QString &tableName);
    void EmptyTable(const QString &tableName);
    void DeleteTable(const QString &tableName);
    QStringList GetTableNames();

    // The SQLite file an alias stands for.
    static QString FileNameOfAlias(const QString &aliasName);

private:
    QString aliasName_;
    QString databaseName_;
    QString sessionName_;
    std::shared_ptr<DbConnection> connection_;
};

// A named session. All sessions of the process share one connection per database file; a
// session finds the database objects that name it and opens a temporary one for an alias that
// no database object names. Table passwords are accepted and ignored (SQLite has none).
class TSession
{
public:
    explicit TSession(const QString &sessionName = QString());
    ~TSession();
    TSession(const TSession &) = delete;
    TSession &operator=(const TSession &) = delete;

    QString SessionName() const { return sessionName_; }
    void SetSessionName(const QString &name) { sessionName_ = name; }

    void AddPassword(const QString &password);
    // Asked once, before the first table or query of the session opens, as the engine asked
    // for the password of a protected table: the handler adds the password and sets proceed.
    std::function<void(TSession &, bool &proceed)> OnPassword;
    // Called before a dataset of this session opens: runs OnPassword the first time. False when
    // the handler did not let the opening go on (it is asked again next time).
    bool PasswordGiven();

    // The open database a dataset of this session names: a TDatabase whose DatabaseName and
    // session match, else a temporary database for the alias of that name, kept by the session.
    TDatabase &OpenDatabase(const QString &databaseName);
    QStringList GetAliasNames() const;
    QStringList GetTableNames(const QString &databaseName);

    // The session named so (without case); the default session for an empty name or "Default";
    // nullptr when there is no such session.
    static TSession *FindSession(const QString &sessionName);
    static TSession &DefaultSession();

private:
    QString sessionName_;
    bool passwordGiven_ = false;
    std::vector<std::unique_ptr<TDatabase>> temporaryDatabases_;
};
