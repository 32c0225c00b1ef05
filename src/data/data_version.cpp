#include "data/data_version.h"

#include "data/data_module.h"
#include "platform/core/errors.h"

namespace tav::data {

namespace {

std::optional<DbConnection::DataState> ListsDataState()
{
    try {
        return TavrolinDM().TavrolinDb.Connection().CurrentState();
    } catch (const Exception &) {
        // A database that does not open has no version: the lists are filled (empty) again.
        return std::nullopt;
    }
}

} // namespace

bool TListsVersion::Outdated()
{
    const std::optional<DbConnection::DataState> now = ListsDataState();
    return !filledAt_ || !now || *filledAt_ != *now;
}

void TListsVersion::Filled()
{
    filledAt_ = ListsDataState();
}

} // namespace tav::data
