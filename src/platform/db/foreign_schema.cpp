#include "platform/db/foreign_schema.h"

#include "platform/db/db_errors.h"
#include "platform/db/greek_collation.h"
#include "platform/db/same_name.h"
#include "platform/db/sqlite_statement.h"
#include "platform/db/table_definition.h"

#include <QHash>
#include <QRegularExpression>

#include <sqlite3.h>

#include <memory>
#include <optional>

namespace {

const char *const kRowIdColumnInTheWay =
    "Ο πίνακας %1 έχει τη στήλη %2, με το όνομα του αριθμού γραμμής, και δεν γίνεται όπως τον δημιουργεί "
    "το πρόγραμμα χωρίς να χαθούν τα δεδομένα της. Δώστε στη στήλη άλλο όνομα με το πρόγραμμα που την "
    "πρόσθεσε.";
const char *const kRowsDoNotFit = "Ο πίνακας %1 δεν γίνεται όπως τον δημιουργεί το πρόγραμμα, γιατί τα "
                                  "δεδομένα του δεν χωρούν στον ορισμό του: %2";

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

bool IsIntegerType(const QString &type)
{
    return type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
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
    // The row id column as other tools write it: the key may say NOT NULL, and one without
    // AUTOINCREMENT is named as lacking it.
    rowId = rowId && IsIntegerType(storedType);
    return rowId && ((constraint.Type == TColumnConstraint::PrimaryKey && !constraint.Descending) ||
                     constraint.Type == TColumnConstraint::NotNull);
}

// Whether the stored column carries the program's own constraint; a conflict clause on it is named
// apart. The program's key is the row id, which only an INTEGER column can be.
bool Carries(const TStoredColumn &stored, const QString &storedType, const TColumnConstraint &own)
{
    if (own.Type == TColumnConstraint::PrimaryKey && !IsIntegerType(storedType))
        return false;
    for (const TColumnConstraint &constraint : stored.Constraints)
        if (SameConstraint(constraint, own))
            return true;
    return false;
}

// A conflict clause other than the abort every statement of the program expects: REPLACE deletes
// other rows or changes the value written, IGNORE drops the write unsaid, ROLLBACK ends the
// transaction that the writes around it belong to, FAIL keeps half a statement.
bool ChangesWrites(const QString &onConflict)
{
    return !onConflict.isEmpty() && onConflict != QLatin1String("ABORT");
}

// What one index orders by, compared instead of its text.
struct IndexKey
{
    // The column's name in lower case and quoted, or the expression as TStoredIndexDefinition has it.
    QString key;
    bool descending = false;
    QString collation;
    friend bool operator==(const IndexKey &, const IndexKey &) = default;
};

struct IndexShape
{
    // Whether the statement was taken apart as SQLite lists the index: a shape that is not equals
    // no other.
    bool understood = false;
    bool unique = false;
    bool overExpression = false;
    QString condition;
    QList<IndexKey> keys;
    bool SameAs(const IndexShape &other) const
    {
        return understood && other.understood && unique == other.unique && condition == other.condition &&
               keys == other.keys;
    }
};

struct StoredIndex
{
    QString name;
    QString sql;
    IndexShape shape;
};

// The key of one column of an index as SQLite lists it (cid -2 for an expression, -1 for the row
// id), the nth of its index, with the index's statement taken apart.
IndexKey KeyOf(IndexShape &shape, const TStoredIndexDefinition &read, qint64 column, const QString &name,
               bool descending, const QString &collation)
{
    const qsizetype at = shape.keys.size();
    if (column != -2)
        return {QuoteIdentifier(column == -1 ? QStringLiteral("rowid") : name.toLower()), descending,
                collation.toUpper()};
    shape.overExpression = true;
    if (at >= read.Keys.size())
        shape.understood = false;
    return {read.Keys.value(at), descending, collation.toUpper()};
}

// The indexes made by CREATE INDEX, read in one statement; those of UNIQUE and PRIMARY KEY clauses go
// with their constraints.
QList<StoredIndex> IndexesOf(sqlite3 *db, const QString &table)
{
    QList<StoredIndex> indexes;
    QList<TStoredIndexDefinition> reads;
    SqliteStatement list(
        db, QStringLiteral("SELECT l.name, l.\"unique\", l.partial, s.sql, x.cid, x.name, "
                           "x.desc, x.coll FROM pragma_index_list(?1) AS l "
                           "JOIN pragma_index_xinfo(l.name) AS x ON x.key "
                           "LEFT JOIN sqlite_schema AS s ON s.type = 'index' AND s.name = l.name "
                           "WHERE l.origin = 'c' ORDER BY l.name, x.seqno"));
    list.Bind(1, table);
    while (list.Step()) {
        const QString name = list.Text(0);
        if (indexes.isEmpty() || indexes.last().name != name) {
            const QString sql = list.Text(3);
            reads.append(ReadIndexDefinition(sql));
            const TStoredIndexDefinition &read = reads.last();
            IndexShape shape;
            shape.understood = read.Understood && (list.Int64(2) != 0) == !read.Condition.isEmpty();
            shape.unique = list.Int64(1) != 0;
            shape.condition = read.Condition;
            indexes.append({name, sql, shape});
        }
        IndexShape &shape = indexes.last().shape;
        shape.keys.append(
            KeyOf(shape, reads.last(), list.Int64(4), list.Text(5), list.Int64(6) != 0, list.Text(7)));
    }
    for (qsizetype i = 0; i < indexes.size(); ++i)
        if (indexes.at(i).shape.keys.size() != reads.at(i).Keys.size())
            indexes[i].shape.understood = false;
    return indexes;
}

const StoredIndex *FindIndex(const QList<StoredIndex> &indexes, const QString &name)
{
    for (const StoredIndex &index : indexes)
        if (SameName(index.name, name))
            return &index;
    return nullptr;
}

using Database = std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)>;

