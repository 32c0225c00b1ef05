#include "db_fixture.h"

#include "platform/db/sqlite_statement.h"
#include "support/counting_table.h"

#include <QScopeGuard>

#include <sqlite3.h>

#include <functional>

namespace {

// Runs statements through a connection of its own, as another program does.
void WriteAsAnotherProgram(const QString &file, const QString &sql)
{
    sqlite3 *other = nullptr;
    const auto close = qScopeGuard([&other] { sqlite3_close(other); });
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ExecSql(other, sql);
}

QVariantList StoredGoals(TDatabase &db)
{
    SqliteStatement goals(db.Handle(), "SELECT TelGGoals, TelFGoals FROM Agvnes WHERE Agvnistikh = 1");
    EXPECT_TRUE(goals.Step());
    return {goals.Value(0), goals.Value(1)};
}

} // namespace

// The edits of a table over one stored match.
class OneMatchTest : public DbTest
{
protected:
    // Stores the match and points the table at it, closed.
    void OneMatch(TTable &agvnes)
    {
        CreateAgvnes();
        ExecSql(Db().Handle(), "INSERT INTO Agvnes (DiorgNo, Agvnistikh, Ghpedoyxos, Filojenoymenh, Omilos) "
                               "VALUES (1, 1, 1, 2, 0)");
        agvnes.SetDatabase(&Db());
        agvnes.SetTableName("Agvnes");
    }
};

// Editing the record just posted starts from it as stored now: whatever anyone wrote since shows
// in the edit and stays beside what is typed then; it is read again only when something was written.
TEST_F(DbTest, EditAfterPostStartsFromWhatAnyWriterStoredSince)
{
    CreateAgvnes();
    Db().Connection().Execute("CREATE TABLE Notes (Line TEXT)");
    ExecSql(Db().Handle(), "INSERT INTO Agvnes (DiorgNo, Agvnistikh, Ghpedoyxos, Filojenoymenh, Omilos) "
                           "VALUES (1, 1, 1, 2, 0), (1, 2, 3, 4, 0)");
    const QString file = Db().FileName();
    TDatabase *db = &Db();
    struct Case
    {
        const char *meanwhile;
        std::function<void(TTable &)> write;
        QVariant homeGoals;
        QVariant awayGoals;
        bool readAgain;
    };
    const QList<Case> cases = {
        {"nothing", [](TTable &) {}, 1, QVariant(), false},
        {"an edit of this dataset cancelled",
         [](TTable &agvnes) {
             ASSERT_TRUE(agvnes.Edit());
             agvnes.FieldByName("TelGGoals").SetAsInteger(4);
             agvnes.Cancel();
         },
         1, QVariant(), false},
        {"another program changes the record",
         [file](TTable &) {
             WriteAsAnotherProgram(file, "UPDATE Agvnes SET TelFGoals = 2 WHERE Agvnistikh = 1");
         },
         1, 2, true},
        {"another program changes the record and empties the log",
         [file](TTable &) {
             WriteAsAnotherProgram(file, "UPDATE Agvnes SET TelFGoals = 7 WHERE Agvnistikh = 1; "
                                         "PRAGMA wal_checkpoint(TRUNCATE)");
         },
         1, 7, true},
        {"another program writes another table",
         [file](TTable &) { WriteAsAnotherProgram(file, "INSERT INTO Notes VALUES ('2004')"); }, 1,
         QVariant(), true},
        {"another dataset of this program changes the record",
         [db](TTable &) {
             TTable other;
             other.SetDatabase(db);
             other.SetTableName("Agvnes");
             other.SetIndexName("MainInd");
             other.Open();
             ASSERT_TRUE(other.Edit());
             other.FieldByName("TelFGoals").SetAsInteger(3);
             ASSERT_TRUE(other.Post());
         },
         1, 3, true},
        {"this program changes the record by SQL",
         [db](TTable &) { db->Connection().Execute("UPDATE Agvnes SET TelGGoals = 5 WHERE Agvnistikh = 1"); },
         5, QVariant(), true},
    };
    for (const Case &c : cases) {
        ExecSql(Db().Handle(), "UPDATE Agvnes SET TelGGoals = NULL, TelFGoals = NULL");
        CountingTable agvnes;
        agvnes.SetDatabase(&Db());
        agvnes.SetTableName("Agvnes");
        agvnes.SetIndexName("MainInd");
        agvnes.Open();
        ASSERT_TRUE(agvnes.Edit());
        agvnes.FieldByName("TelGGoals").SetAsInteger(1);
        ASSERT_TRUE(agvnes.Post());
        c.write(agvnes);
        const int fetched = agvnes.fetched;
        ASSERT_TRUE(agvnes.Edit()) << c.meanwhile;
        EXPECT_EQ(agvnes.FieldByName("TelGGoals").Value(), c.homeGoals) << c.meanwhile;
        EXPECT_EQ(agvnes.FieldByName("TelFGoals").Value(), c.awayGoals) << c.meanwhile;
        EXPECT_EQ(agvnes.fetched > fetched, c.readAgain) << c.meanwhile;
        agvnes.FieldByName("TelGGoals").SetAsInteger(6);
        ASSERT_TRUE(agvnes.Post());
        EXPECT_EQ(StoredGoals(Db()), QVariantList({6, c.awayGoals})) << c.meanwhile;
        EXPECT_EQ(agvnes.FieldByName("TelGGoals").Value(), QVariant(6)) << c.meanwhile;
    }
}

