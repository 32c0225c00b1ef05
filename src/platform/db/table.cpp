/*
 * Implements a dataset over one SQLite table, whose records are read by pages through SQL built
 * from the table's definition, its chosen order and its current condition. OpenCursor must run
 * first: it takes the connection and definition, defines the data fields, and resolves the order
 * that most later SQL sorts and compares by. The view condition joins the key range, the master
 * record's values and the filter; it is memoized and rebuilt only when those inputs change.
 * QueryView with offset 0 fixes the condition that later pages, counts and reads from the end all
 * bind. Key searches, ranges and master-detail links all become conditions combined with the view
 * condition.
 */
#include "platform/db/table.h"

#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/db_errors.h"
#include "platform/db/greek_collation.h"
#include "platform/db/key_conditions.h"
#include "platform/db/sql_text.h"
#include "platform/db/table_statements.h"

#include <algorithm>
#include <bit>

using namespace key_conditions;
using table_statements::FetchBatch;

TTable::TTable() = default;

TTable::~TTable()
{
    // The lambdas behind these connections capture this, so they are cut before the object goes
    // away.
    for (const QMetaObject::Connection &connection : std::as_const(masterConnections_))
        QObject::disconnect(connection);
}

void TTable::SetTableName(const QString &name)
{
    // The name can change only while the table is closed, since open state (definition,
    // statements, order) is derived from it.
    CheckInactive();
    tableName_ = StripTableSuffix(name);
}

void TTable::SetIndexName(const QString &name)
{
    // An index name and index field names exclude each other; ResolveOrder prefers the field names
    // when both are non-blank.
    indexName_ = name;
    indexFieldNames_.clear();
    OrderChanged();
}

void TTable::SetIndexFieldNames(const QString &fields)
{
    indexFieldNames_ = fields;
    indexName_.clear();
    OrderChanged();
}

void TTable::SetReadOnly(bool readOnly)
{
    CheckInactive();
    readOnly_ = readOnly;
}

QStringList TTable::IndexFieldList() const
{
    // Empty while no order is resolved, as after CloseCursor resets order_.
    QStringList names;
    for (int field : order_.fields)
        names.append(Fields()[field].FieldName());
    return names;
}

void TTable::OrderChanged()
{
    // A closed table only records the new index; ResolveOrder picks it up at the next open.
    if (!Active())
        return;
    CheckBrowseMode();
    // The current record is remembered by id so the rebuilt view, now in the new order, lands on
    // the same record when it is still there. The range is dropped because its values were key
    // values of the old order.
    const TBookmark keep = GetBookmark();
    ResolveOrder();
    rangeActive_ = false;
    RebuildView(keep.IsValid() ? std::optional<qint64>(keep.recordId) : std::nullopt);
}

// --- definitions ----------------------------------------------------------------------------

void TTable::CreateTable()
{
    // Uses the field and index definitions set on this object, not those read from the database.
    CheckInactive();
    Database().CreateTable(TTableDef{tableName_, fieldDefs_, indexDefs_});
}

bool TTable::Exists()
{
    return Database().TableExists(tableName_);
}

void TTable::UpdateIndexDefs()
{
    // While open, the definition read at open is used; otherwise the connection's definition is
    // asked for.
    indexDefs_ = def_ ? def_->Indexes : Database().Connection().TableDef(tableName_)->Indexes;
}

void TTable::EmptyTable()
{
    Database().EmptyTable(tableName_);
    // The cached records describe rows that are gone, so the cache is cleared and the view rebuilt
    // with no record to return to.
    if (Active()) {
        ClearRecordCache();
        RebuildView(std::nullopt);
    }
}

void TTable::DeleteTable()
{
    CheckInactive();
    Database().DeleteTable(tableName_);
}

// --- open -----------------------------------------------------------------------------------

void TTable::OpenCursor()
{
    // Opening takes the connection, the definition and the statement texts, then defines the
    // fields and the order.
    if (tableName_.isEmpty())
        throw EDatabaseError(QStringLiteral("Δεν δόθηκε όνομα πίνακα"));
    // The shared pointer keeps the connection alive for as long as the table is open.
    connection_ = Database().Connection().shared_from_this();
    def_ = connection_->TableDef(tableName_);
    // The statements depend only on the definition: a table opened again reuses them.
    if (auto texts = table_statements::TextsOf(def_); texts != texts_) {
        texts_ = std::move(texts);
        // The update statements were built from the old texts, so they are dropped with them.
        updateFields_.clear();
        updateSql_.clear();
    }
    // Data fields are defined in the definition's order, and the bit masks and column lookups
    // below take a field's index as its position in def_->Fields.
    for (const TFieldDef &field : def_->Fields)
        DefineDataField(field.Name, field.DataType, field.Size, field.Required);
    RemoveUndefinedDataFields(texts_->FieldNames());
    ResolveOrder();
    // This is the baseline MasterChanged compares against, so opening does not count as a master
    // change.
    lastMasterValues_ = MasterValues();
}

