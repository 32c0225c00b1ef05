// A table reads its records a few at a time: loops that delete records, or post them out of the
// view, as they walk reach every stored record, not only those read before the first change.

#include "db_fixture.h"

#include "platform/db/sqlite_statement.h"

#include <functional>

namespace {

// More than the first read of a view and than any read ahead of a walk.
constexpr int RowCount = 1500;

struct TRemovalLoop
{
    const char *name;
    // Filter text of the table; empty for none.
    const char *filter;
    std::function<void(TTable &)> run;
    // Afterwards: the records stored, and the sum of the ids of those never posted.
    int stored;
    qint64 unchangedIdSum;
};

void PrintTo(const TRemovalLoop &loop, std::ostream *out)
{
    *out << loop.name;
}

qint64 SumTo(int last)
{
    return qint64(last) * (last + 1) / 2;
}

const TRemovalLoop kLoops[] = {
    {"DeleteFromTheFirstUntilEof", "",
     [](TTable &table) {
         table.First();
         while (!table.Eof())
             ASSERT_TRUE(table.Delete());
     },
     0, 0},
    {"DeleteWhileNotEmpty", "",
     [](TTable &table) {
         while (!table.IsEmpty())
             ASSERT_TRUE(table.Delete());
     },
     0, 0},
    {"DeleteFromTheLastWhileNotEmpty", "",
     [](TTable &table) {
         table.Last();
         while (!table.IsEmpty())
             ASSERT_TRUE(table.Delete());
     },
     0, 0},
    {"DeleteEveryOddIdOnTheWay", "",
     [](TTable &table) {
         table.First();
         while (!table.Eof()) {
             if (table.FieldByName("Id").AsInteger() % 2 == 1)
                 ASSERT_TRUE(table.Delete());
             else
                 table.Next();
         }
     },
     RowCount / 2, 2 * SumTo(RowCount / 2)},
    {"DeleteEveryRecordOfAFilter", "Id > 100",
     [](TTable &table) {
         table.First();
         while (!table.Eof())
             ASSERT_TRUE(table.Delete());
         EXPECT_TRUE(table.IsEmpty());
     },
     100, SumTo(100)},
    // Each post takes the record out of the filter, as a delete takes it out of the table.
    {"PostEveryRecordOutOfAFilter", "Value = 0",
     [](TTable &table) {
         table.First();
         while (!table.Eof()) {
             ASSERT_TRUE(table.Edit());
             table.FieldByName("Value").SetValue(1);
             ASSERT_TRUE(table.Post());
         }
         EXPECT_TRUE(table.IsEmpty());
     },
     RowCount, 0},
};

class RemovalLoopTest : public DbTest, public testing::WithParamInterface<TRemovalLoop>
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Db().CreateTable(
            {"Numbers",
             {{"Id", TFieldType::ftInteger, 0, false}, {"Value", TFieldType::ftInteger, 0, false}},
             {{"", "Id", ixPrimary}}});
        ExecSql(Db().Handle(),
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                               "WHERE i < %1) INSERT INTO Numbers (Id, Value) SELECT i, 0 FROM n")
                    .arg(RowCount));
    }

    qint64 Stored(const char *sql)
    {
        SqliteStatement statement(Db().Handle(), QString::fromUtf8(sql));
        return statement.Step() ? statement.Int64(0) : -1;
    }
};

} // namespace

TEST_P(RemovalLoopTest, ReachesEveryStoredRecord)
{
    auto table = std::make_unique<TTable>();
    table->SetDatabase(&Db());
    table->SetTableName("Numbers");
    if (*GetParam().filter) {
        table->SetFilter(QString::fromUtf8(GetParam().filter));
        table->SetFiltered(true);
    }
    table->Open();
    GetParam().run(*table);
    EXPECT_EQ(Stored("SELECT count(*) FROM Numbers"), GetParam().stored);
    EXPECT_EQ(Stored("SELECT coalesce(sum(Id), 0) FROM Numbers WHERE Value = 0"), GetParam().unchangedIdSum);
    EXPECT_TRUE(table->Eof());
}

INSTANTIATE_TEST_SUITE_P(Loops, RemovalLoopTest, testing::ValuesIn(kLoops),
                         [](const testing::TestParamInfo<TRemovalLoop> &info) { return info.param.name; });
