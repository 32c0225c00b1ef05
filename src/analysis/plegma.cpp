/*
 * Builds the crossing grid of a competition. The grid is a square of cell texts with one row and
 * one or two columns per team, labelled statistics to the left and above, and each meeting's score
 * where the home row crosses the away column. ReadPlegmaMatches loads the matches through the data
 * module's PlegmaQuery in matchday order. BuildPlegma counts the played matches within the
 * settings' matchday range into standings entries, orders them by total, home or away points or by
 * name, and lays out the names; FillCrossings and FillPlegmaStats then fill the cells. Teams are
 * matched by RecNo throughout, and the match walk stops at the first match beyond the last
 * matchday, so the matches must be sorted by matchday.
 */
#include "analysis/plegma.h"

#include "analysis/standings_sort.h"
#include "data/data_module.h"
#include "platform/core/codepage.h"

#include <unordered_map>

namespace tav::analysis {

namespace {

QString Number(int value)
{
    // Right-aligns the number in a width of two: 7 becomes " 7".
    return QStringLiteral("%1").arg(value, 2);
}

// The score as the matches' calculated field shows it: each side's goals right-aligned in two.
QString ScoreText(const TStandingsMatch &match)
{
    // Called only for played matches, so the home goals are present; a missing away count shows as
    // two spaces. Example: 3 and 1 give " 3- 1".
    const QString away = match.TelFGoals ? QString::number(*match.TelFGoals) : QString();
    return QStringLiteral("%1-%2").arg(QString::number(*match.TelGGoals), 2).arg(away, 2);
}

int PointsForView(const TStandingsEntry &entry, TPlegmaView view)
{
    // The Name and Points views both show total points.
    switch (view) {
    case TPlegmaView::HomePoints:
        return entry.HomePoints;
    case TPlegmaView::AwayPoints:
        return entry.AwayPoints;
    case TPlegmaView::Name:
    case TPlegmaView::Points:
        break;
    }
    return entry.Points;
}

// The first column of team i (from 1).
int FirstColumnOf(int team, int colsPerTeam)
{
    // Example: with two columns per team, team 1 takes columns 6 and 7 and team 2 takes 8 and 9;
    // with one column, team 1 takes column 6.
    return colsPerTeam == 2 ? 2 * team + 4 : team + 5;
}

// The entries in the order of a sorted table of their counters.
TPlegmaTable InOrder(const TStandingsTable &sorted, const std::unordered_map<int, QString> &names)
{
    TPlegmaTable table;
    table.reserve(sorted.size());
    // BuildPlegma fills names and the counters from the same teams, so at() finds every TeamKey.
    for (const TStandingsEntry &entry : sorted)
        table.push_back({names.at(entry.TeamKey), entry});
    return table;
}

// Each match in range with both teams known, in query order, until the first beyond the last
// matchday.
template <class Visit>
void ForEachPlacedMatch(const std::vector<TStandingsMatch> &matches, const TPlegmaSettings &settings,
                        const std::unordered_map<int, int> &places, Visit visit)
{
    for (const TStandingsMatch &match : matches) {
        // Stopping here rather than skipping relies on the matches being sorted by matchday, as
        // ReadPlegmaMatches orders them.
        if (match.Agvnistikh > settings.Last)
            break;
        if (match.Agvnistikh < settings.First)
            continue;
        // A match with either team missing from places is ignored.
        const auto home = places.find(match.Ghpedoyxos);
        const auto away = places.find(match.Filojenoymenh);
        if (home != places.end() && away != places.end())
            visit(match, home->second, away->second);
    }
}

void FillCrossings(TPlegma &plegma, const std::vector<TStandingsMatch> &matches,
                   const TPlegmaSettings &settings)
{
    // Rows and columns go by the teams' RecNo, so two teams of one name never swap results.
    std::unordered_map<int, int> places;
    // Places here are 1-based positions in the shown table, which fits the row offset from
    // PlegmaNameRow and FirstColumnOf.
    for (int i = 0; i < int(plegma.PlegmaTable.size()); ++i)
        places.emplace(plegma.PlegmaTable[i].Stats.TeamKey, i + 1);
    const int k = plegma.ColsPerTeam;
    ForEachPlacedMatch(matches, settings, places, [&](const TStandingsMatch &match, int home, int away) {
        QStringList &row = plegma.Cells[home + PlegmaNameRow];
        const int first = FirstColumnOf(away, k);
        const bool played = match.TelGGoals.has_value();
        const bool coming = !played && match.Agvnistikh == settings.Current + 1;
        if (k == 1) {
            // With one column per team each meeting overwrites the cell, so the last one in query
            // order stays, and an unplayed match that is not coming blanks the cell.
            row[first] = played ? ScoreText(match) : coming ? QString::fromUtf8(PlegmaComing) : QString();
            return;
        }
        // The first played meeting takes the first column and every later one the second; the
        // coming one the first column still empty.
        if (played)
            row[row[first].trimmed().isEmpty() ? first : first + 1] = ScoreText(match);
        else if (coming)
            for (int col : {first, first + 1})
                if (row[col].trimmed().isEmpty()) {
                    row[col] = QString::fromUtf8(PlegmaComing);
                    break;
                }
    });
}

} // namespace

QString TPlegma::Cell(int col, int row) const
{
    // The column comes first. A row outside the grid, or a column past the row's end, reads as
    // empty.
    return row >= 0 && row < RowCount() ? Cells[row].value(col) : QString();
}

int PlegmaColsPerTeam(int rounds)
{
    // More than two rounds gives each team two columns; the second holds later played meetings of
    // the same home and away pair.
    return rounds > 2 ? 2 : 1;
}

int PlegmaTeamOfColumn(int col, int colsPerTeam)
{
    if (col <= PlegmaNameCol)
        return 0;
    // Inverts FirstColumnOf: with two columns, columns 6 and 7 both give team 1; with one, column
    // 6 gives team 1. Columns up to PlegmaNameCol give 0.
    return colsPerTeam == 2 ? (col - 4) / 2 : col - 5;
}

bool IsOwnPlegmaCell(int col, int row, int colsPerTeam)
{
    // True where a team's row crosses its own column or columns.
    return row > PlegmaNameRow && PlegmaTeamOfColumn(col, colsPerTeam) == row - PlegmaNameRow;
}

TPlegma BuildPlegma(const std::vector<TStandingsTeam> &teams, const std::vector<TStandingsMatch> &matches,
                    const TPlegmaSettings &settings)
{
    // counters follow the order of first appearance in teams, and places maps each RecNo to its
    // index there for the count.
    TStandingsTable counters;
    std::unordered_map<int, int> places;
    std::unordered_map<int, QString> names;
    for (const TStandingsTeam &team : teams) {
        // A RecNo listed twice counts once.
        if (!places.emplace(team.RecNo, int(counters.size())).second)
            continue;
        names.emplace(team.RecNo, team.GrName);
        TStandingsEntry entry;
        entry.TeamKey = team.RecNo;
        // Points start from the team's stored Timvria value.
        entry.Points = team.Timvria;
        counters.push_back(entry);
    }
    ForEachPlacedMatch(matches, settings, places, [&](const TStandingsMatch &match, int home, int away) {
        // Only played matches count; a missing away score counts as 0.
        if (match.TelGGoals)
            CountMatch(counters[home], counters[away], *match.TelGGoals, match.TelFGoals.value_or(0));
    });
    for (TStandingsEntry &entry : counters)
        ComputeTotals(entry, settings.Rule);

    TPlegma plegma;
    // The home and away tables are sorted copies of the points-sorted counters, so every view
    // shows the same totals.
    SortByPoints(counters);
    TStandingsTable home = counters;
    SortByHomePoints(home);
    TStandingsTable away = counters;
    SortByAwayPoints(away);
    plegma.PlegmaHomeTable = InOrder(home, names);
    plegma.PlegmaAwayTable = InOrder(away, names);
    switch (settings.View) {
    case TPlegmaView::HomePoints:
        plegma.PlegmaTable = plegma.PlegmaHomeTable;
        break;
    case TPlegmaView::AwayPoints:
        plegma.PlegmaTable = plegma.PlegmaAwayTable;
        break;
    case TPlegmaView::Name:
    case TPlegmaView::Points:
        plegma.PlegmaTable = InOrder(counters, names);
        break;
    }
    const int n = int(plegma.PlegmaTable.size());
    // The Name view starts from the points order and is then sorted by name.
    if (settings.View == TPlegmaView::Name)
        SortPlegmaByName(plegma.PlegmaTable, 0, n - 1);

    const int k = PlegmaColsPerTeam(settings.Rounds);
    plegma.ColsPerTeam = k;
    // n+6 rows and n*k+6 columns hold the label rows and columns plus one row and k columns per
    // team. Every row starts filled with empty cells, so later writes by index stay in range.
    plegma.Cells.assign(n + 6, QStringList(QList<QString>(n * k + 6)));
    for (int i = 1; i <= n; ++i) {
        const QString &name = plegma.PlegmaTable[i - 1].Name;
        for (int c = 0; c < k; ++c)
            plegma.Cells[PlegmaNameRow][FirstColumnOf(i, k) + c] = name;
        plegma.Cells[i + PlegmaNameRow][PlegmaNameCol] = name;
    }
    FillCrossings(plegma, matches, settings);
    FillPlegmaStats(plegma, settings.View);
    return plegma;
}

void SortPlegmaByName(TPlegmaTable &table, int first, int last)
{
    // A range with fewer than two entries, or with bounds outside the table, leaves the table
    // unchanged.
    if (first < 0 || last >= int(table.size()) || first >= last)
        return;
    // Names are compared as Windows-1253 bytes, and the bytes are swapped in step with the
    // entries.
    std::vector<QByteArray> bytes;
    bytes.reserve(table.size());
    for (const TPlegmaEntry &entry : table)
        bytes.push_back(ToCodePage(entry.Name, CodePage::Windows1253));
    // Passes repeat until one makes no exchange. Swapping only on a strictly greater name keeps
    // equal names in order and lets the loop end.
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (int i = first; i < last; ++i) {
            // A pair with a blank name is never swapped, so a blank entry stays put and no name
            // moves past it.
            if (table[i].Name.trimmed().isEmpty() || table[i + 1].Name.trimmed().isEmpty())
                continue;
            if (bytes[i] > bytes[i + 1]) {
                std::swap(table[i], table[i + 1]);
                std::swap(bytes[i], bytes[i + 1]);
                exchanged = true;
            }
        }
    }
}