void TTable::CloseCursor()
{
    // texts_ and the update statements are kept, so reopening on the same definition reuses them.
    viewCondition_ = {};
    viewTexts_.reset();
    viewPartialSql_.clear();
    readBackSql_.clear();
    postedMark_.reset();
    rangeActive_ = false;
    order_ = {};
    viewConditionMemo_.reset();
    def_.reset();
    connection_.reset();
}

void TTable::ResolveOrder()
{
    // The view condition depends on the order's key parts, so the memo is stale.
    viewConditionMemo_.reset();
    // An order depends only on the definition and the index asked for: tables opened on the same
    // definition share it.
    const QString key = !indexFieldNames_.trimmed().isEmpty() ? QStringLiteral("F") + indexFieldNames_
                        : !indexName_.trimmed().isEmpty()     ? QStringLiteral("I") + indexName_
                                                              : QStringLiteral("P");
    // For example, index field names "Name;Id" give the key "FName;Id", an index name "ByDate"
    // gives "IByDate", and neither gives "P" for the primary index.
    const table_statements::Order *order = texts_->FindOrder(key);
    if (!order) {
        const TIndexDef *index = nullptr;
        QStringList fields;
        if (!indexFieldNames_.trimmed().isEmpty()) {
            // When no index has these fields, index stays null and the parts are neither
            // case-insensitive nor descending.
            index = def_->IndexForFields(indexFieldNames_);
            fields = TIndexDef{QString(), indexFieldNames_, 0}.FieldList();
        } else if (!indexName_.trimmed().isEmpty()) {
            index = def_->FindIndex(indexName_);
            if (!index)
                throw EDatabaseError(
                    QStringLiteral("Το ευρετήριο %1 δεν υπάρχει στον πίνακα %2").arg(indexName_, tableName_));
            fields = index->FieldList();
        } else if ((index = def_->PrimaryIndex())) {
            fields = index->FieldList();
        }
        QList<KeyPart> parts;
        QList<int> columns;
        for (const QString &name : fields) {
            TField &field = FieldByName(name);
            // Calculated and lookup fields have no column to sort by.
            if (!field.IsDataField())
                throw EDatabaseError(
                    QStringLiteral("Το πεδίο '%1' δεν είναι πεδίο του πίνακα %2").arg(name, tableName_));
            const bool text = IsTextType(field.DataType());
            // Case-insensitivity applies only to text fields of an index marked case-insensitive.
            parts.append({texts_->Column(field.Index()), text && index && index->Has(ixCaseInsensitive),
                          index && index->Has(ixDescending), text});
            columns.append(field.Index());
        }
        // KeepOrder stores the order in the shared texts and returns it, so the next lookup with
        // this key finds it.
        order = &texts_->KeepOrder(key, parts, columns);
    }
    order_ = *order;
}

QVariantList TTable::KeyToStorage(const QVariantList &values, int count) const
{
    // Converts the first count key values to their stored form, one per order field, taking null
    // where values is shorter. A null, or an empty string for a non-text field, becomes null, so
    // an empty key part means "no value" rather than a conversion error. An empty string stays as
    // it is for a text field. Convert may throw EDatabaseError, which FindKey catches and SetRange
    // lets through.
    QVariantList stored;
    for (int i = 0; i < count; ++i) {
        const TField &field = Fields()[order_.fields.at(i)];
        const QVariant value = values.value(i);
        const bool empty = value.isNull() || (value.typeId() == QMetaType::QString &&
                                              value.toString().isEmpty() && !IsTextType(field.DataType()));
        stored.append(empty ? QVariant() : FieldValueToStorage(field.Convert(value), field.DataType()));
    }
    return stored;
}

namespace {

bool SameFilter(const std::optional<CompiledFilter> &a, const std::optional<CompiledFilter> &b)
{
    // Two absent filters are equal; present ones are equal when both their SQL and their bound
    // values are.
    return a.has_value() == b.has_value() && (!a || (a->whereSql == b->whereSql && a->values == b->values));
}

// The fields of a record of more than 64 fields, each missing one told by the bit of its index
// modulo 64. Kept out of ReadRecordInto, whose usual tables then cost no set-up of this loop.
[[gnu::noinline]] void ReadWideRecordInto(const SqliteStatement &statement, quint64 missing,
                                          const QList<TFieldDef> &fields, TRecordValues &values)
{
    // Column 0 holds the rowid, so field columns start at 1. Fields 6, 70 and 134 share bit 6, so
    // they are read or skipped together.
    int column = 1;
    for (int field = 0; field < fields.size(); ++field)
        if (!(missing & (quint64(1) << (field & 63))))
            values.setStored(field, statement, column++, fields.at(field).DataType);
}

} // namespace

