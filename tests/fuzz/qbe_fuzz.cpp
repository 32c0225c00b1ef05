/*
 * Fuzzes the query-by-example translator against a real table. Each input is split on newlines
 * into query lines and translated against a test database that is created once and reused. The
 * translation is either refused with an EDatabaseError, or it yields SQL plus a list of values.
 * That SQL goes into a TQuery, each value is bound to its parameter by position, and the query is
 * opened and closed. Any exception while it runs fails the run.
 */
#include "fuzz_support.h"

#include "controls/dataaware/dq_qbe.h"
#include "platform/core/errors.h"
#include "platform/db/database.h"
#include "platform/db/db_errors.h"
#include "platform/db/query.h"
#include "support/test_database.h"

// The data-aware table's query-by-example texts, one line of the input per line of the query. A
// text is either refused with a database error that names what it asked for, or read into one
// SELECT that runs over the table with every value bound.

using namespace tav::fuzz;

namespace {

TDatabase &QbeDatabase()
{
    // Set on the first call and never deleted, so every fuzz input in the process reuses the same
    // open database and the same Items table instead of creating them again.
    static TDatabase *database = nullptr;
    if (!database) {
        RegisterTestAlias();
        database = new TDatabase;
        database->SetAliasName("Tavrolin");
        database->Open();
        // The table has one column for each field type the translator may meet: integer, string,
        // float, BCD, date, date-time, boolean and memo.
        database->CreateTable({"Items",
                               {{"Id", TFieldType::ftInteger, 0, false},
                                {"Name", TFieldType::ftString, 30, false},
                                {"Amount", TFieldType::ftFloat, 0, false},
                                {"Price", TFieldType::ftBCD, 2, false},
                                {"Day", TFieldType::ftDate, 0, false},
                                {"Stamp", TFieldType::ftDateTime, 0, false},
                                {"Flag", TFieldType::ftBoolean, 0, false},
                                {"Notes", TFieldType::ftMemo, 0, false}},
                               {}});
    }
    return *database;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TDatabase &database = QbeDatabase();
    const QStringList lines = QString::fromUtf8(InputBytes(data, size)).split(QChar('\n'));
    tav::controls::TdqQbeStatement statement;
    try {
        statement = tav::controls::dqQbeToSql(lines, database);
    } catch (const EDatabaseError &error) {
        FUZZ_CHECK(!error.Message().isEmpty(), QStringLiteral("a refused query says why"));
        return 0;
    }
    TQuery run;
    run.SetDatabase(&database);
    run.SQL().SetText(statement.sql);
    // This is checked before binding, because the loop below indexes Params() by each value's
    // position; a count mismatch would leave a parameter or a value without its partner.
    FUZZ_CHECK(run.Params().Count() == statement.values.size(),
               QStringLiteral("every value has its parameter: ") + statement.sql);
    for (int i = 0; i < statement.values.size(); ++i)
        run.Params()[i].SetValue(statement.values.at(i));
    // Only a failure to run counts as an error here; a refused translation was already accepted
    // above.
    try {
        run.Open();
        run.Close();
    } catch (const Exception &error) {
        FUZZ_CHECK(false, QStringLiteral("the SQL read from the query runs: ") + statement.sql +
                              QStringLiteral(" - ") + error.Message());
    }
    return 0;
}
