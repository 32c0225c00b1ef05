#pragma once

#include <functional>

class QWidget;

namespace tav::app {

// The variable that asks the program to tell when its start-up is over.
inline constexpr const char *kStartupMarkVariable = "TAVROLIN_STARTUP_MARK";

// Runs the action once the window takes input: it is the active window and the events of its
// showing (its first paint among them) have been handled. Nothing runs when the window goes first.
void WhenTakingInput(QWidget &window, std::function<void()> action);

// When the environment sets TAVROLIN_STARTUP_MARK, the program writes one line to its standard
// output as soon as the window takes input: "usable <nanoseconds of the steady clock>". A tool
// that started the process tells from it how long the start-up took; without the variable nothing
// is written.
void MarkWhenTakingInput(QWidget &window);

} // namespace tav::app