// A post inside a transaction of the program is read back before that transaction ends, and
// the program may yet undo it: the next edit reads the record again.
TEST_F(OneMatchTest, EditAfterPostInsideAnUndoneTransactionReadsTheRecordAgain)
{
    CountingTable agvnes;
    OneMatch(agvnes);
    agvnes.Open();
    ExecSql(Db().Handle(), "BEGIN");
    ASSERT_TRUE(agvnes.Edit());
    agvnes.FieldByName("TelGGoals").SetAsInteger(1);
    ASSERT_TRUE(agvnes.Post());
    ExecSql(Db().Handle(), "ROLLBACK");
    WriteAsAnotherProgram(Db().FileName(), "UPDATE Agvnes SET TelFGoals = 2");
    const int fetched = agvnes.fetched;
    ASSERT_TRUE(agvnes.Edit());
    EXPECT_GT(agvnes.fetched, fetched);
    EXPECT_EQ(agvnes.FieldByName("TelGGoals").Value(), QVariant());
    EXPECT_EQ(agvnes.FieldByName("TelFGoals").Value(), QVariant(2));
}

// An edited record takes its place in the order of the view, as a view read afresh shows it, and
// stays the current record: whether its key keeps it where it was, moves it, or ties it with a
// neighbour's; in views read whole and in views read only in part.
TEST_F(DbTest, EditedRecordTakesItsPlaceInTheOrderOfTheView)
{
    CreateAgvnes();
    struct Case
    {
        int records;
        int position;
        int matchday;
    };
    const Case cases[] = {{6, 0, 1},     {6, 2, 3},     {6, 5, 6},     {6, 2, 0},      {6, 2, 9}, {6, 4, 2},
                          {6, 0, 4},     {6, 1, 5},     {6, 5, 1},     {6, 2, 4},      {6, 3, 3}, {600, 0, 1},
                          {600, 0, 700}, {600, 0, 300}, {600, 599, 0}, {600, 599, 600}};
    for (const Case &c : cases) {
        const QString context = QStringLiteral("%1 records, position %2, matchday %3")
                                    .arg(c.records)
                                    .arg(c.position)
                                    .arg(c.matchday);
        ExecSql(Db().Handle(), "DELETE FROM Agvnes");
        ExecSql(Db().Handle(),
                QStringLiteral(
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                    "INSERT INTO Agvnes (DiorgNo, Agvnistikh, Ghpedoyxos, Filojenoymenh, Omilos, Date) "
                    "SELECT 1, i, i, i + 1, 0, '2004-09-01' FROM n")
                    .arg(c.records));
        auto agvnes = OpenTable("Agvnes", "MainInd");
        agvnes->SetRecNo(c.position + 1);
        const QVariant home = agvnes->FieldByName("Ghpedoyxos").Value();
        ASSERT_TRUE(agvnes->Edit());
        agvnes->FieldByName("Agvnistikh").SetAsInteger(c.matchday);
        ASSERT_TRUE(agvnes->Post());
        EXPECT_EQ(agvnes->FieldByName("Ghpedoyxos").Value(), home) << context.toStdString();
        const int recNo = agvnes->RecNo();
        auto afresh = OpenTable("Agvnes", "MainInd");
        const QVariantList order = Column(*afresh, "Ghpedoyxos");
        EXPECT_EQ(recNo, order.indexOf(home) + 1) << context.toStdString();
        EXPECT_EQ(Column(*agvnes, "Ghpedoyxos"), order) << context.toStdString();
    }
}

