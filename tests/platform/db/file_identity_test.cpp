// A database file is known by the file itself, not by the path that names it: every path that
// reaches one file (a linked folder, a hard link, "..") shares one connection with one log beside
// the file.

#include "platform/db/database.h"
#include "support/qstring_printer.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <ostream>

namespace {

enum class TOtherPath
{
    // Through a symbolic link to the file's folder.
    LinkedFolder,
    // A second name of the file in another folder.
    HardLink,
    // Up out of the file's folder and back into it.
    UpAndBack,
};

// The file's number on its device, 0 when no file is there.
ino_t InodeOf(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// Another path to the file, made beside the test's folders.
QString OtherPathTo(const QString &file, TOtherPath kind)
{
    const QFileInfo info(file);
    const QString root = CurrentTestFolders().Root();
    QDir().mkpath(root + "/elsewhere");
    switch (kind) {
    case TOtherPath::LinkedFolder:
        EXPECT_TRUE(QFile::link(info.absolutePath(), root + "/linked"));
        return root + "/linked/" + info.fileName();
    case TOtherPath::HardLink:
        EXPECT_EQ(::link(QFile::encodeName(file).constData(),
                         QFile::encodeName(root + "/elsewhere/analysis.sqlite").constData()),
                  0);
        return root + "/elsewhere/analysis.sqlite";
    case TOtherPath::UpAndBack:
        return info.absolutePath() + "/../" + info.dir().dirName() + "/" + info.fileName();
    }
    return {};
}

struct TPathCase
{
    const char *name;
    TOtherPath other;
    // Whether the file is made through the other path, before it is there.
    bool madeThroughOther = false;
};

void PrintTo(const TPathCase &path, std::ostream *out)
{
    *out << path.name;
}

class SameFileTest : public testing::TestWithParam<TPathCase>
{
protected:
    void TearDown() override { DbConnection::CloseAll(); }
};

const TPathCase kSameFile[] = {
    {"LinkedFolder", TOtherPath::LinkedFolder},
    {"HardLink", TOtherPath::HardLink},
    {"UpAndBack", TOtherPath::UpAndBack},
    {"MadeThroughALinkedFolder", TOtherPath::LinkedFolder, true},
};

} // namespace

TEST_P(SameFileTest, EveryPathToOneFileGetsItsOneConnection)
{
    QDir().mkpath(TestDataFolder());
    const QString file = TestDataFolder() + "/tavrolin.sqlite";
    const bool throughOther = GetParam().madeThroughOther;
    QString other = throughOther ? OtherPathTo(file, GetParam().other) : QString();
    const std::shared_ptr<DbConnection> first = DbConnection::Acquire(throughOther ? other : file);
    first->Execute("CREATE TABLE Numbers (n INTEGER); INSERT INTO Numbers VALUES (1)");
    if (!throughOther)
        other = OtherPathTo(file, GetParam().other);
    const QString firstPath = throughOther ? other : file;
    const QString secondPath = throughOther ? file : other;

    const std::shared_ptr<DbConnection> second =
        DbConnection::Acquire(secondPath, {}, DbConnection::TJournal::AsFound);
    EXPECT_EQ(second, first);
    second->Execute("INSERT INTO Numbers VALUES (2)");
    // One log, beside the name the file was first opened by: a second log beside another name
    // would hold commits that the readers of the first one never see.
    ASSERT_NE(InodeOf(firstPath + "-wal"), 0u);
    const ino_t beside = InodeOf(secondPath + "-wal");
    EXPECT_TRUE(beside == 0 || beside == InodeOf(firstPath + "-wal"))
        << "a second log beside " << secondPath.toStdString();
}

INSTANTIATE_TEST_SUITE_P(ByEachPath, SameFileTest, testing::ValuesIn(kSameFile));

namespace {

constexpr int kMatches = 3;

// The program's database with its matches, and a trigger another tool stored in it that empties
// them as soon as a row goes into a table of an outside database's shape.
class ProgramDatabaseTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestAlias();
        program.SetAliasName("Tavrolin");
        program.Connection().Execute(
            "CREATE TABLE Agvnes (GameNo INTEGER PRIMARY KEY, DiorgNo INTEGER);"
            "INSERT INTO Agvnes (DiorgNo) VALUES (1), (1), (2);"
            "CREATE TABLE TlbKup (KupId INTEGER PRIMARY KEY AUTOINCREMENT, ArKup VARCHAR(10));"
            "CREATE TRIGGER TlbKupSweep AFTER INSERT ON TlbKup BEGIN DELETE FROM Agvnes; END");
        file = program.FileName();
    }
    void TearDown() override
    {
        program.Close();
        DbConnection::CloseAll();
    }

    TDatabase program;
    QString file;
};

} // namespace

// The other order: a file held as an outside database when the program opens it as its own, by
// another path. The program gets that same connection, and from then on no trigger runs on it.
TEST_F(ProgramDatabaseTest, TheProgramOpeningAFileHeldAsOutsideTurnsItsTriggersOff)
{
    program.Close();
    DbConnection::CloseAll();
    const QString other = OtherPathTo(file, TOtherPath::HardLink);
    const std::shared_ptr<DbConnection> outside =
        DbConnection::Acquire(other, {}, DbConnection::TJournal::AsFound);
    program.Open();
    EXPECT_EQ(&program.Connection(), outside.get());
    outside->Execute("INSERT INTO TlbKup (ArKup) VALUES ('1234')");
    EXPECT_EQ(Rows(program, "SELECT count(*) FROM Agvnes"), (QList<QVariantList>{{kMatches}}));
}
