#pragma once

#include "platform/db/record_values.h"

#include <QtGlobal>

#include <vector>

// The values of one record: the row id (a position for query results) and one value per field.
struct TRecordBuffer
{
    qint64 id = -1;
    TRecordValues values;
    // Whether the calculated and lookup fields hold their values, worked out while the databases
    // their handlers read were as the dataset's calculation generation says.
    bool calculated = false;
    quint32 calcGeneration = 0;
    // The data fields (a bit per field index) that were not read: a walk reads only the fields
    // it has used so far, and a record lacking one that is asked for is read again whole.
    quint64 missing = 0;
};

// The records a dataset has read, by id. A walk reads a page of records, shows each once and
// drops them all for the next page or view: the records lie side by side, found through a table
// of their places, and a dropped record leaves its memory behind for the record read next in its
// place. A pointer or reference into the cache holds until the next change of it; the id of a
// cached record is not changed through one.
class TRecordCache
{
public:
    int size() const { return count_; }
    bool isEmpty() const { return count_ == 0; }
    TRecordBuffer *find(qint64 id);
    const TRecordBuffer *find(qint64 id) const;
    // The same, looking first at the record placed as the hint-th: records read in one go with
    // their view lie in the order of the view, and a walk finds each at its place.
    TRecordBuffer *find(qint64 id, int hint)
    {
        if (hint >= 0 && hint < count_ && slots_[size_t(hint)].id == id)
            return &slots_[size_t(hint)];
        return find(id);
    }
    bool contains(qint64 id) const { return find(id) != nullptr; }
    // The record with this id, of fieldCount empty values, to be read into; it replaces any
    // record with that id. Its values take the memory of a dropped record unless a copy shares it.
    TRecordBuffer &place(qint64 id, int fieldCount);
    // Keeps a copy of the record under its id, replacing any record with that id.
    void insert(const TRecordBuffer &record);
    void remove(qint64 id);
    template <typename Predicate> void removeIf(Predicate drop)
    {
        for (int slot = 0; slot < count_;)
            if (drop(slots_[size_t(slot)]))
                RemoveSlot(slot);
            else
                ++slot;
    }
    // Drops every record. A cache of a walk's size keeps its memory for the records read next; a
    // larger one gives it back.
    void clear();

    TRecordBuffer *begin() { return slots_.data(); }
    TRecordBuffer *end() { return slots_.data() + count_; }

private:
    // Where the search for an id starts in the table. Row ids mostly follow one another: the
    // multiplication spreads them over the table.
    size_t Home(qint64 id) const { return size_t((quint64(id) * 0x9E3779B97F4A7C15ull) >> shift_); }
    // The slot of the record with this id; -1 when there is none.
    int SlotOf(qint64 id) const;
    // The entry of the table that holds the record with this id, or the empty one where it goes.
    size_t BucketOf(qint64 id) const;
    // The slot of the record with this id, a new one when there is none.
    TRecordBuffer &Slot(qint64 id);
    // A slot for a record with this id, holding what a dropped record left there, whose entry
    // goes into this empty bucket.
    TRecordBuffer &NewSlot(qint64 id, size_t bucket);
    void Rebuild(size_t buckets);
    // One slot more past the dropped ones, out of the way of the slots reused.
    void AddSlot();
    // Takes the record in this slot out of the table and moves the last record into its slot.
    void RemoveSlot(int slot);
    // Empties this entry of the table.
    void Forget(size_t bucket);

    // The records: the first count_ are cached, the rest are dropped ones that keep their memory.
    std::vector<TRecordBuffer> slots_;
    // The entry of the table that holds each slot.
    std::vector<size_t> places_;
    int count_ = 0;
    // Open addressing by the id's hash: a record's slot plus one, 0 for an empty entry; a power of
    // two in size, at least twice the records.
    std::vector<int> table_;
    int shift_ = 64;
};
