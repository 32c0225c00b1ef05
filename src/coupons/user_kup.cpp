/*
 * Builds and handles a user coupon of matches from the database. BuildDiorgFilter turns chosen
 * categories and seasons into a competition filter. FillUserKupGrid runs the match query over a
 * date range with that filter and turns each match into a row of text cells, estimating odds where
 * none are stored. CheckUserKupRows validates the checked rows; UserKupFileRows turns them into
 * file records and UpdateMatchesFromUserKup writes their codes and odds back to the matches.
 * SortUserKupGrid sorts rows by one column and keeps each row's match number with it.
 */
#include "coupons/user_kup.h"

#include "data/data_module.h"
#include "operations/match_odds.h"
#include "platform/core/errors.h"
#include "platform/core/format.h"
#include "platform/db/data_source.h"
#include "platform/db/db_errors.h"
#include "platform/db/query.h"
#include "platform/db/sqlite_statement.h"

#include <QTime>

namespace tav::coupons {

namespace {

// Returned when no category and season pair is found, so the query's WHERE clause still gets a
// condition.
const char kNoCompetitionFilter[] = "(DiorgNo = 0)";
const char kFillBlanks[] = "Παρακαλώ συμπληρώστε όλους τους κωδικούς ,ωρα και τις διοργανώσεις";
const char kBadCode[] = "Ο κωδικός \"%1\" δεν είναι ακέραιος αριθμός.";
const char kBadDate[] = "Ο αγώνας με κωδικό %1 δεν έχει έγκυρη ημερομηνία.";
const char kBadOdds[] = "Οι αποδόσεις του αγώνα με κωδικό %1 πρέπει να είναι αριθμοί.";

// The team names come from the competition's country and the entries' team numbers.
const char kUserKupSelectLine[] =
    "Select Agvnes.*,Kathgories.OPAP,"
    " (SELECT o.Name FROM PerOmades p JOIN Omades o"
    "  ON o.TeamNo = p.TeamNo AND o.KratosNo = Diorganvseis.KratosNo"
    "  WHERE p.DiorNo = Agvnes.DiorgNo AND p.RecNo = Agvnes.Ghpedoyxos) AS GName,"
    " (SELECT o.Name FROM PerOmades p JOIN Omades o"
    "  ON o.TeamNo = p.TeamNo AND o.KratosNo = Diorganvseis.KratosNo"
    "  WHERE p.DiorNo = Agvnes.DiorgNo AND p.RecNo = Agvnes.Filojenoymenh) AS FName"
    " FROM (Agvnes INNER JOIN Diorganvseis ON Agvnes.DiorgNo = Diorganvseis.DNo)"
    " INNER JOIN Kathgories ON Diorganvseis.KatNo = Kathgories.KatNo";
// %1 takes BuildDiorgFilter's result as plain text; both dates are inclusive.
const char kUserKupWhereLine[] =
    "Where (Agvnes.\"Date\" >= :StartDate) and (Agvnes.\"Date\" <= :EndDate) AND %1";
// Matches of one day keep the order they were stored in.
const char kUserKupOrderLine[] = "order by Agvnes.\"Date\", Agvnes.GameNo";
const char kUserKupNoGridQuery[] = "Τα κουπόνια χρήστη διαβάζουν τους αγώνες μόνο από ερώτημα SQL.";
// ?1 to ?5 bind, in order, the coupon code, the three odds and the match number.
const char kUpdateSql[] = "UPDATE Agvnes SET OPAPAr = ?1, AP1 = ?2, APX = ?3, AP2 = ?4 WHERE GameNo = ?5";

QString UserKupStoredOdd(const TField &field)
{
    // Null odds become an empty cell; FillUserKupGrid tests AP1 alone to decide on an estimate.
    return field.IsNull() ? QString() : FloatToStr(field.AsFloat());
}

QString UserKupTimeText(const TField &field)
{
    const QVariant stored = field.Value();
    // Only a valid QTime value counts; the fixed 1899-12-30 date gives FormatDateTime a date-time
    // to format.
    if (stored.typeId() == QMetaType::QTime && stored.toTime().isValid())
        return FormatDateTime(QStringLiteral("hh:mm"), QDateTime(QDate(1899, 12, 30), stored.toTime()));
    // A match without a kick-off time is taken as an evening one.
    return TimeToStr(QTime(17, 0));
}

bool IsChecked(const TUserKupRow &row)
{
    // Only a cell reading "1" after trimming counts as checked; a missing cell reads as empty
    // through value().
    return row.cells.value(ukCheck).trimmed() == QStringLiteral("1");
}

bool IsNumber(const QString &text)
{
    // Accepts exactly what StrToFloat accepts.
    try {
        StrToFloat(text);
        return true;
    } catch (const EConvertError &) {
        return false;
    }
}

bool IsDate(const QString &text)
{
    try {
        // A date that parses but is not valid also counts as no date.
        return StrToDate(text).isValid();
    } catch (const EConvertError &) {
        return false;
    }
}

} // namespace

QString BuildDiorgFilter(TTavrolinDM &dm, const QStringList &categories, const QStringList &seasons)
{
    // Locate needs both tables open; a table that is already open is used as it is.
    if (!dm.Diorganvseis.Active())
        dm.Diorganvseis.Open();
    if (!dm.Kathgories.Active())
        dm.Kathgories.Open();
    QString filter;
    for (const QString &category : categories) {
        // Unknown categories are skipped; Locate stops at the first match, so at most one
        // competition is added per category and season.
        if (!dm.Kathgories.Locate(QStringLiteral("GrName"), {category}))
            continue;
        const int katNo = dm.Kathgories.FieldByName(QStringLiteral("KatNo")).AsInteger();
        for (const QString &season : seasons) {
            if (dm.Diorganvseis.Locate(QStringLiteral("Periodos;KatNo"), {season, katNo}))
                filter += QStringLiteral("(DiorgNo = %1) or")
                              .arg(dm.Diorganvseis.FieldByName(QStringLiteral("DNo")).AsInteger());
        }
    }
    if (filter.isEmpty())
        return QString::fromUtf8(kNoCompetitionFilter);
    // Drops the trailing " or". Example: competitions 5 and 7 give "(DiorgNo = 5) or(DiorgNo = 7)
    // or", which becomes "((DiorgNo = 5) or(DiorgNo = 7))".
    filter.chop(3);
    return QLatin1Char('(') + filter + QLatin1Char(')');
}

namespace {

// The calculated fields of a match of the grid's query: the final score "%2d-%2d" and the sign
// of a played match, both empty for one not played.
void QryGridCalcFields(TDataSet &DataSet)
{
    const TField &home = DataSet.FieldByName(QStringLiteral("TelGGoals"));
    TField &score = DataSet.FieldByName(QStringLiteral("Scor"));
    TField &sign = DataSet.FieldByName(QStringLiteral("Point"));
    // Only the home goals are tested for null; the away goals are then read as they stand.
    if (home.IsNull()) {
        score.SetAsString(QString());
        sign.SetAsString(QString());
        return;
    }
    const int homeGoals = home.AsInteger();
    const int awayGoals = DataSet.FieldByName(QStringLiteral("TelFGoals")).AsInteger();
    // %2d pads each count to two places: 2 and 1 give " 2- 1" with sign 1, while 1 and 1 give sign
    // X.
    score.SetAsString(Format(QStringLiteral("%2d-%2d"), {homeGoals, awayGoals}));
    sign.SetAsString(homeGoals > awayGoals    ? QStringLiteral("1")
                     : homeGoals == awayGoals ? QStringLiteral("X")
                                              : QStringLiteral("2"));
}

} // namespace

void DefineUserKupQuery(TQuery &QryGrid)
{
    // Must run before the query opens so the calculated fields exist; Scor holds up to 10
    // characters and Point up to 2.
    QryGrid.AddField(QStringLiteral("Scor"), TFieldKind::fkCalculated, TFieldType::ftString, 10);
    QryGrid.AddField(QStringLiteral("Point"), TFieldKind::fkCalculated, TFieldType::ftString, 2);
    QryGrid.OnCalcFields = QryGridCalcFields;
}

QList<TUserKupRow> FillUserKupGrid(TDataSource &source, TQuery &oddsQuery, const QDate &first,
                                   const QDate &last, const QString &diorgFilter)
{
    auto *query = dynamic_cast<TQuery *>(source.DataSet());
    // The source must hold a TQuery because its SQL text and parameters are set here; anything
    // else throws.
    if (!query)
        throw EDatabaseError(QString::fromUtf8(kUserKupNoGridQuery));
    TQuery &QryGrid = *query;
    // Closing first lets the SQL be replaced on every call.
    QryGrid.Close();
    QryGrid.SQL().Clear();
    QryGrid.SQL().Add(QString::fromUtf8(kUserKupSelectLine));
    QryGrid.SQL().Add(QString::fromUtf8(kUserKupWhereLine).arg(diorgFilter));
    QryGrid.SQL().Add(QString::fromUtf8(kUserKupOrderLine));
    QryGrid.ParamByName(QStringLiteral("StartDate")).SetAsDate(first);
    QryGrid.ParamByName(QStringLiteral("EndDate")).SetAsDate(last);
    QryGrid.Open();
    const auto field = [&QryGrid](const char *name) -> TField & {
        return QryGrid.FieldByName(QString::fromUtf8(name));
    };
    QList<TUserKupRow> rows;
    for (QryGrid.First(); !QryGrid.Eof(); QryGrid.Next()) {
        TUserKupRow row;
        row.gameNo = field("GameNo").AsInteger();
        const QDate date = field("Date").Value().toDate();
        QStringList odds{UserKupStoredOdd(field("AP1")), UserKupStoredOdd(field("APX")),
                         UserKupStoredOdd(field("AP2"))};
        // When AP1 is null, all three odds come from EstimateMatchOdds even if APX or AP2 are
        // stored.
        if (field("AP1").IsNull()) {
            const auto estimate = operations::EstimateMatchOdds(oddsQuery, field("Ghpedoyxos").AsInteger(),
                                                                field("Filojenoymenh").AsInteger(), date);
            odds = {estimate.Odd1Text, estimate.OddXText, estimate.Odd2Text};
        }
        const TField &code = field("OPAPAr");
        // Every row starts checked. The cells run check, code, date, time, category name, home,
        // away, score and sign, then the three odds; a null code gives an empty code cell.
        row.cells =
            QStringList{QStringLiteral("1"),       code.IsNull() ? QString() : IntToStr(code.AsInteger()),
                        DateToStr(date),           UserKupTimeText(field("Time")),
                        field("OPAP").AsString(),  field("GName").AsString(),
                        field("FName").AsString(), field("Scor").AsString(),
                        field("Point").AsString()} +
            odds;
        rows.append(row);
    }
    // Closed after reading; the rows hold their own text.
    QryGrid.Close();
    return rows;
}

QList<TUserKupRow> FillUserKupGrid(TTavrolinDM &dm, const QDate &first, const QDate &last,
                                   const QString &diorgFilter)
{
    // Both queries exist only for this call and use the data module's database.
    TQuery grid;
    grid.SetDatabase(&dm.TavrolinDb);
    DefineUserKupQuery(grid);
    TDataSource source;
    source.SetDataSet(&grid);
    TQuery odds;
    odds.SetDatabase(&dm.TavrolinDb);
    return FillUserKupGrid(source, odds, first, last, diorgFilter);
}

QString CheckUserKupRows(const QList<TUserKupRow> &rows)
{
    // First pass: a blank code, time or competition in any checked row returns the fill-in message
    // before any format is checked.
    for (const TUserKupRow &row : rows) {
        if (IsChecked(row) &&
            (row.cells.value(ukCode).trimmed().isEmpty() || row.cells.value(ukTime).trimmed().isEmpty() ||
             row.cells.value(ukDiorg).trimmed().isEmpty()))
            return QString::fromUtf8(kFillBlanks);
    }
    // Second pass: stops at the first checked row with a non-integer code, a bad date or
    // non-numeric odds and names its code; an empty result means every checked row passed.
    for (const TUserKupRow &row : rows) {
        if (!IsChecked(row))
            continue;
        const QString code = row.cells.value(ukCode).trimmed();
        int number = 0;
        if (!TryStrToInt(code, number))
            return QString::fromUtf8(kBadCode).arg(code);
        if (!IsDate(row.cells.value(ukDate)))
            return QString::fromUtf8(kBadDate).arg(code);
        for (int column : {ukOdd1, ukOddX, ukOdd2}) {
            if (!IsNumber(row.cells.value(column)))
                return QString::fromUtf8(kBadOdds).arg(code);
        }
    }
    return {};
}

QList<TKupRow> UserKupFileRows(const QList<TUserKupRow> &rows)
{
    // Only checked rows, in their current order; StrToDate throws on a bad date, and
    // CheckUserKupRows rejects such rows beforehand.
    QList<TKupRow> file;
    for (const TUserKupRow &row : rows) {
        if (!IsChecked(row))
            continue;
        TKupRow r;
        r.Code = row.cells.value(ukCode);
        r.MatchDate = StrToDate(row.cells.value(ukDate));
        r.TimeText = row.cells.value(ukTime);
        r.Diorg = row.cells.value(ukDiorg);
        r.Home = row.cells.value(ukHome);
        r.Away = row.cells.value(ukAway);
        r.Score = row.cells.value(ukScore);
        r.Sign = row.cells.value(ukSign);
        r.Odd1 = row.cells.value(ukOdd1);
        r.OddX = row.cells.value(ukOddX);
        r.Odd2 = row.cells.value(ukOdd2);
        file.append(r);
    }
    return file;
}

void UpdateMatchesFromUserKup(TTavrolinDM &dm, const QList<TUserKupRow> &rows)
{
    for (const TUserKupRow &row : rows) {
        if (!IsChecked(row))
            continue;
        try {
            // One statement per row, each inside its own try.
            DbConnection::Lease s = dm.TavrolinDb.Connection().Statement(QString::fromUtf8(kUpdateSql));
            s->BindAll({StrToInt(row.cells.value(ukCode)), StrToFloat(row.cells.value(ukOdd1)),
                        StrToFloat(row.cells.value(ukOddX)), StrToFloat(row.cells.value(ukOdd2)),
                        row.gameNo});
            s->Execute();
        } catch (const Exception &) {
            // A match that cannot take the coupon's values keeps its own; the others go on.
        }
    }
    // Refreshes the match table only when it is open, so its records show the new values.
    if (dm.Agvnes.Active())
        dm.Agvnes.Refresh();
}

TRowSortRule UserKupSortRule()
{
    TRowSortRule rule;
    rule.method = TRowSortMethod::RandomPivot;
    // Marks the check, code and odds columns as numeric and sets absoluteValues; the other columns
    // are left to the sort's default handling.
    rule.numericColumns = {ukCheck, ukCode, ukOdd1, ukOddX, ukOdd2};
    rule.absoluteValues = true;
    return rule;
}

void SortUserKupGrid(QList<TUserKupRow> &rows, int column, const TPivotPicker &picker)
{
    // The match number rides along as a last cell, so every row keeps its match.
    QList<QStringList> cells;
    for (const TUserKupRow &row : rows)
        cells.append(row.cells + QStringList{QString::number(row.gameNo)});
    SortRows(cells, column, UserKupSortRule(), picker);
    for (int i = 0; i < rows.size(); ++i) {
        // Removes the carried number again; rows and cells have the same length, since the sort
        // only reorders.
        rows[i].gameNo = cells[i].takeLast().toInt();
        rows[i].cells = cells[i];
    }
}

} // namespace tav::coupons
