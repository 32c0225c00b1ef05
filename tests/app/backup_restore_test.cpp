#include "main_window_fixture.h"
#include "support/another_tool.h"
#include "support/file_faults.h"
#include "support/qstring_printer.h"

#include "data/schema_tables.h"
#include "platform/core/paths.h"
#include "platform/db/database.h"
#include "platform/db/database_backup.h"
#include "platform/db/field.h"
#include "platform/db/greek_collation.h"
#include "platform/db/sqlite_statement.h"
#include "platform/db/table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cstring>
#include <functional>

#include <sqlite3.h>

#include <memory>
#include <ostream>

using namespace tav::app;

namespace {

const QString kDatabase = QStringLiteral("tavrolin.sqlite");

QStringList SeasonsOf(TTable &table)
{
    if (!table.Active())
        table.Open();
    table.Refresh();
    QStringList seasons;
    for (table.First(); !table.Eof(); table.Next())
        seasons.append(table.FieldByName("Periodos").AsString());
    seasons.sort();
    return seasons;
}

QStringList Seasons()
{
    return SeasonsOf(TavrolinDM().Periodos);
}

void AddSeason(const QString &season)
{
    TTable &periodos = TavrolinDM().Periodos;
    if (!periodos.Active())
        periodos.Open();
    periodos.Append();
    periodos.FieldByName("Periodos").SetAsString(season);
    periodos.Post();
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList EntriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// The files of the data folder, less the write-ahead log and its index that belong to the
// program's open connection (they go when it closes).
QStringList DataFiles(const QString &folder)
{
    QStringList files = EntriesOf(folder);
    files.removeIf(
        [](const QString &name) { return name == kDatabase + "-wal" || name == kDatabase + "-shm"; });
    return files;
}

// A number the data module's database answers.
qint64 LiveNumber(const char *sql)
{
    SqliteStatement statement(TavrolinDM().TavrolinDb.Handle(), QString::fromUtf8(sql));
    return statement.Step() ? statement.Int64(0) : -1;
}

void OverwriteBytes(const QString &path, qint64 offset, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(offset));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Stress(Id, Value, Pad): rows 0..20,000 for the second program to change (some megabytes, so
// that copying the file takes a while).
void CreateStressTable()
{
    ExecSql(TavrolinDM().TavrolinDb.Handle(),
            QStringLiteral("CREATE TABLE Stress (Id INTEGER PRIMARY KEY, Value INTEGER NOT NULL, Pad TEXT);"
                           "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                           "INSERT INTO Stress SELECT i, 0, hex(randomblob(100)) FROM n"));
}

// Row 0 of Stress and the sum of the other rows in a backup; the second program keeps them equal
// in every state it commits.
std::pair<qint64, qint64> StressTotals(const QString &file)
{
    const std::shared_ptr<DbConnection> connection = DbConnection::Acquire(file);
    SqliteStatement totals(connection->Handle(),
                           QStringLiteral("SELECT (SELECT Value FROM Stress WHERE Id = 0), "
                                          "(SELECT sum(Value) FROM Stress WHERE Id > 0)"));
    if (!totals.Step())
        return {-1, -2};
    return {qint64(totals.Int64(0)), qint64(totals.Int64(1))};
}

// The seasons of a database file that the program has not opened, such as a backup.
QStringList SeasonsInFile(const QString &file)
{
    const std::shared_ptr<DbConnection> connection = DbConnection::Acquire(file);
    SqliteStatement seasons(connection->Handle(), QStringLiteral("SELECT Periodos FROM Periodos ORDER BY 1"));
    QStringList result;
    while (seasons.Step())
        result.append(seasons.Text(0));
    return result;
}

// What restores that never finished leave in the data folder: a staging folder without its lock
// (the program ended before it took it), and one whose lock names a process that no longer runs.
void LeaveInterruptedRestores(const QString &dataFolder)
{
    for (const char *staging : {".restore-AbC123", ".restore-dEf456"}) {
        QDir().mkpath(dataFolder + '/' + staging);
        WriteFile(dataFolder + '/' + staging + "/tavrolin.sqlite", QByteArray(65536, '\x01'));
        WriteFile(dataFolder + '/' + staging + "/notes.txt", "half copied");
    }
    WriteFile(dataFolder + "/.restore-dEf456.lock", "2147483647\ntavrolin\n\n");
}

// Changes a database file through a connection of another tool, outside the engine.
void ChangeFile(const QString &file, const std::function<void(sqlite3 *)> &change)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
    // Another program's own ordering, which the program lacks.
    sqlite3_create_collation(db, "FOREIGN_CI", SQLITE_UTF8, nullptr,
                             [](void *, int leftSize, const void *left, int rightSize, const void *right) {
                                 const int common = std::min(leftSize, rightSize);
                                 const int order = std::memcmp(left, right, size_t(common));
                                 return order != 0 ? order : leftSize - rightSize;
                             });
    // And the program's, which its indexes need.
    RegisterGreekCollation(db);
    change(db);
    sqlite3_close(db);
}

// Runs statements on a database file through a connection of the test's own, outside the engine.
void ExecOnFile(const QString &file, const char *sql)
{
    ChangeFile(file, [sql](sqlite3 *db) { ExecSql(db, QString::fromUtf8(sql)); });
}

// Another tool's column on the matches that replaces rows on every write that leaves it to its
// default, as an import's writes do.
const char kReplacingColumn[] = "z INTEGER DEFAULT 1 UNIQUE ON CONFLICT REPLACE";

// A match written as the results import writes one, naming only the columns it fills.
void ImportMatch(int home)
{
    ExecSql(TavrolinDM().TavrolinDb.Handle(),
            QStringLiteral("INSERT INTO Agvnes (DiorgNo, Agvnistikh, Ghpedoyxos, Filojenoymenh, \"Date\") "
                           "VALUES (1, 1, %1, %2, '2004-09-12')")
                .arg(home)
                .arg(home + 1));
}

// Every row of every table of the program in the data module's database, by table.
QMap<QString, QList<QVariantList>> ProgramData()
{
    TavrolinDM().TavrolinDb.Open();
    QMap<QString, QList<QVariantList>> rows;
    for (const TTableDef &def : tav::data::TavrolinTableDefs()) {
        SqliteStatement read(
            TavrolinDM().TavrolinDb.Handle(),
            QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QuoteIdentifier(def.Name)));
        rows.insert(def.Name, read.AllRows());
    }
    return rows;
}

const char kLeftOutOfBackup[] =
    "Η αντιγραφή των αρχείων της βάσης στον φάκελο %1 ολοκληρώθηκε χωρίς τα στοιχεία που δεν δημιουργεί το "
    "πρόγραμμα: %2.\nΌλα τα δεδομένα των πινάκων αντιγράφηκαν. Τα στοιχεία αυτά μένουν μόνο στην τρέχουσα "
    "βάση, και η επαναφορά από αυτό το αντίγραφο τα αφαιρεί.";

// The seasons of a database file read alone, as it lies, without the log beside it.
QStringList SeasonsInFileAlone(const QString &file)
{
    sqlite3 *db = nullptr;
    const QByteArray uri = QUrl::fromLocalFile(file).toEncoded() + "?immutable=1";
    QStringList result;
    if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        SqliteStatement seasons(db, QStringLiteral("SELECT Periodos FROM Periodos ORDER BY 1"));
        while (seasons.Step())
            result.append(seasons.Text(0));
    }
    sqlite3_close(db);
    return result;
}

// Copies every file of the folder, one by one, as a file manager copies a folder.
void CopyFolderByHand(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    for (const QString &name : EntriesOf(from))
        ASSERT_TRUE(QFile::copy(from + '/' + name, to + '/' + name)) << name.toStdString();
}

// The bytes of every file of a folder, by name.
QMap<QString, QByteArray> FolderBytes(const QString &folder)
{
    QMap<QString, QByteArray> bytes;
    for (const QString &name : EntriesOf(folder)) {
        QFile file(folder + '/' + name);
        if (file.open(QIODevice::ReadOnly))
            bytes.insert(name, file.readAll());
    }
    return bytes;
}

QStringList RestoreLeftovers(const QString &dataFolder)
{
    return EntriesOf(dataFolder).filter(QRegularExpression("^\\.restore-"));
}

} // namespace

TEST(BackupFolderTest, ProposalAlternatesWithTheParityOfTheDay)
{
    struct Case
    {
        QDate day;
        const char *folder;
    };
    for (const Case &c : {Case{QDate(2024, 3, 1), "Backup/Mones"}, Case{QDate(2024, 3, 31), "Backup/Mones"},
                          Case{QDate(2024, 3, 30), "Backup/Zuges"}, Case{QDate(2024, 2, 2), "Backup/Zuges"},
                          Case{QDate(2023, 12, 15), "Backup/Mones"}}) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(ProposedBackupFolder(c.day), JoinPath(ProgramFolder(), QString::fromUtf8(c.folder)));
    }
}

