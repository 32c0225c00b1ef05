#pragma once

#include "platform/db/table.h"

// A table that counts what it reads from the database: the records it reads by id, and the
// reads of its view that bring records with them (with the records they bring).
class CountingTable : public TTable
{
public:
    int fetched = 0;
    int viewReads = 0;
    int viewRecords = 0;

protected:
    void FetchRecords(const QVector<qint64> &ids, TRecordCache &into) override
    {
        fetched += int(ids.size());
        TTable::FetchRecords(ids, into);
    }

    QVector<qint64> QueryView(int offset, int limit, TRecordCache *records, bool &complete) override
    {
        const QVector<qint64> ids = TTable::QueryView(offset, limit, records, complete);
        if (records) {
            ++viewReads;
            viewRecords += int(ids.size());
        }
        return ids;
    }
};
