#pragma once

class TDataSet;

namespace tav::editors {

// How an editor window that is closing ends the change the user left in one of its shared
// datasets, so that no record stays half typed for another window to store by surprise.
//
// A change is stored as leaving the row stores it, and an unchanged new record is dropped. A record
// whose store was already refused, and that has not changed since, is dropped without being stored
// again: the user has seen why it cannot be stored, and closing is the answer. When the store is
// refused now, its message is shown and the record stays as typed for correction; the window must
// then stay open (false).
bool EndPendingEdit(TDataSet &dataSet);

// The same for a window the user closes, who is asked first whether to store a change left in
// the dataset: "Ναι" stores it as above, "Όχι" drops it, "Άκυρο" keeps it and the window (false).
// Nothing is asked for a record with no change or one whose store was refused and not changed since.
bool AskToEndPendingEdit(TDataSet &dataSet);

// Before another window or an export reads the data a window shows: the change being typed in
// the window is stored first, so that what is read is what the user sees. False, with the reason
// shown, when it cannot be stored (nothing may open then); an unchanged new record is dropped.
bool StorePendingEdit(TDataSet &dataSet);

// The question asked before a window that closes stores a change left in it.
extern const char *const StoreChangesQuestion;

// True while the dataset holds a record being edited or inserted.
bool Editing(const TDataSet &dataSet);

} // namespace tav::editors
