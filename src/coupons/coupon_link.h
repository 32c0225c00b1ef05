#pragma once

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <optional>
#include <utility>

class TTavrolinDM;

namespace tav::coupons {

// What leads from a match of a coupon to its stored match, and why a coupon's match may find none.
// The update of matches from a coupon, the coupon analysis and the statistics pages all find the
// coupon's matches along the same links: the competition code to the category that carries it, the
// category to its competition of a season, the team names to the teams that carry them as their
// coupon name, and the match of the two teams, which the update marks with the coupon's number and
// date. When they find nothing, they tell the user which link is missing with the texts below.

// A match of a coupon as the links need it.
struct TCouponLine
{
    QString code;  // the match's number on the coupon
    QString diorg; // the competition's code on the coupon
    QDate date;
    QString home; // the teams as the coupon writes them
    QString away;
};

// Where a grid keeps the fields of its coupon rows.
struct TCouponLineColumns
{
    int code = 0;
    int diorg = 0;
    int date = 0; // "dd/mm/yyyy"
    int home = 0;
    int away = 0;
};

// The line of a grid row, trimmed; a date that is no date is left invalid.
TCouponLine CouponLineOf(const QStringList &row, const TCouponLineColumns &columns);
// Whether the line holds a coupon's match at all (a grid's blank row does not).
bool IsCouponLine(const TCouponLine &line);
// The lines of a coupon file in file order, competition codes filled down; those read before a
// failure when the file cannot be read to its end.
QList<TCouponLine> CouponLinesOfFile(const QString &path);

// The first missing link of a line.
enum class TCouponLinkFault
{
    Linked,        // its match is found
    NoCategory,    // no category carries the competition code
    NoCompetition, // the category has no competition in the seasons
    Teams,         // a team name is no team's coupon name, or that team is not in the competition
    NoMatch,       // the competition holds no match of the two teams
    NotUpdated,    // their match does not carry the coupon's number on the coupon's date
};

// The competition a line's competition code was taken to: its category's name, its season, and the
// next of the seasons chosen after that one in which the category has a competition too (empty when
// none follows, and when no seasons were chosen and the newest competition was taken).
struct TCompetitionTried
{
    QString category;
    QString season;
    QString nextSeason;

    bool operator==(const TCompetitionTried &) const = default;
};

struct TCouponLineLink
{
    TCouponLinkFault fault = TCouponLinkFault::Linked;
    QStringList teamsWithoutCouponName; // as the coupon writes them
    QStringList teamsOutsideCompetition;
    TCompetitionTried competition; // where the teams were looked for
};

// Teams of a coupon that are not teams of the competition their code was taken to.
struct TTeamsOutside
{
    TCompetitionTried competition;
    QStringList teams; // as the coupon writes them
};

// What the lines of one coupon found, each code, name and number once, in line order.
struct TCouponLinkReport
{
    int lines = 0;  // the coupon's lines (the update's: all of them, also those a stop left)
    int linked = 0; // those whose match was found (the update's: written)
    QStringList seasons;
    QStringList codesWithoutCategory;
    QStringList codesWithoutCompetition;
    QStringList teamsWithoutCouponName;
    QList<TTeamsOutside> teamsOutsideCompetition; // by competition tried
    QStringList matchesNotStored;                 // coupon numbers
    QStringList matchesNotUpdated;                // coupon numbers

    // Counts the line once and keeps what it missed.
    void Add(const TCouponLine &line, const TCouponLineLink &link);

private:
    // Appends the item, unless empty, to the list of that number when the list does not hold it.
    void AddOnce(QStringList &list, int listNo, const QString &item);
    // What each list holds, by the list's number: a long coupon's items are not each looked for
    // along a growing list.
    QSet<std::pair<int, QString>> listed_;
};

// One Greek sentence per cause of the report, each on its own line and saying where the link is
// made; empty when the report holds no cause.
QString CouponLinkCauses(const TCouponLinkReport &report);

// The links, each read by key; the categories and competitions found are kept for the later lines,
// which mostly share them, so those must not change while one linker is in use.
class TCouponLinker
{
public:
    // seasons: where a category's competition is looked for, the first that has one standing;
    // none: every season, the newest first.
    explicit TCouponLinker(TTavrolinDM &dm, std::optional<QStringList> seasons = std::nullopt);

    // The category that carries the competition code (trimmed); of several, the first stored.
    std::optional<qint64> CategoryOf(const QString &code);
    // Whether the category has a competition in the season.
    bool HasCompetition(qint64 katNo, const QString &season);

    // A competition of the linker's seasons: its number and country, and how the causes name it.
    struct TCompetition
    {
        int DNo = 0;
        QVariant KratosNo;
        TCompetitionTried Tried;
    };
    std::optional<TCompetition> CompetitionOf(qint64 katNo);
    // The first of the seasons in which the category has a competition; empty when none has.
    QString FirstSeasonWithCompetition(qint64 katNo, const QStringList &seasons);
    // The competition entry (PerOmades.RecNo) of the team whose coupon name is the name, among the
    // teams of the country; NoTeam when no team carries the name, NoEntry when the team is not one of
    // the competition's.
    enum class TTeamFound
    {
        Found,
        NoTeam,
        NoEntry,
    };
    TTeamFound TeamKey(const QString &name, const QVariant &kratosNo, int DNo, int &key);
    // Both teams of the line in the competition; the names that were not found go into the link,
    // with the competition they were looked for in.
    bool TeamKeys(const TCouponLine &line, const TCompetition &competition, int &home, int &away,
                  TCouponLineLink &link);
    // Whether a stored match of the line's date carries its coupon number: what the update leaves
    // and what the analyses look for.
    bool Updated(const TCouponLine &line);
    // The first match (GameNo) of the two entries in the competition, in the order of the matches'
    // key; none when it holds none.
    std::optional<qint64> FirstMatchOfPair(int DNo, int home, int away);

    // The line's first missing link.
    TCouponLineLink Diagnose(const TCouponLine &line);

private:
    TTavrolinDM &dm_;
    std::optional<QStringList> seasons_;
    std::map<QString, std::optional<qint64>> categories_;
    std::map<std::pair<qint64, QString>, std::optional<TCompetition>> competitions_;
};

// Every line diagnosed against the stored data, with the seasons as the linker takes them.
TCouponLinkReport DiagnoseCouponLines(TTavrolinDM &dm, const QList<TCouponLine> &lines,
                                      const std::optional<QStringList> &seasons);

// The stored matches of the days, and how many carry a coupon's number and odds.
struct TDayMatchCount
{
    int stored = 0;
    int fromCoupon = 0;
};
TDayMatchCount CountMatchesOfDays(TTavrolinDM &dm, const QDate &from, const QDate &to);
// Why the days gave no coupon match: none stored, or none updated from a coupon; empty when some
// carry a coupon's number and odds.
QString DayMatchCauses(const TDayMatchCount &count, const QDate &from, const QDate &to);

} // namespace tav::coupons