bool TTable::ConditionInputs::operator==(const ConditionInputs &other) const
{
    // The expression filter is compared by its SQL and values, through SameFilter.
    return rangeActive == other.rangeActive && rangeStart == other.rangeStart && rangeEnd == other.rangeEnd &&
           hasMaster == other.hasMaster && master == other.master && filtered == other.filtered &&
           filter == other.filter && filterOptions.caseInsensitive == other.filterOptions.caseInsensitive &&
           filterOptions.noPartialCompare == other.filterOptions.noPartialCompare &&
           SameFilter(expression, other.expression);
}

TTable::Condition TTable::ViewCondition() const
{
    // The view is read again, and posts read back, under the same condition far more often than
    // it changes: it is made again only when what it is made from changed.
    ConditionInputs inputs{rangeActive_,
                           rangeActive_ ? rangeStart_ : QVariantList(),
                           rangeActive_ ? rangeEnd_ : QVariantList(),
                           masterSource_ != nullptr,
                           masterSource_ ? MasterValues() : QVariantList(),
                           Filtered(),
                           Filter(),
                           FilterOptions(),
                           ExpressionCondition()};
    if (!viewConditionMemo_ || !(viewConditionMemo_->first == inputs))
        viewConditionMemo_.emplace(std::move(inputs), MakeViewCondition());
    return viewConditionMemo_->second;
}

QString TTable::EqualKeySql(int count, quint64 nulls) const
{
    // The text depends only on which values are empty.
    const bool kept = order_.texts && count < 64;
    if (kept)
        if (const auto it = order_.texts->equalKeys.constFind({count, nulls});
            it != order_.texts->equalKeys.cend())
            return it.value();
    QStringList parts;
    QVariantList placeholders;
    // The placeholder list is thrown away: QVariant(0) only marks a part as non-empty, and the
    // caller binds the real values. For count 2 and nulls 0b10, the first part compares with a
    // bound value and the second is made as for an empty value.
    for (int i = 0; i < count; ++i)
        parts.append(
            Equal(order_.parts.at(i), i < 64 && (nulls >> i) & 1 ? QVariant() : QVariant(0), placeholders));
    const QString sql = parts.join(QStringLiteral(" AND "));
    if (kept)
        order_.texts->equalKeys.insert({count, nulls}, sql);
    return sql;
}

TTable::Condition TTable::MakeViewCondition() const
{
    QStringList parts;
    Condition condition;
    if (rangeActive_) {
        // A range longer than the order is cut to the order's parts.
        const int count = std::min<int>(std::max(rangeStart_.size(), rangeEnd_.size()), order_.parts.size());
        const QVariantList start = KeyToStorage(rangeStart_, std::min<int>(rangeStart_.size(), count));
        // A range of one key (the usual one) converts its values once.
        const QVariantList end = rangeEnd_ == rangeStart_
                                     ? start
                                     : KeyToStorage(rangeEnd_, std::min<int>(rangeEnd_.size(), count));
        // Leading parts equal at both ends become plain equalities. For start [3, "a"] and end [3,
        // "m"], the prefix is 1 and 3 is bound, so part 1 gets a lower bound from "a" and an upper
        // bound from "m". Empty equal parts bind nothing and are marked in nulls instead.
        int equalPrefix = 0;
        quint64 nulls = 0;
        while (equalPrefix < start.size() && equalPrefix < end.size() &&
               start.at(equalPrefix) == end.at(equalPrefix)) {
            if (start.at(equalPrefix).isNull())
                nulls |= quint64(1) << std::min(equalPrefix, 63);
            else
                condition.values.append(start.at(equalPrefix));
            ++equalPrefix;
        }
        if (equalPrefix > 0)
            parts.append(EqualKeySql(equalPrefix, nulls));
        if (equalPrefix < start.size()) {
            // A single-column bound on the first differing part is added together with the
            // lexicographic comparison from the same position, both inclusive.
            parts.append(After(order_.parts.at(equalPrefix), start.at(equalPrefix), true, condition.values));
            parts.append(Lexicographic(order_.parts, start, equalPrefix, true, condition.values));
        }
        if (equalPrefix < end.size()) {
            parts.append(Before(order_.parts.at(equalPrefix), end.at(equalPrefix), true, condition.values));
            parts.append(Lexicographic(order_.parts, end, equalPrefix, false, condition.values));
        }
    }
    if (masterSource_) {
        // Each detail field must equal the master value at the same position.
        const QStringList detail = DetailFieldNames();
        const QVariantList values = MasterValues();
        for (int i = 0; i < detail.size(); ++i) {
            const TField &field = FieldByName(detail.at(i));
            QVariant value;
            try {
                value = FieldValueToStorage(field.Convert(values.value(i)), field.DataType());
            } catch (const EDatabaseError &) {
                // A master value that does not convert to the detail field gives a false
                // condition, so the view is empty; InitNewRecord leaves such a field empty to
                // match.
                parts.append(QStringLiteral("0"));
                continue;
            }
            parts.append(
                Equal({QuoteIdentifier(field.FieldName()), false, false, false}, value, condition.values));
        }
    }
    if (const std::optional<CompiledFilter> filter = ViewFilter()) {
        // The parentheses keep an OR inside the filter from binding with the ANDs around it.
        parts.append('(' + filter->whereSql + ')');
        condition.values += filter->values;
    }
    // No parts give an empty condition, which the statement texts take as no WHERE.
    condition.sql = parts.join(QStringLiteral(" AND "));
    return condition;
}

