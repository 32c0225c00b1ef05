#pragma once

// The load of the machine while a benchmark ran: what else ran beside the measured work.

#include <QByteArray>
#include <QFile>
#include <QList>

#include <cstdio>
#include <thread>

inline void PrintMachineLoad()
{
    QFile load(QStringLiteral("/proc/loadavg"));
    if (!load.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> averages = load.readAll().split(' ');
    if (averages.size() >= 3)
        std::printf("machine load (1, 5, 15 minutes): %s %s %s on %u processors\n", averages[0].constData(),
                    averages[1].constData(), averages[2].constData(), std::thread::hardware_concurrency());
}
