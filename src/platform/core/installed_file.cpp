#include "platform/core/installed_file.h"

#include "platform/core/paths.h"

#include <QFile>
#include <QFileInfo>

bool InstallMissingFile(const QString &path, const QByteArray &contents)
{
    return InstallMissingFile(path, [&contents] { return contents; });
}

bool InstallMissingFile(const QString &path, const std::function<QByteArray()> &makeContents)
{
    const QFileInfo target(path);
    // A link that leads nowhere is the user's too.
    if (target.exists() || target.isSymLink())
        return true;
    if (!EnsureFolder(target.absolutePath()))
        return false;
    QFile file(path);
    // NewOnly: should a file appear meanwhile, the open fails rather than write over it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return QFileInfo::exists(path);
    const QByteArray contents = makeContents();
    const bool written = file.write(contents) == contents.size() && file.flush();
    file.close();
    if (!written)
        file.remove();
    return written;
}
