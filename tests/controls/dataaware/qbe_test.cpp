/*
 * Tests TdqTable when it is given a query-by-example text instead of a table name. QbeText builds
 * the lines of one Items table block: a Query line, an ANSWER line, a header of fields and rows of
 * cells, then EndQuery. Opening the table runs the query into an answer table that exists only
 * while the table is open; Close drops it and clears TableName. A text the engine cannot run makes
 * Open raise EDatabaseError with a message naming the part at fault, and leaves the table closed.
 */
#include "controls/dataaware/dq_table.h"
#include "dataaware_fixture.h"
#include "platform/db/db_errors.h"
#include "platform/db/schema.h"

namespace {

// Queries by example in place of a table name.
class QbeTest : public DataAwareTest
{
protected:
    void SetUp() override
    {
        DataAwareTest::SetUp();
        table_.SetDatabase(&Db());
    }

    // The QBE text of one table block of the Items table: a header of the given fields, then
    // the given rows of cells.
    static QStringList QbeText(const QStringList &fields, const QList<QStringList> &rows)
    {
        // The header begins with "Items.db | ", which is nine characters before the bar, and each
        // row begins with nine spaces, so the cells stand under their field names.
        QStringList lines{"Query", "ANSWER: :PRIV:ANSWER.DB", "", "Items.db | " + fields.join(" | ") + " |"};
        for (const QStringList &row : rows)
            lines.append("         | " + row.join(" | ") + " |");
        // A blank line ends the table block before EndQuery closes the query.
        lines.append("");
        lines.append("EndQuery");
        return lines;
    }

    QStringList Column(const QString &field)
    {
        QStringList values;
        // Reads every record from the first one and leaves the cursor at Eof.
        for (table_.First(); !table_.Eof(); table_.Next())
            values.append(table_.FieldByName(field).AsString());
        return values;
    }

    TdqTable table_;
};

} // namespace

