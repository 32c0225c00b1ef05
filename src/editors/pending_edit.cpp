#include "editors/pending_edit.h"

#include "platform/core/message_service.h"
#include "platform/db/dataset.h"

namespace tav::editors {

const char *const StoreChangesQuestion = "Θέλετε να αποθηκεύσετε τις αλλαγές;";

bool Editing(const TDataSet &dataSet)
{
    return dataSet.State() == TDataSetState::dsEdit || dataSet.State() == TDataSetState::dsInsert;
}

bool EndPendingEdit(TDataSet &dataSet)
{
    if (!Editing(dataSet))
        return true;
    try {
        // What the controls still hold belongs to the record: a correction typed after a refusal
        // makes it a new change, worth storing.
        dataSet.UpdateRecord();
        if (dataSet.PostRefused())
            dataSet.Cancel();
        else
            dataSet.CheckBrowseMode();
    } catch (const EAbort &) {
        // A rule refused the record and has said why.
    } catch (const Exception &error) {
        MessageDlg(error.Message(), mtError, {mbOK});
    }
    return !Editing(dataSet);
}

bool StorePendingEdit(TDataSet &dataSet)
{
    if (!Editing(dataSet))
        return true;
    try {
        dataSet.UpdateRecord();
        if (!dataSet.Modified()) {
            dataSet.Cancel();
            return true;
        }
        // A rule may end the record without storing it (a match without date): that is no store.
        return dataSet.Post() && !Editing(dataSet);
    } catch (const EAbort &) {
    } catch (const Exception &error) {
        MessageDlg(error.Message(), mtError, {mbOK});
    }
    return false;
}

bool AskToEndPendingEdit(TDataSet &dataSet)
{
    if (!Editing(dataSet))
        return true;
    try {
        dataSet.UpdateRecord();
    } catch (const EAbort &) {
        return false;
    } catch (const Exception &error) {
        // A text the field cannot hold stays in its cell for correction.
        MessageDlg(error.Message(), mtError, {mbOK});
        return false;
    }
    if (!dataSet.Modified() || dataSet.PostRefused())
        return EndPendingEdit(dataSet);
    switch (MessageDlg(QString::fromUtf8(StoreChangesQuestion), mtConfirmation, mbYesNoCancel)) {
    case mrYes:
        return EndPendingEdit(dataSet);
    case mrNo:
        dataSet.Cancel();
        return true;
    default:
        return false;
    }
}

} // namespace tav::editors
