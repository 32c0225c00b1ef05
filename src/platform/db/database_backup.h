#pragma once

#include "platform/db/foreign_schema.h"
#include "platform/db/schema.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

struct sqlite3;

// Whole database files copied through SQLite, so that a copy holds one committed state of the
// database whatever other connections of this or another process write meanwhile, and a copy is
// checked before anything relies on it.

enum class TDatabaseFileState
{
    NotADatabase,     // missing, unreadable, or bytes SQLite does not take for a database
    Empty,            // no bytes at all: SQLite would start a new database in it
    UnknownCollation, // an index is ordered by a collation this program does not have
    Damaged,          // SQLite reads it, but the integrity check finds faults
    Interrupted,      // the program was asked to end while the check read it: nothing is known
    Sound,
};

enum class TIntegrityCheck
{
    Quick, // PRAGMA quick_check: every page read, the structure of each table and index checked
    Full,  // PRAGMA integrity_check: besides, every index compared with its table
};

// Whether the open database passes the check; a file whose indexes the check cannot even read
// (ordered by a collation the connection lacks) fails it too.
bool PassesIntegrityCheck(sqlite3 *db, TIntegrityCheck check);

// What a look at one database file found.
struct TDatabaseFileReport
{
    TDatabaseFileState State = TDatabaseFileState::NotADatabase;
    // The file's tables, but SQLite's own, when it reads as a database, and the columns of each.
    QStringList Tables;
    QList<std::pair<QString, QStringList>> Columns;
    QList<TSchemaObject> TriggersAndViews;
    // How the file's tables of the definitions the inspection was given differ from them.
    QList<TTableDifference> TableDifferences;
    // The collation an UnknownCollation file's index names.
    QString Collation;
};

// Reads the file as it stands, alone: a journal or log beside it is not played back, nothing is
// written and nothing is made beside it. Its tables of ownTables are judged against them. The check,
// which reads every page of a large file for a while, stops when the program is asked to end.
TDatabaseFileReport InspectDatabaseFile(const QString &fileName, TIntegrityCheck check,
                                        const QList<TTableDef> &ownTables = {});

// The state InspectDatabaseFile finds with the full check.
TDatabaseFileState CheckDatabaseFile(const QString &fileName);

// Whether SQLite reads the file's schema: a quick test that does not read every page. A file
// without bytes is no database yet.
bool ReadsAsDatabase(const QString &fileName);

// Whether fileName is the rollback journal, write-ahead log or log index of databaseFileName.
bool IsJournalOf(const QString &fileName, const QString &databaseFileName);
// The write-ahead log of a database file: commits of a program that had the file open may lie in it
// and not yet in the file, as when the folder was copied file by file while the program ran.
QString LogOf(const QString &databaseFile);
// Whether an existing database file has a log with bytes beside it, so that it is read whole only
// with its log.
bool HasLogBeside(const QString &databaseFile);
// Copies the commits of the log beside a database file that no program uses (a copy of one) into
// the file, and leaves it in the rollback journal without its log: the file holds them alone.
// EInOutError with the reason when SQLite cannot read the file with its log or copy it in.
void WriteLogIntoFile(const QString &databaseFile);

// Writes a snapshot of the live database into target through SQLite's online backup: every page
// is read inside one read transaction, so the copy is one committed state even while other
// programs write, and it is written to target in one transaction of its own, so a failed copy
// leaves an earlier target as it was, and removes a target it made. The copy is a self-contained
// file (rollback journal, no log beside it) that passed the integrity check. Journals an earlier plain file
// copy left beside the target are removed first: SQLite would roll them back into the new copy. The copy
// holds the program's tables as the program makes them (RemakeAsTheProgramMakes with ownTables), so
// that a restore of it takes it and the program works in it; returns what it found otherwise. EInOutError
// when the copy cannot be made, or target is the live file itself, and when the program is asked to end
// while the pages go over (the copy stops within a few megabytes, as a failed one).
TForeignSchema BackupDatabase(const QString &liveFile, const QString &target,
                              const QList<TTableDef> &ownTables = {});

// Puts the contents of the database file source in place of the live database's, in one write
// transaction of the live file, so that it is wholly replaced or unchanged and every connection
// open on it sees the restored data. A live file that SQLite cannot read at all is overwritten in
// place instead, its journal and log removed. EInOutError when it cannot be replaced, or the program
// is asked to end while the pages go over (a readable live database is then unchanged).
void RestoreDatabase(const QString &source, const QString &liveFile);

// Removes the journal, write-ahead log and log index beside a database file no connection uses.
void RemoveJournalFiles(const QString &databaseFile);
