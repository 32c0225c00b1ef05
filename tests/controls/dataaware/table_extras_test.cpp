#include "controls/dataaware/dq_common.h"
#include "controls/dataaware/dq_locate.h"
#include "controls/dataaware/dq_table.h"
#include "controls/dataaware/dq_table_pictures.h"
#include "dataaware_fixture.h"
#include "platform/db/db_errors.h"

using namespace tav::controls;

namespace {

using DqTableExtrasTest = DqItemsTableTest;

} // namespace

TEST_F(DqTableExtrasTest, KeySearchByRange)
{
    EXPECT_FALSE(table_.SyncSQLByRange());
    table_.SetSyncSQLByRange(true);
    table_.SetIndexName("NameInd");
    table_.Open();
    struct Case
    {
        bool inLookup;
        const char *key;
        bool found;
        int records; // in view after the search
        int id;      // of the current record when found
    };
    const Case cases[] = {
        // A lookup narrows the table to the key.
        {true, "x", true, 2, 2},
        {true, "abc", true, 1, 1},
        {true, "zzz", false, 0, 0},
        {true, "", false, 0, 0},
        // Any other search narrows it to the records up to the key, and finds the key in them.
        {false, "x", true, 3, 2},
        {false, "ABC", true, 1, 1},
        {false, "", false, 4, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        table_.InLookup = c.inLookup;
        EXPECT_EQ(table_.dqLookupKeySearch({QString::fromUtf8(c.key)}), c.found);
        EXPECT_EQ(table_.RecordCount(), c.records);
        if (c.found) {
            EXPECT_EQ(table_.FieldByName("Id").AsInteger(), c.id);
        }
    }
    // A lookup already on its record stays there without narrowing again.
    table_.InLookup = true;
    ASSERT_TRUE(table_.dqLookupKeySearch({"x"}));
    table_.Next();
    const int id = table_.FieldByName("Id").AsInteger();
    EXPECT_TRUE(table_.dqLookupKeySearch({"X"}));
    EXPECT_EQ(table_.FieldByName("Id").AsInteger(), id);
    EXPECT_TRUE(messages_.Calls().isEmpty());
}

// A search at the start of the texts takes the nearest key, narrowed or not: the table keeps
// every record in view, and a search that finds nothing leaves it on the record it started from.
TEST_F(DqTableExtrasTest, SearchAtTheStartTakesTheNearestKeyAndAFailedOneStays)
{
    EXPECT_EQ(table_.NarrowSearchUpperChar(), 255);
    table_.SetIndexName("NameInd");
    table_.Open();
    struct Case
    {
        const char *value;
        int id; // of the record found; 0: not found
    };
    const Case cases[] = {{"X", 2}, {"ολ", 3}, {"ab", 1}, {"zz", 0}, {"ω", 0}, {"ABCD", 0}};
    for (const bool narrow : {true, false}) {
        table_.SetNarrowSearch(narrow);
        table_.SetNarrowSearchUpperChar('0');
        for (const Case &c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.value).arg(narrow).toStdString());
            ASSERT_TRUE(table_.FindKey({"x"}));
            table_.Next();
            EXPECT_EQ(dqLocateValue(true, table_, "Name", false, dqMatchStart, QString::fromUtf8(c.value)),
                      c.id != 0);
            EXPECT_EQ(table_.FieldByName("Id").AsInteger(), c.id != 0 ? c.id : 4);
            EXPECT_EQ(table_.RecordCount(), 4);
        }
    }
    EXPECT_TRUE(messages_.Calls().isEmpty());
}

TEST_F(DqTableExtrasTest, PicturesKeptInTheDatabaseAreCheckedBeforePost)
{
    EXPECT_EQ(table_.dqTablePictureOf("Code"), QString());
    dqStoreTablePicture(Db(), "items", "code", "&##");
    EXPECT_EQ(table_.dqTablePictureOf("CODE"), "&##");
    EXPECT_EQ(dqReadTablePictures(Db(), "Items"), QStringList{"CODE\t&##"});
    table_.Open();
    bool flagA = false;
    bool flagB = false;
    QString mask;
    dqPictureMaskOf(table_, "Code", true, flagB, flagA, mask);
    EXPECT_EQ(mask, "&##");

    table_.Edit();
    table_.FieldByName("Code").SetAsString("12a");
    try {
        table_.Post();
        ADD_FAILURE() << "posted";
    } catch (const EDatabaseError &error) {
        EXPECT_EQ(error.Message(), "Invalid characters. Field : Code");
    }
    table_.FieldByName("Code").SetAsString("a12");
    EXPECT_TRUE(table_.Post());

    table_.SetReadTablePictures(false);
    EXPECT_EQ(table_.dqTablePictureOf("Code"), QString());
    table_.SetReadTablePictures(true);
    table_.Close();
    dqStoreTablePicture(Db(), "Items", "Code", "");
    EXPECT_EQ(table_.dqTablePictureOf("Code"), QString());

    EXPECT_THROW(dqStoreTablePicture(Db(), "Items", "Colour", "##"), EDatabaseError);
    EXPECT_THROW(dqStoreTablePicture(Db(), "Missing", "Code", "##"), EDatabaseError);
    EXPECT_THROW(dqStoreTablePicture(Db(), "Items", "Code", "[##"), EDatabaseError);
    EXPECT_TRUE(dqReadTablePictures(Db(), "Items").isEmpty());
}

TEST_F(DqTableExtrasTest, ExpressionFilterReadsABcdConstantAtTheFieldsDecimals)
{
    Db().CreateTable(
        {"Stakes", {{"Id", TFieldType::ftInteger, 0, false}, {"Amount", TFieldType::ftBCD, 2, false}}, {}});
    TdqTable stakes;
    stakes.SetDatabase(&Db());
    stakes.SetTableName("Stakes");
    stakes.Open();
    int id = 0;
    for (const char *amount : {"12,34", "12,36", "0,3"}) {
        stakes.Append();
        stakes.FieldByName("Id").SetAsInteger(++id);
        stakes.FieldByName("Amount").SetAsString(amount);
        stakes.Post();
    }
    struct Case
    {
        const char *filter;
        QList<int> ids;
    };
    // The constant is the value the field would store: 12,345 is 12,34 (half to even).
    const Case cases[] = {
        {"Amount = 12,345", {1}}, {"Amount > 12,345", {2}}, {"Amount = 0,30000000000000004", {3}}};
    for (const Case &c : cases) {
        stakes.SetdqFilter({c.filter});
        EXPECT_EQ(Ids(stakes), c.ids) << c.filter;
    }
    EXPECT_TRUE(dqLocateValue(true, stakes, "Amount", false, dqMatchExact, "0,3"));
    EXPECT_EQ(stakes.FieldByName("Id").AsInteger(), 3);
}
