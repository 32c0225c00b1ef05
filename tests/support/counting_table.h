#pragma once

#include "platform/db/table.h"

// A table that counts the records it reads from the database by id.
class CountingTable : public TTable
{
public:
    int fetched = 0;

protected:
    void FetchRecords(const QVector<qint64> &ids, QHash<qint64, TRecordBuffer> &into) override
    {
        fetched += int(ids.size());
        TTable::FetchRecords(ids, into);
    }
};
