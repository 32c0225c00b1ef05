/*
 * Tests LoadFilterKup, which reads a coupon for the match filter. It collects the numeric range of
 * the codes, the date range from the first record, and the competitions whose category code
 * appears in the coupon, choosing each competition's season from the ordered season list given. A
 * code that is not a number stops the reading and marks it failed, keeping the range gathered so
 * far. The fixture builds one country with a Premier category (code ΑΓΓ) in two seasons, and a cup
 * category (code ΚΥΠ) whose only season, 2001-02, is never asked for.
 */
#include "coupons/kup_filter.h"

#include "coupons/kup_file.h"
#include "kup_test_files.h"
#include "platform/core/paths.h"
#include "support/data_module_test_base.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tav::coupons;

namespace {

class KupFilterTest : public ProgramDataModuleTest
{
protected:
    void SetUp() override
    {
        ProgramDataModuleTest::SetUp();
        const int country = AddCountry("Αγγλία");
        premier_ = AddCouponCategory("Πρέμιερ", country, "ΑΓΓ");
        const int cup = AddCouponCategory("Κύπελλο", country, "ΚΥΠ");
        oldPremier_ = AddCompetition(premier_, "2003-04", 20);
        newPremier_ = AddCompetition(premier_, "2004-05", 20);
        AddCompetition(cup, "2001-02", 20);
    }

    QString Path() const { return JoinPath(ProgramFolder(), "12_20040301_20040304.kup"); }

    int premier_ = 0;
    int oldPremier_ = 0;
    int newPremier_ = 0;
};

TEST_F(KupFilterTest, CodesCompetitionsAndRange)
{
    const QDate day(2004, 3, 1);
    // The records carry codes 3, 47, 9, 10 and 11. ΑΓΓ appears twice, ΚΥΠ belongs to the cup, ΧΧΧ
    // matches no category, and one record has no competition at all.
    WriteBytes(Path(), KupBytes(KupRow("3", day, "", "ΑΓΓ", "", ""), 38047.0, 38050.0, 12) +
                           KupBytes(KupRow("47", day, "", "", "", "")) +
                           KupBytes(KupRow("9", day, "", "ΑΓΓ", "", "")) +
                           KupBytes(KupRow("10", day, "", "ΚΥΠ", "", "")) +
                           KupBytes(KupRow("11", day, "", "ΧΧΧ", "", "")));

    const TKupFilterData data = LoadFilterKup(Path(), {"2004-05", "2003-04"}, {}, {});

    EXPECT_FALSE(data.readFailed);
    // The range is numeric: 47 is the largest, where comparing the codes as text would have put
    // "9" last.
    EXPECT_EQ(data.codeFrom, 3);
    EXPECT_EQ(data.codeTo, 47);
    EXPECT_EQ(data.dateFrom.date(), day);
    EXPECT_EQ(data.dateTo.date(), QDate(2004, 3, 4));
    // ΑΓΓ gives one entry despite its two records. The cup is left out because 2001-02 is not
    // among the seasons, and ΧΧΧ is left out because it has no category.
    ASSERT_EQ(data.competitions.size(), 1);
    EXPECT_EQ(data.competitions[0].name, "Πρέμιερ");
    // The first listed season that has a Premier competition, 2004-05, decides the competition.
    EXPECT_EQ(data.competitions[0].dno, newPremier_);

    // No Premier competition exists for 2002-03, so the next listed season, 2003-04, is used.
    const TKupFilterData older = LoadFilterKup(Path(), {"2002-03", "2003-04"}, {}, {});
    ASSERT_EQ(older.competitions.size(), 1);
    EXPECT_EQ(older.competitions[0].dno, oldPremier_);
}

TEST(KupFilterCodes, TheRangeStartsFrom10000And1)
{
    TKupFilterData data;
    // After one code of 12000 the range runs from 10000 to 12000, so the low end is not raised to
    // a code above 10000.
    EXPECT_TRUE(data.AddCode("12000"));
    EXPECT_EQ(data.codeFrom, 10000);
    EXPECT_EQ(data.codeTo, 12000);
    // A code with a letter is refused and leaves the range untouched.
    EXPECT_FALSE(data.AddCode("1a"));
    EXPECT_EQ(data.codeFrom, 10000);
}

TEST_F(KupFilterTest, ABadCodeEndsTheReadingWithTheRangeSoFar)
{
    const QDate day(2004, 3, 1);
    TKupFilterData data;
    // The second record's code "ab" is not a number, and the third record comes after it.
    WriteBytes(Path(), KupBytes(KupRow("5", day, "", "", "", ""), 38047.0, 38050.0, 12) +
                           KupBytes(KupRow("ab", day, "", "", "", "")) +
                           KupBytes(KupRow("1", day, "", "", "", "")));
    data = LoadFilterKup(Path(), {}, {}, {});
    EXPECT_TRUE(data.readFailed);
    // Only code 5 was counted; the "1" after the bad code is never reached.
    EXPECT_EQ(data.codeFrom, 5);
    EXPECT_EQ(data.codeTo, 5);
}

// The match filter reads a coupon like every other reader: a FIFO under a coupon's name is refused
// without waiting for a writer, and the refusal is kept for the message.
TEST_F(KupFilterTest, AFifoUnderACouponsNameIsRefusedWithoutWaiting)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path()).constData(), 0600), 0);
    const TKupFilterData data = LoadFilterKup(Path(), {}, {}, {});
    EXPECT_TRUE(data.readFailed);
    // The refusal reason is kept in readRefusal, so the message can show it.
    EXPECT_EQ(data.readRefusal, QString::fromUtf8("δεν είναι κανονικό αρχείο"));
    EXPECT_TRUE(data.competitions.isEmpty());
}

} // namespace
