/*
 * Saves and restores an object's published settings as a flat list of dotted name and value pairs.
 * WriteDesign walks the meta-properties from the outermost library class downward, recursing into
 * object-valued properties with a "name." prefix and storing enums by key name. It then appends
 * the extra entries the object defines through a TStyFiler. ReadDesign reverses this: it follows
 * each dotted name through object properties to its target, then sets the value through the
 * meta-property, turning enum names back into numbers, or failing that through a filer entry.
 * Loadable components are bracketed by BeginLoading and Loaded, including when reading throws.
 */
#include "controls/styled/sty_design.h"

#include "controls/styled/sty_errors.h"

#include <QBuffer>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QObject>

void TStyFiler::DefineProperty(const QString &name, std::function<void(const QVariant &)> reader,
                               std::function<QVariant()> writer, bool hasData)
{
    // Entries are appended in call order, and Find returns the first of equal names, so a later
    // duplicate is never reached.
    properties_.push_back({name, std::move(reader), std::move(writer), hasData});
}

void TStyFiler::DefineBinaryProperty(const QString &name, std::function<void(QIODevice &)> reader,
                                     std::function<void(QIODevice &)> writer, bool hasData)
{
    // Binary properties travel as a QByteArray. The reader gets a read-only buffer over the stored
    // bytes, and the writer fills a fresh one.
    DefineProperty(
        name,
        [reader = std::move(reader)](const QVariant &value) {
            QByteArray bytes = value.toByteArray();
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            reader(buffer);
        },
        [writer = std::move(writer)] {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            writer(buffer);
            return QVariant(bytes);
        },
        hasData);
}

const TStyFilerProperty *TStyFiler::Find(const QString &name) const
{
    // Filer names match case-insensitively, unlike design names in Has and Value, which compare
    // exactly.
    for (const TStyFilerProperty &property : properties_)
        if (property.name.compare(name, Qt::CaseInsensitive) == 0)
            return &property;
    return nullptr;
}

void TStyPersistent::DefineProperties(TStyFiler &) {}

bool TStyDesign::Has(const QString &name) const
{
    for (const auto &[key, value] : values)
        if (key == name)
            return true;
    return false;
}

QVariant TStyDesign::Value(const QString &name) const
{
    // A linear search that returns the first of any duplicate names; a missing name gives an
    // invalid QVariant.
    for (const auto &[key, value] : values)
        if (key == name)
            return value;
    return {};
}

