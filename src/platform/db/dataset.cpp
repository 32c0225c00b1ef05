/*
 * Implements the common dataset. It keeps a list of fields found by position or by name, opens and
 * closes a cursor over a view of record ids, and edits records through Edit, Insert or Append,
 * Post, Cancel and Delete, each with its before and after events. While browsing, fields read
 * current_. While editing, active_ points at the separate edit_ buffer, and Post writes that
 * buffer through InternalPost and then puts the stored record back at its place in the view's
 * order. Changes of state and data reach the attached data sources through DataEvent, which holds
 * them back while controls are disabled. A before event can stop an operation by calling Abort,
 * which RunBeforeEvent turns into a false result.
 */
#include "platform/db/dataset.h"

#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dataset_internal.h"
#include "platform/db/db_errors.h"
#include "platform/db/greek_collation.h"

#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <cstdlib>
#include <utility>

using namespace dataset_internal;

// The EAbort thrown here is caught by RunBeforeEvent, BeginInsert and Post, so the operation stops
// without an error message.
void Abort()
{
    throw EAbort();
}

// ---------------------------------------------------------------------------------------------

TField &TFields::operator[](int index) const
{
    // The 0-based index is checked against Count so that a bad index raises EDatabaseError instead
    // of reading outside the vector.
    if (index < 0 || index >= Count())
        throw EDatabaseError(QStringLiteral("Δεν υπάρχει πεδίο στη θέση %1").arg(index));
    return *fields_[size_t(index)];
}

