#pragma once

#include "analysis/standings_entry.h"
#include "analysis/standings_sort.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace tav::analysis {

// The competition as the league table needs it (a row of Diorganvseis).
struct TStandingsCompetition
{
    int DNo = 0;
    int Omades = 0; // declared number of teams; sets the highest matchday
    int Nikh = 3;
    int Isop = 1;
    int Htta = 0;
    int Typos = 0; // 0 league, 1 cup
    int Rounds = 2;
    int OmadesUp = 0;
    int OmadesDn = 0;
    int Champions = 0;
};

// One team of the competition (a row of PerOmades).
struct TStandingsTeam
{
    int RecNo = 0; // the number by which matches name their home and away team
    int TeamNo = 0;
    QString GrName;
    QString EnName;
    int Timvria = 0; // the points the team starts from; negative for a deduction
    int Isxys = 0;
};

// One match (a row of Agvnes). Empty full-time home goals mean the match is not played yet.
struct TStandingsMatch
{
    int DiorgNo = 0;
    int Agvnistikh = 0;
    int Ghpedoyxos = 0;
    int Filojenoymenh = 0;
    int Omilos = 0;
    int GameNo = 0;
    std::optional<int> HmGGoals;
    std::optional<int> HmFGoals;
    std::optional<int> TelGGoals;
    std::optional<int> TelFGoals;
    QDate Date;

    bool operator==(const TStandingsMatch &) const = default;
};

// The values of one TeamStat row: one team's counters up to a matchday and its three places.
struct TTeamStatRow
{
    int TeamNo = 0; // the competition team's RecNo
    int Agvnistikh = 0;
    int NikesIn = 0;
    int IsopIn = 0;
    int HttesIn = 0;
    int NikesOut = 0;
    int IsopOut = 0;
    int HttesOut = 0;
    int GoalYpIn = 0;
    int GoalKaIn = 0;
    int GoalYpOut = 0;
    int GoalKaOut = 0;
    int Position = 0;
    int PositionEntos = 0;
    int PositionEktos = 0;

    bool operator==(const TTeamStatRow &) const = default;
};

// What ShowRound did: the matchday it settled on (never above the highest) and whether a table
// was computed (a cup has none; the window then clears its grid).
struct TShowRoundResult
{
    bool Computed = false;
    int Matchday = 0;
};

// How the league table marks a place (the window colours the row's text by it).
enum class TPlaceMark
{
    None,
    Champion,
    Promoted,
    Relegated,
};

// The most teams one table holds.
inline constexpr int MaxStandingsTeams = 255;

// The highest matchday of a league: every team meets every other once per round; with an odd
// count each team also sits out one matchday per round. Never below 1.
int HighestMatchday(int omades, int rounds);

// The mark of a place: the title places, then the promotion places after them, then the
// relegation places at the bottom, which win over the others when they overlap.
TPlaceMark PlaceMark(const TStandingsCompetition &competition, int place);

// Computes the league table of one competition at a matchday, counting the matches from the
// start matchday on, in overall, home and away order, and the TeamStat values of that matchday.
// The results stay until the next computation, for the window's grid, orderings and exports.
class TStandingsEngine
{
public:
    void SetCompetition(const TStandingsCompetition &competition);
    // Raises Exception when the competition has more than MaxStandingsTeams teams.
    void SetTeams(std::vector<TStandingsTeam> teams);
    // The matches may include other competitions' matches; only those of the competition count.
    void SetMatches(std::vector<TStandingsMatch> matches);
    void SetStartMatchday(int startMatchday) { startMatchday_ = startMatchday; }

    const TStandingsCompetition &Competition() const { return competition_; }
    // The teams in the table's build order (ascending RecNo).
    const std::vector<TStandingsTeam> &Teams() const { return teams_; }
    const TStandingsTeam *FindTeam(int recNo) const;
    int StartMatchday() const { return startMatchday_; }
    int HighestMatchday() const;

    // Whether any match of the competition falls on the matchday, among the matches from the
    // start matchday on. The window clears its grid instead of computing when none does.
    bool HasMatchday(int matchday) const;

    // Brings the matchday within the highest matchday and, unless the competition is a cup,
    // computes the table. DNo must be the number of the competition set; another raises
    // Exception, since its teams and points would not be the ones loaded.
    TShowRoundResult ShowRound(int DNo, int matchday);