class BackupRestoreTest : public MainWindowTest
{
protected:
    QString Folder(const QString &name) const { return CurrentTestFolders().Root() + '/' + name; }

    // Writes a backup of the data as it is now into the folder.
    void BackUpTo(const QString &folder)
    {
        AnswerFolder(folder);
        main->Item("Backup1")->trigger();
        ASSERT_TRUE(FolderHoldsDatabase(folder, kDatabase));
    }

    // The program's database opened again, as after a restart: another tool changed it meanwhile.
    static void ReopenDatabase()
    {
        CloseSharedDatasets();
        TavrolinDM().TavrolinDb.Open();
    }

    void RestoreFrom(const QString &folder)
    {
        AnswerFolder(folder);
        messages.QueueAnswer(mrYes);
        main->Item("N37")->trigger();
    }

    // What a restore that is refused leaves as it was: the data folder's entries and the bytes of
    // its database, read with the datasets closed.
    struct TDataFolderState
    {
        QStringList entries;
        QByteArray database;
    };
    static TDataFolderState DataFolderState()
    {
        QFile live(DataPath() + '/' + kDatabase);
        EXPECT_TRUE(live.open(QIODevice::ReadOnly));
        return {EntriesOf(DataPath()), live.readAll()};
    }
    static void ExpectDataFolderAsItWas(const TDataFolderState &before)
    {
        const TDataFolderState now = DataFolderState();
        EXPECT_EQ(now.entries, before.entries);
        EXPECT_EQ(now.database, before.database);
    }
};

TEST_F(BackupRestoreTest, BackupProposesTheFolderOfTheDayAndCreatesIt)
{
    AddSeason("2002-03");
    const QString proposed = ProposedBackupFolder(QDate::currentDate());
    ASSERT_FALSE(QFileInfo::exists(proposed));
    AnswerFolder(proposed);
    EXPECT_TRUE(BackupDataFolder(main.get()));
    EXPECT_EQ(chooserStarts, QStringList{proposed});
    EXPECT_TRUE(FolderHoldsDatabase(proposed, kDatabase));
    for (TDataSet *dataSet : SharedDatasets())
        EXPECT_FALSE(dataSet->Active());
    EXPECT_EQ(messages.Count(), 0);
}

// A folder that holds an earlier backup is replaced only when the user agrees; "No" keeps it whole.
TEST_F(BackupRestoreTest, BackupAsksBeforeItReplacesAnEarlierBackup)
{
    AddSeason("2002-03");
    const QString backup = Folder("backup");
    BackUpTo(backup);
    ASSERT_EQ(messages.Count(), 0);
    WriteFile(DataPath() + "/notes.txt", "kept beside the data");
    AddSeason("2003-04");

    AnswerFolder(backup);
    messages.QueueAnswer(mrNo);
    EXPECT_FALSE(BackupDataFolder(main.get()));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().text, "Ο φάκελος " + QDir::toNativeSeparators(backup) +
                                        " περιέχει ήδη αρχεία της βάσης:\n" + kDatabase +
                                        "\nΝα αντικατασταθούν;");
    EXPECT_EQ(messages.Last().buttons, QList<TMsgDlgBtn>({mbYes, mbNo}));
    EXPECT_EQ(EntriesOf(backup), QStringList{kDatabase});
    EXPECT_EQ(SeasonsInFile(backup + '/' + kDatabase), QStringList{"2002-03"});

    AnswerFolder(backup);
    messages.QueueAnswer(mrYes);
    EXPECT_TRUE(BackupDataFolder(main.get()));
    EXPECT_EQ(messages.Count(), 2);
    EXPECT_EQ(EntriesOf(backup), QStringList({"notes.txt", kDatabase}));
    EXPECT_EQ(SeasonsInFile(backup + '/' + kDatabase), QStringList({"2002-03", "2003-04"}));
}

