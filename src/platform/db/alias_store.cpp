/*
 * Keeps the engine's aliases in a small UTF-8 INI file and reads their parameter text. Each member
 * that reads calls Load, which parses the whole file again, so nothing is cached between calls.
 * Add and Delete load the list, change it and rewrite the whole file through Save. Save uses
 * QSaveFile, so the old file stays in place unless the new one is committed. AliasParamEntry
 * builds entries of the NAME:"value" form, ParseAliasParams reads them back, and AliasParams turns
 * a text that cannot be read in one way only into EDatabaseError.
 */
#include "platform/db/alias_store.h"

#include "platform/core/failure_causes.h"
#include "platform/core/paths.h"
#include "platform/core/regular_file.h"
#include "platform/db/db_errors.h"
#include "platform/db/same_name.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

const QString TypeKey = QStringLiteral("TYPE");
const QString ParamsKey = QStringLiteral("PARAMS");
// A store holds a few aliases of a few hundred bytes each; a file beyond this is none of ours.
constexpr qint64 kMaxAliasStoreBytes = qint64(1) << 20;

EDatabaseError UnreadableStore(const QString &path, const QString &reason)
{
    return EDatabaseError(
        QStringLiteral("Δεν διαβάζεται το αρχείο των ψευδωνύμων της βάσης δεδομένων %1 (%2)")
            .arg(QDir::toNativeSeparators(path), reason));
}

} // namespace

QString AliasStore::DefaultPath()
{
    // A variable that is set but empty counts as unset.
    const QString fromEnvironment = qEnvironmentVariable("TAVROLIN_DBENGINE_CONFIG");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return JoinPath(ConfigFolder(), "dbengine.ini");
}

AliasStore::AliasStore(QString path) : path_(std::move(path)) {}

QList<AliasDefinition> AliasStore::Load() const
{
    QList<AliasDefinition> aliases;
    QFile file;
    const TFileOpening opening = OpenRegularFile(file, path_, kMaxAliasStoreBytes);
    // No store yet: nothing is registered. A store that is there but cannot be read must not pass
    // for an empty one, or the next alias added would be written over the aliases it holds.
    if (!opening.Opened() && !QFileInfo::exists(path_))
        return aliases;
    if (!opening.Opened())
        throw UnreadableStore(path_, opening.reason);
    const QByteArray bytes = ReadOpenedFile(file, kMaxAliasStoreBytes);
    if (file.error() != QFileDevice::NoError)
        throw UnreadableStore(path_, FileFailureText(file));
    const QString text = QString::fromUtf8(bytes);
    // Our own files end each line in LF alone (a section line always does), so a CR before it is
    // part of the value.
    const bool crLfLines = text.count(QStringLiteral("\r\n")) == text.count('\n');
    for (QString line : text.split('\n')) {
        if (crLfLines && line.endsWith('\r'))
            line.chop(1);
        // A section line starts a new alias with empty type and params. Key lines before the first
        // section are ignored, and a repeated key keeps its last value. The key is trimmed, but
        // the value is kept verbatim.
        if (line.startsWith('[') && line.endsWith(']')) {
            aliases.append({line.mid(1, line.size() - 2), QString(), QString()});
            continue;
        }
        const int equals = line.indexOf('=');
        if (aliases.isEmpty() || equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1);
        if (SameName(key, TypeKey))
            aliases.last().type = value;
        else if (SameName(key, ParamsKey))
            aliases.last().params = value;
    }
    return aliases;
}

bool AliasStore::Save(const QList<AliasDefinition> &aliases) const
{
    EnsureFolder(QFileInfo(path_).absolutePath());
    QString text;
    for (const AliasDefinition &alias : aliases)
        text += '[' + alias.name + "]\n" + TypeKey + '=' + alias.type + '\n' + ParamsKey + '=' +
                alias.params + "\n\n";
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The result is only what commit returns; nothing is checked before that.
    file.write(text.toUtf8());
    return file.commit();
}

QStringList AliasStore::Names() const
{
    QStringList names;
    for (const AliasDefinition &alias : Load())
        names.append(alias.name);
    return names;
}

// Each lookup loads the whole store again and matches names through SameName; an unreadable store
// throws here too.
bool AliasStore::Exists(const QString &name) const
{
    return Find(name).has_value();
}

std::optional<AliasDefinition> AliasStore::Find(const QString &name) const
{
    for (const AliasDefinition &alias : Load())
        if (SameName(alias.name, name))
            return alias;
    return std::nullopt;
}

