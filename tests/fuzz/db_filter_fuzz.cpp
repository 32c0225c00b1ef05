#include "fuzz_support.h"
#include "sql_check.h"

#include "platform/db/db_errors.h"
#include "platform/db/filter_expression.h"

// The database engine's filter expressions. The first byte of the input picks the options, the
// rest is the filter text. A text either raises EDatabaseError or compiles to one SQL condition
// that SQLite runs over a table of those fields with every value bound, the same whether compiled
// at once or through its parsed tree.

using namespace tav::fuzz;

namespace {

std::optional<FilterField> ResolveFuzzField(const QString &name)
{
    static const QList<FilterField> fields = {
        {QStringLiteral("Name"), TFieldType::ftString},
        {QStringLiteral("Qty"), TFieldType::ftInteger},
        {QStringLiteral("Amount"), TFieldType::ftFloat},
        {QStringLiteral("Unit Price"), TFieldType::ftCurrency},
        {QStringLiteral("Day"), TFieldType::ftDate},
        {QStringLiteral("At"), TFieldType::ftTime},
        {QStringLiteral("Stamp"), TFieldType::ftDateTime},
        {QStringLiteral("Flag"), TFieldType::ftBoolean},
        {QStringLiteral("Notes"), TFieldType::ftMemo},
    };
    for (const FilterField &field : fields) {
        if (field.column.compare(name, Qt::CaseInsensitive) == 0)
            return field;
    }
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const TFilterTable table;
    TFilterOptions options;
    options.caseInsensitive = (data[0] & 1) != 0;
    options.noPartialCompare = (data[0] & 2) != 0;
    const QString text = QString::fromUtf8(InputBytes(data + 1, size - 1));
    CompiledFilter compiled;
    try {
        compiled = CompileFilter(text, ResolveFuzzField, options);
    } catch (const EDatabaseError &) {
        return 0;
    }
    table.CheckCondition(compiled.whereSql, compiled.values);
    if (!text.trimmed().isEmpty()) {
        const CompiledFilter again = CompileFilterTree(ParseFilter(text), text, ResolveFuzzField, options);
        FUZZ_CHECK(again.whereSql == compiled.whereSql && again.values == compiled.values, text);
    }
    return 0;
}
