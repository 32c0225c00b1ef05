/*
 * Turns each row of an over/under statistics page into a database record and writes one coupon's
 * rows to a table of the outside database named by kAlias. ExportOverUnderRows first gets the
 * coupon number from the coupon's name and the table from the page's filter code. It then builds
 * every record with OverUnderRecord before it touches the database, so a bad cell ends the export
 * with nothing written. TRecordBuilder keeps the fields in the order they are appended and also
 * keeps the numbers by name, so the Set… helpers must run in the order OverUnderRecord calls them:
 * later figures read fields that earlier helpers stored. Store replaces the coupon's records in
 * one transaction by deleting them by DArKup and inserting with the first record's field list.
 */
#include "couponstats/over_under_export.h"

#include "coupons/proposal_file.h"
#include "couponstats/over_under_columns.h"
#include "platform/core/errors.h"
#include "platform/core/format.h"
#include "platform/core/message_service.h"
#include "platform/db/database.h"
#include "platform/db/outside_database.h"
#include "platform/db/sqlite_statement.h"

#include <QHash>

#include <optional>

namespace tav::couponstats {

namespace {

// The alias that Store passes to OpenOutsideDatabase; the messages below name the same database in
// their text.
const char *const kAlias = "AccOver_Under";
const char *const kOverUnderNoKey = "Το όνομα κουπονιού «%1» δεν δίνει αριθμό κουπονιού: η εξαγωγή στη βάση "
                                    "AccOver_Under δεν έγινε.";
const char *const kNoTable = "Η σελίδα δεν λέει πόσους πρόσφατους αγώνες εξετάζει (κωδικός «%1»): η "
                             "εξαγωγή στη βάση AccOver_Under δεν έγινε.";
const char *const kOverUnderBadRow =
    "Η γραμμή %1 (κωδικός %2) της σελίδας δεν εξάγεται: %3\nΗ εξαγωγή στον πίνακα "
    "%4 της βάσης AccOver_Under δεν έγινε.";
const char *const kOverUnderFailed =
    "Η εξαγωγή στον πίνακα %1 της βάσης AccOver_Under δεν έγινε και οι εγγραφές "
    "του κουπονιού έμειναν ως ήταν.\n%2";
const char *const kRowRefused = "Η γραμμή %1 (κωδικός %2) δεν γράφτηκε: %3";

using TNumber = std::optional<double>;

// An absent number becomes a null QVariant, so its column is written as NULL rather than 0.
QVariant Stored(const TNumber &value)
{
    return value ? QVariant(*value) : QVariant();
}

// The arithmetic helpers pass absence on: if either operand is missing the result is missing. One
// empty cell therefore leaves every figure derived from it NULL instead of a wrong number.
TNumber Add(const TNumber &a, const TNumber &b)
{
    return a && b ? TNumber(*a + *b) : std::nullopt;
}

TNumber Subtract(const TNumber &a, const TNumber &b)
{
    return a && b ? TNumber(*a - *b) : std::nullopt;
}

TNumber Multiply(const TNumber &a, const TNumber &b)
{
    return a && b ? TNumber(*a * *b) : std::nullopt;
}

// The quotient as its text with two decimals and at most five significant digits reads back.
TNumber RoundedQuotient(const TNumber &dividend, const TNumber &divisor, double factor = 1)
{
    // A zero divisor gives no value instead of an infinity or NaN reaching the database.
    if (!dividend || !divisor || *divisor == 0)
        return std::nullopt;
    // Example: 7 / 3 = 2.3333…; 'g' with 5 digits gives "2.3333" and 'f' with 2 gives 2.33. With
    // factor 100, 1 / 3 gives 33.333 and then 33.33. The five-digit step only changes values of
    // 1000 or more, where 12345.678 becomes 12346.
    const double significant = QString::number(*dividend / *divisor * factor, 'g', 5).toDouble();
    return QString::number(significant, 'f', 2).toDouble();
}

// The smaller (or larger) of two values, the second on a tie.
TNumber Smaller(const TNumber &a, const TNumber &b)
{
    return a && b ? TNumber(*a < *b ? *a : *b) : std::nullopt;
}

TNumber Larger(const TNumber &a, const TNumber &b)
{
    return a && b ? TNumber(*a > *b ? *a : *b) : std::nullopt;
}

// The record as it is built: every field in its order, the numbers also by name for the figures
// computed from them.
class TRecordBuilder
{
public:
    explicit TRecordBuilder(const QStringList &row) : row_(row) {}

