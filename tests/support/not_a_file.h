#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <functional>

#include <sys/stat.h>

// What can stand at a path where the program expects a file to read, and is none: a FIFO that no
// one writes (reading it would wait for ever), a link to an endless device, a folder.
struct TNotAFile
{
    const char *name;
    std::function<bool(const QString &path)> make;
};

inline const TNotAFile kNotAFiles[] = {
    {"a FIFO", [](const QString &path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
    {"a link to /dev/zero", [](const QString &path) { return QFile::link("/dev/zero", path); }},
    {"a folder", [](const QString &path) { return QDir().mkdir(path); }},
};

// Clears what an earlier case left at path (a file, a link or an empty folder).
inline void ClearPath(const QString &path)
{
    QFile::remove(path);
    QDir().rmdir(path);
}
