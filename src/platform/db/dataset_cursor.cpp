#include "platform/db/dataset.h"

#include "platform/db/dataset_internal.h"
#include "platform/db/db_errors.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

using namespace dataset_internal;

// --- the view and the record cache ------------------------------------------------------------

void TDataSet::BuildViewFromSource(int limit)
{
    NoteReadByCalculation();
    bool complete = true;
    SyncRecordCache();
    // A new view keeps no records of the last one: what it shows first is read along with it.
    if (limit >= 0)
        DropCachedRecords();
    lookupAnswers_.clear();
    viewStamp_ = DataStamp();
    viewUnknown_ = 0;
    if (!HasRecordFilter()) {
        view_ = QueryView(0, limit, limit >= 0 ? &cache_ : nullptr, complete);
        viewComplete_ = complete;
        RecordsRead();
        return;
    }
    const QVector<qint64> candidates = QueryView(0, -1, nullptr, complete);
    QVector<qint64> accepted;
    for (int start = 0; start < candidates.size(); start += PageSize) {
        const QVector<qint64> batch = candidates.mid(start, PageSize);
        TRecordCache records;
        FetchRecords(batch, records);
        for (qint64 id : batch) {
            TRecordBuffer *record = records.find(id);
            if (record && RecordAccepted(*record)) {
                accepted.append(id);
                cache_.insert(*record);
            }
        }
    }
    view_ = accepted;
    viewComplete_ = true;
    RecordsRead();
}

bool TDataSet::RecordAccepted(TRecordBuffer &record)
{
    const TDataSetState savedState = state_;
    TRecordBuffer *savedActive = active_;
    state_ = TDataSetState::dsFilter;
    active_ = &record;
    bool accept = true;
    try {
        if (filtered_ && onFilterRecord_)
            onFilterRecord_(*this, accept);
        if (accept && recordFilter_)
            accept = recordFilter_(*this);
    } catch (...) {
        state_ = savedState;
        active_ = savedActive;
        throw;
    }
    state_ = savedState;
    active_ = savedActive;
    return accept;
}

void TDataSet::ExtendView(int position)
{
    if (viewUnknown_ > 0) {
        if (position < view_.size())
            ReadViewPlace(position);
        return;
    }
    while (!viewComplete_ && position >= view_.size()) {
        // A view that others changed since its ids were read is read again whole, as is a large one.
        if (view_.isEmpty() || view_.size() >= ExtendedViewLimit || DataStamp() != viewStamp_) {
            EnsureViewComplete();
            return;
        }
        SyncRecordCache();
        if (cache_.size() > CacheLimit)
            DropCachedRecords();
        // The read starts at the last id known, which must still be there.
        const int offset = int(view_.size()) - 1;
        const int count =
            std::min(std::max(int(view_.size()) * ViewGrowth, FirstGrowth), ExtendedViewLimit - offset);
        bool complete = true;
        const QVector<qint64> more = QueryView(offset, count, &cache_, complete);
        if (more.isEmpty() || more.first() != view_.last()) {
            EnsureViewComplete();
            return;
        }
        view_ += more.mid(1);
        viewComplete_ = complete;
        RecordsRead();
    }
}

void TDataSet::KnowViewSize()
{
    if (!viewComplete_ && viewUnknown_ == 0)
        CountViewPlaces();
    if (!viewComplete_ && viewUnknown_ == 0)
        EnsureViewComplete();
}

void TDataSet::CountViewPlaces()
{
    // A view read by filter callbacks must read its records to know them; one that changed since
    // its first ids were read would count places that do not fit those ids.
    if (HasRecordFilter() || DataStamp() != viewStamp_ || ViewOutdated())
        return;
    const std::optional<int> count = CountViewRecords();
    if (!count || *count <= view_.size())
        return;
    viewUnknown_ = *count - int(view_.size());
    view_.resize(*count, UnknownViewId);
}

bool TDataSet::ViewIdKnown(int position) const
{
    return position >= 0 && position < view_.size() &&
           (viewUnknown_ == 0 || view_.at(position) != UnknownViewId);
}

