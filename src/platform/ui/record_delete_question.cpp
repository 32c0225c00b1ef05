/*
 * Asks the user to confirm deleting a record; true only on Yes.
 */
#include "platform/ui/record_delete_question.h"

#include "platform/core/message_service.h"

bool ConfirmRecordDelete()
{
    return MessageDlg(QStringLiteral("Διαγραφή εγγραφής;"), mtConfirmation, {mbYes, mbNo}) == mrYes;
}
