#pragma once

#include "platform/core/errors.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/filter_expression.h"
#include "platform/db/record_cache.h"
#include "platform/db/view_ids.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TDataSet;
class TDataSource;
class TDatabase;

enum class TDataSetState
{
    dsInactive,
    dsBrowse,
    dsEdit,
    dsInsert,
    dsSetKey,
    dsCalcFields,
    dsFilter,
};

// What a dataset tells its data sources.
enum class TDataEvent
{
    deFieldChange,
    deRecordChange,
    deDataSetChange,
    deDataSetScroll,
    deUpdateRecord,
    deUpdateState,
};

using TDataSetNotifyEvent = std::function<void(TDataSet &)>;
using TFilterRecordEvent = std::function<void(TDataSet &, bool &accept)>;
// A filter of a control library over the records in view, apart from Filter/Filtered: true keeps
// the record the dataset shows as its active record.
using TRecordFilter = std::function<bool(TDataSet &)>;

struct TLocateOptions
{
    bool caseInsensitive = false;
    bool partialKey = false;
};

// A remembered record: valid while that record exists.
struct TBookmark
{
    qint64 recordId = -1;
    bool IsValid() const { return recordId >= 0; }
};

// The fields of a dataset, by position and by name (without case).
class TFields
{
public:
    int Count() const { return int(fields_.size()); }
    TField &operator[](int index) const;
    TField *FindField(const QString &name) const;
    TField &FieldByName(const QString &name) const;

private:
    friend class TDataSet;
    TDataSet *owner_ = nullptr;
    std::vector<std::unique_ptr<TField>> fields_;
};

// Raised by Abort() in an event handler: the dataset operation under way stops without a message
// and the dataset stays as it was.
class EAbort : public Exception
{
public:
    EAbort() : Exception(QString()) {}
};

[[noreturn]] void Abort();

// The common dataset of tables and queries: a cursor over the ids of the records in view, the
// records read on demand, fields, editing with its events, searching, filters, calculated and
// lookup fields, and the data sources that show it.
//
// Calculated and lookup fields are worked out when a record is first read, once per state of the
// record. That state takes in the databases their handlers read (another dataset, a statement):
// a value read from another table follows it, worked out again at the next read after this
// program changed that database, and at the next walk (First, Last, Refresh) after another
// program did.
class TDataSet
{
public:
    TDataSet();
    virtual ~TDataSet();
    TDataSet(const TDataSet &) = delete;
    TDataSet &operator=(const TDataSet &) = delete;

