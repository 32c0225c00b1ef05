/*
 * Compares a coupon's 1/X/2 odds with the averages an odds service stored for the same match, and
 * turns the comparison into grid cells, an HTML table row, a score text and a proposal file.
 * TBetBrainLookup finds the match: each team name is mapped to the service's team number, directly
 * or through the program's own team table, and the averages are then looked up by date and both
 * numbers. CompareRow computes deviations and margins and picks the proposed sign.
 * ProposalScoreText, ComparisonPageRow and WriteBetBrainProposal read those cells back. Odds go
 * through OddsValue first, so a zero or a non-number stops the work with EConvertError.
 */
#include "coupons/betbrain_compare.h"

#include "coupons/row_cells.h"
#include "data/data_module.h"
#include "platform/core/errors.h"
#include "platform/core/format.h"
#include "platform/core/text_file.h"
#include "platform/db/sqlite_statement.h"

#include <algorithm>
#include <cmath>

namespace tav::coupons {

using namespace betbrain;

namespace {

// Text compares exactly, case included (the columns' own collation).
const char kServiceTeamSql[] = "SELECT AUTONUM FROM BETBRAINOMADES WHERE OpapName = ?1 LIMIT 1";
// Gives the program's team number for a coupon name; it is used when the service has no entry
// under that name.
const char kProgramTeamSql[] = "SELECT TeamNo FROM Omades WHERE OPAPName = ?1 LIMIT 1";
// Gives the service team mapped to a program team number.
const char kMappedTeamSql[] = "SELECT AUTONUM FROM BETBRAINOMADES WHERE TavrolinTeamNo = ?1 LIMIT 1";
// Matches by date and by the home and away service numbers; the first row found wins.
const char kAveragesSql[] = "SELECT AVGHOME, AVGDraw, AVGAWAY FROM BETBRAIN WHERE bDate = ?1 AND GNo = ?2 "
                            "AND FNo = ?3 LIMIT 1";

// An odds value of the coupon or of the service; a zero or a text that is no number would make
// the deviations and margins endless, so it stops the comparison as a conversion error.
double OddsValue(double value)
{
    // The negated test also catches NaN, which fails every comparison.
    if (!(value > 0.0) || !std::isfinite(value))
        throw EConvertError(QStringLiteral("'%1' δεν είναι έγκυρη απόδοση").arg(FloatToStr(value)));
    return value;
}

double OddsValue(const QString &text)
{
    return OddsValue(StrToFloat(text));
}

TBetBrainAverages CheckedAverages(const TBetBrainAverages &a)
{
    return {OddsValue(a.Home), OddsValue(a.Draw), OddsValue(a.Away)};
}

QString OneDecimal(double value)
{
    return Format(QStringLiteral("%.1f"), {value});
}

QString Escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

// reading_ opens its read transaction as the object is built, so every look-up made through this
// object sees the same state.
TBetBrainLookup::TBetBrainLookup(TTavrolinDM &dm) : dm_(dm), reading_(dm.TavrolinDb.Connection()) {}

namespace {

// The first row's first column of the keyed statement as a number, 0 when there is none.
qint64 FirstNumber(DbConnection &db, const char *sql, const QVariant &key)
{
    DbConnection::Lease statement = db.Statement(QString::fromUtf8(sql));
    statement->BindAll({key});
    // Both "no row" and a NULL first column give 0, which callers take as "not found".
    return statement->Step() && !statement->IsNull(0) ? statement->Int64(0) : 0;
}

} // namespace

int TBetBrainLookup::ServiceTeamNo(const QString &couponName)
{
    DbConnection &db = dm_.TavrolinDb.Connection();
    // A name the service knows directly wins. Only otherwise does the program's team table map it:
    // a name whose program team is 7 gives the service team whose TavrolinTeamNo is 7.
    if (const qint64 own = FirstNumber(db, kServiceTeamSql, couponName))
        return int(own);
    const qint64 teamNo = FirstNumber(db, kProgramTeamSql, couponName);
    return teamNo == 0 ? 0 : int(FirstNumber(db, kMappedTeamSql, teamNo));
}

std::optional<TBetBrainAverages> TBetBrainLookup::Find(const QString &home, const QString &away,
                                                       const QDate &date)
{
    const int homeNo = ServiceTeamNo(home);
    const int awayNo = ServiceTeamNo(away);
    // Both teams must be known; a 0 from either ends the search without querying BETBRAIN.
    if (homeNo <= 0 || awayNo <= 0)
        return std::nullopt;
    // The exact day is tried first and then one day either side, so an exact date always wins over
    // a neighbouring day.
    for (const int shift : {0, -1, 1}) {
        DbConnection::Lease averages = dm_.TavrolinDb.Connection().Statement(QString::fromUtf8(kAveragesSql));
        averages->BindAll({date.addDays(shift), homeNo, awayNo});
        if (averages->Step())
            return TBetBrainAverages{averages->Double(0), averages->Double(1), averages->Double(2)};
    }
    return std::nullopt;
}

std::optional<TBetBrainAverages> TBetBrainLookup::FindRow(const QStringList &row)
{
    return Find(CellOf(row, Home), CellOf(row, Away), StrToDate(CellOf(row, betbrain::Date)));
}

double OddsMargin(double a, double b, double c)
{
    // Worked example: 2.0, 3.5 and 4.0 give 1/2 + 1/3.5 + 1/4 ≈ 1.0357, then 100 / 1.0357 ≈ 96.55,
    // a margin of about 3.45. Callers in this file pass only values already checked by OddsValue.
    return 100.0 - 100.0 / (1.0 / a + 1.0 / b + 1.0 / c);
}

TBetBrainAverages CouponOdds(const QStringList &row)
{
    return {OddsValue(CellOf(row, Odd1)), OddsValue(CellOf(row, OddX)), OddsValue(CellOf(row, Odd2))};
}

void CompareRow(QStringList &row, const TBetBrainAverages &averages)
{
    // Both sets of odds are checked before the row is grown or written, so a failing conversion
    // leaves the row as it was.
    const TBetBrainAverages a = CheckedAverages(averages);
    const TBetBrainAverages coupon = CouponOdds(row);
    while (row.size() < ColumnCount)
        row.append(QString());
    // The deviation is the coupon's excess over the average in percent: a coupon value of 2.2
    // against an average of 2.0 gives +10.
    const double dev1 = (coupon.Home - a.Home) * 100.0 / a.Home;
    const double devX = (coupon.Draw - a.Draw) * 100.0 / a.Draw;
    const double dev2 = (coupon.Away - a.Away) * 100.0 / a.Away;
    const double favourite = std::min({a.Home, a.Away, a.Draw});
    QString mark;
    const struct
    {
        double average;
        double deviation;
        const char *sign;
    } tests[] = {{a.Home, dev1, "1"}, {a.Away, dev2, "2"}, {a.Draw, devX, "X"}};
    for (const auto &t : tests)
        if (std::abs(favourite - t.average) < 0.001 && t.deviation > 0.01)
            mark = QString::fromLatin1(t.sign);
    row[Avg1] = FloatToStr(a.Home);
    row[AvgX] = FloatToStr(a.Draw);
    row[Avg2] = FloatToStr(a.Away);
    row[Proposal] = mark;
    row[Dev1] = OneDecimal(dev1);
    row[DevX] = OneDecimal(devX);
    row[Dev2] = OneDecimal(dev2);
    row[CouponMarginCol] = OneDecimal(OddsMargin(coupon.Home, coupon.Draw, coupon.Away));
    row[AverageMarginCol] = OneDecimal(OddsMargin(a.Home, a.Draw, a.Away));
}

QString ProposalScoreText(const QList<QStringList> &rows)
{
    int proposals = 0;
    int hits = 0;
    int decided = 0;
    double yield = 0.0;
    for (const QStringList &row : rows) {
        const QString proposal = CellOf(row, Proposal).trimmed();
        if (proposal.isEmpty())
            continue;
        ++proposals;
        const QString sign = CellOf(row, Sign).trimmed();
        if (sign == proposal) {
            ++hits;
            // Any proposal other than "1" or "2" is paid at the X odds.
            const int column = proposal == QLatin1String("1")   ? Odd1
                               : proposal == QLatin1String("2") ? Odd2
                                                                : OddX;
            yield += StrToFloat(CellOf(row, column));
        }
        // decided counts every proposed row that has a result, hit or not.
        if (!sign.isEmpty())
            ++decided;
    }
    return QStringLiteral("Αγώνες :%1  Επιτυχίες %2 από %3 Αποδοση :%4")
        .arg(proposals)
        .arg(hits)
        .arg(decided)
        .arg(Format(QStringLiteral("%.2f"), {yield}));
}

QStringList ComparisonPageRow(const QStringList &row, const std::optional<TBetBrainAverages> &averages)
{
    const auto td = [](const char *width, const QString &text) {
        return QStringLiteral("<td width=\"%1\">%2</td>").arg(QString::fromLatin1(width), text);
    };
    const auto c = [&row](int column) { return Escaped(CellOf(row, column)); };
    QStringList lines;
    lines << QStringLiteral("<tr>")
          << td("6%", QStringLiteral("&nbsp;") + Escaped(CellOf(row, Diorg).trimmed()))
          << td("10%", c(betbrain::Date)) << td("6%", c(Time)) << td("6%", c(Code))
          << QStringLiteral("<td width=\"12%\">") + c(Home) + QStringLiteral("&nbsp;").repeated(12)
          << QStringLiteral("</td>") << QStringLiteral("<td width=\"4%\">&nbsp;</td>")
          << QStringLiteral("<td width=\"12%\">") + c(Away) + QStringLiteral("&nbsp;").repeated(13)
          << QStringLiteral("</td>") << td("11%", c(Odd1)) << td("8%", c(OddX)) << td("7%", c(Odd2));
    // Throws EConvertError for bad coupon odds, so no partial row is returned.
    const TBetBrainAverages coupon = CouponOdds(row);
    lines << td("6%", OneDecimal(OddsMargin(coupon.Home, coupon.Draw, coupon.Away)))
          << QStringLiteral("<td width=\"3%\">&nbsp;</td>");
    const QString wide = QStringLiteral("<td width=\"10%\" nowrap>%1</td>");
    if (averages) {
        const TBetBrainAverages a = CheckedAverages(*averages);
        lines << wide.arg(FloatToStr(a.Home)) << wide.arg(FloatToStr(a.Draw)) << wide.arg(FloatToStr(a.Away))
              << wide.arg(OneDecimal(OddsMargin(a.Home, a.Draw, a.Away)))
              << wide.arg(QStringLiteral("&nbsp;"));
    } else {
        // Five blank cells keep the columns lined up with rows that have averages.
        for (int i = 0; i < 5; ++i)
            lines << wide.arg(QStringLiteral("&nbsp;"));
    }
    for (const int column : {Score, Sign}) {
        const QString text = CellOf(row, column).trimmed();
        // A blank cell gets a non-breaking space so the table still draws it.
        lines << td("5%", text.isEmpty() ? QStringLiteral("&nbsp;") : Escaped(CellOf(row, column)));
    }
    lines << QStringLiteral("</tr>");
    return lines;
}

QString KupPrefix(const QString &kupFileName)
{
    const int underscore = kupFileName.indexOf(QLatin1Char('_'));
    // For "123_a.kup" the prefix is "123_".
    return underscore < 0 ? QString() : kupFileName.left(underscore + 1);
}

void WriteBetBrainProposal(const QString &path, const QString &kupFileName, const QList<QStringList> &rows,
                           int from, int to, const QStringList &notes)
{
    // The three header lines come first, the "#" notes last and the code,sign lines between them.
    QStringList lines{KupPrefix(kupFileName), QStringLiteral("ΠΕΛΒΟΡΑΝΣ"), QStringLiteral("55")};
    // from and to are 1-based and to is capped at the row count, so from 2 to 3 writes rows.at(1)
    // and rows.at(2).
    for (int r = std::max(from, 1); r <= to && r <= rows.size(); ++r) {
        const QStringList &row = rows.at(r - 1);
        const QString sign = CellOf(row, Proposal).trimmed();
        if (!sign.isEmpty() && !CellOf(row, Code).trimmed().isEmpty())
            lines << CellOf(row, Code) + QLatin1Char(',') + sign;
    }
    for (const QString &note : notes)
        lines << QLatin1Char('#') + note;
    WriteTextLines(path, lines);
}

} // namespace tav::coupons
