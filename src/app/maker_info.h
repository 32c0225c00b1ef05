#pragma once

#include "platform/core/help_topic.h"

namespace tav::app {

// The maker's page, addresses and names, shown by the splash window and the about boxes and opened
// by the main window's home page commands.

// The maker's page: the contents of the help pages the program installs, so that it opens wherever
// the program runs, with or without a network.
inline constexpr THelpContext MakerPage = THelpContext::Contents;
// How the link lines of the splash window and the about boxes name that page.
inline constexpr const char *MakerPageCaption = "Αρχική Σελίδα Tavrolin";
// The mail address the about boxes offer.
inline constexpr const char *MakerMailAddress = "info@tavrolin.example";
// The maker's name and rights line.
inline constexpr const char *MakerName = "Tavrolin Software";
inline constexpr const char *MakerRights = "Όλα τα δικαιώματα διατηρούνται.";

} // namespace tav::app
