#pragma once

#include "platform/db/sqlite_statement.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <memory>

#include <sqlite3.h>

// The answer of a count over a copy of the database file alone, without its log: what a backup of
// that file, or a user who copies it, would get. -1 when the copy cannot be made or read.
inline int CountInFileAlone(const QString &file, const QString &sql)
{
    const QString copy = CurrentTestFolders().Root() + QStringLiteral("/alone");
    QDir(copy).removeRecursively();
    QDir().mkpath(copy);
    if (!QFile::copy(file, copy + QStringLiteral("/tavrolin.sqlite")))
        return -1;
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(copy + QStringLiteral("/tavrolin.sqlite")).constData(), &db,
                    SQLITE_OPEN_READONLY, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3 *)> closing(db, sqlite3_close_v2);
    SqliteStatement statement(db, sql);
    return statement.Step() ? int(statement.Int64(0)) : -1;
}
