#include "analysis/standings_engine.h"

#include "platform/core/errors.h"

#include <algorithm>
#include <cstdint>

namespace tav::analysis {

namespace {

const char TooManyCompetitionTeamsMessage[] =
    "Η διοργάνωση έχει %1 ομάδες. Η βαθμολογία υπολογίζεται για %2 ομάδες το πολύ.";
const char OtherCompetitionMessage[] =
    "Η βαθμολογία ζητήθηκε για τη διοργάνωση %1, ενώ έχουν φορτωθεί τα στοιχεία της διοργάνωσης %2.";

// The widest range of RecNos looked up in a table by number (16 KiB of indexes); teams numbered
// further apart are found by a binary search.
constexpr std::int64_t MaxDirectRecNoSpan = 4096;

} // namespace

int HighestMatchday(int omades, int rounds)
{
    const int perRound = omades % 2 == 0 ? omades - 1 : omades;
    return std::max(1, perRound * rounds);
}

TPlaceMark PlaceMark(const TStandingsCompetition &competition, int place)
{
    TPlaceMark mark = TPlaceMark::None;
    if (place <= competition.Champions + competition.OmadesUp)
        mark = TPlaceMark::Promoted;
    if (place <= competition.Champions)
        mark = TPlaceMark::Champion;
    if (place > competition.Omades - competition.OmadesDn)
        mark = TPlaceMark::Relegated;
    return mark;
}

void TStandingsEngine::SetCompetition(const TStandingsCompetition &competition)
{
    competition_ = competition;
    FindPlayedMatches();
}

void TStandingsEngine::SetTeams(std::vector<TStandingsTeam> teams)
{
    if (teams.size() > static_cast<std::size_t>(MaxStandingsTeams))
        throw Exception(
            QString::fromUtf8(TooManyCompetitionTeamsMessage).arg(teams.size()).arg(MaxStandingsTeams));
    // The clubs in the order they were entered for the competition: level teams keep it.
    std::stable_sort(teams.begin(), teams.end(),
                     [](const TStandingsTeam &a, const TStandingsTeam &b) { return a.RecNo < b.RecNo; });
    teams_ = std::move(teams);
    IndexTeams();
    FindPlayedMatches();
}

void TStandingsEngine::SetMatches(std::vector<TStandingsMatch> matches)
{
    matches_ = std::move(matches);
    FindPlayedMatches();
}

void TStandingsEngine::IndexTeams()
{
    recNos_.clear();
    for (const TStandingsTeam &team : teams_)
        recNos_.push_back(team.RecNo);
    indexByRecNo_.clear();
    if (recNos_.empty())
        return;
    const std::int64_t span = std::int64_t(recNos_.back()) - recNos_.front() + 1;
    if (span > MaxDirectRecNoSpan)
        return;
    firstRecNo_ = recNos_.front();
    indexByRecNo_.assign(static_cast<std::size_t>(span), -1);
    // Backwards, so that the first of a repeated RecNo is the one kept.
    for (int i = static_cast<int>(recNos_.size()) - 1; i >= 0; --i)
        indexByRecNo_[static_cast<std::size_t>(recNos_[i] - firstRecNo_)] = i;
}

int TStandingsEngine::SearchTeamIndex(int recNo) const
{
    // recNos_ ascends, and the first of a repeated RecNo is the team its matches count for.
    const auto found = std::lower_bound(recNos_.begin(), recNos_.end(), recNo);
    if (found == recNos_.end() || *found != recNo)
        return -1;
    return static_cast<int>(found - recNos_.begin());
}

void TStandingsEngine::FindPlayedMatches()
{
    playedMatches_.clear();
    for (std::size_t i = 0; i < matches_.size(); ++i) {
        const TStandingsMatch &match = matches_[i];
        if (match.DiorgNo != competition_.DNo || !match.TelGGoals)
            continue;
        // Away goals not entered beside entered home goals count as none.
        playedMatches_.push_back({match.Agvnistikh, TeamIndex(match.Ghpedoyxos),
                                  TeamIndex(match.Filojenoymenh), *match.TelGGoals,
                                  match.TelFGoals.value_or(0), i});
    }
    std::stable_sort(playedMatches_.begin(), playedMatches_.end(),
                     [](const TPlayedMatch &a, const TPlayedMatch &b) { return a.Matchday < b.Matchday; });
    counting_ = false;
}

const TStandingsTeam *TStandingsEngine::FindTeam(int recNo) const
{
    const int index = TeamIndex(recNo);
    return index < 0 ? nullptr : &teams_[index];
}

int TStandingsEngine::HighestMatchday() const
{
    return analysis::HighestMatchday(competition_.Omades, competition_.Rounds);
}

bool TStandingsEngine::HasMatchday(int matchday) const
{
    if (matchday < startMatchday_)
        return false;
    return std::any_of(matches_.begin(), matches_.end(), [&](const TStandingsMatch &match) {
        return match.DiorgNo == competition_.DNo && match.Agvnistikh == matchday;
    });
}

TShowRoundResult TStandingsEngine::ShowRound(int DNo, int matchday)
{
    if (DNo != competition_.DNo)
        throw Exception(QString::fromUtf8(OtherCompetitionMessage).arg(DNo).arg(competition_.DNo));
    TShowRoundResult result;
    result.Matchday = std::min(matchday, HighestMatchday());
    if (competition_.Typos == 1)
        return result;
    ComputeStandings(result.Matchday);
    result.Computed = true;
    return result;
}

void TStandingsEngine::StartCounting()
{
    counted_.assign(teams_.size(), TStandingsEntry{});
    for (std::size_t i = 0; i < teams_.size(); ++i) {
        counted_[i].TeamKey = teams_[i].RecNo;
        counted_[i].Points = teams_[i].Timvria;
    }
    const auto first =
        std::lower_bound(playedMatches_.begin(), playedMatches_.end(), startMatchday_,
                         [](const TPlayedMatch &match, int day) { return match.Matchday < day; });
    countedEnd_ = static_cast<std::size_t>(first - playedMatches_.begin());
    countedFrom_ = startMatchday_;
    countedSkipped_.clear();
    counting_ = true;
}

// Fills standingsTable_ in team order with the counters of the matches from the start matchday
// to this one, and skippedMatches_.
void TStandingsEngine::CountMatches(int matchday)
{
    if (!counting_ || countedFrom_ != startMatchday_ || matchday < countedTo_)
        StartCounting();
    for (; countedEnd_ < playedMatches_.size() && playedMatches_[countedEnd_].Matchday <= matchday;
         ++countedEnd_) {
        const TPlayedMatch &match = playedMatches_[countedEnd_];
        if (match.Home < 0 || match.Away < 0)
            countedSkipped_.push_back(match.Index);
        else
            CountMatch(counted_[match.Home], counted_[match.Away], match.HomeGoals, match.AwayGoals);
    }
    countedTo_ = matchday;
    // Assigning keeps the table's storage from the last computation.
    standingsTable_ = counted_;
    // Reported in the order of the matches as they were set.
    std::vector<std::size_t> skipped = countedSkipped_;
    std::sort(skipped.begin(), skipped.end());
    skippedMatches_.clear();
    for (const std::size_t index : skipped)
        skippedMatches_.push_back(matches_[index]);
}

void TStandingsEngine::ComputeStandings(int matchday)
{
    matchday_ = matchday;
    CountMatches(matchday);

    const TPointsRule rule{competition_.Nikh, competition_.Isop, competition_.Htta};
    for (TStandingsEntry &entry : standingsTable_)
        ComputeTotals(entry, rule);

    SortByPoints(standingsTable_);
    // Home and away tables both start from the overall order: it decides their ties.
    homeStandingsTable_ = standingsTable_;
    SortByHomePoints(homeStandingsTable_);
    awayStandingsTable_ = standingsTable_;
    SortByAwayPoints(awayStandingsTable_);

    BuildTeamStatRows();
}

// The place (from 1) of every team in a sorted table, by team index. Teams of a repeated RecNo
// share the first one's index, so the first place of the RecNo is theirs.
void TStandingsEngine::FillPlaces(const TStandingsTable &table, std::vector<int> &places) const
{
    places.assign(teams_.size(), 0);
    for (std::size_t i = 0; i < table.size(); ++i) {
        int &place = places[TeamIndex(table[i].TeamKey)];
        if (place == 0)
            place = static_cast<int>(i) + 1;
    }
}

void TStandingsEngine::BuildTeamStatRows()
{
    FillPlaces(homeStandingsTable_, homePlaces_);
    FillPlaces(awayStandingsTable_, awayPlaces_);
    teamStatRows_.clear();
    teamStatRows_.reserve(standingsTable_.size());
    for (std::size_t i = 0; i < standingsTable_.size(); ++i) {
        const TStandingsEntry &entry = standingsTable_[i];
        const int team = TeamIndex(entry.TeamKey);
        TTeamStatRow row;
        row.TeamNo = entry.TeamKey;
        row.Agvnistikh = matchday_;
        row.NikesIn = entry.HomeWins;
        row.IsopIn = entry.HomeDraws;
        row.HttesIn = entry.HomeLosses;
        row.NikesOut = entry.AwayWins;
        row.IsopOut = entry.AwayDraws;
        row.HttesOut = entry.AwayLosses;
        row.GoalYpIn = entry.HomeGoalsFor;
        row.GoalKaIn = entry.HomeGoalsAgainst;
        row.GoalYpOut = entry.AwayGoalsFor;
        row.GoalKaOut = entry.AwayGoalsAgainst;
        row.Position = static_cast<int>(i) + 1;
        row.PositionEntos = homePlaces_[team];
        row.PositionEktos = awayPlaces_[team];
        teamStatRows_.push_back(row);
    }
}

std::optional<QString> TStandingsEngine::ApplySpecialOrdering(int section)
{
    return analysis::ApplySpecialOrdering(standingsTable_, section);
}

} // namespace tav::analysis
