/*
 * Exports summary page rows into two outside SQLite databases reached through aliases.
 * ExportStatAllAcs fills a match table and a table of page values. ExportStatAllSql fills coupon,
 * title, match and value tables. SetUp points both aliases at files under the test folder, and
 * CreateAcs or CreateSql makes the tables. Each test exports, often twice, then reads the tables
 * back through Rows. The tests check that a second export updates rather than duplicates, that a
 * failure writes nothing and that the work grows in step with the rows.
 */
#include "couponstats/stat_all_export.h"

#include "couponstats/stat_all.h"
#include "platform/core/message_recorder.h"
#include "platform/db/alias_store.h"
#include "support/qstring_printer.h"
#include "support/test_database.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace tav::couponstats;

namespace {

const QString kCoupon = "1234_20040305_20040308.kup";

// A summary row: code, competition, date, time, teams, odds, sign, score and the page values.
QStringList Row(const QString &code, const QString &sign, const QStringList &values,
                const QStringList &odds = {"1,85", "3,10", "4,00"})
{
    // Cells 0 and 11 to 13 stay empty, and an empty sign leaves the score in cell 14 empty too.
    // The page values follow from kStatAllFirstPageColumn, one per title passed with them.
    QStringList row(kStatAllFirstPageColumn);
    row[1] = code;
    row[2] = "ΑΓΓ";
    row[3] = "06/03/2004";
    row[4] = "17:30";
    row[5] = "Λιντς";
    row[6] = "Φούλαμ";
    row[7] = odds.value(0);
    row[8] = odds.value(1);
    row[9] = odds.value(2);
    row[10] = sign;
    row[14] = sign.isEmpty() ? "" : "1-1";
    return row + values;
}

// The two outside databases as their own tools make them: SQLite files with their tables.
class StatAllExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString folder = CurrentTestFolders().Root() + "/outside/";
        // Both aliases name files that need not exist yet; the failure test checks that an export
        // finding no tables does not create them.
        AliasStore().Add({"ODBC1", "SQLITE", AliasParamEntry("DATABASE NAME", folder + "acs.sqlite")});
        AliasStore().Add({"Tavrolin_EA", "SQLITE", AliasParamEntry("DATABASE NAME", folder + "ea.sqlite")});
        acs.SetAliasName("ODBC1");
        sql.SetAliasName("Tavrolin_EA");
    }

    void CreateAcs()
    {
        acs.Connection().Execute(
            "CREATE TABLE TLBFILTR (id INTEGER PRIMARY KEY AUTOINCREMENT, arkup INTEGER, code INTEGER, "
            "dior VARCHAR(10), dete DATETIME, vra DATETIME, gip VARCHAR(40), fil VARCHAR(40), ap1 FLOAT, "
            "apx FLOAT, ap2 FLOAT, sim INTEGER, scor VARCHAR(10));"
            "CREATE TABLE TLBFILTERDITALE (id INTEGER, param VARCHAR(10), value INTEGER)");
    }

    void CreateSql()
    {
        // TlbParamid starts with titles at ids 4 and 7, so SqlTwice can show where a new title's
        // id starts.
        sql.Connection().Execute(
            "CREATE TABLE TlbKup (KupId INTEGER PRIMARY KEY AUTOINCREMENT, ArKup VARCHAR(10));"
            "CREATE TABLE TlbParamid (PRMID INTEGER, PRMNAME VARCHAR(10));"
            "CREATE TABLE TlbAgones (AGID INTEGER PRIMARY KEY AUTOINCREMENT, kupId INTEGER, agcode INTEGER, "
            "agdior VARCHAR(10), agdate DATETIME, agtime DATETIME, aggip VARCHAR(40), agfil VARCHAR(40), "
            "AGAPO1 FLOAT, AGAPOX FLOAT, AGAPO2 FLOAT, agsim VARCHAR(2), agscor VARCHAR(10));"
            "CREATE TABLE TlbParam (AGID INTEGER, PRMNAMEID INTEGER, PRMVALUE INTEGER);"
            "INSERT INTO TlbParamid VALUES (4, 'B2'), (7, 'ΦA')");
    }

    MessageRecorder messages;
    TDatabase acs;
    TDatabase sql;
};

