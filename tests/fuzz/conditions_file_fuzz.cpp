#include "fuzz_support.h"

#include "analysis/conditions_file.h"
#include "platform/core/errors.h"

#include <QFile>

#include <algorithm>

// Conditions files (.nor), which coupon-system programs read: the program only writes them, so the
// harness makes the table of predicted matches from the input (a count, then three percentages a
// match) and reads the written file as such a program would: 14 empty lines, the block line, "P2"
// with each match's 1 X 2 and the sure home win of each missing match, the total of the top
// percentages, "END", 4 empty lines, every line ended by CR LF. Every table is written over an older
// file, one bigger than the block whole, with no missing match.

using namespace tav::fuzz;
using namespace tav::analysis;

namespace {

TAnalysisTable TableOf(const std::uint8_t *data, std::size_t size)
{
    TAnalysisTable table;
    table.AnalysisCount = size > 0 ? data[0] : 0;
    std::size_t at = 1;
    for (int k = 1; k <= table.AnalysisCount; ++k) {
        for (int index : {PercentX, Percent1, Percent2})
            table.AnalysisRows[k].Percent[index] = at < size ? data[at++] : 0;
    }
    return table;
}

void CheckFileText(const QByteArray &bytes, const TAnalysisTable &table)
{
    FUZZ_CHECK(bytes.endsWith("\r\n"), QStringLiteral("every line ends"));
    const QList<QByteArray> lines = bytes.left(bytes.size() - 2).split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        FUZZ_CHECK(lines.at(i).endsWith('\r'), QStringLiteral("CR LF line ends"));
    FUZZ_CHECK(lines.size() == 14 + 3 + 4, QString::number(lines.size()));
    for (int i = 0; i < 14; ++i)
        FUZZ_CHECK(lines.at(i) == "\r", QStringLiteral("leading empty lines"));
    FUZZ_CHECK(lines.at(14) == "B2666666666666600\r" && lines.at(16) == "END\r",
               QStringLiteral("block and end"));
    for (int i = 17; i < 20; ++i)
        FUZZ_CHECK(lines.at(i) == "\r", QStringLiteral("trailing empty lines"));
    FUZZ_CHECK(lines.at(20).isEmpty(), QStringLiteral("the last empty line"));

    const QList<QByteArray> fields = lines.at(15).trimmed().split(' ');
    const int matches = std::max(ConditionsFileMatches, int(table.AnalysisCount));
    FUZZ_CHECK(fields.size() == 1 + 3 * matches + 2 && fields.at(0) == "P2",
               QString::fromLatin1(lines.at(15)));
    int topTotal = 0;
    for (int k = 1; k <= matches; ++k) {
        const bool listed = k <= table.AnalysisCount;
        const auto &percent = table.AnalysisRows[k].Percent;
        const int expected[3] = {listed ? percent[Percent1] : 98, listed ? percent[PercentX] : 1,
                                 listed ? percent[Percent2] : 1};
        for (int sign = 0; sign < 3; ++sign)
            FUZZ_CHECK(fields.at(1 + 3 * (k - 1) + sign).toInt() == expected[sign],
                       QStringLiteral("match %1").arg(k));
        if (listed)
            topTotal += *std::max_element(percent.begin(), percent.end());
    }
    FUZZ_CHECK(fields.at(fields.size() - 2) == "0" && fields.last().toInt() == topTotal,
               QStringLiteral("total"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const TAnalysisTable table = TableOf(data, size);
    const QString path = FreshWorkFolder() + "/Conditions.nor";
    WriteFuzzFile(path, "older file");
    try {
        WriteConditionsFile(path, table);
    } catch (const EInOutError &error) {
        FUZZ_CHECK(false, QStringLiteral("not written: ") + QString::fromUtf8(error.what()));
    }
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly), path);
    const QByteArray written = file.readAll();
    FUZZ_CHECK(written == ConditionsFileBytes(table), QStringLiteral("the file holds the bytes"));
    CheckFileText(written, table);
    return 0;
}
