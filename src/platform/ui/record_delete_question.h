#pragma once

// Asks whether to delete the current record, as the data grid and the navigator do before they
// delete one when so set; true when the user answers yes.
bool ConfirmRecordDelete();
