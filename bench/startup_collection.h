#pragma once

// The program's real-size collection: every season of the top league of three countries (73
// seasons each, 16, 18 and 20 teams; about 67,000 matches; four seasons in a quick run) in a
// program folder of its own, filled once through the data module's schema and closed again, so
// that every start-up opens it as the program does. The process's settings and current folder
// are pointed into that folder.

#include <QString>
#include <QTemporaryDir>

class StartupCollection
{
public:
    StartupCollection();

    QString DatabaseFile() const { return dataFolder_ + QStringLiteral("/tavrolin.sqlite"); }

private:
    QTemporaryDir folder_;
    QString dataFolder_;
};

// The collection of the process, made when first asked for.
StartupCollection &Collection();
