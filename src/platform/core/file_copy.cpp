#include "platform/core/file_copy.h"

#include "platform/core/failure_causes.h"
#include "platform/core/paths.h"
#include "platform/core/regular_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

const char *const kSourceMissing = "Το αρχείο ή ο φάκελος προέλευσης δεν βρέθηκε";
const char *const kTargetNotCreated = "Δεν είναι δυνατή η δημιουργία του φακέλου προορισμού";
const char *const kSourceUnreadable = "Δεν είναι δυνατή η ανάγνωση του αρχείου";
const char *const kTargetUnwritable = "Δεν είναι δυνατή η εγγραφή του αρχείου στον φάκελο προορισμού";
const char *const kLinkOut = "Στον φάκελο προορισμού το όνομα είναι συμβολικός σύνδεσμος προς αρχείο έξω από "
                             "αυτόν";

constexpr qint64 kChunkSize = 1 << 20;

struct SourceFiles
{
    bool found = false;
    QFileInfoList files;
};

bool HasWildcard(const QString &name)
{
    return name.contains('*') || name.contains('?');
}

QFileInfoList FilesOf(const QString &folder, const QString &pattern)
{
    QDir dir(folder);
    // "*.*" stood for every file on the original file system, names without a dot included.
    const QString filter = pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
    const QRegularExpression matcher(QRegularExpression::wildcardToRegularExpression(filter),
                                     QRegularExpression::CaseInsensitiveOption);
    QFileInfoList files;
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (matcher.match(info.fileName()).hasMatch())
            files.append(info);
    }
    return files;
}

SourceFiles ListSource(const QString &source)
{
    const QFileInfo info(source);
    if (info.isFile())
        return {true, {info}};
    if (info.isDir())
        return {true, FilesOf(source, QStringLiteral("*"))};
    const QString name = info.fileName();
    if (HasWildcard(name) && info.dir().exists())
        return {true, FilesOf(info.path(), name)};
    return {};
}

QString WithCause(const char *text, const QString &cause)
{
    return QString::fromUtf8(text) + QStringLiteral(" (") + cause + QLatin1Char(')');
}

// Copies through a save file: the data goes to a temporary file next to the target, which is
// renamed over the target only when every byte has been written. goOn is asked between blocks of a
// file larger than one: false stops the copy there (stopped), and the temporary file goes.
QString CopyOne(const QFileInfo &from, const QString &targetFolder, qint64 maxFileBytes,
                const std::function<bool()> &goOn, bool &stopped)
{
    QFile in;
    const TFileOpening opening = OpenRegularFile(in, from.absoluteFilePath(), maxFileBytes, TLinks::Refuse);
    if (!opening.Opened())
        return WithCause(kSourceUnreadable, opening.reason);
    // A save file would write through a link standing at the target's name.
    const QString target = FileInFolder(targetFolder, from.fileName());
    if (target.isEmpty())
        return QString::fromUtf8(kLinkOut);
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return WithCause(kTargetUnwritable, FileFailureText(out));
    qint64 copied = 0;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunkSize);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            return WithCause(kSourceUnreadable, FileFailureText(in));
        }
        // The size was tested as the file opened; one that keeps growing is not followed.
        copied += chunk.size();
        if (maxFileBytes >= 0 && copied > maxFileBytes) {
            out.cancelWriting();
            return WithCause(kSourceUnreadable, FailureCauseText(TFailureCause::FileTooLarge));
        }
        if (out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return WithCause(kTargetUnwritable, FileFailureText(out));
        }
        if (!in.atEnd() && !goOn()) {
            out.cancelWriting();
            stopped = true;
            return {};
        }
    }
    // Keep the source's time stamp, as a copy by the file manager does.
    if (out.flush())
        out.setFileTime(from.lastModified(), QFileDevice::FileModificationTime);
    if (!out.commit())
        return WithCause(kTargetUnwritable, FileFailureText(out));
    return {};
}

} // namespace

FileCopyResult CopyFiles(const QString &source, const QString &targetFolder,
                         const std::function<bool(const FileCopyProgress &)> &onProgress,
                         const FileNameTest &leaveOut, qint64 maxFileBytes)
{
    FileCopyResult result;
    SourceFiles sources = ListSource(source);
    if (leaveOut)
        sources.files.removeIf([&leaveOut](const QFileInfo &file) { return leaveOut(file.fileName()); });
    if (!sources.found) {
        result.failures.append({source, QString::fromUtf8(kSourceMissing)});
        return result;
    }
    if (!EnsureFolder(targetFolder)) {
        result.failures.append({targetFolder, QString::fromUtf8(kTargetNotCreated)});
        return result;
    }
    const int total = sources.files.size();
    for (int i = 0; i < total; ++i) {
        const QFileInfo &file = sources.files.at(i);
        if (onProgress && !onProgress({i, total, file.fileName()})) {
            result.cancelled = true;
            return result;
        }
        bool stopped = false;
        const QString reason = CopyOne(
            file, targetFolder, maxFileBytes,
            [&] {
                return !onProgress || onProgress({i, total, file.fileName()});
            },
            stopped);
        if (stopped) {
            result.cancelled = true;
            return result;
        }
        if (reason.isEmpty())
            ++result.copied;
        else
            result.failures.append({file.absoluteFilePath(), reason});
    }
    if (onProgress)
        onProgress({total, total, QString()});
    return result;
}
