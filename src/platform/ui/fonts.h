#pragma once

#include <thread>

// The windows and printouts name their fonts by the Windows names of the design ("Arial",
// "MS Sans Serif", "Courier New", ...). Each name is mapped to an installed family with the same
// letter widths (the set-up installs them), so that text measures and looks the same on every
// machine, whatever the machine's own font configuration would pick.
// Called once at start-up, after the application object exists; fonts made from then on use it.
void InstallFontSubstitutes();

// Loads the system's font configuration (its rules and the caches of every installed font) on a
// thread of its own while the application object is made. The first text the program lays out
// needs it, and it takes several milliseconds that the program's start-up would otherwise wait
// for. The thread is waited for when the object goes; where none can be started, the first text
// loads the configuration as before.
class TFontConfigurationLoading
{
public:
    TFontConfigurationLoading();
    ~TFontConfigurationLoading();
    TFontConfigurationLoading(const TFontConfigurationLoading &) = delete;
    TFontConfigurationLoading &operator=(const TFontConfigurationLoading &) = delete;

private:
    std::thread loading_;
};
