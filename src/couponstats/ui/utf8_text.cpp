/*
 * Converts a UTF-8 C string to a QString for controls and messages.
 */
#include "couponstats/ui/utf8_text.h"

namespace tav::couponstats {

QString Utf8Text(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace tav::couponstats
