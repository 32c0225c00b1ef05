// A view whose size was asked for (a grid's row count) knows its count before its ids: the ids
// and records are read where the cursor or a grid reaches them, from its start or from its end.

#include "db_fixture.h"

#include "platform/db/greek_collation.h"
#include "platform/db/sqlite_statement.h"

#include <sqlite3.h>

#include <random>

namespace {

constexpr int TeamCount = 10000;

// A table that counts the ids it reads, from the start of its view and from its end.
class IdCountingTable : public TTable
{
public:
    int idsRead = 0;

protected:
    QVector<qint64> QueryView(int offset, int limit, TRecordCache *records, bool &complete) override
    {
        const QVector<qint64> ids = TTable::QueryView(offset, limit, records, complete);
        idsRead += int(ids.size());
        return ids;
    }

    std::optional<QVector<qint64>> QueryViewFromEnd(int fromEnd, int limit, TRecordCache *records) override
    {
        const std::optional<QVector<qint64>> ids = TTable::QueryViewFromEnd(fromEnd, limit, records);
        idsRead += ids ? int(ids->size()) : 0;
        return ids;
    }
};

class CountedViewTest : public DbTest
{
protected:
    // Teams whose names repeat, differ only in case and accents, or are empty, on an index that
    // sorts them descending without case: the order of equal names is the order of their rows.
    void SetUp() override
    {
        DbTest::SetUp();
        Db().CreateTable(
            {"Teams",
             {{"No", TFieldType::ftInteger, 0, false},
              {"Name", TFieldType::ftString, 20, false},
              {"Group", TFieldType::ftSmallint, 0, false}},
             {{"NameInd", "Name", ixDescending | ixCaseInsensitive}, {"GroupInd", "Group;No", 0}}});
        ExecSql(Db().Handle(),
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                               "WHERE i < %1) INSERT INTO Teams (No, Name, \"Group\") "
                               "SELECT i, CASE i % 7 WHEN 0 THEN NULL WHEN 1 THEN 'Άρης' "
                               "WHEN 2 THEN 'ΑΡΗΣ' WHEN 3 THEN 'άρης' ELSE 'Ομάδα ' || (i % 50) "
                               "END, i % 3 FROM n")
                    .arg(TeamCount));
    }

    // The numbers of the teams in the order of the view, read whole by a walk.
    QVariantList NumbersInOrder(const QString &index)
    {
        auto whole = OpenTable("Teams", index);
        return Column(*whole, "No");
    }

    std::unique_ptr<IdCountingTable> OpenCounted(const QString &index)
    {
        auto table = std::make_unique<IdCountingTable>();
        table->SetDatabase(&Db());
        table->SetTableName("Teams");
        table->SetIndexName(index);
        table->Open();
        return table;
    }

    static QVariant NoAt(TDataSet &data, int row)
    {
        return data.ValueAt(row, data.FieldByName("No").Index());
    }
};

TEST_F(CountedViewTest, EveryRowReadFromEitherEndOrTheMiddleIsTheRecordOfThatPlace)
{
    const QVariantList expected = NumbersInOrder("NameInd");
    ASSERT_EQ(expected.size(), TeamCount);

    // A grid's first screen, its last screen, and a walk back from the end.
    auto grid = OpenCounted("NameInd");
    EXPECT_EQ(grid->RecordCount(), TeamCount);
    for (int row = 0; row < 30; ++row)
        EXPECT_EQ(NoAt(*grid, row), expected.at(row)) << row;
    grid->Last();
    EXPECT_EQ(grid->RecNo(), TeamCount);
    EXPECT_EQ(grid->FieldByName("No").Value(), expected.last());
    for (int row = TeamCount - 1; row >= TeamCount - 30; --row)
        EXPECT_EQ(NoAt(*grid, row), expected.at(row)) << row;
    for (int step = 1; step <= 600; ++step) {
        grid->Prior();
        ASSERT_EQ(grid->FieldByName("No").Value(), expected.at(TeamCount - 1 - step)) << step;
    }
    // Each read of a walk takes more than the last, but none reads the whole view.
    EXPECT_LT(grid->idsRead, TeamCount / 2);
    EXPECT_EQ(grid->RecordCount(), TeamCount);

    // Rows reached in any order: near the ends, across the parts read, and far into the middle.
    auto jumps = OpenCounted("NameInd");
    EXPECT_EQ(jumps->RecordCount(), TeamCount);
    std::mt19937 random(51);
    for (int i = 0; i < 200; ++i) {
        const int row = int(random() % TeamCount);
        ASSERT_EQ(NoAt(*jumps, row), expected.at(row)) << row;
    }
    EXPECT_EQ(jumps->RecordCount(), TeamCount);

    // Moves by a distance, and to a record number, that land where nothing was read yet.
    auto moves = OpenCounted("NameInd");
    EXPECT_EQ(moves->RecordCount(), TeamCount);
    EXPECT_EQ(moves->MoveBy(40), 40);
    EXPECT_EQ(moves->FieldByName("No").Value(), expected.at(40));
    moves->SetRecNo(TeamCount - 100);
    EXPECT_EQ(moves->FieldByName("No").Value(), expected.at(TeamCount - 101));
    EXPECT_EQ(moves->MoveBy(-150), -150);
    EXPECT_EQ(moves->FieldByName("No").Value(), expected.at(TeamCount - 251));
    EXPECT_EQ(moves->MoveBy(TeamCount), 250);
    EXPECT_TRUE(moves->Eof());
    EXPECT_EQ(moves->FieldByName("No").Value(), expected.last());
    moves->SetRecNo(TeamCount / 2);
    EXPECT_EQ(moves->FieldByName("No").Value(), expected.at(TeamCount / 2 - 1));
    EXPECT_EQ(Column(*moves, "No"), expected);
}

