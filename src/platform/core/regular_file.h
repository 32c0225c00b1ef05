#pragma once

#include <QByteArray>
#include <QString>

class QFile;

// Files the program did not write itself (whatever lies in a coupon folder, on a diskette, in a
// list) are read only when they are regular files of a size their kind can have: opening a FIFO
// waits for a writer that may never come, a device such as /dev/zero never ends, and a file of
// gigabytes is no coupon.

enum class TLinks
{
    Follow,
    Refuse, // a symbolic link itself is refused, wherever it leads
};

// Whether a file was opened, and why not: Failed when it could not be opened at all (missing, no
// access), Refused when it is there but is no regular file of an acceptable size.
struct TFileOpening
{
    enum class TOutcome
    {
        Opened,
        Failed,
        Refused,
    };
    TOutcome outcome = TOutcome::Opened;
    QString reason; // in Greek and in lower case, without the file's name; empty when opened

    bool Opened() const { return outcome == TOutcome::Opened; }
};

// Opens the file for reading when it is a regular file of at most maxBytes bytes (no limit when
// negative); a symbolic link is followed or, with TLinks::Refuse, refused. Otherwise the file stays
// closed. The type is read from the opened file itself, so a FIFO is never waited on and nothing
// can be swapped in between the test and the reading.
TFileOpening OpenRegularFile(QFile &file, const QString &path, qint64 maxBytes,
                             TLinks links = TLinks::Follow);

// The bytes of a file OpenRegularFile opened, at most maxBytes of them (no limit when negative). The buffer
// is made to the file's own size, not to the limit: a limit of megabytes costs nothing for a file of a few
// lines. A file that grew since it was opened is read no further than the limit. A read error is left in
// file.error().
QByteArray ReadOpenedFile(QFile &file, qint64 maxBytes);

// A count of bytes as the messages show it: thousands grouped, "4.880.000 bytes".
QString ByteCountText(qint64 bytes);
