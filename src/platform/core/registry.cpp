/*
 * Keeps one process-wide QSettings over the INI file in a TRegistryStore. The store reopens it
 * when the file name changes or, with no pending changes, when the file's time or size differs
 * from what was last noted. TRegIniFile normalises its key path once, resolves each group and
 * value name to the spelling already in the file, and reads or writes through that shared object.
 * Writes only mark the store changed; Flush syncs them and throws EInOutError when the write
 * fails. An event filter keeps QSettings from syncing by itself.
 */
#include "platform/core/registry.h"

#include "platform/core/errors.h"
#include "platform/core/paths.h"

#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>

#include <memory>
#include <optional>

namespace {

const char *const kCannotSave = "Σφάλμα στην αποθήκευση των ρυθμίσεων στο αρχείο %1";
const char *const kNoValueName = "Δεν δόθηκε όνομα τιμής για την αποθήκευση των ρυθμίσεων";

// The key components the program uses, in the spelling the settings file keeps.
QString CanonicalKeyComponent(const QString &component)
{
    // Matching ignores case, so "general" becomes "General"; unknown components keep their
    // spelling.
    static const QStringList known = {"Tavrolin", "General", "Diorganvsh", "Directories"};
    for (const QString &name : known) {
        if (name.compare(component, Qt::CaseInsensitive) == 0)
            return name;
    }
    return component;
}

QStringList NormalisedKeyPath(const QString &key)
{
    QStringList parts = QString(key).replace('\\', '/').split('/', Qt::SkipEmptyParts);
    // Only a first component of "Software" is dropped: "Software\TAVROLIN\general" gives Tavrolin,
    // General.
    if (!parts.isEmpty() && parts.first().compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0)
        parts.removeFirst();
    for (QString &part : parts)
        part = CanonicalKeyComponent(part);
    return parts;
}

QStringList SplitName(const QString &name)
{
    return QString(name).replace('\\', '/').split('/', Qt::SkipEmptyParts);
}

// The spelling under which a name already exists among the given names, else the name itself.
QString ExistingSpelling(const QStringList &existing, const QString &name)
{
    for (const QString &candidate : existing) {
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            return candidate;
    }
    return name;
}

// Walks the group components from the top, taking for each the spelling already in the file.
QString ResolveGroup(QSettings &settings, const QStringList &components)
{
    QStringList resolved;
    for (const QString &component : components) {
        // childGroups is read at the current depth, since each beginGroup goes one level deeper; a
        // component not yet in the file keeps the caller's spelling.
        const QString name = ExistingSpelling(settings.childGroups(), component);
        resolved.append(name);
        settings.beginGroup(name);
    }
    // One endGroup for each beginGroup returns to the top, which callers rely on when they begin
    // the joined group.
    for (qsizetype i = 0; i < components.size(); ++i)
        settings.endGroup();
    return resolved.join('/');
}

// The one settings object of the process over the settings file, with the changes that have not
// reached the disk yet. A test that moves the configuration folder gets a new one; what the old
// one held is written first.
struct TRegistryStore
{
    std::unique_ptr<QSettings> settings;
    // Set by Save. While it is set, RegistrySettings does not reopen on a changed file, so pending
    // writes are not dropped.
    bool changed = false;
    // The file as last read or written, to notice another program's (or a hand) edit of it.
    QDateTime fileTime;
    // -1 stands for a missing file, as an invalid time does in fileTime.
    qint64 fileSize = -1;
};

void NoteRegistryFile(TRegistryStore &store)
{
    const QFileInfo file(store.settings->fileName());
    store.fileTime = file.exists() ? file.lastModified() : QDateTime();
    store.fileSize = file.exists() ? file.size() : -1;
}

bool RegistryFileMoved(const TRegistryStore &store)
{
    const QFileInfo file(store.settings->fileName());
    // Any difference in modification time or size counts as an edit from outside.
    return (file.exists() ? file.lastModified() : QDateTime()) != store.fileTime ||
           (file.exists() ? file.size() : -1) != store.fileSize;
}

TRegistryStore &RegistryStore()
{
    static TRegistryStore store;
    return store;
}

void SyncRegistryStore(TRegistryStore &store)
{
    if (!store.settings || !store.changed)
        return;
    store.changed = false;
    store.settings->sync();
    // The file is noted after the sync so that the program's own write is not later taken as an
    // outside edit.
    NoteRegistryFile(store);
    if (store.settings->status() != QSettings::NoError)
        throw EInOutError(
            QString::fromUtf8(kCannotSave).arg(QDir::toNativeSeparators(store.settings->fileName())));
}

// QSettings writes its changes by itself as soon as the event loop turns; the program's settings
// wait for the flush instead.
class TRegistryHoldBack : public QObject
{
public:
    // Returning true only for UpdateRequest swallows that event; every other event passes.
    bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::UpdateRequest; }
};

QSettings &RegistrySettings()
{
    TRegistryStore &store = RegistryStore();
    const QString fileName = TRegIniFile::FileName();
    if (!store.settings || store.settings->fileName() != fileName ||
        (!store.changed && RegistryFileMoved(store))) {
        SyncRegistryStore(store);
        store.settings = std::make_unique<QSettings>(fileName, QSettings::IniFormat);
        // A single filter is shared by each settings object the store makes, and it is static so
        // it outlives them.
        static TRegistryHoldBack holdBack;
        store.settings->installEventFilter(&holdBack);
        NoteRegistryFile(store);
    }
    return *store.settings;
}

// The change stays in memory until the next flush.
void Save(QSettings &)
{
    RegistryStore().changed = true;
}

