/*
 * Tests TdqTable over the fixture's Items table. It covers how a table name and a query replace
 * each other and how the query language is detected, and key search through dqLookupKeySearch,
 * which reports problems as messages rather than exceptions. It also covers choosing an index by
 * field names, picture masks checked before Post, and record filtering by handler and by dqFilter
 * expressions.
 */
#include "controls/dataaware/dq_table.h"
#include "dataaware_fixture.h"

namespace {

using DqTableTest = DqItemsTableTest;

} // namespace

TEST_F(DqTableTest, TableNameAndQueryClearEachOther)
{
    table_.SetQuery({"SELECT * FROM Items"});
    EXPECT_EQ(table_.TableName(), QString());
    table_.SetTableName("Items");
    EXPECT_TRUE(table_.Query().isEmpty());
    // A first line of "QUERY" in any case makes the text QBE; the block checks Id, so all four
    // records come back.
    for (const char *first : {"QUERY", "query", "Query"}) {
        table_.SetQuery({QString::fromLatin1(first), "Items.db | Id    |", "         | Check |"});
        table_.Open();
        EXPECT_EQ(table_.QueryLanguage(), "QBE");
        EXPECT_EQ(table_.RecordCount(), 4);
        table_.Close();
    }
    // Any other text is taken as SQL, and its lines are read together as one statement.
    table_.SetQuery({"Select Id From Items", "where Qty > 2"});
    table_.Open();
    EXPECT_EQ(table_.QueryLanguage(), "SQL");
    EXPECT_EQ(Ids(table_), (QList<int>{2, 3}));
}

TEST_F(DqTableTest, KeySearchWarnsInsteadOfRaising)
{
    table_.SetIndexName("NameInd");
    table_.Open();
    // The Latin spelling does not find the Greek name, and the miss returns false without adding a
    // message.
    EXPECT_TRUE(table_.dqLookupKeySearch({"olympiakos"}) == false);
    EXPECT_TRUE(table_.dqLookupKeySearch({"ολυμπιακος"}));
    EXPECT_EQ(table_.FieldByName("Id").AsInteger(), 3);
    EXPECT_TRUE(messages_.Calls().isEmpty());
    // Two values for a one-field index give false and a message, and the cursor stays on record 3
    // where the earlier search left it.
    EXPECT_FALSE(table_.dqLookupKeySearch({"x", "y"}));
    EXPECT_EQ(messages_.Last().text, "Table Items: FindKey has too many lookup values for index NameInd");
    EXPECT_EQ(table_.FieldByName("Id").AsInteger(), 3);

    Db().CreateTable({"Plain", {{"Name", TFieldType::ftString, 10, false}}, {}});
    TdqTable plain;
    plain.SetDatabase(&Db());
    plain.SetTableName("Plain");
    plain.Open();
    EXPECT_FALSE(plain.dqLookupKeySearch({"a"}));
    // A table with no index at all is reported through the same message channel.
    EXPECT_EQ(messages_.Last().text, "Table Plain: Table index not found");
}

TEST_F(DqTableTest, IndexChosenByFields)
{
    // Field names match without regard to case; "?" comes back when no index covers the field.
    EXPECT_EQ(table_.dqIndexForFields("name"), "NameInd");
    EXPECT_EQ(table_.dqIndexForFields("Code"), "CodeCs");
    EXPECT_EQ(table_.dqIndexForFields("Qty"), "?");
}

TEST_F(DqTableTest, MaskedFieldsAreCheckedBeforePost)
{
    // Each entry is tab-separated: field name, mask, then two flags. The lower-case "name" shows
    // that the field is found without regard to case.
    table_.SetPictureMasks({"Code\t&##\tT\tF", "name\t{x,ABC,Ολυμπιακός}\tT\tT"});
    QStringList invalid;
    // Called for each refused field before Post raises, so it runs exactly once here.
    table_.OnInvalidValue = [&](TDataSet &, TField &field) { invalid.append(field.FieldName()); };
    table_.Open();
    table_.Edit();
    table_.FieldByName("Code").SetAsString("a12");
    EXPECT_TRUE(table_.Post());

    table_.Edit();
    table_.FieldByName("Code").SetAsString("12a");
    try {
        table_.Post();
        ADD_FAILURE() << "posted";
    } catch (const EDatabaseError &error) {
        EXPECT_EQ(error.Message(), "Invalid characters. Field : Code");
    }
    EXPECT_EQ(invalid, QStringList{"Code"});
    // The refused record stays in edit state so that the value can be corrected and posted again.
    EXPECT_EQ(table_.State(), TDataSetState::dsEdit);
    // An empty value passes; so does any value of a read-only field.
    table_.FieldByName("Code").SetAsString("");
    EXPECT_TRUE(table_.Post());
    table_.Edit();
    table_.FieldByName("Code").SetAsString("bad");
    table_.FieldByName("Code").SetReadOnly(true);
    EXPECT_TRUE(table_.Post());
    // Without the check nothing is refused.
    table_.FieldByName("Code").SetReadOnly(false);
    table_.SetValidateWithMask(false);
    table_.Edit();
    table_.FieldByName("Name").SetAsString("other");
    EXPECT_TRUE(table_.Post());
    // A malformed mask rejects every value.
    table_.SetValidateWithMask(true);
    // The trailing ';' makes the mask malformed, so even "12" is refused.
    table_.SetPictureMasks({"Code\t##;\tT\tF"});
    table_.Edit();
    table_.FieldByName("Code").SetAsString("12");
    EXPECT_THROW(table_.Post(), EDatabaseError);
    table_.Cancel();
}

TEST_F(DqTableTest, RecordFilterOfTheTable)
{
    table_.Open();
    // While a handler filters, only records for which it sets accept are seen, and the table is no
    // longer sequenced.
    table_.SetOnFilter([](TdqTable &t, bool &accept) { accept = t.FieldByName("Amount").AsFloat() >= 100; });
    EXPECT_EQ(Ids(table_), (QList<int>{2, 3}));
    EXPECT_FALSE(table_.IsSequenced());
    // The dqFilter expression applies on top of the handler: only id 2 has Qty 5 and an Amount of
    // at least 100.
    table_.SetdqFilter({"Qty = 5"});
    EXPECT_EQ(Ids(table_), (QList<int>{2}));
    table_.SetOnFilter({});
    table_.SetdqFilter({});
    EXPECT_EQ(Ids(table_), (QList<int>{1, 2, 3, 4}));
    EXPECT_TRUE(table_.IsSequenced());
}
