#pragma once

#include "controls/dataaware/dq_dataset.h"
#include "platform/db/table.h"

// A table with the additions of the library's query plus an expression filter (dqFilter), a key
// search for lookups, the choice of an index by its fields, a query text (SQL, or a query by
// example, see dq_qbe.h) in place of the table name, and the pictures a database keeps for its
// tables' fields (see dq_table_pictures.h). The lookup service makes read-only instances of it
// as lookup tables.
class TdqTable : public TTable, public TdqDataSetExtras
{
public:
    using TdqTableFilterEvent = std::function<void(TdqTable &table, bool &accept)>;

    TdqTable();
    ~TdqTable() override;

    // Setting a table name empties Query.
    void SetTableName(const QString &name);
    // A query text instead of a table name; setting one closes the table and empties the table
    // name, the index fields and the master link. A text whose first word is "query" (in any
    // case) is a query by example, any other SQL. Opening runs it and shows its answer, kept in a
    // temporary table of the database while the table is open (TableName names it meanwhile),
    // read-only; it never reaches the database file.
    const QStringList &Query() const { return query_; }
    void SetQuery(const QStringList &lines);
    // "QBE" or "SQL": the language of the Query text at the last open.
    QString QueryLanguage() const { return queryLanguage_; }
    bool CanModify() const override { return query_.isEmpty() && TTable::CanModify(); }

    // Lines of an expression filter, joined as "line1 AND (line2) AND (line3)".
    const QStringList &dqFilter() const { return dqFilter_; }
    // An open table is filtered at once; "Fail to set filter" when the expression does not hold.
    void SetdqFilter(const QStringList &lines);

    const TdqTableFilterEvent &OnFilter() const { return onFilter_; }
    void SetOnFilter(TdqTableFilterEvent handler);

    // The lookup key search by range instead of by key (see dqLookupKeySearch).
    bool SyncSQLByRange() const { return syncSQLByRange_; }
    void SetSyncSQLByRange(bool byRange) { syncSQLByRange_ = byRange; }
    bool NarrowSearch() const { return narrowSearch_; }
    // Cancels any range before a key search.
    void SetNarrowSearch(bool narrow) { narrowSearch_ = narrow; }
    // The highest character of a narrowed search, kept with the table's settings; the searches
    // of this table take the nearest key and need no upper end.
    quint16 NarrowSearchUpperChar() const { return narrowSearchUpperChar_; }
    void SetNarrowSearchUpperChar(quint16 code) { narrowSearchUpperChar_ = code; }

    bool IsSequenced() const override;

    // The first index on exactly these fields, case-insensitive before case-sensitive, else one
    // starting with them; "?" when none.
    QString dqIndexForFields(const QString &fields);
    // The picture the database keeps for a field of this table (see dq_table_pictures.h), read
    // once per open; empty when it keeps none or reading pictures is off.
    QString dqTablePictureOf(const QString &fieldName);
    bool ReadTablePictures() const { return readTablePictures_; }
    void SetReadTablePictures(bool read) { readTablePictures_ = read; }
    // The key search of a lookup: stays on a record that already holds the keys, else FindKey.
    // False after a warning when there are more keys than index fields or no index.
    // With SyncSQLByRange the table is narrowed instead: a record that holds the keys is kept
    // when no range of this search is set or a lookup runs; otherwise a lookup narrows the
    // table to the keys, any other search to the records up to them (the range starts open),
    // and the answer is whether the first record holds the keys. An empty first key cancels
    // the range outside a lookup and finds nothing.
    bool dqLookupKeySearch(const QVariantList &keys);

    // The lookup table's role in the lookup pass of its owner.
    QString LookupLinksText;
    bool LookupSearched = false;
    bool LookupFound = false;
    bool InLookup = false;

protected:
    void OpenCursor() override;
    void CloseCursor() override;
    void DoBeforePost() override;
    void DoAfterOpen() override;
    void DoOnCalcFields() override;
    void RecordsRead() override;
    bool FilterAssigned() const override { return bool(onFilter_); }
    bool RunFilter() override;

private:
    QString FilterText() const;
    bool CurrentRecordHolds(const QVariantList &keys);
    bool SearchByRange(const QVariantList &keys);
    void RunQueryText();
    void DropAnswerTable();

    QStringList query_;
    QStringList dqFilter_;
    TdqTableFilterEvent onFilter_;
    bool syncSQLByRange_ = false;
    bool narrowSearch_ = false;
    quint16 narrowSearchUpperChar_ = 255;
    // A range that the search by range set and left.
    bool searchRange_ = false;
    QString queryLanguage_;
    // The table holding the answer of the Query text while open.
    QString answerTable_;
    bool readTablePictures_ = true;
    bool picturesRead_ = false;
    QStringList pictures_;
    tav::controls::TdqFilterHandle expressionHandle_ = tav::controls::TdqFilterHandle::None;
};
