#include "db_fixture.h"

#include "platform/core/end_request.h"
#include "platform/core/errors.h"
#include "platform/db/database_backup.h"
#include "platform/db/sqlite_statement.h"
#include "support/file_faults.h"
#include "support/qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

const QString kDatabase = QStringLiteral("tavrolin.sqlite");

QStringList EntriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

void WriteBytes(const QString &path, qint64 offset, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(offset));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray ReadBytes(const QString &path, qint64 offset, qint64 count)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset))
        return {};
    return file.read(count);
}

qint64 Number(sqlite3 *db, const QString &sql)
{
    SqliteStatement statement(db, sql);
    return statement.Step() ? statement.Int64(0) : -1;
}

// A table spread over many pages, so that the copy and the check have something to read, with a
// case-insensitive index as the program's tables have.
void FillNumbers(sqlite3 *db, int rows)
{
    ExecSql(db, QStringLiteral("CREATE TABLE Numbers (Id INTEGER PRIMARY KEY, Pad TEXT);"
                               "CREATE INDEX NumbersPad ON Numbers (Pad COLLATE GREEK_CI);"
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                               "INSERT INTO Numbers SELECT i, hex(randomblob(100)) FROM n")
                    .arg(rows));
}

// The rows of Numbers in another file, read through a connection of its own.
qint64 RowsIn(const QString &file)
{
    const std::shared_ptr<DbConnection> connection = DbConnection::Acquire(file);
    return Number(connection->Handle(), QStringLiteral("SELECT count(*) FROM Numbers"));
}

class DatabaseBackupTest : public DbTest
{
protected:
    QString Live() const { return DataFolder() + '/' + kDatabase; }
    QString Folder(const QString &name) const
    {
        const QString folder = CurrentTestFolders().Root() + '/' + name;
        QDir().mkpath(folder);
        return folder;
    }
};

} // namespace

TEST_F(DatabaseBackupTest, TheLastConnectionToCloseLeavesOneSelfContainedFile)
{
    FillNumbers(Db().Handle(), 200);
    EXPECT_TRUE(QFileInfo::exists(Live() + "-wal")) << "commits go to the write-ahead log while it is open";

    // A table of a window that is never destroyed keeps the connection until the program ends.
    std::unique_ptr<TTable> numbers = OpenTable("Numbers");
    Db().Close();
    ASSERT_TRUE(QFileInfo::exists(Live() + "-wal"));
    DbConnection::CloseAll();

    EXPECT_EQ(EntriesOf(DataFolder()), QStringList{kDatabase});
    EXPECT_EQ(CheckDatabaseFile(Live()), TDatabaseFileState::Sound);
    EXPECT_EQ(RowsIn(Live()), 200);
}

TEST_F(DatabaseBackupTest, BackupIsOneCommittedStateInAFileThatStandsAlone)
{
    FillNumbers(Db().Handle(), 2000);
    const QString copy = Folder("backup") + '/' + kDatabase;
    {
        // Rows written but not committed by the program itself are no part of the copy.
        TransactionGuard uncommitted(Db().Handle());
        ExecSql(Db().Handle(), QStringLiteral("DELETE FROM Numbers WHERE Id > 1000"));
        BackupDatabase(Live(), copy);
    }
    EXPECT_EQ(EntriesOf(QFileInfo(copy).path()), QStringList{kDatabase});
    EXPECT_EQ(CheckDatabaseFile(copy), TDatabaseFileState::Sound);
    // Bytes 18 and 19 of the header: 1 for a rollback journal, 2 for a write-ahead log.
    EXPECT_EQ(ReadBytes(copy, 18, 2), QByteArray("\x01\x01", 2));
    EXPECT_EQ(RowsIn(copy), 2000);
}

TEST_F(DatabaseBackupTest, BackupReplacesAnEarlierCopyAndWhatAPlainFileCopyLeftBesideIt)
{
    FillNumbers(Db().Handle(), 500);
    const QString folder = Folder("backup");
    const QString copy = folder + '/' + kDatabase;
    struct Case
    {
        const char *name;
        QByteArray earlier;
    };
    for (const Case &c :
         {Case{"no database", QByteArray("an earlier copy that is no database").repeated(200)},
          Case{"empty", QByteArray()}, Case{"an older database", QByteArray()}}) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "an older database")
            BackupDatabase(Live(), copy);
        else
            WriteBytes(copy, 0, c.earlier);
        for (const char *suffix : {"-journal", "-wal", "-shm"})
            WriteBytes(copy + suffix, 0, QByteArray(4096, '\x5a'));
        ExecSql(Db().Handle(), QStringLiteral("INSERT INTO Numbers (Pad) VALUES ('one more')"));

        BackupDatabase(Live(), copy);
        EXPECT_EQ(EntriesOf(folder), QStringList{kDatabase});
        EXPECT_EQ(CheckDatabaseFile(copy), TDatabaseFileState::Sound);
        EXPECT_EQ(RowsIn(copy), Number(Db().Handle(), QStringLiteral("SELECT count(*) FROM Numbers")));
        QFile::remove(copy);
    }
}