QVector<qint64> TTable::QueryView(int offset, int limit, TRecordCache *records, bool &complete)
{
    // A view read from its start takes the current condition; reading it on keeps the one it
    // started with, so that the parts fit together.
    if (offset == 0) {
        Condition condition = ViewCondition();
        // New statement texts are made only when the condition's SQL or the order changed; a
        // change of bound values alone keeps them.
        if (!viewTexts_ || condition.sql != viewCondition_.sql || order_.bySql != viewTexts_->orderBy) {
            // The limit and offset are bound, so that every page of a view shares one statement.
            viewTexts_ = texts_->View(condition.sql, order_);
            viewPartialSql_.clear();
        }
        // Later pages, CountViewRecords and QueryViewFromEnd bind these values.
        viewCondition_ = std::move(condition);
    }
    // Reading ids alone needs no columns, so nothing counts as missing.
    const quint64 missing = records ? FieldsNotToRead() : 0;
    // The partial statement is remade when the set of missing fields differs from the one it was
    // built for, or after the texts changed.
    if (missing != 0 && (viewPartialSql_.isEmpty() || viewMissing_ != missing)) {
        viewPartialSql_ = QStringLiteral("SELECT ") + ReadColumnsSql(missing) + viewTexts_->from;
        viewMissing_ = missing;
    }
    DbConnection::Lease statement = connection_->Statement(
        !records ? viewTexts_->ids : (missing != 0 ? viewPartialSql_ : viewTexts_->records));
    QVector<qint64> ids = ReadViewIds(*statement, offset, limit, missing, records, complete);
    // The state is recorded when a view starts, so ViewOutdated tells whether the data changed
    // since.
    if (offset == 0)
        viewState_ = connection_->SeenState();
    return ids;
}

quint64 TTable::FieldsNotToRead() const
{
    // Records are read with the fields used so far alone; one lacking a field asked for later is
    // read again whole.
    const int dataFields = int(def_->Fields.size());
    // For 5 data fields, allFields is 0b11111; if FieldsToRead gives 0b00101, the fields not to
    // read are 0b11010. At 64 fields or more every bit is set.
    const quint64 allFields = dataFields >= 64 ? ~quint64(0) : (quint64(1) << dataFields) - 1;
    return allFields & ~FieldsToRead();
}

QString TTable::ReadColumnsSql(quint64 missing) const
{
    if (missing == 0)
        return texts_->Columns();
    // The rowid comes first, then the kept columns in field order, matching the column numbers
    // ReadRecordInto reads from.
    QStringList columns{QStringLiteral("rowid")};
    for (int field = 0; field < def_->Fields.size(); ++field)
        if (!(missing & (quint64(1) << field)))
            columns.append(texts_->Column(field));
    return columns.join(QStringLiteral(", "));
}

std::optional<int> TTable::CountViewRecords()
{
    // Nothing is counted before a view has been read, since there is no condition to count under.
    if (!viewTexts_)
        return std::nullopt;
    DbConnection::Lease statement = connection_->Statement(viewTexts_->count);
    statement->BindAll(viewCondition_.values);
    if (!statement->Step())
        return std::nullopt;
    return int(statement->Int64(0));
}

std::optional<QVector<qint64>> TTable::QueryViewFromEnd(int fromEnd, int limit, TRecordCache *records)
{
    if (!viewTexts_)
        return std::nullopt;
    // The view read from its end is the view in the reverse of its order (which ends in the
    // rowid, so the reverse is exact), with the condition the view started with.
    const quint64 missing = records ? FieldsNotToRead() : 0;
    DbConnection::Lease statement = connection_->Statement(
        QStringLiteral("SELECT ") + (records ? ReadColumnsSql(missing) : QStringLiteral("rowid")) +
        viewTexts_->backFrom);
    bool complete = true;
    QVector<qint64> ids = ReadViewIds(*statement, fromEnd, limit, missing, records, complete);
    std::reverse(ids.begin(), ids.end());
    return ids;
}

