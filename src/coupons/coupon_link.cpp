/*
 * Links the lines of a coupon file to stored matches and explains why a line found none. A
 * TCouponLinker walks each line through a fixed chain: the code's category, then the competition
 * of the chosen seasons (or the newest one), then a match already carrying the coupon number on
 * the line's day, then the two clubs' entries in that competition, then a stored match of the
 * pair. It stops at the first step that fails and caches category and competition look-ups for its
 * lifetime. TCouponLinkReport gathers the verdicts into per-fault lists without repeats, and
 * CouponLinkCauses turns them into one sentence per list. CountMatchesOfDays and DayMatchCauses do
 * the same for the analysis by dates, telling whether the days hold matches and whether any came
 * from a coupon.
 */
#include "coupons/coupon_link.h"

#include "coupons/kup_file.h"
#include "data/data_module.h"
#include "platform/core/errors.h"
#include "platform/core/format.h"
#include "platform/db/database.h"
#include "platform/db/sqlite_statement.h"

#include <algorithm>
#include <iterator>

namespace tav::coupons {

namespace {

// Each message takes the joined items of its report list as %1; the competition message takes as
// %2 the chosen seasons, or kChosenSeasons when none were chosen.
const char kNoCategory[] = "Κωδικοί διοργάνωσης του κουπονιού που δεν είναι «Κωδ. Κουπονιού» καμίας "
                           "κατηγορίας: %1. Δώστε τους στις Κατηγορίες.";
const char kCodesWithoutCompetition[] =
    "Κωδικοί διοργάνωσης του κουπονιού χωρίς διοργάνωση στις περιόδους %2: %1. "
    "Καταχωρήστε τη διοργάνωση της περιόδου ή επιλέξτε άλλη περίοδο.";
const char kChosenSeasons[] = "που επιλέξατε";
const char kNoCouponName[] = "Ομάδες του κουπονιού που δεν είναι «Όνομα Κουπονιού» καμίας ομάδας της χώρας "
                             "της διοργάνωσης: %1. Δώστε τα στις Ομάδες όπως τα γράφει το κουπόνι.";
// The competition a code is taken to is that of the first chosen season that has one, which for a
// coupon of the months two seasons share may be the wrong one: adding the teams to it would put one
// season's teams into the other.
const char kOutsideCompetition[] =
    "Ομάδες του κουπονιού που δεν είναι ομάδες της διοργάνωσης «%1» της περιόδου %2: %3. Αν το κουπόνι "
    "είναι άλλης περιόδου, επιλέξτε εκείνη αντί της %2. Αλλιώς προσθέστε τες στη διοργάνωση «%1» της "
    "περιόδου %2.";
// Used in place of kOutsideCompetition when a later chosen season also has a competition of the
// category; %4 names that season.
const char kOutsideCompetitionBeforeNext[] =
    "Ομάδες του κουπονιού που δεν είναι ομάδες της διοργάνωσης «%1» της περιόδου %2, της πρώτης "
    "επιλεγμένης περιόδου με διοργάνωση της κατηγορίας: %3. Αν το κουπόνι είναι της περιόδου %4, "
    "αφαιρέστε την επιλογή της περιόδου %2, ώστε οι αγώνες του να αναζητηθούν στη διοργάνωση της %4. "
    "Αλλιώς προσθέστε τες στη διοργάνωση «%1» της περιόδου %2.";
const char kNotStored[] =
    "Αγώνες του κουπονιού (κωδικοί) που δεν είναι καταχωρημένοι στη διοργάνωσή τους: %1.";
const char kNotUpdated[] = "Αγώνες του κουπονιού (κωδικοί) που δεν έχουν ενημερωθεί από το κουπόνι: %1. "
                           "Κάντε πρώτα «Ενημέρωση από Κουπόνι ΟΠΑΠ».";
// Both day messages take the first and last day of the range; DayMatchCauses picks one of them or
// neither.
const char kNoDayMatch[] = "Δεν υπάρχουν καταχωρημένοι αγώνες από %1 έως %2.";
const char kNoDayCoupon[] = "Κανένας καταχωρημένος αγώνας από %1 έως %2 δεν έχει ενημερωθεί από κουπόνι. "
                            "Κάντε πρώτα «Ενημέρωση από Κουπόνι ΟΠΑΠ».";

// Only a text code can equal the line's text, and only a whole-number match code its number.
const char kCategorySql[] =
    "SELECT KatNo FROM Kathgories WHERE typeof(OPAP) = 'text' AND OPAP = ?1 ORDER BY KatNo LIMIT 1";
// Both competition queries add the category's GrName as a fourth column, read as the tried
// competition's category. Within a season the lowest DNo wins; without one, the greatest Periodos
// wins, then the lowest DNo.
const char kSeasonCompetitionSql[] =
    "SELECT DNo, KratosNo, Periodos, (SELECT GrName FROM Kathgories WHERE KatNo = ?1) FROM Diorganvseis "
    "WHERE KatNo = ?1 AND Periodos = ?2 ORDER BY DNo LIMIT 1";
const char kNewestCompetitionSql[] =
    "SELECT DNo, KratosNo, Periodos, (SELECT GrName FROM Kathgories WHERE KatNo = ?1) FROM Diorganvseis "
    "WHERE KatNo = ?1 ORDER BY Periodos DESC, DNo LIMIT 1";
// A club is looked up by its coupon name within the competition's country only, so the same name
// in another country never matches.
const char kTeamSql[] = "SELECT TeamNo FROM Omades WHERE OPAPName = ?1 AND KratosNo = ?2 "
                        "ORDER BY KratosNo, Name, EnName LIMIT 1";
// The club's entry in the competition; its RecNo is the value matches store as their home or away
// side, as kPairSql compares it.
const char kEntrySql[] =
    "SELECT RecNo FROM PerOmades WHERE DiorNo = ?1 AND TeamNo = ?2 ORDER BY rowid LIMIT 1";
// Matched on the line's day in ISO form and on a coupon number stored as an integer, in any
// competition.
const char kUpdatedSql[] =
    "SELECT 1 FROM Agvnes WHERE \"Date\" = ?1 AND typeof(OPAPAr) = 'integer' AND OPAPAr = ?2 LIMIT 1";
const char kPairSql[] =
    "SELECT GameNo FROM Agvnes WHERE DiorgNo = ?1 AND Ghpedoyxos = ?2 AND Filojenoymenh = ?3 "
    "ORDER BY GameNo LIMIT 1";
// The analyses take a match only with all three odds above 1.
const char kDayMatchesSql[] = "SELECT COUNT(*), COALESCE(SUM(typeof(OPAPAr) = 'integer' AND AP1 > 1 AND "
                              "APX > 1 AND AP2 > 1), 0) FROM Agvnes WHERE \"Date\" >= ?1 AND \"Date\" < ?2";

QString Text(const char *text)
{
    return QString::fromUtf8(text);
}

// The numbers of the report's lists of items; the lists of teams outside a competition follow,
// from FirstOutsideList on, in the order of their competitions.
enum TReportList
{
    // Each value is paired with an item in listed_, so an item is kept from repeating within its
    // own list but may still appear in another; the third group of teams outside a competition
    // uses FirstOutsideList + 2.
    CategoryCodesList,
    CompetitionCodesList,
    CouponNamesList,
    NotStoredList,
    NotUpdatedList,
    FirstOutsideList,
};

QString Joined(const QStringList &items)
{
    return items.join(QStringLiteral(", "));
}

// An unreadable or blank date becomes an invalid QDate instead of an exception, and Updated then
// treats the line as one that cannot be found by number.
QDate DateOf(const QString &text)
{
    try {
        return StrToDate(text.trimmed());
    } catch (const EConvertError &) {
        return QDate();
    }
}

} // namespace

// Columns beyond the row's end read as empty text through QStringList::value, so a short row gives
// blank fields rather than failing.
TCouponLine CouponLineOf(const QStringList &row, const TCouponLineColumns &columns)
{
    return {row.value(columns.code).trimmed(), row.value(columns.diorg).trimmed(),
            DateOf(row.value(columns.date)), row.value(columns.home).trimmed(),
            row.value(columns.away).trimmed()};
}

// A line with only a competition code or a date, and no match code or club, is no line: it is
// neither counted nor diagnosed.
bool IsCouponLine(const TCouponLine &line)
{
    return !line.code.isEmpty() || !line.home.isEmpty() || !line.away.isEmpty();
}

// Every row becomes a line, blank ones included, after FillDownKupRows has run over the whole
// list; callers drop non-lines with IsCouponLine.
QList<TCouponLine> CouponLinesOfFile(const QString &path)
{
    QList<TKupRow> rows;
    for (const TKupRecord &record : ReadKupRecords(path).records)
        rows.append(record.Row);
    FillDownKupRows(rows);
    QList<TCouponLine> lines;
    for (const TKupRow &row : std::as_const(rows))
        lines.append(
            {row.Code.trimmed(), row.Diorg.trimmed(), row.MatchDate, row.Home.trimmed(), row.Away.trimmed()});
    return lines;
}

// Empty items are dropped; the pair of list number and item decides a repeat, so one club may
// stand in two lists.
void TCouponLinkReport::AddOnce(QStringList &list, int listNo, const QString &item)
{
    if (!item.isEmpty() && !listed_.contains({listNo, item})) {
        listed_.insert({listNo, item});
        list.append(item);
    }
}

void TCouponLinkReport::Add(const TCouponLine &line, const TCouponLineLink &link)
{
    if (!IsCouponLine(line))
        return;
    // Only lines passing IsCouponLine are counted, so linked out of lines is the share of the
    // coupon the analysis can select.
    ++lines;
    switch (link.fault) {
    case TCouponLinkFault::Linked:
        ++linked;
        break;
    case TCouponLinkFault::NoCategory:
        AddOnce(codesWithoutCategory, CategoryCodesList, line.diorg);
        break;
    case TCouponLinkFault::NoCompetition:
        AddOnce(codesWithoutCompetition, CompetitionCodesList, line.diorg);
        break;
    // One line may put one club into the coupon-name list and the other into the outside list of
    // its competition.
    case TCouponLinkFault::Teams: {
        for (const QString &team : link.teamsWithoutCouponName)
            AddOnce(teamsWithoutCouponName, CouponNamesList, team);
        if (link.teamsOutsideCompetition.isEmpty())
            break;
        // Teams outside are grouped by the competition tried, in the order each group was first
        // met. A group's index fixes its list number, so a club may repeat across groups but not
        // within one.
        auto outside =
            std::find_if(teamsOutsideCompetition.begin(), teamsOutsideCompetition.end(),
                         [&](const TTeamsOutside &o) { return o.competition == link.competition; });
        if (outside == teamsOutsideCompetition.end()) {
            teamsOutsideCompetition.append(TTeamsOutside{link.competition, {}});
            outside = std::prev(teamsOutsideCompetition.end());
        }
        const int listNo = FirstOutsideList + int(outside - teamsOutsideCompetition.begin());
        for (const QString &team : link.teamsOutsideCompetition)
            AddOnce(outside->teams, listNo, team);
        break;
    }
    case TCouponLinkFault::NoMatch:
        AddOnce(matchesNotStored, NotStoredList, line.code);
        break;
    case TCouponLinkFault::NotUpdated:
        AddOnce(matchesNotUpdated, NotUpdatedList, line.code);
        break;
    }
}

QString CouponLinkCauses(const TCouponLinkReport &report)
{
    // Sentences follow a fixed order of fault, one per non-empty list and one per competition
    // group, joined by newlines; an empty result means no line failed.
    QStringList causes;
    if (!report.codesWithoutCategory.isEmpty())
        causes.append(Text(kNoCategory).arg(Joined(report.codesWithoutCategory)));
    if (!report.codesWithoutCompetition.isEmpty())
        causes.append(Text(kCodesWithoutCompetition)
                          .arg(Joined(report.codesWithoutCompetition),
                               report.seasons.isEmpty() ? Text(kChosenSeasons) : Joined(report.seasons)));
    if (!report.teamsWithoutCouponName.isEmpty())
        causes.append(Text(kNoCouponName).arg(Joined(report.teamsWithoutCouponName)));
    for (const TTeamsOutside &outside : report.teamsOutsideCompetition) {
        const TCompetitionTried &tried = outside.competition;
        causes.append(tried.nextSeason.isEmpty()
                          ? Text(kOutsideCompetition).arg(tried.category, tried.season, Joined(outside.teams))
                          : Text(kOutsideCompetitionBeforeNext)
                                .arg(tried.category, tried.season, Joined(outside.teams), tried.nextSeason));
    }
    if (!report.matchesNotStored.isEmpty())
        causes.append(Text(kNotStored).arg(Joined(report.matchesNotStored)));
    if (!report.matchesNotUpdated.isEmpty())
        causes.append(Text(kNotUpdated).arg(Joined(report.matchesNotUpdated)));
    return causes.join(QLatin1Char('\n'));
}

TCouponLinker::TCouponLinker(TTavrolinDM &dm, std::optional<QStringList> seasons)
    : dm_(dm), seasons_(std::move(seasons))
{
}

std::optional<qint64> TCouponLinker::CategoryOf(const QString &code)
{
    // Codes are cached by their trimmed text, misses as well as hits, so each distinct code costs
    // one query per linker.
    const QString trimmed = code.trimmed();
    const auto cached = categories_.find(trimmed);
    if (cached != categories_.end())
        return cached->second;
    DbConnection::Lease statement = dm_.TavrolinDb.Connection().Statement(Text(kCategorySql));
    statement->BindAll({trimmed});
    std::optional<qint64> katNo;
    if (statement->Step())
        katNo = statement->Int64(0);
    return categories_.emplace(trimmed, katNo).first->second;
}

bool TCouponLinker::HasCompetition(qint64 katNo, const QString &season)
{
    // Found and missing competitions are both cached per category and season; a null season
    // selects the newest-competition query and binds only the category.
    const auto key = std::pair{katNo, season};
    auto cached = competitions_.find(key);
    if (cached == competitions_.end()) {
        DbConnection::Lease statement = dm_.TavrolinDb.Connection().Statement(
            Text(season.isNull() ? kNewestCompetitionSql : kSeasonCompetitionSql));
        statement->BindAll(season.isNull() ? QVariantList{katNo} : QVariantList{katNo, season});
        std::optional<TCompetition> competition;
        // The tried competition starts with no next season; CompetitionOf fills it in for the copy
        // it returns.
        if (statement->Step())
            competition = TCompetition{int(statement->Int64(0)),
                                       statement->Value(1),
                                       {statement->Value(3).toString(), statement->Value(2).toString(), {}}};
        cached = competitions_.emplace(key, competition).first;
    }
    return cached->second.has_value();
}

std::optional<TCouponLinker::TCompetition> TCouponLinker::CompetitionOf(qint64 katNo)
{
    // A null season stands for every season, the newest first.
    const QStringList seasons = seasons_ ? *seasons_ : QStringList{QString()};
    // Chosen seasons are tried in their given order. For seasons A, B, C with competitions only in
    // B and C, the result is B's competition with C as next season. With no seasons chosen, the
    // single null season gives the newest competition and, with nothing after it, no next season.
    for (qsizetype i = 0; i < seasons.size(); ++i) {
        if (!HasCompetition(katNo, seasons[i]))
            continue;
        TCompetition competition = *competitions_.at({katNo, seasons[i]});
        // Were this season not chosen, the code would be taken to the competition of that one.
        competition.Tried.nextSeason = FirstSeasonWithCompetition(katNo, seasons.mid(i + 1));
        return competition;
    }
    return std::nullopt;
}

QString TCouponLinker::FirstSeasonWithCompetition(qint64 katNo, const QStringList &seasons)
{
    // Returns a null string when no season in the list has a competition, and CouponLinkCauses
    // reads that as no next season.
    for (const QString &season : seasons) {
        if (HasCompetition(katNo, season))
            return season;
    }
    return QString();
}

TCouponLinker::TTeamFound TCouponLinker::TeamKey(const QString &name, const QVariant &kratosNo, int DNo,
                                                 int &key)
{
    // The key is written only on Found; a coupon name with no club gives NoTeam, and a club not
    // entered in the competition gives NoEntry.
    DbConnection &db = dm_.TavrolinDb.Connection();
    DbConnection::Lease team = db.Statement(Text(kTeamSql));
    team->BindAll({name, kratosNo});
    if (!team->Step() || team->IsNull(0))
        return TTeamFound::NoTeam;
    DbConnection::Lease entry = db.Statement(Text(kEntrySql));
    entry->BindAll({DNo, qint64(team->Int64(0))});
    if (!entry->Step() || entry->IsNull(0))
        return TTeamFound::NoEntry;
    key = int(entry->Int64(0));
    return TTeamFound::Found;
}

bool TCouponLinker::TeamKeys(const TCouponLine &line, const TCompetition &competition, int &home, int &away,
                             TCouponLineLink &link)
{
    bool found = true;
    // Both sides are checked even after one fails, so a line names every club that stopped it. The
    // continue moves to the next side and skips marking the line as failed: with home found and
    // away not entered, only away is listed, under the tried competition.
    const std::pair<const QString *, int *> sides[] = {{&line.home, &home}, {&line.away, &away}};
    for (const auto &[name, key] : sides) {
        switch (TeamKey(*name, competition.KratosNo, competition.DNo, *key)) {
        case TTeamFound::Found:
            continue;
        case TTeamFound::NoTeam:
            link.teamsWithoutCouponName.append(*name);
            break;
        case TTeamFound::NoEntry:
            link.teamsOutsideCompetition.append(*name);
            link.competition = competition.Tried;
            break;
        }
        found = false;
    }
    if (!found)
        link.fault = TCouponLinkFault::Teams;
    return found;
}

bool TCouponLinker::Updated(const TCouponLine &line)
{
    // A line without a valid date or a whole-number code cannot be found by coupon number, so
    // Diagnose goes on to the club checks.
    int code = 0;
    if (!line.date.isValid() || !TryStrToInt(line.code, code))
        return false;
    DbConnection::Lease statement = dm_.TavrolinDb.Connection().Statement(Text(kUpdatedSql));
    statement->BindAll({line.date.toString(Qt::ISODate), code});
    return statement->Step();
}

std::optional<qint64> TCouponLinker::FirstMatchOfPair(int DNo, int home, int away)
{
    // Diagnose needs only whether a stored match of the pair exists; the lowest GameNo is what
    // comes back.
    DbConnection::Lease statement = dm_.TavrolinDb.Connection().Statement(Text(kPairSql));
    statement->BindAll({DNo, home, away});
    if (!statement->Step())
        return std::nullopt;
    return statement->Int64(0);
}

TCouponLineLink TCouponLinker::Diagnose(const TCouponLine &line)
{
    TCouponLineLink link;
    // Steps run from coarsest to finest and stop at the first failure, so each line reports a
    // single fault kind: category, competition, clubs, then stored or updated match.
    const std::optional<qint64> katNo = CategoryOf(line.diorg);
    if (!katNo) {
        link.fault = TCouponLinkFault::NoCategory;
        return link;
    }
    const std::optional<TCompetition> competition = CompetitionOf(*katNo);
    if (!competition) {
        link.fault = TCouponLinkFault::NoCompetition;
        return link;
    }
    // A match that carries the coupon's number is found, however it came to carry it.
    if (Updated(line))
        return link;
    int home = 0;
    int away = 0;
    if (!TeamKeys(line, *competition, home, away, link))
        return link;
    // The clubs are known here. A stored match of their pair means the coupon update has not
    // reached it; no such match means the match itself was never entered.
    link.fault = FirstMatchOfPair(competition->DNo, home, away) ? TCouponLinkFault::NotUpdated
                                                                : TCouponLinkFault::NoMatch;
    return link;
}

TCouponLinkReport DiagnoseCouponLines(TTavrolinDM &dm, const QList<TCouponLine> &lines,
                                      const std::optional<QStringList> &seasons)
{
    // A fresh linker per call, so its caches last only for these lines.
    TCouponLinker linker(dm, seasons);
    TCouponLinkReport report;
    // With no seasons the list stays empty, and the competition message then names kChosenSeasons.
    report.seasons = seasons.value_or(QStringList());
    for (const TCouponLine &line : lines) {
        if (IsCouponLine(line))
            report.Add(line, linker.Diagnose(line));
    }
    return report;
}

TDayMatchCount CountMatchesOfDays(TTavrolinDM &dm, const QDate &from, const QDate &to)
{
    DbConnection::Lease statement = dm.TavrolinDb.Connection().Statement(Text(kDayMatchesSql));
    // The last day counts whole, whatever time a stored date may carry.
    statement->BindAll({from.toString(Qt::ISODate), to.addDays(1).toString(Qt::ISODate)});
    // Both counts stay 0 when no row comes back; the query's COALESCE also gives 0 coupon matches
    // for days with no matches.
    TDayMatchCount count;
    if (statement->Step()) {
        count.stored = int(statement->Int64(0));
        count.fromCoupon = int(statement->Int64(1));
    }
    return count;
}

QString DayMatchCauses(const TDayMatchCount &count, const QDate &from, const QDate &to)
{
    // The stored count is checked first, for with nothing stored no match can have been updated
    // either; an empty result leaves the caller to blame the filter.
    if (count.stored == 0)
        return Text(kNoDayMatch).arg(DateToStr(from), DateToStr(to));
    if (count.fromCoupon == 0)
        return Text(kNoDayCoupon).arg(DateToStr(from), DateToStr(to));
    return QString();
}

} // namespace tav::coupons
