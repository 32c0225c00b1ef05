#include "fuzz_support.h"

#include "platform/core/ini_file.h"
#include "platform/db/alias_store.h"

#include <QSet>

// The INI reader and the alias store. The input is cut at its first NUL byte: the part before is
// an INI file (read as Tavrolin.ini and as the alias store's own file), the part after is split at
// its next two NUL bytes into a name, a type and a parameter text. The reader's views of a file agree
// with each other; an alias the store takes reads back as it was given; a parameter text that parses
// writes out and parses back to the same entries.

using namespace tav::fuzz;

namespace {

void CheckIniFile(const QString &path)
{
    const TIniFile ini(path);
    QSet<QString> sectionNames;
    for (const QString &section : ini.ReadSections()) {
        FUZZ_CHECK(ini.SectionExists(section), section);
        FUZZ_CHECK(!sectionNames.contains(section.toCaseFolded()),
                   QStringLiteral("a section once: ") + section);
        sectionNames.insert(section.toCaseFolded());
        const QStringList keys = ini.ReadSection(section);
        const QStringList lines = ini.ReadSectionValues(section);
        FUZZ_CHECK(keys.size() == lines.size(), section);
        QSet<QString> keyNames;
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const QString &key = keys.at(i);
            FUZZ_CHECK(!key.isEmpty() && !key.contains('='), QStringLiteral("key name: ") + key);
            FUZZ_CHECK(!keyNames.contains(key.toCaseFolded()), QStringLiteral("a key once: ") + key);
            keyNames.insert(key.toCaseFolded());
            FUZZ_CHECK(ini.ValueExists(section, key), key);
            const QString value = ini.ReadString(section, key, QStringLiteral("\x01"));
            FUZZ_CHECK(lines.at(i) == key + '=' + value, lines.at(i));
            bool isNumber = false;
            const int number = value.toInt(&isNumber);
            if (isNumber)
                FUZZ_CHECK(ini.ReadInteger(section, key, number == 0 ? 1 : 0) == number, value);
        }
    }
}

void CheckAliasFile(const QString &path)
{
    const AliasStore store(path);
    for (const QString &name : store.Names()) {
        FUZZ_CHECK(store.Exists(name), name);
        const std::optional<AliasDefinition> alias = store.Find(name);
        FUZZ_CHECK(alias && alias->name.compare(name, Qt::CaseInsensitive) == 0, name);
    }
}

void CheckAliasRoundTrip(const QString &folder, const QByteArray &rest)
{
    const TInputParts nameAndRest = SplitInput(rest, '\0');
    const TInputParts typeAndParams = SplitInput(nameAndRest.Rest, '\0');
    const AliasDefinition given{QString::fromUtf8(nameAndRest.First), QString::fromUtf8(typeAndParams.First),
                                QString::fromUtf8(typeAndParams.Rest)};
    AliasStore store(folder + "/dbengine.ini");
    if (store.Add(given)) {
        const std::optional<AliasDefinition> read = AliasStore(store.Path()).Find(given.name);
        FUZZ_CHECK(read && read->name == given.name && read->type == given.type &&
                       read->params == given.params,
                   QStringLiteral("an added alias reads back: ") + given.name);
    }

    const std::optional<QMap<QString, QString>> entries = ParseAliasParams(given.params);
    if (!entries)
        return;
    QStringList written;
    for (auto entry = entries->cbegin(); entry != entries->cend(); ++entry)
        written.append(AliasParamEntry(entry.key(), entry.value()));
    const std::optional<QMap<QString, QString>> again = ParseAliasParams(written.join(';'));
    FUZZ_CHECK(again && *again == *entries, QStringLiteral("parameters read back: ") + written.join(';'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString folder = FreshWorkFolder();
    const TInputParts parts = SplitInput(InputBytes(data, size), '\0');
    WriteFuzzFile(folder + "/Tavrolin.ini", parts.First);
    CheckIniFile(folder + "/Tavrolin.ini");
    CheckAliasFile(folder + "/Tavrolin.ini");
    CheckAliasRoundTrip(folder, parts.Rest);
    return 0;
}
