/*
 * Turns SQLite result codes into the platform's wording of failure causes. The first overload maps
 * a primary result code to a TFailureCause text, and for a file that could not be opened or read
 * or written it prefers the system's reason. The second overload reads the last failure of a
 * connection and falls back to the connection's own message when no cause was known.
 */
#include "platform/db/engine_causes.h"

#include "platform/core/failure_causes.h"

#include <sqlite3.h>

QString SqliteFailureText(int resultCode, int systemErrno)
{
    const QString systemCause = ErrnoCauseText(systemErrno);
    // Masking to the low byte turns an extended code into its primary code; SQLITE_IOERR_READ
    // (266) becomes SQLITE_IOERR (10).
    switch (resultCode & 0xff) {
    case SQLITE_FULL:
        return FailureCauseText(TFailureCause::DiskFull);
    case SQLITE_READONLY:
        return FailureCauseText(TFailureCause::ReadOnly);
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return FailureCauseText(TFailureCause::AccessDenied);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return FailureCauseText(TFailureCause::DatabaseLocked);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return FailureCauseText(TFailureCause::DatabaseDamaged);
    case SQLITE_CANTOPEN:
        // A non-empty system reason for the errno is preferred, since it tells why the file
        // failed.
        return systemCause.isEmpty() ? FailureCauseText(TFailureCause::DatabaseNotOpened) : systemCause;
    case SQLITE_IOERR:
        return systemCause.isEmpty() ? FailureCauseText(TFailureCause::DiskError) : systemCause;
    case SQLITE_NOMEM:
        return FailureCauseText(TFailureCause::OutOfMemory);
    case SQLITE_TOOBIG:
    case SQLITE_NOLFS:
        return FailureCauseText(TFailureCause::FileTooLarge);
    case SQLITE_INTERRUPT:
        return FailureCauseText(TFailureCause::Interrupted);
    default:
        // An unforeseen code keeps the engine's general text for the full code.
        return QString::fromUtf8(sqlite3_errstr(resultCode));
    }
}

QString SqliteFailureText(sqlite3 *db)
{
    const int code = sqlite3_extended_errcode(db);
    // Getting the engine's general text back means no cause was known; the connection's message is
    // then used because it names more, such as the statement or file.
    const QString known = SqliteFailureText(code, sqlite3_system_errno(db));
    // The engine's message of an unforeseen failure names more than its code's general text.
    return known == QString::fromUtf8(sqlite3_errstr(code)) ? QString::fromUtf8(sqlite3_errmsg(db)) : known;
}
