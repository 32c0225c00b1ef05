// The head-to-head statistics over stored matches, run from the first page of the special analysis
// as the user runs them: a page they leave without a value says that the two teams have too few
// meetings with the coupon's home side at home, not that the teams have too few matches.
#include "couponstats/ui/kupstat_frm.h"

#include "coupons/ui/filter_kup_frm.h"
#include "couponstats/kind_analysis.h"
#include "couponstats/ui/kupstat_next_frm.h"
#include "couponstats/ui/stat_page_fixture.h"
#include "platform/core/format.h"
#include "platform/core/message_recorder.h"
#include "platform/ui/modal_runner.h"
#include "support/data_module_test_base.h"
#include "support/qstring_printer.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace tav::couponstats;

namespace {

const QString kSeason = "2004-05";
const QDate kCouponDay(2005, 3, 6);
constexpr int kCouponCode = 7;

// The analyses of every kind connected to the pages for as long as it lives.
class ConnectedKindEngines
{
public:
    ConnectedKindEngines() { ConnectKindEngines(); }
    ~ConnectedKindEngines()
    {
        for (int kind = 0; kind <= 10; ++kind)
            SetSpecialEngine(kind, {});
    }
    ConnectedKindEngines(const ConnectedKindEngines &) = delete;
    ConnectedKindEngines &operator=(const ConnectedKindEngines &) = delete;
};

// Arsenal and Chelsea, each with forty played matches against two other clubs, met twice with
// Arsenal at home and three times with Chelsea at home before the coupon's match Arsenal - Chelsea.
class HeadToHeadPagesTest : public ProgramDataModuleTest
{
protected:
    MessageRecorder messages;
    EmptyAutoListHere autoList_;
    ConnectedKindEngines engines_;

    void SetUp() override
    {
        ProgramDataModuleTest::SetUp();
        const int country = AddCountry("Αγγλία");
        const int dNo = AddCompetition(AddCouponCategory("Πρέμιερ", country, "ΑΓΓ"), kSeason, 20);
        const auto team = [&](const char *name) {
            return AddCompetitionTeam(dNo, AddTeam(country, name, name, name));
        };
        const int arsenal = team("ARSENAL");
        const int chelsea = team("CHELSEA");
        const int others[] = {team("EVERTON"), team("FULHAM")};
        int day = 0;
        QDate date(2004, 8, 1);
        const auto play = [&](int home, int away, int homeGoals, int awayGoals) {
            date = date.addDays(1);
            return AddMatch(dNo, ++day, home, away, date, homeGoals, awayGoals);
        };
        for (int round = 0; round < 10; ++round) {
            for (const int other : others) {
                for (const int side : {arsenal, chelsea}) {
                    play(side, other, 2, 1);
                    play(other, side, 0, 1);
                }
            }
        }
        play(arsenal, chelsea, 2, 1);
        play(arsenal, chelsea, 1, 1);
        for (int meeting = 0; meeting < 3; ++meeting)
            play(chelsea, arsenal, 3, 0);
        const int coupon = AddMatch(dNo, ++day, arsenal, chelsea, kCouponDay);
        Rows("UPDATE Agvnes SET OPAPAr = ?1 WHERE GameNo = ?2", {kCouponCode, coupon});
        messages.Clear();
    }
};

TEST_F(HeadToHeadPagesTest, APageWithoutValuesSaysTheTeamsHaveTooFewMeetings)
{
    const QString nothingFound = "Η στατιστική δεν βρήκε στοιχεία για κανέναν αγώνα της σελίδας.\n";
    const struct
    {
        int kind;
        const char *n;
        QString said;       // empty: the page has values and nothing is said
        QStringList values; // "Β-ΓΗΠ", "Β-ΦΙΛ", "ΔΙΑΦ", "ΠΡΟΤ" of the coupon's match
    } cases[] = {
        {2,
         "5",
         nothingFound + "Οι αγώνες του κουπονιού βρέθηκαν, αλλά σε κάθε αγώνα οι δύο ομάδες έχουν λιγότερες "
                        "από 5 προηγούμενες συναντήσεις με τον γηπεδούχο του κουπονιού εντός έδρας, ενώ η "
                        "στατιστική «ΠΡΟΙΣΤΟΡΙΑ» μετρά τις τελευταίες 5.",
         {"", "", "", ""}},
        {10,
         "6",
         nothingFound + "Οι αγώνες του κουπονιού βρέθηκαν, αλλά σε κάθε αγώνα οι δύο ομάδες έχουν λιγότερες "
                        "από 6 προηγούμενες συναντήσεις με τον γηπεδούχο του κουπονιού εντός έδρας ή καμία "
                        "με γκολ στις τελευταίες 6, ενώ η στατιστική «ΓΚΟΛ ΠΡΟΙΣΤΟΡΙΑΣ» μετρά τα γκολ των "
                        "τελευταίων 6.",
         {"", "", "", ""}},
        // Two meetings are there to count.
        {2, "2", "", {"4", "1", "3", "1"}},
    };
    TKupstatFrm &first =
        FirstPageOf(*KupstatFrm(), "12_20050306_20050309.kup",
                    {FirstPageRow(FirstPageColumns(), kCouponCode, "ΑΓΓ", DateToStr(kCouponDay), 1)});
    FilterKupFrm()->Periods = {kSeason};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.n);
        messages.Clear();
        QStringList shown;
        ScriptedModalRunner runner([&](QDialog &dialog) {
            if (dynamic_cast<TStatOptionsFrm *>(&dialog))
                return ChooseKind(dialog, c.kind, c.n, false);
            shown = dynamic_cast<TKupstatPage &>(dialog).Rows().value(0).mid(PgHomeValue, 4);
            return int(mrOk);
        });
        QTest::mouseClick(first.BtnNext, Qt::LeftButton);

        EXPECT_EQ(messages.Texts(), c.said.isEmpty() ? QStringList() : QStringList{c.said});
        EXPECT_EQ(shown, c.values);
    }
}

} // namespace
