/*
 * Turns table definitions into SQLite statements, reads them back from a database's schema, and
 * rewords SQLite's write failures for the user. CreateTableStatements checks a TTableDef and
 * builds one CREATE TABLE. For each index it adds a CREATE INDEX stored as "<table>@<name>", and
 * for a unique key a companion CREATE UNIQUE INDEX; CreateTable runs them in one transaction.
 * ReadTableDef goes the other way: it maps declared column types back through
 * FieldDefFromDeclaredType and rebuilds indexes from their stored names, their companions and
 * SQLite's own unique and autoindex markers. Table lookups go through ExactTableName, so callers
 * may give a name in any case.
 */
#include "platform/db/schema.h"

#include "platform/db/db_errors.h"
#include "platform/db/field.h"
#include "platform/db/greek_collation.h"
#include "platform/db/same_name.h"
#include "platform/db/sqlite_statement.h"

#include <QRegularExpression>

#include <QSet>
#include <sqlite3.h>

namespace {

// SQLite index names are global to the database while Paradox index names belong to their
// table, so an index is stored as "<table>@<name>" (the primary index as "<table>@"); a unique
// index has a companion "<table>@<name>@unique" that carries the constraint.
const QString IndexSeparator = QStringLiteral("@");
// Ends the stored name of a unique index's companion. ReadTableDef finds companions by this
// ending, and RaiseWriteError cuts the table name off at the first separator.
const QString UniqueSuffix = QStringLiteral("@unique");
// Empty fields of a unique key compare equal (as in Paradox) because the constraint index
// stores them as this value, which sorts below every number and text.
const QString NullKeyValue = QStringLiteral("-9e999");
// Starts the name of each length CHECK constraint, so RaiseWriteError can tell a text too long for
// its field from other check failures and read the field name after it.
const QString LengthCheckPrefix = QStringLiteral("len:");

// Raises EDatabaseError naming the table and what is wrong, so callers go on checking only while
// the definition still holds.
[[noreturn]] void RaiseDefinitionError(const QString &table, const QString &what)
{
    throw EDatabaseError(QStringLiteral("Λάθος ορισμός του πίνακα %1: %2").arg(table, what));
}

// The primary index keeps no name of its own: table Orders gives "Orders@" for its primary index
// and "Orders@ByDate" for an index named ByDate.
QString StoredIndexName(const QString &table, const TIndexDef &index)
{
    return table + IndexSeparator + (index.Has(ixPrimary) ? QString() : index.Name);
}

// For a row id alias DeclaredTypeName gives INTEGER, making INTEGER PRIMARY KEY AUTOINCREMENT,
// which SQLite fills itself, so NOT NULL is not added. Only a sized ftString gets a length check,
// named "len:" plus the field: Name of size 30 becomes "Name" VARCHAR(30) CONSTRAINT "len:Name"
// CHECK(length("Name") <= 30).
QString ColumnDefinition(const TFieldDef &field, bool rowIdAlias)
{
    QString sql = QuoteIdentifier(field.Name) + ' ' + DeclaredTypeName(field);
    if (rowIdAlias)
        sql += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
    if (field.Required && !rowIdAlias)
        sql += QStringLiteral(" NOT NULL");
    if (IsTextType(field.DataType) && field.Size > 0 && field.DataType != TFieldType::ftMemo)
        sql += QStringLiteral(" CONSTRAINT %1 CHECK(length(%2) <= %3)")
                   .arg(QuoteIdentifier(LengthCheckPrefix + field.Name), QuoteIdentifier(field.Name))
                   .arg(field.Size);
    return sql;
}

// One walk of the fields builds two lists. orderColumns serves the ordering index, with the Greek
// collation for folded text and DESC when asked. keyColumns serves the unique companion, where a
// value is passed through greek_fold for a case-insensitive index and an empty field becomes
// NullKeyValue. A unique, case-insensitive ByName on Customers.Name yields CREATE INDEX
// "Customers@ByName" with "Name" COLLATE and CREATE UNIQUE INDEX "Customers@ByName@unique" on
// ifnull(greek_fold("Name"), -9e999).
QStringList IndexStatements(const TTableDef &def, const TIndexDef &index, const QString &autoIncField)
{
    const QStringList fields = index.FieldList();
    if (fields.isEmpty())
        RaiseDefinitionError(def.Name, QStringLiteral("ευρετήριο %1 χωρίς πεδία").arg(index.Name));
    // A primary key on the autoincrement field alone is the row id itself.
    if (index.Has(ixPrimary) && fields.size() == 1 && SameName(fields.first(), autoIncField))
        return {};
    QStringList orderColumns;
    QStringList keyColumns;
    for (const QString &name : fields) {
        const TFieldDef *field = def.FindField(name);
        if (!field)
            RaiseDefinitionError(
                def.Name, QStringLiteral("το ευρετήριο %1 αναφέρει άγνωστο πεδίο %2").arg(index.Name, name));
        // Only text fields are folded; a case-insensitive index over a number leaves that column
        // as it is.
        const bool folded = index.Has(ixCaseInsensitive) && IsTextType(field->DataType);
        const QString column = QuoteIdentifier(field->Name);
        QString order = column;
        if (folded)
            order += QStringLiteral(" COLLATE ") + QString::fromLatin1(GreekCollationName);
        if (index.Has(ixDescending))
            order += QStringLiteral(" DESC");
        orderColumns.append(order);
        keyColumns.append(
            QStringLiteral("ifnull(%1, %2)")
                .arg(folded ? QStringLiteral("greek_fold(%1)").arg(column) : column, NullKeyValue));
    }
    const QString table = QuoteIdentifier(def.Name);
    // The quoted name is the stored one, not index.Name: it carries the table, so two tables may
    // each have an index of the same name.
    const QString stored = StoredIndexName(def.Name, index);
    QStringList statements{QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                               .arg(QuoteIdentifier(stored), table, orderColumns.join(QStringLiteral(", ")))};
    // The ordering index never enforces uniqueness; only the companion does, and a primary index
    // counts as unique here.
    if (index.IsUnique())
        statements.append(
            QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                .arg(QuoteIdentifier(stored + UniqueSuffix), table, keyColumns.join(QStringLiteral(", "))));
    return statements;
}

} // namespace