TField *TFields::FindField(const QString &name) const
{
    // Callers mostly write a name as it was defined: that field is found by comparing bytes, before
    // any comparison without case. No two fields' names differ by case alone.
    for (const auto &field : fields_)
        if (field->FieldName() == name)
            return field.get();
    // Names of another length never match (folding case keeps the length of a name), and most
    // fields a search passes by have one.
    for (const auto &field : fields_)
        if (field->FieldName().size() == name.size() &&
            field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    return nullptr;
}

TField &TFields::FieldByName(const QString &name) const
{
    // Unlike FindField, a missing name raises an error here; the message names the table only when
    // the owning dataset gives a display name.
    TField *field = FindField(name);
    if (!field) {
        const QString table = owner_ ? owner_->DisplayTableName() : QString();
        throw EDatabaseError(
            table.isEmpty() ? QStringLiteral("Το πεδίο '%1' δεν βρέθηκε").arg(name)
                            : QStringLiteral("Το πεδίο '%1' δεν βρέθηκε στον πίνακα %2").arg(name, table));
    }
    return *field;
}

// ---------------------------------------------------------------------------------------------

TDataSet::TDataSet()
{
    // Links the field list back to its dataset so that FieldByName can name the table in its
    // errors.
    fields_.owner_ = this;
}

TDataSet::~TDataSet()
{
    // Each data source still attached is given a null dataset, so none is left pointing at this
    // one.
    for (TDataSource *source : std::as_const(dataSources_))
        source->SetDataSet(nullptr);
}

void TDataSet::SetDatabaseName(const QString &name)
{
    // Where the data lives may change only while the dataset is closed; CheckInactive raises
    // otherwise.
    CheckInactive();
    databaseName_ = name;
}

void TDataSet::SetSessionName(const QString &name)
{
    CheckInactive();
    sessionName_ = name;
}

void TDataSet::SetDatabase(TDatabase *database)
{
    CheckInactive();
    database_ = database;
}

TDatabase &TDataSet::Database()
{
    // A database set directly wins; otherwise the named session must exist and databaseName_ must
    // not be empty, and the session's OpenDatabase supplies the database.
    if (database_)
        return *database_;
    TSession *session = TSession::FindSession(sessionName_);
    if (!session)
        RaiseError(QStringLiteral("Άγνωστη συνεδρία %1").arg(sessionName_));
    if (databaseName_.isEmpty())
        RaiseError(QStringLiteral("Δεν δόθηκε βάση δεδομένων"));
    return session->OpenDatabase(databaseName_);
}

void TDataSet::CheckSessionPassword()
{
    // The session is that of the directly set database when there is one, else the one named by
    // sessionName_; when no such session exists nothing is checked.
    TSession *session = TSession::FindSession(database_ ? database_->SessionName() : sessionName_);
    if (session && !session->PasswordGiven())
        RaiseError(QStringLiteral("Δεν δόθηκε κωδικός πρόσβασης για τα δεδομένα της συνεδρίας %1")
                       .arg(session->SessionName()));
}

void TDataSet::CheckActive() const
{
    if (!Active())
        RaiseError(QStringLiteral("Η λειτουργία δεν γίνεται σε κλειστό σύνολο δεδομένων"));
}

void TDataSet::CheckInactive() const
{
    if (Active())
        RaiseError(QStringLiteral("Η λειτουργία δεν γίνεται σε ανοικτό σύνολο δεδομένων"));
}

void TDataSet::RaiseError(const QString &message) const
{
    const QString table = DisplayTableName();
    // With table "Orders", the message "X" becomes "X (Orders)"; with no display name the message
    // is raised as given.
    throw EDatabaseError(table.isEmpty() ? message : message + QStringLiteral(" (") + table + ')');
}

void TDataSet::SetState(TDataSetState state)
{
    // Setting the same state again sends no deUpdateState event.
    if (state_ == state)
        return;
    state_ = state;
    DataEvent(TDataEvent::deUpdateState);
}

// --- fields ---------------------------------------------------------------------------------

TField &TDataSet::AddField(const QString &name, TFieldKind kind, TFieldType type, int size)
{
    // Fields can be declared only while closed, and a name already taken, with or without case,
    // raises an error.
    CheckInactive();
    if (FindField(name))
        RaiseError(QStringLiteral("Το πεδίο '%1' υπάρχει ήδη").arg(name));
    fields_.fields_.push_back(std::make_unique<TField>(*this, name, type, size, kind));
    // index_ is the field's position in the list; declared_ marks it as declared ahead, which
    // RemoveUndefinedDataFields checks against the table's columns.
    fields_.fields_.back()->index_ = FieldCount() - 1;
    fields_.fields_.back()->declared_ = true;
    return *fields_.fields_.back();
}

TField &TDataSet::AddLookupField(const QString &name, TFieldType type, int size, const QString &keyFields,
                                 TDataSet *lookupDataSet, const QString &lookupKeyFields,
                                 const QString &resultField)
{
    // AddField makes the checks; the lookup settings are then stored on the new field.
    TField &field = AddField(name, TFieldKind::fkLookup, type, size);
    field.SetKeyFields(keyFields);
    field.SetLookupDataSet(lookupDataSet);
    field.SetLookupKeyFields(lookupKeyFields);
    field.lookupResultField_ = resultField;
    return field;
}

// Used by subclasses while opening. A data field already present under this name (without case)
// takes the table's type and size; otherwise a new data field, not marked as declared, is
// appended.
TField &TDataSet::DefineDataField(const QString &name, TFieldType type, int size, bool required)
{
    // Names of another length never match, without case or with it.
    for (auto &field : fields_.fields_)
        if (field->IsDataField() && field->FieldName().size() == name.size() &&
            field->FieldName().compare(name, Qt::CaseInsensitive) == 0) {
            field->dataType_ = type;
            field->size_ = size;
            // A field declared required stays required even when the table does not require it.
            field->required_ = field->required_ || required;
            // An auto-increment column is made read only, whatever the declaration said.
            if (type == TFieldType::ftAutoInc)
                field->readOnly_ = true;
            return *field;
        }
    auto field = std::make_unique<TField>(*this, name, type, size, TFieldKind::fkData);
    field->required_ = required;
    fields_.fields_.push_back(std::move(field));
    return *fields_.fields_.back();
}

void TDataSet::RemoveUndefinedDataFields(const QStringList &keptNames)
{
    // Usually the data fields are those of the names already, in their order and before any
    // other field (a table opened again, or opened without fields declared ahead).
    const bool inOrder =
        fields_.fields_.size() >= size_t(keptNames.size()) &&
        std::all_of(
            fields_.fields_.begin(), fields_.fields_.end(), [&](const std::unique_ptr<TField> &field) {
                // The position of the element, taken from its address within the vector's storage.
                const qsizetype i = &field - fields_.fields_.data();
                return i < keptNames.size() ? field->IsDataField() && field->FieldName() == keptNames.at(i)
                                            : !field->IsDataField();
            });
    if (inOrder) {
        for (int i = 0; i < FieldCount(); ++i)
            fields_.fields_[size_t(i)]->index_ = i;
        return;
    }
    // A data field declared ahead that the table does not have is an error, as the engine
    // reported a missing persistent field.
    for (const auto &field : fields_.fields_)
        if (field->IsDataField() && field->declared_ &&
            !keptNames.contains(field->FieldName(), Qt::CaseInsensitive))
            RaiseError(QStringLiteral("Το πεδίο '%1' δεν βρέθηκε").arg(field->FieldName()));
    // Fields made from the columns of an earlier text of a query go with it.
    std::erase_if(fields_.fields_, [&](const std::unique_ptr<TField> &field) {
        return field->IsDataField() && !keptNames.contains(field->FieldName(), Qt::CaseInsensitive);
    });
    // Data fields first, in the order of the table, then calculated and lookup fields.
    std::vector<std::unique_ptr<TField>> ordered;
    // Each kept name moves its matching data field into ordered; the moved-from pointers become
    // null, and the null tests skip them, so each field is taken once. The remaining calculated
    // and lookup fields follow in their former order.
    for (const QString &name : keptNames)
        for (auto &field : fields_.fields_)
            if (field && field->IsDataField() && field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
                ordered.push_back(std::move(field));
    for (auto &field : fields_.fields_)
        if (field)
            ordered.push_back(std::move(field));
    fields_.fields_ = std::move(ordered);
    // After the reordering, index_ must match each field's position again.
    for (int i = 0; i < FieldCount(); ++i)
        fields_.fields_[size_t(i)]->index_ = i;
}

QList<TField *> TDataSet::FieldList(const QString &fieldNames) const
{
    QList<TField *> list;
    // Names are split on ";" and trimmed, so "A; B;;" gives fields A and B; an unknown name raises
    // through FieldByName.
    for (const QString &name : fieldNames.split(';', Qt::SkipEmptyParts))
        if (!name.trimmed().isEmpty())
            list.append(&FieldByName(name.trimmed()));
    return list;
}

QVariant TDataSet::FieldValues(const QString &fieldNames) const
{
    const QList<TField *> list = FieldList(fieldNames);
    // A single field gives its bare value; any other count, zero included, gives a QVariantList.
    if (list.size() == 1)
        return list.first()->Value();
    QVariantList values;
    for (TField *field : list)
        values.append(field->Value());
    return values;
}

TRecordBuffer TDataSet::NewRecordBuffer() const
{
    TRecordBuffer record;
    // The buffer holds one null value per field.
    record.values.resize(FieldCount());
    return record;
}

QVariant TDataSet::ActiveValue(int fieldIndex) const
{
    return ActiveValues(fieldIndex).value(fieldIndex);
}

const TRecordValues &TDataSet::ActiveValues(int fieldIndex) const
{
    // A stale view is rebuilt first, so the values come from the current view.
    EnsureView();
    if (fieldIndex >= 0 && fieldIndex < 64) {
        // Only indexes 0 to 63 are tracked in fieldsUsed_ (index 3 sets bit 8). When the current
        // record was read without this field (its bit is in missing), the record is first read
        // whole.
        const quint64 bit = quint64(1) << fieldIndex;
        fieldsUsed_ |= bit;
        // Reading a value changes nothing one can see: the record is only read further.
        if ((active_->missing & bit) && active_ == &current_)
            const_cast<TDataSet *>(this)->CompleteCurrentRecord();
    }
    // Calculated and lookup values are worked out when first read, once per state of the record.
    if (!calculating_ && fieldIndex >= 0 && fieldIndex < FieldCount() &&
        !fields_.fields_[size_t(fieldIndex)]->IsDataField() && state_ != TDataSetState::dsSetKey &&
        state_ != TDataSetState::dsInactive && !const_cast<TDataSet *>(this)->CalculationCurrent(*active_))
        const_cast<TDataSet *>(this)->CalculateActiveRecord();
    return active_->values;
}

quint64 TDataSet::FieldsToRead() const
{
    // Every bit is set, so every field is read, when no field was used yet, when there are more
    // than 64 fields, or when calculated fields or a record filter may read any field.
    if (fieldsUsed_ == 0 || FieldCount() > 64 || HasCalculatedFields() || HasRecordFilter())
        return ~quint64(0);
    return fieldsUsed_;
}

void TDataSet::SetFieldValue(TField &field, const QVariant &value)
{
    const int index = field.Index();
    // In dsCalcFields only non-data fields may be set, and in dsSetKey any field may be set;
    // neither marks the record modified or fires an event. Edit and insert continue below, and any
    // other state raises.
    switch (state_) {
    case TDataSetState::dsCalcFields:
        if (field.IsDataField())
            RaiseError(QStringLiteral("Το πεδίο '%1' δεν μπορεί να τροποποιηθεί").arg(field.FieldName()));
        active_->values.set(index, field.Convert(value));
        return;
    case TDataSetState::dsSetKey:
        active_->values.set(index, field.Convert(value));
        return;
    case TDataSetState::dsEdit:
    case TDataSetState::dsInsert:
        break;
    default:
        RaiseError(QStringLiteral("Ο πίνακας δεν είναι σε κατάσταση επεξεργασίας ή προσθήκης"));
    }
    if (field.ReadOnly())
        RaiseError(QStringLiteral("Το πεδίο '%1' δεν μπορεί να τροποποιηθεί").arg(field.FieldName()));
    // A lookup field's value is chosen through ChooseLookupValue rather than stored as given.
    if (field.FieldKind() == TFieldKind::fkLookup) {
        ChooseLookupValue(field, value);
        return;
    }
    const QVariant converted = field.Convert(value);
    const QVariant &before = active_->values.value(index);
    // Any change clears postRefused_, so a refused record becomes worth posting again; the null
    // test also catches a null and a non-null value that compare equal.
    if (converted != before || converted.isNull() != before.isNull())
        postRefused_ = false;
    active_->values.set(index, converted);
    modified_ = true;
    // Changing a data field outside a calculation makes the record's calculated values stale.
    if (field.IsDataField() && !calculating_)
        active_->calculated = false;
    DataEvent(TDataEvent::deFieldChange, &field);
}

// --- open and close -------------------------------------------------------------------------

void TDataSet::SetActive(bool active)
{
    if (active)
        Open();
    else
        Close();
}

void TDataSet::Open()
{
    // Opening an open dataset does nothing, and an Abort in BeforeOpen leaves it closed.
    if (Active())
        return;
    // The compiled filter belongs to the fields of one opening, and OpenCursor may define others.
    compiledFilter_.reset();
    if (!RunBeforeEvent(BeforeOpen))
        return;
    CheckSessionPassword();
    try {
        // OpenCursor defines the fields, which are then renumbered. Caches and usage bits start
        // empty, and the first InitialViewSize ids are read; the cursor stands at 0, or at -1 when
        // the view is empty.
        OpenCursor();
        for (int i = 0; i < FieldCount(); ++i)
            fields_.fields_[size_t(i)]->index_ = i;
        cache_.clear();
        lookupAnswers_.clear();
        cacheStamp_ = DataStamp();
        fieldsUsed_ = 0;
        walkReach_ = 0;
        current_ = NewRecordBuffer();
        active_ = &current_;
        state_ = TDataSetState::dsBrowse;
        modified_ = false;
        viewStale_ = false;
        BuildViewFromSource(InitialViewSize);
        cursor_ = view_.isEmpty() ? -1 : 0;
        bof_ = true;
        eof_ = view_.isEmpty();
        LoadCurrent();
    } catch (...) {
        state_ = TDataSetState::dsInactive;
        view_.clear();
        viewUnknown_ = 0;
        cache_.clear();
        cursor_ = -1;
        CloseCursor();
        throw;
    }
    // The events and AfterOpen fire only after a successful open, and AfterScroll only when there
    // is a record.
    DataEvent(TDataEvent::deUpdateState);
    DataEvent(TDataEvent::deDataSetChange);
    DoAfterOpen();
    if (!view_.isEmpty() && AfterScroll)
        AfterScroll(*this);
}

void TDataSet::Close()
{
    if (!Active())
        return;
    // An Abort in BeforeClose keeps the dataset open. A record being edited is dropped, not
    // posted.
    if (!RunBeforeEvent(BeforeClose))
        return;
    state_ = TDataSetState::dsInactive;
    modified_ = false;
    active_ = &current_;
    view_.clear();
    viewComplete_ = true;
    viewUnknown_ = 0;
    viewStale_ = false;
    // A closed dataset gives back the memory its records kept for the next reads.
    cache_ = TRecordCache();
    lookupAnswers_.clear();
    cursor_ = -1;
    eof_ = bof_ = true;
    current_ = TRecordBuffer();
    edit_ = TRecordBuffer();
    CloseCursor();
    DataEvent(TDataEvent::deUpdateState);
    DataEvent(TDataEvent::deDataSetChange);
    if (AfterClose)
        AfterClose(*this);
}

void TDataSet::AttachDataSource(TDataSource *source)
{
    // A stale view is built first, so the new source sees a current view; attaching the same
    // source twice adds it once.
    EnsureView();
    if (!dataSources_.contains(source))
        dataSources_.append(source);
}

void TDataSet::DetachDataSource(TDataSource *source)
{
    dataSources_.removeAll(source);
}

void TDataSet::NotifyDataSources(TDataEvent event, TField *field)
{
    // While controls are disabled, every event except deUpdateRecord is only noted in
    // pendingDataSetChange_; deUpdateRecord still goes through so that controls can write their
    // pending input before a post.
    if (disableCount_ > 0 && event != TDataEvent::deUpdateRecord) {
        pendingDataSetChange_ = true;
        return;
    }
    // Notification walks a copy of the list, so a source may attach or detach while it is told.
    const QList<TDataSource *> sources = dataSources_;
    for (TDataSource *source : sources)
        source->NotifyDataEvent(event, field);
}

// --- editing --------------------------------------------------------------------------------

bool TDataSet::RunBeforeEvent(const TDataSetNotifyEvent &event)
{
    // With no handler the operation goes on. Only EAbort becomes false; any other exception
    // propagates to the caller.
    if (!event)
        return true;
    try {
        event(*this);
    } catch (const EAbort &) {
        return false;
    }
    return true;
}

bool TDataSet::Edit()
{
    EnsureView();
    CheckActive();
    // Already editing or inserting: nothing more to do.
    if (IsEditState(state_))
        return true;
    if (!CanModify())
        RaiseError(QStringLiteral("Τα δεδομένα είναι μόνο για ανάγνωση"));
    // Editing an empty view starts an insert instead.
    if (view_.isEmpty())
        return Insert();
    if (!RunBeforeEvent(BeforeEdit))
        return false;
    // Edit starts from the record as it is stored now: read again, unless it is the one that
    // this dataset's post read back and nothing was written since.
    const qint64 id = view_.at(cursor_);
    // The record is read again unless current_ holds this id, has no missing fields and
    // StoredAsReadBack confirms it; the base StoredAsReadBack returns false, so the base always
    // reads again.
    if (current_.id != id || current_.missing != 0 || !StoredAsReadBack(id)) {
        cache_.remove(id);
        LoadCurrent();
    } else {
        // Its calculated fields are worked out afresh, as for a record read again.
        if (TRecordBuffer *cached = cache_.find(id))
            cached->calculated = false;
        current_.calculated = false;
    }
    // edit_ is a separate copy, so Cancel returns to current_ unchanged.
    edit_ = current_;
    active_ = &edit_;
    modified_ = false;
    postRefused_ = false;
    SetState(TDataSetState::dsEdit);
    if (AfterEdit)
        AfterEdit(*this);
    return true;
}

bool TDataSet::Insert()
{
    return BeginInsert(false);
}

bool TDataSet::Append()
{
    return BeginInsert(true);
}

bool TDataSet::BeginInsert(bool append)
{
    CheckActive();
    // CheckBrowseMode first ends any edit in progress. If its post was refused the state stays an
    // edit state, and the insert returns false.
    CheckBrowseMode();
    EnsureView();
    if (IsEditState(state_))
        return false;
    if (!CanModify())
        RaiseError(QStringLiteral("Τα δεδομένα είναι μόνο για ανάγνωση"));
    if (!RunBeforeEvent(BeforeInsert) || !RunBeforeEvent(BeforeScroll))
        return false;
    // Remembered so that Cancel, or a post that leaves the view, can return the cursor here.
    cursorBeforeInsert_ = cursor_;
    const bool eofBefore = eof_;
    if (append) {
        // Append reads the whole view, so the new record stands past the last one.
        EnsureViewComplete();
        eof_ = true;
    }
    edit_ = NewRecordBuffer();
    InitNewRecord(edit_);
    active_ = &edit_;
    postRefused_ = false;
    SetState(TDataSetState::dsInsert);
    // A new record refused at its start leaves the dataset as it was.
    auto undo = [this, eofBefore]() {
        active_ = &current_;
        modified_ = false;
        eof_ = eofBefore;
        SetState(TDataSetState::dsBrowse);
    };
    try {
        if (OnNewRecord)
            OnNewRecord(*this);
    } catch (const EAbort &) {
        undo();
        return false;
    } catch (...) {
        undo();
        throw;
    }
    // Values set by OnNewRecord do not count as changes, so CheckBrowseMode cancels an untouched
    // new record instead of posting it.
    modified_ = false;
    DataEvent(TDataEvent::deDataSetChange);
    if (AfterInsert)
        AfterInsert(*this);
    if (AfterScroll)
        AfterScroll(*this);
    return true;
}

void TDataSet::CheckRequiredFields()
{
    // Auto-increment fields are skipped, because the store gives them their values.
    for (const auto &field : fields_.fields_)
        if (field->IsDataField() && field->Required() && field->DataType() != TFieldType::ftAutoInc &&
            edit_.values.at(field->Index()).isNull())
            throw EDatabaseError(QStringLiteral("Το πεδίο '%1' του πίνακα %2 πρέπει να έχει τιμή")
                                     .arg(field->FieldName(), DisplayTableName()));
}

bool TDataSet::Post()
{
    CheckActive();
    if (!IsEditState(state_))
        return true;
    // Whatever stops the store (a rule, a required field, the database) leaves the record as typed.
    const auto refused = qScopeGuard([this] { postRefused_ = IsEditState(state_); });
    // Controls write their pending input into the fields before the checks.
    DataEvent(TDataEvent::deUpdateRecord);
    try {
        DoBeforePost();
    } catch (const EAbort &) {
        return false;
    }
    // A handler that cancelled the record has ended the post.
    if (!IsEditState(state_))
        return false;
    CheckRequiredFields();
    const bool inserting = state_ == TDataSetState::dsInsert;
    // posted is a copy because EndEditing clears edit_, and InternalPost sets the id of an
    // inserted record on it.
    TRecordBuffer posted = edit_;
    // RunPost, which a subclass may wrap in a transaction, runs these steps in order: the write,
    // the cache upkeep, the end of editing and the placing of the record. If InternalPost throws,
    // EndEditing is never reached and the record stays as typed.
    RunPost([&] {
        const qint64 stamp = DataStamp();
        InternalPost(posted, inserting);
        KeepCacheAfterOwnWrite(stamp);
        cache_.remove(posted.id);
        EndEditing();
        PlacePostedRecord(posted, inserting);
    });
    DataEvent(TDataEvent::deUpdateState);
    DataEvent(TDataEvent::deDataSetChange);
    if (AfterPost)
        AfterPost(*this);
    return true;
}

void TDataSet::EndEditing()
{
    // No events fire here; the callers send them after this reset.
    state_ = TDataSetState::dsBrowse;
    active_ = &current_;
    modified_ = false;
    postRefused_ = false;
    edit_ = TRecordBuffer();
}

void TDataSet::PlacePostedRecord(const TRecordBuffer &posted, bool inserting)
{
    // The place of the record is found among the records of the view, which must all be known.
    if (viewUnknown_ > 0)
        EnsureViewComplete();
    // The place the cursor takes if the record ends up outside the view.
    int fallback = inserting ? cursorBeforeInsert_ : cursor_;
    int formerPosition = -1;
    // The record leaves the view: from the cursor's position (kept as formerPosition) when it
    // stood there, else wherever its id appears.
    if (!inserting && cursor_ >= 0 && cursor_ < view_.size() && view_.at(cursor_) == posted.id) {
        formerPosition = cursor_;
        view_.remove(cursor_);
    } else {
        view_.removeAll(posted.id);
    }
    TRecordBuffer stored;
    // The record is read back as stored and must still belong to the view and pass the record
    // filter.
    bool inView = posted.id >= 0 && ReadStoredRecordInView(posted.id, stored);
    if (inView && HasRecordFilter())
        inView = RecordAccepted(stored);
    if (!inView) {
        // If the record is out of the view, the cursor moves to the record now at the fallback
        // place.
        SetCursorInPlaceOfRemoved(std::max(fallback, 0));
        bof_ = cursor_ <= 0;
        eof_ = view_.isEmpty();
        return;
    }
    // The posted record takes its place in the order of the view: after the last record when
    // it sorts there (the usual case of appending in order), else found by halving.
    auto recordAt = [&](int position) -> const TRecordBuffer & { return CachedRecord(position); };
    int position = int(view_.size());
    // An edit mostly leaves the record's place in the order as it was: its two neighbours tell.
    const bool keepsPlace =
        formerPosition >= 0 &&
        (formerPosition == 0 || CompareRecords(recordAt(formerPosition - 1), stored) < 0) &&
        (formerPosition < view_.size() ? CompareRecords(recordAt(formerPosition), stored) > 0
                                       : viewComplete_);
    if (keepsPlace) {
        position = formerPosition;
    } else if (!view_.isEmpty() && CompareRecords(recordAt(int(view_.size()) - 1), stored) > 0) {
        // A binary search finds the first record not sorting before the stored one. With ids 10,
        // 20, 30 in view, the base order and a stored id of 25, low ends at 2.
        int low = 0;
        int high = int(view_.size());
        while (low < high) {
            const int middle = (low + high) / 2;
            if (CompareRecords(recordAt(middle), stored) < 0)
                low = middle + 1;
            else
                high = middle;
        }
        position = low;
    } else if (!viewComplete_) {
        // It sorts after the last known record, but more records may follow, so the whole view is
        // read and the placing is tried again.
        EnsureViewComplete();
        view_.removeAll(posted.id);
        PlacePostedRecord(posted, inserting);
        return;
    }
    view_.insert(position, posted.id);
    // The stored record is cached, so that SetCursor reads it without a fetch.
    cache_.insert(stored);
    SetCursor(position);
    bof_ = eof_ = false;
}

void TDataSet::Cancel()
{
    if (state_ == TDataSetState::dsSetKey) {
        // Leaving SetKey returns fields to current_ and to browsing, without BeforeCancel or other
        // events.
        SetActiveBuffer(nullptr);
        SetState(TDataSetState::dsBrowse);
        return;
    }
    if (!IsEditState(state_))
        return;
    if (!RunBeforeEvent(BeforeCancel))
        return;
    const bool inserting = state_ == TDataSetState::dsInsert;
    EndEditing();
    // A cancelled insert returns to the former cursor position, and a cancelled edit reads the
    // current record again.
    if (inserting)
        SetCursor(cursorBeforeInsert_);
    else
        LoadCurrent();
    DataEvent(TDataEvent::deUpdateState);
    DataEvent(TDataEvent::deDataSetChange);
    if (AfterCancel)
        AfterCancel(*this);
}

bool TDataSet::Delete()
{
    EnsureView();
    CheckActive();
    // Deleting while inserting or in SetKey only cancels.
    if (state_ == TDataSetState::dsInsert || state_ == TDataSetState::dsSetKey) {
        Cancel();
        return true;
    }
    if (view_.isEmpty())
        RaiseError(QStringLiteral("Δεν γίνεται διαγραφή: δεν υπάρχουν εγγραφές"));
    if (!CanModify())
        RaiseError(QStringLiteral("Τα δεδομένα είναι μόνο για ανάγνωση"));
    if (!RunBeforeEvent(BeforeDelete) || !RunBeforeEvent(BeforeScroll))
        return false;
    // An edit in progress is dropped, not posted, before the delete.
    if (state_ == TDataSetState::dsEdit)
        EndEditing();
    const qint64 id = view_.at(cursor_);
    const qint64 stamp = DataStamp();
    InternalDelete(id);
    KeepCacheAfterOwnWrite(stamp);
    cache_.remove(id);
    view_.remove(cursor_);
    // The cursor moves to the record that took the deleted one's place.
    SetCursorInPlaceOfRemoved(cursor_);
    bof_ = cursor_ <= 0;
    eof_ = view_.isEmpty();
    DataEvent(TDataEvent::deUpdateState);
    DataEvent(TDataEvent::deDataSetChange);
    if (AfterDelete)
        AfterDelete(*this);
    if (AfterScroll)
        AfterScroll(*this);
    return true;
}

void TDataSet::CheckBrowseMode()
{
    // Every move of a cursor asks: a record being browsed needs nothing.
    if (state_ == TDataSetState::dsBrowse)
        return;
    CheckActive();
    // Leaving SetKey cancels it, and states other than edit and insert need nothing.
    if (state_ == TDataSetState::dsSetKey) {
        Cancel();
        return;
    }
    if (!IsEditState(state_))
        return;
    // UpdateRecord runs first, so that input still pending in the controls counts toward
    // modified_.
    UpdateRecord();
    if (modified_)
        Post();
    else
        Cancel();
}

void TDataSet::UpdateRecord()
{
    if (IsEditState(state_))
        DataEvent(TDataEvent::deUpdateRecord);
}

bool TDataSet::LeaveEditing()
{
    // A closed dataset has no record to leave.
    if (!Active())
        return true;
    CheckBrowseMode();
    // Still editing means the post was refused and the record stays as typed.
    return !IsEditState(state_);
}

void TDataSet::InternalPost(TRecordBuffer &, bool)
{
    // The base dataset stores nothing, so any write raises; subclasses that write override this.
    RaiseError(QStringLiteral("Τα δεδομένα είναι μόνο για ανάγνωση"));
}

void TDataSet::InternalDelete(qint64)
{
    RaiseError(QStringLiteral("Τα δεδομένα είναι μόνο για ανάγνωση"));
}

bool TDataSet::ReadStoredRecordInView(qint64 id, TRecordBuffer &record)
{
    // The record is read into a local cache, leaving the dataset's own cache untouched.
    TRecordCache read;
    FetchRecords({id}, read);
    const TRecordBuffer *stored = read.find(id);
    if (!stored)
        return false;
    record = *stored;
    return true;
}

int TDataSet::CompareRecords(const TRecordBuffer &a, const TRecordBuffer &b) const
{
    // The base view is ordered by ascending record id.
    return a.id < b.id ? -1 : (a.id > b.id ? 1 : 0);
}

void TDataSet::DoAfterOpen()
{
    if (AfterOpen)
        AfterOpen(*this);
}

void TDataSet::DoBeforePost()
{
    if (BeforePost)
        BeforePost(*this);
}

void TDataSet::DoOnCalcFields()
{
    if (OnCalcFields)
        OnCalcFields(*this);
}
