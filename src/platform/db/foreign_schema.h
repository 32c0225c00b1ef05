#pragma once

#include "platform/db/schema.h"

#include <QList>
#include <QString>

struct sqlite3;

// What another tool added to the program's own tables beyond what CreateTable makes of their
// definitions. A constraint works on every write the program makes to its table: a UNIQUE ...
// ON CONFLICT REPLACE on one more column deletes the rows an import has just written.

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
