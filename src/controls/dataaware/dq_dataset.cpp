/*
 * Adds the library's behaviour to an engine dataset: an OnFilter handler is wrapped in a record
 * filter, and lookups and mask checks run against the field-keyed lists. ApplyRecordFilter
 * installs FilterCallback, which runs once per record read. Each call sets scanning_, can set an
 * hourglass and polls Escape. RecordsReadDone then ends the scan, delivers held input and runs any
 * refresh that SetOnFilterOptions put off.
 */
#include "controls/dataaware/dq_dataset.h"

#include "controls/dataaware/dq_common.h"
#include "controls/dataaware/dq_input_hold.h"
#include "controls/dataaware/dq_table.h"

#include <QCursor>
#include <QGuiApplication>

using namespace tav::controls;

namespace {

// The counter returns to 0 on reaching this value; 0 is itself a multiple of EscapeCheckInterval,
// so the wrap also triggers a check.
constexpr int FilterCallWrap = 32000;
constexpr int EscapeCheckInterval = 100;

// An override cursor exists only in a GUI application, so a core-only application skips the
// hourglass.
bool ShowsCursors()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

} // namespace

TdqDataSetExtras::TdqDataSetExtras(TDataSet &self) : self_(self) {}

TdqDataSetExtras::~TdqDataSetExtras()
{
    // A dataset freed in mid-scan would otherwise leave the wait cursor set.
    if (hourGlass_ && ShowsCursors())
        QGuiApplication::restoreOverrideCursor();
}

TdqDataSetExtras *dqExtrasOf(TDataSet *dataSet)
{
    return dynamic_cast<TdqDataSetExtras *>(dataSet);
}

void TdqDataSetExtras::SetOnFilterOptions(TdqOnFilterOptions options)
{
    // Only a change of ofoEnabled from set to unset refreshes; adding it back, or changing other
    // options, refreshes nothing.
    const bool disabling = filterOptions_.Contains(ofoEnabled) && !options.Contains(ofoEnabled);
    filterOptions_ = options;
    if (!disabling || !self_.Active() || !FilterAssigned())
        return;
    // Inside a scan the view is being read: it is read again once the scan is over.
    if (scanning_)
        refreshPending_ = true;
    else
        self_.Refresh();
}

void TdqDataSetExtras::ApplyRecordFilter()
{
    if (!FilterAssigned()) {
        DropRecordFilter();
        return;
    }
    const TRecordFilter callback = [this](TDataSet &) { return FilterCallback(); };
    if (self_.Active()) {
        dqSetRecordFilter(callback, self_, recordHandle_);
    } else {
        // Opening: the view about to be read is filtered.
        self_.SetRecordFilter(callback);
        recordHandle_ = TdqFilterHandle::Record;
    }
}

void TdqDataSetExtras::DropRecordFilter()
{
    dqSetRecordFilter({}, self_, recordHandle_);
}

bool TdqDataSetExtras::FilterCallback()
{
    // Records read while the handler itself runs pass unfiltered, so the handler cannot recurse
    // into itself.
    if (!FilterAssigned() || inFilter_ || !filterOptions_.Contains(ofoEnabled))
        return true;
    scanning_ = true;
    inFilter_ = true;
    bool accept = true;
    try {
        accept = RunFilter();
    } catch (...) {
        inFilter_ = false;
        throw;
    }
    inFilter_ = false;
    // The hourglass appears only once a record has been rejected.
    if (filterOptions_.Contains(ofoShowHourGlass) && !hourGlass_ && !accept && ShowsCursors()) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        hourGlass_ = true;
    }
    if (filterOptions_.Contains(ofoCancelOnEscape)) {
        if (++filterCalls_ >= FilterCallWrap)
            filterCalls_ = 0;
        if (filterCalls_ % EscapeCheckInterval == 0 && dqEscapePending(self_) && OnFilterEscape)
            OnFilterEscape(self_);
    }
    return accept;
}

void TdqDataSetExtras::RecordsReadDone()
{
    if (hourGlass_ && ShowsCursors()) {
        QGuiApplication::restoreOverrideCursor();
        hourGlass_ = false;
    }
    // Without a scan, only the cursor is restored.
    if (!scanning_)
        return;
    scanning_ = false;
    TdqInputHold::Instance().DeliverHeld();
    if (refreshPending_) {
        refreshPending_ = false;
        self_.Refresh();
    }
}

void TdqDataSetExtras::ValidateBeforePost()
{
    if (validateWithMask_)
        dqCheckPictureFields(self_, OnInvalidValue);
}

void TdqDataSetExtras::PruneLookupEntries()
{
    dqPruneFieldEntries(self_, lookupFields_, lookupLinks_, controlType_);
    // The first record's lookups are worked out as the dataset opens, so that a lookup that
    // cannot be linked is hidden before anything shows the dataset.
    for (int i = 0; i < self_.FieldCount(); ++i)
        if (!self_.Fields()[i].IsDataField()) {
            // Reading the value of a non-data field makes the engine calculate the record's
            // lookups.
            self_.Fields()[i].Value();
            break;
        }
}

void TdqDataSetExtras::CalculateLookups()
{
    // Pruning first keeps entries whose field has gone from being looked up.
    dqPruneFieldEntries(self_, lookupFields_, lookupLinks_, controlType_);
    dqCalcLookupFields(self_, lookupFields_, lookupLinks_, lookupTables_);
}

void TdqDataSetExtras::FreeLookupTables()
{
    lookupTables_.clear();
}
