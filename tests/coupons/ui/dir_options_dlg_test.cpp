/*
 * Tests the folders options dialog: F1 help, what OK and Cancel write to the registry, what
 * showing reads back, and whether OK's values reach the disk before a kill. Modal runs go through
 * ScriptedModalRunner, whose script receives each dialog shown modally and returns its result, so
 * both the options dialog and the folder chooser it opens are answered without a user. The last
 * test starts this same program again with one disabled test enabled, reads key=value lines from
 * its output, kills it and reads the settings file it reported.
 */
#include "coupons/ui/dir_options_dlg.h"

#include "platform/core/help_topic.h"
#include "platform/core/modal_result.h"
#include "platform/core/paths.h"
#include "platform/core/registry.h"
#include "platform/core/shell.h"
#include "platform/core/text_file.h"
#include "platform/ui/modal_runner.h"
#include "support/test_environment.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

const QString kKey = "Software\\Tavrolin\\Directories";

// Answers the folder chooser with the folder, and the dialog with the given button.
ScriptedModalRunner::Script BrowseThen(const QString &folder, bool ok)
{
    // The runner calls the script for every modal dialog, including the chooser that SpeedButton1
    // opens from inside the options dialog; qobject_cast tells the two apart.
    return [folder, ok](QDialog &dialog) -> int {
        if (auto *chooser = qobject_cast<QFileDialog *>(&dialog)) {
            chooser->setDirectory(folder);
            chooser->selectFile(folder);
            // accept is reached through the QDialog base, where it is public; the call still
            // dispatches to the chooser's own accept, which takes the selected folder.
            static_cast<QDialog *>(chooser)->accept();
            return chooser->result();
        }
        auto &options = static_cast<TDirOptionsDlg &>(dialog);
        // On a fresh configuration Edit1 starts empty, and after browsing it holds the folder in
        // native separators.
        EXPECT_TRUE(options.Edit1->text().isEmpty());
        QTest::mouseClick(options.SpeedButton1, Qt::LeftButton);
        EXPECT_EQ(options.Edit1->text(), QDir::toNativeSeparators(folder));
        QTest::mouseClick(ok ? options.BitBtn1 : options.BitBtn2, Qt::LeftButton);
        return dialog.result();
    };
}

TEST(DirOptionsDlg, F1OpensHelpPageFive)
{
    // The help topic file is written first so there is a page for F1 to open.
    ASSERT_TRUE(EnsureFolder(QFileInfo(HelpTopicFile(THelpContext::SiteFolders)).path()));
    WriteTextLines(HelpTopicFile(THelpContext::SiteFolders), {"<html></html>"});
    QStringList opened;
    const DocumentOpener previous = SetDocumentOpener([&opened](const QString &page) {
        opened.append(page);
        return true;
    });
    TDirOptionsDlg &dialog = *DirOptionsDlg();
    dialog.show();
    dialog.Edit1->setFocus();
    QTest::keyClick(dialog.Edit1, Qt::Key_F1);
    dialog.hide();
    SetDocumentOpener(previous);
    EXPECT_EQ(opened, QStringList{QFileInfo(HelpTopicFile(THelpContext::SiteFolders)).absoluteFilePath()});
}

TEST(DirOptionsDlg, OkOnAFreshConfigurationWritesBothValuesEvenEmpty)
{
    const QString site = JoinPath(ProgramFolder(), "site");
    ASSERT_TRUE(EnsureFolder(site));
    ScriptedModalRunner runner(BrowseThen(site, true));

    EXPECT_EQ(RunModal(*DirOptionsDlg()), mrOk);

    const TRegIniFile registry(kKey);
    // The "?" default would show through if a value were missing; ValueExists tells an empty
    // stored value from an absent one.
    EXPECT_EQ(registry.ReadString("Options", "DeRerUzive", "?"), QDir::toNativeSeparators(site));
    EXPECT_TRUE(registry.ValueExists("Options", "VuVavUdova"));
    EXPECT_EQ(registry.ReadString("Options", "VuVavUdova", "?"), "");
}

TEST(DirOptionsDlg, CancelAfterBrowsingWritesNothing)
{
    const QString site = JoinPath(ProgramFolder(), "site");
    ASSERT_TRUE(EnsureFolder(site));
    ScriptedModalRunner runner(BrowseThen(site, false));

    EXPECT_EQ(RunModal(*DirOptionsDlg()), mrCancel);

    // Cancel leaves not even an Options section behind, although the browse filled Edit1.
    EXPECT_FALSE(TRegIniFile(kKey).SectionExists("Options"));
}