void TDataSet::ReadViewPlace(int position)
{
    if (ViewIdKnown(position) || position < 0 || position >= view_.size())
        return;
    // Places are read only while the view is as it was counted; else it is read again whole.
    if (DataStamp() != viewStamp_ || ViewOutdated()) {
        EnsureViewComplete();
        return;
    }
    SyncRecordCache();
    if (cache_.size() > CacheLimit)
        DropCachedRecords();
    int first = position;
    while (first > 0 && view_.at(first - 1) == UnknownViewId)
        --first;
    int end = position + 1;
    while (end < view_.size() && view_.at(end) == UnknownViewId)
        ++end;
    // Read from the nearer side; a place far from both (a jump into the middle of a large view)
    // is found by reading the ids of the whole view, as the records around it are read by page.
    const bool forwardFirst = position - first <= end - 1 - position;
    const bool read =
        forwardFirst
            ? ReadViewPlacesForward(first, end, position) || ReadViewPlacesBackward(first, end, position)
            : ReadViewPlacesBackward(first, end, position) || ReadViewPlacesForward(first, end, position);
    if (!read)
        EnsureViewComplete();
}

bool TDataSet::ReadViewPlacesForward(int first, int end, int position)
{
    if (first >= ExtendedViewLimit || position - first >= ExtendedViewLimit)
        return false;
    // Each read of a walk takes more than the last, as ExtendView does, from one screen on.
    const int growth = std::min(std::max(first * ViewGrowth, PageSize), CacheLimit);
    const int count = std::min(end - first, std::max(position - first + 1 + PageSize, growth));
    // The read starts at the last id known before the places, which must still be there.
    const int check = first > 0 ? 1 : 0;
    bool complete = true;
    const QVector<qint64> more = QueryView(first - check, count + check, &cache_, complete);
    if (more.size() != count + check || (check && more.first() != view_.at(first - 1)))
        return false;
    view_.overwrite(first, more.cbegin() + check, more.cend());
    viewUnknown_ -= count;
    viewComplete_ = viewUnknown_ == 0;
    RecordsRead();
    return true;
}

bool TDataSet::ReadViewPlacesBackward(int first, int end, int position)
{
    const int fromEnd = int(view_.size()) - end;
    if (fromEnd >= ExtendedViewLimit || end - 1 - position >= ExtendedViewLimit)
        return false;
    const int growth = std::min(std::max(fromEnd * ViewGrowth, PageSize), CacheLimit);
    const int count = std::min(end - first, std::max(end - position + PageSize, growth));
    // The read ends at the first id known after the places, which must still be there.
    const int check = end < view_.size() ? 1 : 0;
    const std::optional<QVector<qint64>> more = QueryViewFromEnd(fromEnd - check, count + check, &cache_);
    if (!more || more->size() != count + check || (check && more->last() != view_.at(end)))
        return false;
    view_.overwrite(end - count, more->cbegin(), more->cbegin() + count);
    viewUnknown_ -= count;
    viewComplete_ = viewUnknown_ == 0;
    RecordsRead();
    return true;
}

void TDataSet::EnsureViewComplete()
{
    EnsureView();
    if (viewComplete_)
        return;
    const std::optional<qint64> keep =
        cursor_ >= 0 && cursor_ < view_.size() ? std::optional<qint64>(view_.at(cursor_)) : std::nullopt;
    BuildViewFromSource(-1);
    if (keep) {
        const int position = int(view_.indexOf(*keep));
        cursor_ = position >= 0 ? position : std::min(cursor_, int(view_.size()) - 1);
    }
}

int TDataSet::PositionOf(qint64 id)
{
    EnsureView();
    int position = int(view_.indexOf(id));
    if (position < 0 && !viewComplete_) {
        EnsureViewComplete();
        position = int(view_.indexOf(id));
    }
    return position;
}

void TDataSet::SyncRecordCache()
{
    const qint64 stamp = DataStamp();
    if (stamp != cacheStamp_) {
        DropCachedRecords();
        cacheStamp_ = stamp;
    }
}

