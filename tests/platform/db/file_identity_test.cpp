// A database file is known by the file itself, not by the path that names it: every path that
// reaches one file (a linked folder, a hard link, "..") shares one connection with one log beside
// the file, and an outside alias that reaches the program's own database so is refused before
// anything is written through it.

#include "platform/db/alias_store.h"
#include "platform/db/database.h"
#include "platform/db/db_errors.h"
#include "platform/db/outside_database.h"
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
    // Not another path: a copy of the file, another file.
    Copy,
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
    case TOtherPath::Copy:
        // All the file's data in the file itself, as a backup copies it.
        DbConnection::CheckpointAll();
        EXPECT_TRUE(QFile::copy(file, root + "/elsewhere/analysis.sqlite"));
        return root + "/elsewhere/analysis.sqlite";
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

const char kOutsideAlias[] = "Tavrolin_EA";
constexpr int kMatches = 3;

struct TOutsideCase
{
    const char *name;
    TOtherPath other;
    // Whether the program has its database open as the outside alias is opened.
    bool programOpen;
};

void PrintTo(const TOutsideCase &outside, std::ostream *out)
{
    *out << outside.name;
}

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

class ProgramDatabaseAsOutsideTest : public ProgramDatabaseTest,
                                     public testing::WithParamInterface<TOutsideCase>
{
};

const TOutsideCase kOutside[] = {
    {"LinkedFolderWhileOpen", TOtherPath::LinkedFolder, true},
    {"HardLinkWhileOpen", TOtherPath::HardLink, true},
    {"LinkedFolderBeforeOpening", TOtherPath::LinkedFolder, false},
    {"HardLinkBeforeOpening", TOtherPath::HardLink, false},
};

} // namespace

TEST_P(ProgramDatabaseAsOutsideTest, IsRefusedNamingTheAliasAndLeavesTheMatchesWhole)
{
    if (!GetParam().programOpen)
        program.Close();
    const QString other = OtherPathTo(file, GetParam().other);
    AliasStore().Add({kOutsideAlias, "SQLITE", AliasParamEntry("DATABASE NAME", other)});

    try {
        TDatabase outside;
        OpenOutsideDatabase(outside, kOutsideAlias, {"TlbKup"});
        outside.Connection().Execute("INSERT INTO TlbKup (ArKup) VALUES ('1234')");
        ADD_FAILURE() << "the program's own database opened as an outside one";
    } catch (const EDatabaseError &error) {
        EXPECT_EQ(error.Message(),
                  QString("Το ψευδώνυμο Tavrolin_EA δείχνει στο αρχείο %1, που είναι η βάση δεδομένων του "
                          "ίδιου του προγράμματος (%2), και δεν ανοίγει ως εξωτερική βάση: το πρόγραμμα δεν "
                          "γράφει σε αυτήν τις εξαγωγές του.\n"
                          "Καταχωρήστε ξανά το ψευδώνυμο στο αρχείο της εξωτερικής βάσης με το πρόγραμμα "
                          "ormandel (για παράδειγμα: ormandel -Tavrolin_EA <αρχείο βάσης> SQLITE).")
                      .arg(other, file));
    }
    EXPECT_EQ(Rows(program, "SELECT count(*) FROM Agvnes"), (QList<QVariantList>{{kMatches}}));
    EXPECT_EQ(Rows(program, "SELECT count(*) FROM TlbKup"), (QList<QVariantList>{{0}}));
}

INSTANTIATE_TEST_SUITE_P(ByEachPath, ProgramDatabaseAsOutsideTest, testing::ValuesIn(kOutside));

// A copy of the program's database is another file: an outside alias may name it, and the copy's
// own triggers run on its writes there, as in any outside database.
TEST_F(ProgramDatabaseTest, ACopyIsAnOutsideDatabaseLikeAnyOther)
{
    const QString copy = OtherPathTo(file, TOtherPath::Copy);
    AliasStore().Add({kOutsideAlias, "SQLITE", AliasParamEntry("DATABASE NAME", copy)});
    TDatabase outside;
    OpenOutsideDatabase(outside, kOutsideAlias, {"TlbKup"});
    outside.Connection().Execute("INSERT INTO TlbKup (ArKup) VALUES ('1234')");
    EXPECT_EQ(Rows(outside, "SELECT count(*) FROM Agvnes"), (QList<QVariantList>{{0}}));
    EXPECT_EQ(Rows(program, "SELECT count(*) FROM Agvnes"), (QList<QVariantList>{{kMatches}}));
}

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
