#include "platform/db/foreign_schema.h"

#include "platform/db/same_name.h"
#include "platform/db/sqlite_statement.h"
#include "platform/db/table_definition.h"

#include <QRegularExpression>

#include <optional>

namespace {

// A table of the database that one of the definitions names.
struct StoredTable
{
    QString name;
    QString sql;
    const TTableDef *def = nullptr;
};

struct StoredColumn
{
    QString name;
    QString type;
};

QList<StoredTable> TablesOfDefinitions(sqlite3 *db, const QList<TTableDef> &defs)
{
    QList<StoredTable> tables;
    SqliteStatement find(db, QStringLiteral("SELECT name, sql FROM sqlite_schema WHERE type = 'table' "
                                            "AND name = ?1 COLLATE NOCASE"));
    for (const TTableDef &def : defs) {
        find.Reset();
        find.Bind(1, def.Name);
        if (find.Step())
            tables.append({find.Text(0), find.Text(1), &def});
    }
    return tables;
}

// The columns SQLite lists for a table, generated ones included, a virtual table's hidden ones not.
QList<StoredColumn> ColumnsOf(sqlite3 *db, const QString &table)
{
    QList<StoredColumn> columns;
    SqliteStatement list(
        db, QStringLiteral("SELECT name, type FROM pragma_table_xinfo(?1) WHERE hidden <> 1 ORDER BY cid"));
    list.Bind(1, table);
    while (list.Step())
        columns.append({list.Text(0), list.Text(1)});
    return columns;
}

// The stored definition taken apart, as far as its columns are those SQLite lists.
bool ReadAsListed(const TStoredTableDefinition &stored, const QList<StoredColumn> &columns)
{
    if (!stored.Understood || stored.Columns.size() != columns.size())
        return false;
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (!SameName(stored.Columns.at(i).Name, columns.at(i).name))
            return false;
    return true;
}

const TStoredColumn *FindColumn(const TStoredTableDefinition &def, const QString &name)
{
    for (const TStoredColumn &column : def.Columns)
        if (SameName(column.Name, name))
            return &column;
    return nullptr;
}

// A constraint CreateTable makes; a CHECK keeps its name, by which a refused write is worded.
bool SameConstraint(const TColumnConstraint &stored, const TColumnConstraint &own)
{
    return stored.Type == own.Type && stored.Expression == own.Expression &&
           stored.Descending == own.Descending && stored.AutoIncrement == own.AutoIncrement &&
           (stored.Type != TColumnConstraint::Check || SameName(stored.Name, own.Name));
}

// Whether a constraint of a stored column changes nothing the program's writes rely on: ownColumn
// is the column as CreateTable makes it (nullptr for a column the definition does not have).
bool Allowed(const TColumnConstraint &constraint, const TStoredColumn *ownColumn, const QString &storedType)
{
    if (!constraint.OnConflict.isEmpty())
        return false;
    if (constraint.Type == TColumnConstraint::Null)
        return true;
    // The program writes every column it knows, so a default reaches only the columns it does not.
    if (constraint.Type == TColumnConstraint::Default)
        return ownColumn ? constraint.NullDefault : constraint.LiteralDefault;
    if (!ownColumn)
        return false;
    bool rowId = false;
    for (const TColumnConstraint &own : ownColumn->Constraints) {
        if (SameConstraint(constraint, own))
            return true;
        rowId = rowId || own.Type == TColumnConstraint::PrimaryKey;
    }
    // The row id column as other tools write it: the key may lack AUTOINCREMENT and say NOT NULL.
    rowId = rowId && storedType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
    return rowId && ((constraint.Type == TColumnConstraint::PrimaryKey && !constraint.Descending) ||
                     constraint.Type == TColumnConstraint::NotNull);
}

// The table's definition as CreateTable writes it, and the rest of its statements.
struct OwnDefinition
{
    TStoredTableDefinition table;
    QStringList indexStatements;
};

OwnDefinition OwnDefinitionOf(const StoredTable &table)
{
    TTableDef def = *table.def;
    def.Name = table.name;
    QStringList statements = CreateTableStatements(def);
    const QString createTable = statements.takeFirst();
    return {ReadTableDefinition(createTable), statements};
}

QList<TForeignConstraint> ConstraintsOf(sqlite3 *db, const StoredTable &table)
{
    QList<TForeignConstraint> found;
    const OwnDefinition own = OwnDefinitionOf(table);
    const TStoredTableDefinition stored = ReadTableDefinition(table.sql);
    const QList<StoredColumn> columns = ColumnsOf(db, table.name);
    if (!ReadAsListed(stored, columns)) {
        found.append({TForeignConstraint::TableDefinition, table.name, {}, table.sql});
    } else {
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const TStoredColumn &column = stored.Columns.at(i);
            const TStoredColumn *ownColumn = FindColumn(own.table, column.Name);
            for (const TColumnConstraint &constraint : column.Constraints)
                if (!Allowed(constraint, ownColumn, columns.at(i).type))
                    found.append(
                        {TForeignConstraint::ColumnConstraint, table.name, column.Name, constraint.Text});
        }
        for (const QString &constraint : stored.TableConstraints)
            found.append({TForeignConstraint::TableConstraint, table.name, {}, constraint});
        if (!stored.Options.isEmpty())
            found.append({TForeignConstraint::TableOption, table.name, {}, stored.Options});
    }
    // The constraints of unique indexes made by CREATE INDEX; those of UNIQUE and PRIMARY KEY
    // clauses are named above.
    SqliteStatement indexes(
        db, QStringLiteral("SELECT l.name, s.sql FROM pragma_index_list(?1) AS l "
                           "LEFT JOIN sqlite_schema AS s ON s.type = 'index' AND s.name = l.name "
                           "WHERE l.\"unique\" AND l.origin = 'c' ORDER BY l.name"));
    indexes.Bind(1, table.name);
    while (indexes.Step()) {
        if (!own.indexStatements.contains(indexes.Text(1), Qt::CaseInsensitive))
            found.append({TForeignConstraint::UniqueIndex, table.name, {}, indexes.Text(0)});
    }
    return found;
}