QVector<qint64> TTable::ReadViewIds(SqliteStatement &statement, int offset, int limit, quint64 missing,
                                    TRecordCache *records, bool &complete)
{
    statement.BindAll(viewCondition_.values);
    // The limit and offset are bound after the condition's values, to the two placeholders that
    // follow them.
    const int next = int(viewCondition_.values.size()) + 1;
    // One row more than asked for is fetched to tell whether the view goes on. For limit 50, 51 is
    // bound; if 51 rows come back, complete is false and the ids are cut to 50. A negative limit
    // binds -1 and fetches every row.
    statement.Bind(next, limit < 0 ? qint64(-1) : qint64(limit) + 1);
    statement.Bind(next + 1, qint64(offset));
    QVector<qint64> ids;
    if (limit >= 0)
        ids.reserve(limit + 1);
    while (statement.Step()) {
        // Only rows within the limit are read into the cache; the extra row gives only its id.
        if (records && ids.size() < limit) {
            const qint64 id = statement.Int64(0);
            ReadRecordInto(statement, missing, records->place(id, FieldCount()));
            ids.append(id);
        } else {
            ids.append(statement.Int64(0));
        }
    }
    complete = limit < 0 || ids.size() <= limit;
    if (!complete)
        ids.resize(limit);
    return ids;
}

TRecordBuffer TTable::ReadRecord(const SqliteStatement &statement, quint64 missing) const
{
    TRecordBuffer record;
    // Calculated and lookup fields follow the data fields.
    record.id = statement.Int64(0);
    // The values hold every field, while only data fields are read from the statement.
    record.values.resize(FieldCount());
    ReadRecordInto(statement, missing, record);
    return record;
}

void TTable::ReadRecordInto(const SqliteStatement &statement, quint64 missing, TRecordBuffer &record) const
{
    record.missing = missing;
    const QList<TFieldDef> &fields = def_->Fields;
    const int dataFields = int(fields.size());
    if (dataFields > 64) {
        ReadWideRecordInto(statement, missing, fields, record.values);
        return;
    }
    // The fields read, in order: a walk reads a few of many.
    const quint64 all = dataFields == 64 ? ~quint64(0) : (quint64(1) << dataFields) - 1;
    int column = 1;
    for (quint64 read = all & ~missing; read != 0; read &= read - 1) {
        const int field = std::countr_zero(read);
        record.values.setStored(field, statement, column++, fields.at(field).DataType);
    }
}

void TTable::FetchRecords(const QVector<qint64> &ids, TRecordCache &into)
{
    for (int start = 0; start < ids.size(); start += FetchBatch) {
        DbConnection::Lease statement = connection_->Statement(texts_->SelectByIds());
        // Every batch binds exactly FetchBatch placeholders, filling the places after the last id
        // with null. Rows are placed in the cache by their id, whatever order they come in.
        for (int i = 0; i < FetchBatch; ++i)
            statement->Bind(i + 1, start + i < ids.size() ? QVariant(ids.at(start + i)) : QVariant());
        while (statement->Step())
            ReadRecordInto(*statement, 0, into.place(statement->Int64(0), FieldCount()));
    }
}

qint64 TTable::DataStamp() const
{
    // Zero while closed.
    return connection_ ? connection_->ChangeCount() : 0;
}

std::optional<std::pair<qint64, unsigned>> TTable::SourceState() const
{
    if (!connection_)
        return std::nullopt;
    // Null while closed; otherwise this table's change count and the file version last seen.
    return std::pair{connection_->TableChangeCount(tableName_), connection_->SeenState().fileVersion};
}

int TTable::CompareRecords(const TRecordBuffer &a, const TRecordBuffer &b) const
{
    // Compares along the order's parts, as the view's SQL sorts. A null sorts before any value: a
    // null x against a non-null y gives 0 - 1 = -1. String values of text parts use
    // CompareCaseInsensitive and other strings a case-sensitive compare, and a descending part
    // flips the sign. Records equal on every part fall back to TDataSet::CompareRecords.
    for (int i = 0; i < order_.parts.size(); ++i) {
        const KeyPart &part = order_.parts.at(i);
        const QVariant &x = a.values.at(order_.fields.at(i));
        const QVariant &y = b.values.at(order_.fields.at(i));
        int result = 0;
        if (x.isNull() || y.isNull()) {
            result = int(!x.isNull()) - int(!y.isNull());
        } else if (x.typeId() == QMetaType::QString) {
            result = part.text ? CompareCaseInsensitive(x.toString(), y.toString())
                               : QString::compare(x.toString(), y.toString(), Qt::CaseSensitive);
        } else {
            const QPartialOrdering order = QVariant::compare(x, y);
            result = order == QPartialOrdering::Less ? -1 : (order == QPartialOrdering::Greater ? 1 : 0);
        }
        if (result != 0)
            return part.descending ? -result : result;
    }
    return TDataSet::CompareRecords(a, b);
}

