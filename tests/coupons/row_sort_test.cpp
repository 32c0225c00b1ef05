/*
 * Checks SortRows from coupons/row_sort.h in two ways. With the random-pivot rules, every pivot
 * chooser must give each case's expected column, keep every row, and order 2000 rows. With the
 * AdjacentExchange method, the sorted rows must equal those left by the passes below. Whole rows
 * are compared, so the order of rows with equal keys is checked as well. Rows() builds rows named
 * in column 0 and Column() reads one column back, so each case is written as a plain list of
 * cells.
 */
#include "coupons/row_sort.h"
#include "support/qstring_printer.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <random>

using namespace tav::coupons;

namespace {

// The exchange sort by its definition, as the coupon grids sorted before it was done by stable
// sorts: passes of exchanges of neighbouring rows until a pass exchanges nothing.
namespace passes {

// A cell's number is the trimmed text with every comma read as a decimal point, so " 2,10 " gives
// 2.1. Empty text and text that fails to parse give nullopt, which the exchange replaces with the
// rule's blank value; "1,000.5" becomes "1.000.5" and so counts as blank.
std::optional<double> NumberOf(const QString &cell)
{
    const QString text = cell.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    // QString(text) makes a string of its own because text is const and replace changes the string
    // it is called on.
    const double value = QString(text).replace(',', '.').toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// A cell that is blank after trimming never exchanges with either neighbour, so it stays put and
// no row passes across it. The comparison itself uses the untrimmed cells, so " ΑΕΚ" and "ΑΕΚ "
// are different keys. With order A the pair exchanges when the upper cell compares greater; with
// any other order, when it compares less. Equal cells never exchange.
bool ExchangeText(const QString &upper, const QString &lower, TExchangeOrder order)
{
    if (upper.trimmed().isEmpty() || lower.trimmed().isEmpty())
        return false;
    const int compared = upper.localeAwareCompare(lower);
    return order == TExchangeOrder::A ? compared > 0 : compared < 0;
}

// Blank or unreadable cells take rule.blankValue, which ExchangeRule sets to 1000 unless a case
// gives another. Under order A the upper row moves down when its value is smaller, so larger
// values rise; otherwise smaller ones rise. Every comparison with NaN is false, so a NaN value
// never exchanges and holds rows back just as a blank text cell does.
bool ExchangeNumbers(const QString &upper, const QString &lower, const TRowSortRule &rule)
{
    const double a = NumberOf(upper).value_or(rule.blankValue);
    const double b = NumberOf(lower).value_or(rule.blankValue);
    return rule.order == TExchangeOrder::A ? a < b : a > b;
}

void ExchangeSort(QList<QStringList> &rows, int column, const TRowSortRule &rule)
{
    const bool text = rule.textColumns.contains(column);
    bool exchanged = true;
    // Whole passes repeat until one makes no exchange. Equal keys never exchange with each other,
    // so rows with equal keys keep their relative order.
    while (exchanged) {
        exchanged = false;
        for (qsizetype step = 0; step + 1 < rows.size(); ++step) {
            // Text passes walk from the top pair down. Number passes walk from the bottom pair up,
            // so for four rows upper takes 2, then 1, then 0.
            const qsizetype upper = text ? step : rows.size() - 2 - step;
            // value() returns an empty string for a row shorter than the column, and that empty
            // cell then counts as blank.
            const bool swap =
                text ? ExchangeText(rows[upper].value(column), rows[upper + 1].value(column), rule.order)
                     : ExchangeNumbers(rows[upper].value(column), rows[upper + 1].value(column), rule);
            if (swap) {
                rows.swapItemsAt(upper, upper + 1);
                exchanged = true;
            }
        }
    }
}

} // namespace passes

// Rows whose column 0 names them and whose column `column` holds the given cells.
QList<QStringList> Rows(int column, const QStringList &cells)
{
    QList<QStringList> rows;
    for (int row = 0; row < cells.size(); ++row) {
        // Each row has column + 1 cells, all empty except the name and the key. Rows(14, {"-5",
        // "3"}) gives two rows of 15 cells, named "0" and "1".
        QStringList cellsOfRow(column + 1);
        cellsOfRow[0] = QString::number(row);
        cellsOfRow[column] = cells[row];
        rows.append(cellsOfRow);
    }
    return rows;
}

QStringList Column(const QList<QStringList> &rows, int column)
{
    // One cell per row from top to bottom, empty for any row too short to have the column.
    QStringList cells;
    for (const QStringList &row : rows)
        cells.append(row.value(column));
    return cells;
}

// Each case is sorted with 20 seeded pivot choosers, and every seed must give the same expected
// column, so the result cannot depend on which pivot is picked.
TEST(RowSort, RandomPivotOrdersEveryPivotChoiceAlike)
{
    struct TCase
    {
        TRowSortRule rule;
        int column;
        QStringList cells;
        QStringList sorted;
    };
    const TCase cases[] = {
        {PageSortRule(), 14, {"-5", "3", "-1", "0"}, {"0", "-1", "3", "-5"}},
        {FirstPageSortRule(), 14, {"-5", "3", "-1", "0"}, {"-5", "-1", "0", "3"}},
        {FirstPageSortRule(), 7, {"2,10", "1.85", "10,0", "1,01"}, {"1,01", "1.85", "2,10", "10,0"}},
        {PageSortRule(), 14, {"12", "2", "100"}, {"2", "12", "100"}},
        {PageSortRule(), 1, {"12", "2", "100"}, {"100", "12", "2"}},
        {PageSortRule(), 2, {"ΙΤΑ", "ΑΓΓ", "ΓΑΛ"}, {"ΑΓΓ", "ΓΑΛ", "ΙΤΑ"}},
    };
    for (const TCase &c : cases) {
        for (quint32 seed = 1; seed <= 20; ++seed) {
            QRandomGenerator random(seed);
            QList<QStringList> rows = Rows(c.column, c.cells);
            // The chooser receives an inclusive range of positions, while the upper bound of
            // bounded is exclusive, hence high + 1.
            SortRows(rows, c.column, c.rule,
                     [&random](int low, int high) { return random.bounded(low, high + 1); });
            // The column and the seed identify a failing case.
            EXPECT_EQ(Column(rows, c.column), c.sorted) << c.column << " seed " << seed;
        }
    }
}

TEST(RowSort, RandomPivotKeepsEveryRowWithBlankAndForeignCells)
{
    // Blank cells and the non-number "x" sit among the numbers.
    QList<QStringList> rows = Rows(13, {"4", "", "x", "-2", "", "7", "1"});
    for (int low = 0; low < 3; ++low) {
        QList<QStringList> sorted = rows;
        // Three fixed choosers take the first, second or third position of each range, capped at
        // its last position.
        SortRows(sorted, 13, FirstPageSortRule(),
                 [low](int first, int last) { return qMin(first + low, last); });
        QStringList names = Column(sorted, 0);
        // The names are sorted because this test checks only that the set of rows survives, not
        // their order; one-digit names sort the same as text and as numbers.
        names.sort();
        EXPECT_EQ(names, QStringList({"0", "1", "2", "3", "4", "5", "6"}));
    }
}

TEST(RowSort, RandomPivotOfTheProgramsSourceSortsLargeInput)
{
    QStringList cells;
    // 2000 rows with only 97 distinct keys, from row % 97, so long runs of equal keys occur.
    for (int row = 0; row < 2000; ++row)
        cells.append(QString::number(row % 97));
    QList<QStringList> rows = Rows(8, cells);
    // No chooser is passed here, so the default one is used.
    SortRows(rows, 8, PageSortRule());
    const QStringList sorted = Column(rows, 8);
    // Each neighbouring pair must be in ascending numeric order.
    for (int row = 1; row < sorted.size(); ++row)
        ASSERT_LE(sorted[row - 1].toInt(), sorted[row].toInt());
}

TEST(RowSort, ExchangeSortKeepsEqualKeysAndHandlesBlanks)
{
    struct TCase
    {
        TExchangeOrder order;
        int column;
        QStringList cells;
        QStringList sorted;
        QStringList names; // column 0 after the sort: equal keys in their order
    };
    // In the first case the two "20" rows, named 0 and 3, keep that order. In the third case the
    // blank at position 2 stays where it is and keeps "2" below it. In the fourth case the two ΑΓΓ
    // rows keep 0 before 2.
    const TCase cases[] = {
        {TExchangeOrder::A, 6, {"20", "", "50", "20"}, {"", "50", "20", "20"}, {"1", "2", "0", "3"}},
        {TExchangeOrder::D, 23, {"2,5", "", "1,5", "2,5"}, {"1,5", "2,5", "2,5", ""}, {"2", "0", "3", "1"}},
        {TExchangeOrder::A, 18, {"X", "1", "", "2"}, {"1", "X", "", "2"}, {"1", "0", "2", "3"}},
        {TExchangeOrder::D, 2, {"ΑΓΓ", "ΙΤΑ", "ΑΓΓ"}, {"ΙΤΑ", "ΑΓΓ", "ΑΓΓ"}, {"1", "0", "2"}},
    };
    for (const TCase &c : cases) {
        QList<QStringList> rows = Rows(c.column, c.cells);
        SortRows(rows, c.column, AnalysisSortRule(c.order));
        EXPECT_EQ(Column(rows, c.column), c.sorted) << c.column;
        // Column 0 shows where each original row ended up, which is how the order of equal keys is
        // checked.
        EXPECT_EQ(Column(rows, 0), c.names) << c.column;
    }
}

// An exchange sort's rule: its text columns (the others sort as numbers), its order and the value
// of a blank number cell.
TRowSortRule ExchangeRule(TExchangeOrder order, QList<int> textColumns, double blankValue = 1000.0)
{
    TRowSortRule rule;
    // Only method, textColumns, order and blankValue are set; every other field keeps the defaults
    // of TRowSortRule.
    rule.method = TRowSortMethod::AdjacentExchange;
    rule.textColumns = textColumns;
    rule.order = order;
    rule.blankValue = blankValue;
    return rule;
}

// The rows sorted, and the same rows after the passes: the same rows in the same order.
void ExpectTheOrderOfThePasses(const char *name, const QList<QStringList> &rows, int column,
                               const TRowSortRule &rule)
{
    // Both copies start from the same rows, so any difference comes from the two sorts alone.
    QList<QStringList> sorted = rows;
    QList<QStringList> exchanged = rows;
    SortRows(sorted, column, rule);
    passes::ExchangeSort(exchanged, column, rule);
    // Whole rows are compared, names included, so equal keys in a different order fail just as a
    // wrong key order does. The message gives the order as "a" or "d", the blank value and the
    // unsorted cells.
    EXPECT_EQ(sorted, exchanged) << name << ", order " << (rule.order == TExchangeOrder::A ? "a" : "d")
                                 << ", blank " << rule.blankValue << ": "
                                 << Column(rows, column).join(" | ").toStdString();
}

TEST(RowSort, ExchangeSortGivesTheOrderOfThePasses)
{
    // A NaN blankValue turns every blank and unreadable number cell into NaN, so none of those
    // cells exchanges.
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct TCase
    {
        const char *name;
        int column;
        QStringList cells;
        // With these defaults a case is a number column whose blanks are worth 1000, unless it
        // lists text columns or a blank value of its own.
        QList<int> textColumns = {};
        double blankValue = 1000.0;
    };
    // Each case runs in both orders. The cases cover cells of spaces only, equal keys, decimal
    // commas and points, signs, infinities, values beyond the range of double, texts in a number
    // column, and inputs of one row or none.
    const TCase cases[] = {
        {"competitions", 1, {"ΙΤΑ", "ΑΓΓ", "ΓΕΡ", "ΑΓΓ", "ΙΣΠ", "ΑΓΓ"}, {1}},
        {"competitions reversed", 1, {"ΙΤΑ", "ΙΣΠ", "ΓΕΡ", "ΓΑΛ", "ΑΓΓ"}, {1}},
        {"blank codes stay and stop rows", 1, {"ΙΤΑ", "", "ΑΓΓ", "ΓΕΡ", "  ", "ΑΓΓ", "ΑΓΓ", " "}, {1}},
        {"case, accents and blanks around",
         2,
         {"αεκ", "ΑΕΚ", "Άρης", "ΑΡΗΣ", " ΑΕΚ", "ΑΕΚ ", "aek", "AEK"},
         {2}},
        {"signs", 18, {"X", "1", "?", "2", "", "X", "1", "?"}, {2, 18}},
        {"digits as text", 2, {"10", "9", "2", "1", "02", "1,5"}, {2}},
        {"every cell blank", 2, {"", " ", "", "  "}, {2}},
        {"estimates with blanks and equal keys", 6, {"20", "", "50", "abc", "20", " ", "1000", "50"}},
        {"decimal commas and points", 23, {"2,5", "1.85", "10,0", "1,01", "2.50", "1,85", "", "3"}},
        {"negative numbers", 7, {"-5", "3", "-1", "0", "-0", "+3", "-1,5", "-10"}},
        {"nan stays and stops rows", 7, {"3", "1", "nan", "5", "2", "NaN", "4", "NAN", "1"}},
        {"infinities and numbers too large",
         7,
         {"inf", "5", "-inf", "+INF", "1e400", "-1e400", "1e-400", "1e3"}},
        {"texts that are no number beside numbers",
         9,
         {"x", "-", "1,000.5", "0x10", "1e5", "Infinity", "-nan", "7"}},
        {"blanks as nan stay too", 6, {"4", "", "2", "x", "3", "nan", "1"}, {}, nan},
        {"blanks as a number of the column", 6, {"4", "", "2", "x", "3", "-1", " "}, {}, -1},
        {"one row", 6, {"5"}},
        {"one text row", 2, {"ΑΓΓ"}, {2}},
        {"no row", 6, {}},
    };
    for (const TCase &c : cases) {
        for (const TExchangeOrder order : {TExchangeOrder::A, TExchangeOrder::D})
            ExpectTheOrderOfThePasses(c.name, Rows(c.column, c.cells), c.column,
                                      ExchangeRule(order, c.textColumns, c.blankValue));
    }
    // Long runs of few keys, where an unstable sort would mix rows of equal keys.
    QStringList codes;
    QStringList odds;
    for (int row = 0; row < 60; ++row) {
        // row * 7 % 3 equals row % 3, so the codes repeat ΙΤΑ, ΑΓΓ, ΓΕΡ twenty times.
        codes.append(QStringList{"ΙΤΑ", "ΑΓΓ", "ΓΕΡ"}[row * 7 % 3]);
        // row * 5 % 4 equals row % 4, so the odds cycle through "1,5", "2", "1.50" and a blank.
        // "1,5" and "1.50" are the same number written differently, which makes the order of those
        // equal keys visible.
        odds.append(QStringList{"1,5", "2", "1.50", ""}[row * 5 % 4]);
    }
    for (const TExchangeOrder order : {TExchangeOrder::A, TExchangeOrder::D}) {
        ExpectTheOrderOfThePasses("many equal codes", Rows(1, codes), 1, ExchangeRule(order, {1}));
        ExpectTheOrderOfThePasses("many equal odds", Rows(23, odds), 23, ExchangeRule(order, {}));
    }
    // Rows too short to have the column count as blank.
    QList<QStringList> rows = Rows(3, {"Γ", "Β", "", "Α", "Β"});
    // Row 1 becomes just its name "1", shorter than column 3, so both sorts read its key as blank.
    rows[1] = QStringList{"1"};
    for (const TExchangeOrder order : {TExchangeOrder::A, TExchangeOrder::D}) {
        ExpectTheOrderOfThePasses("short rows as text", rows, 3, ExchangeRule(order, {3}));
        ExpectTheOrderOfThePasses("short rows as numbers", rows, 3, ExchangeRule(order, {}));
    }
}

// Up to ten rows each, their cells drawn from those a column meets: repeated keys, blanks, cells of
// another kind, "nan".
TEST(RowSort, ExchangeSortGivesTheOrderOfThePassesOnRandomRows)
{
    // Text cells that mix case, accents, surrounding spaces, digits and the same team name written
    // several ways.
    const QStringList texts{"ΑΕΚ", "αεκ", "Άρης", "ΑΡΗΣ", "",    " ", "1",
                            "10",  "2",   "ΠΑΟΚ", " ΑΕΚ", "AEK", "?"};
    // Number cells with repeated values, one value in several spellings, blanks, a non-number, and
    // the special values.
    const QStringList numbers{"1",   "2",  "10",  "-1",  "01",   "",      " ",    "x", "1,5",
                              "1.5", "-0", "nan", "inf", "-inf", "1e400", "1000", "2", "-2,5"};
    struct TColumn
    {
        int column;
        QList<int> textColumns;
        double blankValue;
        // A reference to texts or numbers, both of which outlive every use of columns.
        const QStringList &values;
    };
    // One text column and three number columns: blanks worth 1000 with text columns elsewhere,
    // blanks worth NaN, and blanks worth 2.0, a value that also appears among the cells as "2".
    const TColumn columns[] = {
        {1, {1}, 1000.0, texts},
        {6, {2, 18}, 1000.0, numbers},
        {6, {}, std::numeric_limits<double>::quiet_NaN(), numbers},
        {6, {}, 2.0, numbers},
    };
    // A fixed seed makes every run draw the same rows, so a failure can be repeated.
    std::mt19937 random(20040305);
    for (const TColumn &c : columns) {
        // Row counts run from 0 to 10 inclusive, so empty and one-row inputs also occur.
        std::uniform_int_distribution<int> size(0, 10);
        std::uniform_int_distribution<int> pick(0, int(c.values.size()) - 1);
        for (const TExchangeOrder order : {TExchangeOrder::A, TExchangeOrder::D}) {
            for (int round = 0; round < 400; ++round) {
                QStringList cells;
                for (int row = size(random); row > 0; --row)
                    cells.append(c.values[pick(random)]);
                ExpectTheOrderOfThePasses("random", Rows(c.column, cells), c.column,
                                          ExchangeRule(order, c.textColumns, c.blankValue));
                // The test stops at the first failing round instead of reporting up to 3200 rounds
                // (4 columns, 2 orders, 400 rounds).
                if (testing::Test::HasFailure())
                    return;
            }
        }
    }
}

} // namespace
