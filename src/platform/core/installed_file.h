#pragma once

#include <QByteArray>
#include <QString>

// Files the program brings along (help pages, default lists and layouts) are put into the program
// folder on start. A user may change or replace any of them, so an installed file is written only
// where nothing stands yet.

// Writes the contents as a new file, making the missing folders; a file, folder or link that
// already stands at that name is left exactly as it is. True when something stands at the name
// afterwards; a file that could not be written whole is removed again.
bool InstallMissingFile(const QString &path, const QByteArray &contents);