// A declared type SQLite listed that can stand in a new definition as it is: words and at most
// two numbers in brackets.
bool IsPlainType(const QString &type)
{
    static const QRegularExpression plain(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\s+[A-Za-z_][A-Za-z0-9_]*)*"
                       "(\\s*\\(\\s*[+-]?[0-9]+(\\.[0-9]*)?\\s*(,\\s*[+-]?[0-9]+(\\.[0-9]*)?\\s*)?\\))?$"));
    return plain.match(type).hasMatch();
}

// A name no table or index of the database has.
QString FreeName(sqlite3 *db, const QString &base)
{
    SqliteStatement taken(db, QStringLiteral("SELECT 1 FROM sqlite_schema WHERE name = ?1 COLLATE NOCASE"));
    for (int n = 1;; ++n) {
        const QString name = base + QStringLiteral("@rebuilt") + (n > 1 ? QString::number(n) : QString());
        taken.Reset();
        taken.Bind(1, name);
        if (!taken.Step())
            return name;
    }
}

// Whether the table's rows have row ids that a copy can keep: no WITHOUT ROWID table, no column
// that takes the row id's name.
bool KeepsRowIds(sqlite3 *db, const QString &table, const QList<StoredColumn> &columns)
{
    for (const StoredColumn &column : columns)
        for (const char *name : {"rowid", "oid", "_rowid_"})
            if (SameName(column.name, QLatin1String(name)))
                return false;
    SqliteStatement list(db, QStringLiteral("SELECT wr FROM pragma_table_list(?1) WHERE schema = 'main'"));
    list.Bind(1, table);
    return list.Step() && list.Int64(0) == 0;
}

