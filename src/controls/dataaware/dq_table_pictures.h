#pragma once

#include <QString>
#include <QStringList>

class TDatabase;

namespace tav::controls {

// The pictures (picture masks, see dq_pict.h) that a database keeps for the fields of its
// tables, in a table of its own named dqTablePictures, made on first use. The mask check before
// a post of the library's tables applies them as it applies the entries of PictureMasks.
inline constexpr const char *dqTablePicturesName = "dqTablePictures";

// Keeps the field's picture; an empty picture removes it. Raises EDatabaseError for a table or
// field the database does not have, or a malformed picture.
void dqStoreTablePicture(TDatabase &database, const QString &tableName, const QString &fieldName,
                         const QString &picture);
// "field<TAB>picture" entries of the table's fields that have a picture.
QStringList dqReadTablePictures(TDatabase &database, const QString &tableName);

} // namespace tav::controls
