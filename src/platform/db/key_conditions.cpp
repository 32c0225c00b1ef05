/*
 * Builds SQL conditions that select records after or before an index key, with NULL smaller than
 * any value. Greater and Less give ascending comparisons; After and Before choose between them by
 * each part's direction, and Lexicographic chains them part by part.
 */
#include "platform/db/key_conditions.h"

#include "platform/db/greek_collation.h"

namespace key_conditions {

const QString &FoldedCollation()
{
    static const QString collation = QStringLiteral(" COLLATE ") + QString::fromLatin1(GreekCollationName);
    return collation;
}

namespace {

// Strictly after (or at or after) the value in ascending order of the stored values.
QString Greater(const KeyPart &part, const QVariant &value, bool orEqual, QVariantList &binds)
{
    // NULL is the smallest value: every row is at or after it, and only non-null rows are strictly
    // after it.
    if (value.isNull())
        return orEqual ? QStringLiteral("1") : part.column + QStringLiteral(" IS NOT NULL");
    if (part.folded) {
        // The value is bound twice, once per placeholder. Texts that fold alike count as equal, so
        // they are excluded from the strict form and included in the inclusive one.
        binds << value << value;
        return orEqual ? QStringLiteral("(%1%2 >= ? OR greek_fold(%1) = greek_fold(?))")
                             .arg(part.column, FoldedCollation())
                       : QStringLiteral("(%1%2 > ? AND greek_fold(%1) <> greek_fold(?))")
                             .arg(part.column, FoldedCollation());
    }
    binds.append(value);
    return part.column + (part.text ? FoldedCollation() : QString()) +
           (orEqual ? QStringLiteral(" >= ?") : QStringLiteral(" > ?"));
}

QString Less(const KeyPart &part, const QVariant &value, bool orEqual, QVariantList &binds)
{
    // Nothing sorts before NULL, so the strict form is false and the inclusive form matches only
    // NULL.
    if (value.isNull())
        return orEqual ? part.column + QStringLiteral(" IS NULL") : QStringLiteral("0");
    if (part.folded) {
        binds << value << value;
        return orEqual ? QStringLiteral("(%1%2 <= ? OR greek_fold(%1) = greek_fold(?) OR %1 IS NULL)")
                             .arg(part.column, FoldedCollation())
                       : QStringLiteral("((%1%2 < ? AND greek_fold(%1) <> greek_fold(?)) OR %1 IS NULL)")
                             .arg(part.column, FoldedCollation());
    }
    binds.append(value);
    return QStringLiteral("(%1%2 %3 ? OR %1 IS NULL)")
        .arg(part.column, part.text ? FoldedCollation() : QString(),
             orEqual ? QStringLiteral("<=") : QStringLiteral("<"));
}

} // namespace

QString Equal(const KeyPart &part, const QVariant &value, QVariantList &binds)
{
    if (value.isNull())
        return part.column + QStringLiteral(" IS NULL");
    if (part.folded) {
        binds.append(value);
        return QStringLiteral("greek_fold(%1) = greek_fold(?)").arg(part.column);
    }
    binds.append(value);
    return part.column + QStringLiteral(" = ?");
}

QString After(const KeyPart &part, const QVariant &value, bool orEqual, QVariantList &binds)
{
    return part.descending ? Less(part, value, orEqual, binds) : Greater(part, value, orEqual, binds);
}

QString Before(const KeyPart &part, const QVariant &value, bool orEqual, QVariantList &binds)
{
    return part.descending ? Greater(part, value, orEqual, binds) : Less(part, value, orEqual, binds);
}

QString Lexicographic(const QList<KeyPart> &parts, const QVariantList &key, int from, bool after,
                      QVariantList &binds)
{
    // With no parts left, the key matched so far qualifies, which makes the last part's equality
    // inclusive.
    if (from >= key.size())
        return QStringLiteral("1");
    const KeyPart &part = parts.at(from);
    const QString strict =
        after ? After(part, key.at(from), false, binds) : Before(part, key.at(from), false, binds);
    const QString equal = Equal(part, key.at(from), binds);
    const QString rest = Lexicographic(parts, key, from + 1, after, binds);
    // For ascending non-text parts a, b, key (1, 2) and after set, this gives (a > ? OR (a = ? AND
    // (b > ? OR (b = ? AND 1)))) with binds 1, 1, 2, 2, so the key itself is included.
    return QStringLiteral("(%1 OR (%2 AND %3))").arg(strict, equal, rest);
}

} // namespace key_conditions
