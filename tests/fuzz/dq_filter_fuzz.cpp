#include "fuzz_support.h"
#include "sql_check.h"

#include "controls/dataaware/dq_filter.h"
#include "controls/dataaware/dq_table.h"
#include "platform/core/errors.h"
#include "support/test_database.h"

// The query library's expression filters. A text either fails (no tree, a warning or a constant
// that does not convert, raising EConvertError) or compiles to one SQL condition that SQLite runs
// over a table of the dataset's fields with every constant bound.

using namespace tav::fuzz;

namespace {

// The dataset whose fields the filters name: a table of the process's own database.
TdqTable &FilterDataSet()
{
    static TDatabase *database = nullptr;
    static TdqTable *table = nullptr;
    if (!table) {
        RegisterTestAlias();
        database = new TDatabase;
        database->SetAliasName("Tavrolin");
        database->Open();
        database->CreateTable({"F",
                               {{"Name", TFieldType::ftString, 30, false},
                                {"Qty", TFieldType::ftInteger, 0, false},
                                {"Amount", TFieldType::ftFloat, 0, false},
                                {"Unit Price", TFieldType::ftCurrency, 0, false},
                                {"Day", TFieldType::ftDate, 0, false},
                                {"At", TFieldType::ftTime, 0, false},
                                {"Stamp", TFieldType::ftDateTime, 0, false},
                                {"Flag", TFieldType::ftBoolean, 0, false},
                                {"Notes", TFieldType::ftMemo, 0, false}},
                               {}});
        table = new TdqTable;
        table->SetDatabase(database);
        table->SetTableName("F");
        table->Open();
    }
    return *table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const TFilterTable sqlTable;
    TdqTable &dataSet = FilterDataSet();
    MessageRecorder &messages = FuzzMessages();
    const QString text = QString::fromUtf8(InputBytes(data, size));
    const std::unique_ptr<TNode> root = tav::controls::dqParseFilter(text, dataSet);
    if (!root)
        return 0;
    std::optional<CompiledFilter> compiled;
    try {
        compiled = tav::controls::dqCompileFilter(*root, dataSet);
    } catch (const EConvertError &) {
        return 0;
    }
    if (!compiled) {
        FUZZ_CHECK(messages.Count() == 1, QStringLiteral("a name that is no field is named once"));
        return 0;
    }
    sqlTable.CheckCondition(compiled->whereSql, compiled->values);
    return 0;
}
