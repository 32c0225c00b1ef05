#pragma once

// For test programs that link the database engine: what another tool does to a database of the
// program.

#include "platform/db/schema.h"
#include "platform/db/sqlite_statement.h"

#include <QStringList>

// Adds a column as a database browser adds one that ALTER TABLE cannot (one with a UNIQUE
// constraint): the table is made anew from its stored definition with the column at its end, its
// rows copied and its indexes made again.
inline void AddColumnAsAnotherToolDoes(sqlite3 *db, const QString &table, const QString &columnDefinition)
{
    QString definition;
    QStringList indexes;
    QStringList indexNames;
    QStringList columns;
    {
        SqliteStatement read(
            db, QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = ?1"));
        read.Bind(1, table);
        if (read.Step())
            definition = read.Text(0);
    }
    {
        SqliteStatement read(db, QStringLiteral("SELECT name, sql FROM sqlite_schema WHERE type = 'index' "
                                                "AND tbl_name = ?1 AND sql IS NOT NULL"));
        read.Bind(1, table);
        while (read.Step()) {
            indexNames.append(read.Text(0));
            indexes.append(read.Text(1));
        }
    }
    for (const QString &column : ColumnNames(db, table))
        columns.append(QuoteIdentifier(column));
    const QString old = QuoteIdentifier(table + QStringLiteral("_old"));
    TransactionGuard transaction(db);
    ExecSql(db, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(QuoteIdentifier(table), old));
    for (const QString &name : indexNames)
        ExecSql(db, QStringLiteral("DROP INDEX ") + QuoteIdentifier(name));
    ExecSql(db, definition.chopped(1) + QStringLiteral(", ") + columnDefinition + ')');
    ExecSql(db, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                    .arg(QuoteIdentifier(table), columns.join(QStringLiteral(", ")), old));
    ExecSql(db, QStringLiteral("DROP TABLE ") + old);
    for (const QString &index : indexes)
        ExecSql(db, index);
    transaction.Commit();
}