// Records appended one after another through one table each take one place in the order of the
// view, as a view read afresh shows them, and each post leaves the cursor on the record posted:
// whether they come in the order of the index, against it, or scattered over it.
TEST_F(DbTest, AppendedRecordsEachTakeOnePlaceInTheOrderOfTheView)
{
    CreateAgvnes();
    constexpr int Records = 300;
    struct Case
    {
        const char *order;
        std::function<int(int)> matchday;
    };
    const Case cases[] = {
        {"in order", [](int i) { return i; }},
        {"against it", [](int i) { return Records - i; }},
        {"scattered", [](int i) { return (i * 37) % Records; }},
    };
    for (const Case &c : cases) {
        ExecSql(Db().Handle(), "DELETE FROM Agvnes");
        auto agvnes = OpenTable("Agvnes", "MainInd");
        for (int i = 0; i < Records; ++i) {
            AddMatch(*agvnes, 1, c.matchday(i), i, i + 1);
            ASSERT_EQ(agvnes->FieldByName("Ghpedoyxos").AsInteger(), i) << c.order;
        }
        auto afresh = OpenTable("Agvnes", "MainInd");
        const QVariantList order = Column(*afresh, "Ghpedoyxos");
        ASSERT_EQ(order.size(), Records) << c.order;
        EXPECT_EQ(agvnes->RecordCount(), Records) << c.order;
        EXPECT_EQ(Column(*agvnes, "Ghpedoyxos"), order) << c.order;
    }
}

// A record appended after another program deleted the last stored row may get that row's id:
// it shows once, in its place, and the deleted record no more.
TEST_F(DbTest, AppendedRecordTakingTheIdOfARowDeletedElsewhereShowsOnce)
{
    // Row ids of a table without an autoincrement field are given again once the last is deleted.
    Db().CreateTable({"Seasons", {{"Year", TFieldType::ftInteger, 0, false}}, {{"", "Year", ixPrimary}}});
    auto seasons = OpenTable("Seasons");
    for (int year : {2001, 2002, 2003})
        AppendRecord(*seasons, {{"Year", year}});
    WriteAsAnotherProgram(Db().FileName(), "DELETE FROM Seasons WHERE Year = 2003");
    AppendRecord(*seasons, {{"Year", 2000}});
    EXPECT_EQ(seasons->FieldByName("Year").AsInteger(), 2000);
    EXPECT_EQ(seasons->RecNo(), 1);
    EXPECT_EQ(Column(*seasons, "Year"), QVariantList({2000, 2001, 2002}));
}

// An edit starts with the calculated fields worked out afresh, also when the record it starts
// from needs no second reading.
TEST_F(OneMatchTest, EditAfterPostWorksOutTheCalculatedFieldsAfresh)
{
    CountingTable agvnes;
    OneMatch(agvnes);
    agvnes.AddField("Score", TFieldKind::fkCalculated, TFieldType::ftString, 20);
    QString mark = "*";
    agvnes.OnCalcFields = [&mark](TDataSet &data) {
        data.FieldByName("Score").SetAsString(data.FieldByName("TelGGoals").AsString() + mark);
    };
    agvnes.Open();
    ASSERT_TRUE(agvnes.Edit());
    agvnes.FieldByName("TelGGoals").SetAsInteger(2);
    ASSERT_TRUE(agvnes.Post());
    EXPECT_EQ(agvnes.FieldByName("Score").AsString(), QString("2*"));
    mark = "!";
    const int fetched = agvnes.fetched;
    ASSERT_TRUE(agvnes.Edit());
    EXPECT_EQ(agvnes.fetched, fetched);
    EXPECT_EQ(agvnes.FieldByName("Score").AsString(), QString("2!"));
    agvnes.Cancel();
    EXPECT_EQ(agvnes.FieldByName("Score").AsString(), QString("2!"));
}
