#include "db_fixture.h"

#include "platform/db/record_values.h"
#include "platform/db/sqlite_statement.h"

#include <sqlite3.h>

#include <functional>

// Record values are shared by their copies and their memory is reused for records read later:
// neither may change what a copy, or the record the cursor stands on, shows.

TEST(RecordValuesTest, CopiesAndReusedValuesKeepTheirOwnCells)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    {
        SqliteStatement row(db, "SELECT 7, 'a text longer than a cell holds', 2.5");
        ASSERT_TRUE(row.Step());
        const auto read = [&row](TRecordValues &values) {
            values.setStored(0, row, 0, TFieldType::ftInteger);
            values.setStored(1, row, 1, TFieldType::ftString);
            values.setStored(2, row, 2, TFieldType::ftFloat);
        };
        struct Case
        {
            const char *what;
            // What is done to the original after the copy was made.
            std::function<void(TRecordValues &)> change;
            // What the original then holds in its first three cells.
            QVariantList after;
        };
        const Case cases[] = {
            {"reused", [](TRecordValues &v) { v.reuse(4); }, {QVariant(), QVariant(), QVariant()}},
            {"set", [](TRecordValues &v) { v.set(0, 8); }, {8, "a text longer than a cell holds", 2.5}},
            {"cut and reused",
             [](TRecordValues &v) {
                 v.resize(1);
                 v.reuse(4);
             },
             {QVariant(), QVariant(), QVariant()}},
            {"read again",
             [&read](TRecordValues &v) { read(v); },
             {7, "a text longer than a cell holds", 2.5}},
        };
        for (const Case &c : cases) {
            TRecordValues original;
            original.resize(4);
            read(original);
            original.set(3, "set");
            const TRecordValues copy = original;
            EXPECT_FALSE(original.reusable()) << c.what;
            c.change(original);
            EXPECT_EQ(copy.value(0), QVariant(7)) << c.what;
            EXPECT_EQ(copy.value(1), QVariant("a text longer than a cell holds")) << c.what;
            EXPECT_EQ(copy.value(2), QVariant(2.5)) << c.what;
            EXPECT_EQ(copy.value(3), QVariant("set")) << c.what;
            for (int i = 0; i < c.after.size(); ++i)
                EXPECT_EQ(original.value(i), c.after.at(i)) << c.what << " cell " << i;
        }
        // Values that no copy shares are emptied whole for reuse, whichever cells were filled.
        TRecordValues values;
        values.resize(70);
        values.set(69, 1);
        read(values);
        values.reuse(70);
        for (int i = 0; i < 70; ++i)
            EXPECT_TRUE(values.isNull(i)) << i;
    }
    sqlite3_close(db);
}

// A cell read from the database and left alone is told equal to the same cell read again, without
// making its value; anything else is left to the values.
TEST(RecordValuesTest, CellsReadAlikeTellThemselvesEqual)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    {
        SqliteStatement row(db,
                            "SELECT 7, 'a text longer than a cell holds', 2.5, NULL, 'short', x'0102', 8");
        ASSERT_TRUE(row.Step());
        const TFieldType types[] = {TFieldType::ftInteger, TFieldType::ftString, TFieldType::ftFloat,
                                    TFieldType::ftInteger, TFieldType::ftString, TFieldType::ftBlob,
                                    TFieldType::ftSmallint};
        const auto read = [&](TRecordValues &values) {
            values.resize(7);
            for (int i = 0; i < 7; ++i)
                values.setStored(i, row, i, types[i]);
        };
        TRecordValues a;
        TRecordValues b;
        read(a);
        read(b);
        for (int i = 0; i < 7; ++i)
            EXPECT_TRUE(a.sameCell(i, b)) << i;
        const TRecordValues shared = a;
        EXPECT_TRUE(shared.sameCell(1, a));
        // Another value, or one set by hand, is not told equal from the cell.
        b.setStored(0, row, 6, TFieldType::ftInteger);
        b.set(1, QStringLiteral("a text longer than a cell holds"));
        b.setStored(4, row, 1, TFieldType::ftString);
        b.setStored(6, row, 6, TFieldType::ftInteger);
        for (int i : {0, 1, 4, 6})
            EXPECT_FALSE(a.sameCell(i, b)) << i;
        EXPECT_FALSE(a.sameCell(7, b)) << "out of range";
    }
    sqlite3_close(db);
}

// The record the cursor stands on keeps its values when the records read with it are dropped
// (a write of another table of the same database) and others are read in their place.
TEST_F(DbTest, CurrentRecordKeepsItsValuesWhenTheCacheIsReused)
{
    CreateAgvnes();
    auto writer = OpenTable("Agvnes");
    for (int day = 1; day <= 12; ++day)
        AddMatch(*writer, 1, day, 100 + day, 200 + day, QDate(2004, 9, day));
    struct Case
    {
        const char *what;
        int from;
        int to;
    };
    const Case cases[] = {
        {"the rows after it", 4, 12},
        {"every row", 0, 12},
        {"the rows before it", 0, 3},
    };
    int added = 0;
    for (const Case &c : cases) {
        auto agvnes = OpenTable("Agvnes", "MainInd");
        TField &home = agvnes->FieldByName("Ghpedoyxos");
        TField &date = agvnes->FieldByName("Date");
        for (agvnes->First(); agvnes->RecNo() < 4; agvnes->Next())
            EXPECT_GT(home.AsInteger(), 0);
        ASSERT_EQ(home.AsInteger(), 104) << c.what;
        AddMatch(*writer, 2, 1, 300 + added, 400 + added);
        ++added;
        for (int row = c.from; row < c.to; ++row)
            EXPECT_EQ(agvnes->ValueAt(row, home.Index()), QVariant(101 + row)) << c.what << " row " << row;
        EXPECT_EQ(home.AsInteger(), 104) << c.what;
        EXPECT_EQ(date.AsDateTime().date(), QDate(2004, 9, 4)) << c.what;
        agvnes->Next();
        EXPECT_EQ(home.AsInteger(), 105) << c.what;
    }
}
