/*
 * Fills the running program's database with a small league and writes a matching coupon file, for
 * window tests that need real data. A local subclass of the data-module test base is used only for
 * its helpers. Write adds the country, category, season and teams, builds three matchdays by
 * rotating pairings, stores the start-up choice in the registry, and then writes two coupon rows
 * into the coupon folder. WriteLeagueWithCoupon runs all of it in one call.
 */
#include "league_with_coupon.h"

#include "coupons/kup_file.h"
#include "coupons/kup_test_files.h"
#include "platform/core/paths.h"
#include "platform/core/registry.h"
#include "support/data_module_test_base.h"

namespace {

// The data module's helpers, used from a window test that starts the whole program.
class TLeagueWriter : public DataModuleTestBase
{
public:
    void Write()
    {
        const int country = AddCountry("Ελλάδα");
        const int category = AddCategory("Α Εθνική", country);
        const int dNo = AddCompetition(category, "2004-05", 6);
        // Names as long as real clubs have, so that every window shows them whole.
        const char *const names[][2] = {
            {"Αστέρας Τρίπολης", "ASTERAS TRIPOLIS"},      {"Παναθηναϊκός", "PANATHINAIKOS"},
            {"Ολυμπιακός Πειραιώς", "OLYMPIAKOS PIRAEUS"}, {"ΠΑΟΚ Θεσσαλονίκης", "PAOK THESSALONIKIS"},
            {"Άρης Θεσσαλονίκης", "ARIS THESSALONIKIS"},   {"Πανιώνιος", "PANIONIOS"}};
        QList<int> teams;
        for (const auto &[name, enName] : names)
            teams.append(AddCompetitionTeam(dNo, AddTeam(country, name, enName)));
        const QDate first(2004, 9, 12);
        for (int day = 0; day < 3; ++day) {
            for (int pair = 0; pair < 3; ++pair) {
                // Rotating pairing: day 0 gives teams 0–5, 1–4 and 2–3; day 1 shifts every index
                // by one, so pair 0 becomes teams 1–0.
                const int home = teams[(pair + day) % 6];
                const int away = teams[(5 - pair + day) % 6];
                const QDate date = first.addDays(7 * day);
                // Only the first two matchdays get the two extra values; the third is entered
                // without them.
                if (day < 2)
                    AddMatch(dNo, day + 1, home, away, date, (pair + day) % 3, pair % 2);
                else
                    AddMatch(dNo, day + 1, home, away, date);
            }
        }
        // The stored start-up choice names the category and season created above.
        TRegIniFile registry("Software\\Tavrolin\\Diorganvsh");
        registry.WriteString("Options", "NameD", "Α Εθνική");
        registry.WriteString("Options", "NameP", "2004-05");

        // The coupon file is written into this folder, so it must exist first; ASSERT ends Write
        // early if the folder cannot be made.
        ASSERT_TRUE(EnsureFolder(tav::coupons::KouponiaFolder()));
        // Same date as the third matchday: 12 September plus 14 days.
        const QDate day(2004, 9, 26);
        tav::coupons::TKupRow match =
            KupRow("1", day, "18:00", "ΑΕΘ", "Ολυμπιακός Πειραιώς", "ΠΑΟΚ Θεσσαλονίκης");
        match.Odd1 = "1,80";
        match.OddX = "3,20";
        match.Odd2 = "4,10";
        const tav::coupons::TKupRow other =
            KupRow("2", day, "20:00", "ΑΕΘ", "Παναθηναϊκός", "Άρης Θεσσαλονίκης");
        // Only the first row gets the extra values, and both rows go into a single file.
        WriteBytes(JoinPath(tav::coupons::KouponiaFolder(), "1_20040924_20040927.kup"),
                   KupBytes(match, 38254.0, 38257.0, 1) + KupBytes(other));
    }

protected:
    // Points the helpers at the running program's data module, so the rows land where the program
    // reads them.
    TTavrolinDM &Dm() override { return TavrolinDM(); }
    // Empty, because only this object's helpers are called here.
    void TestBody() override {}
};

} // namespace

void WriteLeagueWithCoupon()
{
    TLeagueWriter().Write();
}
