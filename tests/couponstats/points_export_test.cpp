/*
 * Tests ExportPointsRows, which writes a coupon's points page rows into the table Anal_va_koup of
 * the outside database behind the alias "AccAnalKoup". SetUp points that alias at an SQLite file
 * under the test root. CreateTable builds the table as those tools do, Page supplies two rows, and
 * Stored reads back eighteen of the columns ordered by code. Each failed export returns false and
 * leaves exactly one message in the MessageRecorder.
 */
#include "couponstats/points_export.h"

#include "couponstats/points_columns.h"
#include "platform/core/message_recorder.h"
#include "platform/db/alias_store.h"
#include "platform/db/database.h"
#include "support/qstring_printer.h"
#include "support/test_database.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace tav::couponstats;

namespace {

const QString kCoupon = "1234_20040305_20040308.kup";

// The outside database "AccAnalKoup" as its own tools make it: an SQLite file with Anal_va_koup.
class PointsExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file = CurrentTestFolders().Root() + "/outside/analkoup.sqlite";
        AliasStore().Add({"AccAnalKoup", "SQLITE", AliasParamEntry("DATABASE NAME", file)});
    }

    void CreateTable()
    {
        QStringList fields{"DArKup INTEGER", "Dcode INTEGER",       "Ddior VARCHAR(10)",    "Ddate DATE",
                           "Dtime TIME",     "Domades VARCHAR(40)", "Domades1 VARCHAR(40)", "Dap1 FLOAT",
                           "Dapx FLOAT",     "Dap2 FLOAT",          "Dsim VARCHAR(2)"};
        // Thirty statistic fields, all INTEGER, follow the eleven fields of the match itself.
        for (const char *name :
             {"Dga",  "Dgv",  "Dgan", "Dgai", "Dgah", "Dg1e", "Dgxe", "Dg2e", "Dfv",   "Dfah",
              "Dfai", "Dfan", "Df1e", "Dfxe", "Df2e", "Ddv",  "Dt1",  "Dtx",  "Dt2",   "Ds1",
              "Dsx",  "Ds2",  "Dd1",  "Ddx",  "Dd2",  "Ds1x", "Dsx2", "Dtim", "Dendf", "Dendg"})
            fields.append(QString(name) + " INTEGER");
        database.SetAliasName("AccAnalKoup");
        // IF NOT EXISTS lets the refusal loop call CreateTable again once the table is there.
        database.Connection().Execute("CREATE TABLE IF NOT EXISTS Anal_va_koup (" + fields.join(", ") + ")");
    }

    // Two page rows: one computed, unchecked; one whose match was never found, unplayed.
    static TPageRows Page(const QString &firstDate = "05/03/2004")
    {
        // The first row is unchecked yet still exported. Its columns 12 to 43 hold their own
        // index, so each stored statistic shows which column it came from (Dga 12, Dg1e 17, Ddv
        // 27, Dendg 43).
        QStringList computed(PtColumnCount);
        const QStringList head{"0",    "7",    "GR1",  firstDate, "17:30", "Άρης",
                               "Δόξα", "1,85", "3,10", "4,00",    "1",     "1"};
        for (int c = 0; c < head.size(); ++c)
            computed[c] = head[c];
        for (int c = 12; c <= 43; ++c)
            computed[c] = QString::number(c);
        computed[PtProposal] = "1";
        computed[PtFree] = "x";
        // The bare row has only its head. Its empty statistic cells, and its empty column 10, are
        // stored as NULL.
        QStringList bare(PtColumnCount);
        const QStringList bareHead{"1",      "8", "ΑΓΓ", "06/03/2004", "20:00", "Λιντς",
                                   "Φούλαμ", "2", "3",   "3",          "",      "2"};
        for (int c = 0; c < bareHead.size(); ++c)
            bare[c] = bareHead[c];
        return {computed, bare};
    }

    QList<QVariantList> Stored()
    {
        // Ordering by Dcode puts the foreign row with code 1 first.
        return Rows(database,
                    "SELECT DArKup, Dcode, Ddior, Ddate, Dtime, Domades, Domades1, Dap1, Dap2, Dsim, "
                    "Dga, Dg1e, Ddv, Dt1, Ds1, Dtim, Dendf, Dendg FROM Anal_va_koup ORDER BY Dcode");
    }

    MessageRecorder messages;
    QString file;
    TDatabase database;
};

