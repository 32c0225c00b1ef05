#pragma once

#include <QIcon>
#include <QStyle>

class QLabel;
class QWidget;

// The widget's style's icon of a standard picture, made once per style and layout direction, and
// only when one of its pictures is first wanted: the style decodes the icon's picture files every
// time it is asked, and the windows the program creates at start-up ask for the same few pictures
// over and over, most of them never shown.
QIcon StandardIcon(const QWidget &widget, QStyle::StandardPixmap picture);

// The label shows the icon's picture of that size from the moment it is first shown: a window made
// at start-up and perhaps never opened does not have the picture made for it.
void ShowIconWhenShown(QLabel &label, const QIcon &icon, const QSize &size);
