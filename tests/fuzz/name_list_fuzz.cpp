#include "fuzz_support.h"

#include "platform/core/codepage.h"
#include "platform/core/errors.h"
#include "platform/core/name_list.h"
#include "platform/core/text_file.h"

// The lists of names the program keeps in text files, one a line in code page 1253: the ticks of
// the check lists between runs (selDownload.txt, selBaum.txt, selAnalysh.txt), the bulk export's
// competition lists in LISTES, and the addresses of SportingLinks.txt, which the same reader reads.
// The input is cut at its first NUL byte: the part before is the list file, the part after the
// entries of a check list (UTF-8, one a line). No line read holds a line end; the lines written
// back read back the same; the entries ticked are exactly those that a line equals without regard
// to case.

using namespace tav::fuzz;

namespace {

QList<int> TickedOneByOne(const QStringList &names, const QStringList &items)
{
    QList<int> rows;
    for (int row = 0; row < items.size(); ++row) {
        for (const QString &name : names) {
            if (items[row].compare(name, Qt::CaseInsensitive) == 0) {
                rows.append(row);
                break;
            }
        }
    }
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString folder = FreshWorkFolder();
    const TInputParts parts = SplitInput(InputBytes(data, size), '\0');
    const QString path = folder + "/selDownload.txt";
    WriteFuzzFile(path, parts.First);
    const QStringList names = ReadTextLines(path);
    for (const QString &name : names)
        FUZZ_CHECK(!name.contains('\r') && !name.contains('\n'), QStringLiteral("a line end in ") + name);

    // A name the code page holds whole is written and read back as it was.
    QStringList writable;
    for (const QString &name : names)
        if (FitsCodePage(name, CodePage::Windows1253))
            writable.append(name);
    WriteTextLines(path, writable);
    FUZZ_CHECK(ReadTextLines(path) == writable, QStringLiteral("the list reads back"));

    const QStringList items = QString::fromUtf8(parts.Rest).split('\n');
    FUZZ_CHECK(ListedRows(names, items) == TickedOneByOne(names, items),
               QStringLiteral("the ticks of ") + items.join('|'));
    return 0;
}