TEST_F(StatAllExportTest, AcsTwiceLeavesOneRowPerMatchAndPageValue)
{
    CreateAcs();
    const QStringList titles = {"B2", "ΠA"};
    ASSERT_TRUE(ExportStatAllAcs(kCoupon, titles, {Row("1", "1", {"3", "4"}), Row("2", "X", {"1", "2"})}));
    // The second export gives match 1 sign X, only the X odds and no ΠA value, and gives match 2
    // no sign.
    TPageRows second = {Row("1", "X", {"5", ""}, {"", "3,10", ""}), Row("2", "", {"-1", "-2"})};
    // Match 2 also loses its competition, which the export then treats as a different match.
    second[1][2] = "";
    ASSERT_TRUE(ExportStatAllAcs(kCoupon, titles, second));

    EXPECT_EQ(messages.Count(), 0);
    // Match 1 keeps id 1 and takes the new values: its empty odds become 1.0 and sign X is stored
    // as 0. Match 2 without a competition becomes row 3, with null competition, sign and score,
    // beside row 2. The coupon number 1234 comes from the file name before the first underscore.
    EXPECT_EQ(
        Rows(acs, "SELECT id, arkup, code, dior, dete, vra, gip, ap1, apx, ap2, sim, scor FROM TLBFILTR "
                  "ORDER BY id"),
        (QList<QVariantList>{{1, 1234, 1, "ΑΓΓ", "2004-03-06", "17:30:00", "Λιντς", 1.0, 3.1, 1.0, 0, "1-1"},
                             {2, 1234, 2, "ΑΓΓ", "2004-03-06", "17:30:00", "Λιντς", 1.85, 3.1, 4.0, 0, "1-1"},
                             {3, 1234, 2, {}, "2004-03-06", "17:30:00", "Λιντς", 1.85, 3.1, 4.0, {}, {}}}));
    // An empty page value leaves the stored one: match 1's ΠA stays 4 while B2 becomes 5.
    EXPECT_EQ(Rows(acs, "SELECT id, param, value FROM TLBFILTERDITALE ORDER BY id, param"),
              (QList<QVariantList>{
                  {1, "B2", 5}, {1, "ΠA", 4}, {2, "B2", 1}, {2, "ΠA", 2}, {3, "B2", -1}, {3, "ΠA", -2}}));
}

TEST_F(StatAllExportTest, SqlTwiceLeavesOneRowPerMatchAndNumbersNewTitles)
{
    CreateSql();
    const QStringList titles = {"ΦA", "DT3"};
    ASSERT_TRUE(ExportStatAllSql(kCoupon, titles,
                                 {Row("1", "X", {"3", "4"}, {"", "", ""}), Row("2", "", {"1", "2"})}));
    ASSERT_TRUE(
        ExportStatAllSql(kCoupon, titles + QStringList{"sg2"},
                         {Row("1", "X", {"", "6", "8"}, {"", "", ""}), Row("2", "2", {"1", "2", ""})}));

    EXPECT_EQ(messages.Count(), 0);
    // Both exports share one coupon row, whose number is kept as text.
    EXPECT_EQ(Rows(sql, "SELECT KupId, ArKup FROM TlbKup"), (QList<QVariantList>{{1, "1234"}}));
    // The new titles DT3 and sg2 take 8 and 9, after the highest stored id 7.
    EXPECT_EQ(Rows(sql, "SELECT PRMID, PRMNAME FROM TlbParamid ORDER BY PRMID"),
              (QList<QVariantList>{{4, "B2"}, {7, "ΦA"}, {8, "DT3"}, {9, "sg2"}}));
    // Empty odds are stored as 1.0 here too, and the sign is kept as text.
    EXPECT_EQ(Rows(sql, "SELECT AGID, kupId, agcode, agdior, agdate, agtime, AGAPO1, AGAPOX, agsim, agscor "
                        "FROM TlbAgones ORDER BY AGID"),
              (QList<QVariantList>{{1, 1, 1, "ΑΓΓ", "2004-03-06", "17:30:00", 1.0, 1.0, "X", "1-1"},
                                   {2, 1, 2, "ΑΓΓ", "2004-03-06", "17:30:00", 1.85, 3.1, "2", "1-1"}}));
    // Unlike the ACS export, an empty value is stored as null, so match 1's ΦA loses the 3 of the
    // first export.
    EXPECT_EQ(Rows(sql, "SELECT AGID, PRMNAMEID, PRMVALUE FROM TlbParam ORDER BY AGID, PRMNAMEID"),
              (QList<QVariantList>{{1, 7, {}}, {1, 8, 6}, {1, 9, 8}, {2, 7, 1}, {2, 8, 2}, {2, 9, {}}}));
}

