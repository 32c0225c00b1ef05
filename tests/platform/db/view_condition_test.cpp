/*
 * Keeps one TTable open on Agvnes through a list of changes to its index, range, filter,
 * expression condition and master source, and after each change compares its Ghpedoyxos column
 * with what SQLite returns for an equivalent WHERE and ORDER BY. The steps run in array order and
 * build on one another, so each expected condition carries whatever earlier steps left in force.
 * Between changes a second table on the same definition is opened with another index and range, so
 * the kept table's results are checked while other reads of Agvnes happen. Each expected list must
 * be non-empty, so a view that wrongly selects nothing cannot pass.
 */
#include "db_fixture.h"

#include "platform/db/data_source.h"
#include "platform/db/sqlite_statement.h"

#include <functional>

namespace {

using Step = std::function<void(TTable &)>;

} // namespace

// A table kept open shows, after each change of its order, range, filters or master record, the
// records those settings select, in their order, while another table on the same definition reads
// in other orders.
TEST_F(DbTest, KeptTableFollowsEachChangeOfWhatNarrowsItsView)
{
    CreateDiorganvseis();
    CreateAgvnes();
    auto diorg = OpenTable("Diorganvseis");
    for (int katNo = 1; katNo <= 3; ++katNo)
        AppendRecord(*diorg, {{"KatNo", katNo}, {"Periodos", "2004-05"}, {"Omades", 16}});
    {
        auto agvnes = OpenTable("Agvnes");
        for (int diorgNo = 1; diorgNo <= 3; ++diorgNo)
            for (int day = 1; day <= 4; ++day)
                for (int match = 0; match < 2; ++match) {
                    // The home number encodes competition, matchday and match, e.g. competition 2,
                    // matchday 3, match 1 gives 231, and the date is 3 × 7 − 1 = 20 days after 1
                    // September, i.e. 21 September.
                    const int home = diorgNo * 100 + day * 10 + match;
                    AddMatch(*agvnes, diorgNo, day, home, home + 1,
                             QDate(2004, 9, 1).addDays(day * 7 - match));
                    ASSERT_TRUE(agvnes->Edit());
                    // Goals are home % 4, e.g. 231 % 4 = 3, so the filters "TelGGoals >= 2" and "<
                    // 2" each select part of every competition.
                    agvnes->FieldByName("TelGGoals").SetAsInteger(home % 4);
                    ASSERT_TRUE(agvnes->Post());
                }
        // A match of no competition: an empty key value matches it.
        AppendRecord(*agvnes,
                     {{"Agvnistikh", 1}, {"Ghpedoyxos", 999}, {"Filojenoymenh", 998}, {"Omilos", 0}});
    }
    TDataSource masterSource;
    masterSource.SetDataSet(diorg.get());
    const QString byMatchday = "DiorgNo, Agvnistikh, Omilos, Date, rowid";
    const QString byDate = "Date, rowid";
    // With dates day × 7 − match days after 1 September, matchday 2 falls on the 14th and 15th and
    // matchday 3 on the 21st and 22nd, so this range selects matchdays 2 and 3 of every
    // competition.
    const QString september = "Date BETWEEN '2004-09-14' AND '2004-09-22'";
    struct Case
    {
        const char *change;
        Step step;
        // The records the view then holds, and their order.
        QString where;
        QString order;
    };
    const Case steps[] = {
        {"range on a competition", [](TTable &t) { t.SetRange({1}, {1}); }, "DiorgNo = 1", byMatchday},
        {"the same range on another", [](TTable &t) { t.SetRange({2}, {2}); }, "DiorgNo = 2", byMatchday},
        {"a range on no competition", [](TTable &t) { t.SetRange({QVariant()}, {QVariant()}); },
         "DiorgNo IS NULL", byMatchday},
        {"a range of matchdays",
         [](TTable &t) {
             // Two range values narrow on both leading index fields: competition 2, matchdays 2 to
             // 3.
             t.SetRange({2, 2}, {2, 3});
         },
         "DiorgNo = 2 AND Agvnistikh BETWEEN 2 AND 3", byMatchday},
        {"a filter switched on",
         [](TTable &t) {
             t.SetFilter("TelGGoals >= 2");
             // The filter text takes effect only once filtering is switched on, and the range
             // stays, so the expected condition joins both.
             t.SetFiltered(true);
         },
         "DiorgNo = 2 AND Agvnistikh BETWEEN 2 AND 3 AND TelGGoals >= 2", byMatchday},
        {"another filter text", [](TTable &t) { t.SetFilter("TelGGoals < 2"); },
         "DiorgNo = 2 AND Agvnistikh BETWEEN 2 AND 3 AND TelGGoals < 2", byMatchday},
        {"another order, which ends the range", [](TTable &t) { t.SetIndexName("DateInd"); }, "TelGGoals < 2",
         byDate},
        {"a range of dates", [](TTable &t) { t.SetRange({QDate(2004, 9, 14)}, {QDate(2004, 9, 22)}); },
         september + " AND TelGGoals < 2", byDate},
        {"the filter switched off", [](TTable &t) { t.SetFiltered(false); }, september, byDate},
        {"an expression condition",
         [](TTable &t) {
             // The condition is SQL with one bound parameter. Refresh follows it, and the result
             // combines it with the date range still set.
             t.SetExpressionCondition(CompiledFilter{"\"Ghpedoyxos\" > ?", {qlonglong(220)}});
             t.Refresh();
         },
         september + " AND Ghpedoyxos > 220", byDate},
        {"no expression condition",
         [](TTable &t) {
             t.SetExpressionCondition(std::nullopt);
             t.Refresh();
         },
         september, byDate},
        {"the range cancelled", [](TTable &t) { t.CancelRange(); }, "1", byDate},
        {"order by fields",
         [](TTable &t) {
             // Ordering by named fields replaces the index, and the expected order breaks ties by
             // rowid.
             t.SetIndexFieldNames("DiorgNo;Agvnistikh");
             t.SetRange({3}, {3});
         },
         "DiorgNo = 3", "DiorgNo, Agvnistikh, rowid"},
        {"a master on the first competition",
         [&](TTable &t) {
             // The range is cancelled before the master is attached, so only the master link
             // narrows the view, to competition 1.
             t.CancelRange();
             diorg->First();
             t.SetMasterSource(&masterSource);
             t.SetMasterFields("DNo");
         },
         "DiorgNo = 1", "DiorgNo, Agvnistikh, rowid"},
        {"the master on the next competition", [&](TTable &) { diorg->Next(); }, "DiorgNo = 2",
         "DiorgNo, Agvnistikh, rowid"},
        {"the master gone",
         [](TTable &t) {
             t.SetMasterSource(nullptr);
             t.SetRange({1}, {1});
         },
         "DiorgNo = 1", "DiorgNo, Agvnistikh, rowid"},
    };
    TTable kept;
    kept.SetDatabase(&Db());
    kept.SetTableName("Agvnes");
    kept.SetIndexName("MainInd");
    kept.Open();
    // The data source makes every change read the view at once, as a window's grid does.
    TDataSource keptSource;
    keptSource.SetDataSet(&kept);
    for (size_t done = 0; done < std::size(steps); ++done) {
        const Case &c = steps[done];
        c.step(kept);
        // Odd steps use DateInd, even ones the default. The range on an empty key selects only the
        // match of no competition.
        auto other = OpenTable("Agvnes", done % 2 ? "DateInd" : QString());
        other->SetRange({QVariant()}, {QVariant()});
        QVariantList expected;
        SqliteStatement stored(Db().Handle(),
                               "SELECT Ghpedoyxos FROM Agvnes WHERE " + c.where + " ORDER BY " + c.order);
        while (stored.Step())
            expected.append(stored.Value(0));
        // An empty expectation would let an empty view pass, so each case must select at least one
        // record.
        EXPECT_FALSE(expected.isEmpty()) << c.change;
        EXPECT_EQ(Column(kept, "Ghpedoyxos"), expected) << c.change;
    }
}
