#pragma once

#include "platform/db/schema.h"

#include <QList>

#include <utility>

class DbConnection;

namespace tav::data {

// The version of the table layout below, kept in the database file (PRAGMA user_version) so that
// a later layout can tell which changes an older file still needs.
inline constexpr int TavrolinSchemaVersion = 1;

// Every table of the program's database with its fields, required flags and named indexes.
const QList<TTableDef> &TavrolinTableDefs();
// The definition of one table by name (without case, a .db suffix allowed); nullptr when none.
const TTableDef *TavrolinTableDef(const QString &tableName);

// Whether any of the tables named is one of the program's.
bool HoldsTavrolinTable(const QStringList &tableNames);
// The program's tables that are not among those named, but for the tables a database of an
// earlier layout lacks and gets without a word.
QStringList MissingTavrolinTables(const QStringList &tableNames);

// The program makes no triggers and no views: every one stored in its database came from another
// tool. Each named in the user's words, with the table a trigger fires on; empty when none.
QStringList ForeignTriggersAndViews(const QList<TSchemaObject> &objects);

// The program's tables among those given (by name, with their columns) that lack some of the
// program's columns, each as the table's name and the missing columns in brackets. Declared types
// are not compared: a file of another tool may declare its own.
QStringList TablesWithoutTheirColumns(const QList<std::pair<QString, QStringList>> &columnsByTable);

// Refuses a database file that is not the program's: one that holds tables, none of them the
// program's. Raises EDatabaseError naming the file; a file without tables passes, to become a new
// database.
void CheckTavrolinDatabase(DbConnection &connection);

// Creates the tables that are missing and records the layout version. Existing tables are
// never changed, so a database of an older run keeps its data; a database opened for reading
// alone is left as it is. Raises EDBEngineError when SQLite refuses a statement.
void EnsureTavrolinSchema(DbConnection &connection);

} // namespace tav::data
