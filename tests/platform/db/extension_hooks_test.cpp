/*
 * Tests the extension points of datasets over a four-season Periodos table filled in SetUp. These
 * are virtual Do methods that run alongside the assignable handlers, Abort inside BeforePost, a
 * record filter and an expression condition that hold apart from Filtered, index definitions and
 * folding, and ScanFieldValues. Most tests run once with a TTable and once with a TQuery through
 * one TDataSet reference, so both kinds must behave alike.
 */
#include "db_fixture.h"

#include "platform/db/query.h"

namespace {

// A table whose virtual events note their place among the handlers, and whose record filter
// and hook after a read are counted.
class HookedTable : public TTable
{
public:
    // Names of the events in the order they ran; tests clear it between steps to look at one step
    // at a time.
    QStringList log;
    int reads = 0;

protected:
    // The base call comes first, so the AfterOpen handler it runs is logged before this override.
    void DoAfterOpen() override
    {
        TTable::DoAfterOpen();
        log.append("DoAfterOpen");
    }
    void DoBeforePost() override
    {
        TTable::DoBeforePost();
        log.append("DoBeforePost");
    }
    void DoOnCalcFields() override
    {
        // Here the entry is logged before the base call, so it precedes the OnCalcFields handler
        // the base runs.
        log.append("DoOnCalcFields");
        TTable::DoOnCalcFields();
    }
    // Counts each report of records read; Open gives at least one.
    void RecordsRead() override { ++reads; }
};

class ExtensionHooksTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        CreatePeriodos();
        TTable fill;
        fill.SetDatabase(&Db());
        fill.SetTableName("Periodos");
        fill.Open();
        for (const char *season : {"2001", "2002", "2003", "2004"}) {
            fill.Append();
            fill.FieldByName("Periodos").SetAsString(season);
            fill.Post();
        }
    }

    // Walks from First to Eof collecting Periodos values, moving the cursor as it goes.
    static QStringList Seasons(TDataSet &data)
    {
        QStringList seasons;
        for (data.First(); !data.Eof(); data.Next())
            seasons.append(data.FieldByName("Periodos").AsString());
        return seasons;
    }
};

} // namespace

TEST_F(ExtensionHooksTest, VirtualEventsWrapTheHandlers)
{
    HookedTable table;
    table.SetDatabase(&Db());
    table.SetTableName("Periodos");
    table.AddField("Label", TFieldKind::fkCalculated);
    table.AfterOpen = [&](TDataSet &) { table.log.append("AfterOpen"); };
    table.BeforePost = [&](TDataSet &) { table.log.append("BeforePost"); };
    table.OnCalcFields = [&](TDataSet &) { table.log.append("OnCalcFields"); };
    table.Open();
    // Other events may be logged before AfterOpen, so only the tail from it on is compared.
    EXPECT_EQ(table.log.mid(table.log.indexOf("AfterOpen")), (QStringList{"AfterOpen", "DoAfterOpen"}));
    EXPECT_GE(table.reads, 1);
    // Calculated values are worked out when read.
    table.log.clear();
    table.FieldByName("Label").Value();
    EXPECT_EQ(table.log, (QStringList{"DoOnCalcFields", "OnCalcFields"}));

    table.log.clear();
    table.Edit();
    table.FieldByName("Periodos").SetAsString("2000");
    // Cleared after Edit and the field change so only what Post logs is compared.
    table.log.clear();
    ASSERT_TRUE(table.Post());
    EXPECT_EQ(table.log.mid(0, 2), (QStringList{"BeforePost", "DoBeforePost"}));
}

TEST_F(ExtensionHooksTest, AbortInBeforePostStopsThePost)
{
    HookedTable table;
    table.SetDatabase(&Db());
    table.SetTableName("Periodos");
    // Abort raises out of the base DoBeforePost before the override logs, so Post returns false
    // and the dataset stays in edit.
    table.BeforePost = [](TDataSet &) { Abort(); };
    table.Open();
    table.Edit();
    table.FieldByName("Periodos").SetAsString("1999");
    EXPECT_FALSE(table.Post());
    EXPECT_EQ(table.State(), TDataSetState::dsEdit);
    EXPECT_FALSE(table.log.contains("DoBeforePost"));
}