// The indexes CreateTable makes of def, as SQLite lists them: made once in a database of memory.
QList<StoredIndex> OwnIndexes(const TTableDef &def, const QStringList &indexStatements)
{
    static QHash<QString, QList<StoredIndex>> made;
    const QString key = def.Name + '\n' + indexStatements.join('\n');
    if (const auto found = made.constFind(key); found != made.constEnd())
        return *found;
    sqlite3 *handle = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const Database memory(handle, &sqlite3_close_v2);
    if (rc != SQLITE_OK)
        RaiseSqliteError(handle, rc, QStringLiteral(":memory:"));
    RegisterGreekCollation(handle);
    for (const QString &statement : CreateTableStatements(def))
        ExecSql(handle, statement);
    return made[key] = IndexesOf(handle, def.Name);
}

// The table's definition as CreateTable writes it, and its indexes.
struct OwnDefinition
{
    TStoredTableDefinition table;
    QStringList indexStatements;
    QList<StoredIndex> indexes;
};

OwnDefinition OwnDefinitionOf(const StoredTable &table)
{
    TTableDef def = *table.def;
    def.Name = table.name;
    QStringList statements = CreateTableStatements(def);
    const QString createTable = statements.takeFirst();
    return {ReadTableDefinition(createTable), statements, OwnIndexes(def, statements)};
}

// Whether the table's rows have row ids: no WITHOUT ROWID table.
bool HasRowIds(sqlite3 *db, const QString &table)
{
    SqliteStatement list(db, QStringLiteral("SELECT wr FROM pragma_table_list(?1) WHERE schema = 'main'"));
    list.Bind(1, table);
    return list.Step() && list.Int64(0) == 0;
}

using Kind = TTableDifference::Kind;

class TableJudgement
{
public:
    TableJudgement(sqlite3 *db, const StoredTable &table)
        : db_(db), table_(table), own_(OwnDefinitionOf(table))
    {
    }

    QList<TTableDifference> Run()
    {
        const TStoredTableDefinition stored = ReadTableDefinition(table_.sql);
        const QList<StoredColumn> columns = ColumnsOf(db_, table_.name);
        if (!ReadAsListed(stored, columns)) {
            Add(Kind::TableDefinition, {}, table_.sql);
        } else {
            for (qsizetype i = 0; i < columns.size(); ++i)
                JudgeColumn(stored.Columns.at(i), columns.at(i).type);
            for (const TTableConstraint &constraint : stored.TableConstraints)
                Add(Kind::TableConstraint, {}, constraint.Text,
                    ChangesWrites(constraint.OnConflict) ? TTableDifference::RefusesWrites
                                                         : TTableDifference::Named);
            if (!stored.Options.isEmpty())
                Add(Kind::TableOption, {}, stored.Options,
                    !HasRowIds(db_, table_.name) ? TTableDifference::CannotOpen : TTableDifference::Named);
        }
        // The cursors of the program walk a table by its row ids.
        for (const StoredColumn &column : columns)
            if (SameName(column.name, QLatin1String("rowid")))
                Add(Kind::RowIdColumn, column.name, {}, TTableDifference::CannotOpen);
        JudgeIndexes();
        return found_;
    }

private:
    void Add(Kind kind, const QString &column, const QString &text,
             TTableDifference::Consequence effect = TTableDifference::Named)
    {
        found_.append({kind, table_.name, column, text, effect});
    }

