#pragma once

#include <QString>

// Whether two names the database layer keeps (aliases, sessions, databases, tables, fields,
// indexes) are one name: they are told apart without regard to case.
inline bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
