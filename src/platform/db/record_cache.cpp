#include "platform/db/record_cache.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

// A cache that held at most this many records keeps their memory when emptied.
constexpr size_t KeptRecords = 1024;
constexpr size_t SmallestTable = 16;

} // namespace

size_t TRecordCache::BucketOf(qint64 id) const
{
    const size_t mask = table_.size() - 1;
    size_t bucket = Home(id);
    while (table_[bucket] != 0 && slots_[size_t(table_[bucket] - 1)].id != id)
        bucket = (bucket + 1) & mask;
    return bucket;
}

int TRecordCache::SlotOf(qint64 id) const
{
    return table_.empty() ? -1 : table_[BucketOf(id)] - 1;
}

TRecordBuffer *TRecordCache::find(qint64 id)
{
    const int slot = SlotOf(id);
    return slot >= 0 ? &slots_[size_t(slot)] : nullptr;
}

const TRecordBuffer *TRecordCache::find(qint64 id) const
{
    const int slot = SlotOf(id);
    return slot >= 0 ? &slots_[size_t(slot)] : nullptr;
}

TRecordBuffer &TRecordCache::Slot(qint64 id)
{
    if (size_t(count_ + 1) * 2 > table_.size())
        Rebuild(std::max(SmallestTable, table_.size() * 2));
    const size_t bucket = BucketOf(id);
    return table_[bucket] != 0 ? slots_[size_t(table_[bucket] - 1)] : NewSlot(id, bucket);
}

TRecordBuffer &TRecordCache::place(qint64 id, int fieldCount)
{
    TRecordBuffer &record = Slot(id);
    record.calculated = false;
    record.missing = 0;
    // Values that a copy still shares (the record a cursor shows) stay with that copy.
    if (!record.values.reusable())
        record.values = TRecordValues();
    record.values.reuse(fieldCount);
    return record;
}

void TRecordCache::insert(const TRecordBuffer &record)
{
    Slot(record.id) = record;
}

void TRecordCache::remove(qint64 id)
{
    const int slot = SlotOf(id);
    if (slot >= 0)
        RemoveSlot(slot);
}

void TRecordCache::clear()
{
    if (slots_.size() > KeptRecords) {
        *this = TRecordCache();
        return;
    }
    for (int slot = 0; slot < count_; ++slot)
        table_[places_[size_t(slot)]] = 0;
    count_ = 0;
}

TRecordBuffer &TRecordCache::NewSlot(qint64 id, size_t bucket)
{
    if (size_t(count_) == slots_.size())
        AddSlot();
    const int slot = count_++;
    table_[bucket] = slot + 1;
    places_[size_t(slot)] = bucket;
    slots_[size_t(slot)].id = id;
    return slots_[size_t(slot)];
}

void TRecordCache::AddSlot()
{
    slots_.emplace_back();
    places_.emplace_back();
}

void TRecordCache::Rebuild(size_t buckets)
{
    table_.assign(buckets, 0);
    shift_ = 64 - std::countr_zero(buckets);
    for (int slot = 0; slot < count_; ++slot) {
        const size_t bucket = BucketOf(slots_[size_t(slot)].id);
        table_[bucket] = slot + 1;
        places_[size_t(slot)] = bucket;
    }
}

void TRecordCache::RemoveSlot(int slot)
{
    Forget(places_[size_t(slot)]);
    const int last = --count_;
    if (slot == last)
        return;
    // The dropped record keeps its memory past the cached ones.
    std::swap(slots_[size_t(slot)], slots_[size_t(last)]);
    places_[size_t(slot)] = places_[size_t(last)];
    table_[places_[size_t(slot)]] = slot + 1;
}

void TRecordCache::Forget(size_t bucket)
{
    // Linear probing leaves no gap in a run of entries: each entry after the emptied one that may
    // stand there (its home is not between the gap and itself) moves back into the gap.
    const size_t mask = table_.size() - 1;
    size_t gap = bucket;
    for (size_t next = (gap + 1) & mask; table_[next] != 0; next = (next + 1) & mask) {
        const size_t home = Home(slots_[size_t(table_[next] - 1)].id);
        if (((next - home) & mask) >= ((next - gap) & mask)) {
            table_[gap] = table_[next];
            places_[size_t(table_[gap] - 1)] = gap;
            gap = next;
        }
    }
    table_[gap] = 0;
}
