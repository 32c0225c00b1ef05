#pragma once

#include "coupons/kup_file.h"
#include "platform/core/file_copy.h"
#include "platform/net/http_get.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace tav::coupons {

// Bringing coupon files into the program's coupon folder: from the coupon server over HTTP and
// from the diskette drive. Files are copied byte for byte; nothing here opens them.

// The coupon server's scheme and host, a setting of "Software\Tavrolin\General" ("CouponServer").
QUrl CouponServer();
// The address of a path on the coupon server ("/Coupon/Kouponia.html").
QUrl CouponServerAddress(const QString &path);
// The link names of the coupon index page, in page order. A link is written exactly as
// href="name"> ; what lies between the quotes is taken as it stands.
QStringList ExtractKupLinks(QString text);

// How much of the coupon index one run reads, how many coupons it fetches at most, and how long a
// coupon may be: a longer answer is no coupon and stops the run.
struct TKupDownloadLimits
{
    qint64 IndexBytes = 5 * 1024 * 1024;
    int Coupons = 1000;
    qint64 CouponBytes = kMaxKupFileBytes;
};

// True unless the system says that the machine is offline.
bool IsDialUpConnected();

struct TKupDownloadObserver
{
    std::function<void(const QString &name, int done, int total)> FileStarted; // before each coupon
    HttpProgress Progress;                                                     // bytes of the current file
    std::function<bool()> Cancelled; // a true answer stops the run; the coupon on its way is dropped
};

struct TKupDownloadResult
{
    int Landed = 0;        // coupons written into the coupon folder
    QStringList Refused;   // links that name no plain file: not fetched
    int LeftOut = 0;       // coupons beyond the limit of coupons: not fetched
    bool IndexCut = false; // the index was longer than its limit; the rest was not read
    bool Stopped = false;  // the user stopped the run
};

// Fetches the index page and every coupon it links but the last link, each named once, into
// KouponiaFolder() (created when missing) and then into the "Kouponia" folders of the sister
// programs whose folders are set. A coupon reaches the folder only complete. Raises Exception with
// the cause; the coupons fetched before the failure stay.
TKupDownloadResult DownloadKupFiles(const TKupDownloadObserver &observer = {},
                                    const TKupDownloadLimits &limits = {});

struct TDiskCopyProgress
{
    int done = 0;
    int total = 0;
    QString file; // the coupon being copied; empty at the end
};

// Copies every ".kup" file of the folder that drive A is mapped to into KouponiaFolder(). Only
// regular files no larger than a coupon file are copied: a symbolic link, a FIFO, a device or a
// larger file on the disk is reported and left alone, and so is a coupon whose name in the coupon
// folder is a link leading out of it. Returns what could not be copied, each with why (the others
// are copied all the same); empty when every coupon was copied.
QList<FileCopyFailure> CopyKupFromDisk(const std::function<void(const TDiskCopyProgress &)> &progress = {});

} // namespace tav::coupons
