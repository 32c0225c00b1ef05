/*
 * Tests writing a coupon proposal from an analysis grid and reading it back. SaveProposal writes
 * the coupon number, then a "code,sign" line for each row that has both, then two closing lines.
 * It reports completion and copies the file into Drumlane/Dys when that folder exists.
 * LoadProposal refuses a proposal for a coupon that is not present, writes each line's sign into
 * the proposal column of the rows with that code, and reports the matches, hits and summed odds.
 * On any failure the grid is left unchanged. The fixture points the Drumlane option at a test
 * folder, and MessageRecorder captures every message box.
 */
#include "coupons/analysis_proposal.h"

#include "analysis_grid_rows.h"
#include "coupons/kup_file.h"
#include "kup_test_files.h"
#include "platform/core/message_recorder.h"
#include "platform/core/paths.h"
#include "platform/core/registry.h"
#include "support/qstring_printer.h"
#include "support/test_environment.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace tav::coupons;

namespace {

// The saved file's first line, 1234, is the leading number of this coupon name.
const QString kKup = "1234_20040305_20040308.kup";
// "1234", " 5,1", "6,X", "7,2" and the two closing lines in code page 1253.
const QByteArray kSavedBytes("1234\r\n 5,1\r\n6,X\r\n7,2\r\n#3 \xd3\xd5\xd3\xd4\xc7\xcc\xc1\r\n"
                             "#3 \xc5\xd0\xc9\xd4\xd5\xd7\xc9\xc5\xd3\r\n");

class AnalysisProposalTest : public ::testing::Test
{
protected:
    // Creates Drumlane/Dys under the test root and stores that Drumlane path under Options in the
    // registry; this is where SaveProposal looks for the copy target.
    void SetUp() override
    {
        drumlane = JoinPath(CurrentTestFolders().Root(), "Drumlane");
        ASSERT_TRUE(EnsureFolder(JoinPath(drumlane, "Dys")));
        TRegIniFile("Software\\Tavrolin\\Directories").WriteString("Options", "Drumlane", drumlane);
        path = JoinPath(ProposalDialogFolder(), "p.txt");
    }

    // The extended layout with the agreement columns set: codes " 5", "6", "7" with results 1, 2
    // and "?", the odds of the first 2,10, 3,20 and 4,00; the proposals in column 30 as given.
    QList<QStringList> ExtendedGrid(const QStringList &proposals)
    {
        // Row 0 holds the titles, so the five match rows are indexed 1..5.
        QList<QStringList> grid = AnalysisGrid(true, 5);
        const QStringList codes{" 5", "6", "7", "", "8"};
        const QStringList results{"1", "2", "?", "1", "X"};
        for (int row = 1; row <= 5; ++row) {
            QStringList &cells = grid[row];
            cells[AnOpapCode] = codes[row - 1];
            cells[AnSign] = results[row - 1];
            cells[AnOdd1] = "2,10";
            cells[AnOdd1 + 1] = "3,20";
            cells[AnOdd1 + 2] = "4,00";
            // The agreement cells get the markers "T1".."T5", so the load test can show that
            // loading leaves them alone.
            cells[AnAgree1] = "T" + QString::number(row);
            // value() returns an empty string past the end of the list, so a short list leaves the
            // later rows without a proposal.
            cells[AnExtProposal] = proposals.value(row - 1);
        }
        return grid;
    }

    // The ordinary layout with a row per code, its result and the odds 1,50, 3,00 and 5,25.
    static QList<QStringList> GridOfMatches(const QStringList &codes, const QStringList &results)
    {
        QList<QStringList> grid = AnalysisGrid(false, int(codes.size()));
        for (int row = 1; row <= codes.size(); ++row) {
            grid[row][AnOpapCode] = codes[row - 1];
            grid[row][AnSign] = results[row - 1];
            grid[row][AnOdd1] = "1,50";
            grid[row][AnOdd1 + 1] = "3,00";
            grid[row][AnOdd1 + 2] = "5,25";
        }
        return grid;
    }

    // An empty coupon file in the Kouponia folder. The load tests succeed only after adding it;
    // without it the load is refused with a message naming the proposal's coupon.
    void AddCoupon(const QString &name)
    {
        ASSERT_TRUE(EnsureFolder(KouponiaFolder()));
        WriteBytes(JoinPath(KouponiaFolder(), name), {});
    }

