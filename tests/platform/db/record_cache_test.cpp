#include "platform/db/record_cache.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

constexpr int Fields = 3;

// Each record carries its id in its first value, so that a record found under the wrong id shows.
void Fill(TRecordBuffer &record, qint64 id)
{
    record.values.set(0, id);
    record.values.set(1, QStringLiteral("record %1").arg(id));
}

void ExpectSame(const TRecordCache &cache, const std::map<qint64, int> &model, int step)
{
    ASSERT_EQ(cache.size(), int(model.size())) << "step " << step;
    for (qint64 id = -5; id < 700; ++id) {
        const TRecordBuffer *record = cache.find(id);
        const auto expected = model.find(id);
        ASSERT_EQ(record != nullptr, expected != model.end()) << "id " << id << " step " << step;
        if (!record)
            continue;
        ASSERT_EQ(record->id, id) << "step " << step;
        ASSERT_EQ(record->values.value(0), QVariant(id)) << "step " << step;
        ASSERT_EQ(record->missing, quint64(expected->second)) << "step " << step;
    }
}

} // namespace

// Random changes against a plain map: ids close together and far apart collide in the table, and
// removing one of a run of colliding records must leave the others findable.
TEST(RecordCacheTest, FindsWhatAPlainMapHoldsThroughEveryKindOfChange)
{
    std::mt19937 random(20261212);
    const auto pickId = [&random]() -> qint64 {
        switch (random() % 3) {
        case 0:
            return qint64(random() % 40);
        case 1:
            return qint64(random() % 690);
        default:
            return qint64(random() % 23) * 32;
        }
    };
    TRecordCache cache;
    std::map<qint64, int> model;
    for (int step = 0; step < 6000; ++step) {
        const int kind = int(random() % 100);
        const qint64 id = pickId();
        if (kind < 45) {
            TRecordBuffer &record = cache.place(id, Fields);
            ASSERT_EQ(record.id, id);
            for (int i = 0; i < Fields; ++i)
                ASSERT_TRUE(record.values.isNull(i)) << "a placed record starts empty, step " << step;
            Fill(record, id);
            record.missing = quint64(step % 7);
            model[id] = step % 7;
        } else if (kind < 65) {
            TRecordBuffer record;
            record.id = id;
            record.values.resize(Fields);
            Fill(record, id);
            record.missing = 1;
            cache.insert(record);
            model[id] = 1;
        } else if (kind < 90) {
            cache.remove(id);
            model.erase(id);
        } else if (kind < 98) {
            const int odd = int(random() % 2);
            cache.removeIf([odd](const TRecordBuffer &record) { return record.id % 2 == odd; });
            std::erase_if(model, [odd](const auto &entry) { return entry.first % 2 == odd; });
        } else {
            cache.clear();
            model.clear();
        }
        if (step % 50 == 0 || kind >= 65)
            ExpectSame(cache, model, step);
    }
    int walked = 0;
    for (TRecordBuffer &record : cache) {
        EXPECT_TRUE(model.count(record.id)) << record.id;
        ++walked;
    }
    EXPECT_EQ(walked, int(model.size()));
}

// A dropped record's memory serves the record read next, but never values that a copy still
// holds (the record the cursor shows), nor values of the record that was there before.
TEST(RecordCacheTest, ReusedMemoryNeitherChangesCopiesNorShowsOldValues)
{
    TRecordCache cache;
    for (qint64 id = 0; id < 40; ++id)
        Fill(cache.place(id, Fields), id);
    const TRecordBuffer shown = *cache.find(7);
    cache.clear();
    EXPECT_EQ(cache.size(), 0);
    EXPECT_EQ(cache.find(7), nullptr);
    for (qint64 id = 100; id < 140; ++id) {
        TRecordBuffer &record = cache.place(id, Fields + 1);
        ASSERT_EQ(record.values.size(), Fields + 1);
        for (int i = 0; i < Fields + 1; ++i)
            ASSERT_TRUE(record.values.isNull(i)) << id;
        record.values.set(0, id);
        record.values.set(1, QStringLiteral("later %1").arg(id));
    }
    EXPECT_EQ(shown.values.value(0), QVariant(qint64(7)));
    EXPECT_EQ(shown.values.value(1), QVariant(QStringLiteral("record 7")));
    // Placing a record again under its id empties it, keeping the copy made before.
    const TRecordBuffer before = *cache.find(120);
    TRecordBuffer &again = cache.place(120, Fields);
    EXPECT_TRUE(again.values.isNull(0));
    EXPECT_EQ(before.values.value(1), QVariant(QStringLiteral("later 120")));
}
