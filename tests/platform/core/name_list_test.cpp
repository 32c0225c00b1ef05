// The entries of a check list that a list of names ticks.

#include "platform/core/name_list.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

TEST(NameList, TicksTheEntriesANameEqualsWithoutRegardToCaseInEntryOrder)
{
    const QStringList names = {"αγγλία", "Α' ΕΘΝΙΚΗ", "", "ΙΤΑΛΙΑ", "αγγλία"};
    const QStringList items = {"ΑΓΓΛΙΑ", "Ισπανία", "Α' ΕΘΝΙΚΗ", "Αγγλία", "ιταλία", "ΙΤΑΛΙΑ", ""};
    // Accents count, case does not; an empty line ticks an empty entry only.
    EXPECT_EQ(ListedRows(names, items), (QList<int>{2, 3, 5, 6}));
    EXPECT_TRUE(ListedRows({}, items).isEmpty());
}

// A list of a hundred thousand names against as many entries ticks in one pass.
TEST(NameList, ALongListTicksItsEntriesInOnePass)
{
    QStringList names;
    QStringList items;
    for (int n = 0; n < 100000; ++n) {
        names.append(QStringLiteral("διοργάνωση %1").arg(n));
        items.append(QStringLiteral("ΔΙΟΡΓΆΝΩΣΗ %1").arg(2 * n));
    }
    EXPECT_EQ(ListedRows(names, items).size(), 50000);
}
