/*
 * Tests whether text is only blanks, which the pages read as empty.
 */
#include "couponstats/page_cells.h"

namespace tav::couponstats {

bool IsBlankText(const QString &text)
{
    return text.trimmed().isEmpty();
}

} // namespace tav::couponstats
