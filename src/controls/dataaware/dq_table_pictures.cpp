/*
 * Keeps one picture per table field in the database's dqTablePictures table, keyed by trimmed,
 * upper-cased table and field names. dqStoreTablePicture checks the table, the field and the
 * picture, creates the pictures table on the first store, then replaces the field's row in one
 * transaction. dqReadTablePictures lists the pictures of one table and returns nothing while the
 * pictures table does not exist.
 */
#include "controls/dataaware/dq_table_pictures.h"

#include "controls/dataaware/dq_pict.h"
#include "platform/db/database.h"
#include "platform/db/db_errors.h"
#include "platform/db/query.h"
#include "platform/db/schema.h"
#include "platform/db/sqlite_statement.h"

namespace tav::controls {

namespace {

const QString PicturesTable = QString::fromLatin1(dqTablePicturesName);

// Table and field names are matched without case: they are kept upper-cased.
QString PictureKey(const QString &name)
{
    // " orders " and "Orders" both give "ORDERS", so stores and reads meet whatever case the
    // caller uses.
    return name.trimmed().toUpper();
}

// Values bind by position to the placeholders in the order they appear, so they must follow :T,
// :F, :P.
void RunPictureStatement(TDatabase &database, const QString &sql, const QVariantList &values)
{
    TQuery statement;
    statement.SetDatabase(&database);
    statement.SQL().SetText(sql);
    for (int i = 0; i < values.size(); ++i)
        statement.Params()[i].SetValue(values.at(i));
    statement.ExecSQL();
}

} // namespace

void dqStoreTablePicture(TDatabase &database, const QString &tableName, const QString &fieldName,
                         const QString &picture)
{
    if (!database.TableExists(tableName))
        throw EDatabaseError(QStringLiteral("Ο πίνακας %1 δεν υπάρχει").arg(tableName));
    if (!database.Connection().TableDef(tableName)->FindField(fieldName))
        throw EDatabaseError(QStringLiteral("Ο πίνακας %1 δεν έχει πεδίο %2").arg(tableName, fieldName));
    // An empty picture skips the check because it only removes the entry. Any nonzero validator
    // state rejects the picture.
    if (!picture.isEmpty() && TdqPictureValidator(picture, false).State() != 0)
        throw EDatabaseError(
            QStringLiteral("Η μάσκα «%1» του πεδίου %2 δεν είναι έγκυρη").arg(picture, fieldName));
    // The primary key on TableName;FieldName allows one picture per field.
    if (!database.TableExists(PicturesTable))
        database.CreateTable({PicturesTable,
                              {{"TableName", TFieldType::ftString, 0, true},
                               {"FieldName", TFieldType::ftString, 0, true},
                               {"Picture", TFieldType::ftString, 0, true}},
                              {{"", "TableName;FieldName", ixPrimary}}});
    const QVariantList key{PictureKey(tableName), PictureKey(fieldName)};
    // The old picture goes and the new one comes in one step.
    TransactionGuard transaction(database);
    RunPictureStatement(
        database, QStringLiteral("DELETE FROM dqTablePictures WHERE TableName = :T AND FieldName = :F"), key);
    // An empty picture stops after the delete, which removes the field's picture.
    if (!picture.isEmpty())
        RunPictureStatement(database,
                            QStringLiteral("INSERT INTO dqTablePictures (TableName, FieldName, Picture) "
                                           "VALUES (:T, :F, :P)"),
                            key + QVariantList{picture});
    // Commit is reached only after both statements have run.
    transaction.Commit();
}

QStringList dqReadTablePictures(TDatabase &database, const QString &tableName)
{
    if (!database.TableExists(PicturesTable))
        return {};
    TQuery read;
    read.SetDatabase(&database);
    read.SQL().SetText(QStringLiteral("SELECT FieldName, Picture FROM dqTablePictures WHERE TableName = :T"));
    read.Params()[0].SetValue(PictureKey(tableName));
    read.Open();
    QStringList entries;
    // Field names come back upper-cased as stored, which is why dqTablePictureOf compares them
    // without case.
    for (; !read.Eof(); read.Next())
        entries.append(read.Fields()[0].AsString() + '\t' + read.Fields()[1].AsString());
    return entries;
}

} // namespace tav::controls
