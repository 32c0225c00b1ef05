/*
 * Tests TDateEdit through key clicks sent by QTest. A complete date typed over the shown one is
 * taken at once. An unfinished or impossible text leaves the date as it was until the typing ends:
 * then it is either read or refused with a message that the MessageRecorder catches. Each test
 * starts from the fixed date Shown, with the picker focused in an active window. Table-driven
 * tests set Shown again before every case, so one case cannot change the next.
 */
#include "platform/core/message_recorder.h"
#include "platform/ui/date_edit.h"
#include "support/qstring_printer.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The picker shows this date as 11/12/2026, in the dd/MM/yyyy form the tests compare against.
const QDate Shown(2026, 12, 11);

// A picker on a date, with the keyboard focus, as the user finds it.
class DateEditTest : public testing::Test
{
protected:
    void SetUp() override
    {
        edit.setDate(Shown);
        edit.show();
        edit.activateWindow();
        edit.setFocus();
        // Lets the show, the activation and the focus take effect before any key is sent, since
        // key clicks go to the focused widget.
        QApplication::processEvents();
    }

    void Type(const QString &keys) { QTest::keyClicks(&edit, keys); }

    // Members are destroyed in reverse order, so the recorder outlives the picker and catches
    // anything it reports to the end.
    MessageRecorder messages;
    TDateEdit edit;
};

TEST_F(DateEditTest, ADateTypedOverTheShownOneIsTaken)
{
    const struct
    {
        const char *before;
        const char *keys;
        QDate date;
    } cases[] = {
        {"nothing", "01/08/2025", {2025, 8, 1}}, {"select all", "01/08/2025", {2025, 8, 1}},
        {"home", "1/8/2025", {2025, 8, 1}},      {"end", "29/02/2024", {2024, 2, 29}},
        {"nothing", "01082024", {2024, 8, 1}},   {"select all", "29022024", {2024, 2, 29}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.before);
        edit.setDate(Shown);
        // The key pressed before typing sets the cursor or selection; every case expects the same
        // date whatever the start.
        if (QString(c.before) == "select all")
            QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        else if (QString(c.before) == "home")
            QTest::keyClick(&edit, Qt::Key_Home);
        else if (QString(c.before) == "end")
            QTest::keyClick(&edit, Qt::Key_End);
        // Made after setDate and the positioning keys, so it counts only the changes the typing
        // makes: one per complete date.
        QSignalSpy changed(&edit, &QDateEdit::dateChanged);
        Type(c.keys);
        EXPECT_EQ(edit.date(), c.date);
        EXPECT_EQ(edit.text(), c.date.toString("dd/MM/yyyy"));
        EXPECT_EQ(changed.count(), 1);
        // Leaving with Tab must keep the date already taken, not read the text again into
        // something else.
        QTest::keyClick(&edit, Qt::Key_Tab);
        EXPECT_EQ(edit.date(), c.date);
    }
}

TEST_F(DateEditTest, AnUnfinishedOrImpossibleDateLeavesTheShownOne)
{
    // "01/08" has no year, "31/02/2025" names a day February lacks, and "1/13/2025" a thirteenth
    // month.
    for (const char *keys : {"01/08", "31/02/2025", "1/13/2025"}) {
        SCOPED_TRACE(keys);
        edit.setDate(Shown);
        Type(keys);
        EXPECT_EQ(edit.date(), Shown);
        // Escape drops the typed text, and the shown date comes back in full.
        QTest::keyClick(&edit, Qt::Key_Escape);
        EXPECT_EQ(edit.text(), "11/12/2026");
    }
}

// Left unfinished or impossible, a typed text is refused when the user leaves the picker (Tab) or
// presses Enter, in the words of the program's other date conversions; a date the program reads (a
// two-digit year) is taken then.
TEST_F(DateEditTest, ATextLeftTypedIsReadOrRefusedWhenTheTypingEnds)
{
    // Backtab, Tab, Return and Enter each end the typing; "1/8/25" checks that a two-digit year is
    // read as 2025 only then.
    const struct
    {
        const char *keys;
        Qt::Key end;
        QDate date;
        const char *message;
    } cases[] = {
        {"0108", Qt::Key_Backtab, Shown, "'0108' δεν είναι έγκυρη ημερομηνία"},
        {"32082024", Qt::Key_Tab, Shown, "'32082024' δεν είναι έγκυρη ημερομηνία"},
        {"31/02/2025", Qt::Key_Return, Shown, "'31/02/2025' δεν είναι έγκυρη ημερομηνία"},
        {"1/8/25", Qt::Key_Tab, {2025, 8, 1}, nullptr},
        {"1/8/25", Qt::Key_Enter, {2025, 8, 1}, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        messages.Clear();
        edit.setDate(Shown);
        edit.setFocus();
        Type(c.keys);
        // Nothing may be taken while typing, so whatever follows comes from the ending key alone.
        ASSERT_EQ(edit.date(), Shown) << "taken while typed";
        QTest::keyClick(&edit, c.end);
        EXPECT_EQ(edit.date(), c.date);
        EXPECT_EQ(edit.text(), c.date.toString("dd/MM/yyyy"));
        // A null message means that no message at all is expected.
        EXPECT_EQ(messages.Texts(), c.message ? QStringList{QString(c.message)} : QStringList());
    }
    // The focus leaving by a click elsewhere ends the typing as well.
    messages.Clear();
    edit.setDate(Shown);
    Type("0108");
    // Taking the focus away ends the typing as Tab does: the same refusal, and the shown date
    // back.
    edit.clearFocus();
    EXPECT_EQ(messages.Texts(), QStringList{"'0108' δεν είναι έγκυρη ημερομηνία"});
    EXPECT_EQ(edit.text(), "11/12/2026");
}

TEST_F(DateEditTest, BackspaceCorrectsTheTypedTextAndTheArrowsStillStep)
{
    Type("01/08/203");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    // Backspace takes away one typed character; "01/08/20" is still not taken, since a two-digit
    // year is read only when the typing ends.
    EXPECT_EQ(edit.text(), "01/08/20");
    EXPECT_EQ(edit.date(), Shown);
    Type("25");
    // Typing "25" completes the four-digit year 2025, so the date is taken at once.
    EXPECT_EQ(edit.date(), QDate(2025, 8, 1));

    edit.setDate(Shown);
    QTest::keyClick(&edit, Qt::Key_Home);
    // Home puts the cursor on the day part, so Up steps the day by one.
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.date(), Shown.addDays(1));
}

} // namespace