std::optional<qint64> AutoIncrementCounter(sqlite3 *db, const QString &table)
{
    if (!TableExists(db, QStringLiteral("sqlite_sequence")))
        return std::nullopt;
    SqliteStatement counter(db, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?1"));
    counter.Bind(1, table);
    if (!counter.Step())
        return std::nullopt;
    return qint64(counter.Int64(0));
}

// The table made anew from its own definition less what found names.
void RebuildWithout(sqlite3 *db, const StoredTable &table, const QList<TForeignConstraint> &found)
{
    const QList<StoredColumn> columns = ColumnsOf(db, table.name);
    const TStoredTableDefinition stored = ReadTableDefinition(table.sql);
    const bool readable = ReadAsListed(stored, columns);
    const OwnDefinition own = OwnDefinitionOf(table);
    QStringList definitions;
    QStringList names;
    bool autoIncrement = false;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        QString definition = QuoteIdentifier(columns.at(i).name);
        if (readable) {
            const TStoredColumn &column = stored.Columns.at(i);
            if (!column.TypeText.isEmpty())
                definition += ' ' + column.TypeText;
            const TStoredColumn *ownColumn = FindColumn(own.table, column.Name);
            for (const TColumnConstraint &constraint : column.Constraints) {
                if (!Allowed(constraint, ownColumn, columns.at(i).type))
                    continue;
                definition += ' ' + constraint.Text;
                autoIncrement = autoIncrement || constraint.AutoIncrement;
            }
        } else if (IsPlainType(columns.at(i).type)) {
            definition += ' ' + columns.at(i).type;
        }
        definitions.append(definition);
        names.append(QuoteIdentifier(columns.at(i).name));
    }
    QStringList keptIndexes;
    {
        SqliteStatement indexes(db, QStringLiteral("SELECT name, sql FROM sqlite_schema WHERE type = 'index' "
                                                   "AND tbl_name = ?1 AND sql IS NOT NULL ORDER BY name"));
        indexes.Bind(1, table.name);
        while (indexes.Step())
            if (!found.contains(
                    TForeignConstraint{TForeignConstraint::UniqueIndex, table.name, {}, indexes.Text(0)}))
                keptIndexes.append(indexes.Text(1));
    }
    const std::optional<qint64> counter = AutoIncrementCounter(db, table.name);
    const QString rebuilt = QuoteIdentifier(FreeName(db, table.name));
    const QString original = QuoteIdentifier(table.name);
    if (KeepsRowIds(db, table.name, columns))
        names.prepend(QStringLiteral("rowid"));
    ExecSql(db, QStringLiteral("CREATE TABLE %1 (%2)").arg(rebuilt, definitions.join(QStringLiteral(", "))));
    ExecSql(db, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                    .arg(rebuilt, names.join(QStringLiteral(", ")), original));
    ExecSql(db, QStringLiteral("DROP TABLE ") + original);
    ExecSql(db, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(rebuilt, original));
    for (const QString &index : keptIndexes)
        ExecSql(db, index);
    if (autoIncrement && counter) {
        // Numbers the table gave out before stay given out, as in the table it replaces.
        SqliteStatement raise(
            db, QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?2) WHERE name = ?1"));
        raise.BindAll({table.name, *counter});
        raise.Execute();
        SqliteStatement add(
            db, QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT ?1, ?2 "
                               "WHERE NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = ?1)"));
        add.BindAll({table.name, *counter});
        add.Execute();
    }
}

} // namespace

QList<TForeignConstraint> ForeignConstraints(sqlite3 *db, const QList<TTableDef> &defs)
{
    QList<TForeignConstraint> found;
    for (const StoredTable &table : TablesOfDefinitions(db, defs))
        found += ConstraintsOf(db, table);
    return found;
}

TForeignSchema LeaveOutForeignSchema(sqlite3 *db, const QList<TTableDef> &defs)
{
    TForeignSchema left{TriggersAndViews(db), {}};
    const QList<StoredTable> tables = TablesOfDefinitions(db, defs);
    QList<QList<TForeignConstraint>> foundByTable;
    for (const StoredTable &table : tables) {
        foundByTable.append(ConstraintsOf(db, table));
        left.Constraints += foundByTable.last();
    }
    if (left.IsEmpty())
        return left;
    TransactionGuard transaction(db);
    // First, so that no trigger runs and no view stands in the way while the tables are made anew.
    for (const TSchemaObject &object : std::as_const(left.TriggersAndViews))
        ExecSql(db, (object.Type == TSchemaObject::View ? QStringLiteral("DROP VIEW ")
                                                        : QStringLiteral("DROP TRIGGER ")) +
                        QuoteIdentifier(object.Name));
    for (qsizetype i = 0; i < tables.size(); ++i)
        if (!foundByTable.at(i).isEmpty())
            RebuildWithout(db, tables.at(i), foundByTable.at(i));
    transaction.Commit();
    return left;
}
