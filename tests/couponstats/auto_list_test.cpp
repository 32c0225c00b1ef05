/*
 * Checks how auto-list lines become (kind, number) steps. Each line splits at a semicolon into a
 * kind and a comma list, and each list entry gives one step. Text that is no whole number reads as
 * zero, and only a limited number of steps is kept. The file tests tie the list to the current
 * folder rather than the program folder, and expect EInOutError when the file is missing or
 * unreadable. They also check that the bundled default list installs without replacing an existing
 * one.
 */
#include "couponstats/auto_list.h"

#include "couponstats/current_folder.h"
#include "platform/core/errors.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "support/qstring_printer.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace tav::couponstats;

namespace {

using Steps = QList<TAutoStep>;

// One parse case: the input lines and the steps they must give, in order.
struct TLinesCase
{
    QStringList lines;
    Steps steps;
};

TEST(AutoListTest, EachLineGivesOneStepPerNumberOfItsList)
{
    // Empty list entries ("5,,7", a trailing comma) and lines without a semicolon or with an empty
    // list give no step. A non-numeric entry gives a zero step ("5;x"). In "7;1;2" everything
    // after the first semicolon is one entry that is no whole number, so it gives {7, 0}.
    const TLinesCase cases[] = {
        {{"x3;4,6"}, {{3, 4}, {3, 6}}},
        {{"2;5,,7"}, {{2, 5}, {2, 7}}},
        {{"1;0"}, {{1, 0}}},
        {{" 4 ; 8 , 9 ,"}, {{4, 8}, {4, 9}}},
        {{"ΕΙΔΟΣ 11;3"}, {{11, 3}}},
        {{"no semicolon 5,6", "", "0;1"}, {{0, 1}}},
        {{"abc;2", "5;x,7", "6;"}, {{0, 2}, {5, 0}, {5, 7}}},
        {{"7;1;2"}, {{7, 0}}},
        {{"1;2", "3;4,5"}, {{1, 2}, {3, 4}, {3, 5}}},
    };
    for (const TLinesCase &c : cases) {
        SCOPED_TRACE(c.lines.join(" | ").toStdString());
        const TAutoListText list = ParseAutoList(c.lines);
        EXPECT_EQ(list.steps, c.steps);
        // Without overflow, given counts exactly the steps kept.
        EXPECT_EQ(list.given, c.steps.size());
        EXPECT_FALSE(list.Overflowed());
    }
}

TEST(AutoListTest, TextThatIsNoWholeNumberCountsAsZero)
{
    // Surrounding spaces and a sign are accepted. A decimal comma, trailing letters or a value
    // outside int range all give 0, not a partial number.
    const std::pair<const char *, int> cases[] = {{"12", 12}, {"  -3 ", -3}, {"+4", 4}, {"", 0},
                                                  {"1,5", 0}, {"4a", 0},     {"a", 0},  {"99999999999", 0}};
    for (const auto &[text, value] : cases)
        EXPECT_EQ(StrToIntTrim(text), value) << text;
}

TEST(AutoListTest, MoreStepsThanTheListHoldsKeepTheFirstOnes)
{
    QStringList lines;
    // 101 lines of five entries give 505 steps, more than the list holds.
    for (int line = 0; line < 101; ++line)
        lines.append(QString("%1;1,2,3,4,5").arg(line % 13));
    const TAutoListText list = ParseAutoList(lines);
    EXPECT_EQ(list.given, 505);
    EXPECT_TRUE(list.Overflowed());
    ASSERT_EQ(list.steps.size(), kMaxAutoSteps);
    EXPECT_EQ(list.steps.first(), (TAutoStep{0, 1}));
    EXPECT_EQ(list.steps.last(), (TAutoStep{99 % 13, 5}));
}

TEST(AutoListTest, TheListIsTheFileOfTheCurrentFolderAndAMissingOneIsAnError)
{
    const QString current = CurrentTestFolders().Root() + "/work";
    const CurrentFolder here(current);
    // A file in the program folder with the list's name shows that ReadAutoList does not fall back
    // to it.
    EXPECT_EQ(AutoListPath(), JoinPath(current, kAutoListFileName));
    // The program folder's file is not the list.
    WriteTextLines(JoinPath(ProgramFolder(), kAutoListFileName), {"ΠΡΟΓΡΑΜΜΑ 8;3"});
    try {
        ReadAutoList();
        ADD_FAILURE() << "a missing list is an error";
    } catch (const EInOutError &error) {
        // The message must carry the path with native separators.
        EXPECT_TRUE(error.Message().contains(QDir::toNativeSeparators(AutoListPath())))
            << error.Message().toStdString();
    }

    QFile here_file(AutoListPath());
    ASSERT_TRUE(here_file.open(QIODevice::WriteOnly));
    here_file.write("x3;4,6\r\n2;5,,7\r\n1;0"); // CRLF lines, the last without a line end
    here_file.close();
    EXPECT_EQ(ReadAutoList().steps, (Steps{{3, 4}, {3, 6}, {2, 5}, {2, 7}, {1, 0}}));
}

TEST(AutoListTest, AFileThatCannotBeReadRaisesTheFileError)
{
    const QString current = CurrentTestFolders().Root() + "/work";
    const CurrentFolder here(current);
    WriteTextLines(JoinPath(ProgramFolder(), kAutoListFileName), {"1;2"});
    // A folder with the list's name stands where the file should be, so opening it fails even
    // though the program folder has a readable list.
    ASSERT_TRUE(QDir(current).mkdir(kAutoListFileName));
    EXPECT_THROW(ReadAutoList(), EInOutError);
}

} // namespace

namespace {

// The list the program brings along gives one step per kind 0 to 5, each over the number of
// matches the options dialog proposes for that kind; its explaining lines give no step, also once
// written in the file's code page.
TEST(AutoListTest, TheDefaultListIsInstalledWhereTheProgramReadsItAndNeverOverAUsersList)
{
    // Six steps, one for each kind from 0 to 5.
    const Steps expected{{0, 2}, {1, 6}, {2, 5}, {3, 2}, {4, 2}, {5, 2}};
    const TAutoListText parsed = ParseAutoList(DefaultAutoListLines());
    EXPECT_EQ(parsed.steps, expected);
    EXPECT_EQ(parsed.given, 6);

    ASSERT_TRUE(InstallDefaultAutoList());
    // The started program works in its program folder.
    const CurrentFolder here(ProgramFolder());
    EXPECT_EQ(ReadAutoList().steps, expected);

    // A user's list already in place must survive a second install, and the install still reports
    // success.
    WriteTextLines(AutoListPath(), {"1;4"});
    EXPECT_TRUE(InstallDefaultAutoList());
    EXPECT_EQ(ReadTextLines(AutoListPath()), QStringList{"1;4"});
}

} // namespace