    // Fills and sorts the three tables and the TeamStat rows of the matchday.
    void ComputeStandings(int matchday);

    // Re-sorts StandingsTable by a column title of the window; see ApplySpecialOrdering.
    std::optional<QString> ApplySpecialOrdering(int section);

    const TStandingsTable &StandingsTable() const { return standingsTable_; }
    const TStandingsTable &HomeStandingsTable() const { return homeStandingsTable_; }
    const TStandingsTable &AwayStandingsTable() const { return awayStandingsTable_; }
    int StandingsCount() const { return static_cast<int>(standingsTable_.size()); }
    // The matchday of the last computation.
    int Matchday() const { return matchday_; }
    // One row per team in overall order, for the data module to store under (TeamNo, Agvnistikh).
    const std::vector<TTeamStatRow> &TeamStatRows() const { return teamStatRows_; }
    // Played matches of the last computation left out because a side is not among the
    // competition's teams (the data should never hold one; the window names each to the user).
    const std::vector<TStandingsMatch> &SkippedMatches() const { return skippedMatches_; }

private:
    // A played match of the competition as the table counts it: its teams' places in teams_ (-1
    // for a side not among them) and its goals, found once when the competition, teams or matches
    // are set, since every matchday computed counts the matches again.
    struct TPlayedMatch
    {
        int Matchday = 0;
        int Home = -1;
        int Away = -1;
        int HomeGoals = 0;
        int AwayGoals = 0;
        std::size_t Index = 0; // in matches_, for the report of a skipped match
    };

    void IndexTeams();
    // The index in teams_ of the first team with the RecNo; -1 when none has it. Defined here so
    // that the computation of every matchday has it inlined.
    int TeamIndex(int recNo) const
    {
        if (indexByRecNo_.empty())
            return SearchTeamIndex(recNo);
        const std::int64_t offset = std::int64_t(recNo) - firstRecNo_;
        if (offset < 0 || offset >= std::int64_t(indexByRecNo_.size()))
            return -1;
        return indexByRecNo_[static_cast<std::size_t>(offset)];
    }
    int SearchTeamIndex(int recNo) const;
    void FindPlayedMatches();
    void StartCounting();
    void CountMatches(int matchday);
    void FillPlaces(const TStandingsTable &table, std::vector<int> &places) const;
    void BuildTeamStatRows();

    TStandingsCompetition competition_;
    std::vector<TStandingsTeam> teams_;
    // The RecNos of teams_ in its (ascending) order, searched to find a team.
    std::vector<int> recNos_;
    // The team index by RecNo - firstRecNo_ (-1 for a number no team has), when the RecNos lie
    // close together, as they do when a competition's teams are entered one after another: every
    // matchday computed looks each team up three times. Empty when they lie too far apart.
    std::vector<int> indexByRecNo_;
    int firstRecNo_ = 0;
    std::vector<TStandingsMatch> matches_;
    // The competition's played matches of matches_ by matchday, in its order within one, so that
    // a computation counts one stretch of them.
    std::vector<TPlayedMatch> playedMatches_;
    int startMatchday_ = 1;
    // The table by team index with the matches counted so far, from countedFrom_ up to
    // countedTo_: a computation of a later matchday counts only the matches after those, so a run
    // over the matchdays in order counts each match once. Setting the competition, teams or
    // matches, another start matchday or an earlier matchday starts it again.
    bool counting_ = false;
    TStandingsTable counted_;
    std::size_t countedEnd_ = 0; // in playedMatches_
    int countedFrom_ = 0;
    int countedTo_ = 0;
    // The places in matches_ of the skipped matches counted so far, in the order counted.
    std::vector<std::size_t> countedSkipped_;

    TStandingsTable standingsTable_;
    TStandingsTable homeStandingsTable_;
    TStandingsTable awayStandingsTable_;
    int matchday_ = 0;
    std::vector<TTeamStatRow> teamStatRows_;
    std::vector<TStandingsMatch> skippedMatches_;
    // The home and away places by team index, kept between computations so that a run over
    // many matchdays allocates them once.
    std::vector<int> homePlaces_;
    std::vector<int> awayPlaces_;
};

} // namespace tav::analysis
