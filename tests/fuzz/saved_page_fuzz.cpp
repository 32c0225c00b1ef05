#include "fuzz_support.h"

#include "editors/result_pages.h"
#include "editors/saved_page_convert.h"
#include "platform/core/codepage.h"
#include "platform/core/errors.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>

// Saved result pages, read as code page 1253 text: a page saved from a web site turned into rows
// grouped by date, and a stored preformatted page turned into a text result file. Every row of the
// rows lies in a group whose closing line counts it, and carries a real day of the year asked for
// or no date; the preformatted page writes its one text file and nothing else. The page dates of
// the first line are empty or a real day, or raise EConvertError.

using namespace tav::fuzz;

namespace {

constexpr int kPageYear = 2004;

void CheckSavedPageRows(const QStringList &lines)
{
    const QStringList rows = tav::editors::ConvertSavedPage(lines, kPageYear, [] {});
    const QString dashes(49, QLatin1Char('-'));
    int open = 0;
    for (const QString &row : rows) {
        if (row.startsWith(dashes + ' ')) {
            bool isNumber = false;
            const int count = row.mid(50).toInt(&isNumber);
            FUZZ_CHECK(isNumber && count == open && count > 0, QStringLiteral("group line ") + row);
            open = 0;
            continue;
        }
        ++open;
        if (row.startsWith(' '))
            continue;
        const QDate day = QDate::fromString(row.left(10), QStringLiteral("dd/MM/yyyy"));
        FUZZ_CHECK(day.isValid() && day.year() == kPageYear && row.mid(10, 2) == QStringLiteral("  "),
                   QStringLiteral("row ") + row);
    }
    FUZZ_CHECK(open == 0, QStringLiteral("every row is counted in a group"));
}

void CheckPageDate(const QString &date)
{
    FUZZ_CHECK(date.isEmpty() || QDate::fromString(date, QStringLiteral("dd/MM/yyyy")).isValid(), date);
}

void CheckPageDates(const QString &line)
{
    try {
        CheckPageDate(tav::editors::RicuDateToText(line));
    } catch (const EConvertError &) {
    }
    try {
        CheckPageDate(tav::editors::UsDateToText(line));
    } catch (const EConvertError &) {
    }
    try {
        CheckPageDate(tav::editors::HeaderDateToText(line, kPageYear));
    } catch (const EConvertError &) {
    }
}

void CheckPreformattedPage(const QByteArray &bytes)
{
    const QString folder = FreshWorkFolder();
    const QString raw = folder + "/page.htm";
    WriteFuzzFile(raw, bytes);
    try {
        tav::editors::ConvertRicuPage(raw, folder + "/page.txt");
    } catch (const EInOutError &) {
    }
    const QStringList files = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    FUZZ_CHECK(files == QStringList({"page.htm", "page.txt"}), files.join(QStringLiteral(", ")));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = InputBytes(data, size);
    const QString text = FromCodePage(bytes, CodePage::Windows1253);
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    CheckSavedPageRows(lines);
    CheckPageDates(lines.value(0));
    CheckPreformattedPage(bytes);
    return 0;
}
