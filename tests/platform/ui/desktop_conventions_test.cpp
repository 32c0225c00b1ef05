/*
 * Checks conventions that the test main installs as the program does. Qt's own file dialog, edit
 * menu and standard buttons show Greek texts, and the window placement decides where dialogs open.
 * WindowPlacementTest shows a main window at a known geometry and registers it before each test,
 * then unregisters it after. WhileModal runs a check inside a dialog's modal loop and then rejects
 * the dialog so that exec returns.
 */
#include "platform/ui/application.h"
#include "platform/ui/window_placement.h"
#include "support/qstring_printer.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

// The test main installs the Qt translation and the window placement, as the program does.

namespace {

QStringList ButtonTexts(const QWidget &dialog)
{
    QStringList texts;
    // findChildren searches the whole tree, so buttons inside nested layouts count too.
    for (const QPushButton *button : dialog.findChildren<QPushButton *>())
        texts << button->text();
    return texts;
}

QStringList LabelTexts(const QWidget &dialog)
{
    QStringList texts;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

TEST(QtTranslationTest, FileDialogSpeaksGreek)
{
    QFileDialog dialog(nullptr, QString(), QDir::tempPath());
    // Qt's own widget dialog, whose buttons and labels are child widgets that findChildren can
    // reach.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.show();
    EXPECT_TRUE(ButtonTexts(dialog).contains(QString("Άκυρο")));
    EXPECT_TRUE(ButtonTexts(dialog).contains(QString("&Αποθήκευση")));
    EXPECT_TRUE(LabelTexts(dialog).contains(QString("Αναζήτηση σε:")));
    EXPECT_TRUE(LabelTexts(dialog).contains(QString("Αρχεία τύπου:")));
}

TEST(QtTranslationTest, EditBoxMenuAndStandardButtonsSpeakGreek)
{
    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList actions;
    for (const QAction *action : menu->actions())
        actions << action->text().section('\t', 0, 0);
    EXPECT_TRUE(actions.contains(QString("&Αναίρεση"))) << actions.join('|').toStdString();
    EXPECT_TRUE(actions.contains(QString("&Επικόλληση")));
    EXPECT_TRUE(actions.contains(QString("Επιλογή όλων")));

    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QString("Άκυρο"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Close)->text(), QString("Κλείσιμο"));
}

class WindowPlacementTest : public testing::Test
{
protected:
    void SetUp() override
    {
        main.setGeometry(QRect(60, 40, 500, 400));
        main.show();
        // Registered after it shows, so the placement has a visible main window to centre over.
        RegisterMainWindow(&main);
    }
    // Unregistering keeps later tests from being placed over a widget that no longer exists.
    void TearDown() override { RegisterMainWindow(nullptr); }

    // Shows the dialog modally and hands it to the check while the modal loop runs.
    template <typename Check> static void WhileModal(QDialog &dialog, Check check)
    {
        // Fires once exec's loop runs; with the dialog as context, the timer is dropped if the
        // dialog is gone first.
        QTimer::singleShot(0, &dialog, [&] {
            // Lets the queued raise of the placement run first.
            QCoreApplication::processEvents();
            check();
            // Reject ends exec; without it the modal loop would not return.
            dialog.reject();
        });
        dialog.exec();
    }

    QWidget main;
};

TEST_F(WindowPlacementTest, AMaximisedWindowTakesTheScreensAvailableArea)
{
    QDialog editor;
    // Maximised before its first show.
    editor.setWindowState(Qt::WindowMaximized);
    WhileModal(editor, [&] { EXPECT_EQ(editor.frameGeometry(), editor.screen()->availableGeometry()); });
}

TEST_F(WindowPlacementTest, AWindowToOpenMaximisedStaysAPlainWidgetUntilItFirstShows)
{
    QDialog editor;
    MaximiseWhenShown(editor);
    // No native window yet: nothing was asked of the window system.
    EXPECT_FALSE(editor.testAttribute(Qt::WA_WState_Created));
    EXPECT_EQ(editor.windowHandle(), nullptr);

    WhileModal(editor, [&] {
        EXPECT_TRUE(editor.isMaximized());
        EXPECT_EQ(editor.frameGeometry(), editor.screen()->availableGeometry());
        // The user restores it; shown again, it comes back as the user left it.
        editor.setWindowState(editor.windowState() & ~Qt::WindowMaximized);
    });
    WhileModal(editor, [&] { EXPECT_FALSE(editor.isMaximized()); });
}

TEST_F(WindowPlacementTest, AModalWindowWithoutParentOpensCentredOverTheMainWindowAndOnTop)
{
    QDialog dialog;
    dialog.resize(200, 100);
    WhileModal(dialog, [&] {
        // Centres match when the dialog's frame sits centred over the main window's frame.
        EXPECT_EQ(dialog.frameGeometry().center(), main.frameGeometry().center());
        EXPECT_EQ(QApplication::activeWindow(), &dialog);
    });

    // Shown again after the main window moved: centred over its new place.
    main.move(120, 90);
    WhileModal(dialog, [&] { EXPECT_EQ(dialog.frameGeometry().center(), main.frameGeometry().center()); });
}

TEST(WindowPlacementWithoutMainTest, AModalWindowBeforeTheMainWindowIsUpOpensMidScreen)
{
    QWidget hiddenMain;
    // Registered but never shown, so there is no visible main window, and the dialog is centred on
    // the screen's available area.
    RegisterMainWindow(&hiddenMain);
    QDialog dialog;
    dialog.resize(200, 100);
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_EQ(dialog.frameGeometry().center(), dialog.screen()->availableGeometry().center());
        dialog.reject();
    });
    dialog.exec();
    RegisterMainWindow(nullptr);
}

TEST_F(WindowPlacementTest, APlaceTheWindowChoseItselfStands)
{
    QDialog dialog;
    dialog.setGeometry(QRect(10, 20, 150, 80));
    // A geometry set before showing is kept, and the placement leaves it alone.
    WhileModal(dialog, [&] { EXPECT_EQ(dialog.geometry().topLeft(), QPoint(10, 20)); });
}

} // namespace
