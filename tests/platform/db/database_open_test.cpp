// The first opening of a database file reads it before it writes anything to it: a damaged file,
// or one the caller refuses, is left exactly as it was found; a file whose folder takes no writes
// (a read-only medium) opens for reading alone whenever all its data lies in the file.

#include "platform/db/database.h"
#include "platform/db/db_errors.h"
#include "platform/db/sqlite_statement.h"
#include "support/file_faults.h"
#include "support/qstring_printer.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>

#include <optional>
#include <ostream>

namespace {

const QString kDatabase = QStringLiteral("tavrolin.sqlite");
constexpr int kRows = 2000;

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList EntriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// A raw connection of the test's own, outside the engine, so that the engine meets the file as a
// program that starts meets it.
class RawFile
{
public:
    explicit RawFile(const QString &file)
    {
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr);
    }
    ~RawFile() { sqlite3_close_v2(db_); }
    RawFile(const RawFile &) = delete;
    RawFile &operator=(const RawFile &) = delete;
    void Exec(const char *sql) { ExecSql(db_, QString::fromUtf8(sql)); }
    qint64 Number(const char *sql)
    {
        SqliteStatement statement(db_, QString::fromUtf8(sql));
        return statement.Step() ? statement.Int64(0) : -1;
    }
    // Closing leaves the log and its index beside the file, as a program that ended abruptly does.
    void KeepLogOnClose() { sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

private:
    sqlite3 *db_ = nullptr;
};

// Numbers(Id, Pad) with kRows rows over many pages, in the journal mode given.
void MakeDatabase(const QString &file, const char *journalMode)
{
    RawFile raw(file);
    raw.Exec(
        QStringLiteral("PRAGMA journal_mode = %1").arg(QString::fromUtf8(journalMode)).toUtf8().constData());
    raw.Exec("CREATE TABLE Numbers (Id INTEGER PRIMARY KEY, Pad TEXT);"
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
             "INSERT INTO Numbers SELECT i, hex(randomblob(100)) FROM n");
}

qint64 RowsThrough(DbConnection &connection)
{
    SqliteStatement count(connection.Handle(), QStringLiteral("SELECT count(*) FROM Numbers"));
    return count.Step() ? count.Int64(0) : -1;
}

// --- how a file is left in its folder ---

// Closed in rollback-journal mode, as the program closes it.
void ClosedWithJournal(const QString &file)
{
    MakeDatabase(file, "DELETE");
}

// Closed in write-ahead-log mode: the last connection copied its log into the file and removed it,
// but the header still names the log, as other tools leave a file.
void ClosedInLogMode(const QString &file)
{
    MakeDatabase(file, "WAL");
}

// Left open in write-ahead-log mode: the last rows lie in the log beside the file.
void LeftWithItsLog(const QString &file)
{
    MakeDatabase(file, "WAL");
    RawFile raw(file);
    raw.Exec("DELETE FROM Numbers WHERE Id > 1000;"
             "WITH RECURSIVE n(i) AS (SELECT 1001 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
             "INSERT INTO Numbers SELECT i, 'in the log' FROM n");
    raw.KeepLogOnClose();
}

struct TLeftFile
{
    const char *name;
    void (*make)(const QString &file);
};

void PrintTo(const TLeftFile &left, std::ostream *out)
{
    *out << left.name;
}

const TLeftFile kLeftFiles[] = {
    {"ClosedWithJournal", ClosedWithJournal},
    {"ClosedInLogMode", ClosedInLogMode},
    {"LeftWithItsLog", LeftWithItsLog},
};

// Whether the file opens through the engine for reading alone, all its rows there, on a real
// read-only mount of its folder, made in a child process of its own mount namespace; nullopt where
// the system lets no test mount (a container without the right to).
std::optional<bool> OpensReadOnlyOnAReadOnlyMount(const QString &folder, const QString &file)
{
    const QByteArray path = QFile::encodeName(folder);
    const pid_t child = fork();
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0 ||
            mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            _exit(77);
        try {
            const std::shared_ptr<DbConnection> connection = DbConnection::Acquire(file);
            _exit(connection->IsReadOnly() && RowsThrough(*connection) == kRows ? 0 : 1);
        } catch (...) {
            _exit(2);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 77)
        return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

class DatabaseOpenTest : public testing::Test
{
protected:
    void TearDown() override
    {
        DbConnection::CloseAll();
        QFile::setPermissions(Folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    static QString Folder()
    {
        const QString folder = CurrentTestFolders().Root() + QStringLiteral("/files");
        QDir().mkpath(folder);
        return folder;
    }
    static QString File() { return Folder() + '/' + kDatabase; }
};

class ReadOnlyFolderTest : public DatabaseOpenTest, public testing::WithParamInterface<TLeftFile>
{
};

} // namespace

TEST_F(DatabaseOpenTest, ADamagedFileIsRefusedBeforeAnythingIsWrittenToIt)
{
    ClosedWithJournal(File());
    qint64 pageSize = 0;
    qint64 root = 0;
    {
        RawFile raw(File());
        pageSize = raw.Number("PRAGMA page_size");
        root = raw.Number("SELECT rootpage FROM sqlite_schema WHERE name = 'Numbers'");
    }
    // A page in the middle of the table overwritten, as a failing disk leaves it; the schema on
    // the first page still reads.
    QFile file(File());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek((root + 20) * pageSize));
    file.write(QByteArray(int(pageSize), '\xa5'));
    file.close();
    const QByteArray before = ReadAll(File());

    try {
        DbConnection::Acquire(File());
        FAIL() << "a damaged file opened";
    } catch (const EDBEngineError &error) {
        EXPECT_EQ(error.ErrorCode(), SQLITE_CORRUPT);
        EXPECT_TRUE(error.Message().startsWith("Το αρχείο της βάσης δεδομένων είναι κατεστραμμένο"))
            << error.Message().toStdString();
        EXPECT_TRUE(error.Message().contains(File())) << error.Message().toStdString();
    }
    EXPECT_EQ(ReadAll(File()), before) << "the header names the same journal mode as before";
    EXPECT_EQ(EntriesOf(Folder()), QStringList{kDatabase});
}

TEST_F(DatabaseOpenTest, AFileTheCallerRefusesIsLeftAsItWasFound)
{
    for (const TLeftFile &left : kLeftFiles) {
        SCOPED_TRACE(left.name);
        QDir(Folder()).removeRecursively();
        left.make(File());
        const QStringList entries = EntriesOf(Folder());
        const QByteArray file = ReadAll(File());
        const QByteArray log = ReadAll(File() + "-wal");
        int looked = 0;
        EXPECT_THROW(DbConnection::Acquire(File(),
                                           [&looked](DbConnection &connection) {
                                               ++looked;
                                               EXPECT_EQ(RowsThrough(connection), kRows);
                                               throw EDatabaseError(QStringLiteral("not ours"));
                                           }),
                     EDatabaseError);
        EXPECT_EQ(looked, 1);
        EXPECT_EQ(EntriesOf(Folder()), entries);
        EXPECT_EQ(ReadAll(File()), file);
        EXPECT_EQ(ReadAll(File() + "-wal"), log) << "the log is not copied into the file";
    }
}

TEST_F(DatabaseOpenTest, ASoundFileTheCallerAcceptsIsSwitchedToTheLogAfterTheCheck)
{
    ClosedWithJournal(File());
    bool inRollbackModeWhenLooked = false;
    const std::shared_ptr<DbConnection> connection =
        DbConnection::Acquire(File(), [&inRollbackModeWhenLooked](DbConnection &opened) {
            SqliteStatement mode(opened.Handle(), QStringLiteral("PRAGMA journal_mode"));
            inRollbackModeWhenLooked = mode.Step() && mode.Text(0) == "delete";
        });
    EXPECT_TRUE(inRollbackModeWhenLooked);
    SqliteStatement mode(connection->Handle(), QStringLiteral("PRAGMA journal_mode"));
    ASSERT_TRUE(mode.Step());
    EXPECT_EQ(mode.Text(0), "wal");
    EXPECT_FALSE(connection->IsReadOnly());
    EXPECT_EQ(RowsThrough(*connection), kRows);
}

// The folder and the file take no writes for this thread, as on a read-only medium.
TEST_P(ReadOnlyFolderTest, TheFileOpensForReadingWithAllItsRows)
{
    GetParam().make(File());
    const QStringList entries = EntriesOf(Folder());
    const QByteArray bytes = ReadAll(File());
    for (const QString &entry : entries)
        ASSERT_TRUE(QFile::setPermissions(Folder() + '/' + entry, QFile::ReadOwner | QFile::ReadGroup));
    ASSERT_TRUE(QFile::setPermissions(Folder(), QFile::ReadOwner | QFile::ExeOwner));
    {
        const ObeyFilePermissions obey;
        ASSERT_FALSE(QFile(Folder() + "/new").open(QIODevice::WriteOnly)) << "the folder must take no writes";
        const std::shared_ptr<DbConnection> connection = DbConnection::Acquire(File());
        EXPECT_TRUE(connection->IsReadOnly());
        EXPECT_EQ(RowsThrough(*connection), kRows);
        DbConnection::CloseAll();
    }
    EXPECT_EQ(EntriesOf(Folder()), entries);
    EXPECT_EQ(ReadAll(File()), bytes);
}

TEST_P(ReadOnlyFolderTest, TheFileOpensForReadingOnAReadOnlyMount)
{
    GetParam().make(File());
    const std::optional<bool> opened = OpensReadOnlyOnAReadOnlyMount(Folder(), File());
    if (!opened)
        GTEST_SKIP() << "this system lets no test mount a folder";
    EXPECT_TRUE(*opened);
}

INSTANTIATE_TEST_SUITE_P(LeftFiles, ReadOnlyFolderTest, testing::ValuesIn(kLeftFiles),
                         [](const testing::TestParamInfo<TLeftFile> &info) { return info.param.name; });

// A log beside a file in log mode whose folder takes no writes, without the index SQLite would
// make beside it: a log of no bytes holds nothing and the file opens as it stands; a log with
// commits cannot be read there, and the refusal says so.
TEST_F(DatabaseOpenTest, ALogWithoutItsIndexOnAReadOnlyFolder)
{
    struct Case
    {
        const char *name;
        void (*make)(const QString &file);
        bool opens;
    };
    const Case cases[] = {
        {"EmptyLog",
         [](const QString &file) {
             ClosedInLogMode(file);
             QFile(file + "-wal").open(QIODevice::WriteOnly);
         },
         true},
        {"LogWithCommits",
         [](const QString &file) {
             LeftWithItsLog(file);
             QFile::remove(file + "-shm");
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::setPermissions(Folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(Folder()).removeRecursively();
        c.make(File());
        const QStringList entries = EntriesOf(Folder());
        ASSERT_EQ(entries, QStringList({kDatabase, kDatabase + "-wal"}));
        const QByteArray bytes = ReadAll(File());
        ASSERT_TRUE(QFile::setPermissions(Folder(), QFile::ReadOwner | QFile::ExeOwner));
        {
            const ObeyFilePermissions obey;
            try {
                const std::shared_ptr<DbConnection> connection = DbConnection::Acquire(File());
                EXPECT_TRUE(c.opens);
                EXPECT_TRUE(connection->IsReadOnly());
                EXPECT_EQ(RowsThrough(*connection), kRows);
            } catch (const EDBEngineError &error) {
                EXPECT_FALSE(c.opens) << error.Message().toStdString();
                EXPECT_TRUE(error.Message().startsWith(
                    "Η βάση δεδομένων δεν ανοίγει: δίπλα στο αρχείο της βρίσκεται το αρχείο καταγραφής " +
                    File() +
                    "-wal με αλλαγές που δεν έχουν γραφτεί ακόμη στο αρχείο της βάσης, χωρίς το "
                    "ευρετήριό του (" +
                    kDatabase + "-shm)"))
                    << error.Message().toStdString();
                EXPECT_TRUE(error.Message().contains("μέσο μόνο για ανάγνωση"))
                    << error.Message().toStdString();
            }
            DbConnection::CloseAll();
        }
        EXPECT_EQ(EntriesOf(Folder()), entries);
        EXPECT_EQ(ReadAll(File()), bytes);
    }
}