TEST_F(StatAllExportTest, AFailureStoresNothingAndNamesWhatIsMissing)
{
    struct Case
    {
        bool acs;
        const char *coupon;
        bool create;
        QString badCell;
        const char *said;
    };
    // The cases are: no tables; a coupon name with no number before the underscore; an empty
    // coupon name, whose message names the alias; and a page value that is no whole number, coming
    // after a valid first row. Each must give exactly one message naming the cause. Without tables
    // the database file must stay uncreated; with them, no row may remain.
    const Case cases[] = {
        {true, "1234_x.kup", false, "", "acs.sqlite"}, {false, "1234_x.kup", false, "", "ea.sqlite"},
        {true, "coupon.kup", true, "", "coupon.kup"},  {false, "", true, "", "Tavrolin_EA"},
        {true, "1234_x.kup", true, "2,5", "2,5"},      {false, "1234_x.kup", true, "a", "a"},
    };
    for (const Case &c : cases) {
        messages.Clear();
        // Tables made by an earlier case are kept, so each set is created once, by the first case
        // that needs it.
        if (c.create && c.acs && !acs.TableExists("TLBFILTR"))
            CreateAcs();
        if (c.create && !c.acs && !sql.TableExists("TlbKup"))
            CreateSql();
        const TPageRows rows = {Row("1", "1", {"3"}), Row("2", "1", {c.badCell})};
        const bool stored =
            c.acs ? ExportStatAllAcs(c.coupon, {"B2"}, rows) : ExportStatAllSql(c.coupon, {"B2"}, rows);

        EXPECT_FALSE(stored) << c.said;
        ASSERT_EQ(messages.Count(), 1) << c.said;
        EXPECT_TRUE(messages.Last().text.contains(QString::fromUtf8(c.said)))
            << messages.Last().text.toStdString();
        if (!c.create) {
            EXPECT_FALSE(QFileInfo::exists(CurrentTestFolders().Root() + "/outside/" +
                                           (c.acs ? "acs" : "ea") + ".sqlite"));
        } else {
            EXPECT_TRUE(c.acs ? Rows(acs, "SELECT * FROM TLBFILTR").isEmpty()
                              : Rows(sql, "SELECT * FROM TlbKup").isEmpty());
        }
    }
}

TEST_F(StatAllExportTest, AMissingTableOrAliasIsNamed)
{
    sql.Connection().Execute("CREATE TABLE TlbKup (KupId INTEGER PRIMARY KEY, ArKup VARCHAR(10))");
    // The SQL database has only TlbKup, and the message must name TlbParamid; after that, the
    // removed alias must be named.
    EXPECT_FALSE(ExportStatAllSql(kCoupon, {}, {Row("1", "1", {})}));
    AliasStore().Delete("ODBC1");
    EXPECT_FALSE(ExportStatAllAcs(kCoupon, {}, {Row("1", "1", {})}));
    ASSERT_EQ(messages.Count(), 2);
    EXPECT_TRUE(messages.Calls()[0].text.contains("TlbParamid")) << messages.Calls()[0].text.toStdString();
    EXPECT_TRUE(messages.Calls()[1].text.contains("ODBC1")) << messages.Calls()[1].text.toStdString();
}

TEST_F(StatAllExportTest, TitlesAndKeysAreBoundAsValues)
{
    CreateAcs();
    CreateSql();
    // A title holding quotes and a coupon number holding SQL words land in the cells unchanged.
    // This shows they are passed as values, not as statement text.
    const QStringList titles = {"x' OR '1'='1"};
    ASSERT_TRUE(ExportStatAllAcs(kCoupon, titles, {Row("1", "1", {"3"})}));
    ASSERT_TRUE(ExportStatAllSql("12 OR 1=1_x.kup", titles, {Row("1", "1", {"3"})}));
    EXPECT_EQ(Rows(acs, "SELECT param FROM TLBFILTERDITALE"), (QList<QVariantList>{{"x' OR '1'='1"}}));
    EXPECT_EQ(Rows(sql, "SELECT ArKup FROM TlbKup"), (QList<QVariantList>{{"12 OR 1=1"}}));
}

