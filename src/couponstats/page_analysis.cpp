#include "couponstats/page_analysis.h"

#include "data/data_module.h"
#include "platform/core/errors.h"
#include "platform/core/format.h"
#include "platform/db/sqlite_statement.h"

#include <cmath>

namespace tav::couponstats {

namespace {

// Of several categories with one code the first stands, as of several matches with one date and
// code. Only a text code can equal the row's text, and only a whole-number match code its number.
const char kCouponCategorySql[] =
    "SELECT KatNo FROM Kathgories WHERE typeof(OPAP) = 'text' AND OPAP = ?1 ORDER BY KatNo LIMIT 1";
const char kCouponCompetitionSql[] = "SELECT 1 FROM Diorganvseis WHERE KatNo = ?1 AND Periodos = ?2 LIMIT 1";
const char kCouponDateMatchesSql[] =
    "SELECT OPAPAr, DiorgNo, Ghpedoyxos, Filojenoymenh, GTeamNo, FTeamNo FROM Agvnes"
    " WHERE \"Date\" = ?1 AND typeof(OPAPAr) = 'integer' ORDER BY GameNo";

} // namespace

TCouponMatches::TCouponMatches(TTavrolinDM &dm) : dm_(dm) {}

std::optional<TCouponMatch> TCouponMatches::Find(const QStringList &row, const QString &season)
{
    const std::optional<qint64> katNo = CategoryOf(CellOf(row, PgDiorg).trimmed());
    if (!katNo || !HasCompetition(*katNo, season))
        return std::nullopt;
    const QString date = StrToDate(CellOf(row, PgDate)).toString(Qt::ISODate);
    int code = 0;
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
    for (const QString &season : seasons)
        if (std::optional<TCouponMatch> match = Find(row, season))
            last = match;
    return last;
}

bool TCouponMatches::HasCategory(const QString &code)
{
    return CategoryOf(code.trimmed()).has_value();
}

std::optional<qint64> TCouponMatches::CategoryOf(const QString &code)
{
    const auto cached = categories_.find(code);
    if (cached != categories_.end())
        return cached->second;
    DbConnection::Lease statement =
        dm_.TavrolinDb.Connection().Statement(QString::fromUtf8(kCouponCategorySql));
    statement->BindAll({code});
    std::optional<qint64> katNo;
    if (statement->Step())
        katNo = statement->Int64(0);
    return categories_.emplace(code, katNo).first->second;
}

bool TCouponMatches::HasCompetition(qint64 katNo, const QString &season)
{
    const auto cached = competitions_.find({katNo, season});
    if (cached != competitions_.end())
        return cached->second;
    DbConnection::Lease statement =
        dm_.TavrolinDb.Connection().Statement(QString::fromUtf8(kCouponCompetitionSql));
    statement->BindAll({katNo, season});
    const bool held = statement->Step();
    return competitions_.emplace(std::pair{katNo, season}, held).first->second;
}

const TCouponMatches::TDateMatches &TCouponMatches::MatchesOf(const QString &date)
{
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
    return byDate_.emplace(date, std::move(matches)).first->second;
}

QStringList CodesWithoutCategory(TTavrolinDM &dm, const TPageRows &rows, const QByteArray &checks,
                                 int diorgColumn)
{
    TCouponMatches matches(dm);
    QStringList codes;
    for (qsizetype r = 0; r < rows.size() && r < checks.size(); ++r) {
        const QString code = rows[r].value(diorgColumn).trimmed();
        if (checks.at(r) == 1 && !code.isEmpty() && !codes.contains(code) && !matches.HasCategory(code))
            codes.append(code);
    }
    return codes;
}

bool WalkCheckedRows(TPageGrid &grid, const TRowProgress &progress,
                     const std::function<void(QStringList &)> &analyse)
{
    for (int r = 0; r + 1 < grid.Rows.size(); ++r) {
        if (r >= grid.Checks.size() || grid.Checks.at(r) != 1)
            continue;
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
        ~WriteBack()
        {
            rows.removeFirst();
            page = rows;
        }
    } writeBack{rows, run.rows};
    TPageGrid grid{rows, run.checks, run.periods, run.thresholds};
    analyse(grid);
}

QString CellOf(const QStringList &row, int column)
{
    return row.value(column);
}

void SetCell(QStringList &row, int column, const QString &text)
{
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
        return ThresholdsFromTexts(texts);
    } catch (const EConvertError &) {
        return std::nullopt;
    }
}

void WriteProposal(QStringList &row, double difference, const std::optional<TProposalThresholds> &thresholds)
{
    if (thresholds)
        SetCell(row, PgProposal, ProposalFor(difference, *thresholds));
}

} // namespace tav::couponstats
