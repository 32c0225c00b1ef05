#pragma once

// What a user sees of a window, measured the same way for every window: whether it fits a small
// laptop screen, which of its texts are cut, what its grids and fields hold, and what the program
// has stored (database rows and the files of the program folder).

#include "support/window_frame.h"

#include <QSize>
#include <QStringList>

class QWidget;

// A 1366×768 screen less a task bar.
inline constexpr QSize kSmallScreenArea{1366, 728};

// The caption as drawn: "&&" is an ampersand, a single "&" marks the shortcut and takes no room.
inline QString DrawnCaption(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// Why the window does not fit the small screen: its least size is larger, or a button lies outside
// it once it has the screen's size. Empty when it fits. The window keeps the screen's size, not
// maximised, for the checks that follow.
QStringList FitProblems(QWidget &window);

// The texts of labels, buttons, combo boxes and group titles that are wider than the room they are
// given at the window's size. Empty when every text shows whole.
QStringList ElidedControlTexts(QWidget &window);

// The same, and the window title.
QStringList ElidedTexts(QWidget &window);

// The texts the window's grids cut, and the captions its rows of labels over grid columns cut:
// every cell painted as its grid paints it, each text written measured in the font it is written
// in (bold where the grid writes bold), each title and caption in its header's font with the
// header's margins. Empty when every column shows its title and its texts whole.
QStringList ClippedColumns(QWidget &window);

// Everything the window's grids, lists, combo boxes, edits and ticks show, in widget order.
QStringList ShownContents(const QWidget &window);

// The program's stored data: every row of every table of the database, and the bytes of every
// other file under the program folder.
QStringList StoredData();