TEST_F(PointsExportTest, ExportTwiceLeavesOneRowPerGridLineWithEmptyCellsNull)
{
    CreateTable();
    // A row of another coupon, 99, must survive both exports.
    database.Connection().Execute("INSERT INTO Anal_va_koup (DArKup, Dcode) VALUES (99, 1)");

    // The second export of coupon 1234 replaces the rows of the first, though the first date
    // differs, so only three rows remain.
    ASSERT_TRUE(ExportPointsRows(kCoupon, Page("01/03/2004")));
    ASSERT_TRUE(ExportPointsRows(kCoupon, Page()));

    EXPECT_EQ(messages.Count(), 0);
    const QList<QVariantList> rows = Stored();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].value(0), 99);
    // The coupon number 1234 comes from the file name. The date 05/03/2004 is stored as
    // 2004-03-05, the time gains seconds, the odd "1,85" is read as 1.85, and Dsim takes column
    // 10.
    EXPECT_EQ(rows[1], (QVariantList{1234, 7, "GR1", "2004-03-05", "17:30:00", "Άρης", "Δόξα", 1.85, 4.0, 1,
                                     12, 17, 27, 29, 33, 41, 42, 43}));
    EXPECT_EQ(rows[2], (QVariantList{1234,
                                     8,
                                     "ΑΓΓ",
                                     "2004-03-06",
                                     "20:00:00",
                                     "Λιντς",
                                     "Φούλαμ",
                                     2.0,
                                     3.0,
                                     {},
                                     {},
                                     {},
                                     {},
                                     {},
                                     {},
                                     {},
                                     {},
                                     {}}));
}

TEST_F(PointsExportTest, AFailedExportLeavesTheEarlierRows)
{
    CreateTable();
    ASSERT_TRUE(ExportPointsRows(kCoupon, Page()));
    const QList<QVariantList> before = Stored();

    TPageRows badDate = Page();
    // One impossible date fails the whole export. The rows of the earlier export stay as they
    // were, and the message quotes the bad date.
    badDate[1][3] = "32/03/2004";
    EXPECT_FALSE(ExportPointsRows(kCoupon, badDate));

    EXPECT_EQ(Stored(), before);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(messages.Last().text.contains("32/03/2004")) << messages.Last().text.toStdString();
}

TEST_F(PointsExportTest, RefusalsNameWhatIsMissing)
{
    struct Case
    {
        const char *coupon;
        bool alias;
        bool file;
        bool table;
        const char *said;
    };
    // A missing alias names the alias. An alias whose file does not exist names the file, and the
    // export does not create it. A file without the table names the table. A coupon name without a
    // number before an underscore names that file name.
    const Case cases[] = {
        {"1234_x.kup", false, false, false, "AccAnalKoup"},
        {"1234_x.kup", true, false, false, "analkoup.sqlite"},
        {"1234_x.kup", true, true, false, "Anal_va_koup"},
        {"coupon.kup", true, true, true, "coupon.kup"},
    };
    for (const Case &c : cases) {
        messages.Clear();
        // The alias is deleted or added again on each pass, so every case starts from its own
        // alias state.
        if (!c.alias)
            AliasStore().Delete("AccAnalKoup");
        else
            AliasStore().Add({"AccAnalKoup", "SQLITE", AliasParamEntry("DATABASE NAME", file)});
        if (c.table) {
            CreateTable();
            database.Connection().Execute("INSERT INTO Anal_va_koup (DArKup, Dcode) VALUES (1234, 1)");
        } else if (c.file) {
            database.SetAliasName("AccAnalKoup");
            // Opening the database creates the SQLite file without the table.
            database.Open();
        }

        EXPECT_FALSE(ExportPointsRows(c.coupon, Page())) << c.coupon;

        ASSERT_EQ(messages.Count(), 1) << c.coupon;
        EXPECT_TRUE(messages.Last().text.contains(QString::fromUtf8(c.said)))
            << messages.Last().text.toStdString();
        EXPECT_EQ(QFileInfo::exists(file), c.file) << c.coupon;
        if (c.table) {
            // The refused export leaves the single row stored by this case.
            EXPECT_EQ(Stored().size(), 1);
        }
    }
}

// The user's other tools made the database with a rollback journal, and may read only such a file:
// the export leaves it so (byte 18 of the header: 1 for a rollback journal, 2 for a log).
TEST_F(PointsExportTest, AnExportLeavesADatabaseMadeWithARollbackJournalInThatMode)
{
    CreateTable();
    database.Close();
    // Reads header byte 18, or −1 if the file cannot be opened.
    const auto headerMode = [this] {
        QFile header(file);
        return header.open(QIODevice::ReadOnly) ? int(header.read(20).at(18)) : -1;
    };
    ASSERT_EQ(headerMode(), 1);

    ASSERT_TRUE(ExportPointsRows(kCoupon, Page()));

    EXPECT_EQ(headerMode(), 1);
    // The two page rows are stored, and the journal byte is read again after the export.
    EXPECT_EQ(Stored().size(), 2);
}

} // namespace
