/*
 * Tests the export folder helpers against the program folder. Each folder function must create its
 * folder below ProgramFolder on its first call and return the same path on later calls. Afterwards
 * the folders on disk must be exactly the export folders and their parents. A plain file in a
 * folder's place must raise EInOutError. InFolder must join a plain file name and reject the names
 * listed in the last test.
 */
#include "report/export_folders.h"

#include "platform/core/errors.h"
#include "platform/core/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

using namespace tav::report;

namespace {

// One row of the table: the expected path relative to ProgramFolder, which also labels the
// SCOPED_TRACE, and the call that makes that folder.
struct FolderCase
{
    const char *name;
    // Held as a callable so the folder is made only inside the loop, after its absence has been
    // checked.
    std::function<QString()> folder;
};

// Every folder below the program folder, as relative paths.
QStringList FoldersBelow(const QString &root)
{
    QStringList folders;
    const QDir dir(root);
    // NoDotAndDotDot keeps "." and ".." out of the recursion, and files are skipped. For example,
    // a root holding GR/txt yields "GR" and "GR/txt".
    for (const QFileInfo &info : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        folders.append(info.fileName());
        for (const QString &child : FoldersBelow(info.filePath()))
            folders.append(info.fileName() + '/' + child);
    }
    return folders;
}

} // namespace

TEST(ExportFoldersTest, EachFolderIsCreatedOnDemandInItsOneSpelling)
{
    using L = TExportLanguage;
    const FolderCase cases[] = {
        {"GR/txt", [] { return TextFolder(L::Greek); }},
        {"EN/txt", [] { return TextFolder(L::English); }},
        {"IT/txt", [] { return TextFolder(L::Italian); }},
        {"GR/dos", [] { return DosFolder(); }},
        {"GR/QXpress", [] { return QXpressFolder(L::Greek); }},
        {"EN/QXpress", [] { return QXpressFolder(L::English); }},
        {"IT/QXpress", [] { return QXpressFolder(L::Italian); }},
        {"htm", [] { return PageFolder(); }},
        {"htm1", [] { return NumberedPageFolder(); }},
        {"GR/htm", [] { return OddsPageFolder(L::Greek); }},
        {"EN/htm", [] { return OddsPageFolder(L::English); }},
        {"IT/htm", [] { return OddsPageFolder(L::Italian); }},
        {"LISTES", [] { return ListsFolder(); }},
        {"txtData/All", [] { return ResultTextFolder(TResultSpan::AllMatchdays); }},
        {"txtData/Lat", [] { return ResultTextFolder(TResultSpan::LastMatchday); }},
        {"HtmlData/ALL", [] { return RawPageFolder(TResultSpan::AllMatchdays); }},
        {"HtmlData/Lat", [] { return RawPageFolder(TResultSpan::LastMatchday); }},
    };
    const QString home = ProgramFolder();
    QStringList expected;
    for (const FolderCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString relative = QString::fromUtf8(c.name);
        // Absence before the first call shows that the call itself creates the folder.
        EXPECT_FALSE(QFileInfo::exists(JoinPath(home, relative)));
        EXPECT_EQ(c.folder(), JoinPath(home, relative));
        EXPECT_TRUE(QFileInfo(JoinPath(home, relative)).isDir());
        // Asking again finds the folder there.
        EXPECT_EQ(c.folder(), JoinPath(home, relative));
        expected.append(relative);
        if (relative.contains('/'))
            expected.append(relative.section('/', 0, 0));
    }
    expected.removeDuplicates();
    // Both lists are sorted because entryInfoList order need not match the table order.
    expected.sort();
    QStringList made = FoldersBelow(home);
    made.sort();
    // Only the export folders, one per name, whatever case the program once wrote them in.
    EXPECT_EQ(made, expected);
}

TEST(ExportFoldersTest, AFolderThatCannotBeMadeRaisesAnInOutError)
{
    // A file named htm takes the place where PageFolder would create its directory.
    QFile blocker(JoinPath(ProgramFolder(), "htm"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        PageFolder();
        FAIL() << "no error";
    } catch (const EInOutError &error) {
        // The message shows the path with native separators.
        EXPECT_EQ(error.Message(), QString("Δεν είναι δυνατή η δημιουργία του φακέλου %1")
                                       .arg(QDir::toNativeSeparators(JoinPath(ProgramFolder(), "htm"))));
    }
}

TEST(ExportFoldersTest, AnExportNameStaysInItsFolder)
{
    const QString folder = PageFolder();
    EXPECT_EQ(InFolder(folder, "ΑΓΓΛΙΑ 1.txt"), folder + "/ΑΓΓΛΙΑ 1.txt");
    // Each of these names must throw, and the message quotes the name unchanged.
    for (const QString &name :
         {QStringLiteral("../../out.txt"), QStringLiteral(":evil.txt"), QStringLiteral(".."),
          QStringLiteral("a/b.txt"), QStringLiteral("a\nb.txt")}) {
        try {
            InFolder(folder, name);
            ADD_FAILURE() << name.toStdString();
        } catch (const EInOutError &error) {
            EXPECT_EQ(error.Message(), "Το όνομα αρχείου '" + name + "' δεν είναι αποδεκτό");
        }
    }
}
