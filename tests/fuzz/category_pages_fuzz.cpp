#include "fuzz_support.h"

#include "editors/web_download.h"
#include "platform/core/errors.h"
#include "platform/core/ini_file.h"
#include "report/export_folders.h"

#include <QDir>
#include <QFileInfo>

// Tavrolin.ini as the results download reads it: each section names a category, whose keys URL_ALL,
// URL_LAT, TYPOS_ALL and TYPOS_LAT give its pages. The input is the ini file. For every section
// and both spans the address comes trimmed and the kind is the one its key names; the raw page and
// the text result file of the category either are refused or lie directly in their folders.

using namespace tav::fuzz;
using namespace tav::editors;
using tav::report::TResultSpan;

namespace {

void CheckInFolder(const std::function<QString()> &path, const QString &folder, const QString &category)
{
    QString made;
    try {
        made = path();
    } catch (const EInOutError &) {
        return;
    }
    FUZZ_CHECK(QFileInfo(made).absolutePath() == QDir(folder).absolutePath(),
               QStringLiteral("%1 of %2 lies outside %3").arg(made, category, folder));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString ini = FuzzProgramHome() + "/Tavrolin.ini";
    WriteFuzzFile(ini, InputBytes(data, size));
    const TIniFile file(ini);
    for (const QString &category : file.ReadSections()) {
        for (const TResultSpan span : {TResultSpan::AllMatchdays, TResultSpan::LastMatchday}) {
            const TCategoryPage page = CategoryPage(file, category, span);
            FUZZ_CHECK(page.Address == page.Address.trimmed(), page.Address);
            FUZZ_CHECK(page.Kind ==
                           PageKindOf(file.ReadString(category, "TYPOS_" + SpanSuffix(span), QString())),
                       category);
            CheckInFolder([&] { return RawPageFile(category, span); }, tav::report::RawPageFolder(span),
                          category);
            CheckInFolder([&] { return ResultTextFile(category, span); }, tav::report::ResultTextFolder(span),
                          category);
        }
    }
    return 0;
}
