#pragma once

#include "platform/core/help_topic.h"

#include <QString>

namespace tav::app {

using ::HelpTopicFile;
using ::ShowHelpTopic;

// Copies the help pages that ship inside the program into the help folder, each only when it is
// missing there (the user may replace a page). False when a page could not be copied.
bool InstallHelpPages();

} // namespace tav::app