TEST_F(BackupRestoreTest, RestoreBringsBackTheDataOfTheBackupAndDropsLaterData)
{
    AddSeason("2002-03");
    const QString backup = Folder("backup one");
    BackUpTo(backup);
    AddSeason("2003-04");
    ASSERT_EQ(Seasons(), QStringList({"2002-03", "2003-04"}));

    RestoreFrom(backup);
    for (TDataSet *dataSet : SharedDatasets())
        EXPECT_FALSE(dataSet->Active()) << "the restore leaves the datasets closed";
    // Whether to restore, and, as for a backup, whether to replace the files the data folder holds.
    EXPECT_EQ(messages.Texts(), QStringList({QStringLiteral("Να γίνει η επαναφορά των αρχείων της βάσης;"),
                                             "Ο φάκελος " + DataPath() + " περιέχει ήδη αρχεία της βάσης:\n" +
                                                 kDatabase + "\nΝα αντικατασταθούν;"}));
    for (const MessageRequest &question : messages.Calls()) {
        EXPECT_EQ(question.icon, mtConfirmation);
        EXPECT_EQ(question.buttons, QList<TMsgDlgBtn>({mbYes, mbNo}));
    }
    EXPECT_EQ(chooserStarts.last(), ProgramFolder());

    EXPECT_EQ(Seasons(), QStringList({"2002-03"}));
    EXPECT_EQ(DataFiles(DataPath()), QStringList{kDatabase}) << "no staging folder or journal is left";

    // The restored data is the program's data again: it takes new records.
    AddSeason("2004-05");
    EXPECT_EQ(Seasons(), QStringList({"2002-03", "2004-05"}));
}

TEST_F(BackupRestoreTest, RestoreReachesAConnectionThatStayedOpen)
{
    AddSeason("2002-03");
    const QString backup = Folder("backup");
    BackUpTo(backup);
    AddSeason("2003-04");

    // Another window's table on the same database, open across the restore.
    TDatabase other;
    other.SetAliasName("Tavrolin");
    other.SetDatabaseName("OtherWindow");
    TTable table;
    table.SetDatabase(&other);
    table.SetTableName("Periodos.db");
    ASSERT_EQ(SeasonsOf(table), QStringList({"2002-03", "2003-04"}));

    RestoreFrom(backup);
    EXPECT_EQ(SeasonsOf(table), QStringList({"2002-03"}));
    EXPECT_EQ(Seasons(), QStringList({"2002-03"}));
}

TEST_F(BackupRestoreTest, RestoreOfAFolderWithoutDatabaseIsRefused)
{
    AddSeason("2002-03");
    const QString empty = Folder("empty");
    QDir().mkpath(empty);
    const QString notDatabase = Folder("not a database");
    QDir().mkpath(notDatabase);
    WriteFile(notDatabase + '/' + kDatabase, QByteArray("these bytes are no database at all").repeated(64));
    const QString missing = Folder("missing");

    for (const QString &folder : {empty, notDatabase, missing}) {
        SCOPED_TRACE(folder.toStdString());
        messages.Clear();
        RestoreFrom(folder);
        ASSERT_EQ(messages.Count(), 2);
        EXPECT_EQ(messages.Last().icon, mtWarning);
        EXPECT_TRUE(messages.Last().text.contains(folder));
        EXPECT_TRUE(messages.Last().text.contains("δεν περιέχει αρχεία της βάσης"));
        EXPECT_EQ(Seasons(), QStringList({"2002-03"}));
        EXPECT_EQ(DataFiles(DataPath()), QStringList{kDatabase});
    }
    EXPECT_FALSE(QFileInfo::exists(missing)) << "a refused restore creates no folder";
}

TEST_F(BackupRestoreTest, RestoreAnsweredNoOnlyClosesTheDatasets)
{
    OpenSharedDatasets();
    AnswerFolder(Folder("never asked"));
    messages.QueueAnswer(mrNo);
    EXPECT_FALSE(RestoreDataFolder(main.get()));
    EXPECT_TRUE(chooserStarts.isEmpty());
    for (TDataSet *dataSet : SharedDatasets())
        EXPECT_FALSE(dataSet->Active());
}

TEST_F(BackupRestoreTest, RestoreWhoseCopyFailsLeavesTheDataAsItWas)
{
    AddSeason("2002-03");
    const QString backup = Folder("backup");
    BackUpTo(backup);
    AddSeason("2003-04");
    // A file of the backup that cannot be read: the copy stops short of a complete backup.
    ASSERT_TRUE(QFile::link(Folder("nowhere"), backup + "/zz.db"));

    RestoreFrom(backup);
    ASSERT_EQ(messages.Count(), 3);
    EXPECT_EQ(messages.Last().icon, mtError);
    EXPECT_TRUE(messages.Last().text.contains("δεν έγινε"));
    EXPECT_TRUE(messages.Last().text.contains("zz.db"));
    EXPECT_EQ(Seasons(), QStringList({"2002-03", "2003-04"}));
    EXPECT_EQ(DataFiles(DataPath()), QStringList{kDatabase});
}

TEST_F(BackupRestoreTest, RestoreReplacesADamagedDatabase)
{
    AddSeason("2002-03");
    const QString backup = Folder("backup");
    BackUpTo(backup);
    CloseSharedDatasets();
    WriteFile(DataPath() + '/' + kDatabase, QByteArray(8192, 'x'));

    RestoreFrom(backup);
    EXPECT_EQ(messages.Count(), 2) << messages.Texts().join('\n').toStdString();
    EXPECT_EQ(Seasons(), QStringList({"2002-03"}));
}

// "No" to replacing the data's files ends the restore before anything is written.
TEST_F(BackupRestoreTest, RestoreAnsweredNoToReplacingTheDataTouchesNothing)
{
    AddSeason("2002-03");
    const QString backup = Folder("backup");
    BackUpTo(backup);
    AddSeason("2003-04");
    CloseSharedDatasets();
    const TDataFolderState before = DataFolderState();

    AnswerFolder(backup);
    messages.QueueAnswer(mrYes);
    messages.QueueAnswer(mrNo);
    EXPECT_FALSE(RestoreDataFolder(main.get()));
    EXPECT_EQ(messages.Count(), 2);
    ExpectDataFolderAsItWas(before);
    EXPECT_EQ(Seasons(), QStringList({"2002-03", "2003-04"}));
}