// The live file reached by another path is the live file still: by "..", through a linked folder, or
// by a hard link of its own.
TEST_F(DatabaseBackupTest, BackupOverTheLiveFileItselfIsRefusedByWhateverPathItIsReached)
{
    FillNumbers(Db().Handle(), 100);
    const QString linkedFolder = Folder("linked") + "/data";
    ASSERT_TRUE(QFile::link(DataFolder(), linkedFolder));
    const QString hardLink = Folder("hard") + '/' + kDatabase;
    ASSERT_EQ(::link(QFile::encodeName(Live()).constData(), QFile::encodeName(hardLink).constData()), 0);
    const struct
    {
        const char *name;
        QString target;
    } cases[] = {
        {"a path through ..", DataFolder() + "/../Data/" + kDatabase},
        {"a linked folder", linkedFolder + '/' + kDatabase},
        {"a hard link", hardLink},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            BackupDatabase(Live(), c.target);
            ADD_FAILURE() << "the live file was taken as its own backup";
        } catch (const EInOutError &error) {
            EXPECT_TRUE(error.Message().contains(QDir::toNativeSeparators(Live())))
                << error.Message().toStdString();
        }
        EXPECT_EQ(Number(Db().Handle(), QStringLiteral("SELECT count(*) FROM Numbers")), 100);
        EXPECT_EQ(CheckDatabaseFile(Live()), TDatabaseFileState::Sound);
    }
}

