/*
 * Keeps the one global TdqIntl and ties masked edits to it. The first call to dqIntl creates the
 * holder and, once only, points TDBEdit's mask-error report at it. A namespace-scope reference
 * makes that first call as the program starts. A holder on a form that is connected copies every
 * field into the global one, but keeps the global's own connected flag and turns its ini base name
 * into a file name.
 */
#include "controls/dataaware/dq_intl.h"

#include "platform/core/errors.h"
#include "platform/ui/db_edit.h"

#include <QApplication>
#include <QEvent>

TdqIntl &dqIntl()
{
    static TdqIntl global;
    // A static's initializer runs only once, so the report is hooked on the first call alone; the
    // flag just carries that.
    static const bool reporting = [] {
        TDBEdit::MaskErrorReport() = [](QObject *sender, TField *field) {
            global.ReportMaskError(sender, field);
        };
        return true;
    }();
    Q_UNUSED(reporting);
    return global;
}

namespace {

// The library's start-up: the global holder exists, and masked edits report through it.
const TdqIntl &dqIntlAtStartUp = dqIntl();

} // namespace

void TdqIntl::ReportMaskError(QObject *sender, TField *field)
{
    QString msg = TDBEdit::MaskErrorText();
    bool doDefault = true;
    if (OnValidationErrorUsingMask)
        OnValidationErrorUsingMask(sender, field, msg, doDefault);
    // A handler that clears doDefault lets the text pass with no beep and no exception.
    if (!doDefault)
        return;
    QApplication::beep();
    throw EInvalidOperation(msg);
}

int dqDatePickerDestroyCalendarEvent()
{
    // Registered on the first call; later calls return the same type.
    static const int type = QEvent::registerEventType();
    return type;
}

void TdqIntl::SetCheckBoxInGridStyle(TdqCheckBoxInGridStyle style)
{
    checkBoxInGridStyle_ = style;
    // Only a connected holder that is not the global one forwards the style, so the global holder
    // never writes to itself.
    if (connected_ && this != &dqIntl())
        dqIntl().checkBoxInGridStyle_ = style;
}

void TdqIntl::SetConnected(bool connected)
{
    connected_ = connected;
    if (connected)
        Connect();
}

void TdqIntl::Connect()
{
    TdqIntl &global = dqIntl();
    if (this == &global)
        return;
    // The assignment below copies connected_ too, so the global's flag is saved first and put back
    // after.
    const bool globalConnected = global.connected_;
    global = *this;
    // For example, "orders" becomes "orders.ini", while an empty name or a bare ".ini" leaves the
    // global name empty.
    global.connected_ = globalConnected;
    // The file name is given without its extension.
    global.iniFileName_ =
        iniFileName_.isEmpty() || iniFileName_ == QStringLiteral(".ini") ? QString() : iniFileName_ + ".ini";
}
