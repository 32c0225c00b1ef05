#pragma once

#include <QVector>
#include <QtGlobal>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

// The ids of the records in view, in view order, with a bound that no id among them exceeds, once
// asked for. A record just inserted gets a row id above every stored one, so that taking it out of
// the view before placing it needs no search of the view, posts after posts. Only an id the view
// still holds for a row deleted elsewhere may be as high, and then the view is searched.
class TViewIds
{
public:
    TViewIds &operator=(QVector<qint64> ids)
    {
        ids_ = std::move(ids);
        bound_.reset();
        return *this;
    }
    TViewIds &operator+=(const QVector<qint64> &ids)
    {
        ids_ += ids;
        bound_.reset();
        return *this;
    }

    qsizetype size() const { return ids_.size(); }
    bool isEmpty() const { return ids_.isEmpty(); }
    qint64 at(qsizetype position) const { return ids_.at(position); }
    qint64 value(qsizetype position, qint64 fallback) const { return ids_.value(position, fallback); }
    qint64 last() const { return ids_.last(); }
    qsizetype indexOf(qint64 id) const { return ids_.indexOf(id); }

    void clear()
    {
        ids_.clear();
        bound_.reset();
    }
    void resize(qsizetype count, qint64 fill)
    {
        ids_.resize(count, fill);
        bound_.reset();
    }
    // Puts the ids of [from, to) in place of as many from position on.
    template <typename Iterator> void overwrite(qsizetype position, Iterator from, Iterator to)
    {
        std::copy(from, to, ids_.begin() + position);
        bound_.reset();
    }
    void insert(qsizetype position, qint64 id)
    {
        ids_.insert(position, id);
        if (bound_)
            bound_ = std::max(*bound_, id);
    }
    // Taking ids out leaves the bound above the rest.
    void remove(qsizetype position) { ids_.remove(position); }
    void removeAll(qint64 id)
    {
        if (!bound_)
            bound_ = ids_.isEmpty() ? std::numeric_limits<qint64>::min()
                                    : *std::max_element(ids_.cbegin(), ids_.cend());
        if (id <= *bound_)
            ids_.removeAll(id);
    }

private:
    QVector<qint64> ids_;
    std::optional<qint64> bound_;
};