    // Where the data lives: a database object given directly, else the database of that name in
    // the session of that name (an alias or a TDatabase's DatabaseName).
    QString DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const QString &name);
    QString SessionName() const { return sessionName_; }
    void SetSessionName(const QString &name);
    void SetDatabase(TDatabase *database);
    TDatabase &Database();

    // --- state ---
    TDataSetState State() const { return state_; }
    bool Active() const { return state_ != TDataSetState::dsInactive; }
    void SetActive(bool active);
    void Open();
    void Close();
    bool Modified() const { return modified_; }
    // The record being edited is one whose store was refused (by a rule or by the database) and
    // that has not changed since: storing it again would only be refused again.
    bool PostRefused() const { return postRefused_; }

    // --- navigation ---
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Eof() const;
    bool Bof() const;
    // 1-based position of the current record; 0 when the dataset is empty.
    int RecNo() const;
    void SetRecNo(int recNo);
    int RecordCount();
    bool IsEmpty();
    TBookmark GetBookmark() const;
    void GotoBookmark(const TBookmark &bookmark);
    bool BookmarkValid(const TBookmark &bookmark);
    // Reads the records again, staying on the current record when it still exists.
    void Refresh();
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // --- fields ---
    TFields &Fields() { return fields_; }
    const TFields &Fields() const { return fields_; }
    int FieldCount() const { return fields_.Count(); }
    TField *FindField(const QString &name) const { return fields_.FindField(name); }
    // Raises EDatabaseError naming the field when there is none.
    TField &FieldByName(const QString &name) const { return fields_.FieldByName(name); }
    // Declares a field before Open: a data field (to set its label, mask or format ahead), a
    // calculated field, or a lookup field.
    TField &AddField(const QString &name, TFieldKind kind, TFieldType type = TFieldType::ftString,
                     int size = 0);
    TField &AddLookupField(const QString &name, TFieldType type, int size, const QString &keyFields,
                           TDataSet *lookupDataSet, const QString &lookupKeyFields,
                           const QString &resultField);
    // The values of several fields (";"-separated) as a list, of one field as its value.
    QVariant FieldValues(const QString &fieldNames) const;

    // --- editing: each returns false when an event handler called Abort() ---
    bool Edit();
    bool Insert();
    bool Append();
    bool Post();
    void Cancel();
    bool Delete();
    // Posts a modified record, cancels an unmodified one.
    void CheckBrowseMode();
    // The controls write their pending input into the fields of the record being edited.
    void UpdateRecord();
    virtual bool CanModify() const { return true; }

    // --- searching ---
    // Moves to the first record in view whose fields ("A;B") equal the values; false and no move
    // when there is none. An empty value matches an empty field.
    bool Locate(const QString &keyFields, const QVariantList &values, TLocateOptions options = {});
    // The result field(s) of the first such record without moving; null when none.
    QVariant Lookup(const QString &keyFields, const QVariantList &values, const QString &resultFields);
    // The values a lookup field of this dataset may take in the active record: the records of its
    // lookup dataset as stored now (a record that any window or program added since that dataset
    // opened is among them) whose lookup keys before the last equal this record's key fields
    // before the last; each as the key of its last lookup key field with the text of its result
    // field, once, in Greek alphabetical order of the texts.
    QList<TLookupItem> LookupList(const TField &field);
    // Whether the stored data may have changed since the records in view were read, by a write of
    // this program or of another one; Refresh reads them again.
    virtual bool ViewOutdated() { return false; }

    // --- filters ---
    QString Filter() const { return filter_; }
    void SetFilter(const QString &filter);
    bool Filtered() const { return filtered_; }
    void SetFiltered(bool filtered);
    TFilterOptions FilterOptions() const { return filterOptions_; }
    void SetFilterOptions(TFilterOptions options);
    void SetOnFilterRecord(TFilterRecordEvent handler);
    // A record filter that applies whatever Filtered says, after OnFilterRecord. Setting it does
    // not read the view again: Refresh does.
    bool HasOwnRecordFilter() const { return bool(recordFilter_); }
    void SetRecordFilter(TRecordFilter filter);
    // A condition compiled elsewhere that narrows the view besides the filter text and whatever
    // Filtered says; none when nullopt. Setting it does not read the view again: Refresh does.
    const std::optional<CompiledFilter> &ExpressionCondition() const { return expressionCondition_; }
    void SetExpressionCondition(std::optional<CompiledFilter> condition);
    // Whether RecNo numbers the records in view one by one from the first.
    virtual bool IsSequenced() const { return true; }

    // --- random access for grids: a record of the view by 0-based row, without moving the
    // cursor or firing events (calculated fields are computed for it) ---
    QVariant ValueAt(int row, int fieldIndex);
    QString DisplayTextAt(int row, int fieldIndex);
    // Offers the value of one field of each record in view, from 0-based row `from` on in view
    // order, to visit until it answers true; returns that row, or -1. The cursor does not move
    // and no event fires.
    virtual int ScanFieldValues(int from, int fieldIndex, const std::function<bool(const QVariant &)> &visit);

    // --- events ---
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, OnNewRecord;
    TDataSetNotifyEvent BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete;
    TDataSetNotifyEvent BeforeScroll, AfterScroll;
    TDataSetNotifyEvent OnCalcFields;

    // --- used by fields and data sources ---
    QVariant ActiveValue(int fieldIndex) const;
    // The values of the record a field reads (see ActiveValue).
    const TRecordValues &ActiveValues(int fieldIndex) const;
    void SetFieldValue(TField &field, const QVariant &value);
    // The table name that error messages name.
    virtual QString DisplayTableName() const { return QString(); }
    void AttachDataSource(TDataSource *source);
    void DetachDataSource(TDataSource *source);
    // Calculated and lookup values are read again (the lookup result field changed).
    void InvalidateCalculatedFields();
    // Tells the calculation of calculated fields under way, if any, that its handler read data of
    // this database, so that the values it works out follow the database's changes. Datasets
    // tell it of their own reads; code that reads through a connection directly calls it.
    static void NoteCalculationRead(DbConnection &connection);