// --- searching ------------------------------------------------------------------------------

std::optional<qint64> TTable::FirstMatching(const Condition &extra)
{
    // Returns the first record in view order that meets both the view condition and extra. The
    // extra values are bound after the view's values, matching the order of the parts.
    const Condition view = ViewCondition();
    QStringList parts;
    if (!view.sql.isEmpty())
        parts.append(view.sql);
    if (!extra.sql.isEmpty())
        parts.append(extra.sql);
    QString sql = QStringLiteral("SELECT rowid FROM ") + texts_->Table();
    if (!parts.isEmpty())
        sql += QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ") + order_.bySql + QStringLiteral(" LIMIT 1");
    DbConnection::Lease statement = connection_->Statement(sql);
    statement->BindAll(view.values);
    statement->BindAll(extra.values, int(view.values.size()) + 1);
    if (!statement->Step())
        return std::nullopt;
    return statement->Int64(0);
}

std::optional<TTable::Condition> TTable::MatchCondition(const QList<TField *> &fields,
                                                        const QVariantList &values, TLocateOptions options)
{
    // Builds an equality for each field. An empty value matches null, and for text fields also ''.
    // Null means the search cannot be done in SQL: a partial key on a non-text field.
    Condition condition;
    QStringList parts;
    for (int i = 0; i < fields.size(); ++i) {
        const TField &field = *fields.at(i);
        const QString column = QuoteIdentifier(field.FieldName());
        const QVariant value = values.value(i);
        const bool text = IsTextType(field.DataType());
        if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty())) {
            parts.append(text ? QStringLiteral("(%1 IS NULL OR %1 = '')").arg(column)
                              : column + QStringLiteral(" IS NULL"));
            continue;
        }
        if (!text && options.partialKey)
            return std::nullopt;
        if (text) {
            const QString wanted = TField::ValueToText(value, field.DataType());
            // For a partial key of 3 characters, only the first 3 characters of the column are
            // compared.
            QString left = options.partialKey
                               ? QStringLiteral("substr(%1, 1, %2)").arg(column).arg(wanted.size())
                               : column;
            if (options.caseInsensitive)
                parts.append(QStringLiteral("greek_fold(%1) = greek_fold(?)").arg(left));
            else
                parts.append(left + QStringLiteral(" = ?"));
            condition.values.append(wanted);
        } else {
            parts.append(column + QStringLiteral(" = ?"));
            condition.values.append(FieldValueToStorage(value, field.DataType()));
        }
    }
    condition.sql = parts.join(QStringLiteral(" AND "));
    return condition;
}

std::optional<std::optional<qint64>> TTable::SearchView(const QList<TField *> &fields,
                                                        const QVariantList &values, TLocateOptions options)
{
    // The outer optional tells whether SQL could search at all; the inner one tells whether a
    // record was found.
    const std::optional<Condition> condition = MatchCondition(fields, values, options);
    if (!condition)
        return std::nullopt;
    return FirstMatching(*condition);
}

QVector<TRecordBuffer> TTable::MatchingRecords(const QList<TField *> &fields, const QVariantList &values)
{
    // Reads every matching record in full, in view order.
    const Condition view = ViewCondition();
    const Condition match = *MatchCondition(fields, values, {});
    QStringList parts;
    for (const QString &part : {view.sql, match.sql})
        if (!part.isEmpty())
            parts.append(part);
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(texts_->Columns(), texts_->Table());
    if (!parts.isEmpty())
        sql += QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ") + order_.bySql;
    DbConnection::Lease statement = connection_->Statement(sql);
    statement->BindAll(view.values);
    statement->BindAll(match.values, int(view.values.size()) + 1);
    QVector<TRecordBuffer> records;
    while (statement->Step())
        records.append(ReadRecord(*statement));
    return records;
}

bool TTable::ViewOutdated()
{
    // This compares with the connection's current state, while ViewSeenOutdated compares with the
    // last state it saw.
    return Active() && connection_ && connection_->CurrentState() != viewState_;
}

bool TTable::ViewSeenOutdated() const
{
    return Active() && connection_ && connection_->SeenState() != viewState_;
}

