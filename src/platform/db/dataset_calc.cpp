/*
 * Resolves lookup fields and computes calculated fields for TDataSet records, and remembers lookup
 * answers between calls. Lookup fields pair this dataset's key fields with the lookup dataset's
 * key fields through LookupKeyPairs. CalculateFields fills a record's non-data fields by
 * temporarily pointing state_, active_ and calculationUnderWay_ at that record. Each connection
 * read during a calculation is registered as a calculation source. CalculationGeneration raises a
 * counter whenever a source's seen state changes, so CalculationCurrent can spot buffers that were
 * calculated before that change. Lookup serves repeated questions from lookupAnswers_ only while
 * the answer depends on stored rows alone.
 */
#include "platform/db/dataset.h"

#include "platform/db/dataset_internal.h"
#include "platform/db/db_errors.h"
#include "platform/db/greek_collation.h"
#include "platform/db/schema.h"

#include <algorithm>

using namespace dataset_internal;

// Keys are paired by position, and a field with no key fields or with unequal counts raises an
// error. For example, keys "Comp;Team" pair with lookup keys "CompId;Id", so Comp goes with CompId
// and Team goes with Id.
std::pair<QList<TField *>, QList<TField *>> TDataSet::LookupKeyPairs(const TField &field) const
{
    const QList<TField *> keys = FieldList(field.KeyFields());
    const QList<TField *> lookupKeys = field.LookupDataSet()->FieldList(field.LookupKeyFields());
    if (keys.isEmpty() || keys.size() != lookupKeys.size())
        RaiseError(QStringLiteral("Τα πεδία κλειδιού του πεδίου αναζήτησης '%1' δεν αντιστοιχούν")
                       .arg(field.FieldName()));
    return {keys, lookupKeys};
}

void TDataSet::ChooseLookupValue(TField &field, const QVariant &value)
{
    // Choosing a lookup value sets the last key field to the key of the lookup record that shows
    // it, among the records that agree with the keys the record already holds: a team's name
    // picked for a match is that competition's team, whichever other competition has a namesake.
    TDataSet *lookup = field.LookupDataSet();
    if (!lookup)
        return;
    const auto [keys, lookupKeys] = LookupKeyPairs(field);
    QStringList searched;
    QVariantList wanted;
    // Every key except the last narrows the search, and the last key is the one being set. With
    // keys [Comp, Team], the search is on "CompId;<result field>" with [Comp's value, chosen
    // text], and the answer is read from Id.
    for (int i = 0; i + 1 < keys.size(); ++i) {
        searched.append(lookupKeys.at(i)->FieldName());
        wanted.append(keys.at(i)->Value());
    }
    searched.append(field.LookupResultField());
    wanted.append(value);
    // When no lookup record matches, Lookup returns a null QVariant, and that null is what the
    // last key field receives.
    SetFieldValue(*keys.last(), lookup->Lookup(searched.join(';'), wanted, lookupKeys.last()->FieldName()));
}

QList<TLookupItem> TDataSet::LookupList(const TField &field)
{
    TDataSet *lookup = field.LookupDataSet();
    // Returns an empty list when the field is not a lookup, has no lookup dataset, or that dataset
    // is closed.
    if (field.FieldKind() != TFieldKind::fkLookup || !lookup || !lookup->Active())
        return {};
    const TField *result = lookup->FindField(field.LookupResultField());
    if (!result)
        return {};
    const auto [keys, lookupKeys] = LookupKeyPairs(field);
    // Only the leading lookup keys narrow the offered records; the last lookup key supplies each
    // item's key.
    const QList<TField *> narrowing = lookupKeys.mid(0, lookupKeys.size() - 1);
    QVariantList known;
    for (int i = 0; i + 1 < keys.size(); ++i)
        known.append(keys.at(i)->Value());
    bool convertible = true;
    // Known values that cannot be converted to the narrowing fields' types could match nothing, so
    // no items are offered.
    const QVariantList values = ConvertKeyValues(narrowing, known, convertible);
    if (!convertible)
        return {};
    struct Offered
    {
        QVariant value;
        TLookupItem item;
    };
    QList<Offered> offered;
    for (TRecordBuffer &record : lookup->MatchingRecords(narrowing, values)) {
        // A calculated result field is recalculated on the matching record only when that record's
        // calculation is stale.
        if (!result->IsDataField() && !lookup->CalculationCurrent(record))
            lookup->CalculateFields(record);
        const QVariant value = record.values.value(result->Index());
        offered.append({value,
                        {record.values.value(lookupKeys.last()->Index()),
                         TField::ValueToText(value, result->DataType())}});
    }
    // Text results sort case-insensitively by their shown text, and other results sort by value.
    // stable_sort keeps the view's order among equal entries.
    const bool text = IsTextType(result->DataType());
    std::stable_sort(offered.begin(), offered.end(), [text](const Offered &a, const Offered &b) {
        return text ? CompareCaseInsensitive(a.item.text, b.item.text) < 0
                    : QVariant::compare(a.value, b.value) == QPartialOrdering::Less;
    });
    // Several records of one key showing one text (the spellings of a team) are one choice.
    QList<TLookupItem> distinct;
    for (const auto &[value, item] : std::as_const(offered)) {
        bool seen = false;
        // The backward scan covers only the trailing run of items with exactly this text. For
        // example, (k1,"Rovers"), (k1,"Rovers"), (k2,"Rovers") yield two choices, one for k1 and
        // one for k2.
        for (auto it = distinct.crbegin(); it != distinct.crend() && it->text == item.text && !seen; ++it)
            seen = it->key == item.key;
        if (!seen)
            distinct.append(item);
    }
    return distinct;
}

