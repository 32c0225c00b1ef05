#include "fuzz_support.h"

#include "aliassetup/alias_setup.h"
#include "platform/db/alias_store.h"

#include <QList>

// Ormandel's command line. The input is cut at its NUL bytes into the parameters (any number of
// them, empty ones included, read as UTF-8). The request takes the alias name (without one
// leading minus, which asks for the replacement; in the DOS code page, a character for a
// character), the path (the default when missing or empty) and
// the driver by position, and ignores the rest; its parameter text reads back as exactly the
// entries its driver calls for, with the path and the driver as given; the set-up never raises,
// and an alias the store took reads back as the request made it, also when it replaces one.

using namespace tav::fuzz;
using namespace tav::aliassetup;

namespace {

const QString kDefaultFolder = QStringLiteral("/home/u/.local/share/Tavrolin/Data");

QStringList Parameters(const QByteArray &bytes)
{
    QStringList parameters;
    if (bytes.isEmpty())
        return parameters;
    for (const QByteArray &part : bytes.split('\0'))
        parameters.append(QString::fromUtf8(part));
    return parameters;
}

QMap<QString, QString> ExpectedEntries(const QString &driver, const QString &path)
{
    const QStringList fileDrivers = {"STANDARD", "PARADOX", "DBASE", "FOXPRO", "ASCIIDRV"};
    if (fileDrivers.contains(driver, Qt::CaseInsensitive))
        return {{"PATH", path}, {"DEFAULT DRIVER", driver}, {"ENABLE BCD", "FALSE"}};
    if (driver.compare(QLatin1String("INTRBASE"), Qt::CaseInsensitive) == 0)
        return {{"SERVER NAME", path}};
    return {{"DATABASE NAME", path}};
}

void CheckRequest(const QStringList &parameters, const AliasSetupRequest &request)
{
    const QString alias = parameters.value(0, QStringLiteral("Tavrolin"));
    const QString path = parameters.value(1).isEmpty() ? kDefaultFolder : parameters.value(1);
    const QString driver = parameters.value(2, QStringLiteral("PARADOX"));
    FUZZ_CHECK(request.replace == alias.startsWith('-'), alias);
    FUZZ_CHECK(request.deleteName == (request.replace ? alias.mid(1) : alias), alias);
    // The DOS code page holds one byte a character: a character it lacks becomes one "?".
    FUZZ_CHECK(request.aliasName.toUcs4().size() == request.deleteName.toUcs4().size(),
               QStringLiteral("OEM name of ") + alias);
    const std::optional<QMap<QString, QString>> entries = ParseAliasParams(request.params);
    FUZZ_CHECK(entries && *entries == ExpectedEntries(driver, path),
               QStringLiteral("parameters read back: ") + request.params);
}

// The store takes what it can write and read back; the rest it refuses and leaves as it was.
bool Storable(const AliasSetupRequest &request)
{
    return !request.aliasName.isEmpty() && !request.aliasName.contains(']') &&
           !request.aliasName.contains('\n') && !request.driverType.contains('\n') &&
           !request.params.contains('\n');
}

void CheckSetUp(const QString &folder, const AliasSetupRequest &request)
{
    AliasStore store(folder + "/dbengine.ini");
    if (request.replace)
        store.Add({request.deleteName, QStringLiteral("PARADOX"), QStringLiteral("PATH:\"/old\"")});
    const QStringList before = store.Names();
    try {
        RunAliasSetup(request, store);
    } catch (...) {
        FUZZ_CHECK(false, QStringLiteral("the set-up raised for ") + request.aliasName);
    }
    const std::optional<AliasDefinition> added = AliasStore(store.Path()).Find(request.aliasName);
    if (Storable(request) && (request.replace || !before.contains(request.aliasName, Qt::CaseInsensitive))) {
        FUZZ_CHECK(added && added->name == request.aliasName && added->type == request.driverType &&
                       added->params == request.params,
                   QStringLiteral("the alias reads back: ") + request.aliasName);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QStringList parameters = Parameters(InputBytes(data, size));
    const AliasSetupRequest request = BuildAliasSetupRequest(parameters, kDefaultFolder);
    CheckRequest(parameters, request);
    CheckSetUp(FreshWorkFolder(), request);
    return 0;
}