void TDataSet::DropCachedRecords()
{
    cache_.clear();
}

void TDataSet::KeepCacheAfterOwnWrite(qint64 stampBefore)
{
    // A write that changed one row changed only the record written (the caller drops it), so
    // the other cached records stay valid.
    if (cacheStamp_ == stampBefore && DataStamp() == stampBefore + 1)
        cacheStamp_ = stampBefore + 1;
}

const TRecordBuffer &TDataSet::CachedRecord(int position, bool partialOk)
{
    // Every step of a walk asks whether the stored data changed; it seldom has.
    if (DataStamp() != cacheStamp_)
        SyncRecordCache();
    const qint64 id = view_.at(position);
    const int previous = std::exchange(lastReadPosition_, position);
    if (const TRecordBuffer *cached = cache_.find(id, position);
        cached && (partialOk || cached->missing == 0))
        return *cached;
    return ReadCachedRecord(position, previous);
}

const TRecordBuffer &TDataSet::ReadCachedRecord(int position, int previous)
{
    const qint64 id = view_.at(position);
    if (cache_.size() > CacheLimit)
        DropCachedRecords();
    // Walking reads a page of records at once; a jump (a search, a bookmark) reads only the
    // record it lands on.
    QVector<qint64> page;
    const bool walking = std::abs(position - previous) == 1;
    const int first = walking ? position - position % PageSize : position;
    const int last = walking ? std::min(first + PageSize, int(view_.size())) : position + 1;
    for (int i = first; i < last; ++i) {
        const qint64 pageId = view_.at(i);
        if (pageId == UnknownViewId)
            continue;
        const TRecordBuffer *cached = cache_.find(pageId);
        if (!cached || cached->missing != 0)
            page.append(pageId);
    }
    FetchRecords(page, cache_);
    // A record that another user deleted meanwhile reads as empty.
    for (qint64 gone : page)
        if (const TRecordBuffer *cached = cache_.find(gone); !cached || cached->missing != 0)
            cache_.place(gone, FieldCount());
    return *cache_.find(id);
}

void TDataSet::LoadCurrent()
{
    if (cursor_ < 0 || cursor_ >= view_.size()) {
        current_ = NewRecordBuffer();
        return;
    }
    current_ = CachedRecord(cursor_, true);
}

void TDataSet::CompleteCurrentRecord()
{
    if (cursor_ < 0 || cursor_ >= view_.size())
        return;
    cache_.removeIf([this](const TRecordBuffer &record) { return (record.missing & fieldsUsed_) != 0; });
    current_ = CachedRecord(cursor_);
}

bool TDataSet::Eof() const
{
    EnsureView();
    return eof_;
}

bool TDataSet::Bof() const
{
    EnsureView();
    return bof_;
}

int TDataSet::RecNo() const
{
    EnsureView();
    return cursor_ + 1;
}

const TRecordBuffer *TDataSet::CurrentRecord() const
{
    EnsureView();
    return cursor_ >= 0 ? &current_ : nullptr;
}

void TDataSet::SetCursor(int position)
{
    NoteReadByCalculation();
    if (viewUnknown_ > 0 && !view_.isEmpty())
        ReadViewPlace(std::clamp(position, 0, int(view_.size()) - 1));
    cursor_ = view_.isEmpty() ? -1 : std::clamp(position, 0, int(view_.size()) - 1);
    LoadCurrent();
}

void TDataSet::SetCursorInPlaceOfRemoved(int position)
{
    // The records after the one that left may not have been read yet: the cursor moves on to the
    // next stored one, and the view ends only where the stored records end.
    if (position >= view_.size())
        ExtendView(position);
    SetCursor(position);
}

