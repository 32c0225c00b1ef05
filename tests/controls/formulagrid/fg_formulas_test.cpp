/*
 * Tests the formula grid TfgStringGrid and its expression parser TfgMathParser. Formula cells
 * start with '=' and are evaluated by Recalculate; a reference names column and row in either
 * order, as r1c1 or c1r1. Each parse error is shown once as "Error in: " plus the formula,
 * captured by MessageRecorder. The parser is driven by setting ParseString, calling Evaluate and
 * reading ResultValue, HasError, ErrorCode and ErrorPosition, with OnParseError receiving the code
 * and OnGetVar resolving names. The last test opens the formula editor with F3 and builds a
 * formula by clicking cells and operators.
 */
#include "controls/formulagrid/fg_math_parser.h"
#include "controls/formulagrid/fg_string_grid.h"
#include "controls/formulagrid/fg_string_grid_formule_form.h"
#include "platform/core/message_recorder.h"
#include "support/qstring_printer.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FormulaTest : public testing::Test
{
protected:
    FormulaTest()
    {
        // Seven columns and five rows; the resize gives the cells a visible area for the grab and
        // click tests.
        grid.SetColCount(7);
        grid.SetRowCount(5);
        grid.resize(600, 300);
    }

    // Captures the messages the grid would show so that tests can count and read them.
    MessageRecorder messages;
    TfgStringGrid grid;
};

// Every formula goes into cell (1, 1) alone and is recalculated; an error shows its message and
// leaves 0.
TEST_F(FormulaTest, TheLanguageThroughRecalculation)
{
    // As the cases expect, ^ groups from the right (2^3^2 is 2^9 = 512) and MOD shares the level
    // of * (7 MOD 3*2 is 1*2 = 2). ROUND sends halves to even (2.5 gives 2, 3.5 gives 4). "=1/0"
    // and "=LN(0)" give 0 with no message, while a malformed formula gives one message.
    const struct
    {
        const char *formula;
        double value;
        bool error;
    } cases[] = {
        {"=2^3^2", 512, false},    {"=7 MOD 3*2", 2, false},
        {"=2*3 MOD 4", 0, true},   {"=-2^2", 0, false},
        {"=2^-1", 0.5, false},     {"=--2", 0, true},
        {"=.5+1", 1.5, false},     {"=1.2.3", 0, true},
        {"=1/0", 0, false},        {"=ROUND(2.5)", 2, false},
        {"=round(3.5)", 4, false}, {"=TRUNC(-2.7)", -2, false},
        {"=rate", 0, true},        {"=1+2*3-4/2", 5, false},
        {"=10-4-3", 3, false},     {"=SQRT(16)+SQR(3)", 13, false},
        {"=LN(0)", 0, false},      {"=2*pi", 2 * 3.14159265358979, false},
        {"=MODE(7)", 0, true},     {"=(1+2)*(3", 0, true},
        {"=ABS 3", 0, true},       {"=1E2+1", 101, false},
        {"=r99c1", 0, true},
    };
    for (const auto &c : cases) {
        // Clearing and recalculating first drops the previous case's value, so an error case is
        // seen to leave 0 rather than a stale number.
        grid.SetCell(1, 1, QString());
        grid.Recalculate();
        // Messages are cleared after the empty recalculation so that only the case's own formula
        // is counted.
        messages.Clear();
        grid.SetCell(1, 1, QString::fromLatin1(c.formula));
        grid.Recalculate();
        EXPECT_NEAR(double(grid.CellValue(1, 1)), c.value, 1e-9) << c.formula;
        EXPECT_EQ(messages.Count(), c.error ? 1 : 0) << c.formula;
        if (c.error && messages.Count() == 1) {
            // The message quotes the formula without its leading '='.
            EXPECT_EQ(messages.Last().text, "Error in: " + QString::fromLatin1(c.formula).mid(1));
        }
    }
}

TEST(FgMathParser, ErrorCodesAndPositions)
{
    const struct
    {
        // Only the code and position values in the table are checked; a position of 0 leaves
        // ErrorPosition unchecked, and code 0 means no error.
        QString expression;
        int code;
        int position;
    } cases[] = {
        {"1.2.3", 7, 1},
        {QString(15, u'(') + "1" + QString(15, u')'), 1, 0},
        {"2*3 MOD 4", 4, 5},
        {"--2", 3, 2},
        {"SIN 1", 5, 5},
        {"(1 2)", 6, 4},
        {"1+", 3, 3},
        {"3 MOD 2", 0, 0},
        {QString(81, u'1'), 7, 1},
    };
    for (const auto &c : cases) {
        // A fresh parser for each case keeps one case's error state from carrying into the next.
        TfgMathParser parser;
        int raised = 0;
        parser.OnParseError = [&raised](int code) { raised = code; };
        parser.ParseString = c.expression;
        parser.Evaluate();
        EXPECT_EQ(parser.ErrorCode, c.code) << c.expression.toStdString();
        EXPECT_EQ(raised, c.code) << c.expression.toStdString();
        EXPECT_EQ(parser.HasError, c.code != 0) << c.expression.toStdString();
        if (c.position > 0) {
            EXPECT_EQ(parser.ErrorPosition, c.position) << c.expression.toStdString();
        }
    }
}