    // value() yields an empty string past the row's end, so a short row reads as empty cells and
    // therefore as NULL numbers.
    QString Cell(int column) const { return row_.value(column).trimmed(); }

    // A number cell: empty is NULL, anything else must read as a number.
    TNumber Number(int column) const
    {
        const QString text = Cell(column);
        if (text.isEmpty())
            return std::nullopt;
        // The conversion error is rethrown with the column number in front, so the message that
        // ExportOverUnderRows shows points to the cell.
        try {
            return StrToFloat(text);
        } catch (const EConvertError &error) {
            throw EConvertError(QStringLiteral("στήλη %1: %2").arg(column).arg(error.Message()));
        }
    }

    // The number goes both to numbers_, for later figures read through operator[], and to the
    // record in call order.
    void Set(const QString &field, const TNumber &value)
    {
        numbers_.insert(field, value);
        record_.append({field, Stored(value)});
    }
    void SetCell(const QString &field, int column) { Set(field, Number(column)); }
    // Text fields are not kept in numbers_, so operator[] never sees them; empty text is stored as
    // NULL.
    void SetText(const QString &field, const QString &text)
    {
        record_.append({field, text.isEmpty() ? QVariant() : QVariant(text)});
    }
    void SetValue(const QString &field, const QVariant &value) { record_.append({field, value}); }

    // A field that is not set yet reads as absent, so a helper called too early silently produces
    // NULLs rather than an error.
    TNumber operator[](const QString &field) const { return numbers_.value(field); }

