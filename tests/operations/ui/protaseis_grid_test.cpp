/*
 * Checks that ScoreProtaseis compares each grid row's proposal with its result over a range of
 * rows, and reports the hits, returns and percentages in exactly one message.
 */
#include "operations/ui/protaseis_grid.h"
#include "platform/core/message_recorder.h"
#include "platform/ui/string_grid.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

using namespace tav::operations;

namespace {

TEST(ProtaseisGrid, ScoresTheRangeOfTheGridInOneMessage)
{
    TStringGrid grid;
    grid.SetColCount(16);
    grid.SetRowCount(4);
    // Row: proposal, result, odds for 1, X and 2.
    const QStringList rows[] = {
        {"1", "1", "1,80", "3,20", "4,00"},
        {"Χ", "Χ", "2,10", "3,00", "3,30"},
        {"2", "1", "2,50", "3,10", "2,50"},
    };
    // Rows 1 to 3 are filled and row 0 is left empty. The proposal goes to column 15, the result
    // to 10, and the odds for 1, X and 2 to columns 7, 8 and 9 from cells 2 to 4.
    for (int row = 1; row <= 3; ++row) {
        const QStringList &cells = rows[row - 1];
        grid.SetCell(15, row, cells[0]);
        grid.SetCell(10, row, cells[1]);
        for (int col = 7; col <= 9; ++col)
            grid.SetCell(col, row, cells[col - 5]);
    }
    MessageRecorder messages;
    // Rows 1 and 2 are hits, so 2 of 3, returning 1,80 + 3,00 = 4,80, which is 160% of 3 matches.
    // 7,30 adds the odds of all three proposals, 1,80 + 3,00 + 2,50.
    ScoreProtaseis(1, grid.RowCount() - 1, 15, 10, 7, 8, 9, grid);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().kind, MessageKind::Message);
    EXPECT_EQ(messages.Last().text,
              "Αγώνες :3  Επιτυχίες 2 από 3 Αποδοση :4,80  160,00%  \r Αθροισμα ΑΠ. : 7,30  "
              "Κόστος Παιχνιδιού : 9,41   Απόδοση : 14,60  Ποσοστό : 155,17 %");
}

} // namespace