// ?1 is bound once and used in both halves, matched through COLLATE NOCASE. The name comes back as
// stored; temporary views are not looked for.
QString ExactTableNameQuery()
{
    return QStringLiteral("SELECT name FROM sqlite_temp_schema WHERE type = 'table' "
                          "AND name = ?1 COLLATE NOCASE UNION ALL "
                          "SELECT name FROM sqlite_schema WHERE type IN ('table', 'view') "
                          "AND name = ?1 COLLATE NOCASE");
}

namespace {

// The first row is taken, so a temporary table hides a file table of the same name. An empty
// string means no such table or view.
QString ExactTableName(sqlite3 *db, const QString &tableName)
{
    SqliteStatement query(db, ExactTableNameQuery());
    query.Bind(1, tableName);
    return query.Step() ? query.Text(0) : QString();
}

struct StoredIndexColumn
{
    QString name;
    bool descending;
    QString collation;
};

QList<StoredIndexColumn> IndexColumns(sqlite3 *db, const QString &indexName)
{
    QList<StoredIndexColumn> columns;
    SqliteStatement info(db, QStringLiteral("SELECT name, desc, coll, key FROM pragma_index_xinfo(?1)"));
    info.Bind(1, indexName);
    while (info.Step())
        if (info.Int64(3) != 0)
            columns.append({info.Text(0), info.Int64(1) != 0, info.Text(2)});
    return columns;
}

// SQLite words constraint failures as "<KIND> constraint failed: <table>.<column>", "... failed:
// index '<name>'" or "... failed: <constraint name>".
QString FailedName(const QString &message, const QString &marker)
{
    // The name is what follows the first marker up to the end of that line, trimmed, with "index "
    // and quotes removed. "UNIQUE constraint failed: index 'Customers@ByName@unique'" gives
    // Customers@ByName@unique, and "NOT NULL constraint failed: Customers.Name" gives
    // Customers.Name. The result is empty when the marker is missing.
    const int at = message.indexOf(marker);
    if (at < 0)
        return QString();
    QString name = message.mid(at + marker.size()).section('\n', 0, 0).trimmed();
    name.remove(QStringLiteral("index ")).remove('\'');
    return name;
}

} // namespace

