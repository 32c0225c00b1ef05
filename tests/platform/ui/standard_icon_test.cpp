#include "platform/ui/standard_icon.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyleFactory>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(StandardIcon, IsTheStylesIconMadeOncePerStyle)
{
    QWidget first;
    QWidget second;
    const QIcon open = StandardIcon(first, QStyle::SP_DialogOpenButton);
    ASSERT_FALSE(open.isNull());
    EXPECT_EQ(open.availableSizes(),
              first.style()->standardIcon(QStyle::SP_DialogOpenButton).availableSizes());
    // Another window of the same style is given the same icon, not one decoded anew.
    EXPECT_EQ(StandardIcon(second, QStyle::SP_DialogOpenButton).cacheKey(), open.cacheKey());
    EXPECT_NE(StandardIcon(second, QStyle::SP_DialogCloseButton).cacheKey(), open.cacheKey());

    // A window of a style of its own has that style's icon, and a style made again after the
    // first went makes its icons again.
    std::unique_ptr<QStyle> own(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_NE(own, nullptr);
    QWidget styled;
    styled.setStyle(own.get());
    const qint64 ownKey = StandardIcon(styled, QStyle::SP_DialogOpenButton).cacheKey();
    EXPECT_NE(ownKey, open.cacheKey());
    EXPECT_EQ(StandardIcon(styled, QStyle::SP_DialogOpenButton).cacheKey(), ownKey);
    styled.setStyle(nullptr);
    own.reset();
    std::unique_ptr<QStyle> again(QStyleFactory::create(QStringLiteral("Fusion")));
    styled.setStyle(again.get());
    EXPECT_NE(StandardIcon(styled, QStyle::SP_DialogOpenButton).cacheKey(), ownKey);
    styled.setStyle(nullptr);
}

// The icon is made when a picture of it is first wanted; drawn or asked for at a size, it shows the
// style's own picture.
TEST(StandardIcon, DrawsTheStylesPicture)
{
    QWidget window;
    for (const QStyle::StandardPixmap picture : {QStyle::SP_DirOpenIcon, QStyle::SP_MessageBoxInformation}) {
        const QIcon own = window.style()->standardIcon(picture);
        const QIcon icon = StandardIcon(window, picture);
        EXPECT_EQ(icon.actualSize(QSize(32, 32)), own.actualSize(QSize(32, 32)));
        EXPECT_EQ(icon.pixmap(32, 32).toImage(), own.pixmap(32, 32).toImage());
        const auto drawn = [](const QIcon &drawnIcon) {
            QImage picture(32, 32, QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            drawnIcon.paint(&painter, picture.rect());
            return picture;
        };
        EXPECT_EQ(drawn(icon), drawn(own));
    }
}

TEST(StandardIcon, ALabelGetsItsPictureWhenItsWindowFirstShows)
{
    QWidget window;
    auto *label = new QLabel(&window);
    const QIcon icon = StandardIcon(window, QStyle::SP_MessageBoxInformation);
    ShowIconWhenShown(*label, icon, QSize(32, 32));
    EXPECT_TRUE(label->pixmap().isNull()) << "no picture is made for a window never shown";

    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(label->pixmap().toImage(), icon.pixmap(QSize(32, 32)).toImage());
}

} // namespace