TEST_F(BackupRestoreTest, RestoreCopiesTheOtherFilesButNoJournal)
{
    AddSeason("2002-03");
    const QString backup = Folder("backup");
    BackUpTo(backup);
    WriteFile(backup + "/notes.txt", "kept with the data");
    WriteFile(backup + '/' + kDatabase + "-journal", QByteArray(512, '\0'));
    QDir().mkpath(backup + "/sub");
    WriteFile(backup + "/sub/inner.txt", "top level only");

    RestoreFrom(backup);
    EXPECT_EQ(DataFiles(DataPath()), QStringList({"notes.txt", kDatabase}));
    EXPECT_EQ(Seasons(), QStringList({"2002-03"}));
}

TEST_F(BackupRestoreTest, FailedBackupIsReportedInsteadOfPassedOver)
{
    // A file where the backup folder should be: nothing can be written there.
    const QString blocked = Folder("blocked");
    WriteFile(blocked, "a file, not a folder");
    AnswerFolder(blocked);
    EXPECT_FALSE(BackupDataFolder(main.get()));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().icon, mtError);
    EXPECT_TRUE(messages.Last().text.contains("δεν ολοκληρώθηκε"));
    EXPECT_TRUE(messages.Last().text.contains(blocked));
}

TEST_F(BackupRestoreTest, BackupsTakenWhileAnotherProgramWritesAreWholeAndSound)
{
    CreateStressTable();
    CloseSharedDatasets();
    const QString stop = Folder("stop writing");
    QProcess writer;
    writer.start(QStringLiteral(TAVROLIN_DATABASE_WRITER), {DataPath() + '/' + kDatabase, stop});
    ASSERT_TRUE(writer.waitForReadyRead(30000)) << writer.readAllStandardError().toStdString();
    ASSERT_EQ(writer.readLine().trimmed(), QByteArray("ready"));

    std::vector<qint64> totals;
    for (int i = 1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        const QString folder = Folder(QStringLiteral("backup %1").arg(i));
        AnswerFolder(folder);
        main->Item("Backup1")->trigger();
        const QString copy = folder + '/' + kDatabase;
        EXPECT_EQ(EntriesOf(folder), QStringList{kDatabase}) << "no journal of the writer is copied";
        EXPECT_EQ(CheckDatabaseFile(copy), TDatabaseFileState::Sound);
        const auto [total, sum] = StressTotals(copy);
        EXPECT_EQ(total, sum) << "the copy holds one committed state";
        totals.push_back(total);
    }
    WriteFile(stop, "");
    ASSERT_TRUE(writer.waitForFinished(30000));
    EXPECT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
    EXPECT_EQ(messages.Count(), 0) << messages.Texts().join('\n').toStdString();
    EXPECT_LT(totals.front(), totals.back()) << "the other program kept writing while the backups were taken";
}

TEST_F(BackupRestoreTest, RestoreRefusesADamagedBackupAndKeepsTheData)
{
    AddSeason("2002-03");
    const QString backup = Folder("backup");
    BackUpTo(backup);
    AddSeason("2003-04");
    // The page of the seasons overwritten, as a failing disk or a copy torn by a writer leaves it;
    // the schema on the first page still reads, so only the integrity check finds it.
    const qint64 pageSize = LiveNumber("PRAGMA page_size");
    const qint64 root =
        LiveNumber("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = 'Periodos'");
    ASSERT_GT(root, 1);
    OverwriteBytes(backup + '/' + kDatabase, (root - 1) * pageSize, QByteArray(int(pageSize), '\xa5'));
    ASSERT_TRUE(FolderHoldsDatabase(backup, kDatabase));

    RestoreFrom(backup);
    ASSERT_EQ(messages.Count(), 2) << messages.Texts().join('\n').toStdString();
    EXPECT_EQ(messages.Last().icon, mtError);
    EXPECT_EQ(messages.Last().text,
              QStringLiteral("Το αρχείο της βάσης στον φάκελο %1 είναι κατεστραμμένο: δεν περνά τον έλεγχο "
                             "ακεραιότητας.\nΗ επαναφορά δεν έγινε και τα τρέχοντα αρχεία δεν άλλαξαν. "
                             "Επιλέξτε άλλο αντίγραφο ασφαλείας.")
                  .arg(backup));
    EXPECT_EQ(Seasons(), QStringList({"2002-03", "2003-04"}));
    EXPECT_EQ(DataFiles(DataPath()), QStringList{kDatabase});
    EXPECT_EQ(CheckDatabaseFile(DataPath() + '/' + kDatabase), TDatabaseFileState::Sound);
}

TEST_F(BackupRestoreTest, BackupAndRestoreRemoveWhatAnInterruptedRestoreLeft)
{
    AddSeason("2002-03");
    const QString backup = Folder("backup");
    BackUpTo(backup);
    // A restore another running copy of the program is busy with keeps its staging folder.
    QDir().mkpath(DataPath() + "/.restore-Live99");
    QLockFile running(DataPath() + "/.restore-Live99.lock");
    ASSERT_TRUE(running.tryLock(0));

    for (const char *command : {"Backup1", "N37"}) {
        SCOPED_TRACE(command);
        LeaveInterruptedRestores(DataPath());
        ASSERT_EQ(RestoreLeftovers(DataPath()).size(), 5);
        const bool restore = std::string(command) == "N37";
        AnswerFolder(restore ? backup : Folder("another backup"));
        if (restore)
            messages.QueueAnswer(mrYes);
        main->Item(command)->trigger();
        EXPECT_EQ(RestoreLeftovers(DataPath()), QStringList({".restore-Live99", ".restore-Live99.lock"}));
        EXPECT_FALSE(QFileInfo::exists(Folder("another backup") + "/.restore-Live99.lock"))
            << "a backup copies no part of a running restore";
        EXPECT_EQ(Seasons(), QStringList({"2002-03"}));
    }
}

// The program starts on a data folder where restores were cut short.
class InterruptedRestoreStartTest : public BackupRestoreTest
{
protected:
    void SetUp() override
    {
        QDir().mkpath(DataPath());
        LeaveInterruptedRestores(DataPath());
        BackupRestoreTest::SetUp();
    }
};