TEST(FgMathParser, NamesComeFromTheHandlerAndMathFailuresAreQuiet)
{
    TfgMathParser parser;
    int raised = 0;
    parser.OnParseError = [&raised](int code) { raised = code; };
    // Only "Rate_2" is found, with the value 4, so the expression is 4*2 + 14 MOD 4 = 8 + 2 = 10.
    parser.OnGetVar = [](const QString &name, long double &value, bool &found) {
        found = name == "Rate_2";
        value = 4;
    };
    parser.ParseString = "Rate_2 * 2 + 14 MOD 4";
    parser.Evaluate();
    EXPECT_FALSE(parser.HasError);
    EXPECT_EQ(double(parser.ResultValue), 10);
    // A math failure sets HasError but leaves ErrorCode 0, calls no OnParseError and yields 0.
    parser.ParseString = "LN(-1) + 1";
    parser.Evaluate();
    EXPECT_TRUE(parser.HasError);
    EXPECT_EQ(parser.ErrorCode, 0);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(double(parser.ResultValue), 0);
}

// A remainder is taken of 64-bit integers: an operand that none holds is a math failure (0, no
// message), never a wrapped number or a trap; a remainder by -1 is 0 even of the lowest integer.
TEST(FgMathParser, ModuloOfOperandsBeyondSixtyFourBitsIsAMathFailure)
{
    // 1e19 is above the largest 64-bit integer (9223372036854775807), so any MOD with it fails
    // quietly. The lowest integer MOD -1 is 0, and the remainder keeps the dividend's sign, so -7
    // MOD 3 is -1 and the lowest integer MOD 10 is -8.
    const struct
    {
        const char *expression;
        bool failed;
        double value;
    } cases[] = {
        {"1e19 MOD -1", true, 0},
        {"15e1110 MOD -1", true, 0},
        {"1e19 MOD 7", true, 0},
        {"1e19 MOD 3", true, 0},
        {"-1e19 MOD 3", true, 0},
        {"7 MOD 1e19", true, 0},
        {"9223372036854775808 MOD 5", true, 0},
        {"-9223372036854775808 MOD -1", false, 0},
        {"-9223372036854775808 MOD 10", false, -8},
        {"9223372036854775807 MOD 10", false, 7},
        {"7 MOD -1", false, 0},
        {"-7 MOD 3", false, -1},
        {"7 MOD 0.4", true, 0},
    };
    for (const auto &c : cases) {
        TfgMathParser parser;
        int raised = 0;
        parser.OnParseError = [&raised](int code) { raised = code; };
        parser.ParseString = QString::fromLatin1(c.expression);
        parser.Evaluate();
        EXPECT_EQ(parser.HasError, c.failed) << c.expression;
        EXPECT_EQ(parser.ErrorCode, 0) << c.expression;
        EXPECT_EQ(raised, 0) << c.expression;
        EXPECT_EQ(double(parser.ResultValue), c.value) << c.expression;
    }
}

TEST_F(FormulaTest, ACellBeyondSixtyFourBitsModMinusOneGivesZeroWithoutEndingTheProgram)
{
    // The comma is the decimal separator, and -9.3e18 lies below the lowest 64-bit integer, so
    // both MOD cells that read it fail quietly to 0.
    grid.SetCell(1, 1, "-9,3e18");
    grid.SetCell(2, 1, "=r1c1 MOD -1");
    grid.SetCell(3, 1, "=1e19 MOD -1");
    grid.SetCell(4, 1, "=r1c1 MOD 7");
    grid.Recalculate();
    EXPECT_EQ(messages.Count(), 0);
    ASSERT_EQ(double(grid.CellValue(1, 1)), -9.3e18);
    for (int col = 2; col <= 4; ++col)
        EXPECT_EQ(double(grid.CellValue(col, 1)), 0) << col;
}

