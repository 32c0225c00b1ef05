#include "platform/ui/settings_flush.h"

#include "platform/core/errors.h"
#include "platform/core/message_service.h"
#include "platform/core/registry.h"
#include "platform/ui/program_window.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <QWidget>

namespace {

void FlushSettingsShowingError()
{
    try {
        TRegIniFile::Flush();
    } catch (const Exception &error) {
        ShowMessage(error.Message());
    }
}

class TSettingsFlush : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A window's closing handlers have run by the time it is hidden after its close; a
        // dialog ends by being hidden, whatever its frame (a tool window's too). Menus and tips
        // are no windows of the program's, and a window hidden otherwise (minimised, put into a
        // child window) has not closed.
        const QEvent::Type type = event->type();
        if ((type != QEvent::Close && type != QEvent::Hide) || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (!IsProgramWindow(*widget) && !qobject_cast<QMdiSubWindow *>(widget))
            return false;
        if (type == QEvent::Close)
            closing_.insert(widget);
        else if ((closing_.remove(widget) || qobject_cast<QDialog *>(widget)) && !event->spontaneous())
            FlushSettingsShowingError();
        return false;
    }

private:
    QSet<QObject *> closing_;
};

} // namespace

void InstallSettingsFlush()
{
    static QPointer<TSettingsFlush> flush;
    if (flush)
        return;
    flush = new TSettingsFlush(qApp);
    qApp->installEventFilter(flush);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, flush, &FlushSettingsShowingError);
}
