/*
 * Supports the analyses of a statistics page: finding a coupon row's stored match, walking the
 * checked rows of a grid, explaining why a page got no values, and writing cells and proposals.
 * TCouponMatches answers each season through its linker and caches each date's matches in byDate_,
 * so later rows with the same date run no query. AnalysePageRows copies the page's rows below an
 * empty title row and hands them to the analysis as a grid. It copies the rows back when the
 * analysis returns or throws, and WalkCheckedRows matches grid row r + 1 to check byte r.
 */
#include "couponstats/page_analysis.h"

#include "data/data_module.h"
#include "platform/core/errors.h"
#include "platform/core/format.h"
#include "platform/db/sqlite_statement.h"

#include <cmath>

namespace tav::couponstats {

namespace {

const char kShortHistory[] = "Οι αγώνες του κουπονιού βρέθηκαν, αλλά οι ομάδες τους δεν έχουν αρκετούς "
                             "προηγούμενους αγώνες για τη στατιστική.";

// Of several matches with one date and code the first stands, as of several categories with one
// code. Only a whole-number match code can equal the row's number.
const char kCouponDateMatchesSql[] =
    "SELECT OPAPAr, DiorgNo, Ghpedoyxos, Filojenoymenh, GTeamNo, FTeamNo FROM Agvnes"
    " WHERE \"Date\" = ?1 AND typeof(OPAPAr) = 'integer' ORDER BY GameNo";

} // namespace

TCouponMatches::TCouponMatches(TTavrolinDM &dm) : dm_(dm), linker_(dm) {}

std::optional<TCouponMatch> TCouponMatches::Find(const QStringList &row, const QString &season)
{
    // The category and its competition in the season are checked first, so a row outside the
    // season never converts its date or queries matches.
    const std::optional<qint64> katNo = linker_.CategoryOf(CellOf(row, PgDiorg));
    if (!katNo || !linker_.HasCompetition(*katNo, season))
        return std::nullopt;
    // The ISO form is what the query compares with the stored Date column.
    const QString date = StrToDate(CellOf(row, PgDate)).toString(Qt::ISODate);
    int code = 0;
    // A code that is not a whole number gives no match before any query runs.
    if (!TryStrToInt(CellOf(row, PgCode), code))
        return std::nullopt;
    const TDateMatches &matches = MatchesOf(date);
    const auto found = matches.find(code);
    if (found == matches.end())
        return std::nullopt;
    return found->second;
}

std::optional<TCouponMatch> TCouponMatches::FindLast(const QStringList &row, const QStringList &seasons)
{
    std::optional<TCouponMatch> last;
    // Each later season that holds the match replaces the earlier one, so the last such season in
    // list order wins; an empty list gives none.
    for (const QString &season : seasons)
        if (std::optional<TCouponMatch> match = Find(row, season))
            last = match;
    return last;
}

const TCouponMatches::TDateMatches &TCouponMatches::MatchesOf(const QString &date)
{
    // A date already queried is answered from byDate_, even when it had no matches.
    const auto cached = byDate_.find(date);
    if (cached != byDate_.end())
        return cached->second;
    DbConnection::Lease statement =
        dm_.TavrolinDb.Connection().Statement(QString::fromUtf8(kCouponDateMatchesSql));
    statement->BindAll({date});
    TDateMatches matches;
    while (statement->Step()) {
        // Of two matches with the same codes the first stored stands.
        matches.try_emplace(statement->Int64(0),
                            TCouponMatch{int(statement->Int64(1)), int(statement->Int64(2)),
                                         int(statement->Int64(3)), int(statement->Int64(4)),
                                         int(statement->Int64(5))});
    }
    // std::map keeps references valid across later insertions, so the reference returned here
    // stays usable while other dates are added.
    return byDate_.emplace(date, std::move(matches)).first->second;
}

QStringList CodesWithoutCategory(TTavrolinDM &dm, const TPageRows &rows, const QByteArray &checks,
                                 int diorgColumn)
{
    coupons::TCouponLinker linker(dm);
    QStringList codes;
    // The loop stops at the shorter of rows and checks, so rows without a check byte are skipped.
    for (qsizetype r = 0; r < rows.size() && r < checks.size(); ++r) {
        const QString code = rows[r].value(diorgColumn).trimmed();
        if (checks.at(r) == 1 && !code.isEmpty() && !codes.contains(code) && !linker.CategoryOf(code))
            codes.append(code);
    }
    return codes;
}

bool PageLeftWithoutValues(const TPageRows &rows, const QByteArray &checks, const TPageColumnSet &set)
{
    QList<int> valueColumns;
    for (const int column : {set.homeColumn, set.awayColumn, set.differenceColumn, set.proposalColumn}) {
        // A negative column means the set has no column of that kind.
        if (column >= 0)
            valueColumns.append(column);
    }
    bool checked = false;
    for (qsizetype r = 0; r < rows.size() && r < checks.size(); ++r) {
        if (checks.at(r) != 1)
            continue;
        checked = true;
        for (const int column : std::as_const(valueColumns)) {
            if (!rows[r].value(column).trimmed().isEmpty())
                return false;
        }
    }
    // False when no row is checked or the set has no value columns.
    return checked && !valueColumns.isEmpty();
}

QString EmptyPageCauses(TTavrolinDM &dm, const TPageRows &rows, const QByteArray &checks,
                        const QStringList &seasons, const QString &everyFound)
{
    QList<coupons::TCouponLine> lines;
    for (qsizetype r = 0; r < rows.size() && r < checks.size(); ++r) {
        if (checks.at(r) == 1)
            lines.append(coupons::CouponLineOf(rows[r], kPageLineColumns));
    }
    const coupons::TCouponLinkReport report = coupons::DiagnoseCouponLines(dm, lines, seasons);
    const QString causes = coupons::CouponLinkCauses(report);
    if (!causes.isEmpty())
        return causes;
    // Link causes come first. Otherwise everyFound is returned only when at least one line was
    // linked, and an empty string when none was.
    return report.linked > 0 ? everyFound : QString();
}

QString ShortTeamHistory()
{
    return QString::fromUtf8(kShortHistory);
}

bool WalkCheckedRows(TPageGrid &grid, const TRowProgress &progress,
                     const std::function<void(QStringList &)> &analyse)
{
    // Grid row 0 holds the titles, so data row r is grid row r + 1; the bound stops before r + 1
    // runs past the grid.
    for (int r = 0; r + 1 < grid.Rows.size(); ++r) {
        if (r >= grid.Checks.size() || grid.Checks.at(r) != 1)
            continue;
        // An empty progress function is never asked.
        if (progress && !progress())
            return false;
        analyse(grid.Rows[r + 1]);
    }
    return true;
}

void AnalysePageRows(TPageRun &run, const std::function<void(TPageGrid &)> &analyse)
{
    QList<QStringList> rows = run.rows;
    rows.prepend(QStringList());
    struct WriteBack
    {
        QList<QStringList> &rows;
        TPageRows &page;
        // The destructor runs on a normal return and when an exception leaves analyse, so rows
        // already analysed reach run.rows without the title row.
        ~WriteBack()
        {
            rows.removeFirst();
            page = rows;
        }
    } writeBack{rows, run.rows};
    TPageGrid grid{rows, run.checks, run.periods, run.thresholds};
    analyse(grid);
}

void SetCell(QStringList &row, int column, const QString &text)
{
    // For example, a row of 13 cells set at column 15 first grows by 3 empty cells.
    while (row.size() <= column)
        row.append(QString());
    row[column] = text;
}

void ClearValues(QStringList &row)
{
    for (int column : {PgHomeValue, PgAwayValue, PgDifference, PgProposal})
        SetCell(row, column, QString());
}

TShownPair ShownPair(const QString &home, const QString &away)
{
    // Rounding to whole tenths keeps the sum and difference exact: "2.3" and "1.3" give 23 and 13,
    // so the difference is exactly 1.0, whereas 2.3 − 1.3 in doubles is 0.9999999999999998.
    const auto tenths = [](const QString &text) { return std::llround(StrToFloat(text) * 10); };
    const auto h = tenths(home);
    const auto a = tenths(away);
    return {h / 10.0, a / 10.0, (h + a) / 10.0, (h - a) / 10.0};
}

QString OneDecimal(double value)
{
    return Format(QStringLiteral("%.1f"), {value});
}

std::optional<TProposalThresholds> UsableThresholds(const TThresholdTexts &texts)
{
    try {
        // A threshold text that cannot convert throws EConvertError, which becomes no thresholds.
        return ThresholdsFromTexts(texts);
    } catch (const EConvertError &) {
        return std::nullopt;
    }
}

void WriteProposal(QStringList &row, double difference, const std::optional<TProposalThresholds> &thresholds)
{
    // Without thresholds the proposal cell is left untouched.
    if (thresholds)
        SetCell(row, PgProposal, ProposalFor(difference, *thresholds));
}

} // namespace tav::couponstats