TEST_F(InterruptedRestoreStartTest, StartRemovesWhatAnInterruptedRestoreLeft)
{
    EXPECT_EQ(RestoreLeftovers(DataPath()), QStringList());
    AddSeason("2002-03");
    EXPECT_EQ(Seasons(), QStringList({"2002-03"}));
}

// What a backup folder may hold in place of a backup of the program's data.
struct TUnfitBackup
{
    const char *name;
    // Made over a real backup of the data in the folder.
    void (*make)(const QString &databaseFile);
    // The reason the refusal gives.
    const char *reason;
};

void PrintTo(const TUnfitBackup &backup, std::ostream *out)
{
    *out << backup.name;
}

const TUnfitBackup kUnfitBackups[] = {
    // What a backup onto a full disk left before.
    {"EmptyFile", [](const QString &file) { QFile(file).resize(0); }, "είναι κενό: δεν περιέχει δεδομένα"},
    {"AnotherProgramsDatabase",
     [](const QString &file) {
         QFile::remove(file);
         ExecOnFile(file, "CREATE TABLE Customers (Id INTEGER PRIMARY KEY, Name TEXT);"
                          "INSERT INTO Customers (Name) VALUES ('Acme')");
     },
     "δεν είναι αντίγραφο των δεδομένων του προγράμματος: δεν έχει κανέναν από τους πίνακές του"},
    {"WithoutMatches", [](const QString &file) { ExecOnFile(file, "DROP TABLE Agvnes"); },
     "λείπουν πίνακες του προγράμματος: Agvnes."},
    {"MatchesWithOneColumn",
     [](const QString &file) {
         ExecOnFile(file, "DROP TABLE Agvnes; CREATE TABLE Agvnes (DiorgNo INTEGER)");
     },
     "λείπουν στήλες πινάκων του προγράμματος: Agvnes (Agvnistikh, Ghpedoyxos, Filojenoymenh, Omilos, "
     "GameNo, "
     "HmGGoals, HmFGoals, TelGGoals, TelFGoals, Date, GTeamNo, FTeamNo, Time, OPAPAr, AP1, APX, AP2)."},
    // Left by another tool, it would empty the matches on the program's next import.
    {"WithATriggerOfAnotherTool",
     [](const QString &file) {
         ExecOnFile(file, "CREATE TRIGGER KeepOne AFTER INSERT ON Agvnes BEGIN "
                          "DELETE FROM Agvnes WHERE rowid <> new.rowid; END");
     },
     "περιέχει στοιχεία που δεν δημιουργεί το πρόγραμμα: έναυσμα (trigger) KeepOne του πίνακα Agvnes."},
    {"WithAReplacingConstraintOfAnotherTool",
     [](const QString &file) {
         ChangeFile(file, [](sqlite3 *db) { AddColumnAsAnotherToolDoes(db, "Agvnes", kReplacingColumn); });
     },
     "περιέχει στοιχεία που δεν δημιουργεί το πρόγραμμα: περιορισμός «UNIQUE ON CONFLICT REPLACE» της "
     "στήλης z του πίνακα Agvnes."},
    // Restored, the next import would store every match without the number the coupon work finds it by.
    {"WithMatchesWithoutTheirKey",
     [](const QString &file) {
         ExecOnFile(file, "CREATE TABLE Plain AS SELECT * FROM Agvnes; DROP TABLE Agvnes; "
                          "ALTER TABLE Plain RENAME TO Agvnes");
     },
     "οι πίνακες δεν είναι όπως τους δημιουργεί το πρόγραμμα: λείπει ο περιορισμός «PRIMARY KEY "
     "AUTOINCREMENT» της στήλης GameNo του πίνακα Agvnes, λείπει το ευρετήριο (index) Agvnes@ του πίνακα "
     "Agvnes"},
    {"WithoutTheUniqueIndexOfTheMatches",
     [](const QString &file) { ExecOnFile(file, "DROP INDEX \"Agvnes@@unique\""); },
     "οι πίνακες δεν είναι όπως τους δημιουργεί το πρόγραμμα: λείπει το ευρετήριο (index) Agvnes@@unique του "
     "πίνακα Agvnes."},
    // Every later import would stop on the expression, which fails for the rows it writes.
    {"WithAnIndexOverAFailingExpression",
     [](const QString &file) { ExecOnFile(file, "CREATE INDEX ByJson ON Agvnes (json(\"Time\"))"); },
     "περιέχει στοιχεία που δεν δημιουργεί το πρόγραμμα: ευρετήριο (index) με έκφραση ή συνθήκη ByJson του "
     "πίνακα Agvnes."},
    {"WithAViewOfAnotherTool",
     [](const QString &file) { ExecOnFile(file, "CREATE VIEW Played AS SELECT * FROM Agvnes"); },
     "περιέχει στοιχεία που δεν δημιουργεί το πρόγραμμα: όψη (view) Played."},
    {"OrderedByAnUnknownCollation",
     [](const QString &file) {
         ExecOnFile(file, "CREATE INDEX Foreign1 ON Periodos (Periodos COLLATE FOREIGN_CI)");
     },
     "η ταξινόμηση FOREIGN_CI των ευρετηρίων του είναι άγνωστη στο πρόγραμμα"},
};

class UnfitBackupTest : public BackupRestoreTest, public testing::WithParamInterface<TUnfitBackup>
{
};

// The backup is judged where it lies, after the question and before anything is written: the
// refusal names the folder and the reason, and the data folder stays byte for byte as it was.
TEST_P(UnfitBackupTest, RestoreRefusesItAndTouchesNothing)
{
    AddSeason("2002-03");
    const QString backup = Folder("unfit backup");
    BackUpTo(backup);
    GetParam().make(backup + '/' + kDatabase);
    AddSeason("2003-04");
    CloseSharedDatasets();
    const TDataFolderState before = DataFolderState();

    RestoreFrom(backup);
    ASSERT_EQ(messages.Count(), 2) << messages.Texts().join('\n').toStdString();
    EXPECT_EQ(messages.Texts().first(), QStringLiteral("Να γίνει η επαναφορά των αρχείων της βάσης;"));
    EXPECT_EQ(messages.Last().icon, mtError);
    EXPECT_TRUE(messages.Last().text.contains(backup)) << messages.Last().text.toStdString();
    EXPECT_TRUE(messages.Last().text.contains(QString::fromUtf8(GetParam().reason)))
        << messages.Last().text.toStdString();
    EXPECT_TRUE(messages.Last().text.contains("Η επαναφορά δεν έγινε και τα τρέχοντα αρχεία δεν άλλαξαν."));
    ExpectDataFolderAsItWas(before);
    EXPECT_EQ(Seasons(), QStringList({"2002-03", "2003-04"}));
}