protected:
    // Defines the data fields and prepares the view source; the base builds the view.
    virtual void OpenCursor() = 0;
    virtual void CloseCursor() {}
    // The ids of the records in view in order from view position `offset` on: at most limit ids
    // (-1: all); complete says whether there are no more. When records is given, the subclass may
    // read the records with their ids into it (a page the cursor is about to show). The filter
    // (text and Filtered) is the subclass's; the record filter callback is applied by the base.
    virtual QVector<qint64> QueryView(int offset, int limit, TRecordCache *records, bool &complete) = 0;
    // Reads the data fields of these records.
    virtual void FetchRecords(const QVector<qint64> &ids, TRecordCache &into) = 0;
    // The number of records in the view as it was last read from its start, when the subclass can
    // count them without reading their ids; nullopt when it cannot.
    virtual std::optional<int> CountViewRecords() { return std::nullopt; }
    // The ids of the view read from its end: at most limit ids that come before its last fromEnd
    // records, in view order, with their records when records is given (as QueryView). Nullopt
    // when the subclass cannot read the view backwards.
    virtual std::optional<QVector<qint64>> QueryViewFromEnd(int fromEnd, int limit, TRecordCache *records)
    {
        (void)fromEnd;
        (void)limit;
        (void)records;
        return std::nullopt;
    }
    // Grows when the stored data changed, so that cached records are read again.
    virtual qint64 DataStamp() const { return 0; }
    // The database the records are read from; none when the dataset reads none (or is closed).
    virtual DbConnection *StoreConnection() const { return nullptr; }
    // The state of the stored rows the view reads, as far as this program has seen them: the
    // changes this program made to them and the version of the file that other programs
    // committed. Lookup answers are kept while it stays the same; never when nullopt.
    virtual std::optional<std::pair<qint64, unsigned>> SourceState() const { return std::nullopt; }
    // Writes a record; sets record.id of an inserted record. Raises EDatabaseError.
    virtual void InternalPost(TRecordBuffer &record, bool inserting);
    virtual void InternalDelete(qint64 id);
    // Reads a posted record as stored when it belongs to the view (range, master, filter text);
    // false when it does not or is gone.
    virtual bool ReadStoredRecordInView(qint64 id, TRecordBuffer &record);
    // Runs a post: the write and the reading of the record as stored. A subclass may run them in
    // one transaction; what was written stays written when the reading fails.
    virtual void RunPost(const std::function<void()> &post) { post(); }
    // Whether the record with this id is certainly stored as a post of this dataset read it back:
    // nothing was written to the file since, by this program or another one.
    virtual bool StoredAsReadBack(qint64) const { return false; }
    // The order of the view: negative when a comes first.
    virtual int CompareRecords(const TRecordBuffer &a, const TRecordBuffer &b) const;
    // The first id in view order whose fields match, when the subclass can search itself; the base
    // scans the records otherwise.
    virtual std::optional<std::optional<qint64>>
    SearchView(const QList<TField *> &fields, const QVariantList &values, TLocateOptions options);
    // The records that belong to the view and whose data fields equal the values (of the fields'
    // types), read as stored now, in view order. The base scans the records in view.
    virtual QVector<TRecordBuffer> MatchingRecords(const QList<TField *> &fields, const QVariantList &values);
    // The record filter callback or text changed: rebuild the view.
    virtual void FilterChanged();
    // The filter text compiled to SQL over the data fields of this dataset, under their names.
    CompiledFilter CompileOwnFilter() const;
    // What narrows the view in SQL: the filter text when Filtered, and the expression condition;
    // nullopt when neither does.
    std::optional<CompiledFilter> ViewFilter() const;
    // The events a subclass extends: AfterOpen once the dataset is open, BeforePost before a
    // record is stored (Abort() or an exception stops the post), OnCalcFields once the lookup
    // fields of a record have their values.
    virtual void DoAfterOpen();
    virtual void DoBeforePost();
    virtual void DoOnCalcFields();
    // Called after records of the view were read from the store (on open, when the view is read
    // again or read on).
    virtual void RecordsRead() {}
    // Gives a new record its first values before OnNewRecord runs (a detail table's link fields).
    virtual void InitNewRecord(TRecordBuffer &) {}
    // Builds the view again from its first record, with the scroll events (range, filter and
    // master changes).
    void ResetView();
    // Ends the record being edited before the view changes under it: stored when modified, dropped
    // when not. False when it could not be stored and stays as typed (a rule refused it): the view
    // must then stay as it is. A database error propagates.
    bool LeaveEditing();

    // For subclasses.
    TField &DefineDataField(const QString &name, TFieldType type, int size, bool required);
    void RemoveUndefinedDataFields(const QStringList &keptNames);
    TRecordBuffer NewRecordBuffer() const;
    // Builds the view again and moves to the record with this id (or the nearest position).
    void RebuildView(std::optional<qint64> keepId, bool notify = true);
    void FireScroll(const std::function<void()> &move);
    void DataEvent(TDataEvent event, TField *field = nullptr)
    {
        // A walk in code moves a dataset that nothing shows once per record.
        if (disableCount_ == 0 && dataSources_.isEmpty())
            return;
        NotifyDataSources(event, field);
    }
    const TRecordBuffer *CurrentRecord() const;
    int ViewSize() const { return int(view_.size()); }
    bool HasRecordFilter() const { return (filtered_ && bool(onFilterRecord_)) || bool(recordFilter_); }
    void CheckActive() const;
    void CheckInactive() const;
    // The session's password event, before the first dataset of the session reads its tables.
    void CheckSessionPassword();
    [[noreturn]] void RaiseError(const QString &message) const;
    QList<TField *> FieldList(const QString &fieldNames) const;
    // Moves the cursor to a position of the view and reads the record there.
    void SetCursor(int position);
    // Moves the cursor to the record that now holds the place of one that left the view (deleted,
    // or posted out of it), reading on when the view holds no record there yet.
    void SetCursorInPlaceOfRemoved(int position);
    int PositionOf(qint64 id);
    void EnsureViewComplete();
    void ClearRecordCache() { DropCachedRecords(); }
    // The data fields (a bit per field index) that a read of view records needs: those used so
    // far, or all of them before any was used or when calculated fields or a record filter
    // read the records.
    quint64 FieldsToRead() const;
    static bool ValuesMatch(const QVariant &fieldValue, const QVariant &wanted, TFieldType type,
                            TLocateOptions options);

