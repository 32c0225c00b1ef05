#include "platform/core/registry.h"
#include "platform/ui/settings_flush.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <memory>
#include <utility>

namespace {

// Counts the times the settings file was written whole since it started watching.
class SettingsFileWrites
{
public:
    SettingsFileWrites()
    {
        QDir().mkpath(QFileInfo(TRegIniFile::FileName()).path());
        fd_ = inotify_init1(IN_NONBLOCK);
        inotify_add_watch(fd_, QFile::encodeName(QFileInfo(TRegIniFile::FileName()).path()).constData(),
                          IN_CLOSE_WRITE | IN_MOVED_TO);
    }
    ~SettingsFileWrites() { close(fd_); }
    SettingsFileWrites(const SettingsFileWrites &) = delete;
    SettingsFileWrites &operator=(const SettingsFileWrites &) = delete;

    int Count()
    {
        const QByteArray name = QFile::encodeName(QFileInfo(TRegIniFile::FileName()).fileName());
        alignas(inotify_event) char buffer[8192];
        for (ssize_t length; (length = read(fd_, buffer, sizeof buffer)) > 0;)
            for (char *at = buffer; at < buffer + length;) {
                const auto *event = reinterpret_cast<const inotify_event *>(at);
                if (event->len > 0 && name == event->name) {
                    // A write in place closes the file; a save beside it is opened and closed
                    // once to be checked and then moved in: one write either way.
                    if (event->mask & IN_CLOSE_WRITE)
                        ++count_;
                    else if (!std::exchange(closed_, false))
                        ++count_;
                    closed_ = (event->mask & IN_CLOSE_WRITE) != 0;
                }
                at += sizeof(inotify_event) + event->len;
            }
        return count_;
    }

private:
    int fd_ = -1;
    int count_ = 0;
    bool closed_ = false;
};

// A window that remembers its choices as the program's windows do: several values as it opens,
// more as it closes.
class TRememberingWindow : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void showEvent(QShowEvent *) override
    {
        TRegIniFile registry(QStringLiteral("Software\\Tavrolin\\General"));
        for (int i = 0; i < 5; ++i)
            registry.WriteInteger(QStringLiteral("Window"), QStringLiteral("Opened%1").arg(i), i);
    }
    void closeEvent(QCloseEvent *) override
    {
        TRegIniFile registry(QStringLiteral("Software\\Tavrolin\\General"));
        registry.WriteString(QStringLiteral("Window"), QStringLiteral("NameD"), QStringLiteral("Α Εθνική"));
        registry.WriteInteger(QStringLiteral("Window"), QStringLiteral("Agvnistikh"), 12);
    }
};

TEST(SettingsFlushTest, AWindowOpenedAndClosedWritesTheSettingsFileOnceWithAllItsChoices)
{
    InstallSettingsFlush();
    for (const bool child : {false, true}) {
        SCOPED_TRACE(child ? "child window of the main window" : "top-level window");
        QMainWindow main;
        auto *area = new QMdiArea(&main);
        main.setCentralWidget(area);
        main.show();
        // The program has run before: its settings file is there.
        TRegIniFile(QStringLiteral("Software\\Tavrolin\\General"))
            .WriteBool(QStringLiteral("Tips"), QStringLiteral("ShowTips"), true);
        TRegIniFile::Flush();
        SettingsFileWrites writes;
        auto owned = std::make_unique<TRememberingWindow>();
        QWidget *shown = owned.get();
        if (child)
            shown = area->addSubWindow(owned.release());
        shown->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        EXPECT_EQ(TRegIniFile(QStringLiteral("Software\\Tavrolin\\General"))
                      .ReadInteger(QStringLiteral("Window"), QStringLiteral("Opened4"), -1),
                  4);
        EXPECT_EQ(writes.Count(), 0);
        shown->close();
        EXPECT_EQ(writes.Count(), 1);
        // What reached the disk is everything the window chose.
        QSettings file(TRegIniFile::FileName(), QSettings::IniFormat);
        EXPECT_EQ(file.value(QStringLiteral("Tavrolin/General/Window/Agvnistikh")).toInt(), 12);
        EXPECT_EQ(file.value(QStringLiteral("Tavrolin/General/Window/Opened2")).toInt(), 2);
    }
}

// A dialog that stores its fields when the user presses OK, as the folder dialogs do.
class TStoringDialog : public QDialog
{
public:
    explicit TStoringDialog(Qt::WindowFlags flags) : QDialog(nullptr, flags) {}

    void accept() override
    {
        TRegIniFile(QStringLiteral("Software\\Tavrolin\\Directories"))
            .WriteString(QStringLiteral("Options"), QStringLiteral("DeRerUzive"), QStringLiteral("/srv/gr"));
        QDialog::accept();
    }
};

TEST(SettingsFlushTest, EveryDialogsOkReachesTheDiskWhateverItsFrame)
{
    InstallSettingsFlush();
    const struct
    {
        const char *name;
        Qt::WindowFlags flags;
    } kinds[] = {
        {"dialog", Qt::Dialog},
        {"tool window", Qt::Tool},
        {"window", Qt::Window},
    };
    for (const auto &kind : kinds) {
        SCOPED_TRACE(kind.name);
        // The program has run before: its settings file is there, with other folders.
        TRegIniFile(QStringLiteral("Software\\Tavrolin\\Directories"))
            .WriteString(QStringLiteral("Options"), QStringLiteral("DeRerUzive"), QStringLiteral("/old"));
        TRegIniFile::Flush();
        TStoringDialog dialog(kind.flags);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        SettingsFileWrites writes;
        dialog.accept();
        EXPECT_EQ(writes.Count(), 1);
        QSettings file(TRegIniFile::FileName(), QSettings::IniFormat);
        EXPECT_EQ(file.value(QStringLiteral("Tavrolin/Directories/Options/DeRerUzive")).toString(),
                  "/srv/gr");
    }
}

} // namespace
