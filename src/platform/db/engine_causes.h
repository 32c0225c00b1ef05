#pragma once

#include <QString>

struct sqlite3;

// The cause of a failure of the storage engine, for a message that shows it after its own words:
// the result codes the engine names in English ("database or disk is full", "unable to open
// database file") said as the failure causes of platform/core, and for a file that would not open,
// be read or be written, the system's own reason behind it when that tells more. Only a code no
// one foresaw keeps the engine's English text.
QString SqliteFailureText(int resultCode, int systemErrno = 0);

// The same for the last failure of a connection: its extended result code and the system's reason.
QString SqliteFailureText(sqlite3 *db);