TEST_F(DatabaseBackupTest, CheckTellsASoundDatabaseFromADamagedOneAndFromOtherFiles)
{
    FillNumbers(Db().Handle(), 2000);
    const QString folder = Folder("files");
    const QString sound = folder + "/sound.sqlite";
    BackupDatabase(Live(), sound);
    const QString damaged = folder + "/damaged.sqlite";
    BackupDatabase(Live(), damaged);
    // The root page of Numbers overwritten, as a failing disk or a copy torn by a writer leaves it;
    // the schema on the first page still reads.
    const qint64 pageSize = Number(Db().Handle(), QStringLiteral("PRAGMA page_size"));
    const qint64 root =
        Number(Db().Handle(), QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Numbers'"));
    ASSERT_GT(root, 1);
    WriteBytes(damaged, (root - 1) * pageSize, QByteArray(int(pageSize), '\xa5'));
    const QString foreign = folder + "/foreign.sqlite";
    WriteBytes(foreign, 0, QByteArray("plain text, no database").repeated(300));

    const struct
    {
        QString file;
        TDatabaseFileState state;
        bool readsAsDatabase;
    } cases[] = {
        {sound, TDatabaseFileState::Sound, true},
        {damaged, TDatabaseFileState::Damaged, true},
        {foreign, TDatabaseFileState::NotADatabase, false},
        {folder + "/missing.sqlite", TDatabaseFileState::NotADatabase, false},
        {folder, TDatabaseFileState::NotADatabase, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        EXPECT_EQ(CheckDatabaseFile(c.file), c.state);
        EXPECT_EQ(ReadsAsDatabase(c.file), c.readsAsDatabase);
    }
    EXPECT_FALSE(QFileInfo::exists(folder + "/missing.sqlite")) << "checking creates nothing";
}

// The disk of the backup fills up as the copy is written (a file there may grow no further than a
// few pages): the copy fails with the reason, a new target is not left behind to pass for a backup,
// and an earlier copy keeps what it held.
TEST_F(DatabaseBackupTest, ACopyThatFailsLeavesNoNewFileAndAnEarlierCopyAsItWas)
{
    FillNumbers(Db().Handle(), 2000);
    const QString folder = Folder("backup");
    const QString earlier = folder + "/earlier.sqlite";
    BackupDatabase(Live(), earlier);
    ExecSql(Db().Handle(),
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                           "INSERT INTO Numbers (Pad) SELECT hex(randomblob(100)) FROM n"));
    for (const QString &target : {folder + "/new.sqlite", earlier}) {
        SCOPED_TRACE(target.toStdString());
        try {
            const FileSizeLimit fullDisk(64 * 1024);
            BackupDatabase(Live(), target);
            FAIL() << "the copy went through on a full disk";
        } catch (const EInOutError &error) {
            EXPECT_TRUE(
                error.Message().startsWith("Δεν είναι δυνατή η δημιουργία του αντιγράφου της βάσης:\n"))
                << error.Message().toStdString();
            // A file too large for its limit fails its write as a failing disk does.
            EXPECT_TRUE(error.Message().contains("η εγγραφή του αρχείου")) << error.Message().toStdString();
        }
        EXPECT_EQ(EntriesOf(folder), QStringList{"earlier.sqlite"});
        EXPECT_EQ(CheckDatabaseFile(earlier), TDatabaseFileState::Sound);
        EXPECT_EQ(RowsIn(earlier), 2000);
    }
}

// Asked to end while the pages go over, the program stops the copy as a failed one: what it began
// goes and an earlier copy stays as it was; a stopped restore leaves the live data as it was.
TEST_F(DatabaseBackupTest, TheProgramsEndStopsACopyAndLeavesEveryFileAsItWas)
{
    FillNumbers(Db().Handle(), 2000);
    const QString folder = Folder("backup");
    const QString earlier = folder + "/earlier.sqlite";
    BackupDatabase(Live(), earlier);
    ExecSql(Db().Handle(), QStringLiteral("DELETE FROM Numbers WHERE Id > 1000"));
    struct EndAsked
    {
        EndAsked() { NoteEndRequest(); }
        ~EndAsked() { ForgetEndRequest(); }
    };
    const EndAsked asked;
    for (const QString &target : {folder + "/new.sqlite", earlier}) {
        SCOPED_TRACE(target.toStdString());
        try {
            BackupDatabase(Live(), target);
            FAIL() << "the copy went on";
        } catch (const EInOutError &error) {
            EXPECT_TRUE(error.Message().endsWith("η εργασία διακόπηκε")) << error.Message().toStdString();
        }
    }
    EXPECT_EQ(EntriesOf(folder), QStringList{"earlier.sqlite"});
    EXPECT_EQ(RowsIn(earlier), 2000);
    EXPECT_THROW(RestoreDatabase(earlier, Live()), EInOutError);
    EXPECT_EQ(Number(Db().Handle(), QStringLiteral("SELECT count(*) FROM Numbers")), 1000);
}

// The check of a large copy, which reads it whole, takes longer than the copy itself: asked to end
// while it runs, the program stops it as it stops the copy, and the copy goes.
TEST_F(DatabaseBackupTest, TheProgramsEndStopsTheCheckOfACopy)
{
    FillNumbers(Db().Handle(), 30000);
    const QString folder = Folder("backup");
    const QString copy = folder + '/' + kDatabase;
    const qint64 bytes = Number(Db().Handle(), QStringLiteral("SELECT page_count * page_size FROM "
                                                              "pragma_page_count(), pragma_page_size()"));
    // The request comes as soon as every page has gone over, which is when the check begins.
    std::atomic<bool> copying = true;
    std::thread asking([&] {
        while (copying && QFileInfo(copy).size() < bytes)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        NoteEndRequest();
    });
    QString stopped;
    try {
        BackupDatabase(Live(), copy);
    } catch (const EInOutError &error) {
        stopped = error.Message();
    }
    copying = false;
    asking.join();
    ForgetEndRequest();
    EXPECT_TRUE(stopped.endsWith("η εργασία διακόπηκε")) << stopped.toStdString();
    EXPECT_EQ(EntriesOf(folder), QStringList());
}

// The restore reads a chosen backup through before it writes anything, which takes a while for a
// large one: asked to end meanwhile, the program stops the reading, and the file is neither sound
// nor damaged as far as it knows.
TEST_F(DatabaseBackupTest, TheProgramsEndStopsTheInspectionOfABackup)
{
    FillNumbers(Db().Handle(), 30000);
    const QString backup = Folder("backup") + '/' + kDatabase;
    BackupDatabase(Live(), backup);
    for (const TIntegrityCheck check : {TIntegrityCheck::Quick, TIntegrityCheck::Full}) {
        NoteEndRequest();
        const TDatabaseFileState asked = InspectDatabaseFile(backup, check).State;
        ForgetEndRequest();
        EXPECT_EQ(asked, TDatabaseFileState::Interrupted);
        EXPECT_EQ(InspectDatabaseFile(backup, check).State, TDatabaseFileState::Sound);
    }
}

TEST_F(DatabaseBackupTest, InspectionReadsTheFileAloneAndTellsWhatItHolds)
{
    FillNumbers(Db().Handle(), 200);
    const QString folder = Folder("files");
    const QString sound = folder + "/sound.sqlite";
    BackupDatabase(Live(), sound);
    const QString empty = folder + "/empty.sqlite";
    WriteBytes(empty, 0, QByteArray());
    // Closed in write-ahead-log mode by another tool: its header names a log that is not there.
    const QString logMode = folder + "/log mode.sqlite";
    BackupDatabase(Live(), logMode);
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(logMode).constData(), &db), SQLITE_OK);
        ExecSql(db, QStringLiteral("PRAGMA journal_mode = WAL"));
        sqlite3_close(db);
    }
    ASSERT_EQ(ReadBytes(logMode, 18, 2), QByteArray("\x02\x02", 2));
    const QString foreignOrder = folder + "/foreign order.sqlite";
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(foreignOrder).constData(), &db), SQLITE_OK);
        sqlite3_create_collation(db, "FOREIGN_CI", SQLITE_UTF8, nullptr,
                                 [](void *, int, const void *, int, const void *) { return 0; });
        ExecSql(db,
                QStringLiteral("CREATE TABLE Names (Name TEXT); CREATE INDEX ByName ON Names (Name COLLATE "
                               "FOREIGN_CI)"));
        sqlite3_close(db);
    }
    // A journal beside a file belongs to whatever wrote it then; the inspection neither plays it
    // back nor removes it.
    WriteBytes(sound + "-journal", 0, QByteArray(4096, '\x5a'));

    const struct
    {
        QString file;
        TDatabaseFileState state;
        QStringList tables;
        QString collation;
    } cases[] = {
        {sound, TDatabaseFileState::Sound, {"Numbers"}, {}},
        {empty, TDatabaseFileState::Empty, {}, {}},
        {logMode, TDatabaseFileState::Sound, {"Numbers"}, {}},
        {foreignOrder, TDatabaseFileState::UnknownCollation, {"Names"}, "FOREIGN_CI"},
    };
    const QStringList entries = EntriesOf(folder);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        for (const TIntegrityCheck check : {TIntegrityCheck::Quick, TIntegrityCheck::Full}) {
            const TDatabaseFileReport report = InspectDatabaseFile(c.file, check);
            EXPECT_EQ(report.State, c.state);
            EXPECT_EQ(report.Tables, c.tables);
            EXPECT_EQ(report.Collation, c.collation);
        }
    }
    EXPECT_EQ(EntriesOf(folder), entries) << "the inspection makes and removes nothing";
    EXPECT_FALSE(ReadsAsDatabase(empty)) << "a file without bytes is no database yet";
}