void TDataSet::RebuildView(std::optional<qint64> keepId, bool notify)
{
    viewStale_ = false;
    const int previous = cursor_;
    // A view is read first as far as a walk through the last one would read it: a loop that
    // walks one range after another reads each in one go (the parts of a view read later skip
    // what was read before, which costs SQLite as much as reading it), and a look at one record
    // reads one.
    BuildViewFromSource(std::clamp(std::exchange(walkReach_, 0) * ViewGrowth, InitialViewSize, FirstGrowth));
    int position = 0;
    if (keepId) {
        position = PositionOf(*keepId);
        if (position < 0) {
            if (previous >= view_.size())
                EnsureViewComplete();
            position = std::max(previous, 0);
        }
    }
    SetCursor(position);
    bof_ = cursor_ <= 0;
    eof_ = view_.isEmpty();
    if (notify)
        DataEvent(TDataEvent::deDataSetChange);
}

QVariant TDataSet::ValueAt(int row, int fieldIndex)
{
    EnsureView();
    if (!Active() || fieldIndex < 0 || fieldIndex >= FieldCount() || row < 0)
        return QVariant();
    if (!ViewIdKnown(row))
        ExtendView(row);
    if (!ViewIdKnown(row))
        return QVariant();
    // The record being edited shows its typed values; any other row is read as stored.
    if (row == cursor_ && state_ == TDataSetState::dsEdit)
        return ActiveValue(fieldIndex);
    const TRecordBuffer &cached = CachedRecord(row);
    if (fields_[fieldIndex].IsDataField() || CalculationCurrent(cached))
        return cached.values.value(fieldIndex);
    TRecordBuffer copy = cached;
    CalculateFields(copy);
    cache_.insert(copy);
    return copy.values.value(fieldIndex);
}

QString TDataSet::DisplayTextAt(int row, int fieldIndex)
{
    EnsureView();
    if (!Active() || fieldIndex < 0 || fieldIndex >= FieldCount())
        return QString();
    if (row == cursor_ && state_ == TDataSetState::dsEdit)
        return fields_[fieldIndex].DisplayText();
    ValueAt(row, fieldIndex);
    if (row < 0 || row >= view_.size())
        return QString();
    // The field's text routines read the active record; show this row through them.
    const TRecordBuffer *cached = cache_.find(view_.at(row));
    TRecordBuffer record = cached ? *cached : TRecordBuffer();
    TRecordBuffer *saved = active_;
    active_ = &record;
    QString text;
    try {
        text = fields_[fieldIndex].DisplayText();
    } catch (...) {
        active_ = saved;
        throw;
    }
    active_ = saved;
    return text;
}

int TDataSet::ScanFieldValues(int from, int fieldIndex, const std::function<bool(const QVariant &)> &visit)
{
    EnsureView();
    CheckActive();
    EnsureViewComplete();
    for (int row = std::max(from, 0); row < view_.size(); ++row)
        if (visit(ValueAt(row, fieldIndex)))
            return row;
    return -1;
}

// --- navigation -----------------------------------------------------------------------------

void TDataSet::FireScroll(const std::function<void()> &move)
{
    EnsureView();
    CheckActive();
    CheckBrowseMode();
    if (IsEditState(state_))
        return;
    if (!RunBeforeEvent(BeforeScroll))
        return;
    const int before = cursor_;
    move();
    DataEvent(before != cursor_ ? TDataEvent::deDataSetScroll : TDataEvent::deRecordChange);
    if (AfterScroll)
        AfterScroll(*this);
}

void TDataSet::First()
{
    // A walk from either end shows what other programs have changed in the tables the
    // calculated fields read.
    RefreshCalculationSources();
    FireScroll([this]() {
        SetCursor(0);
        bof_ = true;
        eof_ = view_.isEmpty();
    });
}

void TDataSet::Last()
{
    RefreshCalculationSources();
    FireScroll([this]() {
        KnowViewSize();
        SetCursor(int(view_.size()) - 1);
        eof_ = true;
        bof_ = view_.isEmpty();
    });
}