// Every path throws: either a reworded EDBEngineError keeping the code and SQLite's detail, or the
// given error itself.
void RaiseWriteError(const EDBEngineError &error, const QString &tableName)
{
    const int code = error.ErrorCode();
    const QString &message = error.Detail();
    if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY) {
        QString table = tableName;
        if (table.isEmpty()) {
            const QString failed = FailedName(message, QStringLiteral("constraint failed:"));
            // A companion's name holds "@" and a column's name holds ".", so the part before the
            // first of these is the table: Customers from either example above.
            table = failed.contains(IndexSeparator) ? failed.section(IndexSeparator, 0, 0)
                                                    : failed.section('.', 0, 0);
        }
        throw EDBEngineError(QStringLiteral("Παραβίαση κλειδιού στον πίνακα %1").arg(table), code, message);
    }
    if (code == SQLITE_CONSTRAINT_NOTNULL) {
        const QString failed = FailedName(message, QStringLiteral("constraint failed:"));
        // The field is the text after the last dot, so Customers.Name gives Name. Without a dot
        // the whole name is kept.
        const QString table = tableName.isEmpty() ? failed.section('.', 0, 0) : tableName;
        throw EDBEngineError(QStringLiteral("Το πεδίο '%1' του πίνακα %2 πρέπει να έχει τιμή")
                                 .arg(failed.section('.', -1), table),
                             code, message);
    }
    if (code == SQLITE_CONSTRAINT_CHECK) {
        QString field = FailedName(message, QStringLiteral("constraint failed:"));
        // Only the checks ColumnDefinition named are reworded: "len:Name" gives field Name. Any
        // other CHECK failure falls through to the rethrow below.
        if (field.startsWith(LengthCheckPrefix)) {
            field.remove(0, LengthCheckPrefix.size());
            throw EDBEngineError(QStringLiteral("Η τιμή είναι πολύ μεγάλη για το πεδίο '%1' του πίνακα %2")
                                     .arg(field, tableName),
                                 code, message);
        }
    }
    throw error;
}

bool RecordRefused(const EDBEngineError &error)
{
    // Masking with 0xff keeps the primary result code of an extended one, so
    // SQLITE_CONSTRAINT_UNIQUE, _NOTNULL and _CHECK all count as SQLITE_CONSTRAINT.
    switch (error.ErrorCode() & 0xff) {
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_TOOBIG:
    case SQLITE_RANGE:
        return true;
    default:
        return false;
    }
}

