/*
 * Finds the widget a window is moved by, which is its MDI subwindow when it has one, and minimises
 * and restores that widget.
 */
#include "support/window_frame.h"

#include <QCoreApplication>
#include <QMdiSubWindow>

QWidget &WindowFrame(QWidget &window)
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(window.parentWidget()))
        return *frame;
    return window;
}

void MinimiseAndRestore(QWidget &window)
{
    QWidget &frame = WindowFrame(window);
    const Qt::WindowStates state = frame.windowState();
    frame.setWindowState(state | Qt::WindowMinimized);
    // Events are processed after each change so the minimise takes effect before the saved state
    // is set back.
    QCoreApplication::processEvents();
    frame.setWindowState(state);
    QCoreApplication::processEvents();
}