int TTable::ScanFieldValues(int from, int fieldIndex, const std::function<bool(const QVariant &)> &visit)
{
    // Falls back to the base scan for a closed table, a record filter SQL cannot apply, or a field
    // with no column. Otherwise it returns the view position of the first value visit accepts, or
    // -1.
    if (!Active() || HasRecordFilter() || fieldIndex < 0 || fieldIndex >= def_->Fields.size() ||
        !Fields()[fieldIndex].IsDataField())
        return TDataSet::ScanFieldValues(from, fieldIndex, visit);
    // The rows come in the order and with the condition of the view, which must be the one read.
    RecordCount();
    // A view read before the data changed would not match the rows this query returns.
    if (ViewOutdated())
        return TDataSet::ScanFieldValues(from, fieldIndex, visit);
    const Condition condition = ViewCondition();
    const TFieldDef &field = def_->Fields.at(fieldIndex);
    DbConnection::Lease statement = connection_->Statement(
        QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4 LIMIT -1 OFFSET ?")
            .arg(texts_->Column(fieldIndex), texts_->Table(),
                 condition.sql.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition.sql,
                 order_.bySql));
    statement->BindAll(condition.values);
    // A negative start is treated as 0, so the row count stays aligned with the offset.
    statement->Bind(int(condition.values.size()) + 1, qint64(std::max(from, 0)));
    TRecordValues value;
    value.resize(1);
    for (int row = std::max(from, 0); statement->Step(); ++row) {
        value.setStored(0, *statement, 0, field.DataType);
        if (visit(value.value(0)))
            return row;
    }
    return -1;
}

void TTable::MoveToId(qint64 id)
{
    // A negative position means the record is not in the view, and the cursor stays where it is.
    const int position = PositionOf(id);
    if (position < 0)
        return;
    FireScroll([&]() { SetCursor(position); });
}

// --- ranges and keys ------------------------------------------------------------------------

void TTable::SetRange(const QVariantList &startValues, const QVariantList &endValues)
{
    // The order must exist and the range may have at most one value per index field. Shorter lists
    // bound only the leading parts.
    CheckActive();
    // A record that cannot be stored keeps the range it is edited in.
    if (!LeaveEditing())
        return;
    if (order_.parts.isEmpty())
        RaiseError(QStringLiteral("Δεν έχει οριστεί ευρετήριο"));
    if (startValues.size() > order_.parts.size() || endValues.size() > order_.parts.size())
        RaiseError(QStringLiteral("Περισσότερες τιμές από τα πεδία του ευρετηρίου"));
    rangeStart_ = startValues;
    rangeEnd_ = endValues;
    rangeActive_ = true;
    // Values that do not convert are reported now, not at the next read (which makes the
    // condition from them, or takes this one).
    ViewCondition();
    ResetView();
}

void TTable::FilterChanged()
{
    // A filter text that does not compile is reported now, not at the next read.
    ViewCondition();
    TDataSet::FilterChanged();
}

void TTable::CancelRange()
{
    // Nothing happens when no range is set or the current edit cannot be left.
    CheckActive();
    if (!rangeActive_ || !LeaveEditing())
        return;
    rangeActive_ = false;
    ResetView();
}

void TTable::SetKey()
{
    CheckActive();
    CheckBrowseMode();
    // A fresh buffer becomes the active one, so field values assigned in dsSetKey state go into
    // the key buffer. GotoKey reads them back.
    keyBuffer_ = NewRecordBuffer();
    SetActiveBuffer(&keyBuffer_);
    SetState(TDataSetState::dsSetKey);
}

bool TTable::GotoKey()
{
    if (State() != TDataSetState::dsSetKey)
        RaiseError(QStringLiteral("Δεν έχει οριστεί κλειδί αναζήτησης"));
    // Values are taken in the order's field sequence, one per key part.
    QVariantList key;
    for (int field : order_.fields)
        key.append(keyBuffer_.values.value(field));
    SetActiveBuffer(nullptr);
    SetState(TDataSetState::dsBrowse);
    return FindKey(key);
}

bool TTable::FindKey(const QVariantList &keyValues)
{
    CheckActive();
    CheckBrowseMode();
    if (order_.parts.isEmpty())
        RaiseError(QStringLiteral("Δεν έχει οριστεί ευρετήριο"));
    if (keyValues.size() > order_.parts.size())
        RaiseError(QStringLiteral("Περισσότερες τιμές από τα πεδία του ευρετηρίου"));
    QVariantList stored;
    try {
        // A key that does not convert cannot match any record, so it reports not found rather than
        // raising.
        stored = KeyToStorage(keyValues, int(keyValues.size()));
    } catch (const EDatabaseError &) {
        return false;
    }
    Condition condition;
    QStringList parts;
    // Fewer values than key parts match on the leading parts alone.
    for (int i = 0; i < stored.size(); ++i)
        parts.append(Equal(order_.parts.at(i), stored.at(i), condition.values));
    condition.sql = parts.join(QStringLiteral(" AND "));
    const std::optional<qint64> found = FirstMatching(condition);
    if (!found)
        return false;
    MoveToId(*found);
    return true;
}

