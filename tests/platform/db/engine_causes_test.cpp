// The failures of the storage engine said in Greek, with the system's reason behind a file that
// would not open when it tells more; an unforeseen failure keeps the engine's words.

#include "platform/db/engine_causes.h"
#include "support/qstring_printer.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cerrno>

// Each case gives a result code, the errno the system reported with it, and the expected Greek
// text. An errno that tells more replaces the general wording, as ENOSPC behind a write error or
// EACCES behind a failed open. A code with no Greek wording keeps the engine's English text.
TEST(EngineCauses, ResultCodesAreSaidInGreek)
{
    const struct
    {
        int code;
        int systemErrno;
        const char *text;
    } cases[] = {
        {SQLITE_FULL, 0, "ο δίσκος είναι γεμάτος"},
        {SQLITE_IOERR_WRITE, ENOSPC, "ο δίσκος είναι γεμάτος"},
        {SQLITE_IOERR_READ, 0, "σφάλμα ανάγνωσης ή εγγραφής του δίσκου"},
        {SQLITE_READONLY_DIRECTORY, 0, "ο δίσκος ή ο φάκελος επιτρέπει μόνο ανάγνωση"},
        {SQLITE_CANTOPEN, 0, "το αρχείο της βάσης δεδομένων δεν ανοίγει"},
        {SQLITE_CANTOPEN, EACCES, "δεν υπάρχει δικαίωμα πρόσβασης"},
        {SQLITE_BUSY, 0, "η βάση δεδομένων είναι κλειδωμένη από άλλο πρόγραμμα"},
        {SQLITE_NOTADB, 0, "το αρχείο είναι κατεστραμμένο ή δεν είναι βάση δεδομένων"},
        {SQLITE_NOMEM, 0, "δεν υπάρχει αρκετή μνήμη"},
        {SQLITE_ERROR, 0, "SQL logic error"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SqliteFailureText(c.code, c.systemErrno), QString::fromUtf8(c.text)) << c.code;
}

TEST(EngineCauses, AConnectionsLastFailureIsSaidInGreekOrInTheEnginesOwnWords)
{
    const QString missingFolder = CurrentTestFolders().Root() + "/absent/data.sqlite";
    sqlite3 *db = nullptr;
    // sqlite3_open_v2 returns a handle even on failure, which is why the connection's failure text
    // can be read and sqlite3_close is still called.
    EXPECT_EQ(sqlite3_open_v2(missingFolder.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_CANTOPEN);
    EXPECT_EQ(SqliteFailureText(db), QString::fromUtf8("το αρχείο ή ο φάκελος δεν υπάρχει"));
    sqlite3_close(db);

    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    EXPECT_NE(sqlite3_exec(db, "SELECT * FROM Omades", nullptr, nullptr, nullptr), SQLITE_OK);
    // An unknown table has no Greek wording, so the engine's own message comes through.
    EXPECT_EQ(SqliteFailureText(db), "no such table: Omades");
    sqlite3_close(db);
}