TEST_F(CountedViewTest, ARangeIsCountedAndReadFromItsEnd)
{
    auto groups = OpenCounted("GroupInd");
    groups->SetRange({1}, {1});
    const QVariantList expected = Column(*groups, "No");
    ASSERT_EQ(expected.size(), TeamCount / 3 + 1);
    groups->SetRange({1}, {1});
    EXPECT_EQ(groups->RecordCount(), expected.size());
    groups->Last();
    EXPECT_EQ(groups->FieldByName("No").Value(), expected.last());
    EXPECT_EQ(NoAt(*groups, int(expected.size()) - 40), expected.at(expected.size() - 40));
    EXPECT_EQ(NoAt(*groups, 1), expected.at(1));
}

TEST_F(CountedViewTest, AViewChangedElsewhereAfterItWasCountedIsReadAgainWhole)
{
    auto teams = OpenCounted("GroupInd");
    EXPECT_EQ(teams->RecordCount(), TeamCount);
    // Another program takes the first team of the view away and adds one at its end: places
    // read from the end would now be one off.
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(Db().FileName().toUtf8().constData(), &other), SQLITE_OK);
    RegisterGreekCollation(other);
    ExecSql(other, "DELETE FROM Teams WHERE No = 3");
    ExecSql(other, "INSERT INTO Teams (No, Name, \"Group\") VALUES (20000, 'Νέα', 2)");
    sqlite3_close(other);
    teams->Last();
    EXPECT_EQ(teams->FieldByName("No").AsInteger(), 20000);
    EXPECT_EQ(teams->RecNo(), TeamCount);
    EXPECT_EQ(NoAt(*teams, 0), QVariant(6));
    EXPECT_EQ(NoAt(*teams, 1), QVariant(9));
    EXPECT_EQ(NoAt(*teams, TeamCount - 2), QVariant(9998));

    // This program's own write through another dataset.
    auto counted = OpenCounted("GroupInd");
    EXPECT_EQ(counted->RecordCount(), TeamCount);
    auto writer = OpenTable("Teams", "GroupInd");
    ASSERT_TRUE(writer->Locate("No", {9998}));
    ASSERT_TRUE(writer->Delete());
    EXPECT_EQ(NoAt(*counted, TeamCount - 2), QVariant(20000));
    EXPECT_EQ(counted->RecordCount(), TeamCount - 1);
}

TEST_F(CountedViewTest, EditsDeletesAndAppendsInACountedViewKeepEveryRecordInItsPlace)
{
    auto teams = OpenCounted("GroupInd");
    EXPECT_EQ(teams->RecordCount(), TeamCount);
    teams->Last();
    ASSERT_EQ(teams->FieldByName("No").AsInteger(), 9998);
    ASSERT_TRUE(teams->Delete());
    EXPECT_EQ(teams->RecordCount(), TeamCount - 1);
    EXPECT_EQ(teams->RecNo(), TeamCount - 1);
    EXPECT_EQ(teams->FieldByName("No").AsInteger(), 9995);
    EXPECT_EQ(NoAt(*teams, TeamCount - 3), QVariant(9992));
    // The last team moves to the front of the view.
    ASSERT_TRUE(teams->Edit());
    teams->FieldByName("No").SetAsInteger(-1);
    teams->FieldByName("Group").SetAsInteger(0);
    ASSERT_TRUE(teams->Post());
    EXPECT_EQ(teams->RecNo(), 1);
    EXPECT_EQ(teams->RecordCount(), TeamCount - 1);
    ASSERT_TRUE(teams->Append());
    teams->FieldByName("No").SetAsInteger(30000);
    teams->FieldByName("Group").SetAsInteger(2);
    ASSERT_TRUE(teams->Post());
    EXPECT_EQ(teams->RecNo(), TeamCount);
    EXPECT_EQ(NoAt(*teams, 0), QVariant(-1));
    EXPECT_EQ(NoAt(*teams, TeamCount - 2), QVariant(9992));

    const QVariantList stored = NumbersInOrder("GroupInd");
    EXPECT_EQ(Column(*teams, "No"), stored);
    EXPECT_EQ(stored.size(), TeamCount);
}

} // namespace