// What another tool added to the live database stays out of the copy, which keeps every row; the
// live database keeps it as it was.
TEST_F(DatabaseBackupTest, TheCopyLeavesOutWhatAnotherToolAddedToTheProgramsTables)
{
    const TTableDef numbers{
        "Numbers",
        {{"Id", TFieldType::ftAutoInc, 0, false}, {"Pad", TFieldType::ftString, 0, false}},
        {{"", "Id", ixPrimary}, {"PadInd", "Pad", ixCaseInsensitive}}};
    Db().CreateTable(numbers);
    ExecSql(Db().Handle(),
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                           "INSERT INTO Numbers (Pad) SELECT hex(randomblob(20)) FROM n;"
                           "CREATE UNIQUE INDEX OnePad ON Numbers (Pad);"
                           "CREATE TRIGGER KeepOne AFTER INSERT ON Numbers BEGIN "
                           "DELETE FROM Numbers WHERE rowid <> new.rowid; END"));
    const QString copy = Folder("backup") + '/' + kDatabase;

    const TForeignSchema left = BackupDatabase(Live(), copy, {numbers});
    EXPECT_EQ(left.TriggersAndViews, QList<TSchemaObject>({{TSchemaObject::Trigger, "KeepOne", "Numbers"}}));
    EXPECT_EQ(left.Differences,
              QList<TTableDifference>({{TTableDifference::UniqueIndex, "Numbers", {}, "OnePad"}}));
    EXPECT_EQ(EntriesOf(QFileInfo(copy).path()), QStringList{kDatabase});
    const TDatabaseFileReport report = InspectDatabaseFile(copy, TIntegrityCheck::Full, {numbers});
    EXPECT_EQ(report.State, TDatabaseFileState::Sound);
    EXPECT_EQ(report.TriggersAndViews, QList<TSchemaObject>());
    EXPECT_EQ(report.TableDifferences, QList<TTableDifference>());
    EXPECT_EQ(RowsIn(copy), 300);
    EXPECT_EQ(TriggersAndViews(Db().Handle()), left.TriggersAndViews);
    EXPECT_EQ(TableDifferences(Db().Handle(), {numbers}), left.Differences);
}
