#include "app/main_window_fixture.h"
#include "app/sel_opt_dlg.h"
#include "editors/ui/diorg_show_form.h"

#include <QIcon>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace {

QImage IconImage(const QIcon &icon)
{
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The program's picture is the icon of its windows: the main window, the start-up selection and a
// child window opened from the menu, whose frame would otherwise draw the toolkit's logo.
TEST_F(MainWindowTest, EveryWindowShowsTheProgramsPicture)
{
    const QImage picture = IconImage(QIcon(":/MYBITMAP.png"));
    ASSERT_FALSE(picture.isNull());
    QTest::mouseClick(SelOptDlg()->OKBtn, Qt::LeftButton);
    main->Item("N21")->trigger();
    ASSERT_NE(DiorgShowForm(), nullptr);
    auto *frame = qobject_cast<QMdiSubWindow *>(DiorgShowForm()->parentWidget());
    ASSERT_NE(frame, nullptr);
    const std::pair<const char *, QWidget *> windows[] = {
        {"main", main.get()}, {"start-up selection", SelOptDlg()}, {"child frame", frame}};
    for (const auto &window : windows) {
        SCOPED_TRACE(window.first);
        EXPECT_EQ(IconImage(window.second->windowIcon()), picture);
    }
}

// A native window sends its icon to the window system in every size the icon offers: the
// program's picture is offered in the sizes of an icon, not in its own much larger one.
TEST_F(MainWindowTest, TheProgramsIconOffersTheSizesOfAnIconOnly)
{
    const QList<QSize> sizes = main->windowIcon().availableSizes();
    ASSERT_FALSE(sizes.isEmpty());
    for (const QSize &size : sizes) {
        EXPECT_LE(size.width(), 64);
        EXPECT_LE(size.height(), 64);
    }
}

} // namespace