INSTANTIATE_TEST_SUITE_P(Backups, UnfitBackupTest, testing::ValuesIn(kUnfitBackups),
                         [](const testing::TestParamInfo<TUnfitBackup> &info) { return info.param.name; });

// The disk of the backup folder fills up as the backup is written (a file there may grow no further
// than a few pages): the failure is reported, nothing of the failed backup stays in the folder, an
// earlier backup there stays whole, and a restore from the folder cannot wipe the data.
TEST_F(BackupRestoreTest, ABackupOntoAFullDiskLeavesNothingThatPassesForABackup)
{
    AddSeason("2002-03");
    const QString earlier = Folder("earlier backup");
    BackUpTo(earlier);
    AddSeason("2003-04");
    for (const QString &backup : {Folder("new backup"), earlier}) {
        SCOPED_TRACE(backup.toStdString());
        const bool hadBackup = backup == earlier;
        const QStringList before = EntriesOf(backup);
        messages.Clear();
        AnswerFolder(backup);
        if (hadBackup)
            messages.QueueAnswer(mrYes);
        // The data is closed first, so that only the backup's own files grow while the disk is full.
        CloseSharedDatasets();
        {
            const FileSizeLimit fullDisk(16 * 1024);
            main->Item("Backup1")->trigger();
        }
        ASSERT_EQ(messages.Count(), hadBackup ? 2 : 1) << messages.Texts().join('\n').toStdString();
        EXPECT_EQ(messages.Last().icon, mtError);
        EXPECT_TRUE(messages.Last().text.startsWith("Η αντιγραφή των αρχείων της βάσης στον φάκελο " +
                                                    backup + " δεν ολοκληρώθηκε:"))
            << messages.Last().text.toStdString();
        EXPECT_EQ(EntriesOf(backup), before) << "the failed backup left nothing of its own";
        if (hadBackup)
            EXPECT_EQ(SeasonsInFile(backup + '/' + kDatabase), QStringList{"2002-03"});

        messages.Clear();
        RestoreFrom(backup);
        EXPECT_EQ(Seasons(), hadBackup ? QStringList{"2002-03"} : QStringList({"2002-03", "2003-04"}));
        if (!hadBackup)
            EXPECT_TRUE(messages.Last().text.contains("δεν περιέχει αρχεία της βάσης"));
    }
}

TEST_F(BackupRestoreTest, BackupIntoTheDataFolderItselfIsRefused)
{
    AddSeason("2002-03");
    AnswerFolder(DataPath());
    EXPECT_FALSE(BackupDataFolder(main.get()));
    ASSERT_EQ(messages.Count(), 1) << messages.Texts().join('\n').toStdString();
    EXPECT_EQ(messages.Last().icon, mtError);
    EXPECT_TRUE(messages.Last().text.contains("δεν ολοκληρώθηκε"));
    EXPECT_TRUE(messages.Last().text.contains("είναι ο ίδιος ο φάκελος των δεδομένων"));
    EXPECT_EQ(DataFiles(DataPath()), QStringList{kDatabase});
    EXPECT_EQ(Seasons(), QStringList{"2002-03"});
}

// What a backup cut short left in its folder goes at the next backup there; a restore never
// copies it.
TEST_F(BackupRestoreTest, WhatAnInterruptedBackupLeftGoesAtTheNextBackup)
{
    AddSeason("2002-03");
    const QString backup = Folder("backup");
    QDir().mkpath(backup + "/.backup-AbC123");
    WriteFile(backup + "/.backup-AbC123/" + kDatabase, QByteArray(65536, '\x01'));
    WriteFile(backup + "/.backup-dEf456.lock", "2147483647\ntavrolin\n\n");

    BackUpTo(backup);
    EXPECT_EQ(EntriesOf(backup), QStringList{kDatabase});

    WriteFile(backup + "/.backup-dEf456.lock", "2147483647\ntavrolin\n\n");
    AddSeason("2003-04");
    RestoreFrom(backup);
    EXPECT_EQ(Seasons(), QStringList{"2002-03"});
    EXPECT_EQ(DataFiles(DataPath()), QStringList{kDatabase});
}