void TDataSet::Next()
{
    // A walk in code steps within the records in view of a dataset being browsed that no event
    // follows: the step reads nothing of the view and tells only the data sources, as the general
    // move would.
    if (viewStale_ || state_ != TDataSetState::dsBrowse || BeforeScroll || AfterScroll || viewUnknown_ > 0 ||
        cursor_ < 0 || cursor_ + 1 >= view_.size() ||
        (calculationUnderWay_ && calculationUnderWay_ != this)) {
        MoveBy(1);
        return;
    }
    ++cursor_;
    walkReach_ = std::max(walkReach_, cursor_ + 1);
    bof_ = false;
    eof_ = false;
    current_ = CachedRecord(cursor_, true);
    DataEvent(TDataEvent::deDataSetScroll);
}

void TDataSet::Prior()
{
    MoveBy(-1);
}

int TDataSet::MoveBy(int distance)
{
    // The move captures two pointers, which the event's function keeps without allocating: a walk
    // moves once per record.
    struct
    {
        int distance;
        int moved;
    } step{distance, 0};
    FireScroll([this, &step]() {
        const int wanted = step.distance;
        int &moved = step.moved;
        int from = cursor_;
        if (wanted > 0 && cursor_ + wanted >= view_.size()) {
            const qint64 currentId = cursor_ >= 0 ? view_.at(cursor_) : -1;
            ExtendView(cursor_ + wanted);
            // A current record that another program deleted meanwhile left its place to the next.
            if (currentId >= 0 && cursor_ >= 0 && view_.value(cursor_, -1) != currentId)
                from = cursor_ - 1;
        }
        const int last = int(view_.size()) - 1;
        const int target = std::clamp(from + wanted, 0, std::max(last, 0));
        moved = view_.isEmpty() ? 0 : target - from;
        if (wanted > 0) {
            walkReach_ = std::max(walkReach_, target + 1);
            bof_ = false;
            eof_ = moved < wanted;
        } else if (wanted < 0) {
            eof_ = false;
            bof_ = moved > wanted;
        }
        if (moved != 0 || from != cursor_)
            SetCursor(target);
    });
    return step.moved;
}

void TDataSet::SetRecNo(int recNo)
{
    FireScroll([&]() {
        if (recNo > view_.size())
            ExtendView(recNo - 1);
        SetCursor(recNo - 1);
        bof_ = cursor_ <= 0;
        eof_ = view_.isEmpty();
    });
}

int TDataSet::RecordCount()
{
    EnsureView();
    CheckActive();
    KnowViewSize();
    return int(view_.size());
}

bool TDataSet::IsEmpty()
{
    EnsureView();
    CheckActive();
    if (view_.isEmpty() && !viewComplete_)
        ExtendView(0);
    return view_.isEmpty();
}

TBookmark TDataSet::GetBookmark() const
{
    EnsureView();
    if (!Active() || cursor_ < 0)
        return {};
    return {view_.at(cursor_)};
}

bool TDataSet::BookmarkValid(const TBookmark &bookmark)
{
    return Active() && bookmark.IsValid() && PositionOf(bookmark.recordId) >= 0;
}

void TDataSet::GotoBookmark(const TBookmark &bookmark)
{
    CheckActive();
    const int position = bookmark.IsValid() ? PositionOf(bookmark.recordId) : -1;
    if (position < 0)
        RaiseError(QStringLiteral("Η εγγραφή δεν βρέθηκε"));
    FireScroll([&]() {
        SetCursor(position);
        bof_ = eof_ = false;
    });
}

void TDataSet::Refresh()
{
    EnsureView();
    CheckActive();
    CheckBrowseMode();
    RefreshCalculationSources();
    cache_.clear();
    RebuildView(cursor_ >= 0 ? std::optional<qint64>(view_.at(cursor_)) : std::nullopt);
}

void TDataSet::DisableControls()
{
    ++disableCount_;
}

void TDataSet::EnableControls()
{
    if (disableCount_ == 0)
        return;
    if (--disableCount_ == 0 && pendingDataSetChange_) {
        pendingDataSetChange_ = false;
        DataEvent(TDataEvent::deUpdateState);
        DataEvent(TDataEvent::deDataSetChange);
    }
}