    MessageRecorder messages;
    QString drumlane;
    QString path;
};

TEST_F(AnalysisProposalTest, SaveWritesTheLayoutsProposalsAndCopiesToDys)
{
    // Row 4 has a sign but no code, row 5 a code but only blanks for a sign.
    const QList<QStringList> grid = ExtendedGrid({"1", " X ", "2", "1", "  "});

    ASSERT_TRUE(SaveProposal(path, grid, kKup));

    // " X " is saved as "6,X" with its blanks trimmed, while the code " 5" keeps its leading
    // space. Rows 4 and 5 write no line.
    EXPECT_EQ(ReadBytes(path), kSavedBytes);
    EXPECT_EQ(ReadBytes(JoinPath(drumlane, "Dys/p.txt")), kSavedBytes);
    EXPECT_EQ(messages.Texts(), QStringList{"Η αποθήκευση ολοκληρώθηκε!"});
}

TEST_F(AnalysisProposalTest, SaveWithoutProposalsWritesTheNumberAndTheClosingLines)
{
    // A blank grid writes no code lines, and a name without a leading number leaves the first line
    // empty.
    ASSERT_TRUE(SaveProposal(path, AnalysisGrid(false, 2), "coupon.kup"));
    EXPECT_EQ(ReadBytes(path), QByteArray("\r\n#3 \xd3\xd5\xd3\xd4\xc7\xcc\xc1\r\n"
                                          "#3 \xc5\xd0\xc9\xd4\xd5\xd7\xc9\xc5\xd3\r\n"));
}

TEST_F(AnalysisProposalTest, SaveWithoutADysFolderKeepsOnlyOurFile)
{
    QDir(JoinPath(drumlane, "Dys")).removeRecursively();
    // Without a Dys folder the save still succeeds with its single message and does not create the
    // folder.
    ASSERT_TRUE(SaveProposal(path, ExtendedGrid({"1"}), kKup));
    EXPECT_FALSE(QFileInfo::exists(JoinPath(drumlane, "Dys")));
    EXPECT_EQ(messages.Count(), 1);
}

TEST_F(AnalysisProposalTest, SaveThatCannotWriteSaysSoAndCopiesNothing)
{
    const QString missing = JoinPath(CurrentTestFolders().Root(), "none/p.txt");

    // The parent folder "none" does not exist, so the save fails. The one message says so and
    // names the file, and nothing is copied to Dys.
    EXPECT_FALSE(SaveProposal(missing, ExtendedGrid({"1"}), kKup));

    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(messages.Last().text.startsWith("Η πρόταση δεν αποθηκεύτηκε."))
        << messages.Last().text.toStdString();
    EXPECT_TRUE(messages.Last().text.contains("p.txt"));
    EXPECT_FALSE(QFileInfo::exists(JoinPath(drumlane, "Dys/p.txt")));
}

TEST_F(AnalysisProposalTest, LoadBackScoresTheProposalColumnAndKeepsTheAgreementColumns)
{
    AddCoupon(kKup);
    ASSERT_TRUE(SaveProposal(path, ExtendedGrid({"1", "X", "2"}), kKup));
    QList<QStringList> grid = ExtendedGrid({});
    messages.Clear();

    ASSERT_TRUE(LoadProposal(path, grid, kKup));

    // Row 1 proposes 1 against result 1, a hit at its odd of 2,10. "X" against 2 and "2" against
    // "?" are misses, giving 3 matches with 1 hit and a return of 2,10.
    EXPECT_EQ(messages.Texts(), QStringList{"Αγώνες :3  Επιτυχίες 1 από 3 Αποδοση :2,10"});
    const QStringList expected{"1", "X", "2", "", ""};
    for (int row = 1; row <= 5; ++row) {
        EXPECT_EQ(grid[row][AnExtProposal], expected[row - 1]) << row;
        EXPECT_EQ(grid[row][AnAgree1], "T" + QString::number(row)) << row;
    }
}

TEST_F(AnalysisProposalTest, LoadOfTheOrdinaryLayoutWritesColumn27AndCountsEveryRowOfACode)
{
    AddCoupon(kKup);
    // Fields after the sign and text after "#" are ignored. Code 6 has no row, so it counts
    // nothing, and the "#3" line is not read as a code.
    WriteBytes(path, "1234\r\n5,2,10,-4,2\r\n6,1 # note\r\n#3 x\r\n8,X\r\n");
    // " 5 " takes the proposal for 5, so codes are compared after trimming. Row 1 hits 2 at 5,25;
    // row 2 misses against 1; row 3 misses.
    QList<QStringList> grid = GridOfMatches({"5", " 5 ", "8"}, {"2", "1", "Χ"});

    ASSERT_TRUE(LoadProposal(path, grid, kKup));

    // "X" proposed for a Greek "Χ" result is no hit: the signs are compared as written.
    EXPECT_EQ(messages.Texts(), QStringList{"Αγώνες :3  Επιτυχίες 1 από 3 Αποδοση :5,25"});
    EXPECT_EQ(grid[1][AnProposal], "2");
    EXPECT_EQ(grid[2][AnProposal], "2");
    EXPECT_EQ(grid[3][AnProposal], "X");
}

// A number given twice marks its rows with its later sign and counts them both times; a line without
// a number marks the rows without one; a number of no row marks nothing.
TEST_F(AnalysisProposalTest, LoadOfANumberGivenTwiceKeepsItsLaterSignAndCountsBoth)
{
    AddCoupon(kKup);
    WriteBytes(path, "1234\r\n5,1\r\n ,X\r\n5,2\r\n9,1\r\n");
    QList<QStringList> grid = GridOfMatches({"5", "", " 5", "7"}, {"2", "X", "1", "?"});

    ASSERT_TRUE(LoadProposal(path, grid, kKup));

    // "5,1" hits row 3 (1,50) and misses row 1. " ,X" hits the codeless row 2 (3,00). "5,2" hits
    // row 1 (5,25) and misses row 3. "9,1" matches nothing. Total: 5 matches, 3 hits, return 1,50
    // + 3,00 + 5,25 = 9,75.
    EXPECT_EQ(messages.Texts(), QStringList{"Αγώνες :5  Επιτυχίες 3 από 5 Αποδοση :9,75"});
    const QStringList expected{"2", "X", "2", ""};
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(grid[row][AnProposal], expected[row - 1]) << row;
}

TEST_F(AnalysisProposalTest, LoadOfAnotherCouponsProposalLeavesTheGrid)
{
    ASSERT_TRUE(SaveProposal(path, ExtendedGrid({"1", "X", "2"}), kKup));
    const QList<QStringList> before = ExtendedGrid({});
    QList<QStringList> grid = before;
    messages.Clear();

    // No coupon file was added, so the proposal for 1234 does not match a loaded coupon and the
    // load is refused.
    EXPECT_FALSE(LoadProposal(path, grid, kKup));

    EXPECT_EQ(grid, before);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().text,
              "Η πρόταση αφορά το κουπόνι 1234 και δεν συμφωνεί με αυτό που έχετε φορτώσει!"
              "Παρακαλώ κάντε ανάλυση στο κουπόνι 1234 και μετά φορτώστε την πρόταση.");
    EXPECT_EQ(messages.Last().caption, "Ενημέρωση");
    EXPECT_EQ(messages.Last().buttons, QList<TMsgDlgBtn>{mbOK});
}

TEST_F(AnalysisProposalTest, LoadThatFailsChangesNothing)
{
    AddCoupon(kKup);
    // The file gives code 6 before code 5, yet the unreadable odd on row 1 still leaves row 2
    // untouched: the load writes all rows or none.
    WriteBytes(path, "1234\r\n6,X\r\n 5,1\r\n");
    QList<QStringList> grid = ExtendedGrid({});
    grid[1][AnOdd1] = "δύο";
    const QList<QStringList> before = grid;

    EXPECT_FALSE(LoadProposal(path, grid, kKup));
    // A missing proposal file fails too, and its message names the file.
    EXPECT_FALSE(LoadProposal(JoinPath(ProgramFolder(), "missing.txt"), grid, kKup));

    EXPECT_EQ(grid, before);
    ASSERT_EQ(messages.Count(), 2);
    EXPECT_TRUE(messages.Calls()[0].text.contains("δύο")) << messages.Calls()[0].text.toStdString();
    EXPECT_TRUE(messages.Calls()[1].text.contains("missing.txt")) << messages.Calls()[1].text.toStdString();
}

} // namespace
