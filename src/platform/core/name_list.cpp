#include "platform/core/name_list.h"

#include <QSet>

namespace {

// A text folded code point by code point, as a comparison without regard to case folds it (a
// lone surrogate reads as the replacement character there too).
QString Folded(const QString &text)
{
    QString folded;
    folded.reserve(text.size());
    for (const char32_t c : text.toUcs4())
        folded += QChar::fromUcs4(QChar::toCaseFolded(c));
    return folded;
}

} // namespace

QList<int> ListedRows(const QStringList &names, const QStringList &items)
{
    QSet<QString> listed;
    listed.reserve(names.size());
    for (const QString &name : names)
        listed.insert(Folded(name));
    QList<int> rows;
    for (int row = 0; row < items.size(); ++row)
        if (listed.contains(Folded(items[row])))
            rows.append(row);
    return rows;
}
