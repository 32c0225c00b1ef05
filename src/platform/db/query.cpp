/*
 * Runs SQL text against the database in one of two ways. ExecSQL runs it as a statement that
 * changes rows. OpenCursor reads its whole result into memory and then serves views and record
 * fetches from there. Setting the text through TSQLStrings rebuilds the parameter list, and
 * parameters whose names survive keep their values. A parameter left unbound takes the value of
 * the same-named field of the data source's data set, and a change in those values reopens an
 * active query. Stored values become field values by each column's declared type, or by the kind
 * of its values for expressions.
 */
#include "platform/db/query.h"

#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/db_errors.h"
#include "platform/db/schema.h"
#include "platform/db/sql_order.h"
#include "platform/db/sql_text.h"
#include "platform/db/stored_time_formats.h"

#include <sqlite3.h>

#include <QSet>

#include <algorithm>

namespace {

// The type of a result column that comes from an expression: the kind of its first value.
TFieldType TypeOfValues(const QVector<QVariantList> &rows, int column)
{
    // Null values are passed over, so the first non-null value decides; a column with no rows or
    // only nulls is treated as text.
    for (const QVariantList &row : rows) {
        const QVariant &value = row.at(column);
        switch (value.typeId()) {
        case QMetaType::LongLong:
            return TFieldType::ftInteger;
        case QMetaType::Double:
            return TFieldType::ftFloat;
        case QMetaType::QByteArray:
            return TFieldType::ftBlob;
        case QMetaType::QString:
            return TFieldType::ftString;
        default:
            break;
        }
    }
    return TFieldType::ftString;
}

// A null stays null whatever the type. Where the stored value cannot be read as the field's type
// (text in an integer column, a date that does not parse), the stored value is returned as it is.
QVariant StoredToField(const QVariant &stored, TFieldType type)
{
    if (stored.isNull())
        return QVariant();
    switch (type) {
    case TFieldType::ftAutoInc:
    case TFieldType::ftInteger:
    case TFieldType::ftSmallint:
    case TFieldType::ftWord:
        return stored.typeId() == QMetaType::QString ? stored : QVariant(stored.toInt());
    case TFieldType::ftBoolean:
        return QVariant(stored.toLongLong() != 0);
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
        return stored.typeId() == QMetaType::QString ? stored : QVariant(stored.toDouble());
    case TFieldType::ftDate: {
        // Only the first ten characters are parsed, so a date followed by a time still reads as
        // its date.
        const QDate date = QDate::fromString(stored.toString().left(10), Qt::ISODate);
        return date.isValid() ? QVariant(date) : stored;
    }
    case TFieldType::ftTime: {
        // A time in the stored format is tried first, then hours and minutes alone; if neither
        // parses, the stored text is kept.
        QTime time = QTime::fromString(stored.toString(), StoredTimeFormat);
        if (!time.isValid())
            time = QTime::fromString(stored.toString(), QStringLiteral("HH:mm"));
        return time.isValid() ? QVariant(time) : stored;
    }
    case TFieldType::ftDateTime: {
        // The stored text carries no zone and is read as UTC.
        QDateTime dateTime = QDateTime::fromString(stored.toString(), StoredDateTimeFormat);
        dateTime.setTimeSpec(Qt::UTC);
        return dateTime.isValid() ? QVariant(dateTime) : stored;
    }
    case TFieldType::ftString:
    case TFieldType::ftMemo:
        return stored.typeId() == QMetaType::QString ? stored : QVariant(stored.toString());
    default:
        return stored;
    }
}

} // namespace

// --- parameters -----------------------------------------------------------------------------

void TParam::SetValue(const QVariant &value)
{
    value_ = value;
    // A bound parameter no longer takes its value from the data source; see SourceField.
    bound_ = true;
}

void TParam::Clear()
{
    // Clearing still counts as bound: the parameter binds NULL instead of falling back to the data
    // source field.
    value_ = QVariant();
    bound_ = true;
}

void TParam::SetAsInteger(int value)
{
    // BindParams passes the type set here to FieldValueToStorage when the value is bound.
    dataType_ = TFieldType::ftInteger;
    SetValue(value);
}

void TParam::SetAsSmallInt(int value)
{
    dataType_ = TFieldType::ftSmallint;
    SetValue(value);
}

void TParam::SetAsString(const QString &value)
{
    dataType_ = TFieldType::ftString;
    SetValue(value);
}

void TParam::SetAsFloat(double value)
{
    dataType_ = TFieldType::ftFloat;
    SetValue(value);
}

void TParam::SetAsDateTime(const QDateTime &value)
{
    dataType_ = TFieldType::ftDateTime;
    SetValue(value);
}

void TParam::SetAsDate(const QDate &value)
{
    dataType_ = TFieldType::ftDate;
    SetValue(value);
}

