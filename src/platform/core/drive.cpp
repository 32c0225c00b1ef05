/*
 * Maps drive letters to folders and tests them for a medium. DriveFolder takes the letter's folder
 * from the registry; for A alone, when none is set, it takes the first removable volume mounted
 * for the login name. DiskInDrive checks that folder and, when the check fails, beeps through the
 * replaceable beep function.
 */
#include "platform/core/drive.h"

#include "platform/core/registry.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <cstdio>

namespace {

void BellToStandardError()
{
    std::fputc('\a', stderr);
    std::fflush(stderr);
}

void (*beepFunction)() = BellToStandardError;

// An unmapped letter gives an empty folder, and a missing path is no folder, so both fail before
// the storage is asked.
bool HoldsMedium(const QString &folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        return false;
    const QStorageInfo storage(folder);
    return storage.isValid() && storage.isReady() && info.isReadable();
}

QString LoginName()
{
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? QDir::home().dirName() : user;
}

} // namespace

QString FirstRemovableVolume(QStringList mountFolders, const QString &user)
{
    if (user.isEmpty())
        return QString();
    // Sorting makes the pick independent of mount order: given /media/u/B and /media/u/A,
    // /media/u/A is returned.
    mountFolders.sort();
    const QStringList parents = {QStringLiteral("/media/") + user + QLatin1Char('/'),
                                 QStringLiteral("/run/media/") + user + QLatin1Char('/')};
    for (const QString &folder : mountFolders)
        for (const QString &parent : parents)
            if (folder.startsWith(parent) && folder.size() > parent.size())
                return folder;
    return QString();
}

QString DriveFolder(QChar driveLetter)
{
    const QString letter(driveLetter.toUpper());
    const QString set = TRegIniFile(QStringLiteral("Software\\Tavrolin\\Directories"))
                            .ReadString(QStringLiteral("Drives"), letter, QString());
    // A value set for any letter wins; only an unset A looks for a mounted volume.
    if (!set.isEmpty() || letter != QStringLiteral("A"))
        return set;
    QStringList mounted;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            mounted.append(volume.rootPath());
    return FirstRemovableVolume(mounted, LoginName());
}

bool DiskInDrive(QChar driveLetter)
{
    if (HoldsMedium(DriveFolder(driveLetter)))
        return true;
    Beep();
    return false;
}

void SetBeepFunction(void (*beep)())
{
    beepFunction = beep ? beep : BellToStandardError;
}

void Beep()
{
    beepFunction();
}
