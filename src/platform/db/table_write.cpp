#include "platform/db/table.h"

#include "platform/db/database.h"
#include "platform/db/db_errors.h"
#include "platform/db/sqlite_statement.h"

#include <sqlite3.h>

// The writes of a table: posts and deletes, and the reading back of a posted record.

void TTable::InternalPost(TRecordBuffer &record, bool inserting)
{
    QList<int> changed;
    QVariantList values;
    values.reserve(def_->Fields.size());
    const TRecordBuffer *original = inserting ? nullptr : CurrentRecord();
    for (int i = 0; i < def_->Fields.size(); ++i) {
        const TFieldDef &field = def_->Fields.at(i);
        if (field.DataType == TFieldType::ftAutoInc)
            continue;
        // An edit writes only what changed, so that indexes of untouched fields stay as they are.
        // A field as it was read is told unchanged from its cell, without making its value.
        if (original && record.values.sameCell(i, original->values))
            continue;
        const QVariant value = record.values.at(i);
        if (original && original->values.value(i) == value &&
            original->values.value(i).isNull() == value.isNull())
            continue;
        if (!inserting)
            changed.append(i);
        values.append(FieldValueToStorage(value, field.DataType));
    }
    try {
        if (inserting) {
            // An insert writes every field but the autoincrement one, in the order of the table.
            DbConnection::Lease statement = connection_->Statement(texts_->Insert());
            statement->BindAll(values);
            statement->Execute();
            record.id = sqlite3_last_insert_rowid(connection_->Handle());
        } else {
            if (changed.isEmpty())
                return;
            // Edits one after another mostly change the same fields: their statement text is kept.
            if (changed != updateFields_ || updateSql_.isEmpty()) {
                QStringList assignments;
                for (int field : changed)
                    assignments.append(texts_->Column(field) + QStringLiteral(" = ?"));
                updateSql_ = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                 .arg(texts_->Table(), assignments.join(','));
                updateFields_ = changed;
            }
            DbConnection::Lease statement = connection_->Statement(updateSql_);
            statement->BindAll(values);
            statement->Bind(int(values.size()) + 1, record.id);
            statement->Execute();
        }
    } catch (const EDBEngineError &error) {
        RaiseWriteError(error, tableName_);
    }
}

void TTable::InternalDelete(qint64 id)
{
    DbConnection::Lease statement =
        connection_->Statement(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(texts_->Table()));
    statement->Bind(1, id);
    statement->Execute();
}

void TTable::RunPost(const std::function<void()> &post)
{
    sqlite3 *db = connection_->Handle();
    postedMark_.reset();
    readBackId_ = -1;
    if (sqlite3_get_autocommit(db) == 0) {
        post();
        return;
    }
    // Outside a transaction the write and the reading back would each take and release the
    // file's locks; in one transaction they take them once.
    connection_->Statement(QStringLiteral("BEGIN"))->Execute();
    const auto end = [this, db] {
        if (sqlite3_get_autocommit(db) == 0)
            connection_->Statement(QStringLiteral("COMMIT"))->Execute();
    };
    std::optional<DbConnection::CommitMark> mark;
    try {
        post();
        // The record read back is the stored one at this commit: no other writer gets between.
        if (readBackId_ >= 0)
            mark = connection_->MarkBeforeCommit();
    } catch (...) {
        // A refused write wrote nothing; a write whose reading failed stays written, as it would
        // have on its own.
        try {
            end();
        } catch (...) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        throw;
    }
    try {
        end();
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    if (mark) {
        postedMark_ = mark;
        postedMarkId_ = readBackId_;
    }
}

bool TTable::StoredAsReadBack(qint64 id) const
{
    return postedMark_ && postedMarkId_ == id && connection_ &&
           connection_->NothingWrittenSince(*postedMark_);
}

bool TTable::ReadStoredRecordInView(qint64 id, TRecordBuffer &record)
{
    const Condition condition = ViewCondition();
    // Posts one after another (an import) read back through the same text.
    if (readBackSql_.isEmpty() || condition.sql != readBackConditionSql_) {
        readBackSql_ =
            QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(texts_->Columns(), texts_->Table());
        if (!condition.sql.isEmpty())
            readBackSql_ += QStringLiteral(" AND ") + condition.sql;
        readBackConditionSql_ = condition.sql;
    }
    DbConnection::Lease statement = connection_->Statement(readBackSql_);
    statement->Bind(1, id);
    statement->BindAll(condition.values, 2);
    if (!statement->Step())
        return false;
    record = ReadRecord(*statement);
    readBackId_ = id;
    return true;
}
