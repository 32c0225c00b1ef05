/*
 * Shows either a named table or the answer of a query text, and adds an expression filter, a
 * record filter handler, lookup key searches, a choice of index by fields and field pictures. With
 * a query text, OpenCursor runs it through RunQueryText, which copies the answer into a temporary
 * table, records its name in answerTable_ and points the table name at it before the base open.
 * CloseCursor releases lookup tables, filters and pictures, closes the cursor and then deletes the
 * answer table. A nonempty table name clears the query text, and a nonempty query text clears the
 * table name. Lookup searches check the current record before moving, by key or by range.
 */
#include "controls/dataaware/dq_table.h"

#include "controls/dataaware/dq_common.h"
#include "controls/dataaware/dq_qbe.h"
#include "controls/dataaware/dq_str.h"
#include "controls/dataaware/dq_table_pictures.h"
#include "platform/core/message_service.h"
#include "platform/db/db_errors.h"
#include "platform/db/query.h"
#include "platform/ui/wait_cursor.h"

#include <QUuid>

using namespace tav::controls;

TdqTable::TdqTable() : TdqDataSetExtras(static_cast<TDataSet &>(*this)) {}

// Only a table showing a query answer needs closing here, because closing is what deletes the
// answer table.
TdqTable::~TdqTable()
{
    // The answer of a query text is dropped with the table that shows it.
    if (!answerTable_.isEmpty()) {
        try {
            Close();
        } catch (const Exception &) {
            // A destructor cannot report: the answer table then stays in the database.
        }
    }
}

void TdqTable::SetTableName(const QString &name)
{
    // RunQueryText and DropAnswerTable call the base setter directly, so naming or clearing the
    // answer table never empties query_. An empty name also keeps the query text.
    TTable::SetTableName(name);
    if (!name.isEmpty())
        query_.clear();
}

void TdqTable::SetQuery(const QStringList &lines)
{
    // Closing first drops the answer of the old text while answerTable_ still names it. An empty
    // list only clears the text and leaves the table name, index and master link as they were.
    Close();
    if (!lines.isEmpty()) {
        TTable::SetTableName(QString());
        SetIndexFieldNames(QString());
        SetMasterSource(nullptr);
        SetMasterFields(QString());
    }
    query_ = lines;
}

void TdqTable::SetdqFilter(const QStringList &lines)
{
    dqFilter_ = lines;
    // A closed table only keeps the lines, and OpenCursor applies them on the next open.
    if (Active() && !dqSetExpressionFilter(FilterText(), *this, expressionHandle_, false))
        MessageDlg(QStringLiteral("Fail to set filter"), mtWarning, {mbOK});
}

void TdqTable::SetOnFilter(TdqTableFilterEvent handler)
{
    onFilter_ = std::move(handler);
    if (Active())
        ApplyRecordFilter();
}

bool TdqTable::IsSequenced() const
{
    // The base answer is passed on only when no record handler and no expression filter is set.
    return !onFilter_ && FilterText().isEmpty() && TTable::IsSequenced();
}

QString TdqTable::FilterText() const
{
    // Each line is right-trimmed of spaces and tabs, blank lines are skipped, and the first kept
    // line is not parenthesized. Lines {"A > 1", "  ", "B < 2 "} give "A > 1 AND (B < 2)", and no
    // lines give an empty text.
    QString text;
    for (QString line : dqFilter_) {
        dqTrimRightSet(line, QStringLiteral(" \t"));
        if (line.isEmpty())
            continue;
        text += text.isEmpty() ? line : QStringLiteral(" AND (") + line + ')';
    }
    return text;
}

void TdqTable::RunQueryText()
{
    // A QBE text becomes SQL whose parameters are set by position from the statement's values. An
    // SQL text is its lines joined with spaces.
    const bool qbe = dqIsQbeText(query_);
    queryLanguage_ = qbe ? QStringLiteral("QBE") : QStringLiteral("SQL");
    TQuery run;
    run.SetDatabase(&Database());
    if (qbe) {
        const TdqQbeStatement statement = dqQbeToSql(query_, Database());
        run.SQL().SetText(statement.sql);
        for (int i = 0; i < statement.values.size(); ++i)
            run.Params()[i].SetValue(statement.values.at(i));
    } else {
        run.SQL().SetText(query_.join(' '));
    }
    // The wait cursor lasts to the end of the method, over both the open and the copy.
    const TWaitCursor wait;
    run.Open();
    // The answer is a temporary table: a process that ends without closing the table, even one
    // that is killed, leaves nothing in the database file.
    const QString name = QStringLiteral("dqAnswer_") + QUuid::createUuid().toString(QUuid::Id128);
    dqCopyAsNewTable(run, Database(), name, true);
    // answerTable_ is set before the table name so that CloseCursor and the destructor find the
    // answer to drop.
    answerTable_ = name;
    TTable::SetTableName(name);
}

void TdqTable::DropAnswerTable()
{
    if (answerTable_.isEmpty())
        return;
    // answerTable_ is cleared before the delete, so a delete that throws is not attempted again by
    // a later close.
    const QString name = std::exchange(answerTable_, QString());
    TTable::SetTableName(QString());
    Database().DeleteTable(name);
}

void TdqTable::OpenCursor()
{
    // Cleared so that dqTablePictureOf reads the pictures again for this open.
    picturesRead_ = false;
    // The query runs before the base open because it sets the table name that the base open uses.
    if (!query_.isEmpty())
        RunQueryText();
    TTable::OpenCursor();
    // The view about to be read is filtered.
    const QString filter = FilterText();
    if (!filter.isEmpty() && !dqSetExpressionFilter(filter, *this, expressionHandle_, true))
        MessageDlg(QStringLiteral("Fail to set filter"), mtWarning, {mbOK});
    // The record handler is applied after the expression filter has been set.
    if (onFilter_)
        ApplyRecordFilter();
}

