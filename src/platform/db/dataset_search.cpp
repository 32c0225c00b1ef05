/*
 * Finds records by key values and keeps the view in line with the dataset's filters. FindRecord
 * converts the caller's key values to the key fields' types. It may take an answer from
 * SearchView; otherwise it reads the whole view and compares each cached record with ValuesMatch,
 * calculating calculated fields where a key needs them. Locate turns the found id into a view
 * position and moves the cursor there. The filter setters first end any edit, drop the compiled
 * filter and call FilterChanged. FilterChanged leads to ResetView, which marks the view stale or
 * rebuilds it between the scroll events.
 */
#include "platform/db/dataset.h"

#include "platform/db/dataset_internal.h"
#include "platform/db/db_errors.h"
#include "platform/db/greek_collation.h"
#include "platform/db/schema.h"

using namespace dataset_internal;

// --- searching ------------------------------------------------------------------------------

bool TDataSet::ValuesMatch(const QVariant &fieldValue, const QVariant &wanted, TFieldType type,
                           TLocateOptions options)
{
    // An empty text counts as no value, like a null.
    const bool wantedEmpty =
        wanted.isNull() || (wanted.typeId() == QMetaType::QString && wanted.toString().isEmpty());
    // An empty wanted value matches only a field that is null or holds empty text, so searching
    // for "" finds the records with nothing in the field.
    if (wantedEmpty)
        return fieldValue.isNull() ||
               (fieldValue.typeId() == QMetaType::QString && fieldValue.toString().isEmpty());
    if (fieldValue.isNull())
        return false;
    // Both sides are compared as the text ValueToText makes under the field's type, so a date or
    // number held as text compares as it is shown. With partialKey, "Pap" matches "Papadopoulos";
    // with caseInsensitive, both texts go through FoldForCompare first.
    if (IsTextType(type) || fieldValue.typeId() == QMetaType::QString) {
        QString have = TField::ValueToText(fieldValue, type);
        QString want = TField::ValueToText(wanted, type);
        if (options.caseInsensitive) {
            have = FoldForCompare(have);
            want = FoldForCompare(want);
        }
        return options.partialKey ? have.startsWith(want) : have == want;
    }
    // If either side is a double, both compare as doubles, so an int 3 equals a double 3.0.
    if (fieldValue.typeId() == QMetaType::Double || wanted.typeId() == QMetaType::Double)
        return fieldValue.toDouble() == wanted.toDouble();
    return fieldValue == wanted;
}

// The outer optional empty means no answer and the caller scans the view itself; an inner optional
// that is empty means the search was answered and no record matched.
std::optional<std::optional<qint64>> TDataSet::SearchView(const QList<TField *> &, const QVariantList &,
                                                          TLocateOptions)
{
    return std::nullopt;
}

std::optional<qint64> TDataSet::FindRecord(const QString &keyFields, const QVariantList &values,
                                           TLocateOptions options)
{
    EnsureView();
    CheckActive();
    const QList<TField *> fields = FieldList(keyFields);
    // Key names that resolve to no field find nothing.
    if (fields.isEmpty())
        return std::nullopt;
    bool convertible = true;
    // A value that fails to convert leaves convertible false, so an exact search ends at once with
    // no record.
    const QVariantList wanted = ConvertKeyValues(fields, values, convertible);
    // Partial keys compare texts, so a converted value would lose its meaning there.
    const QVariantList given = options.partialKey ? values : wanted;
    if (!convertible && !options.partialKey)
        return std::nullopt;
    // SearchView is asked only when no record filter applies and every key field is a data field,
    // since calculated and lookup values exist only in the records the dataset builds.
    bool searchable = !HasRecordFilter();
    for (TField *field : fields)
        searchable = searchable && field->IsDataField();
    if (searchable)
        if (const auto found = SearchView(fields, given, options))
            return *found;
    // The scan needs every position of the view, and the first match in view order is the one
    // returned.
    EnsureViewComplete();
    for (int position = 0; position < view_.size(); ++position) {
        TRecordBuffer record = CachedRecord(position);
        bool needsCalc = false;
        for (TField *field : fields)
            needsCalc = needsCalc || !field->IsDataField();
        // Calculated fields are computed only when the record's calculation is not current. The
        // record is then put back into the cache so later reads reuse the values.
        if (needsCalc && !CalculationCurrent(record)) {
            CalculateFields(record);
            cache_.insert(record);
        }
        bool match = true;
        // Every key field must match. A key field with no given value (a shorter list under
        // partialKey) compares with an empty QVariant, so it matches only empty fields.
        for (int i = 0; i < fields.size() && match; ++i)
            match = ValuesMatch(record.values.at(fields.at(i)->Index()), given.value(i),
                                fields.at(i)->DataType(), options);
        if (match)
            return record.id;
    }
    return std::nullopt;
}

