#pragma once

// What a user does with the keyboard and the mouse in the program's windows, for the tests that
// drive the whole program as a user would.

#include "editors/ui/diorganvsh_form.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_lookup_combo.h"
#include "platform/ui/db_navigator.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include <gtest/gtest.h>

inline void Key(QWidget *target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
}

// Types the text into the edit key by key, as the keyboard delivers it.
inline void Type(QWidget *edit, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &press);
    }
}

// What a user does with the mouse in a lookup list: picks the item showing this text.
inline void Choose(TDBLookupComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    emit combo->activated(index);
}

// Triggers the command, does the user's work in the modal window it opens and closes that window
// as the user would; returns the window that was open.
inline QDialog *InModalWindow(QAction *command, const std::function<void()> &work)
{
    QDialog *opened = nullptr;
    QTimer::singleShot(0, [&opened, &work] {
        opened = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!opened)
            return;
        work();
        opened->reject();
    });
    command->trigger();
    return opened;
}

// Closes a child window of the client area as the user does, by its frame; that destroys it.
inline void CloseChild(QWidget *form)
{
    auto *frame = qobject_cast<QMdiSubWindow *>(form->parentWidget());
    ASSERT_NE(frame, nullptr);
    frame->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Clicks the grid's cell of the current row in the column and types the text key by key where the
// focus is (the first key opens the cell's editor), as a Greek keyboard delivers it: the key code
// is the letter's capital, the text the letter.
inline void TypeIntoCell(TDBGrid &grid, int column, const QString &text)
{
    // Keys go to the active window: a window just opened may not have been made active yet.
    grid.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(grid.window()));
    const QModelIndex cell = grid.model()->index(grid.Row(), column);
    grid.scrollTo(cell);
    const QRect rect = grid.visualRect(cell);
    ASSERT_TRUE(grid.viewport()->rect().contains(rect.center())) << "column " << column << " is shown";
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, rect.center());
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(c.toUpper().unicode()),
                            QString(c), Qt::NoModifier);
    ASSERT_TRUE(grid.EditorMode());
}

// Adds a name to an editor of one list of names (the countries, the seasons), opened by the
// command: Insert, the name into the first column, Post. Returns the window that was open.
template <typename Editor> QDialog *EnterName(QAction *command, Editor *(*editor)(), const QString &name)
{
    return InModalWindow(command, [editor, &name] {
        Editor *form = editor();
        form->DBNavigator1->Button(nbInsert)->click();
        form->DBGrid1->Model().SetCellText(0, name);
        form->DBNavigator1->Button(nbPost)->click();
    });
}

// Types a league into a new record of the competition editor: its category and season picked, the
// number of its clubs and of those that go down typed, and otherwise as every league of these
// tests: 3, 1 and 0 points, one club up, the file "greece", two rounds, one champion. The caller
// posts it.
inline void TypeLeague(TDiorganvshForm &form, const QString &category, const QString &season,
                       const QString &clubs, const QString &down)
{
    form.DBNavigator->Button(nbInsert)->click();
    Choose(form.DBLookupComboBox1, category);
    Choose(form.DBLookupComboBox2, season);
    Type(form.EditOmadesNo, clubs);
    Type(form.EditBauNikhs, "3");
    Type(form.EditBauIsop, "1");
    Type(form.EditBauHttas, "0");
    Type(form.DBEdit1, "1");
    Type(form.DBEdit2, down);
    Type(form.DBEdit3, "greece");
    Type(form.DBEdit4, "2");
    Type(form.DBEdit5, "1");
}
