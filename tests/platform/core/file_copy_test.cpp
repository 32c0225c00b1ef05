/*
 * Tests CopyFiles, which copies the files a path, folder or wildcard names into a target folder it
 * creates. It returns the count copied, one failure for each file or path it could not handle, and
 * whether a cancel stopped it. An optional callback sees progress before each file, within large
 * files and at the end, and stops the copy by returning false. Further arguments leave files out
 * by name and set a size limit. The fixture fills the source with mixed-case names, a name without
 * a dot, a hidden file and a subfolder.
 */
#include "platform/core/file_copy.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Parent folders are created first; the file is closed and its bytes flushed when the QFile goes
// out of scope.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Gives an empty array when the file cannot be opened, so a missing file never matches expected
// content.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden files are included and names are sorted, which every expected list below relies on.
QStringList FileNames(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

class FileCopy : public testing::Test
{
protected:
    void SetUp() override
    {
        source = CurrentTestFolders().Root() + "/src";
        // The target lies under folders that do not exist yet, so each copy has to create them.
        target = CurrentTestFolders().Root() + "/out/deep/target";
        WriteFile(source + "/Agvnes.DB", "matches");
        WriteFile(source + "/Omades.db", "teams");
        WriteFile(source + "/notes.txt", "notes");
        WriteFile(source + "/README", "no dot");
        WriteFile(source + "/.hidden.db", "hidden");
        WriteFile(source + "/sub/inner.db", "inner");
    }

    QString source;
    QString target;
};

} // namespace

TEST_F(FileCopy, WildcardPatternsMatchWithoutCaseAndSkipFolders)
{
    // *.db matches the upper-case .DB and the hidden file, and *.* also takes README, which has no
    // dot. The subfolder is never copied. Sorting is case-sensitive, so README comes before
    // notes.txt.
    const struct
    {
        const char *pattern;
        QStringList expected;
    } cases[] = {
        {"*.db", {".hidden.db", "Agvnes.DB", "Omades.db"}},
        {"*.*", {".hidden.db", "Agvnes.DB", "Omades.db", "README", "notes.txt"}},
        {"o*.DB", {"Omades.db"}},
        {"*.xyz", {}},
    };
    for (const auto &c : cases) {
        // The target is cleared between patterns so each list shows only that pattern's files.
        QDir(target).removeRecursively();
        const FileCopyResult result = CopyFiles(source + "/" + c.pattern, target);
        EXPECT_TRUE(result.Succeeded()) << c.pattern;
        EXPECT_EQ(result.copied, c.expected.size()) << c.pattern;
        EXPECT_EQ(FileNames(target), c.expected) << c.pattern;
    }
    // Copying over files already there replaces them with the source content.
    CopyFiles(source + "/*.db", target);
    EXPECT_EQ(ReadFile(target + "/Omades.db"), QByteArray("teams"));
}

TEST_F(FileCopy, FolderSourceCopiesItsFilesOnly)
{
    const FileCopyResult result = CopyFiles(source, target);
    EXPECT_TRUE(result.Succeeded());
    // Five files: the four at the top plus the hidden one, while sub and its inner.db are left
    // out.
    EXPECT_EQ(result.copied, 5);
    EXPECT_EQ(FileNames(target).size(), 5);
    EXPECT_FALSE(QFileInfo::exists(target + "/sub"));
    EXPECT_EQ(ReadFile(target + "/Agvnes.DB"), QByteArray("matches"));
}

TEST_F(FileCopy, SingleFileOverwritesTheTargetAndKeepsItsTime)
{
    // A longer file in the way must be replaced, not partly overwritten, so only notes remains.
    WriteFile(target + "/notes.txt", "an older and longer text");
    const FileCopyResult result = CopyFiles(source + "/notes.txt", target);
    EXPECT_TRUE(result.Succeeded());
    EXPECT_EQ(result.copied, 1);
    EXPECT_EQ(FileNames(target), QStringList{"notes.txt"});
    EXPECT_EQ(ReadFile(target + "/notes.txt"), QByteArray("notes"));
    EXPECT_EQ(QFileInfo(target + "/notes.txt").lastModified(),
              QFileInfo(source + "/notes.txt").lastModified());
}

TEST_F(FileCopy, MissingSourceIsAFailure)
{
    // A missing file and a wildcard in a missing folder each give one failure naming the path as
    // given, with a reason.
    for (const QString &missing : {source + "/absent.db", source + "/nofolder/*.*"}) {
        const FileCopyResult result = CopyFiles(missing, target);
        EXPECT_FALSE(result.Succeeded()) << missing.toStdString();
        ASSERT_EQ(result.failures.size(), 1);
        EXPECT_EQ(result.failures.first().file, missing);
        EXPECT_FALSE(result.failures.first().reason.isEmpty());
        EXPECT_EQ(result.copied, 0);
    }
}

