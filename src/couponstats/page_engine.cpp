/*
 * Keeps the special pages' engines in a function-local hash keyed by kind. An empty engine removes
 * its kind. A kind without an engine yields a shared empty function, which callers must test
 * before they call it.
 */
#include "couponstats/page_engine.h"

#include <QHash>

namespace tav::couponstats {

namespace {

QHash<int, TPageEngine> &SpecialEngines()
{
    static QHash<int, TPageEngine> engines;
    return engines;
}

} // namespace

void SetSpecialEngine(int kind, TPageEngine engine)
{
    if (engine)
        SpecialEngines().insert(kind, std::move(engine));
    else
        SpecialEngines().remove(kind);
}

const TPageEngine &SpecialEngine(int kind)
{
    static const TPageEngine none;
    const auto found = SpecialEngines().constFind(kind);
    return found == SpecialEngines().constEnd() ? none : *found;
}

} // namespace tav::couponstats
