// The form figures of a weekend counted from each team's latest results alone, held against a walk
// through the whole history of every team of the weekend, newest first, on a long generated history.
#include "analysis/match_analysis.h"
#include "analysis/match_analysis_fixture.h"
#include "data/data_module.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <algorithm>
#include <map>
#include <numeric>
#include <vector>

using namespace tav::analysis;

namespace {

class MatchAnalysisHistoryTest : public MatchAnalysisTest
{
protected:
    static constexpr int kTeams = 120;

    // Eleven seasons of matches before the weekend, 16 a day, some of them without a result, so that
    // a team's history is long and uneven.
    void AddLongHistory()
    {
        for (int team = 1; team <= kTeams; ++team)
            AddTeam(team, QStringLiteral("Ομάδα %1").arg(team));
        QRandomGenerator random(20050304);
        TransactionGuard guard(Dm().TavrolinDb.Handle());
        SqliteStatement insert(Dm().TavrolinDb.Handle(),
                               "INSERT INTO Agvnes (DiorgNo, Agvnistikh, Ghpedoyxos, Filojenoymenh, Omilos, "
                               "TelGGoals, TelFGoals, \"Date\", GTeamNo, FTeamNo) "
                               "VALUES (1, ?6, ?1, ?2, 0, ?3, ?4, ?5, ?1, ?2)");
        std::vector<int> teams(kTeams);
        std::iota(teams.begin(), teams.end(), 1);
        int matchday = 0;
        for (QDate date = friday.addYears(-11); date < friday; date = date.addDays(1)) {
            ++matchday;
            std::shuffle(teams.begin(), teams.end(), random);
            for (int game = 0; game < 16; ++game) {
                const int home = teams[2 * game];
                const int away = teams[2 * game + 1];
                const bool played = random.bounded(20) != 0;
                insert.BindAll({home, away, played ? QVariant(int(random.bounded(5))) : QVariant(),
                                played ? QVariant(int(random.bounded(5))) : QVariant(),
                                date.toString(Qt::ISODate), matchday});
                insert.Execute();
                insert.Reset();
            }
        }
        guard.Commit();
    }

    // Each team's results in the order the whole history gives them, counted until nine are there:
    // first the home results of the weekend's home sides, then the away results of its away sides.
    std::map<int, FormCounts> CountedOverWholeHistory(const QList<int> &homeTeams,
                                                      const QList<int> &awayTeams)
    {
        std::map<int, FormCounts> counts;
        const auto walk = [&](const char *side, const char *goals, const QList<int> &teams) {
            QStringList list;
            for (int team : teams)
                list.append(QString::number(team));
            SqliteStatement history(
                Dm().TavrolinDb.Handle(),
                QStringLiteral("SELECT %1, TelGGoals, TelFGoals FROM Agvnes WHERE \"Date\" < ?1"
                               " AND %2 >= 0 AND %1 IN (%3) ORDER BY \"Date\" DESC, GameNo DESC")
                    .arg(QLatin1String(side), QLatin1String(goals), list.join(',')));
            history.BindAll({friday.toString(Qt::ISODate)});
            while (history.Step())
                counts[int(history.Int64(0))].Add(int(history.Int64(1)), int(history.Int64(2)));
        };
        walk("GTeamNo", "TelGGoals", homeTeams);
        walk("FTeamNo", "TelFGoals", awayTeams);
        return counts;
    }
};

TEST_F(MatchAnalysisHistoryTest, FormOfTheLatestResultsEqualsTheWalkThroughTheWholeHistory)
{
    AddLongHistory();
    // A newcomer with four home results only.
    AddTeam(kTeams + 1, QStringLiteral("Νεοφώτιστη"));
    for (int k = 0; k < 4; ++k)
        Add({kTeams + 1, 30 + k, friday.addDays(-7 * k - 1), 2, k % 3, 8000 + k});
    // The weekend: teams at home twice (the newcomer too), a team at home and away, and two teams
    // without any history.
    const QList<std::pair<int, int>> weekend = {
        {1, 2},   {3, 4},    {1, 5},    {6, 1},   {7, 8},   {9, 10},          {11, 3},
        {12, 13}, {500, 14}, {15, 501}, {16, 17}, {18, 19}, {kTeams + 1, 20}, {kTeams + 1, 21}};
    QList<int> homeTeams;
    QList<int> awayTeams;
    for (int i = 0; i < weekend.size(); ++i) {
        Add({weekend[i].first,
             weekend[i].second,
             friday.addDays(i % 3),
             {},
             {},
             9000,
             kLeague,
             {},
             {},
             i + 1});
        homeTeams.append(weekend[i].first);
        awayTeams.append(weekend[i].second);
    }
    std::map<int, FormCounts> counts = CountedOverWholeHistory(homeTeams, awayTeams);

    const TMatchAnalysisResult result = RunMatchAnalysis(Dm(), {friday, monday});
    ASSERT_EQ(result.Status, TMatchAnalysisStatus::Done);
    ASSERT_EQ(result.Rows.size(), weekend.size());
    int fullTeams = 0;
    for (const QStringList &row : result.Rows) {
        const int number = row[macCouponNumber].toInt();
        const auto [home, away] = weekend[number - 1];
        const TOutcomePercent expected = FormPercentages(counts[home], counts[away]);
        EXPECT_EQ(row.mid(macForm1, 3),
                  QStringList({QString::number(expected.P1), QString::number(expected.PX),
                               QString::number(expected.P2)}))
            << home << "-" << away;
        fullTeams += counts[home].Full() + counts[away].Full();
    }
    // The comparison means something only when most teams had more results than count.
    EXPECT_GE(fullTeams, 2 * int(weekend.size()) - 4);
}

} // namespace