TEST_F(FileCopy, UnwritableTargetReportsEveryFileAndLeavesNothingBehind)
{
    QDir().mkpath(target);
    // Read and enter only, so no file can be made inside. If a probe write still works, the user
    // is not bound by permissions and the test is skipped.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    {
        QFile probe(target + "/probe");
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QFile::setPermissions(target,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            GTEST_SKIP() << "permissions do not hold for this user (root)";
        }
    }
    const FileCopyResult result = CopyFiles(source + "/*.db", target);
    // Write permission is given back before any ASSERT can return early, so the folder can still
    // be removed.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(result.Succeeded());
    EXPECT_EQ(result.copied, 0);
    // Each of the three .db files fails on its own, in name order, so the second failure is
    // Agvnes.DB, named by its absolute path.
    ASSERT_EQ(result.failures.size(), 3);
    EXPECT_EQ(result.failures.at(1).file, QFileInfo(source + "/Agvnes.DB").absoluteFilePath());
    EXPECT_TRUE(FileNames(target).isEmpty());
}

TEST_F(FileCopy, AFileThatCannotBeWrittenIsReportedAndTheOthersAreCopied)
{
    // A folder in the place of Omades.db makes only that file fail; the other two are still
    // copied.
    QDir().mkpath(target + "/Omades.db");
    const FileCopyResult result = CopyFiles(source + "/*.db", target);
    EXPECT_FALSE(result.Succeeded());
    EXPECT_EQ(result.copied, 2);
    ASSERT_EQ(result.failures.size(), 1);
    EXPECT_EQ(result.failures.first().file, QFileInfo(source + "/Omades.db").absoluteFilePath());
    EXPECT_EQ(FileNames(target), (QStringList{".hidden.db", "Agvnes.DB"}));
}

TEST_F(FileCopy, TargetFolderThatCannotBeCreatedIsAFailure)
{
    WriteFile(CurrentTestFolders().Root() + "/plainfile", "x");
    // The target's parent is a plain file, so the folder cannot be made, which gives one failure
    // in all rather than one per file.
    const FileCopyResult result = CopyFiles(source, CurrentTestFolders().Root() + "/plainfile/target");
    EXPECT_FALSE(result.Succeeded());
    ASSERT_EQ(result.failures.size(), 1);
    EXPECT_EQ(result.copied, 0);
}

TEST_F(FileCopy, ProgressReportsEachFileAndCancelStopsTheCopy)
{
    QList<FileCopyProgress> seen;
    FileCopyResult result = CopyFiles(source + "/*.db", target, [&](const FileCopyProgress &progress) {
        seen.append(progress);
        return true;
    });
    EXPECT_TRUE(result.Succeeded());
    // Four calls for three files: one before each file, with done counting finished files and the
    // name about to be copied, and one at the end with done 3 and no name.
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen.at(1).done, 1);
    EXPECT_EQ(seen.at(1).total, 3);
    EXPECT_EQ(seen.at(1).currentFile, QString("Agvnes.DB"));
    EXPECT_EQ(seen.at(3).done, 3);
    EXPECT_TRUE(seen.at(3).currentFile.isEmpty());

    QDir(target).removeRecursively();
    int calls = 0;
    result = CopyFiles(source + "/*.db", target, [&](const FileCopyProgress &progress) {
        ++calls;
        // The calls see done 0, 1 and 2. The third returns false, so two files are copied and no
        // fourth call comes.
        return progress.done < 2;
    });
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.Succeeded());
    EXPECT_EQ(result.copied, 2);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(FileNames(target), (QStringList{".hidden.db", "Agvnes.DB"}));
}

// A large file is not one step that cannot be stopped: the copy asks again after each megabyte, and
// a stop there leaves no part of the file, under its name or another.
TEST_F(FileCopy, ACancelInTheMiddleOfALargeFileLeavesNothingOfIt)
{
    // Three megabytes and one byte, so the copy asks more than once within this file.
    WriteFile(source + "/large.db", QByteArray(3 * 1024 * 1024 + 1, 'x'));
    QList<FileCopyProgress> seen;
    const FileCopyResult result =
        CopyFiles(source + "/large.db", target, [&](const FileCopyProgress &progress) {
            seen.append(progress);
            // The first call comes before the file and the second after its first megabyte; the
            // third, still with done 0, cancels.
            return seen.size() < 3;
        });
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.copied, 0);
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen.at(2).done, 0);
    EXPECT_EQ(seen.at(2).currentFile, QString("large.db"));
    // FileNames includes hidden files, so an empty list means no partial copy under any name.
    EXPECT_EQ(FileNames(target), QStringList());
}