namespace tav::styled {
namespace {

bool HoldsObject(const QMetaProperty &property)
{
    return property.metaType().flags().testFlag(QMetaType::PointerToQObject);
}

QObject *SubObject(const QObject &owner, const QString &name)
{
    const QMetaObject *meta = owner.metaObject();
    // Names are looked up in Latin-1, and only a property holding a QObject pointer counts as a
    // path step.
    const int index = meta->indexOfProperty(name.toLatin1().constData());
    if (index < 0 || !HoldsObject(meta->property(index)))
        return nullptr;
    return qvariant_cast<QObject *>(meta->property(index).read(&owner));
}

void SetValue(QObject &target, const QString &name, const QVariant &value, const QString &fullName)
{
    const QMetaObject *meta = target.metaObject();
    const int index = meta->indexOfProperty(name.toLatin1().constData());
    if (index >= 0) {
        QMetaProperty property = meta->property(index);
        QVariant converted = value;
        // Enum values stored as text are turned back into numbers. An unknown key throws with the
        // full dotted name.
        if (property.isEnumType() && value.typeId() == QMetaType::QString) {
            bool known = false;
            const int number =
                property.enumerator().keysToValue(value.toString().toLatin1().constData(), &known);
            if (!known)
                throw EStyDesignError(
                    QStringLiteral("Invalid property value %1 for %2").arg(value.toString(), fullName));
            converted = number;
        }
        // A read-only property, or a value the property rejects, throws rather than being skipped.
        if (!property.isWritable() || !property.write(&target, converted))
            throw EStyDesignError(QStringLiteral("Invalid property value for %1").arg(fullName));
        return;
    }
    // Names the meta-object does not know are offered to the object's own filer entries before the
    // read fails.
    if (auto *persistent = dynamic_cast<TStyPersistent *>(&target)) {
        TStyFiler filer;
        persistent->DefineProperties(filer);
        if (const TStyFilerProperty *property = filer.Find(name)) {
            property->read(value);
            return;
        }
    }
    throw EStyDesignError(QStringLiteral("Property %1 does not exist").arg(fullName));
}

QVariant StoredValue(const QMetaProperty &property, const QObject &owner)
{
    const QVariant value = property.read(&owner);
    if (!property.isEnumType())
        return value;
    // A flag set becomes its keys joined by '|'; a plain enum becomes its single key.
    const QMetaEnum enumeration = property.enumerator();
    const int number = value.toInt();
    return QString::fromLatin1(enumeration.isFlag() ? enumeration.valueToKeys(number)
                                                    : QByteArray(enumeration.valueToKey(number)));
}

// The first property the library publishes: the classes of the library and of the program are
// named "T...", the toolkit's own ("Q...") publish nothing of a design.
int FirstPublishedProperty(const QMetaObject *meta)
{
    // Climbs while the parent class is also a T class; a subclass of TStyCustomButton climbs to
    // TStyCustomButton, whose parent is QPushButton. Properties from that class's offset onward
    // are written, and a class not named T... writes none.
    const QMetaObject *top = meta;
    while (top->superClass() && top->superClass()->className()[0] == 'T')
        top = top->superClass();
    return top->className()[0] == 'T' ? top->propertyOffset() : meta->propertyCount();
}

void WriteObject(const QObject &object, const QString &prefix, TStyDesign &design)
{
    const QMetaObject *meta = object.metaObject();
    for (int index = FirstPublishedProperty(meta); index < meta->propertyCount(); ++index) {
        const QMetaProperty property = meta->property(index);
        // Properties marked STORED false, such as About and Glyph, are skipped here; Glyph is
        // written through the filer instead.
        if (!property.isStored())
            continue;
        const QString name = prefix + QString::fromLatin1(property.name());
        if (HoldsObject(property)) {
            // A null sub-object writes nothing, not even its name.
            if (QObject *child = qvariant_cast<QObject *>(property.read(&object)))
                WriteObject(*child, name + QLatin1Char('.'), design);
            continue;
        }
        design.values.emplace_back(name, StoredValue(property, object));
    }
    // Filer entries come after the meta-properties, and only those with data and a writer are
    // written.
    if (auto *persistent = dynamic_cast<const TStyPersistent *>(&object)) {
        TStyFiler filer;
        const_cast<TStyPersistent *>(persistent)->DefineProperties(filer);
        for (const TStyFilerProperty &property : filer.Properties())
            if (property.hasData && property.write)
                design.values.emplace_back(prefix + property.name, property.write());
    }
}

} // namespace

void ReadDesign(QObject &component, const TStyDesign &design)
{
    // BeginLoading comes first so that setters checking Loading can hold back their work until
    // Loaded.
    auto *loadable = dynamic_cast<TStyLoadable *>(&component);
    if (loadable)
        loadable->BeginLoading();
    try {
        for (const auto &[fullName, value] : design.values) {
            const QStringList path = fullName.split(QLatin1Char('.'));
            QObject *target = &component;
            // Every part but the last must name an object property: "A.B.C" steps through A and B,
            // then sets C.
            for (qsizetype step = 0; step + 1 < path.size(); ++step) {
                target = SubObject(*target, path[step]);
                if (!target)
                    throw EStyDesignError(QStringLiteral("Property %1 does not exist").arg(fullName));
            }
            SetValue(*target, path.back(), value, fullName);
        }
    } catch (...) {
        // Loaded is paired with BeginLoading even when a value fails, and the error is then passed
        // on.
        if (loadable)
            loadable->Loaded();
        throw;
    }
    if (loadable)
        loadable->Loaded();
}

TStyDesign WriteDesign(const QObject &component)
{
    TStyDesign design;
    // Top-level names carry no prefix.
    WriteObject(component, QString(), design);
    return design;
}

} // namespace tav::styled