TEST(DirOptionsDlg, ShowingReadsTheStoredFolders)
{
    TRegIniFile(kKey).WriteString("Options", "VuVavUdova", "/srv/en");
    TDirOptionsDlg dialog;
    ScriptedModalRunner runner([](QDialog &dialog) {
        // Returning 7 only when Edit2 shows the stored folder carries the check out through
        // RunModal's result; any other text yields 0.
        return static_cast<TDirOptionsDlg &>(dialog).Edit2->text() == "/srv/en" ? 7 : 0;
    });
    EXPECT_EQ(RunModal(dialog), 7);
    EXPECT_EQ(int(TDirOptionsDlg::HelpContext), 5);
}

// Started by the test below in a second process of this program: it says where its settings file
// lies, presses OK on folders it typed, says so, and waits to be killed.
TEST(DirOptionsDlgKilledProcess, DISABLED_PressesOkAndWaits)
{
    // The settings file and test folders are printed first so the parent can read the values and
    // clean up after the kill.
    std::printf("settings=%s\nfolders=%s\n", qPrintable(TRegIniFile::FileName()),
                qPrintable(CurrentTestFolders().Root()));
    ScriptedModalRunner runner([](QDialog &dialog) {
        auto &options = static_cast<TDirOptionsDlg &>(dialog);
        QTest::keyClicks(options.Edit1, "/srv/site/gr");
        QTest::keyClicks(options.Edit2, "/srv/site/en");
        QTest::mouseClick(options.BitBtn1, Qt::LeftButton);
        return dialog.result();
    });
    const int result = RunModal(*DirOptionsDlg());
    std::printf("ok=%d\n", result);
    // Output to a pipe is buffered, so without the flush the parent could kill the child before
    // seeing the ok line.
    std::fflush(stdout);
    // About a minute of sleeping keeps the child alive until the parent kills it, so it never
    // exits normally.
    for (int i = 0; i < 600; ++i)
        QThread::msleep(100);
}

// The value of "key=" among the lines a process wrote; empty when it wrote none.
QString Reported(const QByteArray &output, const QString &key)
{
    // The first line starting with the key and "=" wins; trimming also drops a trailing carriage
    // return. Example: "settings=/tmp/a.ini" with key "settings" gives "/tmp/a.ini".
    for (const QByteArray &line : output.split('\n'))
        if (line.startsWith((key + '=').toUtf8()))
            return QString::fromLocal8Bit(line.mid(key.size() + 1)).trimmed();
    return QString();
}

TEST(DirOptionsDlg, OkReachesTheDiskBeforeTheProgramIsKilled)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests",
                 "--gtest_filter=DirOptionsDlgKilledProcess.DISABLED_PressesOkAndWaits"});
    QByteArray output;
    // Reads until the ok line appears or sixty seconds pass with no new output.
    while (Reported(output, "ok").isEmpty() && child.waitForReadyRead(60000))
        output += child.readAllStandardOutput();
    // A killed program leaves its folders behind.
    const auto cleanUp = qScopeGuard([&] {
        child.kill();
        child.waitForFinished(30000);
        const QString folders = Reported(output, "folders");
        if (!folders.isEmpty())
            QDir(folders).removeRecursively();
    });
    ASSERT_EQ(Reported(output, "ok"), QString::number(mrOk)) << child.readAllStandardError().toStdString();
    // No destructor and no end-of-program flush runs after a kill.
    child.kill();
    ASSERT_TRUE(child.waitForFinished(30000));
    // CrashExit shows the child really was killed, so only what OK wrote at once can be on disk.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    const QString settings = Reported(output, "settings");
    ASSERT_TRUE(QFileInfo::exists(settings)) << settings.toStdString();
    QSettings file(settings, QSettings::IniFormat);
    // In the INI file the key drops its leading Software part, and the section and name follow as
    // groups.
    EXPECT_EQ(file.value("Tavrolin/Directories/Options/DeRerUzive").toString(), "/srv/site/gr");
    EXPECT_EQ(file.value("Tavrolin/Directories/Options/VuVavUdova").toString(), "/srv/site/en");
}

} // namespace