    void JudgeColumn(const TStoredColumn &column, const QString &storedType)
    {
        const TStoredColumn *ownColumn = FindColumn(own_.table, column.Name);
        for (const TColumnConstraint &constraint : column.Constraints)
            if (!Allowed(constraint, ownColumn, storedType))
                Add(Kind::ColumnConstraint, column.Name, constraint.Text,
                    ChangesWrites(constraint.OnConflict) ? TTableDifference::RefusesWrites
                                                         : TTableDifference::Named);
        if (!ownColumn)
            return;
        for (const TColumnConstraint &own : ownColumn->Constraints)
            if (!Carries(column, storedType, own))
                Add(Kind::MissingConstraint, column.Name, own.Text,
                    own.Type == TColumnConstraint::PrimaryKey ? TTableDifference::RefusesWrites
                                                              : TTableDifference::Named);
    }

    void JudgeIndexes()
    {
        const QList<StoredIndex> indexes = IndexesOf(db_, table_.name);
        for (const StoredIndex &own : own_.indexes) {
            const StoredIndex *stored = FindIndex(indexes, own.name);
            if (!stored || !stored->shape.SameAs(own.shape))
                // Without one of its keys the program stores rows twice that it takes for one.
                Add(stored ? Kind::DifferentIndex : Kind::MissingIndex, {}, own.name,
                    own.shape.unique ? TTableDifference::RefusesWrites : TTableDifference::Named);
        }
        for (const StoredIndex &index : indexes) {
            if (FindIndex(own_.indexes, index.name))
                continue;
            if (index.shape.unique)
                Add(Kind::UniqueIndex, {}, index.name);
            else if (index.shape.overExpression || !index.shape.condition.isEmpty() ||
                     !index.shape.understood)
                Add(Kind::ExpressionIndex, {}, index.name, TTableDifference::RefusesWrites);
        }
    }

    sqlite3 *db_;
    const StoredTable &table_;
    const OwnDefinition own_;
    QList<TTableDifference> found_;
};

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
    return HasRowIds(db, table);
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

// The column's definition in the table made anew: a column of the program with its constraints and
// the declared type it has (but the key's, which makes the key the row id); another tool's column
// with what the judgement allows it.
QString RemadeColumn(const QString &name, const QString &declaredType, const TStoredColumn *stored,
                     const TStoredColumn *own)
{
    QString type = declaredType;
    if (own)
        for (const TColumnConstraint &constraint : own->Constraints)
            if (constraint.Type == TColumnConstraint::PrimaryKey)
                type = own->TypeText;
    QStringList parts{QuoteIdentifier(name)};
    if (!type.isEmpty())
        parts.append(type);
    if (own) {
        for (const TColumnConstraint &constraint : own->Constraints)
            parts.append(constraint.Text);
    } else if (stored) {
        for (const TColumnConstraint &constraint : stored->Constraints)
            if (Allowed(constraint, nullptr, declaredType))
                parts.append(constraint.Text);
    }
    return parts.join(' ');
}

