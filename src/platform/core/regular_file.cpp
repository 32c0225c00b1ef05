#include "platform/core/regular_file.h"

#include "platform/core/failure_causes.h"
#include "platform/core/format.h"

#include <QFile>

#include <algorithm>
#include <limits>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TFileOpening OpenRegularFile(QFile &file, const QString &path, qint64 maxBytes, TLinks links)
{
    using TOutcome = TFileOpening::TOutcome;
    // Without O_NONBLOCK the open of a FIFO would wait for a writer before its type could be read.
    int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    if (links == TLinks::Refuse)
        flags |= O_NOFOLLOW;
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP && links == TLinks::Refuse)
            return {TOutcome::Refused, QString::fromUtf8("είναι συμβολικός σύνδεσμος")};
        return {TOutcome::Failed, SystemCauseText(error)};
    }
    TFileOpening opening;
    struct stat status = {};
    if (::fstat(fd, &status) != 0)
        opening = {TOutcome::Failed, SystemCauseText(errno)};
    else if (!S_ISREG(status.st_mode))
        opening = {TOutcome::Refused, QString::fromUtf8("δεν είναι κανονικό αρχείο")};
    else if (maxBytes >= 0 && status.st_size > maxBytes)
        opening = {TOutcome::Refused,
                   QString::fromUtf8("έχει μέγεθος %1, περισσότερα από τα %2 που δέχεται το πρόγραμμα")
                       .arg(ByteCountText(status.st_size), ByteCountText(maxBytes))};
    // A regular file reads the same with or without O_NONBLOCK; it is cleared all the same.
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        opening = {TOutcome::Failed, SystemCauseText(errno)};
    else if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        opening = {TOutcome::Failed, FileFailureText(file)};
    if (!opening.Opened())
        ::close(fd);
    return opening;
}

QByteArray ReadOpenedFile(QFile &file, qint64 maxBytes)
{
    // A file that grew since it was opened is read on a piece of this size at a time.
    constexpr qint64 kGrowthBytes = 64 * 1024;
    const qint64 limit = maxBytes < 0 ? std::numeric_limits<qsizetype>::max() : maxBytes;
    // One byte more than the file's size sees its end without growing the buffer.
    QByteArray bytes(qsizetype(std::clamp<qint64>(file.size() + 1, 0, limit)), Qt::Uninitialized);
    qint64 filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled >= limit)
                break;
            bytes.resize(qsizetype(std::min(limit, filled + kGrowthBytes)));
        }
        const qint64 read = file.read(bytes.data() + filled, bytes.size() - filled);
        if (read <= 0)
            break;
        filled += read;
    }
    bytes.truncate(qsizetype(filled));
    return bytes;
}

QString ByteCountText(qint64 bytes)
{
    return FormatFloat(QStringLiteral("#,##0"), double(bytes)) + QStringLiteral(" bytes");
}
