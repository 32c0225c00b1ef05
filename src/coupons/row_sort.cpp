#include "coupons/row_sort.h"

#include "platform/core/format.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace tav::coupons {

namespace {

std::optional<double> NumberOf(const QString &cell)
{
    const QString text = cell.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = QString(text).replace(',', '.').toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

class TQuickSorter
{
public:
    TQuickSorter(const QList<QStringList> &rows, int column, const TRowSortRule &rule,
                 const TPivotPicker &picker)
        : rows_(rows), column_(column), numeric_(rule.numericColumns.contains(column)),
          absolute_(rule.absoluteValues), picker_(picker)
    {
    }

    void Sort(QList<int> &order, int low, int high)
    {
        while (low < high) {
            std::swap(order[low], order[picker_(low, high)]);
            const int pivot = order[low];
            int i = low;
            int j = high;
            while (i < j) {
                while (i < j && Continues(order[j], pivot, false))
                    --j;
                if (i < j)
                    order[i++] = order[j];
                while (i < j && Continues(order[i], pivot, true))
                    ++i;
                if (i < j)
                    order[j--] = order[i];
            }
            order[i] = pivot;
            // The smaller half by recursion, the larger by the loop: no deep stack on sorted input.
            if (i - low < high - i) {
                Sort(order, low, i - 1);
                low = i + 1;
            } else {
                Sort(order, i + 1, high);
                high = i - 1;
            }
        }
    }

private:
    QString Cell(int row) const { return rows_[row].value(column_); }

    // Whether a scan goes on past the entry: from the left while it is smaller than the pivot,
    // from the right while it is not.
    bool Continues(int entry, int pivot, bool fromLeft) const
    {
        if (!numeric_) {
            const bool smaller = Cell(entry).localeAwareCompare(Cell(pivot)) < 0;
            return fromLeft ? smaller : !smaller;
        }
        const std::optional<double> value = NumberOf(Cell(entry));
        const std::optional<double> pivotValue = NumberOf(Cell(pivot));
        if (!value || !pivotValue)
            return false;
        const double a = absolute_ ? std::fabs(*value) : *value;
        const double b = absolute_ ? std::fabs(*pivotValue) : *pivotValue;
        return fromLeft ? a < b : !(a < b);
    }

    const QList<QStringList> &rows_;
    int column_;
    bool numeric_;
    bool absolute_;
    const TPivotPicker &picker_;
};

// Whether a pass exchanges the upper row with the lower one, by their keys in the column.
bool ExchangeText(const QString &upper, const QString &lower, TExchangeOrder order)
{
    const int compared = upper.localeAwareCompare(lower);
    return order == TExchangeOrder::A ? compared > 0 : compared < 0;
}

bool ExchangeNumbers(double upper, double lower, TExchangeOrder order)
{
    return order == TExchangeOrder::A ? upper < lower : upper > lower;
}

// The key of a text cell; none for a blank one, which is exchanged with neither neighbour.
std::optional<QString> TextKey(const QString &cell)
{
    if (cell.trimmed().isEmpty())
        return std::nullopt;
    return cell;
}

// The key of a numeric cell: its number, or the blank value for a blank cell or one that is no
// number; none for a "nan", which is neither smaller nor larger than anything and so is exchanged
// with neither neighbour.
std::optional<double> NumberKey(const QString &cell, double blankValue)
{
    const double value = NumberOf(cell).value_or(blankValue);
    if (std::isnan(value))
        return std::nullopt;
    return value;
}

// The rows in the order the passes of exchanges end in.
template <class Key, class Exchange>
void SortRunsStably(QList<QStringList> &rows, const std::vector<std::optional<Key>> &keys, Exchange exchange)
{
    QList<QStringList> sorted;
    sorted.reserve(rows.size());
    for (const qsizetype row : ExchangeOrder(keys, exchange))
        sorted.append(std::move(rows[row]));
    rows = std::move(sorted);
}

void ExchangeSort(QList<QStringList> &rows, int column, const TRowSortRule &rule)
{
    if (rule.textColumns.contains(column)) {
        std::vector<std::optional<QString>> keys;
        keys.reserve(rows.size());
        for (const QStringList &row : std::as_const(rows))
            keys.push_back(TextKey(row.value(column)));
        SortRunsStably(rows, keys, [&rule](const QString &upper, const QString &lower) {
            return ExchangeText(upper, lower, rule.order);
        });
        return;
    }
    std::vector<std::optional<double>> keys;
    keys.reserve(rows.size());
    for (const QStringList &row : std::as_const(rows))
        keys.push_back(NumberKey(row.value(column), rule.blankValue));
    SortRunsStably(rows, keys,
                   [&rule](double upper, double lower) { return ExchangeNumbers(upper, lower, rule.order); });
}

} // namespace

TRowSortRule PageSortRule()
{
    TRowSortRule rule;
    rule.numericColumns = {7, 8, 9, 11, 12, 13, 14};
    rule.absoluteValues = true;
    return rule;
}

TRowSortRule FirstPageSortRule()
{
    TRowSortRule rule;
    rule.numericColumns = {7, 8, 9, 11, 13, 14, 15};
    return rule;
}

TRowSortRule AnalysisSortRule(TExchangeOrder order)
{
    TRowSortRule rule;
    rule.method = TRowSortMethod::AdjacentExchange;
    rule.textColumns = {2, 18};
    rule.order = order;
    return rule;
}

void SortRows(QList<QStringList> &rows, int column, const TRowSortRule &rule, const TPivotPicker &picker)
{
    if (rule.method == TRowSortMethod::AdjacentExchange) {
        ExchangeSort(rows, column, rule);
        return;
    }
    const TPivotPicker pick = picker ? picker : [](int low, int high) {
        return int(QRandomGenerator::global()->bounded(low, high + 1));
    };
    QList<int> order;
    for (int row = 0; row < rows.size(); ++row)
        order.append(row);
    TQuickSorter(rows, column, rule, pick).Sort(order, 0, int(rows.size()) - 1);
    QList<QStringList> sorted;
    for (int row : order)
        sorted.append(rows[row]);
    rows = sorted;
}

void SortRowsKeepingTies(QList<QStringList> &rows, int column)
{
    std::stable_sort(rows.begin(), rows.end(), [column](const QStringList &a, const QStringList &b) {
        return a.value(column).localeAwareCompare(b.value(column)) < 0;
    });
}

} // namespace tav::coupons