// The key of each table gets an index, made in the export's transaction, unless an index of the
// database's own already begins with the key's fields; nothing else of the schema changes.
TEST_F(StatAllExportTest, AKeyWithoutAnIndexGetsOneAndAnOwnIndexIsKept)
{
    CreateAcs();
    // own_key begins with the fields of TLBFILTR's key, so no index is added to that table.
    acs.Connection().Execute("CREATE INDEX own_key ON TLBFILTR (code, dior, arkup, vra)");
    CreateSql();
    ASSERT_TRUE(ExportStatAllAcs(kCoupon, {"B2"}, {Row("1", "1", {"3"})}));
    ASSERT_TRUE(ExportStatAllSql(kCoupon, {"B2"}, {Row("1", "1", {"3"})}));
    // sql IS NOT NULL drops SQLite's automatic indexes for primary keys and unique constraints,
    // leaving only created ones.
    const QString indexes =
        "SELECT tbl_name, name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
        "ORDER BY tbl_name, name";
    EXPECT_EQ(Rows(acs, indexes), (QList<QVariantList>{{"TLBFILTERDITALE", "TLBFILTERDITALE_tavrolin_key"},
                                                       {"TLBFILTR", "own_key"}}));
    EXPECT_EQ(Rows(sql, indexes), (QList<QVariantList>{{"TlbAgones", "TlbAgones_tavrolin_key"},
                                                       {"TlbKup", "TlbKup_tavrolin_key"},
                                                       {"TlbParam", "TlbParam_tavrolin_key"},
                                                       {"TlbParamid", "TlbParamid_tavrolin_key"}}));
}

// Counts the virtual machine steps of every statement the connection runs: reading a whole table
// costs a step or more a row, a look-up through an index a few.
class StepCounter
{
public:
    // SQLITE_TRACE_PROFILE calls Count each time a statement finishes.
    explicit StepCounter(sqlite3 *db) : db_(db) { sqlite3_trace_v2(db_, SQLITE_TRACE_PROFILE, &Count, this); }
    // Removes the trace so a destroyed counter is never called back; copies are deleted because
    // each would remove the one trace.
    ~StepCounter() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    StepCounter(const StepCounter &) = delete;
    StepCounter &operator=(const StepCounter &) = delete;

    qint64 Steps() const { return steps_; }

private:
    static int Count(unsigned, void *self, void *statement, void *)
    {
        // The reset flag 1 zeroes the statement's count as it is read, so a prepared statement run
        // again adds only its new steps.
        static_cast<StepCounter *>(self)->steps_ +=
            sqlite3_stmt_status(static_cast<sqlite3_stmt *>(statement), SQLITE_STMTSTATUS_VM_STEP, 1);
        return 0;
    }

    sqlite3 *db_;
    qint64 steps_ = 0;
};

// An export reads the outside tables in proportion to the rows it writes: twice the matches, a
// first export and a second one over it, cost about twice the steps, not four times.
TEST_F(StatAllExportTest, ExportsReadInProportionToTheRowsTheyWrite)
{
    const QStringList titles = {"B2", "ΠA", "ΦA"};
    const auto rowsOf = [](int count) {
        TPageRows rows;
        for (int code = 1; code <= count; ++code)
            rows.append(Row(QString::number(code), "1", {"1", "2", "3"}));
        return rows;
    };
    const auto stepsOf = [&](bool toAcs, int count) {
        TDatabase &db = toAcs ? acs : sql;
        // Dropping and recreating the tables starts each measure from empty databases, so 300 and
        // 600 matches compare like for like.
        db.Connection().Execute(toAcs ? "DROP TABLE IF EXISTS TLBFILTR; DROP TABLE IF EXISTS TLBFILTERDITALE"
                                      : "DROP TABLE IF EXISTS TlbKup; DROP TABLE IF EXISTS TlbParamid; "
                                        "DROP TABLE IF EXISTS TlbAgones; DROP TABLE IF EXISTS TlbParam");
        toAcs ? CreateAcs() : CreateSql();
        const TPageRows rows = rowsOf(count);
        StepCounter counter(db.Handle());
        // The second pass exports over the first, when every match already has a row to find.
        for (int pass = 0; pass < 2; ++pass)
            EXPECT_TRUE(toAcs ? ExportStatAllAcs(kCoupon, titles, rows)
                              : ExportStatAllSql(kCoupon, titles, rows));
        return counter.Steps();
    };
    for (const bool toAcs : {true, false}) {
        SCOPED_TRACE(toAcs ? "ODBC1" : "Tavrolin_EA");
        const qint64 single = stepsOf(toAcs, 300);
        const qint64 twice = stepsOf(toAcs, 600);
        // Scanning a table once per row would make 600 matches cost about four times as much as
        // 300; the bound of 2.3 allows proportional growth plus fixed costs.
        EXPECT_LT(double(twice), 2.3 * double(single))
            << single << " steps for 300 matches, " << twice << " for 600";
    }
    EXPECT_EQ(messages.Count(), 0);
}

} // namespace