// The view is first read whole, so every record in it is tested. values.value(i) yields a null
// QVariant for a field with no given value.
QVector<TRecordBuffer> TDataSet::MatchingRecords(const QList<TField *> &fields, const QVariantList &values)
{
    EnsureViewComplete();
    QVector<TRecordBuffer> found;
    for (int position = 0; position < view_.size(); ++position) {
        const TRecordBuffer &record = CachedRecord(position);
        bool match = true;
        for (int i = 0; i < fields.size() && match; ++i)
            match = ValuesMatch(record.values.at(fields.at(i)->Index()), values.value(i),
                                fields.at(i)->DataType(), {});
        if (match)
            found.append(record);
    }
    return found;
}

// The calculating_ check means that a call from inside a calculation only marks the buffers and
// does not reload the current record or raise a change event.
void TDataSet::InvalidateCalculatedFields()
{
    EnsureView();
    for (TRecordBuffer &record : cache_)
        record.calculated = false;
    current_.calculated = false;
    active_->calculated = false;
    lookupAnswers_.clear();
    if (Active() && !calculating_) {
        if (state_ == TDataSetState::dsBrowse)
            LoadCurrent();
        DataEvent(TDataEvent::deDataSetChange);
    }
}

// Reads made while some dataset's calculation runs are credited to that dataset.
void TDataSet::NoteCalculationRead(DbConnection &connection)
{
    if (calculationUnderWay_)
        calculationUnderWay_->AddCalculationSource(connection);
}

void TDataSet::AddCalculationSource(DbConnection &connection)
{
    for (const CalculationSource &source : calculationSources_)
        if (source.identity == &connection)
            return;
    // Sources are deduplicated by connection address. Each one is held weakly together with the
    // state it showed when it was first noted.
    calculationSources_.push_back({connection.weak_from_this(), &connection, connection.SeenState()});
}

quint32 TDataSet::CalculationGeneration()
{
    // Each source whose state moved since the last check adds one to the generation, so two
    // changed sources add two. The generation only grows.
    for (CalculationSource &source : calculationSources_) {
        DbConnection::DataState now;
        if (const std::shared_ptr<DbConnection> connection = source.connection.lock()) {
            try {
                now = connection->SeenState();
            } catch (const Exception &) {
                // A database closed meanwhile has no state: it differs from any seen before.
            }
        }
        if (now != source.seen) {
            source.seen = now;
            ++calculationGeneration_;
        }
    }
    return calculationGeneration_;
}

bool TDataSet::CalculationCurrent(const TRecordBuffer &record)
{
    return record.calculated && record.calcGeneration == CalculationGeneration();
}

// Asks each live connection for its current state and ignores errors. First, Last and Refresh call
// this before they move.
void TDataSet::RefreshCalculationSources()
{
    for (const CalculationSource &source : calculationSources_)
        if (const std::shared_ptr<DbConnection> connection = source.connection.lock()) {
            try {
                connection->CurrentState();
            } catch (const Exception &) {
                // The next read of a value tells the database's state.
            }
        }
}

bool TDataSet::HasCalculatedFields() const
{
    return std::any_of(fields_.fields_.begin(), fields_.fields_.end(),
                       [](const std::unique_ptr<TField> &field) { return !field->IsDataField(); });
}

// Copies the result into the cached row only for the browsed current record, and only when its
// cached entry has every field read.
void TDataSet::CalculateActiveRecord()
{
    CalculateFields(*active_);
    // The current record keeps its values for the grids that show its row.
    if (active_ == &current_ && current_.id >= 0 && state_ == TDataSetState::dsBrowse)
        if (TRecordBuffer *cached = cache_.find(current_.id); cached && cached->missing == 0) {
            cached->values = current_.values;
            cached->calculated = true;
            cached->calcGeneration = current_.calcGeneration;
        }
}

