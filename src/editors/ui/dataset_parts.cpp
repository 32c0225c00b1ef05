/*
 * Two helpers the editor windows share: one clears a table's filter text and switches filtering
 * off, the other makes a data source over a table that never starts editing it.
 */
#include "editors/ui/dataset_parts.h"

#include "platform/db/data_source.h"
#include "platform/db/dataset.h"

namespace tav::editors {

void ClearFilter(TDataSet &dataSet)
{
    dataSet.SetFilter(QString());
    dataSet.SetFiltered(false);
}

TDataSource *ListSource(QObject *owner, TDataSet &dataSet)
{
    auto *source = new TDataSource(owner);
    source->SetDataSet(&dataSet);
    source->SetAutoEdit(false);
    return source;
}

} // namespace tav::editors
