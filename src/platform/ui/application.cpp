/*
 * Keeps the main window in a guarded pointer, which empties itself when the window is destroyed,
 * and runs pending events as one step of a command at work.
 */
#include "platform/ui/application.h"

#include "platform/core/end_request.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace {

QPointer<QWidget> &RegisteredMainWindow()
{
    static QPointer<QWidget> window;
    return window;
}

} // namespace

void RegisterMainWindow(QWidget *window)
{
    RegisteredMainWindow() = window;
}

QWidget *MainWindow()
{
    return RegisteredMainWindow();
}

void AssignMainFont(QWidget *target)
{
    // Nothing happens when either window is null.
    if (QWidget *main = MainWindow(); main && target)
        target->setFont(main->font());
}

void ProcessMessages()
{
    const TCommandAtWork step;
    QCoreApplication::processEvents();
}
