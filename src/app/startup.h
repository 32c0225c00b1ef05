#pragma once

#include "app/main_form.h"

#include <functional>
#include <memory>
#include <vector>

class QWidget;
class TProgramEnd;

namespace tav::app {

// One long-lived window of the start-up sequence: its name and the accessor that creates it (and
// returns it once it exists).
struct TStartupWindow
{
    const char *name;
    QWidget *(*create)();
};

// The long-lived windows made hidden behind the splash while it is up, in their order.
const std::vector<TStartupWindow> &WindowsBehindSplash();
// The long-lived windows made hidden once the data module and the main window exist, in their
// order.
const std::vector<TStartupWindow> &WindowsAfterMainWindow();

// The program's start-up, in its fixed order: the application title "TAVROLIN", the program folder
// made the working folder with the files the program brings along put into it, the splash window
// and the splash loop until the splash agrees to close, the windows behind it made while it is up,
// the data module with the start-up selection bound to it, then the main window shown maximised
// (its first show opens the shared tables; data that cannot be opened is reported once and the main
// window stays up without it). The windows the splash had no time for and those after the main
// window are made one per pass of the message loop once the start-up selection (without data, the
// main window) takes input, so the user never waits for a hidden window; a command that needs one
// earlier makes it through its accessor. The competitions editor and summary and
// the matches-file check are left to the commands that first open them. The caller owns the main window and
// runs the message loop; the loop ends when the main window closes. The application object must exist.
std::unique_ptr<TFrmMain> StartTavrolin();

// The desktop's session ends. When userCanAnswer() grants the program leave to ask and no command
// is at work, it asks what leaving it asks: a window waiting for an answer closes as its user
// closes it, then every other window, the backup offer and the exit question; once answered so,
// it ends as a signal ends it (end), after the windows closed have returned. Otherwise it ends as a
// signal ends it, asking nothing. False when the user chose to keep the program running.
bool EndWithSession(TFrmMain &main, TProgramEnd &end, const std::function<bool()> &userCanAnswer);

// The whole run: start-up, message loop, end. Returns the loop's exit code.
int RunTavrolin();

} // namespace tav::app
