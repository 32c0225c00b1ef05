#pragma once

#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/schema.h"
#include "platform/db/table_statements.h"

#include <QMetaObject>

#include <memory>

class SqliteStatement;
class TDataSource;

// A table of the database read in the order of an index, optionally narrowed to a range of
// that index, to the records of the master's current record, and by a filter.
class TTable : public TDataSet
{
public:
    TTable();
    ~TTable() override;

    // The name as the program writes it; a .db/.DB suffix is dropped.
    QString TableName() const { return tableName_; }
    void SetTableName(const QString &name);
    // The order: a named index, or the fields of IndexFieldNames ("A;B"); setting one clears the
    // other. Changing the order of an open table keeps the current record and cancels a range.
    QString IndexName() const { return indexName_; }
    void SetIndexName(const QString &name);
    QString IndexFieldNames() const { return indexFieldNames_; }
    void SetIndexFieldNames(const QString &fields);
    // The fields of the current order.
    QStringList IndexFieldList() const;
    // Whether the current order matches texts without case and accents (a case-insensitive
    // index); false without an order.
    bool IndexFolded() const { return !order_.parts.isEmpty() && order_.parts.first().folded; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    bool CanModify() const override { return !readOnly_; }

    // --- definitions and table operations ---
    QList<TFieldDef> &FieldDefs() { return fieldDefs_; }
    QList<TIndexDef> &IndexDefs() { return indexDefs_; }
    void CreateTable();
    bool Exists();
    // Reads the indexes of the stored table into IndexDefs.
    void UpdateIndexDefs();
    void EmptyTable();
    void DeleteTable();

    // --- ranges and keys on the current index; an empty key value matches an empty field ---
    void SetRange(const QVariantList &startValues, const QVariantList &endValues);
    void CancelRange();
    // SetKey puts the dataset into key state: field values set now form the key for GotoKey
    // (fields left unset are empty).
    void SetKey();
    bool GotoKey();
    bool FindKey(const QVariantList &keyValues);
    // The first record at or after the key, or the last record when none is.
    void FindNearest(const QVariantList &keyValues);

    // --- master-detail: the detail fields are the first fields of the current order (or the
    // fields named like the master fields when there is no order) ---
    TDataSource *MasterSource() const { return masterSource_; }
    void SetMasterSource(TDataSource *source);
    QString MasterFields() const { return masterFields_; }
    void SetMasterFields(const QString &fields);

    QString DisplayTableName() const override { return tableName_; }
    bool ViewOutdated() override;
    // Whether the stored data may have changed since the records in view were read, as far as
    // this program has seen: by its own writes (to any table), or by another program's that a
    // read of the file has met since. It asks the file nothing.
    bool ViewSeenOutdated() const;
    // A data field of a view without a record filter is read in one pass over the store.
    int ScanFieldValues(int from, int fieldIndex,
                        const std::function<bool(const QVariant &)> &visit) override;

protected:
    void OpenCursor() override;
    void CloseCursor() override;
    QVector<qint64> QueryView(int offset, int limit, TRecordCache *records, bool &complete) override;
    void FetchRecords(const QVector<qint64> &ids, TRecordCache &into) override;
    std::optional<int> CountViewRecords() override;
    std::optional<QVector<qint64>> QueryViewFromEnd(int fromEnd, int limit, TRecordCache *records) override;
    qint64 DataStamp() const override;
    DbConnection *StoreConnection() const override { return connection_.get(); }
    std::optional<std::pair<qint64, unsigned>> SourceState() const override;
    void InternalPost(TRecordBuffer &record, bool inserting) override;
    void InternalDelete(qint64 id) override;
    bool ReadStoredRecordInView(qint64 id, TRecordBuffer &record) override;
    void RunPost(const std::function<void()> &post) override;
    bool StoredAsReadBack(qint64 id) const override;
    int CompareRecords(const TRecordBuffer &a, const TRecordBuffer &b) const override;
    std::optional<std::optional<qint64>> SearchView(const QList<TField *> &fields, const QVariantList &values,
                                                    TLocateOptions options) override;
    QVector<TRecordBuffer> MatchingRecords(const QList<TField *> &fields,
                                           const QVariantList &values) override;
    void InitNewRecord(TRecordBuffer &record) override;
    void FilterChanged() override;

private:
    struct Condition
    {
        QString sql;
        QVariantList values;
    };

    void ResolveOrder();
    void OrderChanged();
    // What narrows the view: range, master and filters.
    Condition ViewCondition() const;
    Condition MakeViewCondition() const;
    // The condition that the first count fields of the order equal a key whose values are
    // given apart, those of the bits of nulls empty.
    QString EqualKeySql(int count, quint64 nulls) const;
    QVariantList KeyToStorage(const QVariantList &values, int count) const;
    // Reads the data fields of the statement's current row, whose columns are rowid and the
    // fields but those missing (a bit per field index).
    TRecordBuffer ReadRecord(const SqliteStatement &statement, quint64 missing = 0) const;
    // The same into a record placed under the row's id, whose values have FieldCount() empty places.
    void ReadRecordInto(const SqliteStatement &statement, quint64 missing, TRecordBuffer &record) const;
    std::optional<qint64> FirstMatching(const Condition &condition);
    // The data fields (a bit per field index) that a read of records leaves out.
    quint64 FieldsNotToRead() const;
    // The columns that read a record without those fields: rowid and the rest.
    QString ReadColumnsSql(quint64 missing) const;
    // Runs a statement of the view (its condition's values, then limit and offset) and gives its
    // ids, reading the records into records when given, at most limit of them (-1: all).
    QVector<qint64> ReadViewIds(SqliteStatement &statement, int offset, int limit, quint64 missing,
                                TRecordCache *records, bool &complete);
    // The fields equal to the values; none when the options ask what SQL cannot say.
    static std::optional<Condition> MatchCondition(const QList<TField *> &fields, const QVariantList &values,
                                                   TLocateOptions options);
    void MoveToId(qint64 id);
    void MasterChanged(TField *field);
    QVariantList MasterValues() const;
    QStringList DetailFieldNames() const;

    QString tableName_;
    QString indexName_;
    QString indexFieldNames_;
    bool readOnly_ = false;
    QList<TFieldDef> fieldDefs_;
    QList<TIndexDef> indexDefs_;

    std::shared_ptr<DbConnection> connection_;
    std::shared_ptr<const TTableDef> def_;
    // The current order, shared with the tables opened on the same definition.
    table_statements::Order order_;
    // The statement texts of the definition, shared with every table opened on it.
    std::shared_ptr<table_statements::Texts> texts_;
    // What the view's condition was last made from, and the condition.
    struct ConditionInputs
    {
        bool rangeActive;
        QVariantList rangeStart;
        QVariantList rangeEnd;
        bool hasMaster;
        QVariantList master;
        bool filtered;
        QString filter;
        TFilterOptions filterOptions;
        std::optional<CompiledFilter> expression;
        bool operator==(const ConditionInputs &other) const;
    };
    mutable std::optional<std::pair<ConditionInputs, Condition>> viewConditionMemo_;
    // The condition the view was last read with, and the statements of that view in its order:
    // later reads of the same view use them.
    Condition viewCondition_;
    std::shared_ptr<const table_statements::ViewTexts> viewTexts_;
    // The statement reading the view's ids with the records without the fields of viewMissing_
    // (a bit per field index).
    QString viewPartialSql_;
    quint64 viewMissing_ = 0;
    // The statement of the last edit's write, and the fields (by index) it writes.
    QList<int> updateFields_;
    QString updateSql_;
    // The statement that reads a posted record back, and the view condition it was made for.
    QString readBackSql_;
    QString readBackConditionSql_;
    // The record last read back by a post that ran in its own transaction, with the mark of that
    // transaction's commit.
    qint64 readBackId_ = -1;
    qint64 postedMarkId_ = -1;
    std::optional<DbConnection::CommitMark> postedMark_;
    // The stored data as the view's ids were read.
    DbConnection::DataState viewState_;

    bool rangeActive_ = false;
    QVariantList rangeStart_;
    QVariantList rangeEnd_;

    TDataSource *masterSource_ = nullptr;
    QString masterFields_;
    QVariantList lastMasterValues_;
    QList<QMetaObject::Connection> masterConnections_;
};
