#pragma once

class QWidget;

namespace tav::app {

// The variable that asks the program to tell when its start-up is over.
inline constexpr const char *kStartupMarkVariable = "TAVROLIN_STARTUP_MARK";

// When the environment sets TAVROLIN_STARTUP_MARK, the program writes one line to its standard
// output as soon as the window takes input (it is the active window and the events of its showing
// have been handled): "usable <nanoseconds of the steady clock>". A tool that started the process
// tells from it how long the start-up took; without the variable nothing is written.
void MarkWhenTakingInput(QWidget &window);

} // namespace tav::app