// The record is marked calculated even when no calculated fields exist, which saves later checks.
void TDataSet::CalculateFields(TRecordBuffer &record)
{
    record.calculated = true;
    if (!HasCalculatedFields())
        return;
    const TDataSetState savedState = state_;
    TRecordBuffer *savedActive = active_;
    // These saves let calculations nest, such as a lookup into a dataset that computes its own
    // fields.
    const bool savedCalculating = calculating_;
    calculating_ = true;
    state_ = TDataSetState::dsCalcFields;
    active_ = &record;
    // What the handlers read is noted as this dataset's sources; a calculation that this one runs
    // for (a lookup of another dataset) depends on them too.
    TDataSet *const outer = std::exchange(calculationUnderWay_, this);
    // Handing this dataset's sources to the outer calculation makes the outer record stale when
    // these tables change.
    auto restore = [&]() {
        state_ = savedState;
        active_ = savedActive;
        calculating_ = savedCalculating;
        calculationUnderWay_ = outer;
        if (outer && outer != this)
            for (const CalculationSource &source : calculationSources_)
                if (const std::shared_ptr<DbConnection> connection = source.connection.lock())
                    outer->AddCalculationSource(*connection);
    };
    try {
        for (const auto &field : fields_.fields_) {
            if (field->IsDataField())
                continue;
            QVariant value;
            TDataSet *lookup = field->LookupDataSet();
            if (field->FieldKind() == TFieldKind::fkLookup && lookup && lookup->Active()) {
                QVariantList keys;
                bool complete = true;
                // A null in any key leaves the lookup value null, so no lookup is run for an
                // incomplete key.
                for (TField *key : FieldList(field->KeyFields())) {
                    keys.append(record.values.at(key->Index()));
                    complete = complete && !keys.last().isNull();
                }
                if (complete) {
                    value = lookup->Lookup(field->LookupKeyFields(), keys, field->LookupResultField());
                    try {
                        value = field->Convert(value);
                    } catch (const EDatabaseError &) {
                        // A result of another type than the field is shown as it is.
                    }
                }
            }
            // Every non-data field is reset here, either to its lookup value or to null, before
            // DoOnCalcFields runs.
            record.values.set(field->Index(), value);
        }
        DoOnCalcFields();
    } catch (...) {
        restore();
        throw;
    }
    restore();
    // The generation is read after restore, when the sources noted during this run hold their
    // present state, so the record counts as current at once.
    record.calcGeneration = CalculationGeneration();
}

// Builds the cache key from the field names followed by each value's type id and text, with null
// written separately. An int 1 and a string "1" therefore give different keys.
bool TDataSet::LookupAnswerKey(const QString &keyFields, const QVariantList &values,
                               const QString &resultFields, QString &key)
{
    // Answers are kept only where they depend on nothing but the stored rows of the view's
    // table: data fields on both sides and no record filter of code.
    if (HasRecordFilter())
        return false;
    const std::optional<std::pair<qint64, unsigned>> state = SourceState();
    if (!state)
        return false;
    for (const QString &names : {keyFields, resultFields})
        for (const TField *field : FieldList(names))
            if (!field->IsDataField())
                return false;
    // Kept answers are dropped when the source state changes or when their number passes
    // LookupAnswerLimit.
    if (state != lookupAnswersState_ || lookupAnswers_.size() > LookupAnswerLimit) {
        lookupAnswers_.clear();
        lookupAnswersState_ = state;
    }
    key = keyFields + QChar(0x1f) + resultFields;
    for (const QVariant &value : values) {
        key += QChar(0x1e);
        key += value.isNull() ? QStringLiteral("\\0")
                              : QString::number(value.typeId()) + QChar(0x1f) + value.toString();
    }
    return true;
}

QVariant TDataSet::Lookup(const QString &keyFields, const QVariantList &values, const QString &resultFields)
{
    // A closed dataset answers every lookup with a null QVariant.
    if (!Active())
        return QVariant();
    EnsureView();
    QString key;
    const bool keep = LookupAnswerKey(keyFields, values, resultFields, key);
    if (keep)
        if (const auto answer = lookupAnswers_.constFind(key); answer != lookupAnswers_.cend())
            return answer.value();
    const QVariant answer = LookupStored(keyFields, values, resultFields);
    if (keep)
        lookupAnswers_.insert(key, answer);
    return answer;
}

QVariant TDataSet::LookupStored(const QString &keyFields, const QVariantList &values,
                                const QString &resultFields)
{
    // Only the first matching record's id is used, and that record is then read fresh into a
    // throwaway cache.
    const std::optional<qint64> found = FindRecord(keyFields, values, {});
    if (!found)
        return QVariant();
    // The record is read as stored now, not as an earlier look at it left it in the cache (which
    // another program's write leaves as it was).
    TRecordCache read;
    FetchRecords({*found}, read);
    const TRecordBuffer *stored = read.find(*found);
    if (!stored)
        return QVariant();
    TRecordBuffer record = *stored;
    const QList<TField *> results = FieldList(resultFields);
    bool needsCalc = false;
    for (TField *field : results)
        needsCalc = needsCalc || !field->IsDataField();
    if (needsCalc)
        CalculateFields(record);
    // One result field returns its bare value, while several fields return a list in the order
    // they were named.
    if (results.size() == 1)
        return record.values.at(results.first()->Index());
    QVariantList list;
    for (TField *field : results)
        list.append(record.values.at(field->Index()));
    return list;
}