TEST_F(FileCopy, FilesLeftOutAreNeitherCopiedNorCounted)
{
    int total = 0;
    // The last argument names the files to leave out. The .db files are neither copied nor in the
    // total, so README and notes.txt remain and total is 2.
    const FileCopyResult result = CopyFiles(
        source + "/*.*", target,
        [&](const FileCopyProgress &progress) {
            total = progress.total;
            return true;
        },
        [](const QString &name) { return name.endsWith(".db", Qt::CaseInsensitive); });
    EXPECT_TRUE(result.Succeeded());
    EXPECT_EQ(result.copied, 2);
    EXPECT_EQ(total, 2);
    EXPECT_EQ(FileNames(target), (QStringList{"README", "notes.txt"}));
}

// Only regular files are copied: a FIFO (whose reading would never end), a device and a symbolic
// link in the source are reported with why and not read, and so is a file larger than the limit;
// the regular files beside them are copied all the same.
TEST_F(FileCopy, OnlyRegularFilesWithinTheLimitAreCopied)
{
    const QString outside = CurrentTestFolders().Root() + "/secret.txt";
    WriteFile(outside, "secret");
    // A FIFO, a link to a device and a link to a file outside the source, all named *.db so the
    // pattern takes them.
    ASSERT_EQ(::mkfifo(QFile::encodeName(source + "/fifo.db").constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", source + "/zero.db"));
    ASSERT_TRUE(QFile::link(outside, source + "/link.db"));
    // One byte over the 100-byte limit passed below.
    WriteFile(source + "/large.db", QByteArray(101, 'x'));

    // No progress callback, no leave-out test, and a size limit of 100 bytes.
    const FileCopyResult result = CopyFiles(source + "/*.db", target, {}, {}, 100);

    const QString cannotRead = QString::fromUtf8("Δεν είναι δυνατή η ανάγνωση του αρχείου (%1)");
    QStringList failures;
    for (const FileCopyFailure &failure : result.failures)
        failures.append(QFileInfo(failure.file).fileName() + ": " + failure.reason);
    // Failures come in name order. Both links, even the one to a device, are reported as links,
    // and the FIFO as not a regular file.
    EXPECT_EQ(failures,
              QStringList({"fifo.db: " + cannotRead.arg(QString::fromUtf8("δεν είναι κανονικό αρχείο")),
                           "large.db: " + cannotRead.arg(QString::fromUtf8(
                                              "έχει μέγεθος 101 bytes, περισσότερα από τα 100 bytes που "
                                              "δέχεται το πρόγραμμα")),
                           "link.db: " + cannotRead.arg(QString::fromUtf8("είναι συμβολικός σύνδεσμος")),
                           "zero.db: " + cannotRead.arg(QString::fromUtf8("είναι συμβολικός σύνδεσμος"))}));
    EXPECT_EQ(FileNames(target), QStringList({".hidden.db", "Agvnes.DB", "Omades.db"}));
    EXPECT_EQ(result.copied, 3);
}

// A name in the target folder that is a symbolic link leading out of it is not written through,
// whether its target exists or not.
TEST_F(FileCopy, ATargetThatIsALinkOutOfItsFolderIsNotWrittenThrough)
{
    const QString outside = CurrentTestFolders().Root() + "/precious.txt";
    WriteFile(outside, "precious");
    const QString dangling = CurrentTestFolders().Root() + "/never-made.txt";
    QDir().mkpath(target);
    // Agvnes.DB links to an existing file outside the target, and Omades.db to one that does not
    // exist.
    ASSERT_TRUE(QFile::link(outside, target + "/Agvnes.DB"));
    ASSERT_TRUE(QFile::link(dangling, target + "/Omades.db"));

    const FileCopyResult result = CopyFiles(source + "/*.db", target);

    ASSERT_EQ(result.failures.size(), 2);
    for (const FileCopyFailure &failure : result.failures)
        EXPECT_EQ(failure.reason, QString::fromUtf8("Στον φάκελο προορισμού το όνομα είναι συμβολικός "
                                                    "σύνδεσμος προς αρχείο έξω από αυτόν"));
    // The outside file keeps its content and the dangling link's target is not created, while
    // .hidden.db, which has no link in the way, is copied.
    EXPECT_EQ(ReadFile(outside), "precious");
    EXPECT_FALSE(QFileInfo::exists(dangling));
    EXPECT_EQ(ReadFile(target + "/.hidden.db"), "hidden");
}
