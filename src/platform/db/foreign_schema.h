#pragma once

#include "platform/db/schema.h"

#include <QList>
#include <QString>

struct sqlite3;

// What another tool added to a database of the program: triggers and views, which the program
// never makes, and constraints on the program's own tables beyond those CreateTable makes of
// their definitions. A constraint works on every write the program makes to its table: a
// UNIQUE ... ON CONFLICT REPLACE on one more column deletes the rows an import has just written.

// One constraint, unique index or option of a table that CreateTable does not make of the
// table's definition.
struct TForeignConstraint
{
    enum Kind
    {
        ColumnConstraint, // a constraint of a column: Text as written, Column its name
        TableConstraint,  // a constraint of the table (PRIMARY KEY (...), UNIQUE, CHECK, FOREIGN KEY)
        UniqueIndex,      // Text is the index's name
        TableOption,      // WITHOUT ROWID, STRICT
        TableDefinition,  // a definition that is no plain CREATE TABLE (a virtual table), whole
    };
    Kind Type = ColumnConstraint;
    // The table's name as stored.
    QString Table;
    QString Column;
    QString Text;
    friend bool operator==(const TForeignConstraint &, const TForeignConstraint &) = default;
};

// The foreign constraints of every table of defs that the database holds (names matched without
// case), table by table in the order of defs. Beside what CreateTable makes, a table may carry
// further columns with a declared type, NULL and a literal DEFAULT, other declared types on its
// own columns, indexes that are not unique, NOT NULL and a plain PRIMARY KEY on a row id column;
// anything else is named: UNIQUE, PRIMARY KEY, NOT NULL, CHECK, DEFAULT on a column of the
// definition, COLLATE, REFERENCES, generated columns, ON CONFLICT clauses, table constraints,
// unique indexes, table options. Reads only what SQLite already read from the schema, once.
// EDBEngineError when SQLite cannot list a table's columns or indexes.
QList<TForeignConstraint> ForeignConstraints(sqlite3 *db, const QList<TTableDef> &defs);

// Everything of another tool that a copy of the program's database leaves out.
struct TForeignSchema
{
    QList<TSchemaObject> TriggersAndViews;
    QList<TForeignConstraint> Constraints;
    bool IsEmpty() const { return TriggersAndViews.isEmpty() && Constraints.isEmpty(); }
};

// Drops every trigger and view of the database, and makes each table of defs that carries foreign
// constraints anew without them: the same columns with their declared types, the constraints
// CreateTable makes, every row with its row id, the indexes but foreign unique ones, and the
// counter of its autoincrement column. All in one transaction; returns what it left out.
// EDBEngineError when SQLite refuses a step (the database is then as it was).
TForeignSchema LeaveOutForeignSchema(sqlite3 *db, const QList<TTableDef> &defs);
