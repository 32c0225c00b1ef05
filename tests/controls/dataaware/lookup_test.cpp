/*
 * Checks lookup fields on a TdqQuery over the items, in Id order. SetUp adds a Teams table of
 * three numbered teams and declares two calculated text fields. Each test sets field lines and
 * link lines before Open, which fills those fields from another table through lookup tables the
 * query opens and releases on Close. Column walks the whole query and collects one field's texts.
 */
#include "controls/dataaware/dq_query.h"
#include "controls/dataaware/dq_table.h"
#include "dataaware_fixture.h"
#include "platform/db/sqlite_statement.h"

#include <sqlite3.h>

namespace {

class LookupTest : public DataAwareTest
{
protected:
    void SetUp() override
    {
        DataAwareTest::SetUp();
        Db().CreateTable({"Teams",
                          {{"TeamNo", TFieldType::ftInteger, 0, false},
                           {"GrName", TFieldType::ftString, 30, false},
                           {"EnName", TFieldType::ftString, 30, false}},
                          {{"", "TeamNo", ixPrimary}}});
        TTable teams;
        teams.SetDatabase(&Db());
        teams.SetTableName("Teams");
        teams.Open();
        for (const auto &[number, greek, english] :
             {std::tuple{2, "Δύο", "Two"}, std::tuple{5, "Πέντε", "Five"}, std::tuple{7, "Επτά", "Seven"}}) {
            teams.Append();
            teams.FieldByName("TeamNo").SetAsInteger(number);
            teams.FieldByName("GrName").SetAsString(greek);
            teams.FieldByName("EnName").SetAsString(english);
            teams.Post();
        }
        query_.SetDatabase(&Db());
        query_.SQL().SetText("SELECT * FROM Items ORDER BY Id");
        // The lookups fill these fields; Items has no team column, so the links use Qty as the
        // team number.
        query_.AddField("GrTeam", TFieldKind::fkCalculated, TFieldType::ftString, 30);
        query_.AddField("EnTeam", TFieldKind::fkCalculated, TFieldType::ftString, 30);
    }

    QStringList Column(const QString &field)
    {
        QStringList texts;
        for (query_.First(); !query_.Eof(); query_.Next())
            texts.append(query_.FieldByName(field).AsString());
        return texts;
    }

    TdqQuery query_;
};

} // namespace

TEST_F(LookupTest, FieldsOfOneTableShareOneSearchPerRecord)
{
    // Teams.db and Teams name the same table, and link lines pair with field lines by position,
    // matching names regardless of case. So items with Qty 2, 5, 7 and 1 read Δύο, Πέντε, Επτά and
    // nothing, since no team has number 1.
    query_.SetLookupFields({"GrTeam;Tavrolin;Teams.db;GrName;;TeamNo;N", "EnTeam;Tavrolin;Teams;EnName;"});
    query_.SetLookupLinks({"Qty;TeamNo", "qty;teamno"});
    QStringList seenByHandler;
    query_.OnCalcFields = [&](TDataSet &data) {
        seenByHandler.append(data.FieldByName("EnTeam").AsString());
    };
    query_.Open();
    EXPECT_EQ(Column("GrTeam"), (QStringList{"Δύο", "Πέντε", "Επτά", ""}));
    EXPECT_EQ(Column("EnTeam"), (QStringList{"Two", "Five", "Seven", ""}));
    // The calculation handler sees the looked-up text already filled in.
    EXPECT_TRUE(seenByHandler.contains("Seven"));
    // Both fields share one read-only lookup table; its flags tell of the last search made, for
    // Qty 1, which found no team.
    ASSERT_EQ(query_.LookupTables().size(), 1u);
    TdqTable &teams = *query_.LookupTables().front();
    EXPECT_TRUE(teams.ReadOnly());
    EXPECT_TRUE(teams.LookupSearched);
    EXPECT_FALSE(teams.LookupFound);
    EXPECT_TRUE(messages_.Calls().isEmpty());
    query_.Close();
    EXPECT_TRUE(query_.LookupTables().empty());
}