TEST_F(FormulaTest, ReferencesAggregatesAndTheOrderOfEvaluation)
{
    grid.SetCell(1, 1, "1");
    grid.SetCell(2, 1, "2,5");
    grid.SetCell(3, 1, "=r1c1*2");
    grid.SetCell(4, 1, "=sumrow");
    // sumrow adds the cells to its left: 1 + 2.5 + 2 = 5.5. The -4 in column 6 is not counted.
    grid.SetCell(5, 1, "=c1r1 + r1c1");
    grid.SetCell(1, 2, "=c1r3"); // reads the formula below it as it was
    grid.SetCell(1, 3, "=7");
    grid.SetCell(2, 2, "-3");
    grid.SetCell(2, 3, "-1");
    grid.SetCell(6, 1, "-4");
    grid.SetCell(6, 2, "-3");
    grid.SetCell(6, 3, "-1");
    // maxcol and the other column aggregates look at the cells above them, and an empty cell
    // counts as 0. Column 4 averages 5.5 with two empty cells to 5.5/3, and the minimum of column
    // 3 is 0.
    grid.SetCell(6, 4, "=maxcol");
    grid.SetCell(3, 4, "=mincol");
    grid.SetCell(4, 4, "=avgcol");
    grid.Recalculate();
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_EQ(double(grid.CellValue(3, 1)), 2);
    EXPECT_EQ(double(grid.CellValue(4, 1)), 5.5);
    EXPECT_EQ(double(grid.CellValue(5, 1)), 2);
    EXPECT_EQ(double(grid.CellValue(1, 2)), 0);
    // Cells are evaluated row by row, so "=c1r3" read row 3 before its value was set. Only this
    // second pass gives 7.
    grid.Recalculate();
    EXPECT_EQ(double(grid.CellValue(1, 2)), 7);
    EXPECT_EQ(double(grid.CellValue(6, 4)), -1); // starts from the first value, not from 0
    EXPECT_EQ(double(grid.CellValue(3, 4)), 0);
    EXPECT_EQ(double(grid.CellValue(4, 4)), 5.5 / 3);
}

TEST_F(FormulaTest, AnErrorStopsWithTheCursorOnItsCellAndLaterCellsUnchanged)
{
    grid.SetCell(1, 1, "=1");
    grid.SetCell(2, 2, "=5");
    grid.Recalculate();
    grid.SetCell(1, 1, "=2");
    grid.SetCell(3, 1, "=1+");
    grid.SetCell(2, 2, "=6");
    // Evaluation stops at the error in (3,1): (1,1) before it is already 2, while (2,2) in a later
    // row keeps the 5 from the first pass.
    grid.Recalculate();
    EXPECT_EQ(messages.Texts(), QStringList{"Error in: 1+"});
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(double(grid.CellValue(1, 1)), 2);
    EXPECT_EQ(double(grid.CellValue(2, 2)), 5);
}

TEST_F(FormulaTest, ShownValuesPaintInRed)
{
    grid.SetCell(2, 1, "=1+2");
    grid.SetShowValues(true);
    bool isNumber = true;
    // Shown values are formatted with two decimals and a comma. isNumber stays false until right
    // alignment of numbers is turned on.
    EXPECT_EQ(grid.DisplayText(2, 1, isNumber), "3,00");
    EXPECT_FALSE(isNumber);
    const QImage picture = grid.viewport()->grab().toImage();
    const QRect cell = grid.CellRect(2, 1).ToQRect();
    int red = 0;
    // Counts strongly red pixels inside the cell's rectangle; any at all shows that the value was
    // painted in red.
    for (int x = cell.left(); x < cell.right(); ++x)
        for (int y = cell.top(); y < cell.bottom(); ++y)
            if (picture.pixelColor(x, y).red() > 200 && picture.pixelColor(x, y).green() < 80)
                ++red;
    EXPECT_GT(red, 0);
    grid.SetNumbersalRight(true);
    grid.DisplayText(2, 1, isNumber);
    EXPECT_TRUE(isNumber);
}

TEST_F(FormulaTest, TheEditorTakesClickedCellsAndApplies)
{
    grid.SetCell(1, 2, "4");
    grid.show();
    // F3 on the focused cell opens the formula editor and puts the grid in formula mode.
    ASSERT_TRUE(grid.FocusCell(2, 1));
    QTest::keyClick(&grid, Qt::Key_F3);
    ASSERT_TRUE(FgStringGridFormuleFMade());
    TfgStringGridFormuleF *editor = FgStringGridFormuleF();
    EXPECT_TRUE(grid.FormuleMode);
    EXPECT_TRUE(editor->isVisible());
    editor->formule->setPlainText("=");
    editor->formule->moveCursor(QTextCursor::End);
    // In formula mode a click on cell (3,2) inserts its reference at the editor's cursor instead
    // of moving the grid's focus.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(3, 2).ToQRect().center());
    EXPECT_EQ(editor->formule->toPlainText(), "=c3r2");
    const QList<QListWidgetItem *> plus = editor->ops->findItems(" *", Qt::MatchExactly);
    ASSERT_EQ(plus.size(), 1);
    editor->ops->setCurrentItem(plus[0]);
    editor->opsClick();
    editor->formule->insertPlainText("2+c1r2");
    // The operator list offers MOD but not MODE, which the parser rejects.
    EXPECT_TRUE(editor->ops->findItems("MOD", Qt::MatchExactly).size() == 1);
    EXPECT_TRUE(editor->ops->findItems("MODE(", Qt::MatchExactly).isEmpty());
    // Set before applying so that the result is 5*2 + 4 = 14.
    grid.SetCell(3, 2, "5");
    // Apply writes the text into (2,1), leaves formula mode and evaluates it.
    QTest::mouseClick(editor->btnapply, Qt::LeftButton);
    EXPECT_FALSE(grid.FormuleMode);
    EXPECT_EQ(grid.Cells(2, 1), "=c3r2*2+c1r2");
    EXPECT_EQ(double(grid.CellValue(2, 1)), 14);
}

} // namespace