TEST_F(QbeTest, ConditionsOfACellOfARowAndOfRows)
{
    struct Case
    {
        const char *name;
        QStringList fields;
        QList<QStringList> rows;
        QList<int> ids;
    };
    // Commas join a cell's conditions with "and", and separate rows are alternatives. A row with
    // no conditions lets every record in. "CheckDescending > 1" on Qty both filters and orders, so
    // ids 3, 2, 1 come out by falling Qty.
    const Case cases[] = {
        {"comparison", {"Id", "Amount"}, {{"Check", ">= 100"}}, {2, 3}},
        {"a cell's conditions all hold", {"Id", "Amount"}, {{"Check", ">= 60, < 180"}}, {2, 4}},
        {"rows are alternatives",
         {"Id", "Name", "Amount"},
         {{"Check", "ABC", ""}, {"Check", "", "> 190"}},
         {1, 3}},
        {"a row without conditions takes every record",
         {"Id", "Amount"},
         {{"Check", ">= 100"}, {"", ""}},
         {1, 2, 3, 4}},
        {"not", {"Id", "Name"}, {{"Check", "not x"}}, {1, 3}},
        {"pattern without case and accents", {"Id", "Name"}, {{"Check", "ολυμπιακ.."}}, {3}},
        {"one-character pattern", {"Id", "Code"}, {{"Check", "C@"}}, {1, 2, 3, 4}},
        {"quoted text is taken as written", {"Id", "Name"}, {{"Check", "\"ολυμπιακ..\""}}, {}},
        {"date-time read as the user types it", {"Id", "Stamp"}, {{"Check", "< 01/01/2006"}}, {1, 2}},
        {"blank", {"Id", "Notes"}, {{"Check", "blank"}}, {1, 2, 3, 4}},
        {"not blank", {"Id", "Notes"}, {{"Check", "not blank"}}, {}},
        {"sorted downwards", {"Qty", "Id"}, {{"CheckDescending > 1", "Check"}}, {3, 2, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        table_.SetQuery(QbeText(c.fields, c.rows));
        table_.Open();
        EXPECT_EQ(Ids(table_), c.ids);
        table_.Close();
    }
}

TEST_F(QbeTest, CheckGivesDistinctSortedRecordsCheckPlusEveryRecord)
{
    table_.SetQuery(QbeText({"Name"}, {{"Check"}}));
    table_.Open();
    // Check drops the duplicate "x" and sorts, while CheckPlus further down keeps all four values
    // in record order.
    EXPECT_EQ(Column("Name"), (QStringList{"ABC", "x", "Ολυμπιακός"}));
    EXPECT_EQ(table_.FieldCount(), 1);
    // The answer holds only the checked field and cannot be edited.
    EXPECT_FALSE(table_.CanModify());
    const QString answer = table_.TableName();
    EXPECT_TRUE(Db().TableExists(answer));
    table_.Close();
    // The answer lives while the table is open.
    EXPECT_FALSE(Db().TableExists(answer));
    EXPECT_EQ(table_.TableName(), QString());

    table_.SetQuery(QbeText({"Name"}, {{"CheckPlus"}}));
    table_.Open();
    EXPECT_EQ(Column("Name"), (QStringList{"ABC", "x", "Ολυμπιακός", "x"}));
}

TEST_F(QbeTest, ASecondHeaderOfTheTableAddsFieldsToTheSameRows)
{
    // A second block of the same table without a new ANSWER line adds its conditions to the same
    // row: Name x and Qty above 1 together leave only id 2.
    table_.SetQuery({"QUERY", "Items | Id    | Name |", "      | Check | x    |", "", "Items | Qty  |",
                     "      | > 1  |", "EndQuery"});
    table_.Open();
    EXPECT_EQ(Ids(table_), (QList<int>{2}));
}

TEST_F(QbeTest, WhatTheEngineCannotRunIsRefusedWithAMessage)
{
    struct Case
    {
        QStringList text;
        const char *named;
    };
    // Each case expects a word of the message. The cases cover an example element, calc, or, a
    // constant that is not a number, an unknown field, a row with no Check, a SORT line, a query
    // over two tables and a table that does not exist.
    const Case cases[] = {
        {QbeText({"Id", "Name"}, {{"Check", "_join1"}}), "_join1"},
        {QbeText({"Id", "Qty"}, {{"Check", "calc _q * 2"}}), "calc"},
        {QbeText({"Id", "Name"}, {{"Check", "ABC or x"}}), "or"},
        {QbeText({"Id", "Amount"}, {{"Check", "> lots"}}), "lots"},
        {QbeText({"Id", "Colour"}, {{"Check", ""}}), "Colour"},
        {QbeText({"Id"}, {{""}}), "Check"},
        {{"Query", "SORT: Items.db -> Name", "Items.db | Id |", " | Check |"}, "SORT"},
        {{"Query", "Items.db | Id |", " | Check |", "Other.db | Id |", " | Check |"}, "πίνακες"},
        {{"Query", "Missing.db | Id |", " | Check |"}, "Missing"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.named);
        table_.SetQuery(c.text);
        try {
            table_.Open();
            ADD_FAILURE() << "opened";
        } catch (const EDatabaseError &error) {
            // Every refusal starts with the same fixed prefix, followed by the part that was
            // refused.
            EXPECT_TRUE(error.Message().startsWith("Το ερώτημα QBE δεν μπορεί να εκτελεστεί"))
                << error.what();
            EXPECT_TRUE(error.Message().contains(QString::fromUtf8(c.named))) << error.what();
        }
        // A refused query must leave the table closed.
        EXPECT_FALSE(table_.Active());
    }
    // No answer is left behind by a query that failed.
    for (const QString &name : TableNames(Db().Handle()))
        EXPECT_FALSE(name.startsWith("dqAnswer")) << name.toStdString();
}
