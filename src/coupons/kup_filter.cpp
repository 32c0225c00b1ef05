/*
 * Builds the match filter's offer for one coupon file. The coupon's days come from its first
 * record, or stay as passed when that record cannot be read. Every whole record then widens the
 * code range by its code, and AddFilterDiorg adds its competition. A code that is not a whole
 * number stops the walk with readFailed set, and what was gathered so far stays.
 */
#include "coupons/kup_filter.h"

#include "coupons/kup_file.h"
#include "data/data_module.h"
#include "platform/core/format.h"

#include <algorithm>

namespace tav::coupons {

namespace {

// Does nothing when no category's OPAP code equals the trimmed code. Only the first season holding
// a competition of that category counts: it adds the category's name, or returns when the name is
// already listed, and later seasons are never tried.
void AddFilterDiorg(TTavrolinDM &dm, const QString &code, const QStringList &seasons, TKupFilterData &data)
{
    if (!dm.Kathgories.Locate(QStringLiteral("OPAP"), {code.trimmed()}))
        return;
    const int katNo = dm.Kathgories.FieldByName(QStringLiteral("KatNo")).AsInteger();
    const QString name = dm.Kathgories.FieldByName(QStringLiteral("GrName")).AsString();
    for (const QString &season : seasons) {
        if (!dm.Diorganvseis.Locate(QStringLiteral("KatNo;Periodos"), {katNo, season}))
            continue;
        const bool listed = std::any_of(data.competitions.begin(), data.competitions.end(),
                                        [&name](const TFilterCompetition &one) { return one.name == name; });
        if (!listed)
            data.competitions.append({name, dm.Diorganvseis.FieldByName(QStringLiteral("DNo")).AsInteger()});
        return;
    }
}

} // namespace

bool TKupFilterData::AddCode(const QString &code)
{
    int value = 0;
    if (!TryStrToInt(code, value))
        return false;
    // From the defaults 10000 and 1, the codes 5 and 3 give the range 3..5, and one code 7 gives
    // 7..7.
    codeFrom = std::min(codeFrom, value);
    codeTo = std::max(codeTo, value);
    return true;
}

TKupFilterData LoadFilterKup(const QString &path, const QStringList &seasons, const QDateTime &dateFrom,
                             const QDateTime &dateTo)
{
    TTavrolinDM &dm = TavrolinDM();
    if (!dm.Kathgories.Active())
        dm.Kathgories.Open();
    if (!dm.Diorganvseis.Active())
        dm.Diorganvseis.Open();
    TKupFilterData data;
    data.dateFrom = dateFrom;
    data.dateTo = dateTo;
    int kupTag = 0;
    // The result is not checked: a failed read leaves dateFrom and dateTo as given.
    ReadKupDateRange(path, data.dateFrom, data.dateTo, kupTag);
    const TKupReadResult read = ReadKupRecords(path);
    for (const TKupRecord &record : read.records) {
        if (!record.Row.Diorg.trimmed().isEmpty())
            AddFilterDiorg(dm, record.Row.Diorg, seasons, data);
        if (!data.AddCode(record.Row.Code)) {
            data.readFailed = true;
            break;
        }
    }
    data.readFailed = data.readFailed || read.failed;
    data.readRefusal = read.refusal;
    return data;
}

} // namespace tav::coupons
