#pragma once

#include "platform/db/database.h"

#include <optional>

namespace tav::data {

// The version of the stored data that a window's lists (seasons, categories, countries) were
// filled from, as the drop-downs over the tables follow it: a window fills its lists again when
// the data has changed since, by this program or another, and leaves them (and the user's ticks)
// alone otherwise.
class TListsVersion
{
public:
    // True when the lists were never filled or the data has changed since they were.
    bool Outdated();
    // The lists now hold the data as it is.
    void Filled();

private:
    std::optional<DbConnection::DataState> filledAt_;
};

} // namespace tav::data