void FillPlegmaStats(TPlegma &plegma, TPlegmaView view)
{
    // The labels run down the name column above the team rows and along the name row left of the
    // team columns.
    for (int i = 0; i < PlegmaStatRows; ++i) {
        plegma.Cells[i][PlegmaNameCol] = QString::fromUtf8(PlegmaLabels[i]);
        plegma.Cells[PlegmaNameRow][i] = QString::fromUtf8(PlegmaLabels[i]);
    }
    const int k = plegma.ColsPerTeam;
    for (int i = 1; i <= int(plegma.PlegmaTable.size()); ++i) {
        const TStandingsEntry &stats = plegma.PlegmaTable[i - 1].Stats;
        const int points = PointsForView(stats, view);
        // A team's row gets its place, points and home record in the statistics columns; its own
        // columns get its place, points and away record in the statistics rows.
        const int home[] = {i, points, stats.HomeWins, stats.HomeDraws, stats.HomeLosses};
        const int away[] = {i, points, stats.AwayWins, stats.AwayDraws, stats.AwayLosses};
        for (int s = 0; s < PlegmaStatRows; ++s) {
            plegma.Cells[i + PlegmaNameRow][s] = Number(home[s]);
            for (int c = 0; c < k; ++c)
                plegma.Cells[s][FirstColumnOf(i, k) + c] = Number(away[s]);
        }
    }
}

