#include "db_fixture.h"

#include "platform/db/db_errors.h"
#include "platform/db/query.h"
#include "platform/db/schema.h"

// Fixed-point decimal fields: values rounded to the field's decimals, half to even on the
// decimal digits, read back as exactly that decimal, compared as numbers.
class BcdFieldTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Db().CreateTable({"Stakes",
                          {{"Id", TFieldType::ftInteger, 0, false},
                           {"Amount", TFieldType::ftBCD, 2, false},
                           {"Units", TFieldType::ftBCD, 0, false}},
                          {{"", "Id", ixPrimary}}});
    }

    // Writes the value through the field and returns the text read back after reopening.
    QString StoredText(int id, const QVariant &value)
    {
        {
            auto table = OpenTable("Stakes");
            table->Append();
            table->FieldByName("Id").SetAsInteger(id);
            table->FieldByName("Amount").SetValue(value);
            table->Post();
        }
        auto table = OpenTable("Stakes");
        EXPECT_TRUE(table->Locate("Id", {id}));
        return table->FieldByName("Amount").AsString();
    }
};

TEST_F(BcdFieldTest, DefinitionKeepsKindAndDecimals)
{
    const TTableDef def = ReadTableDef(Db().Handle(), "Stakes");
    EXPECT_EQ(def.Fields.at(1).DataType, TFieldType::ftBCD);
    EXPECT_EQ(def.Fields.at(1).Size, 2);
    EXPECT_EQ(def.Fields.at(2).DataType, TFieldType::ftBCD);
    EXPECT_EQ(def.Fields.at(2).Size, 0);
    EXPECT_THROW(Db().CreateTable({"Wide", {{"Rate", TFieldType::ftBCD, 16, false}}, {}}), EDatabaseError);
}

TEST_F(BcdFieldTest, ValuesRoundToTheDecimalsHalfToEvenAndReadBackExactly)
{
    struct Case
    {
        QVariant written;
        const char *read;
    };
    const Case cases[] = {
        {QStringLiteral("12,345"), "12,34"}, // half: the even neighbour
        {QStringLiteral("12.355"), "12,36"}, // half: the even neighbour, upwards
        {QStringLiteral("2,675"), "2,68"},   // the decimal as written, not its binary value
        {QVariant(2.675), "2,68"},           // a number: its shortest decimal form
        {QVariant(0.1 + 0.2), "0,3"},        // the sum's binary noise goes
        {QStringLiteral("-1,005"), "-1"},    // halves of negatives to even as well
        {QStringLiteral("-0,004"), "0"},     // no negative zero
        {QStringLiteral("9,999"), "10"},     // the carry runs into the integer part
        {QStringLiteral("1234567890123,45"), "1234567890123,45"}, // fifteen digits in all
        {QVariant(7), "7"},
    };
    int id = 0;
    for (const Case &c : cases)
        EXPECT_EQ(StoredText(++id, c.written), QString::fromUtf8(c.read))
            << c.written.toString().toStdString();
}

TEST_F(BcdFieldTest, ValuesBeyondFifteenDigitsOrNotNumbersAreRefused)
{
    auto table = OpenTable("Stakes");
    table->Append();
    TField &amount = table->FieldByName("Amount");
    EXPECT_THROW(amount.SetAsString("12345678901234,5"), EDatabaseError);
    EXPECT_THROW(amount.SetAsString("δώδεκα"), EDatabaseError);
    EXPECT_THROW(table->FieldByName("Units").SetAsFloat(1e15), EDatabaseError);
    table->FieldByName("Units").SetAsFloat(999999999999999.4);
    EXPECT_EQ(table->FieldByName("Units").AsString(), "999999999999999");
    EXPECT_TRUE(amount.IsNull());
}

TEST_F(BcdFieldTest, FiltersAndQueriesCompareTheValuesAsNumbers)
{
    const double amounts[] = {0.1 + 0.2, 12.34, 12.355, 100, 9.5};
    {
        auto table = OpenTable("Stakes");
        int id = 0;
        for (double amount : amounts) {
            table->Append();
            table->FieldByName("Id").SetAsInteger(++id);
            table->FieldByName("Amount").SetAsFloat(amount);
            table->Post();
        }
    }
    auto table = OpenTable("Stakes");
    struct Case
    {
        const char *filter;
        QList<int> ids;
    };
    const Case cases[] = {
        {"Amount = 0.3", {1}},      // a float field would hold 0.30000000000000004
        {"Amount > 12.34", {3, 4}}, // 12.36 and 100, compared as numbers, not texts
        {"Amount >= 9.5 and Amount < 100", {2, 3, 5}},
    };
    for (const Case &c : cases) {
        table->SetFilter(c.filter);
        table->SetFiltered(true);
        QList<int> ids;
        for (table->First(); !table->Eof(); table->Next())
            ids.append(table->FieldByName("Id").AsInteger());
        EXPECT_EQ(ids, c.ids) << c.filter;
    }

    TQuery query;
    query.SetDatabase(&Db());
    query.SQL().Add(
        "SELECT Id, Amount, Amount * 2 AS Twice FROM Stakes WHERE Amount >= :Least ORDER BY Amount");
    query.ParamByName("Least").SetAsFloat(12.36);
    query.Open();
    EXPECT_EQ(query.FieldByName("Amount").DataType(), TFieldType::ftBCD);
    EXPECT_EQ(query.FieldByName("Amount").Size(), 2);
    EXPECT_EQ(query.FieldByName("Id").AsInteger(), 3);
    EXPECT_EQ(query.FieldByName("Twice").AsFloat(), 24.72);
    query.Next();
    EXPECT_EQ(query.FieldByName("Amount").AsString(), "100");
    EXPECT_EQ(query.RecordCount(), 2);
}