void TParam::SetAsBoolean(bool value)
{
    dataType_ = TFieldType::ftBoolean;
    SetValue(value);
}

TParam &TParams::operator[](int index) const
{
    // A position out of range raises EDatabaseError before it reaches the vector.
    if (index < 0 || index >= Count())
        throw EDatabaseError(QStringLiteral("Δεν υπάρχει παράμετρος στη θέση %1").arg(index));
    return *params_[size_t(index)];
}

TParam *TParams::FindParam(const QString &name) const
{
    // Names match without case, and the first match wins; SqlChanged keeps names unique ignoring
    // case.
    for (const auto &param : params_)
        if (param->Name().compare(name, Qt::CaseInsensitive) == 0)
            return param.get();
    return nullptr;
}

TParam &TParams::ParamByName(const QString &name) const
{
    TParam *param = FindParam(name);
    if (!param)
        throw EDatabaseError(QStringLiteral("Η παράμετρος '%1' δεν βρέθηκε").arg(name));
    return *param;
}

// --- SQL text -------------------------------------------------------------------------------

void TSQLStrings::Clear()
{
    lines_.clear();
    // Every change to the text goes through SqlChanged, which closes the query and rebuilds its
    // parameters.
    owner_->SqlChanged();
}

void TSQLStrings::Add(const QString &line)
{
    lines_.append(line);
    owner_->SqlChanged();
}

void TSQLStrings::SetText(const QString &text)
{
    // Splitting on line feeds and dropping a trailing carriage return gives the same lines for
    // text with CRLF line ends.
    lines_ = text.split('\n');
    for (QString &line : lines_)
        if (line.endsWith('\r'))
            line.chop(1);
    owner_->SqlChanged();
}

// --- query ----------------------------------------------------------------------------------

TQuery::TQuery() : sql_(*this) {}

TQuery::~TQuery()
{
    // The connected lambdas capture this, so they are cut before the query goes.
    for (const QMetaObject::Connection &connection : std::as_const(sourceConnections_))
        QObject::disconnect(connection);
}

void TQuery::SetDataSource(TDataSource *source)
{
    if (source && source->DataSet() == this)
        RaiseError(QStringLiteral("Ένα ερώτημα δεν μπορεί να παίρνει παραμέτρους από τον εαυτό του"));
    // Connections to the previous source are cut first, so only the current source's changes reach
    // SourceChanged.
    for (const QMetaObject::Connection &connection : std::as_const(sourceConnections_))
        QObject::disconnect(connection);
    sourceConnections_.clear();
    dataSource_ = source;
    if (source) {
        sourceConnections_.append(
            QObject::connect(source, &TDataSource::DataChanged, [this](TField *) { SourceChanged(); }));
        sourceConnections_.append(
            QObject::connect(source, &QObject::destroyed, [this]() { dataSource_ = nullptr; }));
    }
    // Called at the end so that an active query reopens at once if the new source gives different
    // values.
    SourceChanged();
}

TField *TQuery::SourceField(const TParam &param) const
{
    // Only a parameter never given a value (nor cleared) takes the field of the same name; if
    // FindField finds none, the parameter has no value.
    TDataSet *source = dataSource_ ? dataSource_->DataSet() : nullptr;
    return source && !param.Bound() ? source->FindField(param.Name()) : nullptr;
}

QVariantList TQuery::SourceValues() const
{
    QVariantList values;
    // Gives one value per parameter in parameter order, with NULL where no source field applies;
    // OpenCursor stores this list and SourceChanged compares against it.
    for (int i = 0; i < params_.Count(); ++i) {
        const TField *field = SourceField(params_[i]);
        values.append(field ? field->Value() : QVariant());
    }
    return values;
}

void TQuery::SourceChanged()
{
    // A closed query, or a source change that leaves the parameter values as they were, causes no
    // reopen.
    if (!Active() || SourceValues() == sourceValues_)
        return;
    // Controls see one change, not the close and the open.
    DisableControls();
    try {
        Close();
        Open();
    } catch (...) {
        // On failure the controls are enabled again before the error goes on, so they are not left
        // disabled.
        EnableControls();
        throw;
    }
    EnableControls();
}

void TQuery::SqlChanged()
{
    // The new text may name other parameters, so the open cursor and the prepared state are
    // dropped first.
    Close();
    prepared_ = false;
    const QStringList names = PrepareSqlText(sql_.Text()).paramNames;
    std::vector<std::unique_ptr<TParam>> params;
    QSet<QString> seen;
    // Parameters follow the order of first appearance, and repeats are dropped ignoring case: text
    // naming Id, id and Code in that order gives two parameters, Id and Code. A name no longer in
    // the text loses its parameter and its value.
    for (const QString &name : names) {
        if (seen.contains(name.toUpper()))
            continue;
        seen.insert(name.toUpper());
        // A parameter that keeps its name keeps its value.
        auto kept = std::find_if(params_.params_.begin(), params_.params_.end(), [&](const auto &param) {
            return param && param->Name().compare(name, Qt::CaseInsensitive) == 0;
        });
        // The kept parameter is moved out, leaving a null in the old list; the null check in
        // find_if lets later lookups pass over such slots.
        params.push_back(kept != params_.params_.end() ? std::move(*kept) : std::make_unique<TParam>(name));
    }
    params_.params_ = std::move(params);
}

