/*
 * Copies every page in the embedded help resource folder into the program's help subfolder.
 */
#include "app/help_topic.h"

#include "app/program_files.h"
#include "platform/core/paths.h"

#include <QDir>

namespace tav::app {

bool InstallHelpPages()
{
    const QString folder = ProgramSubfolder(QStringLiteral("help"));
    bool allThere = true;
    const QDir shipped(QStringLiteral(":/help"));
    for (const QString &page : shipped.entryList(QDir::Files))
        allThere = InstallResourceFile(shipped.filePath(page), JoinPath(folder, page)) && allThere;
    return allThere;
}

} // namespace tav::app
