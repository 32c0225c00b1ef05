#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// SQL comparisons of index keys for tables read in the order of an index, where an empty (NULL)
// field sorts before every value and equals an empty key value. Text sorts by the Greek
// collation; a folded part also matches without case and accents. (The collation tells apart only
// texts that differ, so an unfolded part's equality is that of the stored text.) Each appends the
// values it compares with to binds, in the order of their placeholders.
namespace key_conditions {

struct KeyPart
{
    QString column;
    bool folded;
    bool descending;
    bool text;
};

// " COLLATE <the Greek collation>".
const QString &FoldedCollation();

QString Equal(const KeyPart &part, const QVariant &value, QVariantList &binds);
// After the value in the direction of the index, or before it.
QString After(const KeyPart &part, const QVariant &value, bool orEqual, QVariantList &binds);
QString Before(const KeyPart &part, const QVariant &value, bool orEqual, QVariantList &binds);
// The records whose key (the parts from `from` on) is at or after / at or before the given key
// in index order, comparing field by field.
QString Lexicographic(const QList<KeyPart> &parts, const QVariantList &key, int from, bool after,
                      QVariantList &binds);

} // namespace key_conditions