QString TQuery::PreparedText(QStringList &paramNames)
{
    const PreparedSqlText prepared = PrepareSqlText(sql_.Text());
    // Text made only of blanks raises EDatabaseError instead of reaching SQLite.
    if (prepared.sql.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("Το ερώτημα δεν έχει κείμενο SQL"));
    paramNames = prepared.paramNames;
    // Names sort in Greek order, as the indexes of text fields give them.
    DbConnection &connection = Database().Connection();
    return CollateOrderTerms(
        prepared.sql, [&connection](const QString &table, const QString &column) -> std::optional<bool> {
            std::shared_ptr<const TTableDef> def;
            try {
                def = connection.TableDef(table);
            } catch (const EDatabaseError &) {
                return std::nullopt;
            }
            const TFieldDef *field = def->FindField(column);
            if (!field)
                return std::nullopt;
            return IsTextType(field->DataType);
        });
}

void TQuery::BindParams(SqliteStatement &statement, const QStringList &paramNames) const
{
    // The names come in placeholder order and may repeat, so the i-th name binds position i + 1,
    // and one parameter may be bound at several positions.
    for (int i = 0; i < paramNames.size(); ++i) {
        const TParam &param = params_.ParamByName(paramNames.at(i));
        // A source field's value, converted by the field's own type, wins over the parameter's; a
        // parameter with neither raises.
        if (const TField *field = SourceField(param)) {
            statement.Bind(i + 1, FieldValueToStorage(field->Value(), field->DataType()));
            continue;
        }
        if (!param.Bound())
            throw EDatabaseError(QStringLiteral("Δεν δόθηκε τιμή για την παράμετρο '%1'").arg(param.Name()));
        statement.Bind(i + 1, FieldValueToStorage(param.Value(), param.DataType()));
    }
}

void TQuery::Prepare()
{
    QStringList names;
    // The statement is made from the text and dropped at the end of the scope; nothing is bound or
    // run.
    const QString sql = PreparedText(names);
    SqliteStatement statement(Database().Handle(), sql);
    prepared_ = true;
}

void TQuery::ExecSQL()
{
    // The session password is checked before any SQL is prepared or run.
    CheckSessionPassword();
    QStringList names;
    const QString sql = PreparedText(names);
    sqlite3 *db = Database().Handle();
    SqliteStatement statement(db, sql);
    BindParams(statement, names);
    try {
        statement.Execute();
    } catch (const EDBEngineError &error) {
        // Engine errors of the statement go to RaiseWriteError with no table name.
        RaiseWriteError(error, QString());
    }
    // sqlite3_changes counts the rows changed by the most recent INSERT, UPDATE or DELETE on this
    // connection, so it is read straight after the statement runs.
    rowsAffected_ = sqlite3_changes(db);
    prepared_ = true;
}