QStringList TIndexDef::FieldList() const
{
    QStringList list;
    // Parts are trimmed and blank ones dropped: " A; B;;" gives A and B.
    for (const QString &part : Fields.split(';', Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty())
            list.append(part.trimmed());
    return list;
}

int TTableDef::FieldIndex(const QString &name) const
{
    // Linear search. When two names differ only in case, the first one wins.
    for (int i = 0; i < Fields.size(); ++i)
        if (SameName(Fields.at(i).Name, name))
            return i;
    return -1;
}

const TFieldDef *TTableDef::FindField(const QString &name) const
{
    const int index = FieldIndex(name);
    return index < 0 ? nullptr : &Fields.at(index);
}

const TIndexDef *TTableDef::FindIndex(const QString &name) const
{
    // The primary index is skipped: its name is empty, and PrimaryIndex reaches it.
    for (const TIndexDef &index : Indexes)
        if (!index.Has(ixPrimary) && SameName(index.Name, name))
            return &index;
    return nullptr;
}

const TIndexDef *TTableDef::PrimaryIndex() const
{
    for (const TIndexDef &index : Indexes)
        if (index.Has(ixPrimary))
            return &index;
    return nullptr;
}

const TIndexDef *TTableDef::IndexForFields(const QString &fields) const
{
    // Both sides go through FieldList, then are joined and upper-cased, so spaces and case do not
    // matter: "name ; city" equals "Name;City". An empty list finds nothing.
    const QString wanted = TIndexDef{QString(), fields, 0}.FieldList().join(';').toUpper();
    if (wanted.isEmpty())
        return nullptr;
    for (const TIndexDef &index : Indexes)
        if (index.FieldList().join(';').toUpper() == wanted)
            return &index;
    // The appended ";" keeps one field from matching a longer name: wanted NAME finds "Name;City"
    // here but not "NameX".
    for (const TIndexDef &index : Indexes)
        if (index.FieldList().join(';').toUpper().startsWith(wanted + ';'))
            return &index;
    return nullptr;
}

bool IsTextType(TFieldType type)
{
    return type == TFieldType::ftString || type == TFieldType::ftMemo;
}

QString QuoteIdentifier(const QString &name)
{
    QString quoted = name;
    // a"b becomes "a""b".
    quoted.replace('"', QStringLiteral("\"\""));
    return '"' + quoted + '"';
}

QString DeclaredTypeName(const TFieldDef &field)
{
    // The names read back through FieldDefFromDeclaredType yet still give SQLite's usual affinity.
    // SMALLINT and WORDINT contain INT (integer); DATETEXT, TIMETEXT, DATETIMETEXT and MEMOTEXT
    // contain TEXT (text); CURRENCYFLOAT contains FLOA (real); GRAPHICBLOB contains BLOB.
    switch (field.DataType) {
    case TFieldType::ftAutoInc:
    case TFieldType::ftInteger:
        return QStringLiteral("INTEGER");
    case TFieldType::ftSmallint:
        return QStringLiteral("SMALLINT");
    case TFieldType::ftWord:
        return QStringLiteral("WORDINT");
    case TFieldType::ftString:
        return field.Size > 0 ? QStringLiteral("VARCHAR(%1)").arg(field.Size) : QStringLiteral("VARCHAR");
    case TFieldType::ftDate:
        return QStringLiteral("DATETEXT");
    case TFieldType::ftTime:
        return QStringLiteral("TIMETEXT");
    case TFieldType::ftDateTime:
        return QStringLiteral("DATETIMETEXT");
    case TFieldType::ftFloat:
        return QStringLiteral("FLOAT");
    case TFieldType::ftCurrency:
        return QStringLiteral("CURRENCYFLOAT");
    case TFieldType::ftBCD:
        // NUMERIC affinity: the values are numbers to every statement; the scale is the size.
        return QStringLiteral("BCD(%1)").arg(field.Size);
    case TFieldType::ftBoolean:
        return QStringLiteral("BOOLEAN");
    case TFieldType::ftBlob:
        return QStringLiteral("BLOB");
    case TFieldType::ftGraphic:
        return QStringLiteral("GRAPHICBLOB");
    case TFieldType::ftMemo:
        return QStringLiteral("MEMOTEXT");
    case TFieldType::ftUnknown:
        break;
    }
    // ftUnknown, and any value no case names, is stored as BLOB.
    return QStringLiteral("BLOB");
}

TFieldDef FieldDefFromDeclaredType(const QString &name, const QString &declaredType)
{
    // Names this code writes are tested before the substring rules that would also match them.
    // DATETIMETEXT meets DATETIME before TEXT; SMALLINT and WORDINT come before INT; MEMOTEXT
    // comes before TEXT; CURRENCYFLOAT before FLOA; GRAPHICBLOB before BLOB. A type no rule names
    // falls to ftFloat.
    const QString type = declaredType.trimmed().toUpper();
    static const QRegularExpression sizePattern(QStringLiteral("\\(\\s*(\\d+)"));
    const QRegularExpressionMatch size = sizePattern.match(type);
    TFieldDef field{name, TFieldType::ftBlob, 0, false};
    auto is = [&](const char *word) { return type.contains(QLatin1String(word)); };
    if (type.startsWith(QLatin1String("BCD(")))
        field.DataType = TFieldType::ftBCD;
    else if (type == QLatin1String("DATETEXT") || type == QLatin1String("DATE"))
        field.DataType = TFieldType::ftDate;
    else if (type == QLatin1String("TIMETEXT") || type == QLatin1String("TIME"))
        field.DataType = TFieldType::ftTime;
    else if (is("DATETIME") || is("TIMESTAMP"))
        field.DataType = TFieldType::ftDateTime;
    else if (is("BOOL"))
        field.DataType = TFieldType::ftBoolean;
    else if (is("SMALLINT"))
        field.DataType = TFieldType::ftSmallint;
    else if (type == QLatin1String("WORDINT"))
        field.DataType = TFieldType::ftWord;
    else if (is("INT"))
        field.DataType = TFieldType::ftInteger;
    else if (type == QLatin1String("MEMOTEXT"))
        field.DataType = TFieldType::ftMemo;
    else if (is("CHAR") || is("TEXT") || is("CLOB"))
        field.DataType = TFieldType::ftString;
    else if (type == QLatin1String("CURRENCYFLOAT"))
        field.DataType = TFieldType::ftCurrency;
    else if (is("REAL") || is("FLOA") || is("DOUB") || is("NUMERIC") || is("DECIMAL"))
        field.DataType = TFieldType::ftFloat;
    else if (type == QLatin1String("GRAPHICBLOB"))
        field.DataType = TFieldType::ftGraphic;
    else if (type.isEmpty() || is("BLOB"))
        field.DataType = TFieldType::ftBlob;
    else if (is("DATE"))
        field.DataType = TFieldType::ftDate;
    else
        field.DataType = TFieldType::ftFloat;
    // Only strings and BCD keep the first number in parentheses: VARCHAR(40) gives size 40 and
    // BCD(4) size 4, while DECIMAL(10,2) is ftFloat with size 0.
    if ((field.DataType == TFieldType::ftString || field.DataType == TFieldType::ftBCD) && size.hasMatch())
        field.Size = size.captured(1).toInt();
    return field;
}

QStringList CreateTableStatements(const TTableDef &def, bool temporary)
{
    if (def.Name.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("Δεν δόθηκε όνομα πίνακα"));
    if (def.Fields.isEmpty())
        RaiseDefinitionError(def.Name, QStringLiteral("δεν έχει πεδία"));
    // Field names are compared upper-cased, so Name and NAME count as duplicates.
    QSet<QString> seen;
    QString autoIncField;
    for (const TFieldDef &field : def.Fields) {
        if (field.Name.trimmed().isEmpty() || field.DataType == TFieldType::ftUnknown)
            RaiseDefinitionError(def.Name, QStringLiteral("πεδίο χωρίς όνομα ή τύπο"));
        if (seen.contains(field.Name.toUpper()))
            RaiseDefinitionError(def.Name, QStringLiteral("διπλό πεδίο %1").arg(field.Name));
        seen.insert(field.Name.toUpper());
        // At most one autoincrement field is allowed. Its name lets IndexStatements skip a primary
        // index on that field alone.
        if (field.DataType == TFieldType::ftAutoInc) {
            if (!autoIncField.isEmpty())
                RaiseDefinitionError(def.Name, QStringLiteral("δύο πεδία αυτόματης αρίθμησης"));
            autoIncField = field.Name;
        }
        if (field.DataType == TFieldType::ftBCD && (field.Size < 0 || field.Size > MaxBcdDigits))
            RaiseDefinitionError(
                def.Name,
                QStringLiteral("το πεδίο %1 κρατά από 0 έως %2 δεκαδικά").arg(field.Name).arg(MaxBcdDigits));
    }
    QStringList columns;
    for (const TFieldDef &field : def.Fields)
        columns.append(ColumnDefinition(field, field.DataType == TFieldType::ftAutoInc));
    QStringList statements{QStringLiteral("CREATE %1TABLE %2 (%3)")
                               .arg(temporary ? QStringLiteral("TEMP ") : QString(),
                                    QuoteIdentifier(def.Name), columns.join(QStringLiteral(", ")))};
    // Primaries are counted while indexes become statements, so a second primary raises before any
    // statement is returned.
    int primaries = 0;
    for (const TIndexDef &index : def.Indexes) {
        if (index.Has(ixPrimary) && ++primaries > 1)
            RaiseDefinitionError(def.Name, QStringLiteral("δύο πρωτεύοντα κλειδιά"));
        statements += IndexStatements(def, index, autoIncField);
    }
    return statements;
}

void CreateTable(sqlite3 *db, const TTableDef &def, bool temporary)
{
    const QStringList statements = CreateTableStatements(def, temporary);
    // Nothing runs until CreateTableStatements has checked the whole definition, and Commit is
    // reached only after every statement ran.
    TransactionGuard transaction(db);
    for (const QString &statement : statements)
        ExecSql(db, statement);
    transaction.Commit();
}

bool TableExists(sqlite3 *db, const QString &tableName)
{
    return !ExactTableName(db, tableName).isEmpty();
}

TTableDef ReadTableDef(sqlite3 *db, const QString &tableName)
{
    TTableDef def;
    def.Name = ExactTableName(db, tableName);
    if (def.Name.isEmpty())
        throw EDatabaseError(QStringLiteral("Ο πίνακας %1 δεν υπάρχει").arg(tableName));
    // The names of the table's primary key columns. They are used at the end when no stored index
    // stands for the primary key.
    QStringList rowIdPrimary;
    {
        SqliteStatement columns(
            db, QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1)"));
        columns.Bind(1, def.Name);
        int primaryColumns = 0;
        while (columns.Step()) {
            TFieldDef field = FieldDefFromDeclaredType(columns.Text(0), columns.Text(1));
            field.Required = columns.Int64(2) != 0;
            if (columns.Int64(3) != 0) {
                ++primaryColumns;
                rowIdPrimary.append(field.Name);
                // A key column declared exactly INTEGER is taken for the row id alias that
                // CreateTable writes for an autoincrement field.
                if (columns.Text(1).compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                    field.DataType = TFieldType::ftAutoInc;
            }
            def.Fields.append(field);
        }
        // Only a lone INTEGER PRIMARY KEY is the row id; a composite key keeps its integers.
        if (primaryColumns > 1)
            for (TFieldDef &field : def.Fields)
                if (field.DataType == TFieldType::ftAutoInc)
                    field.DataType = TFieldType::ftInteger;
    }
    const QString prefix = def.Name + IndexSeparator;
    QStringList uniqueCompanions;
    QList<std::pair<QString, bool>> others;
    {
        SqliteStatement list(
            db,
            QStringLiteral("SELECT name, \"unique\", origin FROM pragma_index_list(?1) ORDER BY seq DESC"));
        list.Bind(1, def.Name);
        while (list.Step()) {
            const QString name = list.Text(0);
            // Companions are only recorded, under their ordering index's name upper-cased
            // (CUSTOMERS@BYNAME), and never become an index of their own. Every other index keeps
            // whether SQLite reports it unique or made for a primary key.
            if (name.startsWith(prefix, Qt::CaseInsensitive) && name.endsWith(UniqueSuffix))
                uniqueCompanions.append(name.chopped(UniqueSuffix.size()).toUpper());
            else
                others.append({name, list.Int64(1) != 0 || list.Text(2) == QLatin1String("pk")});
        }
    }
    for (const auto &[stored, sqliteUnique] : others) {
        // An index with no key columns yields no definition.
        const QList<StoredIndexColumn> columns = IndexColumns(db, stored);
        if (columns.isEmpty())
            continue;
        TIndexDef index;
        QStringList fields;
        bool folded = false;
        for (const StoredIndexColumn &column : columns) {
            fields.append(column.name);
            folded = folded ||
                     column.collation.compare(QLatin1String(GreekCollationName), Qt::CaseInsensitive) == 0;
        }
        index.Fields = fields.join(';');
        // Direction is read from the first column alone, since IndexStatements gives every column
        // the same one. A single column in the Greek collation marks the whole index
        // case-insensitive.
        if (columns.first().descending)
            index.Options |= ixDescending;
        if (folded)
            index.Options |= ixCaseInsensitive;
        // There are three kinds of stored name. This code's "<table>@<name>" is read back by its
        // parts. SQLite's autoindexes, made for a PRIMARY KEY or UNIQUE clause, are read as the
        // primary index. Indexes other programs made keep their own name and SQLite's unique flag.
        if (stored.startsWith(prefix, Qt::CaseInsensitive)) {
            index.Name = stored.mid(prefix.size());
            if (index.Name.isEmpty())
                index.Options |= ixPrimary;
            else if (uniqueCompanions.contains(stored.toUpper()))
                index.Options |= ixUnique;
        } else if (stored.startsWith(QLatin1String("sqlite_autoindex_"))) {
            index.Options |= ixPrimary;
        } else {
            index.Name = stored;
            if (sqliteUnique)
                index.Options |= ixUnique;
        }
        def.Indexes.append(index);
    }
    // A lone INTEGER PRIMARY KEY has no index of its own, so its primary index is made here and
    // placed first.
    if (!def.PrimaryIndex() && rowIdPrimary.size() == 1)
        def.Indexes.prepend(TIndexDef{QString(), rowIdPrimary.first(), ixPrimary});
    return def;
}

void EmptyTable(sqlite3 *db, const QString &tableName)
{
    const QString name = ExactTableName(db, tableName);
    if (name.isEmpty())
        throw EDatabaseError(QStringLiteral("Ο πίνακας %1 δεν υπάρχει").arg(tableName));
    TransactionGuard transaction(db);
    ExecSql(db, QStringLiteral("DELETE FROM ") + QuoteIdentifier(name));
    // sqlite_sequence exists only once some AUTOINCREMENT table was created. Removing this table's
    // row there, in the same transaction as the delete, restarts its numbering.
    if (TableExists(db, QStringLiteral("sqlite_sequence"))) {
        SqliteStatement reset(db, QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?1"));
        reset.Bind(1, name);
        reset.Execute();
    }
    transaction.Commit();
}

void DeleteTable(sqlite3 *db, const QString &tableName)
{
    const QString name = ExactTableName(db, tableName);
    if (name.isEmpty())
        throw EDatabaseError(QStringLiteral("Ο πίνακας %1 δεν υπάρχει").arg(tableName));
    // Dropping the table also drops its indexes, unique companions included.
    ExecSql(db, QStringLiteral("DROP TABLE ") + QuoteIdentifier(name));
}

QStringList TableNames(sqlite3 *db)
{
    QStringList names;
    // Lists file tables only: temporary tables and views are left out, and so are SQLite's
    // internal tables, where the escaped underscore matches a literal one.
    SqliteStatement list(
        db, QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE "
                           "'sqlite\\_%' ESCAPE '\\' ORDER BY name"));
    while (list.Step())
        names.append(list.Text(0));
    return names;
}

QStringList ColumnNames(sqlite3 *db, const QString &tableName)
{
    QStringList names;
    // The name is used as given; an unknown table yields no rows.
    SqliteStatement columns(db, QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"));
    columns.Bind(1, tableName);
    while (columns.Step())
        names.append(columns.Text(0));
    return names;
}

QList<TSchemaObject> TriggersAndViews(sqlite3 *db)
{
    QList<TSchemaObject> objects;
    SqliteStatement list(db, QStringLiteral("SELECT type, name, tbl_name FROM sqlite_schema "
                                            "WHERE type IN ('trigger', 'view') ORDER BY name"));
    while (list.Step())
        objects.append({list.Text(0) == QLatin1String("view") ? TSchemaObject::View : TSchemaObject::Trigger,
                        list.Text(1), list.Text(2)});
    return objects;
}
