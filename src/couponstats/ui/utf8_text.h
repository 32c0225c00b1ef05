#pragma once

#include <QString>

namespace tav::couponstats {

// The windows keep their texts as UTF-8 literals; this makes one a string for a control or a message.
QString Utf8Text(const char *text);

} // namespace tav::couponstats
