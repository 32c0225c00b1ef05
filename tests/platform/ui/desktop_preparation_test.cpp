#include "platform/ui/desktop_preparation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

enum class TFolderHolds
{
    Nothing,
    BusSocketFile,
    Launcher,
    LauncherNotExecutable
};

// A folder holding what a case asks for: the bus's socket name, or the launcher.
void Fill(const QTemporaryDir &folder, TFolderHolds holds)
{
    if (holds == TFolderHolds::Nothing)
        return;
    QFile file(QDir(folder.path())
                   .filePath(holds == TFolderHolds::BusSocketFile ? QStringLiteral("bus")
                                                                  : QStringLiteral("dbus-launch")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    if (holds == TFolderHolds::Launcher)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

struct TBusCase
{
    const char *name;
    const char *address;
    TFolderHolds runtimeFolder;
    TFolderHolds pathFolder;
    bool canOnlyFail;
};

TEST(SessionBusTest, OnlyAMissingAddressSocketAndLauncherMakeTheAttemptFutile)
{
    const TBusCase cases[] = {
        {"a bus is named", "unix:path=/run/user/1000/bus", TFolderHolds::Nothing, TFolderHolds::Nothing,
         false},
        {"a bus listens in the runtime folder", "", TFolderHolds::BusSocketFile, TFolderHolds::Nothing,
         false},
        {"a launcher can start one", "", TFolderHolds::Nothing, TFolderHolds::Launcher, false},
        {"the launcher found cannot run", "", TFolderHolds::Nothing, TFolderHolds::LauncherNotExecutable,
         true},
        {"nothing at all", "", TFolderHolds::Nothing, TFolderHolds::Nothing, true},
    };
    for (const TBusCase &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir runtime;
        QTemporaryDir launchers;
        ASSERT_TRUE(runtime.isValid() && launchers.isValid());
        Fill(runtime, c.runtimeFolder);
        Fill(launchers, c.pathFolder);
        const QString searchPath = QStringLiteral("/nonexistent-folder::") + launchers.path();
        EXPECT_EQ(SessionBusCanOnlyFail(QString::fromLatin1(c.address), runtime.path(), searchPath),
                  c.canOnlyFail);
    }
}

TEST(SessionBusTest, WithoutARuntimeFolderOnlyTheAddressAndTheLauncherCount)
{
    EXPECT_TRUE(SessionBusCanOnlyFail(QString(), QString(), QStringLiteral("/nonexistent-folder")));
    EXPECT_FALSE(SessionBusCanOnlyFail(QStringLiteral("unix:abstract=/tmp/dbus-x"), QString(), QString()));
}

} // namespace
