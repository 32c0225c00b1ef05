#pragma once

class QWidget;

// The frame of the window as the user moves it: the subwindow's frame for a child of the client
// area, else the window itself.
QWidget &WindowFrame(QWidget &window);

// The window minimised and brought back to the state it had (maximised, or in its place), as the
// task bar does it.
void MinimiseAndRestore(QWidget &window);