bool TDataSet::Locate(const QString &keyFields, const QVariantList &values, TLocateOptions options)
{
    // The search runs only in browse mode, and false is returned when no record matches or its id
    // has no position in the view.
    CheckBrowseMode();
    const std::optional<qint64> found = FindRecord(keyFields, values, options);
    if (!found)
        return false;
    const int position = PositionOf(*found);
    if (position < 0)
        return false;
    // The cursor moves inside FireScroll, and bof_ and eof_ are cleared because the cursor now
    // stands on a record.
    FireScroll([&]() {
        SetCursor(position);
        bof_ = eof_ = false;
    });
    return true;
}
// --- filters --------------------------------------------------------------------------------

// A filter that changes the view first ends the record being edited; while that record cannot be
// stored the filter stays as it was, so that the view always shows what the filter says.

void TDataSet::SetFilter(const QString &filter)
{
    if (filter_ == filter)
        return;
    // The edit has to end only when the filter is in use; an unfiltered dataset just takes the new
    // text.
    if (filtered_ && !LeaveEditing())
        return;
    filter_ = filter;
    // Dropping the compiled filter makes CompileOwnFilter compile the new text on its next call.
    compiledFilter_.reset();
    if (Active() && filtered_)
        FilterChanged();
}

void TDataSet::SetFiltered(bool filtered)
{
    if (filtered_ == filtered)
        return;
    // Switching filtering either way changes the view, so the edit is always ended first; if it
    // cannot be stored, the filtered flag stays as it was.
    if (!LeaveEditing())
        return;
    filtered_ = filtered;
    if (Active())
        FilterChanged();
}

void TDataSet::SetFilterOptions(TFilterOptions options)
{
    // Unlike SetFilter there is no check for unchanged options, so setting the same options still
    // rebuilds a filtered view.
    if (filtered_ && !LeaveEditing())
        return;
    filterOptions_ = options;
    compiledFilter_.reset();
    if (Active() && filtered_)
        FilterChanged();
}

CompiledFilter TDataSet::CompileOwnFilter() const
{
    // The compiled filter is kept until the text or options change, so repeated view reads compile
    // once.
    if (!compiledFilter_) {
        const FilterFieldResolver resolve = [this](const QString &name) -> std::optional<FilterField> {
            const TField *field = FindField(name);
            // Only data fields can be named in a filter text; a calculated or lookup field, or an
            // unknown name, gives the compiler no field.
            if (!field || !field->IsDataField())
                return std::nullopt;
            return FilterField{field->FieldName(), field->DataType()};
        };
        compiledFilter_ = CompileFilter(Filter(), resolve, FilterOptions());
    }
    return *compiledFilter_;
}

void TDataSet::SetOnFilterRecord(TFilterRecordEvent handler)
{
    if (filtered_ && !LeaveEditing())
        return;
    onFilterRecord_ = std::move(handler);
    if (Active() && filtered_)
        FilterChanged();
}

void TDataSet::SetRecordFilter(TRecordFilter filter)
{
    // A new record filter or expression condition only clears the cached lookup answers. It does
    // not rebuild the view by itself.
    recordFilter_ = std::move(filter);
    lookupAnswers_.clear();
}

void TDataSet::SetExpressionCondition(std::optional<CompiledFilter> condition)
{
    expressionCondition_ = std::move(condition);
    lookupAnswers_.clear();
}

std::optional<CompiledFilter> TDataSet::ViewFilter() const
{
    // A filter text of only spaces counts as no filter, and the expression condition alone (or
    // nothing) applies.
    const bool text = filtered_ && !filter_.trimmed().isEmpty();
    if (!text)
        return expressionCondition_;
    CompiledFilter filter = CompileOwnFilter();
    if (expressionCondition_) {
        // Both conditions must hold, and the values are appended in the same order as their
        // placeholders. For example, "x = ?" and "y = ?" become "(x = ?) AND (y = ?)", with the
        // filter's values first and the condition's values after them.
        filter.whereSql = '(' + filter.whereSql + ") AND (" + expressionCondition_->whereSql + ')';
        filter.values += expressionCondition_->values;
    }
    return filter;
}
void TDataSet::FilterChanged()
{
    ResetView();
}

void TDataSet::ResetView()
{
    if (!LeaveEditing())
        return;
    // Nothing shows the view nor follows its moves: it is read when it is next used, so that
    // several changes in a row (a filter set and switched on) read it once.
    if (!BeforeScroll && !AfterScroll && dataSources_.isEmpty() && state_ == TDataSetState::dsBrowse) {
        viewStale_ = true;
        return;
    }
    // A BeforeScroll handler that refuses leaves the view as it was; AfterScroll runs only after
    // the rebuild.
    if (!RunBeforeEvent(BeforeScroll))
        return;
    RebuildView(std::nullopt);
    if (AfterScroll)
        AfterScroll(*this);
}