void TdqTable::CloseCursor()
{
    // Lookup tables and both filters go before the base close. The answer table is deleted last,
    // once no cursor is open on it.
    FreeLookupTables();
    dqDropFilter(*this, expressionHandle_);
    SetRecordFilter({});
    TTable::CloseCursor();
    pictures_.clear();
    picturesRead_ = false;
    DropAnswerTable();
}

void TdqTable::DoBeforePost()
{
    TTable::DoBeforePost();
    ValidateBeforePost();
}

void TdqTable::DoAfterOpen()
{
    // The lookups are settled as the table opens, before any record is calculated.
    PruneLookupEntries();
    TTable::DoAfterOpen();
}

void TdqTable::DoOnCalcFields()
{
    CalculateLookups();
    TTable::DoOnCalcFields();
}

void TdqTable::RecordsRead()
{
    TTable::RecordsRead();
    RecordsReadDone();
}

bool TdqTable::RunFilter()
{
    bool accept = true;
    onFilter_(*this, accept);
    return accept;
}

QString TdqTable::dqIndexForFields(const QString &fields)
{
    // Index definitions are refreshed first, and unnamed indexes are skipped. There are four
    // rounds: exact case-insensitive, exact case-sensitive, then prefix in the same order. For
    // "a;b" with index X on A;B;C case-insensitive and Y on a;b case-sensitive, round two returns
    // Y; without Y, round three returns X. The ";" after the prefix keeps A;BC from matching A;B.
    UpdateIndexDefs();
    const QString wanted = fields.toUpper();
    struct Round
    {
        bool caseInsensitive;
        bool prefix;
    };
    for (const Round round : {Round{true, false}, Round{false, false}, Round{true, true}, Round{false, true}})
        for (const TIndexDef &index : IndexDefs()) {
            if (index.Name.isEmpty() || index.Has(ixCaseInsensitive) != round.caseInsensitive)
                continue;
            const QString own = index.Fields.toUpper();
            if (own == wanted || (round.prefix && own.startsWith(wanted + ';')))
                return index.Name;
        }
    return QStringLiteral("?");
}

QString TdqTable::dqTablePictureOf(const QString &fieldName)
{
    // A query answer and an unnamed table give no picture.
    if (!readTablePictures_ || !query_.isEmpty() || TableName().isEmpty())
        return QString();
    // Read once per open; a closed table reads them at every call.
    if (!picturesRead_ || !Active()) {
        pictures_ = dqReadTablePictures(Database(), TableName());
        // picturesRead_ takes the value of Active(), so a closed table stays unread and reads
        // again at the next call.
        picturesRead_ = Active();
    }
    // The field name is matched without case against the text before the first tab, and the
    // picture is everything after that tab, further tabs included.
    for (const QString &entry : std::as_const(pictures_))
        if (entry.section('\t', 0, 0).compare(fieldName, Qt::CaseInsensitive) == 0)
            return entry.section('\t', 1);
    return QString();
}

bool TdqTable::CurrentRecordHolds(const QVariantList &keys)
{
    // Keys are matched by position to the index fields as lowercased strings; dqLookupKeySearch
    // ensures there are no more keys than fields. An empty key list on a non-empty table counts as
    // held.
    if (IsEmpty())
        return false;
    const QStringList fields = IndexFieldList();
    for (int i = 0; i < keys.size(); ++i)
        if (FieldByName(fields.at(i)).AsString().toLower() != keys.at(i).toString().toLower())
            return false;
    return true;
}

bool TdqTable::dqLookupKeySearch(const QVariantList &keys)
{
    const QStringList fields = IndexFieldList();
    if (fields.isEmpty()) {
        MessageDlg(QStringLiteral("Table ") + TableName() + QStringLiteral(": Table index not found"),
                   mtWarning, {mbOK});
        return false;
    }
    if (keys.size() > fields.size()) {
        const QString index = IndexName().isEmpty() ? IndexFieldNames() : IndexName();
        MessageDlg(QStringLiteral("Table ") + TableName() +
                       QStringLiteral(": FindKey has too many lookup values for index ") + index,
                   mtWarning, {mbOK});
        return false;
    }
    // Every database of this engine is an SQL database.
    if (syncSQLByRange_)
        return SearchByRange(keys);
    // With NarrowSearch any range is cancelled, so FindKey searches the whole table.
    if (narrowSearch_)
        CancelRange();
    // A record that already holds the keys is kept without moving the cursor.
    if (CurrentRecordHolds(keys))
        return true;
    return FindKey(keys);
}

bool TdqTable::SearchByRange(const QVariantList &keys)
{
    // searchRange_ marks a range left by this search. Outside a lookup such a range is set again
    // even when the current record holds the keys.
    if (CurrentRecordHolds(keys) && (!searchRange_ || InLookup))
        return true;
    // An empty first key cancels this search's range only outside a lookup. In a lookup the range
    // stays.
    if (keys.isEmpty() || keys.first().toString().isEmpty()) {
        if (!InLookup) {
            CancelRange();
            searchRange_ = false;
        }
        return false;
    }
    // In a lookup the range runs from keys to keys, so the first record holds the keys or none
    // does. Outside a lookup the start is open: keys {"K"} keep every record up to K.
    SetRange(InLookup ? keys : QVariantList(), keys);
    searchRange_ = true;
    if (InLookup) {
        First();
        return CurrentRecordHolds(keys);
    }
    // Outside a lookup the range only ends at the keys: the record sought lies in it, at its end,
    // not first, so it is searched for there.
    return FindKey(keys);
}
