/*
 * Parses the whole file once, in the constructor, into sections_ of ordered entries, with
 * case-folded hash indexes from each name to its position. Every read method then goes through
 * FindSection and FindEntry against those indexes and never touches the file again. Lookups fold
 * the asked name the same way the parser folded the stored one, so the two must stay in step.
 */
#include "platform/core/ini_file.h"

#include "platform/core/paths.h"
#include "platform/core/text_file.h"

#include <QFileInfo>

namespace {

QString Unquoted(const QString &value)
{
    // Strips one pair of matching outer quotes: "abc" and 'abc' give abc, while "abc' and a lone
    // quote shorter than two characters stay as they are.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

TIniFile::TIniFile(const QString &fileName, CodePage codePage) : fileName_(fileName)
{
    // No file: every key reads as missing. A file that is there but is no regular file (a FIFO, a
    // link to a device, a folder) raises from ReadTextLines, naming it and why, rather than passing
    // for an empty ini.
    if (!QFileInfo::exists(fileName))
        return;
    // Null until the first header, so key lines above any section are skipped.
    Section *current = nullptr;
    for (const QString &rawLine : ReadTextLines(fileName, codePage)) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (line.startsWith('[')) {
            const qsizetype close = line.indexOf(']');
            // Without a closing bracket the rest of the line is the name: "[Main" gives Main, and
            // "[ A ]x" gives A.
            const QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
            qsizetype index = IndexOfSection(name);
            // A repeated header reopens the section first seen, so its later keys join that
            // section's entry list.
            if (index < 0) {
                index = sections_.size();
                sections_.append({name, {}, {}});
                sectionIndex_.insert(name.toCaseFolded(), index);
            }
            current = &sections_[index];
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        // Equals at position zero means an empty key, and a line without one has no value; both
        // are dropped.
        if (!current || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // Keeps the first value of a repeated key; the index maps the folded key to its position
        // in entries.
        if (key.isEmpty() || current->entryIndex.contains(key.toCaseFolded()))
            continue;
        current->entryIndex.insert(key.toCaseFolded(), current->entries.size());
        current->entries.append({key, Unquoted(line.mid(equals + 1).trimmed())});
    }
}

qsizetype TIniFile::IndexOfSection(const QString &name) const
{
    return sectionIndex_.value(name.toCaseFolded(), -1);
}

const TIniFile::Section *TIniFile::FindSection(const QString &name) const
{
    const qsizetype index = IndexOfSection(name);
    return index < 0 ? nullptr : &sections_.at(index);
}

const TIniFile::Entry *TIniFile::FindEntry(const QString &section, const QString &key) const
{
    const Section *found = FindSection(section);
    if (!found)
        return nullptr;
    const qsizetype index = found->entryIndex.value(key.toCaseFolded(), -1);
    return index < 0 ? nullptr : &found->entries.at(index);
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Entry *entry = FindEntry(section, key);
    return entry ? entry->value : defaultValue;
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    bool ok = false;
    // Base 10 only: "0x10", "12a" or a missing key, read as empty, give the default.
    const int value = ReadString(section, key, QString()).toInt(&ok, 10);
    return ok ? value : defaultValue;
}

QStringList TIniFile::ReadSections() const
{
    QStringList names;
    for (const Section &section : sections_)
        names.append(section.name);
    return names;
}

QStringList TIniFile::ReadSection(const QString &section) const
{
    QStringList keys;
    if (const Section *found = FindSection(section)) {
        for (const Entry &entry : found->entries)
            keys.append(entry.key);
    }
    return keys;
}

QStringList TIniFile::ReadSectionValues(const QString &section) const
{
    QStringList lines;
    if (const Section *found = FindSection(section)) {
        for (const Entry &entry : found->entries)
            lines.append(entry.key + '=' + entry.value);
    }
    return lines;
}

bool TIniFile::SectionExists(const QString &section) const
{
    return FindSection(section) != nullptr;
}

bool TIniFile::ValueExists(const QString &section, const QString &key) const
{
    return FindEntry(section, key) != nullptr;
}

QString ProgramIniFileName()
{
    return JoinPath(ProgramFolder(), QStringLiteral("Tavrolin.ini"));
}