TEST_F(ExtensionHooksTest, RecordFilterAppliesApartFromFiltered)
{
    for (bool query : {false, true}) {
        SCOPED_TRACE(query ? "query" : "table");
        TTable table;
        TQuery sql;
        TDataSet &data = query ? static_cast<TDataSet &>(sql) : table;
        table.SetTableName("Periodos");
        sql.SQL().SetText("SELECT * FROM Periodos ORDER BY Periodos");
        data.SetDatabase(&Db());
        // The record filter drops 2002 and OnFilterRecord drops 2003; only the record filter holds
        // while Filtered is off.
        data.SetRecordFilter([](TDataSet &d) { return d.FieldByName("Periodos").AsString() != "2002"; });
        data.SetOnFilterRecord(
            [](TDataSet &d, bool &accept) { accept = d.FieldByName("Periodos").AsString() != "2003"; });
        data.Open();
        // Filtered is off: only the record filter holds.
        EXPECT_EQ(Seasons(data), (QStringList{"2001", "2003", "2004"}));
        data.SetFiltered(true);
        EXPECT_EQ(Seasons(data), (QStringList{"2001", "2004"}));
        data.SetFiltered(false);
        // Clearing the record filter takes effect after Refresh.
        data.SetRecordFilter({});
        data.Refresh();
        EXPECT_EQ(Seasons(data), (QStringList{"2001", "2002", "2003", "2004"}));
    }
}

TEST_F(ExtensionHooksTest, ExpressionConditionJoinsTheFilterText)
{
    for (bool query : {false, true}) {
        SCOPED_TRACE(query ? "query" : "table");
        TTable table;
        TQuery sql;
        TDataSet &data = query ? static_cast<TDataSet &>(sql) : table;
        table.SetTableName("Periodos");
        sql.SQL().SetText("SELECT * FROM Periodos ORDER BY Periodos");
        data.SetDatabase(&Db());
        // The SQL condition with its bound value is ANDed with the filter text once Filtered is
        // on; removing it and refreshing brings 2001 back while the text filter still holds.
        data.SetExpressionCondition(CompiledFilter{"\"Periodos\" > ?", {QString("2001")}});
        data.Open();
        EXPECT_EQ(Seasons(data), (QStringList{"2002", "2003", "2004"}));
        data.SetFilter("Periodos < '2004'");
        data.SetFiltered(true);
        EXPECT_EQ(Seasons(data), (QStringList{"2002", "2003"}));
        data.SetExpressionCondition(std::nullopt);
        data.Refresh();
        EXPECT_EQ(Seasons(data), (QStringList{"2001", "2002", "2003"}));
    }
}

TEST_F(ExtensionHooksTest, IndexDefinitionsAndFoldingAreRead)
{
    TTable table;
    table.SetDatabase(&Db());
    table.SetTableName("Periodos");
    table.UpdateIndexDefs();
    ASSERT_EQ(table.IndexDefs().size(), 2);
    table.Open();
    EXPECT_FALSE(table.IndexFolded());
    EXPECT_TRUE(table.IsSequenced());
    table.SetIndexName("IDX_Periodos");
    EXPECT_TRUE(table.IndexFolded());
}

TEST_F(ExtensionHooksTest, ScanOffersOneFieldInViewOrderWithoutMoving)
{
    for (bool query : {false, true}) {
        SCOPED_TRACE(query ? "query" : "table");
        TTable table;
        TQuery sql;
        TDataSet &data = query ? static_cast<TDataSet &>(sql) : table;
        table.SetTableName("Periodos");
        table.SetIndexName("IDX_Periodos");
        sql.SQL().SetText("SELECT * FROM Periodos ORDER BY Periodos DESC");
        data.SetDatabase(&Db());
        data.SetFilter("Periodos <> '2003'");
        data.SetFiltered(true);
        data.Open();
        int scrolls = 0;
        data.AfterScroll = [&](TDataSet &) { ++scrolls; };
        QStringList seen;
        auto collect = [&](const QVariant &value) {
            seen.append(value.toString());
            return false;
        };
        // The first argument is the starting position and the second the field. With 2003 filtered
        // out, the view order is 2004, 2002, 2001. Starting at 1 skips 2004, so 2001 is found at
        // position 2 and 2004 is not found at all (-1).
        EXPECT_EQ(data.ScanFieldValues(0, 0, collect), -1);
        EXPECT_EQ(seen, (QStringList{"2004", "2002", "2001"}));
        EXPECT_EQ(
            data.ScanFieldValues(1, 0, [](const QVariant &value) { return value.toString() == "2001"; }), 2);
        EXPECT_EQ(
            data.ScanFieldValues(1, 0, [](const QVariant &value) { return value.toString() == "2004"; }), -1);
        // Scanning leaves the cursor on the first record and fires no AfterScroll.
        EXPECT_EQ(data.RecNo(), 1);
        EXPECT_EQ(scrolls, 0);
    }
}