std::optional<int> ParseInteger(const QString &text)
{
    bool ok = false;
    // The text is trimmed and read in base 10: " 42 " gives 42, while "0x10", "4.5" or a number
    // out of int range give nothing.
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

TRegIniFile::TRegIniFile(const QString &key) : keyPath_(NormalisedKeyPath(key)) {}

QString TRegIniFile::FileName()
{
    return JoinPath(ConfigFolder(), QStringLiteral("Tavrolin.conf"));
}

void TRegIniFile::Flush()
{
    SyncRegistryStore(RegistryStore());
}

QString TRegIniFile::GroupOf(QSettings &settings, const QString &section) const
{
    return ResolveGroup(settings, keyPath_ + SplitName(section));
}

QString TRegIniFile::ExistingValueKey(QSettings &settings, const QString &section, const QString &name) const
{
    const QString group = GroupOf(settings, section);
    settings.beginGroup(group);
    const QString key = ExistingSpelling(settings.childKeys(), name);
    settings.endGroup();
    // With no key path and an empty section the group is empty, and the bare name is used without
    // a leading slash.
    return group.isEmpty() ? key : group + '/' + key;
}

QString TRegIniFile::ReadString(const QString &section, const QString &name,
                                const QString &defaultValue) const
{
    // An empty name returns the default without touching the settings.
    if (name.isEmpty())
        return defaultValue;
    QSettings &settings = RegistrySettings();
    const QVariant value = settings.value(ExistingValueKey(settings, section, name));
    if (!value.isValid())
        return defaultValue;
    // A hand-edited value with unquoted commas comes back as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

int TRegIniFile::ReadInteger(const QString &section, const QString &name, int defaultValue) const
{
    // A missing value reads as an empty text, which does not parse, so the default is returned.
    return ParseInteger(ReadString(section, name, QString())).value_or(defaultValue);
}

bool TRegIniFile::ReadBool(const QString &section, const QString &name, bool defaultValue) const
{
    const QString text = ReadString(section, name, QString()).trimmed();
    // Numbers are tried first: "2" is true and "0" is false. " TRUE " is true after trimming, and
    // "yes" gives the default.
    if (const std::optional<int> number = ParseInteger(text))
        return *number != 0;
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return defaultValue;
}

double TRegIniFile::ReadFloat(const QString &section, const QString &name, double defaultValue) const
{
    // "3,5" becomes "3.5" and reads as 3.5 whatever the user's locale is; "1.234,5" becomes
    // "1.234.5" and gives the default.
    const QString text = ReadString(section, name, QString()).trimmed().replace(',', '.');
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    return ok ? value : defaultValue;
}

void TRegIniFile::Write(const QString &section, const QString &name, const QString &value)
{
    // An empty name throws here, while the reads return their default.
    if (name.isEmpty())
        throw Exception(QString::fromUtf8(kNoValueName));
    QSettings &settings = RegistrySettings();
    // Writing under the spelling already in the file overwrites a value that differs only in case
    // instead of adding a second one.
    settings.setValue(ExistingValueKey(settings, section, name), value);
    Save(settings);
}

void TRegIniFile::WriteString(const QString &section, const QString &name, const QString &value)
{
    Write(section, name, value);
}

void TRegIniFile::WriteInteger(const QString &section, const QString &name, int value)
{
    Write(section, name, QString::number(value));
}

void TRegIniFile::WriteBool(const QString &section, const QString &name, bool value)
{
    Write(section, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TRegIniFile::WriteFloat(const QString &section, const QString &name, double value)
{
    Write(section, name, QString::number(value, 'g', QLocale::FloatingPointShortest));
}

bool TRegIniFile::SectionExists(const QString &section) const
{
    QSettings &settings = RegistrySettings();
    settings.beginGroup(GroupOf(settings, section));
    // A section exists when it holds a value or a subsection.
    const bool exists = !settings.childKeys().isEmpty() || !settings.childGroups().isEmpty();
    settings.endGroup();
    return exists;
}

bool TRegIniFile::ValueExists(const QString &section, const QString &name) const
{
    if (name.isEmpty())
        return false;
    QSettings &settings = RegistrySettings();
    return settings.contains(ExistingValueKey(settings, section, name));
}

QStringList TRegIniFile::ReadSection(const QString &section) const
{
    QSettings &settings = RegistrySettings();
    settings.beginGroup(GroupOf(settings, section));
    // Only the section's own values are listed, not those of its subsections.
    const QStringList keys = settings.childKeys();
    settings.endGroup();
    return keys;
}

QStringList TRegIniFile::ReadSections() const
{
    QSettings &settings = RegistrySettings();
    settings.beginGroup(GroupOf(settings, QString()));
    const QStringList groups = settings.childGroups();
    settings.endGroup();
    return groups;
}

void TRegIniFile::EraseSection(const QString &section)
{
    QSettings &settings = RegistrySettings();
    const QString group = GroupOf(settings, section);
    if (section.isEmpty()) {
        // The values directly under the key go; its sections stay.
        settings.beginGroup(group);
        for (const QString &key : settings.childKeys())
            settings.remove(key);
        settings.endGroup();
    } else {
        // The section goes with all its values and subsections.
        settings.remove(group);
    }
    Save(settings);
}

void TRegIniFile::DeleteKey(const QString &section, const QString &name)
{
    // An empty name is ignored here, without the throw Write gives.
    if (name.isEmpty())
        return;
    QSettings &settings = RegistrySettings();
    settings.remove(ExistingValueKey(settings, section, name));
    Save(settings);
}