    // Moves the record out and leaves the builder's record empty, so it is called once, at the
    // end.
    TOverUnderRecord Take() { return std::move(record_); }

private:
    // Only a reference is kept: the builder must not outlive the row it was given.
    const QStringList &row_;
    QHash<QString, TNumber> numbers_;
    TOverUnderRecord record_;
};

// For example, NumberedField("DG", 3) gives "DG3".
QString NumberedField(const char *prefix, int k)
{
    return QString::fromLatin1(prefix) + QString::number(k);
}

// The margins' suffixes in the order of their nine columns: 0, +1 … +4, −1 … −4.
const char *const kMargins[] = {"0", "1", "2", "3", "4", "_1", "_2", "_3", "_4"};

QVariant CellDate(const TRecordBuilder &b, int column)
{
    const QString text = b.Cell(column);
    return text.isEmpty() ? QVariant() : QVariant(StrToDate(text));
}

QVariant CellTime(const TRecordBuilder &b, int column)
{
    const QString text = b.Cell(column);
    return text.isEmpty() ? QVariant() : QVariant(StrToTime(text));
}

void SetTeamCells(TRecordBuilder &b)
{
    // The field and grid column pairs are stored in this order. DGgip and DGgip0 both read
    // OuFinalHome, and DGfil and DGfil0 both read OuFinalAway, so each value appears twice in the
    // record.
    const std::pair<const char *, int> cells[] = {
        {"Dga", OuHomeMatches}, {"Dgv", OuHomePoints},  {"Dgan", OuHomeWins},
        {"Dgai", OuHomeDraws},  {"Dgah", OuHomeLosses}, {"Dg1e", 17},
        {"Dgxe", 18},           {"Dg2e", 19},           {"Dfv", OuAwayPoints},
        {"Dfah", OuAwayLosses}, {"Dfai", OuAwayDraws},  {"Dfan", OuAwayWins},
        {"Df1e", 24},           {"Dfxe", 25},           {"Df2e", 26},
        {"Ddv", OuDifference},  {"Dt1", OuMeanWin},     {"Dtx", OuMeanWin + 1},
        {"Dt2", OuMeanWin + 2}, {"DGgip", OuFinalHome}, {"DGgip0", OuFinalHome},
        {"DGfil", OuFinalAway}, {"DGfil0", OuFinalAway}};
    for (const auto &[field, column] : cells)
        b.SetCell(QString::fromLatin1(field), column);
}

void SetGoalAverages(TRecordBuilder &b)
{
    // Reads DGgip and DGfil, so SetTeamCells must already have run.
    b.Set("DSG", Add(b["DGgip"], b["DGfil"]));
    b.SetCell("DAhm", OuHalfTimeHome);
    b.SetCell("DGGY", OuHomeScored);
    b.SetCell("DGGK", OuHomeConceded);
    b.SetCell("DGFY", OuAwayScored);
    b.SetCell("DGFK", OuAwayConceded);
    b.SetCell("Dfa", OuAwayMatches);
    // The means per match: a side's goals scored or conceded divided by its matches (Dga at home,
    // Dfa away); for example, 15 over 6 matches gives 2.5.
    b.Set("DmogY", RoundedQuotient(b["DGGY"], b["Dga"]));
    b.Set("DmogK", RoundedQuotient(b["DGGK"], b["Dga"]));
    b.Set("DmoFY", RoundedQuotient(b["DGFY"], b["Dfa"]));
    b.Set("DmoFK", RoundedQuotient(b["DGFK"], b["Dfa"]));
    b.Set("Dming", Smaller(b["DmogY"], b["DmogK"]));
    b.Set("Dminf", Smaller(b["DmoFY"], b["DmoFK"]));
    b.Set("Dmaxg", Larger(b["DmogY"], b["DmogK"]));
    b.Set("Dmaxf", Larger(b["DmoFY"], b["DmoFK"]));
    b.Set("DMOG", Add(b["DmogY"], b["DmogK"]));
    b.Set("DMOF", Add(b["DmoFY"], b["DmoFK"]));
    b.Set("DminGoal", Add(b["Dming"], b["Dminf"]));
    b.Set("DmaxGoal", Add(b["Dmaxg"], b["Dmaxf"]));
    // The smaller plus the larger of a pair equals their sum, so DminGoal + DmaxGoal equals DMOG +
    // DMOF (up to double rounding). DMO thus comes to half of DMOG + DMOF; for example, 3.0 and
    // 2.6 give (5.6 + 5.6) / 4 = 2.8.
    const TNumber all = Add(Add(b["DMOG"], b["DMOF"]), Add(b["DminGoal"], b["DmaxGoal"]));
    b.Set("DMO", all ? TNumber(*all / 4) : std::nullopt);
}

// "under" below 2.5 goals at most, "no" below 0.1, "over" above 2.5 goals at least.
QString Verdict(const TNumber &minGoal, const TNumber &maxGoal)
{
    // Later tests override earlier ones: a maxGoal of 0.05 gives "no" rather than "under". If both
    // values are absent, the result is empty and is stored as NULL.
    QString verdict;
    if (maxGoal && *maxGoal < 2.5)
        verdict = QStringLiteral("under");
    if (maxGoal && *maxGoal < 0.1)
        verdict = QStringLiteral("no");
    if (minGoal && *minGoal > 2.5)
        verdict = QStringLiteral("over");
    return verdict;
}

void SetOverUnder(TRecordBuilder &b)
{
    // Reads DminGoal and DmaxGoal, so SetGoalAverages must run first.
    b.SetText("Dprota", Verdict(b["DminGoal"], b["DmaxGoal"]));
    b.SetCell("DOvG", OuHomeOver);
    b.SetCell("DUnG", OuHomeUnder);
    b.SetCell("DOvF", OuAwayOver);
    b.SetCell("DUnF", OuAwayUnder);
    b.Set("Dov", Add(b["DOvG"], b["DOvF"]));
    b.Set("DUn", Add(b["DUnG"], b["DUnF"]));
    // For example, 7 overs and 4 unders give DOv_Un = 3.
    b.Set("DOv_Un", Subtract(b["Dov"], b["DUn"]));
}

void SetGoalSpread(TRecordBuilder &b)
{
    // For each k from 0 to 7, the count read from column OuHomeGoals0 + k and that count's share
    // of Dga, stored under the same name with "P" added; for example, 2 of 8 gives DG2P = 0.25.
    for (int k = 0; k < 8; ++k) {
        b.SetCell(NumberedField("DG", k), OuHomeGoals0 + k);
        b.Set(NumberedField("DG", k) + QChar('P'), RoundedQuotient(b[NumberedField("DG", k)], b["Dga"]));
    }
    for (int k = 0; k < 8; ++k) {
        b.SetCell(NumberedField("DF", k), OuAwayGoals0 + k);
        b.Set(NumberedField("DF", k) + QChar('P'), RoundedQuotient(b[NumberedField("DF", k)], b["Dfa"]));
    }
    b.SetCell("DGNG", OuHomeNoGoal);
    b.SetCell("DGGG", OuHomeGoal);
    b.SetCell("DFNG", OuAwayNoGoal);
    b.SetCell("DFGG", OuAwayGoal);
    // These two counts feed only the percentages below and are not stored as fields themselves.
    const TNumber notBoth = b.Number(OuBothNoGoal);
    const TNumber both = b.Number(OuBothGoal);
    // For example, 3 and 5 give 37.5 and 62.5, so DNG_GG is −25. If both counts are 0 the sum is 0
    // and both percentages are NULL.
    b.Set("DTNG", RoundedQuotient(notBoth, Add(both, notBoth), 100));
    b.Set("DTGG", RoundedQuotient(both, Add(both, notBoth), 100));
    b.Set("DNG_GG", Subtract(b["DTNG"], b["DTGG"]));
    b.SetCell("DGNGA", OuHomeNotBothScored);
    b.SetCell("DGGGA", OuHomeBothScored);
    b.SetCell("DFNGA", OuAwayNotBothScored);
    b.SetCell("DFGGA", OuAwayBothScored);
    b.Set("DTNGA", Add(b["DGNGA"], b["DFNGA"]));
    b.Set("DTGGA", Add(b["DGGGA"], b["DFGGA"]));
    // When both totals are 0, games is 0 and both percentages below are NULL.
    const TNumber games = Add(b["DTNGA"], b["DTGGA"]);
    b.Set("DTNGA1", RoundedQuotient(b["DTNGA"], games, 100));
    b.Set("DTGGA1", RoundedQuotient(b["DTGGA"], games, 100));
    b.Set("DNGA_GGA", Subtract(b["DTNGA"], b["DTGGA"]));
}

// The two spreads of goals taken as independent: the chance of t goals in all, of 1, X and 2.
void SetChances(TRecordBuilder &b)
{
    // The product of the home share for i goals and the away share for j goals: the chance of that
    // pair if the two spreads are independent.
    auto product = [&b](int i, int j) {
        return Multiply(b[NumberedField("DG", i) + 'P'], b[NumberedField("DF", j) + 'P']);
    };
    // DMt adds the pairs whose goals total t; for t = 2 these are DG0P·DF2P, DG1P·DF1P and
    // DG2P·DF0P. The sum starts at 0 rather than absent, but one missing share makes the whole DMt
    // NULL.
    for (int t = 0; t < 8; ++t) {
        TNumber sum = 0.0;
        for (int i = 0; i <= t; ++i)
            sum = Add(sum, product(i, t - i));
        b.Set(NumberedField("DM", t), sum);
    }
    b.Set("DM01", Add(b["DM0"], b["DM1"]));
    b.Set("DM02", Add(b["DM01"], b["DM2"]));
    // Only eight shares per side exist, so totals above 7 are not counted in any DM figure.
    b.Set("DM37", Add(Add(Add(b["DM3"], b["DM4"]), Add(b["DM5"], b["DM6"])), b["DM7"]));
    b.Set("DM45", Add(b["DM4"], b["DM5"]));
    TNumber home = 0.0;
    TNumber draw = 0.0;
    TNumber away = 0.0;
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 8; ++j) {
            // A reference to one of the three sums: pairs with more home goals go to home, equal
            // pairs to draw and the rest to away.
            TNumber &sum = i > j ? home : i == j ? draw : away;
            sum = Add(sum, product(i, j));
        }
    }
    // Written as percentages and not rounded; for example, 0.455 becomes 45.5.
    b.Set("DP1", Multiply(home, 100.0));
    b.Set("DPX", Multiply(draw, 100.0));
    b.Set("DP2", Multiply(away, 100.0));
}