bool AliasStore::Add(const AliasDefinition &alias)
{
    // A name with brackets or a line break could not be read back as one section.
    if (alias.name.isEmpty() || alias.name.contains(']') || alias.name.contains('\n') ||
        alias.type.contains('\n') || alias.params.contains('\n'))
        return false;
    // An exception from Load leaves this function before Save, so a store that cannot be read is
    // never written over.
    QList<AliasDefinition> aliases = Load();
    if (std::any_of(aliases.cbegin(), aliases.cend(),
                    [&](const AliasDefinition &existing) { return SameName(existing.name, alias.name); }))
        return false;
    aliases.append(alias);
    return Save(aliases);
}

bool AliasStore::Delete(const QString &name)
{
    QList<AliasDefinition> aliases = Load();
    const auto removed =
        aliases.removeIf([&](const AliasDefinition &alias) { return SameName(alias.name, name); });
    // Every alias matching the name is removed, and the file is rewritten only when at least one
    // was removed.
    return removed > 0 && Save(aliases);
}

QString AliasParamEntry(const QString &name, const QString &value)
{
    // For example, PATH with the value a"b gives PATH:"a""b".
    QString quoted = value;
    return name + QStringLiteral(":\"") + quoted.replace('"', QStringLiteral("\"\"")) + '"';
}

// Each pass reads one entry and the separator after it. For example ' path : "x""y" ; DEFAULT
// DRIVER:PARADOX' gives PATH as x"y and DEFAULT DRIVER as PARADOX. A text that is empty or only
// spaces gives an empty map, and so does "A:1;" apart from its one entry, since the final ";" is
// simply passed.
std::optional<QMap<QString, QString>> ParseAliasParams(const QString &params)
{
    QMap<QString, QString> entries;
    const qsizetype size = params.size();
    qsizetype pos = 0;
    const auto skipSpaces = [&] {
        while (pos < size && params.at(pos).isSpace())
            ++pos;
    };
    for (;;) {
        skipSpaces();
        if (pos == size)
            return entries;
        // The name runs to the first colon, so a name can hold no colon, while a value can.
        const qsizetype colon = params.indexOf(':', pos);
        if (colon < 0)
            return std::nullopt;
        // The name is upper-cased before the duplicate check, so "path" and "PATH" given together
        // are refused.
        const QString name = params.mid(pos, colon - pos).trimmed().toUpper();
        if (name.isEmpty() || name.contains('"') || name.contains(';') || entries.contains(name))
            return std::nullopt;
        pos = colon + 1;
        qsizetype opening = pos;
        while (opening < size && params.at(opening).isSpace())
            ++opening;
        QString value;
        if (opening < size && params.at(opening) == '"') {
            pos = opening + 1;
            for (;;) {
                // A closing quote followed directly by another quote is a doubled quote, and the
                // value goes on.
                const qsizetype quote = params.indexOf('"', pos);
                if (quote < 0)
                    return std::nullopt;
                value += params.mid(pos, quote - pos);
                pos = quote + 1;
                if (pos == size || params.at(pos) != '"')
                    break;
                value += '"';
                ++pos;
            }
            // Only spaces may stand between a closing quote and the next ";" or the end of the
            // text.
            skipSpaces();
            if (pos < size && params.at(pos) != ';')
                return std::nullopt;
        } else {
            // An unquoted value keeps the spaces after the colon and before the ";".
            const qsizetype semicolon = params.indexOf(';', pos);
            const qsizetype end = semicolon < 0 ? size : semicolon;
            value = params.mid(pos, end - pos);
            if (value.contains('"'))
                return std::nullopt;
            pos = end;
        }
        entries.insert(name, value);
        if (pos < size)
            ++pos; // past the ";"
    }
}

QMap<QString, QString> AliasParams(const AliasDefinition &alias)
{
    // Only an exact reading is used; a text that cannot be read in one way only raises an error
    // rather than a guessed folder.
    const std::optional<QMap<QString, QString>> entries = ParseAliasParams(alias.params);
    if (!entries)
        throw EDatabaseError(
            QStringLiteral("Οι παράμετροι του ψευδωνύμου %1 δεν διαβάζονται με βεβαιότητα:\n%2\n"
                           "Η βάση δεδομένων δεν ανοίγει, για να μην ανοιχτεί κατά λάθος άλλος φάκελος. "
                           "Καταχωρήστε ξανά το ψευδώνυμο με το πρόγραμμα ormandel "
                           "(για παράδειγμα: ormandel -%1 <φάκελος δεδομένων>).")
                .arg(alias.name, alias.params));
    return *entries;
}
