/*
 * Checks TLazyFileDialog, which makes its QFileDialog only on first use, as a child of the given
 * window. It runs the set-up callback once on the made dialog and hands back that same dialog on
 * every later use.
 */
#include "platform/ui/lazy_file_dialog.h"

#include <QFileDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// findChildren searches recursively, so this counts every file dialog under the window.
int FileDialogsUnder(const QWidget &window)
{
    return int(window.findChildren<QFileDialog *>().size());
}

TEST(LazyFileDialog, IsMadeOnFirstUseWithItsSetUpAndThenKept)
{
    QWidget window;
    int setUps = 0;
    TLazyFileDialog dialog(&window, [&setUps](QFileDialog &made) {
        ++setUps;
        made.setAcceptMode(QFileDialog::AcceptSave);
        made.setNameFilter(QStringLiteral("Αρχεία Κειμένου (*.txt)"));
        made.setDefaultSuffix(QStringLiteral("txt"));
    });
    // Constructing the wrapper makes no dialog yet.
    EXPECT_FALSE(dialog.Made());
    EXPECT_EQ(FileDialogsUnder(window), 0);

    // The first use through -> makes the dialog and applies the set-up.
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_TRUE(dialog.Made());
    EXPECT_EQ(FileDialogsUnder(window), 1);
    EXPECT_EQ(dialog->parentWidget(), &window);
    EXPECT_EQ(dialog->nameFilters(), QStringList{"Αρχεία Κειμένου (*.txt)"});
    EXPECT_EQ(dialog->defaultSuffix(), "txt");

    // What one use left (the folder) is there for the next; the set-up runs once.
    dialog->setDirectory(QDir::tempPath());
    // Conversion to a pointer, dereference and Dialog() all give the same object.
    QFileDialog *first = dialog;
    EXPECT_EQ(&*dialog, first);
    EXPECT_EQ(dialog.Dialog(), first);
    EXPECT_EQ(QDir(dialog->directory()), QDir(QDir::tempPath()));
    EXPECT_EQ(setUps, 1);
    EXPECT_EQ(FileDialogsUnder(window), 1);
}

TEST(LazyFileDialog, AnswersThroughItsOwnModalLoopAndGoesWithItsWindow)
{
    auto window = std::make_unique<QWidget>();
    TLazyFileDialog dialog(window.get(), [](QFileDialog &made) {
        made.setOption(QFileDialog::DontUseNativeDialog);
        made.setFileMode(QFileDialog::AnyFile);
    });
    const QString chosen = QDir::temp().filePath(QStringLiteral("chosen.txt"));
    QTimer::singleShot(0, window.get(), [&dialog, chosen] {
        dialog->selectFile(chosen);
        // The timer fires once exec's modal loop is running; accepting ends that loop with
        // Accepted.
        static_cast<QDialog *>(dialog)->accept();
    });
    // The dialog is made by its first use, the modal run; the answer comes back through it.
    ASSERT_EQ(dialog->exec(), QDialog::Accepted);
    EXPECT_EQ(dialog->selectedFiles(), QStringList{chosen});

    const QPointer<QFileDialog> made = dialog.Dialog();
    // The dialog is the window's child, so deleting the window deletes it and clears the QPointer.
    window.reset();
    EXPECT_TRUE(made.isNull());
}

} // namespace
