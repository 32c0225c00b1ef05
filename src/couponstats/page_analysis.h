#pragma once

#include "coupons/coupon_link.h"
#include "couponstats/page_cells.h"
#include "couponstats/page_engine.h"
#include "couponstats/threshold_store.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <utility>

class TTavrolinDM;

// What the analyses of a statistics page share: the page's grid as rows of cell texts, its check
// bytes, the seasons tried in turn, the page's thresholds, the match of a coupon row and the
// proposal written from a difference.
namespace tav::couponstats {

// The columns of an analysis page's grid (18 in all) that the analyses read and write.
enum TPageGridColumn
{
    PgCheck = 0,
    PgCode = 1,  // the match's code on the coupon
    PgDiorg = 2, // the competition's code on the coupon
    PgDate = 3,  // "dd/mm/yyyy"
    PgHomeTeam = 5,
    PgAwayTeam = 6,
    PgHomeValue = 12,
    PgAwayValue = 13,
    PgDifference = 14, // the difference, or the sum for the goal totals
    PgProposal = 15,
};

constexpr int kPageColumns = 18;

// Asked before each checked row (the page steps its progress bar and lets its window breathe);
// false stops the run there.
using TRowProgress = std::function<bool()>;

// Rows[0] holds the titles and Rows[r + 1] data row r, whose check byte is Checks[r] (1 = analyse;
// a row without a byte is not analysed). A run reads Thresholds from the settings with its own
// defaults and leaves them there for the page to keep.
struct TPageGrid
{
    QList<QStringList> &Rows;
    const QByteArray &Checks;
    const QStringList &Periods;
    TThresholdTexts &Thresholds;
};

// The match of a coupon row as the matches table holds it: its competition, the competition entries
// of its sides (Ghpedoyxos, Filojenoymenh) and their team numbers (GTeamNo, FTeamNo).
struct TCouponMatch
{
    int DiorgNo = 0;
    int Ghpedoyxos = 0;
    int Filojenoymenh = 0;
    int GTeamNo = 0;
    int FTeamNo = 0;
};

// The matches of coupon rows. A row's match is the first stored match of its date and its code on
// the coupon, wherever it is stored; a season only counts when the category of the row's competition
// code has a competition in it. Each answer is kept for the run's later rows, which mostly share
// them: the run must not change the stored matches, competitions or categories meanwhile.
class TCouponMatches
{
public:
    explicit TCouponMatches(TTavrolinDM &dm);

    // The match of the row in the season; none when the category, its competition of the season or
    // the match is not stored. EConvertError when the row's date is no date.
    std::optional<TCouponMatch> Find(const QStringList &row, const QString &season);
    // The match of the row in the last of the seasons that holds it.
    std::optional<TCouponMatch> FindLast(const QStringList &row, const QStringList &seasons);

private:
    // The matches of a date by their code on the coupon.
    using TDateMatches = std::map<qint64, TCouponMatch>;
    const TDateMatches &MatchesOf(const QString &date);

    TTavrolinDM &dm_;
    coupons::TCouponLinker linker_;
    std::map<QString, TDateMatches> byDate_;
};

// Where every statistics grid keeps the coupon's own fields of a row.
inline constexpr coupons::TCouponLineColumns kPageLineColumns{PgCode, PgDiorg, PgDate, PgHomeTeam,
                                                              PgAwayTeam};

// The competition codes (trimmed) of the checked rows that no category carries, each once, in row
// order: the analyses find none of their matches.
QStringList CodesWithoutCategory(TTavrolinDM &dm, const TPageRows &rows, const QByteArray &checks,
                                 int diorgColumn);

// Whether a page's statistic left it without a value: it has checked rows and value columns, and
// no checked row holds a value.
bool PageLeftWithoutValues(const TPageRows &rows, const QByteArray &checks, const TPageColumnSet &set);

// Why a page left without values found none for its checked rows in the stored matches: the
// missing links of their coupon matches in the seasons, or, when every match is found, what the
// page's statistic lacks then (everyFound).
QString EmptyPageCauses(TTavrolinDM &dm, const TPageRows &rows, const QByteArray &checks,
                        const QStringList &seasons, const QString &everyFound);
// What a statistic of the teams' recent matches lacks when every match of a page was found and no
// row got a value: a history of the teams as long as it counts.
QString ShortTeamHistory();

// Hands each checked data row, in grid order, after asking progress; false when progress stopped
// the walk.
bool WalkCheckedRows(TPageGrid &grid, const TRowProgress &progress,
                     const std::function<void(QStringList &)> &analyse);

// Runs an analysis on the page's rows as a grid below an empty title row, the page's thresholds
// and seasons; the rows done stay on the page also when a later row ends the run with an error.
void AnalysePageRows(TPageRun &run, const std::function<void(TPageGrid &)> &analyse);

// Sets a cell, filling a short row with empty cells up to it.
void SetCell(QStringList &row, int column, const QString &text);
// Empties the home and away values, the difference and the proposal.
void ClearValues(QStringList &row);

// Two one-decimal cells read back as shown, and their sum and difference to the tenth, free of the
// binary remainders that would push a difference of exactly 1,0 out of its band.
struct TShownPair
{
    double Home = 0;
    double Away = 0;
    double Sum = 0;
    double Difference = 0;
};
TShownPair ShownPair(const QString &home, const QString &away);
// A value written with one decimal, in the program's decimal separator.
QString OneDecimal(double value);

// The thresholds of the texts; none when one of them is no whole number, so that no proposal is made.
std::optional<TProposalThresholds> UsableThresholds(const TThresholdTexts &texts);
// The proposal of a difference; with unusable thresholds the proposal stays as it was.
void WriteProposal(QStringList &row, double difference, const std::optional<TProposalThresholds> &thresholds);

} // namespace tav::couponstats