// The data folder copied file by file while the program had its database open, as a file manager
// copies it: the last commits lie in the log beside the file and not yet in it. The restore reads
// the copy whole, with its log, and leaves the copy as it was.
TEST_F(BackupRestoreTest, AFolderCopiedByHandWhileTheProgramRanIsRestoredWithItsLog)
{
    AddSeason("2002-03");
    ExecSql(TavrolinDM().TavrolinDb.Handle(), QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    AddSeason("2003-04");
    AddSeason("2004-05");
    const QString copy = Folder("copied by hand");
    CopyFolderByHand(DataPath(), copy);
    ASSERT_GT(QFileInfo(copy + '/' + kDatabase + "-wal").size(), 0);
    ASSERT_EQ(SeasonsInFileAlone(copy + '/' + kDatabase), QStringList{"2002-03"});
    const QMap<QString, QByteArray> copied = FolderBytes(copy);
    AddSeason("2005-06");

    RestoreFrom(copy);
    EXPECT_EQ(messages.Count(), 2) << messages.Texts().join('\n').toStdString();
    EXPECT_EQ(Seasons(), QStringList({"2002-03", "2003-04", "2004-05"}));
    EXPECT_EQ(DataFiles(DataPath()), QStringList{kDatabase}) << "no staging folder or log is left";
    EXPECT_EQ(FolderBytes(copy), copied);
}

// A second program killed as it wrote: a copy of the folder made then brings back its last commits,
// which lie in the log alone.
TEST_F(BackupRestoreTest, ACopyOfTheFolderOfAKilledProgramIsRestoredWithItsLastCommits)
{
    CreateStressTable();
    AddSeason("2002-03");
    ExecSql(TavrolinDM().TavrolinDb.Handle(), QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    CloseSharedDatasets();
    QProcess writer;
    writer.start(QStringLiteral(TAVROLIN_DATABASE_WRITER), {DataPath() + '/' + kDatabase, Folder("never")});
    ASSERT_TRUE(writer.waitForReadyRead(30000)) << writer.readAllStandardError().toStdString();
    ASSERT_EQ(writer.readLine().trimmed(), QByteArray("ready"));
    writer.kill();
    ASSERT_TRUE(writer.waitForFinished(30000));
    const QString copy = Folder("copy after the kill");
    CopyFolderByHand(DataPath(), copy);
    // What the writer committed is what SQLite finds in a second copy read afresh: a reader that
    // was open all along may still hold the log's index as it stood before the writer's last
    // commit, when the kill came between the two.
    const QString probe = Folder("probe of the copy");
    CopyFolderByHand(copy, probe);
    const std::pair<qint64, qint64> committed = StressTotals(probe + '/' + kDatabase);
    ASSERT_GT(committed.first, 0);
    ASSERT_EQ(committed.first, committed.second);
    AddSeason("2003-04");

    RestoreFrom(copy);
    EXPECT_EQ(messages.Count(), 2) << messages.Texts().join('\n').toStdString();
    EXPECT_EQ(StressTotals(DataPath() + '/' + kDatabase), committed);
    EXPECT_EQ(Seasons(), QStringList{"2002-03"});
}

// What came in the log is judged as the rest is: a trigger another tool made while the program ran
// refuses the copy, and the data stays as it was.
TEST_F(BackupRestoreTest, AHandCopyWhoseLogCarriesATriggerIsRefused)
{
    AddSeason("2002-03");
    ExecSql(TavrolinDM().TavrolinDb.Handle(), QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    ExecSql(TavrolinDM().TavrolinDb.Handle(),
            QStringLiteral("CREATE TRIGGER KeepOne AFTER INSERT ON Agvnes BEGIN "
                           "DELETE FROM Agvnes WHERE rowid <> new.rowid; END"));
    const QString copy = Folder("copied by hand");
    CopyFolderByHand(DataPath(), copy);
    ExecSql(TavrolinDM().TavrolinDb.Handle(), QStringLiteral("DROP TRIGGER KeepOne"));
    AddSeason("2003-04");
    CloseSharedDatasets();
    const TDataFolderState before = DataFolderState();

    RestoreFrom(copy);
    ASSERT_EQ(messages.Count(), 2) << messages.Texts().join('\n').toStdString();
    EXPECT_EQ(messages.Last().icon, mtError);
    EXPECT_EQ(messages.Last().text,
              "Το αρχείο της βάσης στον φάκελο " + copy +
                  " περιέχει στοιχεία που δεν δημιουργεί το πρόγραμμα: έναυσμα (trigger) KeepOne του πίνακα "
                  "Agvnes.\nΗ επαναφορά δεν έγινε και τα τρέχοντα αρχεία δεν άλλαξαν. Επιλέξτε άλλο "
                  "αντίγραφο ασφαλείας.");
    ExpectDataFolderAsItWas(before);
    EXPECT_EQ(Seasons(), QStringList({"2002-03", "2003-04"}));
}

// Another tool left a trigger and a view in the database: the backup leaves them out and names
// them, and the program's restore takes it back with all the data.
TEST_F(BackupRestoreTest, ABackupOfADatabaseWithATriggerAndAViewOfAnotherToolRestores)
{
    AddSeason("2002-03");
    ExecSql(TavrolinDM().TavrolinDb.Handle(),
            QStringLiteral("CREATE TRIGGER KeepOne AFTER INSERT ON Agvnes BEGIN "
                           "DELETE FROM Agvnes WHERE rowid <> new.rowid; END;"
                           "CREATE VIEW Played AS SELECT * FROM Agvnes WHERE TelGGoals IS NOT NULL"));
    ImportMatch(1);
    ImportMatch(3);
    const QMap<QString, QList<QVariantList>> data = ProgramData();
    const QString backup = Folder("backup");

    BackUpTo(backup);
    ASSERT_EQ(messages.Count(), 1) << messages.Texts().join('\n').toStdString();
    EXPECT_EQ(messages.Last().icon, mtInformation);
    EXPECT_EQ(messages.Last().text,
              QString::fromUtf8(kLeftOutOfBackup)
                  .arg(backup, "έναυσμα (trigger) KeepOne του πίνακα Agvnes, όψη (view) Played"));
    AddSeason("2003-04");
    EXPECT_EQ(TriggersAndViews(TavrolinDM().TavrolinDb.Handle()).size(), 2) << "the live database keeps them";

    messages.Clear();
    RestoreFrom(backup);
    EXPECT_EQ(messages.Count(), 2) << messages.Texts().join('\n').toStdString();
    EXPECT_EQ(ProgramData(), data);
    EXPECT_EQ(TriggersAndViews(TavrolinDM().TavrolinDb.Handle()), QList<TSchemaObject>());
}

// Another tool gave the matches a column whose constraint replaces rows: of two imported matches
// one would be left. The program, opened on it, stores no match; the backup makes the table anew
// without the constraint and names it; restored, the data is whole and every imported match stays.
TEST_F(BackupRestoreTest, ABackupOfADatabaseWithAReplacingConstraintRestoresWithoutIt)
{
    AddSeason("2002-03");
    ImportMatch(1);
    AddColumnAsAnotherToolDoes(TavrolinDM().TavrolinDb.Handle(), "Agvnes", kReplacingColumn);
    ReopenDatabase();
    ASSERT_EQ(messages.Count(), 1) << "the opening names the constraint";
    try {
        ImportMatch(3);
        ADD_FAILURE() << "a match went into a table that replaces rows";
    } catch (const EDBEngineError &error) {
        EXPECT_TRUE(
            error.Message().contains("περιορισμός «UNIQUE ON CONFLICT REPLACE» της στήλης z του πίνακα "
                                     "Agvnes"))
            << error.Message().toStdString();
    }
    ASSERT_EQ(LiveNumber("SELECT count(*) FROM Agvnes"), 1);
    const QMap<QString, QList<QVariantList>> data = ProgramData();
    const QString backup = Folder("backup");

    messages.Clear();
    BackUpTo(backup);
    ASSERT_EQ(messages.Count(), 1) << messages.Texts().join('\n').toStdString();
    EXPECT_EQ(messages.Last().icon, mtInformation);
    EXPECT_EQ(messages.Last().text,
              QString::fromUtf8(kLeftOutOfBackup)
                  .arg(backup, "περιορισμός «UNIQUE ON CONFLICT REPLACE» της στήλης z του πίνακα Agvnes"));

    AddSeason("2003-04");
    messages.Clear();
    RestoreFrom(backup);
    EXPECT_EQ(messages.Count(), 2) << messages.Texts().join('\n').toStdString();
    EXPECT_EQ(ProgramData(), data);
    EXPECT_EQ(TableDifferences(TavrolinDM().TavrolinDb.Handle(), tav::data::TavrolinTableDefs()),
              QList<TTableDifference>());
    ImportMatch(5);
    ImportMatch(7);
    EXPECT_EQ(LiveNumber("SELECT count(*) FROM Agvnes"), 3);
    EXPECT_EQ(messages.Count(), 2) << "the restored database has nothing of another tool to name";
}

// Another tool made the matches anew without row ids: the program cannot open the database and says
// what mends it. The backup makes the matches as the program makes them, with every match and its
// number; its restore takes it, and the program works in it again.
TEST_F(BackupRestoreTest, ABackupOfMatchesWithoutRowIdsRestoresAsTheProgramMakesThem)
{
    AddSeason("2002-03");
    ImportMatch(1);
    ImportMatch(3);
    ExecSql(TavrolinDM().TavrolinDb.Handle(), QStringLiteral("DELETE FROM Agvnes WHERE Ghpedoyxos = 1"));
    ImportMatch(5);
    const QList<QVariantList> matches = ProgramData().value("Agvnes");
    ExecSql(
        TavrolinDM().TavrolinDb.Handle(),
        QStringLiteral("CREATE TABLE Keyed (DiorgNo INTEGER, Agvnistikh SMALLINT, Ghpedoyxos INTEGER, "
                       "Filojenoymenh INTEGER, Omilos SMALLINT, GameNo INTEGER NOT NULL, HmGGoals SMALLINT, "
                       "HmFGoals SMALLINT, TelGGoals SMALLINT, TelFGoals SMALLINT, \"Date\" DATETEXT, "
                       "GTeamNo INTEGER, FTeamNo INTEGER, \"Time\" TIMETEXT, OPAPAr INTEGER, AP1 FLOAT, "
                       "APX FLOAT, AP2 FLOAT, PRIMARY KEY (\"GameNo\")) WITHOUT ROWID; "
                       "INSERT INTO Keyed SELECT * FROM Agvnes; DROP TABLE Agvnes; "
                       "ALTER TABLE Keyed RENAME TO Agvnes"));
    CloseSharedDatasets();
    try {
        TavrolinDM().Agvnes.Open();
        ADD_FAILURE() << "the program opened matches it cannot walk";
    } catch (const EDatabaseError &error) {
        EXPECT_TRUE(error.Message().startsWith(
            "Η βάση δεδομένων έχει πίνακες σε μορφή με την οποία το πρόγραμμα δεν δουλεύει: επιλογή «WITHOUT "
            "ROWID» του πίνακα Agvnes.\nΚάντε αντιγραφή των αρχείων της βάσης (Βοηθητικά, Αντιγραφή (Backup) "
            "Αρχείων) και έπειτα επαναφορά τους"))
            << error.Message().toStdString();
    }
    const QString backup = Folder("backup");

    messages.Clear();
    BackUpTo(backup);
    ASSERT_EQ(messages.Count(), 1) << messages.Texts().join('\n').toStdString();
    EXPECT_EQ(messages.Last().icon, mtInformation);
    EXPECT_TRUE(
        messages.Last().text.startsWith("Η αντιγραφή των αρχείων της βάσης στον φάκελο " + backup +
                                        " ολοκληρώθηκε με τους πίνακες όπως τους δημιουργεί το "
                                        "πρόγραμμα, ενώ στην τρέχουσα βάση διαφέρουν: λείπει ο "
                                        "περιορισμός «PRIMARY KEY AUTOINCREMENT» της στήλης GameNo του "
                                        "πίνακα Agvnes"))
        << messages.Last().text.toStdString();

    messages.Clear();
    RestoreFrom(backup);
    EXPECT_EQ(messages.Count(), 2) << messages.Texts().join('\n').toStdString();
    EXPECT_EQ(ProgramData().value("Agvnes"), matches);
    EXPECT_EQ(TableDifferences(TavrolinDM().TavrolinDb.Handle(), tav::data::TavrolinTableDefs()),
              QList<TTableDifference>());
    ImportMatch(7);
    EXPECT_EQ(LiveNumber("SELECT max(GameNo) FROM Agvnes"), 4) << "numbers given out before stay given out";
    EXPECT_EQ(messages.Count(), 2) << messages.Texts().join('\n').toStdString();
}

// The program's own indexes written in other words by another tool (without quotes, in other case)
// are the program's indexes: such a backup restores.
TEST_F(BackupRestoreTest, ABackupWithTheProgramsIndexesInOtherWordsRestores)
{
    AddSeason("2002-03");
    ImportMatch(1);
    const QMap<QString, QList<QVariantList>> data = ProgramData();
    const QString backup = Folder("backup");
    BackUpTo(backup);
    ExecOnFile(
        backup + '/' + kDatabase,
        "DROP INDEX \"Agvnes@@unique\"; DROP INDEX \"Agvnes@DateInd\"; "
        "CREATE UNIQUE INDEX [agvnes@@UNIQUE] ON agvnes (IFNULL(diorgno,-9E999), IFNULL(agvnistikh,-9E999), "
        "IFNULL(ghpedoyxos,-9E999), IFNULL(filojenoymenh,-9E999), IFNULL(omilos,-9E999)); "
        "CREATE INDEX `agvnes@dateind` ON agvnes (date ASC)");
    AddSeason("2003-04");

    messages.Clear();
    RestoreFrom(backup);
    EXPECT_EQ(messages.Count(), 2) << messages.Texts().join('\n').toStdString();
    EXPECT_EQ(ProgramData(), data);
}
