// The children of the client area brought to the front again by their menu items: one that the
// user minimised comes back as it was before, with what it showed, not as a window opened anew.

#include "app/main_window_fixture.h"
#include "app/sel_opt_dlg.h"
#include "league_with_coupon.h"
#include "window_inspection.h"

#include "editors/ui/agvn_util_frm.h"
#include "editors/ui/diorg_show_form.h"
#include "editors/ui/diorganvsh_form.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <functional>

namespace {

struct TChildCase
{
    const char *item;
    std::function<QWidget *()> form;
    // Whether the main window shows it maximised.
    bool maximised;
    // A change the user makes that a new opening would undo.
    std::function<void(QWidget *)> change = {};
};

const TChildCase kChildCases[] = {
    {"N21", [] { return static_cast<QWidget *>(DiorgShowForm()); }, true,
     [](QWidget *form) {
         // Another season than the remembered one, which a new opening would choose again.
         QComboBox *seasons = static_cast<TDiorgShowForm *>(form)->PeriodCombo;
         ASSERT_EQ(seasons->count(), 2);
         seasons->setCurrentIndex(1 - seasons->currentIndex());
     }},
    {"N22", [] { return static_cast<QWidget *>(DiorganvshForm()); }, true},
    {"N38", [] { return static_cast<QWidget *>(AgvnUtilFrm()); }, false},
};

class ChildWindowsTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        SelOptDlg()->OKBtnClick();
        OpenSharedDatasets();
        WriteLeagueWithCoupon();
        Rows(TavrolinDM().TavrolinDb, QStringLiteral("INSERT INTO Periodos (Periodos) VALUES ('2005-06')"));
        // Only what the windows say from here on counts.
        messages.Clear();
    }
};

TEST_F(ChildWindowsTest, AMinimisedChildComesBackAsItWasWithWhatItShowed)
{
    for (const TChildCase &c : kChildCases) {
        SCOPED_TRACE(c.item);
        main->Item(c.item)->trigger();
        // Once settled: a window grows to show its grids as they fill.
        QCoreApplication::processEvents();
        QWidget *form = c.form();
        ASSERT_NE(form, nullptr);
        auto *frame = qobject_cast<QMdiSubWindow *>(form->parentWidget());
        ASSERT_NE(frame, nullptr);
        // What the user changed in the window since it opened stays, as everything it shows.
        if (c.change)
            c.change(form);
        const QStringList shown = ShownContents(*form);
        const QRect place = frame->geometry();

        frame->showMinimized();
        QCoreApplication::processEvents();
        ASSERT_TRUE(frame->isMinimized());
        main->Item(c.item)->trigger();
        QCoreApplication::processEvents();

        EXPECT_EQ(c.form(), form) << "the same window";
        EXPECT_EQ(main->ClientArea->subWindowList().size(), 1);
        EXPECT_FALSE(frame->isMinimized());
        EXPECT_EQ(frame->isMaximized(), c.maximised);
        EXPECT_TRUE(form->isVisible());
        // A maximised frame fills the client area again; another stands where it stood.
        if (!c.maximised) {
            EXPECT_EQ(frame->geometry(), place);
        }
        EXPECT_EQ(main->ClientArea->activeSubWindow(), frame);
        EXPECT_EQ(ShownContents(*form), shown);

        frame->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(c.form(), nullptr);
    }
    EXPECT_EQ(messages.Count(), 0) << messages.Texts().join('\n').toStdString();
}

} // namespace
