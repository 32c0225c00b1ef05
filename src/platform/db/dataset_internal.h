#pragma once

// What the parts of the dataset (cursor and record buffers, calculated and lookup fields,
// searching and filters) share; private to the database engine.

#include "platform/db/dataset.h"
#include "platform/db/db_errors.h"

#include <limits>

namespace dataset_internal {

// Records read at once: the first part of a view (read with the records: the one the cursor
// shows; a walk or a grid reads the rest in one go), and the page read around a record.
inline constexpr int InitialViewSize = 1;
inline constexpr int PageSize = 32;
inline constexpr int CacheLimit = 4096;
// A cursor walking past the end of an incomplete view reads it on with the records, each read
// sixteen times the view so far (at least a few hundred records), up to this many records; past
// it only the ids are read.
inline constexpr int ViewGrowth = 16;
inline constexpr int FirstGrowth = 512;
inline constexpr int ExtendedViewLimit = CacheLimit;
// The id held by a place of a counted view whose record was not read yet.
inline constexpr qint64 UnknownViewId = std::numeric_limits<qint64>::min();
// Lookup answers kept at most, before they are all dropped.
inline constexpr int LookupAnswerLimit = 20000;

inline bool IsEditState(TDataSetState state)
{
    return state == TDataSetState::dsEdit || state == TDataSetState::dsInsert;
}

// The values a caller gives for the key fields: one value for one field, a list for several.
inline QVariantList ConvertKeyValues(const QList<TField *> &fields, const QVariantList &values,
                                     bool &convertible)
{
    convertible = true;
    QVariantList converted;
    for (int i = 0; i < fields.size(); ++i) {
        const QVariant value = values.value(i);
        try {
            converted.append(value.typeId() == QMetaType::QString && value.toString().isEmpty()
                                 ? QVariant()
                                 : fields.at(i)->Convert(value));
        } catch (const EDatabaseError &) {
            // A value that is no value of the field matches no record.
            convertible = false;
            converted.append(value);
        }
    }
    return converted;
}

} // namespace dataset_internal
