#include "fuzz_support.h"

#include "coupons/kup_download.h"
#include "coupons/kup_file.h"
#include "platform/core/paths.h"

#include <QDir>
#include <QFileInfo>

// The coupon server's index page, read as the download reads it (Latin-1): every link is taken from
// the page, and every link the name check lets through names a file directly inside the coupon
// folder, by the very name the server gave, with no character a file name cannot hold.

using namespace tav::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString page = QString::fromLatin1(InputBytes(data, size));
    const QStringList links = tav::coupons::ExtractKupLinks(page);
    FUZZ_CHECK(links.size() <= page.count(QStringLiteral("href=")), QStringLiteral("a link per href="));
    const QString folder = QDir::cleanPath(FuzzProgramHome() + "/Kouponia");
    for (const QString &name : links) {
        if (!IsPlainFileName(name))
            continue;
        for (const QChar c : name)
            FUZZ_CHECK(c.unicode() >= 0x20 && c.unicode() != 0x7f,
                       QStringLiteral("a control character in ") + name);
        const QFileInfo target(QDir(folder).filePath(name));
        FUZZ_CHECK(target.absolutePath() == folder && target.fileName() == name,
                   QStringLiteral("\"%1\" lands in %2").arg(name, target.absoluteFilePath()));
    }
    return 0;
}
