/*
 * Tests BuildCompetitionFilter against a small fixture database, and tests TCheckListMemory's file
 * of ticked names. The fixture adds two categories and four leagues across three seasons. Each
 * filter case gives categories and seasons together with the ids expected back. The memory tests
 * save names, check the file's bytes in code page 1253 with CR LF line ends, and read the ticks
 * back against an item list. They also check that an unwritable path raises EInOutError.
 */
#include "analysis/competition_filter.h"

#include "analysis/league_sql_fixture.h"
#include "platform/core/codepage.h"
#include "platform/core/errors.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace tav::analysis;

namespace {

class CompetitionFilterTest : public LeagueSqlTest
{
protected:
    void SetUp() override
    {
        // The base fixture's setup runs first, so the database exists before rows go in.
        LeagueSqlTest::SetUp();
        const int alpha = AddCategory(QStringLiteral("Α Εθνική"));
        const int beta = AddCategory(QStringLiteral("Β Εθνική"));
        // The first argument is the id the filter returns: Α Εθνική in 2005-06 gives {12}, and
        // both categories in both numeric seasons give {1, 3, 12}.
        AddLeague(1, alpha, QStringLiteral("2004-05"), {});
        AddLeague(12, alpha, QStringLiteral("2005-06"), {});
        AddLeague(3, beta, QStringLiteral("2005-06"), {});
        AddLeague(20, beta, QStringLiteral("Άνοιξη-06"), {});
    }
};

TEST_F(CompetitionFilterTest, TheTickedCategoriesInTheTickedSeasons)
{
    struct TCase
    {
        QStringList Categories;
        QStringList Seasons;
        std::set<int> Chosen;
    };
    // A category the database lacks, such as Γ Εθνική, adds nothing. An empty category or season
    // list gives an empty set.
    const TCase cases[] = {
        {{"Α Εθνική"}, {"2005-06"}, {12}},
        {{"Α Εθνική", "Β Εθνική"}, {"2004-05", "2005-06"}, {1, 3, 12}},
        {{"Β Εθνική"}, {"2004-05"}, {}},
        {{"Γ Εθνική", "Β Εθνική"}, {"2005-06"}, {3}},
        {{}, {"2005-06"}, {}},
        {{"Α Εθνική"}, {}, {}},
        // A season is found only as it was written.
        {{"Β Εθνική"}, {"Άνοιξη-06", "2005-06"}, {3, 20}},
        {{"Β Εθνική"}, {"άνοιξη-06", "ΆΝΟΙΞΗ-06", "Ανοιξη-06"}, {}},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(BuildCompetitionFilter(Dm(), c.Categories, c.Seasons), c.Chosen)
            << c.Categories.join(',').toStdString();
}

TEST(CheckListMemory, KeepsTheTickedNamesInCodePage1253)
{
    const TCheckListMemory memory(QString::fromUtf8(StandingsUpdateSelectionFile));
    const QStringList items{"Α Εθνική", "Β Εθνική", "Premier League"};
    // Before anything is saved, no item counts as ticked.
    EXPECT_TRUE(memory.TickedRows(items).isEmpty());

    memory.Save({"Α Εθνική", "Premier League"});

    QFile file(memory.Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
              ToCodePage(QStringLiteral("Α Εθνική\r\nPremier League\r\n"), CodePage::Windows1253));
    // Rows 0 and 2 are the positions of the two saved names in items.
    EXPECT_EQ(memory.TickedRows(items), (QList<int>{0, 2}));
}

TEST(CheckListMemory, NamesTheListLacksAreIgnored)
{
    const TCheckListMemory memory(QString::fromUtf8(StandingsUpdateSelectionFile));
    memory.Save({"Γ Εθνική", "β εθνική", ""});
    // Γ Εθνική and the empty name match nothing, while the lower-case β εθνική still ticks row 1,
    // so names match without regard to case.
    EXPECT_EQ(memory.TickedRows({"Α Εθνική", "Β Εθνική"}), (QList<int>{1}));
}

TEST(CheckListMemory, AFileThatCannotBeWrittenIsAnErrorAndStaysAsItWas)
{
    const TCheckListMemory memory(QString::fromUtf8(StandingsUpdateSelectionFile));
    // A folder at the file's path makes the write fail.
    ASSERT_TRUE(QDir().mkpath(memory.Path())); // a folder where the file should be
    try {
        memory.Save({"Α Εθνική"});
        FAIL() << "written";
    } catch (const EInOutError &error) {
        EXPECT_TRUE(error.Message().contains(StandingsUpdateSelectionFile)) << error.what();
    }
    // The failed save leaves the folder in place rather than replacing it.
    EXPECT_TRUE(QFileInfo(memory.Path()).isDir());
}

} // namespace
