#pragma once

#include <QWidget>

// Whether the widget is a window of the program's own: a top-level window that is no menu, tip or
// desktop.
inline bool IsProgramWindow(const QWidget &widget)
{
    if (!widget.isWindow())
        return false;
    const Qt::WindowType kind = widget.windowType();
    return kind != Qt::Popup && kind != Qt::ToolTip && kind != Qt::Desktop;
}
