/*
 * Tests CopyFilesWithProgress, which copies the files a wildcard matches into a target folder
 * while a progress window shows, and returns a FileCopyResult with a copied count, a failures list
 * and a cancelled flag. The fixture writes four files under the program home's Data folder, one of
 * them inside a subfolder. Tests find the progress window by its title among the visible top-level
 * windows. They act on it from zero-delay timers, which fire while the copy runs its event loop,
 * and then check the result and the files on disk. The last test sets the program-wide end request
 * and clears it again, so later tests start without one.
 */
#include "platform/core/end_request.h"
#include "platform/ui/copy_progress.h"
#include "support/qstring_printer.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// CopyWindow compares window titles to this text exactly, so it must match the title the copy
// gives its window.
const char *const kTitle = "Παρακαλώ περιμένετε να ολοκληρωθεί η αντιγραφή των αρχείων";

void WriteFile(const QString &path, const QByteArray &bytes)
{
    // Missing parent folders are made first, so a nested path such as sub/inner.db can be written.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // An ASSERT inside a void helper returns only from the helper, and the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, so a missing target file fails the
    // equality checks instead of stopping the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QWidget *CopyWindow()
{
    // Only visible windows count, so a window that is hidden but not yet deleted reads as gone.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowTitle() == QString::fromUtf8(kTitle))
            return widget;
    }
    return nullptr;
}

class CopyProgressTest : public testing::Test
{
protected:
    CopyProgressTest() : data(CurrentTestFolders().ProgramHome() + "/Data")
    {
        WriteFile(data + "/Agvnes.DB", "matches");
        WriteFile(data + "/Omades.db", "teams");
        WriteFile(data + "/Krath.PX", QByteArray(300000, 'k'));
        // Lies in a subfolder, where a *.* pattern on Data does not reach; the first test expects
        // three files copied and no sub folder in the target.
        WriteFile(data + "/sub/inner.db", "not copied");
    }

    QString data;
};

TEST_F(CopyProgressTest, CopiesTheFilesUnderAProgressWindow)
{
    QWidget owner;
    owner.show();
    bool windowSeen = false;
    // Runs only once an event loop turns, which here happens inside CopyFilesWithProgress; it
    // records whether the progress window was up at that moment.
    QTimer::singleShot(0, [&] { windowSeen = CopyWindow() != nullptr; });
    const QString target = CurrentTestFolders().ProgramHome() + "/Backup/Mones";

    const FileCopyResult result = CopyFilesWithProgress(&owner, data + "/*.*", target);

    EXPECT_TRUE(result.Succeeded());
    EXPECT_EQ(result.copied, 3);
    EXPECT_TRUE(windowSeen);
    EXPECT_EQ(CopyWindow(), nullptr); // gone once the copy returns
    EXPECT_EQ(ReadFile(target + "/Agvnes.DB"), QByteArray("matches"));
    EXPECT_EQ(ReadFile(target + "/Krath.PX"), QByteArray(300000, 'k'));
    EXPECT_FALSE(QFileInfo::exists(target + "/sub"));
}

TEST_F(CopyProgressTest, FailuresComeBackToTheCaller)
{
    const QString blocker = CurrentTestFolders().ProgramHome() + "/Backup";
    // A plain file named Backup sits where the target's parent folder would have to be, so
    // Backup/Zuges cannot be created: one failure, nothing copied.
    WriteFile(blocker, "a file where the folder should be");

    FileCopyResult result = CopyFilesWithProgress(nullptr, data + "/*.*", blocker + "/Zuges");
    EXPECT_FALSE(result.Succeeded());
    ASSERT_EQ(result.failures.size(), 1);
    EXPECT_EQ(result.copied, 0);

    // A source folder that does not exist also comes back as one failure, not as an empty success.
    result = CopyFilesWithProgress(nullptr, CurrentTestFolders().ProgramHome() + "/Nothing/*.*",
                                   CurrentTestFolders().Root() + "/out");
    EXPECT_FALSE(result.Succeeded());
    EXPECT_EQ(result.failures.size(), 1);
}

TEST_F(CopyProgressTest, CancelStopsBeforeTheNextFile)
{
    // Clicks the first push button of the progress window as soon as the copy's loop runs, before
    // any file is done, so nothing may be copied.
    QTimer::singleShot(0, [] {
        QWidget *window = CopyWindow();
        ASSERT_NE(window, nullptr);
        window->findChild<QPushButton *>()->click();
    });
    const QString target = CurrentTestFolders().Root() + "/restore";
    // The Data folder is passed as it is, with no wildcard.
    const FileCopyResult result = CopyFilesWithProgress(nullptr, data, target);

    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.Succeeded());
    EXPECT_EQ(result.copied, 0);
    EXPECT_TRUE(QDir(target).entryList(QDir::Files).isEmpty());
}

// Asked to end while it copies, the program stops the copy as the cancel stops it: what was copied
// whole stays, and nothing more is started.
TEST_F(CopyProgressTest, TheProgramsEndStopsTheCopyAsTheCancelDoes)
{
    const QString target = CurrentTestFolders().Root() + "/restore";
    // The request comes once the first file is in place.
    QTimer asking;
    // A zero interval polls on every pass of the copy's event loop; the end request is noted only
    // once the first file exists in the target.
    asking.setInterval(0);
    QObject::connect(&asking, &QTimer::timeout, [&] {
        if (QFileInfo::exists(target + "/Agvnes.DB"))
            NoteEndRequest();
    });
    asking.start();

    const FileCopyResult result = CopyFilesWithProgress(nullptr, data + "/*.*", target);
    // Read before ForgetEndRequest clears it; clearing keeps the request from leaking into the
    // next test.
    const bool asked = EndRequested();
    ForgetEndRequest();

    EXPECT_TRUE(asked);
    EXPECT_TRUE(result.cancelled);
    // Hidden entries are counted too, so a leftover hidden file would make the count differ from
    // result.copied.
    const QStringList copied = QDir(target).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(copied.size(), result.copied);
    EXPECT_TRUE(copied.contains("Agvnes.DB"));
    EXPECT_FALSE(copied.contains("Omades.db")) << "the copy went on to its end";
}

} // namespace
