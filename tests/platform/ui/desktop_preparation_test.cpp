/*
 * Checks when SessionBusCanOnlyFail(address, runtime folder, search path) reports that starting a
 * session bus is bound to fail. Each case builds temporary folders holding a listening socket, a
 * plain file or a launcher script, then compares the answer with the expected one. From the cases,
 * the answer is true only when there is no address, no socket listening as "bus" in the runtime
 * folder, and no executable "dbus-launch" on the search path.
 */
#include "platform/ui/desktop_preparation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

namespace {

// What Fill puts into a case's folder; Launcher and LauncherNotExecutable differ only in the
// owner's execute bit.
enum class TFolderHolds
{
    Nothing,
    BusSocket,
    PlainFileNamedBus,
    Launcher,
    LauncherNotExecutable
};

// A socket listening at a path for as long as it lives, as a running session bus holds one.
class TListeningSocket
{
public:
    // Binds and listens at the path; if any step fails, Listening() stays false and the case's
    // expectation reports it.
    explicit TListeningSocket(const QString &path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        // The path must leave a byte for the terminating zero; the copy below takes at most size -
        // 1 bytes, so the zero-filled address always stays terminated, even when an over-long path
        // is cut short.
        EXPECT_LT(name.size(), qsizetype(sizeof(address.sun_path)));
        std::memcpy(address.sun_path, name.constData(),
                    std::min(size_t(name.size()), sizeof(address.sun_path) - 1));
        // The && chain binds only a created socket and listens only on a bound one.
        listening_ = fd_ >= 0 &&
                     ::bind(fd_, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0 &&
                     ::listen(fd_, 1) == 0;
    }
    ~TListeningSocket()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // Not copyable, so only one object ever closes the descriptor.
    TListeningSocket(const TListeningSocket &) = delete;
    TListeningSocket &operator=(const TListeningSocket &) = delete;

    bool Listening() const { return listening_; }

private:
    int fd_;
    bool listening_ = false;
};

// A folder holding what a case asks for: the bus's socket (kept listening while the returned
// socket lives), a plain file with the socket's name, or the launcher.
std::unique_ptr<TListeningSocket> Fill(const QTemporaryDir &folder, TFolderHolds holds)
{
    const QDir dir(folder.path());
    switch (holds) {
    case TFolderHolds::Nothing:
        return nullptr;
    case TFolderHolds::BusSocket: {
        auto socket = std::make_unique<TListeningSocket>(dir.filePath(QStringLiteral("bus")));
        EXPECT_TRUE(socket->Listening());
        return socket;
    }
    case TFolderHolds::PlainFileNamedBus:
    case TFolderHolds::Launcher:
    case TFolderHolds::LauncherNotExecutable:
        break;
    }
    // A file named "bus" is not a socket and must not count as a bus; either file gets the same
    // script text.
    QFile file(dir.filePath(holds == TFolderHolds::PlainFileNamedBus ? QStringLiteral("bus")
                                                                     : QStringLiteral("dbus-launch")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    // Only Launcher gets the execute bit, so LauncherNotExecutable is found on the path but cannot
    // run.
    if (holds == TFolderHolds::Launcher)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return nullptr;
}

struct TBusCase
{
    const char *name;
    const char *address;
    TFolderHolds runtimeFolder;
    TFolderHolds pathFolder;
    // The answer SessionBusCanOnlyFail is expected to give for this case.
    bool canOnlyFail;
};

TEST(SessionBusTest, OnlyAMissingAddressSocketAndLauncherMakeTheAttemptFutile)
{
    const TBusCase cases[] = {
        {"a bus is named", "unix:path=/run/user/1000/bus", TFolderHolds::Nothing, TFolderHolds::Nothing,
         false},
        {"a bus listens in the runtime folder", "", TFolderHolds::BusSocket, TFolderHolds::Nothing, false},
        {"a plain file named as the bus", "", TFolderHolds::PlainFileNamedBus, TFolderHolds::Nothing, true},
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
        // Held in a variable so the socket keeps listening during the call; the launchers' result
        // is dropped because it is null for every case that fills that folder.
        const auto bus = Fill(runtime, c.runtimeFolder);
        Fill(launchers, c.pathFolder);
        // A missing folder and an empty entry come first, so the lookup must pass over both to
        // reach the launcher.
        const QString searchPath = QStringLiteral("/nonexistent-folder::") + launchers.path();
        EXPECT_EQ(SessionBusCanOnlyFail(QString::fromLatin1(c.address), runtime.path(), searchPath),
                  c.canOnlyFail);
    }
}

TEST(SessionBusTest, WithoutARuntimeFolderOnlyTheAddressAndTheLauncherCount)
{
    // With neither an address nor a launcher, and no runtime folder, the attempt can only fail.
    EXPECT_TRUE(SessionBusCanOnlyFail(QString(), QString(), QStringLiteral("/nonexistent-folder")));
    // An address alone is enough, even with no runtime folder and no search path.
    EXPECT_FALSE(SessionBusCanOnlyFail(QStringLiteral("unix:abstract=/tmp/dbus-x"), QString(), QString()));
}

} // namespace
