/*
 * Maps each export destination to a path below the program folder. Every public function names a
 * fixed relative folder, sometimes led by a language's tag or followed by a result span, and hands
 * it to Folder. Folder resolves it with ProgramSubfolder and makes sure it exists before returning
 * it. InFolder then joins a file name to such a folder.
 */
#include "report/export_folders.h"

#include "platform/core/errors.h"
#include "platform/core/paths.h"

#include <QDir>

namespace tav::report {

namespace {

const char *const kCannotCreate = "Δεν είναι δυνατή η δημιουργία του φακέλου %1";

// The folder below the program folder, created when missing.
QString Folder(const QString &name)
{
    const QString path = ProgramSubfolder(name);
    // A false from EnsureFolder raises EInOutError naming the path in the platform's separators,
    // so no caller is handed a folder that is not there.
    if (!EnsureFolder(path))
        throw EInOutError(QString::fromUtf8(kCannotCreate).arg(QDir::toNativeSeparators(path)));
    return path;
}

QString InLanguage(TExportLanguage language, const char *folder)
{
    // The language's tag comes first, then the folder, for example the tag followed by "/txt".
    return Folder(FolderTag(language) + '/' + QLatin1String(folder));
}

QString SpanFolder(const char *parent, TResultSpan span)
{
    // AllMatchdays selects "All"; any other span selects "Lat".
    return Folder(QLatin1String(parent) + '/' +
                  QLatin1String(span == TResultSpan::AllMatchdays ? "All" : "Lat"));
}

} // namespace

QString TextFolder(TExportLanguage language)
{
    return InLanguage(language, "txt");
}

QString DosFolder()
{
    return InLanguage(TExportLanguage::Greek, "dos");
}

QString QXpressFolder(TExportLanguage language)
{
    return InLanguage(language, "QXpress");
}

QString PageFolder()
{
    return Folder(QStringLiteral("htm"));
}

QString NumberedPageFolder()
{
    return Folder(QStringLiteral("htm1"));
}

QString OddsPageFolder(TExportLanguage language)
{
    return InLanguage(language, "htm");
}

QString InFolder(const QString &folder, const QString &name)
{
    // Export names come from typed boxes and stored names: none may lead out of its folder.
    const QString path = FileInFolder(folder, name);
    // FileInFolder answers empty for a name it rejects, and that name is reported as it was given,
    // before any file is opened.
    if (path.isEmpty())
        throw EInOutError(QString::fromUtf8("Το όνομα αρχείου '%1' δεν είναι αποδεκτό").arg(name));
    return path;
}

QString ListsFolder()
{
    return Folder(QStringLiteral("LISTES"));
}

QString ResultTextFolder(TResultSpan span)
{
    return SpanFolder("txtData", span);
}

QString RawPageFolder(TResultSpan span)
{
    return SpanFolder("HtmlData", span);
}

} // namespace tav::report