void TQuery::OpenCursor()
{
    QStringList names;
    const QString sql = PreparedText(names);
    // A query opened again with the same text (a window reading each competition) reuses its
    // prepared statement.
    DbConnection &connection = Database().Connection();
    // Only a weak reference to the connection is kept; CloseCursor drops it.
    connection_ = connection.weak_from_this();
    DbConnection::Lease lease = connection.Statement(sql);
    SqliteStatement &statement = *lease;
    // A statement with no result columns, such as an UPDATE, cannot be opened as a cursor.
    if (statement.ColumnCount() == 0)
        throw EDatabaseError(QStringLiteral("Η εντολή SQL δεν επιστρέφει εγγραφές"));
    BindParams(statement, names);
    // The parameter values are recorded as bound, so SourceChanged reopens only when they later
    // differ.
    sourceValues_ = SourceValues();
    prepared_ = true;
    const int columns = statement.ColumnCount();
    // Result columns of the same name are told apart as the engine did: Name, Name_1, ...
    QStringList fieldNames;
    QStringList declaredTypes;
    for (int column = 0; column < columns; ++column) {
        QString name = statement.ColumnName(column);
        // The suffix grows until the name is free, compared without case: Name, Name, Name become
        // Name, Name_1, Name_2, and Name, Name_1, Name become Name, Name_1, Name_2.
        for (int n = 1; fieldNames.contains(name, Qt::CaseInsensitive); ++n)
            name = statement.ColumnName(column) + QStringLiteral("_%1").arg(n);
        fieldNames.append(name);
        declaredTypes.append(statement.ColumnDeclaredType(column));
    }
    // A column of an expression takes the kind of its first value, so those rows are read
    // before the fields are made; columns of tables make their fields first and their rows go
    // straight into records.
    const bool allDeclared = std::none_of(declaredTypes.cbegin(), declaredTypes.cend(),
                                          [](const QString &t) { return t.isEmpty(); });
    QVector<QVariantList> raw;
    // Rows are buffered only when some column has no declared type, because that column's field
    // type comes from its values.
    if (!allDeclared)
        while (statement.Step()) {
            QVariantList row;
            row.reserve(columns);
            for (int column = 0; column < columns; ++column)
                row.append(statement.Value(column));
            raw.append(row);
        }
    QList<TFieldDef> defs;
    for (int column = 0; column < columns; ++column) {
        const QString &name = fieldNames.at(column);
        const QString &declared = declaredTypes.at(column);
        TFieldDef def = declared.isEmpty() ? TFieldDef{name, TypeOfValues(raw, column), 0, false}
                                           : FieldDefFromDeclaredType(name, declared);
        // A result column is not auto-incremented, so an autoincrement declared type becomes a
        // plain integer field.
        if (def.DataType == TFieldType::ftAutoInc)
            def.DataType = TFieldType::ftInteger;
        defs.append(def);
    }
    for (const TFieldDef &def : defs)
        DefineDataField(def.Name, def.DataType, def.Size, false);
    // Fields from an earlier opening that are not in this result are removed.
    RemoveUndefinedDataFields(fieldNames);
    rows_.clear();
    const auto addRow = [&](const auto &valueOf) {
        TRecordBuffer record = NewRecordBuffer();
        // Each record's id is its position in rows_, which FetchRecords uses to index rows_
        // directly.
        record.id = rows_.size();
        for (int column = 0; column < columns; ++column)
            record.values.set(column, StoredToField(valueOf(column), defs.at(column).DataType));
        rows_.append(std::move(record));
    };
    if (allDeclared) {
        while (statement.Step())
            addRow([&statement](int column) { return statement.Value(column); });
        return;
    }
    rows_.reserve(raw.size());
    for (const QVariantList &row : std::as_const(raw))
        addRow([&row](int column) { return row.at(column); });
}

void TQuery::CloseCursor()
{
    rows_.clear();
    connection_.reset();
}

QVector<qint64> TQuery::QueryView(int, int, TRecordCache *, bool &complete)
{
    // The rows are in memory: the view is always read whole, and records are read on demand.
    complete = true;
    QVector<qint64> ids;
    ids.reserve(rows_.size());
    const std::optional<CompiledFilter> viewFilter = ViewFilter();
    if (!viewFilter) {
        for (const TRecordBuffer &row : rows_)
            ids.append(row.id);
        return ids;
    }
    // The rows are in memory: each is offered to SQLite as a one-row table under the field
    // names, so the filter means exactly what it means on a table.
    const CompiledFilter &filter = *viewFilter;
    // Only data fields become columns of the one-row table; other fields have no stored value to
    // test.
    QStringList columns;
    QStringList placeholders;
    QList<const TField *> dataFields;
    for (int i = 0; i < FieldCount(); ++i)
        if (Fields()[i].IsDataField()) {
            columns.append(QuoteIdentifier(Fields()[i].FieldName()));
            placeholders.append(QStringLiteral("?"));
            dataFields.append(&Fields()[i]);
        }
    // With data fields Code and Name and a filter of one value, positions 1 and 2 take the row and
    // position 3 takes the filter value, since BindAll starts at dataFields.size() + 1.
    DbConnection::Lease statement = Database().Connection().Statement(
        QStringLiteral("WITH r(%1) AS (VALUES (%2)) SELECT 1 FROM r WHERE %3")
            .arg(columns.join(','), placeholders.join(','), filter.whereSql));
    for (const TRecordBuffer &row : rows_) {
        // One compiled statement is reset and rebound for each row, so the rows are tested one at
        // a time.
        statement->Reset();
        for (int i = 0; i < dataFields.size(); ++i)
            statement->Bind(i + 1, FieldValueToStorage(row.values.at(dataFields.at(i)->Index()),
                                                       dataFields.at(i)->DataType()));
        statement->BindAll(filter.values, int(dataFields.size()) + 1);
        // A row is kept when the filter lets SELECT 1 return a row.
        if (statement->Step())
            ids.append(row.id);
    }
    return ids;
}

void TQuery::FetchRecords(const QVector<qint64> &ids, TRecordCache &into)
{
    for (qint64 id : ids)
        if (id >= 0 && id < rows_.size()) {
            TRecordBuffer record = rows_.at(id);
            // The copy is sized to the data set's field count before it goes into the cache.
            record.values.resize(FieldCount());
            into.insert(record);
        }
}
