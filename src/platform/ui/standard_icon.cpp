#include "platform/ui/standard_icon.h"

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <map>
#include <tuple>

namespace {

using TStandardIconKey = std::tuple<const QStyle *, int, int>;

std::map<TStandardIconKey, QIcon> &StandardIconCache()
{
    static std::map<TStandardIconKey, QIcon> icons;
    return icons;
}

// A style that goes takes its icons with it, so that a new style at the same address makes its own.
void ForgetStyleIcons(const QObject *style)
{
    std::map<TStandardIconKey, QIcon> &icons = StandardIconCache();
    for (auto it = icons.begin(); it != icons.end();)
        it = std::get<0>(it->first) == style ? icons.erase(it) : std::next(it);
}

} // namespace

QIcon StandardIcon(const QWidget &widget, QStyle::StandardPixmap picture)
{
    QStyle *style = widget.style();
    const TStandardIconKey key{style, int(picture), int(widget.layoutDirection())};
    std::map<TStandardIconKey, QIcon> &icons = StandardIconCache();
    if (const auto found = icons.find(key); found != icons.end())
        return found->second;
    const bool styleKnown = std::any_of(
        icons.begin(), icons.end(), [style](const auto &icon) { return std::get<0>(icon.first) == style; });
    if (!styleKnown)
        QObject::connect(style, &QObject::destroyed, QCoreApplication::instance(),
                         [style] { ForgetStyleIcons(style); });
    return icons.emplace(key, style->standardIcon(picture, nullptr, &widget)).first->second;
}
