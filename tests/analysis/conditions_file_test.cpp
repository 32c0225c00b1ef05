/*
 * Checks the bytes ConditionsFileBytes builds from an analysis table, and how WriteConditionsFile
 * puts them on disk. Table() fills every match with one fixed prediction. Expected() wraps a
 * single percent line in the fixed lines around it, so each case states only that line. The line
 * holds "P2", one 1/X/2 triple per match, filler triples when there are fewer than thirteen
 * matches, then 0 and the sum of each match's highest percent. The tests that write files use a
 * fresh QTemporaryDir each.
 */
#include "analysis/conditions_file.h"
#include "platform/core/errors.h"
#include "support/qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tav::analysis;

namespace {

// A table of `count` matches predicted 50 for 1, 30 for X and 20 for 2.
TAnalysisTable Table(int count)
{
    TAnalysisTable table;
    table.AnalysisCount = std::uint8_t(count);
    // Rows are filled from index 1 up to count, the same numbering the writer reads.
    for (int k = 1; k <= count; ++k) {
        table.AnalysisRows[k].Percent[Percent1] = 50;
        table.AnalysisRows[k].Percent[PercentX] = 30;
        table.AnalysisRows[k].Percent[Percent2] = 20;
    }
    return table;
}

QByteArray Expected(const QByteArray &percentLine)
{
    // Fourteen empty lines, the fixed B line, the percent line, END and four empty lines, each
    // ended by CRLF.
    return QByteArray("\r\n").repeated(14) + "B2666666666666600\r\n" + percentLine + "\r\nEND\r\n" +
           QByteArray("\r\n").repeated(4);
}

TEST(ConditionsFileTest, TheBlockHoldsThirteenMatchesAndTheTopPercentTotal)
{
    const struct
    {
        int count;
        QByteArray line;
    } cases[] = {
        {10, "P2" + QByteArray(" 50 30 20").repeated(10) + QByteArray(" 98 1 1").repeated(3) + " 0 500"},
        {0, "P2" + QByteArray(" 98 1 1").repeated(13) + " 0 0"},
        {13, "P2" + QByteArray(" 50 30 20").repeated(13) + " 0 650"},
        // A matchday of more matches than the block: every one is written, none is missing.
        {14, "P2" + QByteArray(" 50 30 20").repeated(14) + " 0 700"},
        {AnalysisCapacity, "P2" + QByteArray(" 50 30 20").repeated(AnalysisCapacity) + " 0 12750"},
    };
    // For 10 matches the line has ten 50 30 20 triples and three 98 1 1 fillers to reach thirteen,
    // and ends 10 × 50 = 500. The empty case's total of 0 shows that fillers never add to it.
    // 12750 is 50 times AnalysisCapacity.
    for (const auto &c : cases)
        EXPECT_EQ(ConditionsFileBytes(Table(c.count)), Expected(c.line)) << c.count << " matches";
}

TEST(ConditionsFileTest, EveryTripleIsOneXTwoAndTheTopPercentIsEachMatchsHighest)
{
    TAnalysisTable table = Table(2);
    table.AnalysisRows[2].Percent = {45, 15, 40}; // X 45, 1 15, 2 40
    ClassifySigns(table);
    // The odds shown in the window do not change what the file holds.
    EXPECT_EQ(PercentCells(table.AnalysisRows[2], TDisplayMode::Odds)[0], SuggestedOdds(15));
    // Row 2's triple is written in 1, X, 2 order as 15 45 40, and the total becomes 50 + 45 = 95.
    EXPECT_EQ(ConditionsFileBytes(table),
              Expected("P2 50 30 20 15 45 40" + QByteArray(" 98 1 1").repeated(11) + " 0 95"));
}

TEST(ConditionsFileTest, WritingReplacesTheFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("coupon.nor");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The old content is longer than the new, so any leftover tail would break the comparison.
    old.write(QByteArray(2000, 'x'));
    old.close();
    WriteConditionsFile(path, Table(10));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), ConditionsFileBytes(Table(10)));
}

TEST(ConditionsFileTest, MoreThanThirteenMatchesAreAllWrittenOverTheOldFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("coupon.nor");
    WriteConditionsFile(path, Table(3));
    WriteConditionsFile(path, Table(14));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), Expected("P2" + QByteArray(" 50 30 20").repeated(14) + " 0 700"));
    // No temporary or backup file is left beside the written one.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"coupon.nor"}));
}

TEST(ConditionsFileTest, APathThatCannotBeWrittenRaisesAGreekMessageNamingIt)
{
    QTemporaryDir folder;
    // A plain file stands where the folder should be: no one, not even the administrator, can
    // make a file below it.
    const QString blocker = folder.filePath("notafolder");
    // Writing here first makes this path a plain file.
    WriteConditionsFile(blocker, Table(1));
    const QString path = blocker + "/coupon.nor";
    try {
        WriteConditionsFile(path, Table(2));
        FAIL() << "a file was written below a file";
    } catch (const EInOutError &error) {
        // The message names the path in the platform's separators and carries Greek lowercase
        // text.
        EXPECT_TRUE(error.Message().contains(QDir::toNativeSeparators(path)))
            << error.Message().toStdString();
        EXPECT_TRUE(error.Message().contains(QRegularExpression("[α-ω]"))) << error.Message().toStdString();
    }
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The failed write leaves the file above it untouched.
    EXPECT_EQ(file.readAll(), ConditionsFileBytes(Table(1)));
}

} // namespace
