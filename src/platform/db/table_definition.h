#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A CREATE TABLE statement as a database file keeps it, taken apart into its columns, the
// constraints of each column, the table's constraints and its options. The text comes from the
// file, so from any tool: it is read token by token in one pass, without recursion, and every
// piece keeps its text as written there.

// One constraint of a column, as SQLite's grammar knows them.
struct TColumnConstraint
{
    enum Kind
    {
        PrimaryKey,
        NotNull,
        Null,
        Unique,
        Check,
        Default,
        Collate,
        References,
        Generated,
        // Words the reader does not know as a constraint: the rest of the column's definition.
        Unknown,
    };
    Kind Type = Unknown;
    // The name given with CONSTRAINT, without its quotes; empty when it has none.
    QString Name;
    // The constraint as written, its name included.
    QString Text;
    // The action of an ON CONFLICT clause (REPLACE, IGNORE ...), upper case; empty when none.
    QString OnConflict;
    // PRIMARY KEY DESC; PRIMARY KEY ... AUTOINCREMENT.
    bool Descending = false;
    bool AutoIncrement = false;
    // The expression of a CHECK, or the value of a DEFAULT, one token after another separated by
    // single blanks, names without their quotes in lower case and quoted again ("length" ( "name" )
    // <= 20), so that two spellings of one expression read alike.
    QString Expression;
    // A DEFAULT whose value is one literal (a number, a text, a blob, TRUE, FALSE, a current time)
    // or NULL, and a DEFAULT NULL.
    bool LiteralDefault = false;
    bool NullDefault = false;
};

struct TStoredColumn
{
    // The column's name without its quotes, and its declared type as written (empty: none).
    QString Name;
    QString TypeText;
    QList<TColumnConstraint> Constraints;
};

// A constraint of the table itself (PRIMARY KEY (...), UNIQUE, CHECK, FOREIGN KEY).
struct TTableConstraint
{
    // As written.
    QString Text;
    // The action of the ON CONFLICT clause of a PRIMARY KEY or UNIQUE, upper case; empty when none.
    QString OnConflict;
    friend bool operator==(const TTableConstraint &, const TTableConstraint &) = default;
};

struct TStoredTableDefinition
{
    // A CREATE TABLE with a list of columns that the reader took apart; false for a virtual table
    // or a text the reader does not follow.
    bool Understood = false;
    QList<TStoredColumn> Columns;
    QList<TTableConstraint> TableConstraints;
    // What follows the list of columns (WITHOUT ROWID, STRICT), as written; empty when nothing.
    QString Options;
};

TStoredTableDefinition ReadTableDefinition(const QString &createTableSql);

// A CREATE INDEX statement as a database file keeps it: what it orders by, item by item, and its
// condition, each as one token after another in the form the expressions of constraints take, so
// that two spellings of one index read alike.
struct TStoredIndexDefinition
{
    // A CREATE INDEX with a list of items that the reader took apart.
    bool Understood = false;
    // Each item without its COLLATE, ASC or DESC, which SQLite lists itself.
    QStringList Keys;
    // The expression after WHERE; empty when none.
    QString Condition;
};

TStoredIndexDefinition ReadIndexDefinition(const QString &createIndexSql);
