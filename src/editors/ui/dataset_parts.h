#pragma once

class QObject;
class TDataSet;
class TDataSource;

namespace tav::editors {

// What the results and competitions windows do alike with the data module's tables.

// The table shows all its records again.
void ClearFilter(TDataSet &dataSet);

// A source, owned by owner, over the table for lookup lists and grids that only show it: a control on
// it never puts the table into editing by itself.
TDataSource *ListSource(QObject *owner, TDataSet &dataSet);

} // namespace tav::editors