// The table made anew as the program makes it, with the columns of another tool that may stay and
// the indexes of another tool that the judgement named none of.
void Remake(sqlite3 *db, const StoredTable &table, const QList<TTableDifference> &found)
{
    const QList<StoredColumn> columns = ColumnsOf(db, table.name);
    const TStoredTableDefinition stored = ReadTableDefinition(table.sql);
    const bool readable = ReadAsListed(stored, columns);
    const OwnDefinition own = OwnDefinitionOf(table);
    QStringList definitions;
    QStringList names;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QString &name = columns.at(i).name;
        // The program's cursors would read the column for the row id.
        if (SameName(name, QLatin1String("rowid")))
            throw EDatabaseError(QString::fromUtf8(kRowIdColumnInTheWay).arg(table.name, name));
        const TStoredColumn *storedColumn = readable ? &stored.Columns.at(i) : nullptr;
        const QString type = storedColumn                      ? storedColumn->TypeText
                             : IsPlainType(columns.at(i).type) ? columns.at(i).type
                                                               : QString();
        definitions.append(RemadeColumn(name, type, storedColumn, FindColumn(own.table, name)));
        names.append(QuoteIdentifier(name));
    }
    // A column of the program that the table lacks comes empty.
    bool autoIncrement = false;
    for (const TStoredColumn &ownColumn : own.table.Columns) {
        for (const TColumnConstraint &constraint : ownColumn.Constraints)
            autoIncrement = autoIncrement || constraint.AutoIncrement;
        const bool listed = std::any_of(columns.begin(), columns.end(), [&](const StoredColumn &column) {
            return SameName(column.name, ownColumn.Name);
        });
        if (!listed)
            definitions.append(RemadeColumn(ownColumn.Name, ownColumn.TypeText, nullptr, &ownColumn));
    }
    QStringList keptIndexes = own.indexStatements;
    for (const StoredIndex &index : IndexesOf(db, table.name)) {
        const bool named = std::any_of(found.begin(), found.end(), [&](const TTableDifference &difference) {
            return (difference.Type == Kind::UniqueIndex || difference.Type == Kind::ExpressionIndex) &&
                   SameName(difference.Text, index.name);
        });
        if (!named && !FindIndex(own.indexes, index.name))
            keptIndexes.append(index.sql);
    }
    const std::optional<qint64> counter = AutoIncrementCounter(db, table.name);
    const QString remade = QuoteIdentifier(FreeName(db, table.name));
    const QString original = QuoteIdentifier(table.name);
    // Where the program's key is the row id, the key's values are the rows' ids.
    if (!autoIncrement && KeepsRowIds(db, table.name, columns))
        names.prepend(QStringLiteral("rowid"));
    ExecSql(db, QStringLiteral("CREATE TABLE %1 (%2)").arg(remade, definitions.join(QStringLiteral(", "))));
    try {
        ExecSql(db, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                        .arg(remade, names.join(QStringLiteral(", ")), original));
        ExecSql(db, QStringLiteral("DROP TABLE ") + original);
        ExecSql(db, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(remade, original));
        for (const QString &index : std::as_const(keptIndexes))
            ExecSql(db, index);
    } catch (const EDBEngineError &error) {
        if (!RecordRefused(error))
            throw;
        try {
            RaiseWriteError(error, table.name);
        } catch (const EDatabaseError &refusal) {
            throw EDatabaseError(QString::fromUtf8(kRowsDoNotFit).arg(table.name, refusal.Message()));
        }
    }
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

QList<TTableDifference> TableDifferences(sqlite3 *db, const QList<TTableDef> &defs)
{
    QList<TTableDifference> found;
    for (const StoredTable &table : TablesOfDefinitions(db, defs))
        found += TableJudgement(db, table).Run();
    return found;
}

TForeignSchema RemakeAsTheProgramMakes(sqlite3 *db, const QList<TTableDef> &defs)
{
    TForeignSchema found{TriggersAndViews(db), {}};
    const QList<StoredTable> tables = TablesOfDefinitions(db, defs);
    QList<QList<TTableDifference>> foundByTable;
    for (const StoredTable &table : tables) {
        foundByTable.append(TableJudgement(db, table).Run());
        found.Differences += foundByTable.last();
    }
    if (found.IsEmpty())
        return found;
    TransactionGuard transaction(db);
    // First, so that no trigger runs and no view stands in the way while the tables are made anew.
    for (const TSchemaObject &object : std::as_const(found.TriggersAndViews))
        ExecSql(db, (object.Type == TSchemaObject::View ? QStringLiteral("DROP VIEW ")
                                                        : QStringLiteral("DROP TRIGGER ")) +
                        QuoteIdentifier(object.Name));
    for (qsizetype i = 0; i < tables.size(); ++i)
        if (!foundByTable.at(i).isEmpty())
            Remake(db, tables.at(i), foundByTable.at(i));
    transaction.Commit();
    return found;
}
