/*
 * Keeps the TADynamhTemp table of points per side and match. A writer ensures the table exists,
 * opens a transaction, prepares one insert, and adds a row per AppendHome or AppendAway call until
 * Commit. The members are initialised in declaration order, so the table exists before the
 * transaction begins and before the statement is prepared against it. EmptyDynamhTemp clears the
 * rows and ReadDynamhTotals sums them by team.
 */
#include "operations/dynamh_temp.h"

#include "platform/db/schema.h"

namespace tav::operations {

namespace {

const char kTableName[] = "TADynamhTemp";
const char kInsertSql[] = "INSERT INTO TADynamhTemp (Omada, BEntos, BEktos, DiorgId, CountAgvnesFoundG, "
                          "CountAgvnesFoundF) VALUES (?1, ?2, ?3, ?4, ?5, ?6)";
const char kEmptySql[] = "DELETE FROM TADynamhTemp";
// The rows hold one competition at a time, but a team is told apart by competition all the same.
const char kTotalsSql[] = "SELECT Omada, SUM(BEntos), SUM(BEktos) FROM TADynamhTemp GROUP BY DiorgId, Omada";

// Creates all six fields as integers when the table is missing, and returns the connection so it
// can be used in the constructor's initialiser list.
DbConnection &WithTable(DbConnection &connection)
{
    const QString name = QString::fromUtf8(kTableName);
    if (!connection.TableExists(name)) {
        TTableDef def{name, {}, {}};
        for (const char *field :
             {"Omada", "BEntos", "BEktos", "DiorgId", "CountAgvnesFoundG", "CountAgvnesFoundF"})
            def.Fields.append({QString::fromLatin1(field), TFieldType::ftInteger});
        connection.CreateTable(def);
    }
    return connection;
}

} // namespace

TDynamhTempWriter::TDynamhTempWriter(TDatabase &database)
    : connection_(WithTable(database.Connection())), transaction_(connection_),
      insert_(connection_.Statement(QString::fromUtf8(kInsertSql)))
{
}

void TDynamhTempWriter::AppendHome(int Omada, int BEntos, int DiorgId, int CountAgvnesFoundG)
{
    // A home row has 0 away points and a null away count; an away row is the mirror image. Reset
    // lets the same statement be bound again.
    insert_->BindAll({Omada, BEntos, 0, DiorgId, CountAgvnesFoundG, QVariant()});
    insert_->Execute();
    insert_->Reset();
}

void TDynamhTempWriter::AppendAway(int Omada, int BEktos, int DiorgId, int CountAgvnesFoundF)
{
    insert_->BindAll({Omada, 0, BEktos, DiorgId, QVariant(), CountAgvnesFoundF});
    insert_->Execute();
    insert_->Reset();
}

void TDynamhTempWriter::Commit()
{
    transaction_.Commit();
}

void EmptyDynamhTemp(TDatabase &database)
{
    DbConnection &connection = database.Connection();
    if (connection.TableExists(QString::fromUtf8(kTableName)))
        connection.Execute(QString::fromUtf8(kEmptySql));
}

// Returns an empty map when the table has never been created.
std::map<int, TDynamhTotals> ReadDynamhTotals(TDatabase &database)
{
    DbConnection &connection = database.Connection();
    std::map<int, TDynamhTotals> totals;
    if (!connection.TableExists(QString::fromUtf8(kTableName)))
        return totals;
    DbConnection::Lease statement = connection.Statement(QString::fromUtf8(kTotalsSql));
    while (statement->Step()) {
        const int home = int(statement->Int64(1));
        const int away = int(statement->Int64(2));
        // emplace keeps the first group a team appears in if rows span several competitions. Sums
        // of 9 home and 4 away give {9, 4, 13}.
        totals.emplace(int(statement->Int64(0)), TDynamhTotals{home, away, home + away});
    }
    return totals;
}

} // namespace tav::operations
