/*
 * Counts the half-time signs, full-time signs and final scores of a competition's matches into the
 * summaries and grids of the statistics window. ShowStatistics finds a season's competition with
 * CompetitionOf, reads its goals with ReadSeasonGoals and counts them with CountSeason.
 * CountSeason derives each match's signs with Sign and its score key with GoalsLabel, tallies them
 * in maps, and hands these maps to Summary and FillGrid. FillGrid shows only keys that match the
 * fixed label tables, so counted keys without a label never appear.
 */
#include "analysis/season_statistics.h"

#include "analysis/statement_ints.h"
#include "data/data_module.h"
#include "platform/core/format.h"
#include "platform/core/rounding.h"
#include "platform/db/sqlite_statement.h"

#include <map>

namespace tav::analysis {

namespace {

// Half-time and full-time goals of every match of competition ?1, in the column order that
// TMatchGoals uses.
const char GoalsSql[] = "SELECT HmGGoals, HmFGoals, TelGGoals, TelFGoals FROM Agvnes WHERE DiorgNo = ?1";
// The category is the one with the lowest KatNo named ?1; of its competitions in season ?2, the
// lowest DNo is chosen.
const char SeasonCompetitionSql[] =
    "SELECT DNo FROM Diorganvseis WHERE KatNo = (SELECT KatNo FROM Kathgories "
    "WHERE GrName = ?1 ORDER BY KatNo LIMIT 1) AND Periodos = ?2 ORDER BY DNo LIMIT 1";
const char SummaryFormat[] = "1: %d(%d)    X: %d(%d)    2: %d(%d)";

const std::array<const char *, 6> Headings = {" 1", " Φ", " Χ", " Φ", " 2", " Φ"};

// The labels of the label columns 0, 2 and 4, from row 1 down.
const std::array<std::array<const char *, 3>, 3> HalfFullLabels = {{
    {"1-1", "1-X", "1-2"},
    {"X-1", "X-X", "X-2"},
    {"2-1", "2-X", "2-2"},
}};
// Ten label rows; the empty cells sit below the shorter draws column and still show a count of 0.
const std::array<std::array<const char *, 3>, 10> ScoreLabels = {{
    {"1-0", "0-0", "0-1"},
    {"2-0", "1-1", "0-2"},
    {"2-1", "2-2", "1-2"},
    {"3-0", "3-3", "0-3"},
    {"3-1", "4+-4+", "1-3"},
    {"3-2", "", "2-3"},
    {"4+-0", "", "0-4+"},
    {"4+-1", "", "1-4+"},
    {"4+-2", "", "2-4+"},
    {"4+-3", "", "3-4+"},
}};

// The sign of a pair of goals: "1", "X" or "2"; none when the home goals are not entered and the
// away side has not more.
std::optional<QChar> Sign(const std::optional<int> &home, const std::optional<int> &away)
{
    // Unentered goals count as 0 in the comparison: home 1 with away missing gives '1', home 0
    // with away missing gives 'X', and home missing with away 2 gives none.
    const int h = home.value_or(0);
    const int a = away.value_or(0);
    if (h > a)
        return QLatin1Char('1');
    if (!home)
        return std::nullopt;
    return h == a ? QLatin1Char('X') : QLatin1Char('2');
}

QString GoalsLabel(const std::optional<int> &goals)
{
    if (!goals)
        return QString();
    // Example: 5 goals give "4+", so a 5-4 final counts under "4+-4+".
    return *goals >= 4 ? QStringLiteral("4+") : QString::number(*goals);
}

int SignIndex(QChar sign)
{
    // Any sign other than '1' or 'X' maps to index 2.
    return sign == QLatin1Char('1') ? 0 : sign == QLatin1Char('X') ? 1 : 2;
}

QString Summary(const std::array<int, 3> &counts)
{
    // Example: counts {5, 3, 2} give "1: 5(50)    X: 3(30)    2: 2(20)".
    const int total = counts[0] + counts[1] + counts[2];
    if (total == 0)
        return QString();
    const auto percent = [total](int count) { return Round(100.0 * count / total); };
    return Format(QString::fromUtf8(SummaryFormat), {counts[0], percent(counts[0]), counts[1],
                                                     percent(counts[1]), counts[2], percent(counts[2])});
}

// The grid has Rows + 1 rows: row 0 gets the headings, then each label row fills three label/count
// pairs.
template <std::size_t Rows>
void FillGrid(TStatisticsGrid<Rows + 1> &grid, const std::array<std::array<const char *, 3>, Rows> &labels,
              const std::map<QString, int> &counts)
{
    const QStringList headings = StatisticsHeadings();
    for (std::size_t col = 0; col < Headings.size(); ++col)
        grid[0][col] = headings[qsizetype(col)];
    for (std::size_t row = 0; row < Rows; ++row) {
        for (std::size_t side = 0; side < 3; ++side) {
            const QString label = QString::fromUtf8(labels[row][side]);
            // An empty label is never looked up, and a label absent from counts also shows 0.
            const auto count = label.isEmpty() ? counts.end() : counts.find(label);
            grid[row + 1][2 * side] = label;
            grid[row + 1][2 * side + 1] = QString::number(count == counts.end() ? 0 : count->second);
        }
    }
}

} // namespace

QStringList StatisticsHeadings()
{
    QStringList headings;
    for (const char *heading : Headings)
        headings.append(QString::fromUtf8(heading));
    return headings;
}

TSeasonStatistics CountSeason(const std::vector<TMatchGoals> &matches)
{
    std::array<int, 3> halfTime{};
    std::array<int, 3> fullTime{};
    std::map<QString, int> signPairs;
    std::map<QString, int> scores;
    // Every match adds to scores even when a final goal is missing; its key, such as "2-", matches
    // no label and so never shows.
    for (const TMatchGoals &match : matches) {
        const std::optional<QChar> half = Sign(match.HmGGoals, match.HmFGoals);
        const std::optional<QChar> full = Sign(match.TelGGoals, match.TelFGoals);
        if (half)
            ++halfTime[SignIndex(*half)];
        if (full)
            ++fullTime[SignIndex(*full)];
        // Example: half time 1-0 and full time 1-1 add to "1-X".
        if (half && full)
            ++signPairs[QString(*half) + QLatin1Char('-') + *full];
        ++scores[GoalsLabel(match.TelGGoals) + QLatin1Char('-') + GoalsLabel(match.TelFGoals)];
    }
    TSeasonStatistics statistics;
    // Played counts only matches that have a full-time sign.
    statistics.Played = fullTime[0] + fullTime[1] + fullTime[2];
    statistics.FullTimeSummary = Summary(fullTime);
    statistics.HalfTimeSummary = Summary(halfTime);
    FillGrid(statistics.HalfFullTable, HalfFullLabels, signPairs);
    FillGrid(statistics.ScoreTable, ScoreLabels, scores);
    return statistics;
}

std::vector<TMatchGoals> ReadSeasonGoals(TTavrolinDM &dm, int DNo)
{
    DbConnection::Lease statement = dm.TavrolinDb.Connection().Statement(QString::fromUtf8(GoalsSql));
    statement->Bind(1, DNo);
    std::vector<TMatchGoals> goals;
    while (statement->Step())
        goals.push_back({OptionalInt(*statement, 0), OptionalInt(*statement, 1), OptionalInt(*statement, 2),
                         OptionalInt(*statement, 3)});
    return goals;
}

std::optional<int> CompetitionOf(TTavrolinDM &dm, const QString &category, const QString &season)
{
    DbConnection::Lease statement =
        dm.TavrolinDb.Connection().Statement(QString::fromUtf8(SeasonCompetitionSql));
    statement->BindAll({category, season});
    if (!statement->Step())
        return std::nullopt;
    // The 64-bit DNo is narrowed to int.
    return static_cast<int>(statement->Int64(0));
}

TCompetitionStatistics ShowStatistics(TTavrolinDM &dm, const QString &category, const QString &season,
                                      const QStringList &seasonsNewestFirst)
{
    TCompetitionStatistics result;
    // The chosen half is counted even when the season is not in the list.
    if (const std::optional<int> DNo = CompetitionOf(dm, category, season))
        result.Chosen = TSeasonHalf{season, CountSeason(ReadSeasonGoals(dm, *DNo))};
    // A season missing from the list leaves Older empty.
    const qsizetype chosen = seasonsNewestFirst.indexOf(season);
    if (chosen < 0)
        return result;
    // The search walks down the list and stops at the first played season; when none is played it
    // ends at the oldest season of the category, the chosen one itself when nothing older exists.
    if (result.Chosen)
        result.Older = result.Chosen;
    // Example: with the list A, B, C and A chosen, if B has a competition with nothing played,
    // Older becomes B and the loop goes on; if C then has played matches, Older becomes C and the
    // loop stops.
    for (qsizetype i = chosen + 1; i < seasonsNewestFirst.size(); ++i) {
        const std::optional<int> DNo = CompetitionOf(dm, category, seasonsNewestFirst[i]);
        if (!DNo)
            continue;
        result.Older = TSeasonHalf{seasonsNewestFirst[i], CountSeason(ReadSeasonGoals(dm, *DNo))};
        if (result.Older->Statistics.Played > 0)
            break;
    }
    return result;
}

} // namespace tav::analysis