void SetMargins(TRecordBuilder &b)
{
    // Each group reads nine consecutive columns starting at its first column, named with the
    // kMargins suffixes; for example, DDT_2 reads OuMargin0 + 6.
    const std::pair<const char *, int> groups[] = {
        {"Dgdt", OuHomeMargin0}, {"Dfdt", OuAwayMargin0}, {"DDT", OuMargin0}};
    for (const auto &[prefix, first] : groups) {
        for (int k = 0; k < 9; ++k)
            b.SetCell(QString::fromLatin1(prefix) + QString::fromLatin1(kMargins[k]), first + k);
    }
    // DDT14 and DDT24 add the counts for the positive margins 1–4 and 2–4; the "_" versions do the
    // same for the negative margins. DDTA is the positive total minus the negative total.
    b.Set("DDT14", Add(Add(b["DDT1"], b["DDT2"]), Add(b["DDT3"], b["DDT4"])));
    b.Set("DDT24", Add(Add(b["DDT2"], b["DDT3"]), b["DDT4"]));
    b.Set("DDT_14", Add(Add(b["DDT_1"], b["DDT_2"]), Add(b["DDT_3"], b["DDT_4"])));
    b.Set("DDT_24", Add(Add(b["DDT_2"], b["DDT_3"]), b["DDT_4"]));
    b.Set("DDTA", Subtract(b["DDT14"], b["DDT_14"]));
    // DDT here is a field of its own, the final home figure minus the final away figure, and is
    // separate from the DDT-prefixed margin fields.
    b.Set("DDT", Subtract(b["DGgip"], b["DGfil"]));
    // A strong one-sided record of margins: wins by two or more and no losses, or the reverse.
    auto is = [](const TNumber &value, auto test) { return value && test(*value); };
    const auto above3 = [](double v) { return v > 3; };
    const auto zero = [](double v) { return v == 0; };
    QString marker;
    // For example, DDT24 = 4 with DDT_14 = 0 and DDT_24 = 0 gives "1". The two conditions cannot
    // both hold, and an empty marker is stored as NULL.
    if (is(b["DDT24"], above3) && is(b["DDT_14"], zero) && is(b["DDT_24"], zero))
        marker = QStringLiteral("1");
    if (is(b["DDT_24"], above3) && is(b["DDT14"], zero) && is(b["DDT24"], zero))
        marker = QStringLiteral("-1");
    b.SetText("DDTe1", marker);
}

