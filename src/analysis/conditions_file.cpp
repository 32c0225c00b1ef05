/*
 * Turns an analysis table into the conditions file's bytes and writes them out. The writer only
 * converts those bytes to Latin-1 text for the text-file writer, so the whole layout is decided in
 * ConditionsFileBytes.
 */
#include "analysis/conditions_file.h"

#include "platform/core/text_file.h"

#include <algorithm>

namespace tav::analysis {

namespace {

constexpr int LeadingEmptyLines = 14;
constexpr int TrailingEmptyLines = 4;
const char BlockLine[] = "B2666666666666600";
const char MissingMatch[] = " 98 1 1";
const char LineEnd[] = "\r\n";

} // namespace

QByteArray ConditionsFileBytes(const TAnalysisTable &table)
{
    QByteArray bytes = QByteArray(LineEnd).repeated(LeadingEmptyLines);
    bytes += BlockLine;
    bytes += LineEnd;
    bytes += "P2";
    int topTotal = 0;
    // Rows are read from index 1 through AnalysisCount, so the table's analysis rows are
    // one-based.
    for (int k = 1; k <= table.AnalysisCount; ++k) {
        const auto &percent = table.AnalysisRows[k].Percent;
        for (int index : {Percent1, PercentX, Percent2})
            bytes += ' ' + QByteArray::number(percent[index]);
        // Adds each match's largest percentage; a match at 50, 30 and 20 adds 50.
        topTotal += *std::max_element(percent.begin(), percent.end());
    }
    // The count is clamped at zero, so 10 matches add 3 missing ones and 15 matches add none.
    bytes += QByteArray(MissingMatch).repeated(std::max(ConditionsFileMatches - table.AnalysisCount, 0));
    bytes += " 0 " + QByteArray::number(topTotal) + LineEnd;
    bytes += QByteArray("END") + LineEnd;
    bytes += QByteArray(LineEnd).repeated(TrailingEmptyLines);
    return bytes;
}

void WriteConditionsFile(const QString &path, const TAnalysisTable &table)
{
    const QByteArray bytes = ConditionsFileBytes(table);
    TextFileWriter file(path);
    file.Write(QString::fromLatin1(bytes));
    file.Close();
}

} // namespace tav::analysis
