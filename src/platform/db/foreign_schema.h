#pragma once

#include "platform/db/schema.h"

#include <QList>
#include <QString>

struct sqlite3;

// How a database of the program differs from what the program makes: triggers and views, which it
// never makes, and program tables whose definition is not the one CreateTable makes of theirs, in
// either direction. A constraint another tool added works on every write the program makes to its
// table (a UNIQUE ... ON CONFLICT REPLACE on one more column deletes the rows an import has just
// written), and a key the table lacks lets the program store rows it cannot find again.

// One way a table of the database differs from the program's definition of it.
struct TTableDifference
{
    enum Kind
    {
        ColumnConstraint,  // a constraint of a column the program does not make: Text as written
        TableConstraint,   // a constraint of the table (PRIMARY KEY (...), UNIQUE, CHECK, FOREIGN KEY)
        UniqueIndex,       // a unique index of another tool: Text is its name
        TableOption,       // WITHOUT ROWID, STRICT
        TableDefinition,   // a definition that is no plain CREATE TABLE (a virtual table), whole
        MissingConstraint, // a constraint the program makes on the column, as the program writes it
        MissingIndex,      // an index the program makes, by its name, that the table lacks
        DifferentIndex,    // an index under the name of one the program makes, but not as it makes it
        ExpressionIndex,   // an index of another tool over an expression or with a condition
        RowIdColumn,       // a column that takes the name of the row id
    };
    // What the difference does to the program's work on the table.
    enum Consequence
    {
        // Changes nothing the program's writes rely on; it is named.
        Named,
        // The program's writes could lose, replace or leave unfindable the rows they store, or fail
        // for no fault of theirs: the program does not write to the table.
        RefusesWrites,
        // The program cannot read the table's rows at all.
        CannotOpen,
    };
    Kind Type = ColumnConstraint;
    // The table's name as stored.
    QString Table;
    QString Column;
    QString Text;
    Consequence Effect = Named;
    friend bool operator==(const TTableDifference &, const TTableDifference &) = default;
};

// The differences of every table of defs that the database holds (names matched without case), table
// by table in the order of defs, column by column. Beside what CreateTable makes, a table may carry
// further columns with a declared type, NULL and a literal DEFAULT, other declared types on its own
// columns, indexes on plain columns that are not unique, and NOT NULL and a plain PRIMARY KEY ... on
// a row id column; anything else is named: UNIQUE, PRIMARY KEY, NOT NULL, CHECK, DEFAULT on a column
// of the definition, COLLATE, REFERENCES, generated columns, ON CONFLICT clauses, table constraints,
// unique indexes, indexes over expressions or with conditions, table options, a column named as the
// row id. So is each key, AUTOINCREMENT, NOT NULL, CHECK and index of the definition that the table
// lacks, an index being compared by what it orders by, in which order and collation, whether it is
// unique and its condition, not by its text. Reads only what SQLite already read from the schema, once.
// EDBEngineError when SQLite cannot list a table's columns or indexes.
QList<TTableDifference> TableDifferences(sqlite3 *db, const QList<TTableDef> &defs);

// Everything of another tool that a copy of the program's database leaves out or makes anew.
struct TForeignSchema
{
    QList<TSchemaObject> TriggersAndViews;
    QList<TTableDifference> Differences;
    bool IsEmpty() const { return TriggersAndViews.isEmpty() && Differences.isEmpty(); }
};

// Drops every trigger and view of the database, and makes each table of defs that differs from its
// definition anew as CreateTable makes it: the program's columns with its key and constraints (their
// declared types kept but for the key's), further columns with their declared types, NULL and literal
// DEFAULTs, every row with its row id (the key's value, where the program's key is the row id), the
// program's indexes and another tool's plain ones, and the counter of its autoincrement column. All
// in one transaction; returns what it found. EDBEngineError when SQLite refuses a step, EDatabaseError
// naming the table when its rows do not fit the program's definition (two rows with one key, an empty
// required field): the database is then as it was.
TForeignSchema RemakeAsTheProgramMakes(sqlite3 *db, const QList<TTableDef> &defs);