void TTable::FindNearest(const QVariantList &keyValues)
{
    CheckActive();
    CheckBrowseMode();
    if (order_.parts.isEmpty())
        RaiseError(QStringLiteral("Δεν έχει οριστεί ευρετήριο"));
    // Conversion errors are not caught here, unlike in FindKey. Extra values beyond the order's
    // parts are ignored.
    const QVariantList stored = KeyToStorage(keyValues, std::min<int>(keyValues.size(), order_.parts.size()));
    Condition condition;
    // Finds the first record whose key is at or after the given one; with none, the cursor goes to
    // the last record.
    condition.sql = Lexicographic(order_.parts, stored, 0, true, condition.values);
    const std::optional<qint64> found = FirstMatching(condition);
    if (found)
        MoveToId(*found);
    else
        Last();
}

// --- master-detail --------------------------------------------------------------------------

void TTable::SetMasterSource(TDataSource *source)
{
    // The old source's connections are cut first, so only one source can trigger MasterChanged.
    for (const QMetaObject::Connection &connection : std::as_const(masterConnections_))
        QObject::disconnect(connection);
    masterConnections_.clear();
    masterSource_ = source;
    viewConditionMemo_.reset();
    if (source) {
        masterConnections_.append(QObject::connect(source, &TDataSource::DataChanged,
                                                   [this](TField *field) { MasterChanged(field); }));
        masterConnections_.append(
            QObject::connect(source, &QObject::destroyed, [this]() { masterSource_ = nullptr; }));
    }
    if (Active()) {
        // The baseline is refreshed so the next DataChanged from the new source is not taken as a
        // change.
        lastMasterValues_ = MasterValues();
        ResetView();
    }
}

void TTable::SetMasterFields(const QString &fields)
{
    masterFields_ = fields;
    // The view condition depends on the master fields, so the memo is stale even while closed.
    viewConditionMemo_.reset();
    if (Active() && masterSource_) {
        lastMasterValues_ = MasterValues();
        ResetView();
    }
}

QVariantList TTable::MasterValues() const
{
    // Gives one value per name in masterFields_, null when the master is missing or closed or
    // lacks that field. "CustId; Year" gives two values.
    QVariantList values;
    TDataSet *master = masterSource_ ? masterSource_->DataSet() : nullptr;
    const QStringList names = masterFields_.split(';', Qt::SkipEmptyParts);
    for (const QString &name : names) {
        const TField *field = master && master->Active() ? master->FindField(name.trimmed()) : nullptr;
        values.append(field ? field->Value() : QVariant());
    }
    return values;
}

QStringList TTable::DetailFieldNames() const
{
    // The detail fields are the leading index fields, one per master field, or the master field
    // names themselves when the index is shorter. For master fields "A;B" and index fields [X, Y,
    // Z], the result is [X, Y].
    const int count = int(masterFields_.split(';', Qt::SkipEmptyParts).size());
    QStringList names = IndexFieldList();
    if (names.size() >= count)
        return names.mid(0, count);
    names.clear();
    for (const QString &name : masterFields_.split(';', Qt::SkipEmptyParts))
        names.append(name.trimmed());
    return names;
}

void TTable::InitNewRecord(TRecordBuffer &record)
{
    // Without an active master there are no values to copy, and the new record is left as it is.
    TDataSet *master = masterSource_ ? masterSource_->DataSet() : nullptr;
    if (!master || !master->Active())
        return;
    // A new detail record belongs to the master's current record.
    const QStringList detail = DetailFieldNames();
    const QVariantList values = MasterValues();
    for (int i = 0; i < detail.size(); ++i) {
        const TField *field = FindField(detail.at(i));
        if (!field || !field->IsDataField())
            continue;
        try {
            record.values.set(field->Index(), field->Convert(values.value(i)));
        } catch (const EDatabaseError &) {
            // A master value that does not fit the detail field leaves it empty, as the view
            // of such a master shows no records either.
        }
    }
}

void TTable::MasterChanged(TField *field)
{
    // A null field means the whole master record may have changed.
    if (!Active() || !masterSource_)
        return;
    if (field && !masterFields_.split(';').contains(field->FieldName(), Qt::CaseInsensitive))
        return;
    const QVariantList values = MasterValues();
    // Moving within the master without changing the linked values leaves the view as it is.
    if (values == lastMasterValues_)
        return;
    lastMasterValues_ = values;
    ResetView();
}
