#include "operations/match_odds.h"

#include "data/data_module.h"
#include "operations/operations_math.h"
#include "platform/core/format.h"
#include "platform/core/rounding.h"
#include "platform/db/query.h"

namespace tav::operations {

namespace {

struct TSideCounts
{
    int HomeWins = 0;
    int HomeLosses = 0;
    int Draws = 0;
};

// The latest played home matches of a home team, or away matches of an away team, newest first;
// the played test is on the side the team played. Matches of one day keep the order they were
// stored in, so that the nine counted are always the same.
const char kOddsSelectLine[] = "Select * From Agvnes Where ";
const char kOddsHomePlayedLine[] = "((Agvnes.\"DATE\" < :CurrDate) AND (TelGGoals>=0)) AND (";
const char kOddsAwayPlayedLine[] = "((Agvnes.\"DATE\" < :CurrDate) AND (TelFGoals>=0)) AND (";
const char kOddsHomeTeamLine[] = "(Ghpedoyxos = :Team))";
const char kOddsAwayTeamLine[] = "(Filojenoymenh = :Team))";
// Only the nine counted are read: the walk would stop there, and the table may hold thousands.
const char kOddsOrderLine[] = "ORDER BY Agvnes.\"DATE\" DESC, GameNo DESC LIMIT 9";
constexpr int kOddsCountedMatches = 9;

// Counts the side by the home side's outcome of each of its latest matches.
TSideCounts CountLatestOnQuery(TQuery &query, const char *playedLine, const char *teamLine, int team,
                               const QDate &BeforeDate)
{
    query.Close();
    query.SQL().Clear();
    for (const char *line : {kOddsSelectLine, playedLine, teamLine, kOddsOrderLine})
        query.SQL().Add(QString::fromUtf8(line));
    query.ParamByName(QStringLiteral("CurrDate")).SetAsDate(BeforeDate);
    query.ParamByName(QStringLiteral("Team")).SetAsInteger(team);
    query.Open();
    query.First();
    TField &homeGoals = query.FieldByName(QStringLiteral("TelGGoals"));
    TField &awayGoals = query.FieldByName(QStringLiteral("TelFGoals"));
    TSideCounts counts;
    while (!query.Eof() && counts.HomeWins + counts.HomeLosses + counts.Draws < kOddsCountedMatches) {
        const int g = homeGoals.AsInteger();
        const int f = awayGoals.AsInteger();
        ++(g > f ? counts.HomeWins : g < f ? counts.HomeLosses : counts.Draws);
        query.Next();
    }
    query.Close();
    return counts;
}

} // namespace

QString OddText(int percent)
{
    // Hundredths of the odd, to the nearest 5 (remainders 3 and 4 up, 1 and 2 down).
    auto q = Round(1000000.0 / (111.0 * percent));
    const auto rest = q % 5;
    q += rest > 2 ? 5 - rest : -rest;
    // Three significant digits, halves up: odds of 10 or more end in 0.
    std::int64_t scale = 1;
    while (q >= 1000 * scale)
        scale *= 10;
    q = (q + scale / 2) / scale * scale;
    return Format(QStringLiteral("%.2f"), {double(q) / 100});
}

TMatchEstimate EstimateFromCounts(const TMatchCounts &counts)
{
    TMatchEstimate e;
    e.N1 = counts.HW + counts.AHW + 1;
    e.N2 = counts.HL + counts.AHL + 1;
    e.NX = counts.HD + counts.AD + 1;
    // The larger decisive count over the smaller: a balanced match gets a larger draw share.
    const double balance = PowerXY(e.N1 / NonZeroOrOne(e.N2), SignOrOne(e.N1 - e.N2));
    const double share = balance < 2.5 ? 0.5 : 0.4;
    e.NX = MaxByte(std::uint8_t(e.NX), std::uint8_t(Round(share * (e.N1 + e.N2))));
    const double total = e.N1 + e.NX + e.N2;
    e.P1 = int(Round(100 * e.N1 / total));
    e.P2 = int(Round(100 * e.N2 / total));
    e.PX = 100 - e.P1 - e.P2;
    e.Odd1Text = OddText(e.P1);
    e.OddXText = OddText(e.PX);
    e.Odd2Text = OddText(e.P2);
    return e;
}

TMatchEstimate EstimateMatchOdds(TQuery &query, int HomeTeam, int AwayTeam, const QDate &BeforeDate)
{
    const TSideCounts home =
        CountLatestOnQuery(query, kOddsHomePlayedLine, kOddsHomeTeamLine, HomeTeam, BeforeDate);
    const TSideCounts away =
        CountLatestOnQuery(query, kOddsAwayPlayedLine, kOddsAwayTeamLine, AwayTeam, BeforeDate);
    return EstimateFromCounts(
        {home.HomeWins, home.HomeLosses, home.Draws, away.HomeWins, away.HomeLosses, away.Draws});
}

TMatchEstimate EstimateMatchOdds(TTavrolinDM &dm, int HomeTeam, int AwayTeam, const QDate &BeforeDate)
{
    TQuery query;
    query.SetDatabase(&dm.TavrolinDb);
    return EstimateMatchOdds(query, HomeTeam, AwayTeam, BeforeDate);
}

} // namespace tav::operations
