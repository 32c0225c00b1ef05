#include "platform/ui/standard_icon.h"

#include <QApplication>
#include <QEvent>
#include <QIconEngine>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <tuple>

namespace {

using TStandardIconKey = std::tuple<const QStyle *, int, int>;

// The style's icon, asked for the first time a picture of it is wanted (drawn, sized, listed):
// the style decodes every picture file of the icon when it makes it, and most windows the program
// creates at start-up stay hidden. Copies of the icon share what was made.
class TStandardIconEngine : public QIconEngine
{
public:
    TStandardIconEngine(QStyle *style, QStyle::StandardPixmap picture, const QWidget *widget)
        : made_(std::make_shared<TMade>(TMade{style, picture, widget, {}, false}))
    {
    }

    QIconEngine *clone() const override { return new TStandardIconEngine(made_); }
    QString key() const override { return QStringLiteral("TStandardIconEngine"); }
    // Answered without making the icon, as buttons ask while their windows are laid out: a standard
    // picture is never empty, the style draws one of its own where no theme has it.
    bool isNull() override { return false; }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }

private:
    struct TMade
    {
        QPointer<QStyle> style;
        QStyle::StandardPixmap picture;
        QPointer<const QWidget> widget;
        QIcon icon;
        bool made;
    };

    explicit TStandardIconEngine(std::shared_ptr<TMade> made) : made_(std::move(made)) {}

    const QIcon &Icon()
    {
        TMade &made = *made_;
        if (!made.made) {
            const QStyle *style = made.style ? made.style.data() : QApplication::style();
            made.icon = style->standardIcon(made.picture, nullptr, made.widget);
            made.made = true;
        }
        return made.icon;
    }

    std::shared_ptr<TMade> made_;
};

// Gives its label the picture as the label is first shown, then goes.
class TIconOnShow : public QObject
{
public:
    TIconOnShow(QLabel &label, QIcon icon, QSize size)
        : QObject(&label), label_(label), icon_(std::move(icon)), size_(size)
    {
        label.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &label_ && event->type() == QEvent::Show) {
            label_.removeEventFilter(this);
            label_.setPixmap(icon_.pixmap(size_));
            deleteLater();
        }
        return false;
    }

private:
    QLabel &label_;
    QIcon icon_;
    QSize size_;
};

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
    return icons.emplace(key, QIcon(new TStandardIconEngine(style, picture, &widget))).first->second;
}

void ShowIconWhenShown(QLabel &label, const QIcon &icon, const QSize &size)
{
    new TIconOnShow(label, icon, size);
}
