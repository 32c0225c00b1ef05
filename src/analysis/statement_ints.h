#pragma once

#include "platform/db/sqlite_statement.h"

#include <optional>

namespace tav::analysis {

// The integer columns of a row read through a statement. Inline: the standings read every column
// of every match through these.

// SQLite reads an empty value as 0, so the column needs no separate look at its type.
inline int IntOrZero(const SqliteStatement &statement, int column)
{
    return static_cast<int>(statement.Int64(column));
}

inline std::optional<int> OptionalInt(const SqliteStatement &statement, int column)
{
    if (statement.IsNull(column))
        return std::nullopt;
    return static_cast<int>(statement.Int64(column));
}

} // namespace tav::analysis
