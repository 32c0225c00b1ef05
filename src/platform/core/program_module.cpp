/*
 * Finds a module among candidate files and resolves a named entry in it. ProgramModulePlaces puts
 * the copy beside the running program ahead of the build location, and ProgramModuleEntry tries
 * the places in that order.
 */
#include "platform/core/program_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

QStringList ProgramModulePlaces(const QString &builtModule)
{
    QStringList places{builtModule};
    // Without an application object there is no program folder, so only the build location is
    // tried.
    if (QCoreApplication::instance())
        places.prepend(
            QDir(QCoreApplication::applicationDirPath()).filePath(QFileInfo(builtModule).fileName()));
    return places;
}

void *ProgramModuleEntry(const QStringList &places, const char *entry, QString *failure)
{
    QString reason;
    for (const QString &place : places) {
        if (!QFileInfo::exists(place))
            continue;
        // The module stays loaded to the end of the program: the library object does not unload it.
        QLibrary library(place);
        if (const QFunctionPointer found = library.resolve(entry))
            return reinterpret_cast<void *>(found);
        // Only the error of the last place that existed is kept; when no place exists, the message
        // names the file of the last place.
        reason = library.errorString();
    }
    if (failure)
        *failure = !reason.isEmpty()
                       ? reason
                       : QString::fromUtf8("λείπει το αρχείο %1")
                             .arg(places.isEmpty() ? QString() : QFileInfo(places.last()).fileName());
    return nullptr;
}
