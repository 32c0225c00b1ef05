#include "analysis/proistoria_engine.h"
#include "analysis/proistoria_fixture.h"
#include "platform/db/query.h"
#include "platform/db/sqlite_statement.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

using namespace tav::analysis;

namespace {

using StatementPlanTest = ProistoriaTest;

// SQLite's plan of a statement, one line per step, its parameters standing as given values.
QStringList PlanOf(const QString &sql, const QList<std::pair<QString, QString>> &values)
{
    QString text = sql;
    for (const auto &value : values)
        text.replace(value.first, value.second, Qt::CaseInsensitive);
    DbConnection::Lease plan =
        TavrolinDM().TavrolinDb.Connection().Statement(QStringLiteral("EXPLAIN QUERY PLAN ") + text);
    QStringList steps;
    while (plan->Step())
        steps.append(plan->Text(3));
    return steps;
}

// A statement that knows a team, a competition or a date reads the matches through an index of
// that key, never by walking every match stored.
TEST_F(StatementPlanTest, TheHistoryOfTwoClubsSearchesTheMatchesByTheirClubs)
{
    AddHistory();
    const THistoryMatch match{1, 2, QDate(2005, 3, 6)};
    for (const THistoryKind kind : {THistoryKind::Home, THistoryKind::All}) {
        TQuery query;
        query.SetDatabase(&TavrolinDM().TavrolinDb);
        PrepareHistoryQuery(query, kind, match);
        const QStringList steps =
            PlanOf(query.SQL().Text(), {{":Ghp", "1"}, {":Fil", "2"}, {":CurrDate", "'2005-03-06'"}});
        ASSERT_FALSE(steps.isEmpty());
        EXPECT_TRUE(steps.filter(QStringLiteral("SEARCH Agvnes USING INDEX")).size() > 0)
            << steps.join('\n').toStdString();
        for (const QString &step : steps) {
            EXPECT_FALSE(step.startsWith(QLatin1String("SCAN Agvnes"))) << step.toStdString();
            EXPECT_FALSE(step.startsWith(QLatin1String("SCAN PerOmades"))) << step.toStdString();
        }
    }
}

} // namespace