TEST_F(LookupTest, TableWithoutIndexIsSearchedByLocate)
{
    Db().CreateTable({"Names",
                      {{"Code", TFieldType::ftString, 10, false}, {"Text", TFieldType::ftString, 20, false}},
                      {}});
    TTable names;
    names.SetDatabase(&Db());
    names.SetTableName("Names");
    names.Open();
    for (const auto &[code, text] : {std::pair{"c2", "second"}, std::pair{"C4", "fourth"}}) {
        names.Append();
        names.FieldByName("Code").SetAsString(code);
        names.FieldByName("Text").SetAsString(text);
        names.Post();
    }
    query_.SetLookupFields({"GrTeam;Tavrolin;Names;Text;"});
    query_.SetLookupLinks({"Code;Code"});
    query_.Open();
    // Names has no index, and its codes match the items' C2 and C4 regardless of case, so items 2
    // and 4 get texts while 1 and 3 stay empty.
    EXPECT_EQ(Column("GrTeam"), (QStringList{"", "second", "", "fourth"}));
}

TEST_F(LookupTest, MissingLinkFieldHidesTheFieldAndGoneFieldsArePruned)
{
    query_.SetLookupFields({"GrTeam;Tavrolin;Teams;GrName;", "Gone;Tavrolin;Teams;GrName;"});
    query_.SetLookupLinks({"Nope;TeamNo", "Qty;TeamNo"});
    query_.SetControlType({"Notes;RichEdit", "Gone;RichEdit"});
    query_.Open();
    // Nope is no field of Items, so GrTeam is hidden. Gone is not among the query's fields, so its
    // lookup line, the second link line paired with it, and its control type line are all removed.
    EXPECT_FALSE(query_.FieldByName("GrTeam").Visible());
    EXPECT_EQ(query_.LookupFields(), QStringList{"GrTeam;Tavrolin;Teams;GrName;"});
    EXPECT_EQ(query_.LookupLinks(), QStringList{"Nope;TeamNo"});
    EXPECT_EQ(query_.ControlType(), QStringList{"Notes;RichEdit"});
}

// A lookup record renamed after a walk shows its new text on the next walk, whether this program
// renamed it (then also on the record the cursor stays on) or another one did; the records of
// the query stay as they were read.
TEST_F(LookupTest, ARenamedLookupRecordShowsItsNewText)
{
    query_.SetLookupFields({"GrTeam;Tavrolin;Teams.db;GrName;;TeamNo;N", "EnTeam;Tavrolin;Teams;EnName;"});
    query_.SetLookupLinks({"Qty;TeamNo", "qty;teamno"});
    query_.Open();
    ASSERT_EQ(Column("GrTeam"), (QStringList{"Δύο", "Πέντε", "Επτά", ""}));

    TTable teams;
    teams.SetDatabase(&Db());
    teams.SetTableName("Teams");
    teams.Open();
    ASSERT_TRUE(teams.Locate("TeamNo", {5}));
    ASSERT_TRUE(teams.Edit());
    teams.FieldByName("GrName").SetAsString("Πέμπτη");
    ASSERT_TRUE(teams.Post());
    // An edit posted through another table of this program shows on the next walk of the query.
    EXPECT_EQ(Column("GrTeam"), (QStringList{"Δύο", "Πέμπτη", "Επτά", ""}));

    query_.First();
    ASSERT_EQ(query_.FieldByName("EnTeam").AsString(), "Two");
    ASSERT_TRUE(teams.Locate("TeamNo", {2}));
    ASSERT_TRUE(teams.Edit());
    teams.FieldByName("EnName").SetAsString("Deux");
    ASSERT_TRUE(teams.Post());
    // The record under the cursor shows the new text without moving.
    EXPECT_EQ(query_.FieldByName("EnTeam").AsString(), "Deux");

    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(Db().FileName().toUtf8().constData(), &other), SQLITE_OK);
    // A separate connection changes team 7 outside the library. The next walk shows both new texts
    // while team 5 keeps its English name, and no second lookup table is opened.
    ExecSql(other, "UPDATE Teams SET GrName = 'Εφτά', EnName = 'Sept' WHERE TeamNo = 7");
    sqlite3_close(other);
    EXPECT_EQ(Column("GrTeam"), (QStringList{"Δύο", "Πέμπτη", "Εφτά", ""}));
    EXPECT_EQ(Column("EnTeam"), (QStringList{"Deux", "Five", "Sept", ""}));
    EXPECT_EQ(query_.LookupTables().size(), 1u);
    EXPECT_TRUE(messages_.Calls().isEmpty());
}
