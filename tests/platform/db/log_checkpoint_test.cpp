// What the database file holds by itself, without the write-ahead log beside it: the work of a
// program that has been idle a while, and all of it once the program has closed its connections,
// even while a statement is still held somewhere.

#include "platform/db/database.h"
#include "platform/db/idle_checkpoint.h"
#include "platform/db/sqlite_statement.h"
#include "support/file_alone.h"
#include "support/test_database.h"
#include "support/test_environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>

namespace {

constexpr int kCommits = 40;

class LogCheckpointTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestAlias();
        database.SetAliasName("Tavrolin");
        database.Open();
        database.Connection().Execute(QStringLiteral("CREATE TABLE Seasons (Name TEXT)"));
        // The empty table is in the file itself.
        DbConnection::CheckpointAll();
    }

    void TearDown() override { database.Close(); }

    // One commit per season, as the windows store one record at a time.
    void CommitSeasons()
    {
        for (int i = 0; i < kCommits; ++i)
            database.Connection().Execute(QStringLiteral("INSERT INTO Seasons VALUES ('%1')").arg(1960 + i));
    }

    QString File() const { return database.FileName(); }

    // The seasons a copy of the database file alone holds.
    static int SeasonsInTheFileAlone(const QString &file)
    {
        return CountInFileAlone(file, QStringLiteral("SELECT count(*) FROM Seasons"));
    }

    static qint64 LogSize(const QString &file)
    {
        const QFileInfo log(file + QStringLiteral("-wal"));
        return log.exists() ? log.size() : 0;
    }

    TDatabase database;
};

} // namespace

TEST_F(LogCheckpointTest, TheFileAloneLacksWhatWasCommittedUntilTheProgramIsIdle)
{
    const TIdleCheckpoint idle;
    CommitSeasons();

    EXPECT_TRUE(idle.Pending());
    EXPECT_EQ(SeasonsInTheFileAlone(File()), 0);
    EXPECT_GT(LogSize(File()), 0);
}

TEST_F(LogCheckpointTest, TheEndOfTheIdleWaitCopiesEveryCommitIntoTheFileAndEmptiesTheLog)
{
    TIdleCheckpoint idle;
    CommitSeasons();

    idle.Checkpoint();

    EXPECT_FALSE(idle.Pending());
    EXPECT_EQ(SeasonsInTheFileAlone(File()), kCommits);
    EXPECT_EQ(LogSize(File()), 0);
}

// The wait runs on the event loop: with no delay, the first round of events after the commits
// copies them.
TEST_F(LogCheckpointTest, TheWaitEndsByItselfOnceTheEventLoopRuns)
{
    const TIdleCheckpoint idle(std::chrono::milliseconds(0));
    CommitSeasons();
    ASSERT_TRUE(idle.Pending());

    for (int round = 0; round < 100 && idle.Pending(); ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    EXPECT_FALSE(idle.Pending());
    EXPECT_EQ(SeasonsInTheFileAlone(File()), kCommits);
}

// Reads change nothing, and a write transaction still open is not copied half-way: the wait starts
// again with its commit.
TEST_F(LogCheckpointTest, OnlyACommitStartsTheWait)
{
    TIdleCheckpoint idle;
    SqliteStatement read(database.Handle(), QStringLiteral("SELECT count(*) FROM Seasons"));
    read.Step();
    read.Reset();
    EXPECT_FALSE(idle.Pending());

    database.StartTransaction();
    database.Connection().Execute(QStringLiteral("INSERT INTO Seasons VALUES ('1999')"));
    EXPECT_FALSE(idle.Pending());
    idle.Checkpoint();
    database.Commit();
    EXPECT_TRUE(idle.Pending());

    idle.Checkpoint();
    EXPECT_EQ(SeasonsInTheFileAlone(File()), 1);
}

TEST_F(LogCheckpointTest, ClosingEveryConnectionLeavesOneFileWithEveryCommit)
{
    CommitSeasons();
    // A statement that a window still holds keeps SQLite from closing the file at once.
    auto held = std::make_unique<SqliteStatement>(database.Handle(), QStringLiteral("SELECT 1"));

    DbConnection::CloseAll();

    EXPECT_EQ(LogSize(File()), 0);
    EXPECT_EQ(SeasonsInTheFileAlone(File()), kCommits);
    held.reset();
}