qint64 CouponKey(const QString &couponName, bool &ok)
{
    // ok is false when the trimmed number text is not a whole number; the caller checks it before
    // using the key.
    return coupons::CouponNumberOf(couponName).trimmed().toLongLong(&ok);
}

void Store(const QString &table, qint64 key, const QList<TOverUnderRecord> &records, const TPageRows &rows)
{
    TDatabase database;
    OpenOutsideDatabase(database, QString::fromLatin1(kAlias), {table});
    // Commit is reached only after every insert has succeeded; any exception leaves the function
    // before it.
    TransactionGuard transaction(database);
    // Deleting first means a repeated export replaces the coupon's earlier records instead of
    // adding to them. The delete also runs when there are no records, so an empty page clears the
    // coupon from the table.
    SqliteStatement remove(database.Handle(), QStringLiteral("DELETE FROM %1 WHERE DArKup = ?1").arg(table));
    remove.BindAll({key});
    remove.Execute();
    if (!records.isEmpty()) {
        QStringList fields;
        QStringList places;
        // The column list comes from the first record. OverUnderRecord builds every record with
        // the same fields in the same order, so the positions match; for example, three fields
        // give "?1,?2,?3".
        for (const auto &field : records.constFirst()) {
            fields.append(field.first);
            places.append(QStringLiteral("?%1").arg(places.size() + 1));
        }
        SqliteStatement insert(database.Handle(),
                               QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(table, fields.join(QChar(',')), places.join(QChar(','))));
        for (qsizetype r = 0; r < records.size(); ++r) {
            // Resetting and clearing the bindings lets one prepared statement serve every row
            // without values left over from the previous row.
            insert.Reset();
            insert.ClearBindings();
            int position = 1;
            for (const auto &field : records[r])
                insert.Bind(position++, field.second);
            try {
                insert.Execute();
            } catch (const Exception &error) {
                throw Exception(QString::fromUtf8(kRowRefused)
                                    .arg(r + 1)
                                    .arg(rows[r].value(kCodeColumn), error.Message()));
            }
        }
    }
    transaction.Commit();
}

} // namespace

