#pragma once

#include <QList>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <numeric>
#include <optional>
#include <vector>

namespace tav::coupons {

// The orderings of the coupon grids' rows by one column, as one rule.
enum class TRowSortMethod
{
    // Ascending quicksort with a pivot drawn at random in each range and a hole-filling partition.
    // Numeric columns compare by value; a blank cell (or one that is no number) stops a scan, so
    // blank cells stay where the partition leaves them. Other columns compare as text by the
    // locale's collation, case-sensitive.
    RandomPivot,
    // The order of passes of exchanges of adjacent rows until a pass exchanges nothing, so equal
    // keys keep their order; found by stable sorts, not by the passes. Text columns leave a pair with
    // a blank cell alone, so a row with a blank cell stays where it is and no row passes it.
    // Numeric columns take a blank cell, or one that is no number, as BlankValue (the cell itself
    // stays as it was); a "nan" is neither smaller nor larger than any number, so it too stays where
    // it is and no row passes it.
    AdjacentExchange,
};

// Which way an exchange sort goes: order "a" puts text in ascending order and numbers largest
// first; order "d" text descending and numbers smallest first.
enum class TExchangeOrder
{
    A,
    D,
};

struct TRowSortRule
{
    TRowSortMethod method = TRowSortMethod::RandomPivot;
    QList<int> numericColumns;   // RandomPivot: the columns compared as numbers
    bool absoluteValues = false; // RandomPivot: numbers compared without their sign
    QList<int> textColumns;      // AdjacentExchange: the columns compared as text
    TExchangeOrder order = TExchangeOrder::A;
    double blankValue = 1000.0;
};

// The analysis pages: columns 7, 8, 9 and 11 to 14 by absolute value.
TRowSortRule PageSortRule();
// The first pages: columns 7, 8, 9, 11, 13, 14 and 15 by signed value.
TRowSortRule FirstPageSortRule();
// The coupon analysis screen: columns 2 and 18 as text, the others as numbers.
TRowSortRule AnalysisSortRule(TExchangeOrder order);

// Draws a whole number in low..high, both included.
using TPivotPicker = std::function<int(int low, int high)>;

// Sorts the rows (each a list of cells) by the column. The random pivots come from the picker
// (the program's random source when none is given). Numbers take "," or "." as decimal mark.
void SortRows(QList<QStringList> &rows, int column, const TRowSortRule &rule,
              const TPivotPicker &picker = {});

// Sorts the rows by the column's text in the locale's collation, case-sensitive; rows of equal text
// keep their order, so the same rows always sort the same way.
void SortRowsKeepingTies(QList<QStringList> &rows, int column);

// The order that passes of exchanges of neighbouring rows end in, as the rows' indexes, found in one
// sort per run. A pass exchanges only neighbours strictly out of order (exchange(upper, lower)), so
// rows of equal keys keep their order, and a row without a key is never exchanged, so no row passes
// it: each run of rows between two rows without a key ends stably sorted, whichever way the passes walk.
template <class Key, class Exchange>
std::vector<qsizetype> ExchangeOrder(const std::vector<std::optional<Key>> &keys, Exchange exchange)
{
    std::vector<qsizetype> order(keys.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    // A row goes before one above it exactly when a pass would exchange the two.
    const auto before = [&](qsizetype lower, qsizetype upper) {
        return exchange(*keys[upper], *keys[lower]);
    };
    std::size_t runStart = 0;
    for (std::size_t i = 0; i <= keys.size(); ++i) {
        if (i < keys.size() && keys[i])
            continue;
        std::stable_sort(order.begin() + std::ptrdiff_t(runStart), order.begin() + std::ptrdiff_t(i), before);
        runStart = i + 1;
    }
    return order;
}

} // namespace tav::coupons
