#pragma once

// Starting a program as a user does on the desktop of the run (the X display the environment
// names, with its window manager) and timing it from its exec to the moment it writes its mark
// "usable <nanoseconds of the steady clock>": for the program, once its start-up selection takes
// input (TAVROLIN_STARTUP_MARK); for the minimal Qt program, once its main window does. A splash
// window of the program is clicked away as soon as it is mapped, as an impatient user would.

#include "busy_processors.h"

#include <QString>

#include <memory>
#include <optional>

// The milliseconds from exec to the mark, or why there is none (the program ended or did not
// mark within the time allowed; its error output is part of the reason).
struct TDesktopStart
{
    std::optional<double> milliseconds;
    // The processor time its threads had used by then: what the machine's load does not change.
    double processorMilliseconds = 0;
    QString failure;
};

class TDesktop
{
public:
    // The desktop of the environment's display; none without a display. A display that cannot be
    // reached ends the run: it was asked for.
    static std::unique_ptr<TDesktop> Open();
    ~TDesktop();
    TDesktop(const TDesktop &) = delete;
    TDesktop &operator=(const TDesktop &) = delete;

    // Starts the program (an absolute path) with the environment of this process on this display,
    // waits at most `seconds` for its mark, then kills it.
    TDesktopStart Start(const QString &program, int seconds);

private:
    struct Connection;
    explicit TDesktop(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> connection_;
};
