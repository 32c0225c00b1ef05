// An outside analysis database is made and read by the user's other tools: writing the program's
// exports into it leaves the file in the journal mode it came in, so that a tool that reads only
// rollback-journal files, or a read-only share, still opens it afterwards.

#include "platform/db/alias_store.h"
#include "platform/db/database.h"
#include "platform/db/outside_database.h"
#include "platform/db/sqlite_statement.h"
#include "support/test_environment.h"

#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <ostream>

namespace {

const char kAlias[] = "AccOver_Under";

// The byte of the file header that tells a rollback-journal file (1) from a write-ahead-log one (2).
int FileFormatVersion(const QString &file)
{
    QFile header(file);
    if (!header.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = header.read(20);
    return bytes.size() == 20 ? int(bytes.at(18)) : -1;
}

struct TJournalCase
{
    const char *madeIn;
    int formatVersion;
};

void PrintTo(const TJournalCase &journal, std::ostream *out)
{
    *out << journal.madeIn;
}

class OutsideJournalTest : public testing::TestWithParam<TJournalCase>
{
protected:
    void SetUp() override
    {
        file = CurrentTestFolders().Root() + QStringLiteral("/analysis.sqlite");
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(file).constData(), &db);
        ExecSql(db, QStringLiteral("PRAGMA journal_mode = %1").arg(QString::fromLatin1(GetParam().madeIn)));
        ExecSql(db, QStringLiteral("CREATE TABLE Anal_va_koup0 (DArKup INTEGER, Dcode INTEGER)"));
        sqlite3_close_v2(db);
        AliasStore().Add({kAlias, "SQLITE", AliasParamEntry("DATABASE NAME", file)});
    }

    QString file;
};

const TJournalCase kJournals[] = {{"DELETE", 1}, {"TRUNCATE", 1}, {"PERSIST", 1}, {"WAL", 2}};

} // namespace

TEST_P(OutsideJournalTest, AnExportLeavesTheFileInTheJournalModeItCameIn)
{
    ASSERT_EQ(FileFormatVersion(file), GetParam().formatVersion);
    {
        TDatabase database;
        OpenOutsideDatabase(database, kAlias, {"Anal_va_koup0"});
        TransactionGuard transaction(database);
        database.Connection().Execute(QStringLiteral("INSERT INTO Anal_va_koup0 VALUES (1234, 7)"));
        transaction.Commit();
        EXPECT_EQ(FileFormatVersion(file), GetParam().formatVersion);
    }

    EXPECT_EQ(FileFormatVersion(file), GetParam().formatVersion);
    // A reader that can only read the file as it stands finds the export there.
    sqlite3 *reader = nullptr;
    const QByteArray uri = "file:" + QFile::encodeName(file) + "?immutable=1";
    ASSERT_EQ(sqlite3_open_v2(uri.constData(), &reader, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr),
              SQLITE_OK);
    {
        SqliteStatement count(reader,
                              QStringLiteral("SELECT count(*) FROM Anal_va_koup0 WHERE DArKup = 1234"));
        ASSERT_TRUE(count.Step());
        EXPECT_EQ(count.Int64(0), 1);
    }
    sqlite3_close_v2(reader);
}

INSTANTIATE_TEST_SUITE_P(MadeInEachMode, OutsideJournalTest, testing::ValuesIn(kJournals));