void RenamePlegmaTeams(TPlegma &plegma, const std::map<int, QString> &names)
{
    const int k = plegma.ColsPerTeam;
    for (int i = 1; i <= int(plegma.PlegmaTable.size()); ++i) {
        TPlegmaEntry &entry = plegma.PlegmaTable[i - 1];
        // Teams are found by TeamKey. A team without a new name keeps its old one, and the table
        // is not re-sorted.
        const auto name = names.find(entry.Stats.TeamKey);
        if (name == names.end())
            continue;
        entry.Name = name->second;
        plegma.Cells[i + PlegmaNameRow][PlegmaNameCol] = name->second;
        for (int c = 0; c < k; ++c)
            plegma.Cells[PlegmaNameRow][FirstColumnOf(i, k) + c] = name->second;
    }
}

std::vector<TStandingsMatch> ReadPlegmaMatches(TTavrolinDM &dm, int DNo, int first)
{
    TQuery &query = dm.PlegmaQuery;
    query.Close();
    query.SQL().Clear();
    // Loads competition DNo from matchday first onwards. The matchday order is what the early stop
    // in ForEachPlacedMatch and the first and second meeting columns rely on.
    query.SQL().Add(QStringLiteral("Select * From Agvnes Where DiorgNo=:DNo AND Agvnistikh>=:Start"));
    query.SQL().Add(QStringLiteral("Order By Agvnistikh, Ghpedoyxos, Filojenoymenh, Omilos"));
    query.ParamByName(QStringLiteral("DNo")).SetAsInteger(DNo);
    query.ParamByName(QStringLiteral("Start")).SetAsInteger(first);
    query.Open();
    std::vector<TStandingsMatch> matches;
    // The fields are found once, not by name on every match.
    const TField &day = query.FieldByName(QStringLiteral("Agvnistikh"));
    const TField &home = query.FieldByName(QStringLiteral("Ghpedoyxos"));
    const TField &away = query.FieldByName(QStringLiteral("Filojenoymenh"));
    const TField &homeGoals = query.FieldByName(QStringLiteral("TelGGoals"));
    const TField &awayGoals = query.FieldByName(QStringLiteral("TelFGoals"));
    // A null goal field becomes an empty optional, which marks the match as unplayed.
    const auto optional = [](const TField &field) {
        return field.IsNull() ? std::nullopt : std::optional<int>(field.AsInteger());
    };
    for (query.First(); !query.Eof(); query.Next()) {
        TStandingsMatch match;
        match.DiorgNo = DNo;
        match.Agvnistikh = day.AsInteger();
        match.Ghpedoyxos = home.AsInteger();
        match.Filojenoymenh = away.AsInteger();
        match.TelGGoals = optional(homeGoals);
        match.TelFGoals = optional(awayGoals);
        matches.push_back(match);
    }
    return matches;
}

} // namespace tav::analysis
