#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Files the program brings along (help pages, default lists and layouts) are put into the program
// folder on start. A user may change or replace any of them, so an installed file is written only
// where nothing stands yet.

// Writes the contents as a new file, making the missing folders; a file, folder or link that
// already stands at that name is left exactly as it is. True when something stands at the name
// afterwards; a file that could not be written whole is removed again.
bool InstallMissingFile(const QString &path, const QByteArray &contents);
// The same, with the contents made only when the file is missing: the program starts each time
// with these files in place, and making their contents costs more than looking.
bool InstallMissingFile(const QString &path, const std::function<QByteArray()> &contents);
