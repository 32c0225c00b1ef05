#pragma once

#include <QString>

namespace tav::editors {

// A window's text from its UTF-8 constant at the top of the window's file.
QString Utf8Text(const char *utf8);

} // namespace tav::editors
