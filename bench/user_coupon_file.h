#pragma once

#include "coupons/kup_file.h"
#include "platform/core/message_recorder.h"
#include "platform/core/paths.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

// Writes the rows as a user coupon of the days from firstDay on, through the program's own coupon
// writer, into MyKouponia of a program folder of the process's own, and returns its path. A benchmark
// that cannot write its coupon has nothing to time: the process ends saying why.
inline QString WriteBenchCoupon(const QList<tav::coupons::TKupRow> &rows, const QDate &firstDay, int days)
{
    static QTemporaryDir folder;
    qputenv("TAVROLIN_HOME", folder.path().toLocal8Bit());
    const MessageRecorder messages;
    const QDate lastDay = firstDay.addDays(days - 1);
    const QString name = tav::coupons::KupFileName(QStringLiteral("1"), firstDay, lastDay);
    if (!tav::coupons::WriteUserKup(1, name, firstDay, lastDay, rows)) {
        std::fprintf(stderr, "the coupon was not written: %s\n", qPrintable(messages.Texts().join('\n')));
        std::exit(1);
    }
    return JoinPath(tav::coupons::MyKouponiaFolder(), name);
}