private:
    void BuildViewFromSource(int limit);
    // A view whose range or filter changed while nothing watched it is built on first use. Every
    // read of a field or of the cursor's state asks first.
    void EnsureView() const
    {
        NoteReadByCalculation();
        // Reading the view's state reads the view: nothing else one can see changes.
        if (viewStale_)
            const_cast<TDataSet *>(this)->RebuildView(std::nullopt);
    }
    // Reads the view on from its end, with the records, until it reaches position or is complete;
    // in a counted view, reads the id at position when it is not yet known.
    void ExtendView(int position);
    // Makes the view's size known: counted when the subclass can count it, else read whole.
    void KnowViewSize();
    // Gives the view a place for every record it counts; the ids of the places not yet read are
    // read when a cursor or a grid reaches them.
    void CountViewPlaces();
    bool ViewIdKnown(int position) const;
    // Reads the unknown id at this position of a counted view, with its neighbours and their
    // records, from the nearer known id before or after it.
    void ReadViewPlace(int position);
    bool ReadViewPlacesForward(int first, int end, int position);
    bool ReadViewPlacesBackward(int first, int end, int position);
    // Drops cached records when the stored data changed since they were read.
    void SyncRecordCache();
    // Empties the record cache, keeping the values of its records for records read later.
    void DropCachedRecords();
    void KeepCacheAfterOwnWrite(qint64 stampBefore);
    // A record read whole, or (for the current record) as it was read with the view.
    const TRecordBuffer &CachedRecord(int position, bool partialOk = false);
    // The same for a record not in the cache (or lacking fields): reads it, with its page when
    // the cursor walks (it came from the position before or after).
    const TRecordBuffer &ReadCachedRecord(int position, int previous);
    void LoadCurrent();
    // The current record lacks a field now asked for: it and the records cached without that
    // field are read again whole.
    void CompleteCurrentRecord();
    void CalculateFields(TRecordBuffer &record);
    void CalculateActiveRecord();
    // Whether the record's calculated fields hold the values of its state: of its own values and
    // of the databases that the handlers read as this program has seen them.
    bool CalculationCurrent(const TRecordBuffer &record);
    // The calculation generation, a new one when a database the handlers read has changed.
    quint32 CalculationGeneration();
    // Asks the files the handlers read whether another program changed them since.
    void RefreshCalculationSources();
    // A calculation of another dataset that is under way reads this dataset.
    void NoteReadByCalculation() const
    {
        if (calculationUnderWay_ && calculationUnderWay_ != this)
            if (DbConnection *connection = StoreConnection())
                calculationUnderWay_->AddCalculationSource(*connection);
    }
    void AddCalculationSource(DbConnection &connection);
    // The key of a lookup answer that may be kept, false when it may not.
    bool LookupAnswerKey(const QString &keyFields, const QVariantList &values, const QString &resultFields,
                         QString &key);
    QVariant LookupStored(const QString &keyFields, const QVariantList &values, const QString &resultFields);
    bool HasCalculatedFields() const;
    bool RecordAccepted(TRecordBuffer &record);
    // Tells the data sources of the event, or notes a change of the whole for when the controls
    // are enabled again.
    void NotifyDataSources(TDataEvent event, TField *field);
    bool RunBeforeEvent(const TDataSetNotifyEvent &event);
    void CheckRequiredFields();
    void PlacePostedRecord(const TRecordBuffer &posted, bool inserting);
    void EndEditing();
    bool BeginInsert(bool append);
    // The first record in view whose fields match the values.
    std::optional<qint64> FindRecord(const QString &keyFields, const QVariantList &values,
                                     TLocateOptions options);
    // The key fields of a lookup field of this dataset and the lookup fields of its lookup dataset
    // they stand for, as many of each; raises EDatabaseError when they do not pair up.
    std::pair<QList<TField *>, QList<TField *>> LookupKeyPairs(const TField &field) const;
    void ChooseLookupValue(TField &field, const QVariant &value);

    TFields fields_;
    QHash<QString, int> fieldIndex_;
    TDataSetState state_ = TDataSetState::dsInactive;
    bool modified_ = false;
    bool postRefused_ = false;
    QString databaseName_;
    QString sessionName_;
    TDatabase *database_ = nullptr;

    TViewIds view_;
    bool viewComplete_ = true;
    // The places of a counted view whose ids are not yet read (they hold UnknownViewId); a view
    // with such places has its full size.
    int viewUnknown_ = 0;
    bool viewStale_ = false;
    // The fields read through the active record since Open (a bit per field index).
    mutable quint64 fieldsUsed_ = 0;
    // The data stamp when the view's ids were read.
    qint64 viewStamp_ = -1;
    int cursor_ = -1;
    // The records of the view that the cursor reached by moving on (the count from the first).
    int walkReach_ = 0;
    bool eof_ = true;
    bool bof_ = true;
    TRecordCache cache_;
    qint64 cacheStamp_ = -1;
    int lastReadPosition_ = -2;
    TRecordBuffer current_;
    TRecordBuffer edit_;
    TRecordBuffer *active_ = &current_;
    int cursorBeforeInsert_ = -1;

    QString filter_;
    bool filtered_ = false;
    TFilterOptions filterOptions_;
    // The filter text compiled for the fields of this opening; every page read of a filtered view
    // and every post needs it. Dropped when the text, its options or the fields change.
    mutable std::optional<CompiledFilter> compiledFilter_;
    TFilterRecordEvent onFilterRecord_;
    TRecordFilter recordFilter_;
    std::optional<CompiledFilter> expressionCondition_;

    // Lookup answers by their keys and the source state they were read at.
    QHash<QString, QVariant> lookupAnswers_;
    std::optional<std::pair<qint64, unsigned>> lookupAnswersState_;

    int disableCount_ = 0;
    bool pendingDataSetChange_ = false;
    QList<TDataSource *> dataSources_;
    bool calculating_ = false;

    // A database that the handlers of the calculated fields read, and its data as last seen.
    struct CalculationSource
    {
        std::weak_ptr<DbConnection> connection;
        const DbConnection *identity;
        DbConnection::DataState seen;
    };
    std::vector<CalculationSource> calculationSources_;
    // Grows whenever a database of calculationSources_ changed: a record calculated at an older
    // generation is calculated again when read.
    quint32 calculationGeneration_ = 0;
    // The dataset whose calculated fields are being worked out now (the innermost).
    static inline TDataSet *calculationUnderWay_ = nullptr;

protected:
    // Key buffer of SetKey/ranges for tables.
    TRecordBuffer keyBuffer_;
    void SetState(TDataSetState state);
    void SetActiveBuffer(TRecordBuffer *buffer) { active_ = buffer ? buffer : &current_; }
};