// The call order matters because each helper reads fields that earlier ones stored.
TOverUnderRecord OverUnderRecord(qint64 couponNumber, const QStringList &row)
{
    TRecordBuilder b(row);
    // The coupon number goes into DArKup, the key that Store deletes by.
    b.SetValue("DArKup", couponNumber);
    b.SetCell("Dcode", kCodeColumn);
    b.SetText("Ddior", b.Cell(kDiorgColumn));
    b.SetValue("Ddate", CellDate(b, 3));
    b.SetValue("Dtime", CellTime(b, 4));
    b.SetText("Domades", b.Cell(5));
    b.SetText("Domades1", b.Cell(6));
    b.SetCell("Dap1", kOdd1Column);
    b.SetCell("Dapx", kOddXColumn);
    b.SetCell("Dap2", kOdd2Column);
    b.SetText("Dsim", b.Cell(kSignColumn));
    SetTeamCells(b);
    SetGoalAverages(b);
    SetOverUnder(b);
    SetGoalSpread(b);
    SetChances(b);
    SetMargins(b);
    return b.Take();
}

QString OverUnderTableOf(const QString &filterCode)
{
    // "BA" maps to table suffix 0. Otherwise the code must be "B" followed by a non-negative whole
    // number, so "B6" gives Anal_va_koup6. "BX", "B-1" or "C6" give an empty name, which the
    // caller reports.
    if (filterCode == QStringLiteral("BA"))
        return QStringLiteral("Anal_va_koup0");
    int n = 0;
    if (!filterCode.startsWith(QChar('B')) || !TryStrToInt(filterCode.mid(1), n) || n < 0)
        return {};
    return QStringLiteral("Anal_va_koup%1").arg(n);
}

bool ExportOverUnderRows(const QString &couponName, const QString &filterCode, const TPageRows &rows)
{
    // The checks run in order: key, table, every record, then the store. Each failure shows its
    // message and returns false.
    bool numbered = false;
    const qint64 key = CouponKey(couponName, numbered);
    if (!numbered) {
        MessageDlg(QString::fromUtf8(kOverUnderNoKey).arg(couponName), mtError, {mbOK});
        return false;
    }
    const QString table = OverUnderTableOf(filterCode);
    if (table.isEmpty()) {
        MessageDlg(QString::fromUtf8(kNoTable).arg(filterCode), mtError, {mbOK});
        return false;
    }
    QList<TOverUnderRecord> records;
    // Every record is built before Store is called, so a conversion error in any row leaves the
    // table unchanged.
    for (qsizetype r = 0; r < rows.size(); ++r) {
        try {
            records.append(OverUnderRecord(key, rows[r]));
        } catch (const EConvertError &error) {
            MessageDlg(QString::fromUtf8(kOverUnderBadRow)
                           .arg(r + 1)
                           .arg(rows[r].value(kCodeColumn), error.Message(), table),
                       mtError, {mbOK});
            return false;
        }
    }
    try {
        Store(table, key, records, rows);
    } catch (const Exception &error) {
        MessageDlg(QString::fromUtf8(kOverUnderFailed).arg(table, error.Message()), mtError, {mbOK});
        return false;
    }
    return true;
}

} // namespace tav::couponstats
