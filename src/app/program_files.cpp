#include "app/program_files.h"

#include "app/ani_cursor.h"
#include "app/help_topic.h"
#include "couponstats/auto_list.h"
#include "editors/result_text_format.h"
#include "platform/core/installed_file.h"
#include "platform/core/paths.h"

#include <QDir>
#include <QFile>

namespace tav::app {

namespace {

const char *const kShippedCursor = ":/varoApp2.ani";

} // namespace

bool EnterProgramFolder()
{
    return QDir::setCurrent(ProgramFolder());
}

bool InstallResourceFile(const QString &resource, const QString &target)
{
    if (!QFile::exists(resource))
        return false;
    // Opened (and so unpacked) only when it is copied: at most starts the file is there already.
    return InstallMissingFile(target, [&resource] {
        QFile shipped(resource);
        return shipped.open(QIODevice::ReadOnly) ? shipped.readAll() : QByteArray();
    });
}

bool InstallBusyCursorFile()
{
    return InstallResourceFile(QString::fromLatin1(kShippedCursor), BusyCursorFile());
}

bool InstallProgramFiles()
{
    // Each is tried whatever became of the ones before it.
    bool allThere = InstallBusyCursorFile();
    allThere = InstallHelpPages() && allThere;
    allThere = tav::couponstats::InstallDefaultAutoList() && allThere;
    allThere = tav::editors::InstallWriterLayoutFile() && allThere;
    return allThere;
}

} // namespace tav::app
